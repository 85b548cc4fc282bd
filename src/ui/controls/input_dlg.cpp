#include "ui/controls/input_dlg.h"

#include <wx/sizer.h>
#include <wx/valtext.h>

namespace vkt::ui {

CInputDlg::CInputDlg(wxWindow* parent, const wxString& caption, const wxString& initText, wxString* result,
                     int resultSize, bool upperCase, bool numbersOnly, bool okDisabled, const wxString& remark)
    : CAPDialog(parent, 132, caption.Left(259)), result_(result), resultSize_(resultSize) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  edit_ = new wxTextCtrl(this, IDC_EDIT, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  if (numbersOnly) edit_->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  if (upperCase) edit_->ForceUpper();
  edit_->ChangeValue(initText.Left(259));
  top->Add(edit_, 0, wxEXPAND | wxALL, 8);
  if (!remark.empty()) {
    top->Add(new wxStaticText(this, IDC_REMARK_LABEL, "Remark:"), 0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxTextCtrl(this, IDC_REMARK, remark.Left(1023), wxDefaultPosition, wxSize(320, 60),
                            wxTE_MULTILINE | wxTE_READONLY),
             0, wxEXPAND | wxALL, 8);
  }
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  ok_->SetDefault();
  if (okDisabled) ok_->Disable();
  edit_->SetFocus();
  edit_->SelectAll();

  edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ok_->Enable(!edit_->GetValue().empty()); });
}

void CInputDlg::OnOK() {
  if (result_ != nullptr) *result_ = edit_->GetValue().Left(resultSize_ > 0 ? resultSize_ - 1 : 0);
  Finish(wxID_OK);
}

}  // namespace vkt::ui
