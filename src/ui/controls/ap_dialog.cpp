#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

CAPDialog::CAPDialog(wxWindow* parent, wxWindowID id, const wxString& caption)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

void CAPDialog::Finish(int code) {
  finishCode_ = code;
  if (IsModal()) {
    EndModal(code);
  } else {
    SetReturnCode(code);
    Hide();
  }
}

}  // namespace vkt::ui
