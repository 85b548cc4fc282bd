// Dialog 250 "New Delta Project": a delta project over the open base
// project. It shows the base project's file, checks the typed name, lets the
// model create the project and answers the new project file.
#pragma once

#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "client/client.h"
#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CVKTNewDeltaPrjDlg : public CAPDialog {
 public:
  enum { IDC_BASE_LOCATION = 1531, IDC_DELTA_NAME = 1533, IDC_CREATE = 1534 };

  // Null after a warning when no project is open or the open one is a delta
  // project: the dialog then does not open.
  static std::unique_ptr<CVKTNewDeltaPrjDlg> Make(wxWindow* parent);

  void OnBnClickedButtonNew();
  wxTextCtrl* GetNameEdit() const { return name_; }
  wxTextCtrl* GetBaseEdit() const { return base_; }
  // After OK: the new delta project's file.
  const std::wstring& GetNewProjectFile() const { return newFile_; }

 private:
  CVKTNewDeltaPrjDlg(wxWindow* parent, const _VKT_FILE_CONTEXT& context);
  _VKT_FILE_CONTEXT context_{};
  wxTextCtrl* base_;
  wxTextCtrl* name_;
  std::wstring newFile_;
};

// Command 33060: the dialog, then a box that names the new project's file
// (the open solution stays open: a project file is no solution).
void RunNewDeltaProject(wxWindow* parent);

}  // namespace vkt::ui
