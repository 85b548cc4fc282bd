#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

CAPDialog::CAPDialog(wxWindow* parent, wxWindowID id, const wxString& caption)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

wxButton* CAPDialog::AddOKCancel(wxSizer* top, std::function<void()> onOK) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  Bind(wxEVT_BUTTON, [onOK = std::move(onOK)](wxCommandEvent&) { onOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); }, wxID_CANCEL);
  return ok;
}

void FinishDialog(wxDialog& dialog, int code) {
  if (dialog.IsModal()) {
    dialog.EndModal(code);
  } else {
    dialog.SetReturnCode(code);
    dialog.Hide();
  }
}

void CAPDialog::Finish(int code) {
  finishCode_ = code;
  FinishDialog(*this, code);
}

}  // namespace vkt::ui
