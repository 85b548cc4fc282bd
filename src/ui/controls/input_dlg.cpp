/*
 * Asks for one line of text and, on OK, writes it straight into the caller's string, which must
 * therefore outlive the dialog. The constructor sets the filter, capitals and OK state; later text
 * changes steer the OK button, and Cancel leaves the string untouched.
 */
#include "ui/controls/input_dlg.h"

#include <wx/sizer.h>
#include <wx/valtext.h>

#include "ui/controls/upper_case_entry.h"

namespace vkt::ui {

CInputDlg::CInputDlg(wxWindow* parent, const wxString& caption, const wxString& initText, wxString* result,
                     int resultSize, bool upperCase, bool numbersOnly, bool okDisabled, const wxString& remark)
    : CAPDialog(parent, 132, caption.Left(259)), result_(result), resultSize_(resultSize) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  edit_ = new wxTextCtrl(this, IDC_EDIT, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  if (numbersOnly) edit_->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  edit_->ChangeValue(upperCase ? initText.Left(259).Upper() : initText.Left(259));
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
  // Holds only until the first text change; from then on OK is enabled exactly while the box has
  // text.
  if (okDisabled) ok_->Disable();
  edit_->SetFocus();
  edit_->SelectAll();

  // Letters become capitals where they are typed (the toolkit's own
  // upper-case style put each typed character before the previous ones).
  edit_->Bind(wxEVT_TEXT, [this, upperCase](wxCommandEvent&) {
    if (upperCase) KeepUpperCase(*edit_);
    ok_->Enable(!edit_->GetValue().empty());
  });
}

void CInputDlg::OnOK() {
  // The size counts a terminator: 10 lets 9 characters through, and 0 or less gives an empty
  // string.
  if (result_ != nullptr) *result_ = edit_->GetValue().Left(resultSize_ > 0 ? resultSize_ - 1 : 0);
  Finish(wxID_OK);
}

}  // namespace vkt::ui
