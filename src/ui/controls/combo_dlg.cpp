/*
 * Offers a sorted choice of texts and writes the chosen one to the caller's string. Only the
 * pointer to that string is kept, so it must outlive the dialog; OnOK writes through it before
 * finishing.
 */
#include "ui/controls/combo_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vkt::ui {

CComboDlg::CComboDlg(wxWindow* parent, const wxString& caption, const wxString& second, wxString* result,
                     int resultSize, const std::list<std::wstring>* choices, bool okDisabled, const wxString& label)
    : CAPDialog(parent, 298, caption.Left(259)), second_(second.Left(259)), result_(result), resultSize_(resultSize) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  if (!label.empty()) top->Add(new wxStaticText(this, IDC_LABEL, label.Left(1023)), 0, wxALL, 8);
  list_ = new wxChoice(this, IDC_LIST, wxDefaultPosition, wxSize(260, -1), 0, nullptr, wxCB_SORT);
  if (choices != nullptr) {
    for (const std::wstring& c : *choices) list_->Append(c);
  }
  // Index 0 is the first entry in sorted order; an empty list has no row to select.
  if (list_->GetCount() > 0) list_->SetSelection(0);
  top->Add(list_, 0, wxEXPAND | wxALL, 8);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  if (okDisabled) ok_->Disable();
}

void CComboDlg::OnOK() {
  const int sel = list_->GetSelection();
  // One place of resultSize_ is held back: 260 keeps at most 259 characters, and 0 or less gives
  // an empty text.
  if (sel != wxNOT_FOUND && !list_->GetString(sel).empty() && result_ != nullptr) {
    *result_ = list_->GetString(sel).Left(resultSize_ > 0 ? resultSize_ - 1 : 0);
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
