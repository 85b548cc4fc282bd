/*
 * Collects three texts and hands them out through getters once OK has accepted them. The values
 * are copied from the boxes only after all three checks pass, so the getters return empty strings
 * until then.
 */
#include "ui/controls/input_mres_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "ui/shell/msgbox.h"

namespace vkt::ui {

CInputMResDlg::CInputMResDlg(wxWindow* parent) : CAPDialog(parent, 257, "Layout") {
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  // The sizer has two columns, so each label must be added right before its box.
  auto field = [&](const char* label, int id, bool digits) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    if (digits) edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    grid->Add(edit, 1, wxEXPAND);
    return edit;
  };
  nameEdit_ = field("Layout:", IDC_LAYOUT, false);
  widthEdit_ = field("Width:", IDC_WIDTH, true);
  heightEdit_ = field("Height:", IDC_HEIGHT, true);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
}

void CInputMResDlg::OnOK() {
  const struct {
    wxTextCtrl* edit;
    const char* message;
  } checks[] = {{nameEdit_, "Layout can not be empty!"},
                {widthEdit_, "Width can not be empty!"},
                {heightEdit_, "Hright can not be empty!"}};
  // Checks run from top to bottom and stop at the first empty box, so the user sees one warning
  // per click on OK.
  for (const auto& c : checks) {
    if (c.edit->GetValue().empty()) {
      ShowMessageBox(c.message, "Warning", wxOK | wxICON_WARNING, this);
      return;
    }
  }
  name_ = nameEdit_->GetValue().Left(255);
  width_ = widthEdit_->GetValue().Left(255);
  height_ = heightEdit_->GetValue().Left(255);
  Finish(wxID_OK);
}

}  // namespace vkt::ui
