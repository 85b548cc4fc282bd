/*
 * Shows a long text for reading and copying. The constructor builds the controls and binds Copy to
 * OnCopy and OK to the base's Finish; copying leaves the dialog open.
 */
#include "ui/controls/ap_edit_dlg.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vkt::ui {

CAPEditDlg::CAPEditDlg(wxWindow* parent, const wxString& caption, const wxString& label, const wxString& text)
    : CAPDialog(parent, 248, caption.Left(259)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, IDC_LABEL, label.Left(259)), 0, wxALL, 8);
  edit_ = new wxTextCtrl(this, IDC_TEXT, text, wxDefaultPosition, wxSize(560, 360),
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
  top->Add(edit_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDC_COPY, "Copy"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, IDC_COPY);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_OK); }, wxID_OK);
}

void CAPEditDlg::OnCopy() {
  // The selection is only visible feedback: the clipboard gets GetValue, the whole text.
  edit_->SelectAll();
  if (wxTheClipboard->Open()) {
    // The clipboard takes ownership of the data object, so it is not deleted here. Close pairs
    // with the successful Open, or the clipboard would stay held.
    wxTheClipboard->SetData(new wxTextDataObject(edit_->GetValue()));
    wxTheClipboard->Close();
  }
}

}  // namespace vkt::ui
