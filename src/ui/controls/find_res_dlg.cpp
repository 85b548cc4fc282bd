#include "ui/controls/find_res_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace vkt::ui {

CFindResDlg::CFindResDlg(wxWindow* parent, const std::map<std::wstring, wxTreeItemId>* names)
    : CAPDialog(parent, 131, "Find a resource"), names_(names) {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  combo_ = new wxComboBox(this, IDC_COMBO, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0, nullptr,
                          wxCB_SORT);
  wxArrayString all;
  if (names_ != nullptr) {
    for (const auto& [name, item] : *names_) {
      combo_->Append(name);
      all.Add(name);
    }
  }
  // The names that go on as typed follow in the field's completion list,
  // which leaves the keyboard to the field (an opened drop-down takes it).
  combo_->AutoComplete(all);
  top->Add(combo_, 1, wxEXPAND | wxALL, 8);
  top->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALL, 8);
  SetSizerAndFit(top);
  // Enter anywhere but on "Close" ends the dialog with the typed name. The
  // dialog watches the key itself: the toolkit's Enter event of a combo stops
  // coming once its completion list has been shown.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && e.GetModifiers() == wxMOD_NONE &&
        dynamic_cast<wxButton*>(wxWindow::FindFocus()) == nullptr) {
      OnOK();
      return;
    }
    e.Skip();
  });
  // A choice ended without a selection: the entry equal to the typed text.
  combo_->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& e) {
    if (combo_->GetSelection() == wxNOT_FOUND) {
      const int at = combo_->FindString(combo_->GetValue(), true);
      if (at != wxNOT_FOUND) combo_->SetSelection(at);
    }
    e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); }, wxID_CANCEL);
}

void CFindResDlg::OnOK() {
  result_ = wxTreeItemId();
  const std::wstring text = combo_->GetValue().Left(1023).ToStdWstring();
  if (names_ != nullptr) {
    auto it = names_->find(text);
    if (it != names_->end()) result_ = it->second;
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
