// The project setting dialog (283 "Project Setting") with its five pages,
// the load and build process pages that the solution and resource-group
// dialogs reuse, and the environment viewer CMsgCommon. Each page sends
// every change at once through its logic (ui/logic/prj_setting_logic.h);
// only OK writes files.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/compile_option_panel.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/prj_setting_logic.h"
#include "ui/settings/settings_common.h"

namespace vkt::ui {

// Dialog 288: a read-only text under a caption.
class CMsgCommon : public CAPDialog {
 public:
  enum { IDC_TEXT = 1776 };
  explicit CMsgCommon(wxWindow* parent);
  void SetTitle(const wxString& title) override;
  void SetText(const wxString& text);
  wxTextCtrl* GetTextBox() const { return text_; }

 private:
  wxTextCtrl* text_;
};

// The "Load Process" (286) and "Build Process" (287) pages.
class CAPPrjSettingHookPage : public wxPanel {
 public:
  CAPPrjSettingHookPage(wxWindow* parent, const std::wstring& path, HookPageLogic::Kind kind);
  HookPageLogic& Logic() { return logic_; }
  // Per hook (0 first, 1 second).
  wxTextCtrl* GetFileBox(int hook) const { return controls_[hook].file; }
  wxTextCtrl* GetArgsBox(int hook) const { return controls_[hook].args; }
  wxTextCtrl* GetBaseBox(int hook) const { return controls_[hook].base; }
  wxStaticText* GetBaseLabel(int hook) const { return controls_[hook].baseLabel; }
  void OnChooseFile(int hook);
  void OnResetFile(int hook);
  void OnEnvironment(int hook);

 private:
  struct HookControls {
    wxTextCtrl* file = nullptr;
    wxTextCtrl* args = nullptr;
    wxStaticText* baseLabel = nullptr;
    wxTextCtrl* base = nullptr;
  };
  HookPageLogic logic_;
  std::array<HookControls, 2> controls_;
};

class CAPPrjSettingLoadProcDlg : public CAPPrjSettingHookPage {
 public:
  CAPPrjSettingLoadProcDlg(wxWindow* parent, const std::wstring& path)
      : CAPPrjSettingHookPage(parent, path, HookPageLogic::Load) {}
};

class CAPPrjSettingBuildProcDlg : public CAPPrjSettingHookPage {
 public:
  CAPPrjSettingBuildProcDlg(wxWindow* parent, const std::wstring& path)
      : CAPPrjSettingHookPage(parent, path, HookPageLogic::Build) {}
};

// What the project, solution and resource-group setting dialogs share: the
// read-only box of the setting file, the tab control of the pages, the load
// and build process pages (null while the file could not be read) and OK.
class CAPSettingsTabsDlg : public CAPDialog {
 public:
  using CAPDialog::CAPDialog;
  virtual void OnOK() = 0;
  // Esc and the close box: ends without saving.
  void OnCancel() { Finish(wxID_CANCEL); }
  CAPPrjSettingLoadProcDlg* GetLoadPage() const { return load_; }
  CAPPrjSettingBuildProcDlg* GetBuildPage() const { return build_; }

 protected:
  // The build page, then the load page (the order in which the model expects
  // to be asked), each in its holder.
  void makeHookPages(wxPanel* loadHolder, wxPanel* buildHolder, const std::wstring& path) {
    build_ = new CAPPrjSettingBuildProcDlg(buildHolder, path);
    load_ = new CAPPrjSettingLoadProcDlg(loadHolder, path);
  }

  wxTextCtrl* file_ = nullptr;
  SettingsTabs* tabs_ = nullptr;
  wxButton* ok_ = nullptr;
  CAPPrjSettingLoadProcDlg* load_ = nullptr;
  CAPPrjSettingBuildProcDlg* build_ = nullptr;
};

// The "Output" page (285).
class CAPPrjSettingOutputDlg : public wxPanel {
 public:
  enum { IDC_CUS = 1743, IDC_CUS_BROWSE = 1744, IDC_DATA = 1746, IDC_DATA_BROWSE = 1747 };
  CAPPrjSettingOutputDlg(wxWindow* parent, const std::wstring& path);
  void OnBrowse(bool cus);

 private:
  OutputPageLogic logic_;
  wxTextCtrl *cus_, *data_;
  wxButton *cusButton_, *dataButton_;
};

// The "Input" page (284).
class CAPPrjSettingInputDlg : public wxPanel {
 public:
  enum {
    IDC_FILE = 1239, IDC_FILE_BROWSE = 1724, IDC_REFRESH = 1773, IDC_SECTION = 1241, IDC_ALIGNMENT = 1502,
    IDC_PADDING = 1704, IDC_CO_FILE = 1735, IDC_README = 1732, IDC_README_LIST = 1736, IDC_CO_LIST = 1737,
    IDC_LAYOUTS = 1741, IDC_ADD = 1738, IDC_DELETE = 1739, IDC_SET_ACTIVE = 1740, IDC_APPEND = 1728,
    IDC_APPEND_BROWSE = 1726, IDC_RESET = 1240
  };
  CAPPrjSettingInputDlg(wxWindow* parent, const std::wstring& path);
  InputPageLogic& Logic() { return logic_; }
  void OnChooseSettingFile();
  void OnRefresh();
  void OnAddLayout();
  void OnDeleteLayout();
  void OnSetActive();
  void OnChooseAppendFile();
  void OnResetAppendFile();
  CGridList* GetLayoutList() const { return layouts_; }
  wxButton* GetButton(int id) const;
  wxTextCtrl* GetBox(int id) const;

 private:
  void showSettings();
  void showLayouts();

  InputPageLogic logic_;
  CGridList *coList_, *readmeList_, *layouts_;
};

// The "Compile Option" page (308).
class CAPPrjSettingCODlg : public wxPanel {
 public:
  enum {
    IDC_ASSIGNED = 1893, IDC_AVAILABLE = 1894, IDC_ASSIGN = 1895, IDC_REMOVE = 1896, IDC_DESCRIPTION = 1897,
    IDC_RESULT = 1898
  };
  CAPPrjSettingCODlg(wxWindow* parent, const std::wstring& path);
  CompileOptionLogic& Logic() { return logic_; }
  // The user's input (tests call it here too).
  CompileOptionPanel& GetOptionPanel() { return *options_; }

 private:
  CompileOptionLogic logic_;
  std::unique_ptr<CompileOptionPanel> options_;
};

// Dialog 283 "Project Setting".
class CAPPrjSettingDlg : public CAPSettingsTabsDlg {
 public:
  enum { IDC_FILE = 1723, IDC_TABS = 1726 };
  CAPPrjSettingDlg(const std::wstring& path, wxWindow* parent);
  void OnOK() override;
  // Null when the project's context could not be read.
  CAPPrjSettingInputDlg* GetInputPage() const { return input_; }
  CAPPrjSettingOutputDlg* GetOutputPage() const { return output_; }
  CAPPrjSettingCODlg* GetCOPage() const { return co_; }

 private:
  std::wstring path_;
  CAPPrjSettingInputDlg* input_ = nullptr;
  CAPPrjSettingOutputDlg* output_ = nullptr;
  CAPPrjSettingCODlg* co_ = nullptr;
};

}  // namespace vkt::ui
