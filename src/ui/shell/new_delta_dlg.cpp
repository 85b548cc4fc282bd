/*
 * Offers to create a delta project over the open base project and reports the result.
 * RunNewDeltaProject gets the dialog from Make, which reads the project context once; the dialog
 * keeps its own copy and takes the shown location, the name check and the base title from it. A
 * refused name or a failed export leaves the dialog open for another try, so the new file's path
 * is there to read only after the dialog ended with wxID_OK.
 */
#include "ui/shell/new_delta_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libcommon/comm_folder_of.h"
#include "libcommon/commlog.h"
#include "platform/text.h"
#include "ui/logic/export_names.h"
#include "ui/logic/solution_file.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

std::unique_ptr<CVKTNewDeltaPrjDlg> CVKTNewDeltaPrjDlg::Make(wxWindow* parent) {
  _VKT_FILE_CONTEXT context{};
  if (GetSolutionHandle() == nullptr ||
      client::projectGetContext(GetSolutionHandle(), context) == VKT_ERR_UNSUCCESSFUL) {
    ShowMessageBox("You have to open BASE project before create aciton!", "Warning", wxOK | wxICON_WARNING, nullptr);
    return nullptr;
  }
  // A delta folder in the context marks the open project as a delta itself, which cannot serve as
  // a base.
  if (!plat::fromField(context.deltaFolder, 1024).empty()) {
    ShowMessageBox("You have to creat DELTA project on BASE!", "Warning", wxOK | wxICON_WARNING, nullptr);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it; Make stays the only way in
  // and its two checks cannot be skipped.
  return std::unique_ptr<CVKTNewDeltaPrjDlg>(new CVKTNewDeltaPrjDlg(parent, context));
}

CVKTNewDeltaPrjDlg::CVKTNewDeltaPrjDlg(wxWindow* parent, const _VKT_FILE_CONTEXT& context)
    : CAPDialog(parent, 250, "New Delta Project"), context_(context) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, 1529, "Your BASE project location:"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
  // Folder "/w" and title "Main" show as "/w/Main.xml".
  const std::wstring location = plat::fromField(context_.baseFolder, 1024) + L"/" +
                                plat::fromField(context_.baseTitle, 260) + L".xml";
  base_ = new wxTextCtrl(this, IDC_BASE_LOCATION, location, wxDefaultPosition, wxSize(420, -1), wxTE_READONLY);
  top->Add(base_, 0, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, 1530, "Please setup DELTA project name:"), 0, wxLEFT | wxRIGHT, 8);
  name_ = new wxTextCtrl(this, IDC_DELTA_NAME, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
  top->Add(name_, 0, wxEXPAND | wxALL, 8);
  auto* create = new wxButton(this, IDC_CREATE, "OK");
  create->SetDefault();
  create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedButtonNew(); });
  top->Add(create, 0, wxALIGN_RIGHT | wxALL, 8);
  // There is no Cancel button here. Under wx's default escape id, Escape would fall back to the
  // affirmative button, which is the one that creates the project.
  SetEscapeId(wxID_CANCEL);
  SetAffirmativeId(IDC_CREATE);
  SetSizerAndFit(top);
  name_->SetFocus();
}

void CVKTNewDeltaPrjDlg::OnBnClickedButtonNew() {
  VKT_LOG(VKT_LOG_DEBUG, L"CVKTNewDeltaPrjDlg::OnBnClickedButtonNew()", L"Creat Delta Project Start:");
  // base_ shows the whole file path, so the folder comes from context_ and not from the control's
  // text.
  const std::wstring baseFolder = base_->GetValue().empty() ? std::wstring() : plat::fromField(context_.baseFolder, 1024);
  const NameCheck check =
      checkDeltaProjectName(baseFolder, plat::fromField(context_.baseTitle, 260), name_->GetValue().ToStdWstring());
  // The refusal is verdict and message in one: empty means the name may be used.
  if (!check.refusal.empty()) {
    ShowMessageBox(check.refusal, "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  const std::wstring name = trimBlanks(name_->GetValue().ToStdWstring());
  if (Project_exportDeltaProject(Solution_rootNode(GetSolutionHandle()), name) != VKT_SUCCESS) {
    ShowMessageBox("Create DELTA project failed!", "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  // Set after the export succeeded and before Finish, so wxID_OK implies a stored path.
  newFile_ = check.path;
  VKT_LOG(VKT_LOG_DEBUG, L"CVKTNewDeltaPrjDlg::OnBnClickedButtonNew()", L"Creat Delta Project End.");
  Finish(wxID_OK);
}

void RunNewDeltaProject(wxWindow* parent) {
  std::unique_ptr<CVKTNewDeltaPrjDlg> dlg = CVKTNewDeltaPrjDlg::Make(parent);
  if (!dlg) return;
  if (CWSFrame::RunDialog(*dlg) != wxID_OK) return;
  // A copy, because the getter returns a reference into the dialog, which is destroyed on the next
  // line.
  const std::wstring file = dlg->GetNewProjectFile();
  dlg.reset();
  // The new file is a project, which the studio cannot open as its solution:
  // the box names it and its group file, and the solution stays open.
  const std::wstring solution = OpenSolutionFile();
  ShowMessageBox(newDeltaProjectMessage(file, solution, GroupFileHolding(GetSolutionHandle(), commFolderOfW(file))),
                 "Message", wxOK | wxICON_INFORMATION, parent);
}

}  // namespace vkt::ui
