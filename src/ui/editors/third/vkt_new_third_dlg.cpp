/*
 * Collects an ID, a file and a description and creates a third party item from them. The browse
 * button opens a chooser on the "3rd" folder, TakeFile puts the answer into the file field, and
 * OnOK passes the three texts to CreateThirdItem and its outcome to EndCreated.
 */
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
  id_ = AddEditRow(this, grid, "ID:", IDC_ID, 300, 255);
  file_ = AddFileRow(this, grid, "File:", IDC_FILE, IDC_BROWSE);
  description_ = AddEditRow(this, grid, "Description:", IDC_DESCRIPTION, -1, 1023);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddButtonsAndFit(top);
}

void CVKTNewThirdDlg::Prepare() {
  // Clears the last outcome and the three fields, so that one dialog object can be shown again
  // without carrying over earlier input.
  endCode_ = 0;
  id_->ChangeValue(wxEmptyString);
  file_->ChangeValue(wxEmptyString);
  description_->ChangeValue(wxEmptyString);
}

void CVKTNewThirdDlg::OnBrowse() {
  BrowseEngineFile(L"3rd", "3rd Party Files (*.*)|*");
}

void CVKTNewThirdDlg::TakeFile(const std::wstring& chosen) {
  // The third party item keeps the whole path; the split only checks it.
  std::wstring sub, name;
  TakeEngineFile(L"3rd", false, chosen, file_, sub, name);
}

void CVKTNewThirdDlg::OnOK() {
  std::wstring node, file;
  // CreateThirdItem fills node and file. They go to EndCreated together with the refusal, so
  // success and refusal end on the same path.
  const NewItemRefusal refusal =
      CreateThirdItem(GetSolutionHandle(), id_->GetValue().ToStdWstring(), file_->GetValue().ToStdWstring(),
                      description_->GetValue().ToStdWstring(), node, file);
  EndCreated(refusal, file, node);
}

}  // namespace vkt::ui
