/*
 * Shows two prepared texts in read-only boxes with a Close button. The setters only store the
 * texts; OnInitDialog copies them into the boxes, so a text set while the dialog is open needs
 * another call to appear.
 */
#include "ui/controls/msg_list.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vkt::ui {

CMsgList::CMsgList(wxWindow* parent) : CAPDialog(parent, 254, "Message") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // With a horizontal scroll bar, long lines scroll instead of wrapping.
  const long style = wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL;
  top->Add(new wxStaticText(this, wxID_ANY, "Success Items:"), 0, wxLEFT | wxTOP, 8);
  successEdit_ = new wxTextCtrl(this, IDC_SUCCESS, wxEmptyString, wxDefaultPosition, wxSize(480, 150), style);
  top->Add(successEdit_, 1, wxEXPAND | wxALL, 8);
  top->Add(new wxStaticText(this, wxID_ANY, "Error Items:"), 0, wxLEFT, 8);
  errorEdit_ = new wxTextCtrl(this, IDC_ERROR, wxEmptyString, wxDefaultPosition, wxSize(480, 150), style);
  top->Add(errorEdit_, 1, wxEXPAND | wxALL, 8);
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  top->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    OnInitDialog();
    e.Skip();
  });
  // Close carries the OK id, so it ends the dialog through Finish with that result.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_OK); }, wxID_OK);
}

void CMsgList::OnInitDialog() {
  successEdit_->ChangeValue(success_);
  errorEdit_->ChangeValue(error_);
}

}  // namespace vkt::ui
