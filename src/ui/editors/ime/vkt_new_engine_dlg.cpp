/*
 * Runs one shared dialog for creating engine items, driven by a Form record that two thin
 * subclasses fill in. Prepare must run before each showing: it empties the inputs and loads the
 * vendor records into vendors_. OnBrowse leads to TakeFile, which sets the shown path together
 * with subFolder_ and fileName_. OnOK gathers these fields and the vendor records for the create
 * call of the item's category, then leaves the ending to EndCreated.
 */
#include "ui/editors/ime/vkt_new_engine_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

// Keeps its own copy of the form, as the caller's is a temporary. The vendor and language lists
// stay empty until Prepare.
CVKTNewEngineDlg::CVKTNewEngineDlg(wxWindow* parent, const Form& form)
    : CVKTNewItemDlg(parent, form.templateId, form.caption), form_(form) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  const std::wstring kind = form.kind;
  id_ = AddEditRow(this, grid, kind + L" ID:", form.idEdit, 260, 259);
  grid->Add(new wxStaticText(this, wxID_ANY, kind + L" Vendor:"), 0, wxALIGN_CENTER_VERTICAL);
  vendor_ = new wxComboBox(this, form.vendorList, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxCB_SORT | (form.editableVendor ? wxCB_DROPDOWN : wxCB_READONLY));
  grid->Add(vendor_, 1, wxEXPAND);
  // Fills the third column, which only the file row uses; without it the next label would land
  // there.
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, wxID_ANY, "Language:"), 0, wxALIGN_CENTER_VERTICAL);
  language_ = new wxComboBox(this, form.languageList, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_SORT | wxCB_READONLY);
  grid->Add(language_, 1, wxEXPAND);
  grid->AddSpacer(0);
  file_ = AddFileRow(this, grid, "File:", form.fileEdit, form.browse);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddButtonsAndFit(top);
}

void CVKTNewEngineDlg::Prepare() {
  endCode_ = 0;
  id_->ChangeValue(wxEmptyString);
  file_->ChangeValue(wxEmptyString);
  subFolder_.clear();
  fileName_.clear();
  vendor_->Clear();
  language_->Clear();
  vendors_.clear();
  const std::wstring category = Path_getGlobalCategory(static_cast<std::uint32_t>(form_.cateType));
  // Every category other than VKT_CATE_IME is read as handwriting; OnOK makes the same choice.
  const VKT_RESULT read = form_.cateType == VKT_CATE_IME
                              ? IMECate_GetVendorItem(Solution_rootNode(GetSolutionHandle()), category, vendors_)
                              : HandwritingCate_GetVendorItem(Solution_rootNode(GetSolutionHandle()), category, vendors_);
  if (read != VKT_SUCCESS) {
    // Drops records of a partial read, so OnOK cannot pass on vendors that the list does not show.
    vendors_.clear();
    return;  // both lists stay empty
  }
  // The box sorts its entries, so a list position is no index into vendors_; OnOK therefore hands
  // on the name.
  for (const _VKT_VENDOR_INFO& v : vendors_) vendor_->Append(plat::fromField(v.name, 1024));
  if (vendor_->GetCount() > 0) vendor_->SetSelection(0);
  std::vector<std::wstring> languages;
  LangCode_getList(languages);
  for (const std::wstring& code : languages) language_->Append(code);
  if (language_->GetCount() > 0) language_->SetSelection(0);
}

void CVKTNewEngineDlg::OnBrowse() {
  BrowseEngineFile(form_.folderWord, form_.filter);
}

// A refused file leaves the shown path and both parts as they were, so an earlier choice still
// counts.
void CVKTNewEngineDlg::TakeFile(const std::wstring& chosen) {
  TakeEngineFile(form_.folderWord, form_.leadingSeparator, chosen, file_, subFolder_, fileName_);
}

void CVKTNewEngineDlg::OnOK() {
  NewEngineItem item;
  item.id = id_->GetValue().ToStdWstring();
  item.vendorName = vendor_->GetValue().ToStdWstring();
  item.language = language_->GetValue().ToStdWstring();
  item.subFolder = subFolder_;
  item.file = fileName_;
  item.fileChosen = !file_->GetValue().empty();
  std::wstring node, file;
  const NewItemRefusal refusal =
      form_.cateType == VKT_CATE_IME ? CreateImeItem(GetSolutionHandle(), item, vendors_, node, file)
                                     : CreateHandwritingItem(GetSolutionHandle(), item, vendors_, node, file);
  EndCreated(refusal, file, node);
}

// The values fill Form by position, so a new or moved field of Form must be matched here and in
// the handwriting dialog.
CVKTNewIMEDlg::CVKTNewIMEDlg(wxWindow* parent, int id)
    : CVKTNewEngineDlg(parent, {id, "Create a new IME", L"IME", L"ime", VKT_CATE_IME, IDC_ID, IDC_VENDOR, IDC_LANGUAGE,
                                IDC_FILE, IDC_BROWSE, false, false, "Source Code Files (*.c)|*.c"}) {}

// Unlike the IME dialog, both flags are on: the vendor may be typed freely and the sub-folder
// starts with a separator.
CVKTNewHandwritingDlg::CVKTNewHandwritingDlg(wxWindow* parent, int id)
    : CVKTNewEngineDlg(parent, {id, "Create a new Handwriting", L"Handwriting", L"handwriting", VKT_CATE_HANDWRITING,
                                IDC_ID, IDC_VENDOR, IDC_LANGUAGE, IDC_FILE, IDC_BROWSE, true, true,
                                "Source Code Files (*.c)|*.c"}) {}

}  // namespace vkt::ui
