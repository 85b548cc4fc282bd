#include "ui/editors/third/vkt_new_third_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/logic/engine_item_docs.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/third_item_doc.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CVKTNewThirdDlg::CVKTNewThirdDlg(wxWindow* parent, int id) : CVKTNewItemDlg(parent, id, "Create a new 3rd party item") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "ID:"), 0, wxALIGN_CENTER_VERTICAL);
  id_ = new wxTextCtrl(this, IDC_ID, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  id_->SetMaxLength(255);
  grid->Add(id_, 1, wxEXPAND);
  grid->AddSpacer(0);
  file_ = AddFileRow(this, grid, "File:", IDC_FILE, IDC_BROWSE);
  grid->Add(new wxStaticText(this, wxID_ANY, "Description:"), 0, wxALIGN_CENTER_VERTICAL);
  description_ = new wxTextCtrl(this, IDC_DESCRIPTION);
  description_->SetMaxLength(1023);
  grid->Add(description_, 1, wxEXPAND);
  grid->AddSpacer(0);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddButtonsAndFit(top);
}

void CVKTNewThirdDlg::Prepare() {
  endCode_ = 0;
  id_->ChangeValue(wxEmptyString);
  file_->ChangeValue(wxEmptyString);
  description_->ChangeValue(wxEmptyString);
}

void CVKTNewThirdDlg::OnBrowse() {
  BrowseEngineFile(L"3rd", "3rd Party Files (*.*)|*");
}

void CVKTNewThirdDlg::TakeFile(const std::wstring& chosen) {
  const std::wstring folder = GlobalEngineFolder(GetSolutionHandle(), L"3rd");
  std::wstring sub, name;
  if (folder.empty() || !SplitNewItemSource(folder, chosen, false, sub, name)) {
    ShowMessageBox(InvalidFolderText(folder), "Warning", wxOK, this);
    return;
  }
  file_->ChangeValue(chosen);
}

void CVKTNewThirdDlg::OnOK() {
  std::wstring node, file;
  const NewItemRefusal refusal =
      CreateThirdItem(GetSolutionHandle(), id_->GetValue().ToStdWstring(), file_->GetValue().ToStdWstring(),
                      description_->GetValue().ToStdWstring(), node, file);
  EndCreated(refusal, file, node);
}

}  // namespace vkt::ui
