// The value dialogs of the settings editor: one dialog per value kind on a
// common base (coding name, display name, Visible, Update and Cancel) with
// the kind's own control. The reading, the checks and the writes are
// SettingValueEditor's (ui/logic/setting_values.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/setting_values.h"

namespace vkt::ui {

class CXSettingValueNodeDlg : public CAPDialog {
 public:
  enum {
    IDC_CODING_NAME = 1345,
    IDC_DISPLAY = 1364,
    IDC_DISPLAY_LABEL = 1390,
    IDC_VISIBLE = 1363,
    IDC_STRING = 1314,
    IDC_NUMBER = 1319,
    IDC_NUMBER_LIST = 1321,
    IDC_BOOL = 1346,
    IDC_LANGID = 1332,
    IDC_TEXTID = 1357,
    IDC_PREDEFINE = 1333,
    IDC_ENUM = 1335,
    IDC_DATE = 1342,
    IDC_TIME = 1343,
    IDC_DATETIME_DATE = 1338,
    IDC_DATETIME_TIME = 1339,
    IDC_PASSWORD = 1487,
  };

  // Null for a kind without a dialog (14 edits as a string).
  static std::unique_ptr<CXSettingValueNodeDlg> Create(wxWindow* parent, std::uint32_t valueKind);

  bool SetNode(std::uint32_t value, std::uint32_t declarator, const std::wstring& item, bool engineer,
               bool clientDefault);
  int DoModal();
  // The record as LoadValue reads it afresh.
  void GetValueData(VKT_SETTING_VALUE_DATA& out);

  // Update: the kind's check, then the write.
  void OnUpdate();
  wxButton* GetUpdateButton() const { return update_; }
  wxTextCtrl* GetTextEdit() const { return text_; }
  wxChoice* GetList() const { return list_; }
  wxDatePickerCtrl* GetDatePicker() const { return date_; }
  wxTimePickerCtrl* GetTimePicker() const { return time_; }
  SettingValueEditor& Editor() { return editor_; }

 private:
  CXSettingValueNodeDlg(wxWindow* parent, std::uint32_t kind, int dialogId, const wxString& caption);
  void open();
  void fillList();
  // The kind's control into the record's text or the element values; false
  // after a refusal (its message shown).
  bool takeValue();

  std::uint32_t kind_;
  wxString caption_;
  SettingValueEditor editor_;
  wxStaticText* codingName_ = nullptr;
  wxStaticText* displayLabel_ = nullptr;
  wxTextCtrl* display_ = nullptr;
  wxCheckBox* visible_ = nullptr;
  wxButton* update_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  wxChoice* list_ = nullptr;
  wxDatePickerCtrl* date_ = nullptr;
  wxTimePickerCtrl* time_ = nullptr;
  wxListCtrl* numbers_ = nullptr;
  std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> enums_;
  bool initialVisible_ = false;
  bool listTouched_ = false;
};

}  // namespace vkt::ui
