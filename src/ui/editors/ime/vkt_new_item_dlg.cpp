#include "ui/editors/ime/vkt_new_item_dlg.h"

#include <wx/button.h>

namespace vkt::ui {

void CVKTNewItemDlg::AddButtonsAndFit(wxBoxSizer* top) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(cancel);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); });
}

void CVKTNewItemDlg::Finish(int code) {
  endCode_ = code;
  if (IsModal()) {
    EndModal(code);
  } else {
    SetReturnCode(code);
  }
}

}  // namespace vkt::ui
