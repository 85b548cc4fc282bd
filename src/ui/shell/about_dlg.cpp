#include "ui/shell/about_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/text_fit.h"
#include "ui/shell/vkt_app.h"

namespace vkt::ui {

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About VKT") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, wxString("VKT\nVersion ") + kProgramVersion), 0, wxALL, 16);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
  UseDialogKeys(*this);
  // The caption shares the title bar with the window's buttons: the box is
  // at least as wide as the caption in a larger title font and those buttons.
  const int captionWidth = WidthForText(this, GetTitle(), 0, 0) * 3 / 2 + 120;
  SetMinClientSize(wxSize(std::max(GetClientSize().x, captionWidth), GetClientSize().y));
  Fit();
  CentreOnParent();
}

}  // namespace vkt::ui
