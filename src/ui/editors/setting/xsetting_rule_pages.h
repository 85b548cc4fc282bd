// The data rule editor's own dialogs: the modeless "Setting Find Dialog",
// "Edit Data" and the three pages of the Add Data Wizard. Their checks and
// records are in ui/logic/setting_rule.h; the pages only collect and check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/setting_rule.h"

namespace vkt::ui {

// The find dialog's request to its editor: Previous (next false) or Next.
class SettingFindEvent : public wxCommandEvent {
 public:
  explicit SettingFindEvent(wxEventType type = wxEVT_NULL) : wxCommandEvent(type) {}
  wxEvent* Clone() const override { return new SettingFindEvent(*this); }
  bool next = true;
  RULE_FIND_CONDITION condition;
};
wxDECLARE_EVENT(EVT_SETTINGFIND_SEARCH, SettingFindEvent);

// Dialog 244; Close hides it.
class CXSettingRuleFindDlg : public CAPDialog {
 public:
  enum {
    IDC_ZONE_CHECK = 1463, IDC_TYPE_CHECK = 1464, IDC_CODING_CHECK = 1465, IDC_DISPLAY_CHECK = 1475,
    IDC_VALUE_CHECK = 1466, IDC_DEFAULT_CHECK = 1467,
    IDC_ZONE = 1468, IDC_TYPE = 1469, IDC_CODING = 1470, IDC_DISPLAY = 1476, IDC_VALUE = 1471, IDC_DEFAULT = 1472,
    IDC_PREVIOUS = 1474, IDC_NEXT = 1473,
  };
  CXSettingRuleFindDlg(wxWindow* parent, const std::vector<std::wstring>& zones,
                       const std::vector<std::wstring>& types);
  void SetEngineerMode(bool engineer);
  RULE_FIND_CONDITION GetCondition() const;
  // Previous / Next: the request to the parent.
  void Search(bool next);
  wxCheckBox* Check(int index) const { return checks_[static_cast<std::size_t>(index)]; }
  wxWindow* Text(int index) const { return texts_[static_cast<std::size_t>(index)]; }

 private:
  std::wstring textOf(int index) const;
  bool engineer_ = false;
  std::array<wxCheckBox*, 6> checks_{};
  std::array<wxWindow*, 6> texts_{};
};

// Dialog 214 "Edit Data": writes the declarator and syncs the change itself.
class CXSettingRuleEditTypeDlg : public CAPDialog {
 public:
  enum {
    IDC_ZONE = 1404, IDC_TYPE = 1405, IDC_DIM1 = 1400, IDC_DIM2 = 1401, IDC_CODING = 1413, IDC_DISPLAY = 1412,
    IDC_GROUP = 1411, IDC_CFG = 1410, IDC_INPUT_TYPE = 1409, IDC_OPTIONS = 1790, IDC_OPTIONS_BUTTON = 1789,
    IDC_PARAM = 1414, IDC_MIN = 1407, IDC_MAX = 1406,
  };
  CXSettingRuleEditTypeDlg(wxWindow* parent, const std::wstring& category);
  void SetData(std::uint32_t declarator, const std::wstring& zone);
  // Fills the controls from the declarator's record.
  void Open();
  void OnUpdate();
  void OnCompileOptions();
  wxTextCtrl* Edit(int id) const;
  wxChoice* GetInputType() const { return inputType_; }
  wxButton* GetUpdateButton() const { return update_; }

 private:
  void changed();
  std::wstring category_, zone_;
  std::uint32_t declarator_ = 0;
  std::wstring options_;
  bool opening_ = false;
  wxChoice *zone_list_, *type_, *inputType_, *param_;
  wxTextCtrl *dim1_, *dim2_, *coding_, *display_, *group_, *cfg_, *options_edit_, *min_, *max_;
  wxButton* update_;
};

// The wizard's page codes.
inline constexpr int kWizardNext = 6;
inline constexpr int kWizardPrevious = 7;
inline constexpr int kWizardCancel = wxID_CANCEL;

// A page of the Add Data Wizard: its fields go into the wizard's record on
// Next (after the page's check) and on Previous; the page ends with the
// page code of the button (Cancel: kWizardCancel).
class CXSettingRuleWizardPage : public CAPDialog {
 public:
  virtual void OnNext();
  virtual void OnPrevious();

 protected:
  CXSettingRuleWizardPage(int dialogId, const wxString& caption, const std::wstring& category,
                          SettingWizardFields& fields);
  // The Previous, Next (labelled `nextLabel`) and Cancel row under `top`;
  // answers Next.
  wxButton* addWizardButtons(wxSizer* top, const wxString& nextLabel);
  // The page's controls into the record.
  virtual void collect() = 0;
  // The page's check of the collected fields before Next; false after its
  // message.
  virtual bool checkNext() { return true; }

  std::wstring category_;
  SettingWizardFields& f_;
};

// Dialog 211 "Add Data Wizard - Step 1".
class CXSettingRuleAddTypeWiz01Dlg : public CXSettingRuleWizardPage {
 public:
  enum { IDC_ZONE = 1404, IDC_TYPE = 1405, IDC_DIM1 = 1400, IDC_DIM2 = 1401 };
  CXSettingRuleAddTypeWiz01Dlg(const std::wstring& category, const std::vector<std::wstring>& zones,
                               SettingWizardFields& fields);
  void OnTypeChanged();

 private:
  void collect() override;
  bool checkNext() override;
  wxChoice *zone_, *type_;
  wxTextCtrl *dim1_, *dim2_;
};

// Dialog 212 "Add Data Wizard - Step 2".
class CXSettingRuleAddTypeWiz02Dlg : public CXSettingRuleWizardPage {
 public:
  enum {
    IDC_CODING = 1413,
    IDC_DISPLAY = 1412,
    IDC_GROUP = 1411,
    IDC_CFG = 1410,
    IDC_OPTIONS = 1788,
    IDC_OPTIONS_BUTTON = 1787,
  };
  CXSettingRuleAddTypeWiz02Dlg(const std::wstring& category, const std::wstring& zonePath,
                               SettingWizardFields& fields);
  // Previous warns of a coding name the zone holds, and goes back anyway.
  void OnPrevious() override;
  void OnCompileOptions();

 private:
  void collect() override;
  bool checkNext() override;
  std::wstring zone_;
  wxTextCtrl *coding_, *display_, *group_, *cfg_, *options_;
};

// Dialog 213 "Add Data Wizard - Step 3".
class CXSettingRuleAddTypeWiz03Dlg : public CXSettingRuleWizardPage {
 public:
  CXSettingRuleAddTypeWiz03Dlg(const std::wstring& category, SettingWizardFields& fields);
  wxChoice* GetInputType() const { return inputType_; }

 private:
  void collect() override;
  wxChoice *inputType_, *param_;
  wxTextCtrl *min_, *max_;
};

// Runs the three pages; true with the fields of a new data item.
bool RunAddDataWizard(const std::wstring& category, const std::vector<std::wstring>& zones,
                      SettingWizardFields& fields);

}  // namespace vkt::ui
