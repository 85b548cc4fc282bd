/*
 * Offers a check list with a button that ticks or unticks every row. The constructor fills the
 * list and ticks the initially selected names; GetSelectedItems reads the ticks straight from the
 * list, so no separate selection is kept.
 */
#include "ui/controls/ap_multi_select_ex_dlg.h"

#include <wx/sizer.h>

#include "ui/shell/msgbox.h"

namespace vkt::ui {

CAPMultiSelectExDlg::CAPMultiSelectExDlg(wxWindow* parent, const std::list<std::wstring>& items,
                                         const std::list<std::wstring>& selected)
    : wxPanel(parent, 316) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  list_ = new wxCheckListBox(this, IDC_LIST, wxDefaultPosition, wxSize(260, 200));
  for (const std::wstring& item : items) {
    const int at = list_->Append(item);
    for (const std::wstring& s : selected) {
      if (s == item) list_->Check(static_cast<unsigned>(at), true);
    }
  }
  top->Add(list_, 1, wxEXPAND | wxALL, 4);
  selectAll_ = new wxButton(this, IDC_SELECT_ALL, "Select All");
  top->Add(selectAll_, 0, wxALL, 4);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); }, IDC_SELECT_ALL);
}

void CAPMultiSelectExDlg::OnSelectAll() {
  // The flag follows the button alone: if every row was ticked by hand, the first press still
  // ticks all and the label becomes "Unselect All".
  allOn_ = !allOn_;
  for (unsigned i = 0; i < list_->GetCount(); ++i) list_->Check(i, allOn_);
  selectAll_->SetLabel(allOn_ ? "Unselect All" : "Select All");
}

int CAPMultiSelectExDlg::GetSelectedItems(std::list<std::wstring>& out) {
  for (unsigned i = 0; i < list_->GetCount(); ++i) {
    if (list_->IsChecked(i) && !list_->GetString(i).empty()) out.push_back(list_->GetString(i).ToStdWstring());
  }
  // The test covers the whole list, so callers pass it empty: with 2 names already in it and
  // nothing checked, the answer is 2 and no message shows.
  if (out.empty()) {
    ShowMessageBox("Please select one or more item!", "Message", wxOK | wxICON_INFORMATION, this);
    return 0;
  }
  return static_cast<int>(out.size());
}

}  // namespace vkt::ui
