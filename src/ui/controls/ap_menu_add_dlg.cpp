/*
 * Lets the user tick new names in a sorted check list where names already present are ticked and
 * locked. The setters store only pointers, so their lists must live until OnInitDialog has read
 * them. That method fills the rows and marks the locked ones through their client data; the click
 * handler and OnOK then ask IsLocked.
 */
#include "ui/controls/ap_menu_add_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "ui/logic/tree_logic.h"

namespace vkt::ui {

namespace {
// Item data marking a present entry.
constexpr int kLocked = 1;
}  // namespace

CAPMenuAddDlg::CAPMenuAddDlg(wxWindow* parent) : CAPDialog(parent, 280, "Add Action") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  group_ = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
  group_->GetStaticBox()->SetId(IDC_GROUP);
  list_ = new wxCheckListBox(group_->GetStaticBox(), IDC_LIST, wxDefaultPosition, wxSize(260, 240), 0, nullptr,
                             wxLB_SORT);
  group_->Add(list_, 1, wxEXPAND | wxALL, 4);
  top->Add(group_, 1, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    OnInitDialog();
    e.Skip();
  });
  // A present entry stays checked: the list cannot grey single entries here.
  list_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
    if (IsLocked(static_cast<unsigned>(e.GetInt()))) list_->Check(static_cast<unsigned>(e.GetInt()), true);
  });
}

bool CAPMenuAddDlg::IsLocked(unsigned index) const {
  // The bound check comes first, so an index past the end, or -1 turned unsigned, answers false
  // without reading client data.
  return index < list_->GetCount() && list_->GetClientData(index) != nullptr;
}

void CAPMenuAddDlg::OnInitDialog() {
  group_->GetStaticBox()->SetLabel(title_);
  list_->Clear();
  if (items_ == nullptr) return;
  for (const std::wstring& c : *items_) {
    bool present = false;
    if (present_ != nullptr) {
      for (const std::wstring& p : *present_) present = present || CompareNoCase(c, p) == 0;
    }
    // The list sorts, so Append answers the row where the text landed, which need not be the last;
    // check and mark must use that index.
    const int at = list_->Append(wxString(c).Left(255));
    if (present) {
      list_->Check(static_cast<unsigned>(at), true);
      list_->SetClientData(static_cast<unsigned>(at), reinterpret_cast<void*>(static_cast<intptr_t>(kLocked)));
    }
  }
}

void CAPMenuAddDlg::OnOK() {
  // Cleared first, so a repeated OK does not list names twice.
  added_.clear();
  for (unsigned i = 0; i < list_->GetCount(); ++i) {
    if (list_->IsChecked(i) && !IsLocked(i)) added_.push_back(list_->GetString(i).ToStdWstring());
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
