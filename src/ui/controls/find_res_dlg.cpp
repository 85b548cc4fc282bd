#include "ui/controls/find_res_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/text.h"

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
  // The dialog watches the keys itself: the toolkit's Enter event of a combo
  // stops coming once its completion list has been shown, and which name
  // that list highlights cannot be learnt. Enter anywhere but on "Close"
  // ends the dialog with the name in the field; Down and Up in the field
  // put the next (previous) name that goes on from the typed text there.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    const bool plain = e.GetModifiers() == wxMOD_NONE;
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && plain &&
        dynamic_cast<wxButton*>(wxWindow::FindFocus()) == nullptr) {
      OnOK();
      return;
    }
    if ((key == WXK_DOWN || key == WXK_UP) && plain && wxWindow::FindFocus() == combo_) {
      OfferNext(key == WXK_DOWN);
      return;
    }
    e.Skip();
  });
  // What the user types is the beginning the offered names go on from.
  combo_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    typed_ = combo_->GetValue().ToStdWstring();
    offered_ = -1;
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

std::vector<std::wstring> CFindResDlg::NamesGoingOn(const std::wstring& beginning) const {
  std::vector<std::wstring> out;
  if (names_ == nullptr) return out;
  // As the completion list matches: case aside.
  const std::wstring folded = plat::foldCase(beginning);
  for (const auto& [name, item] : *names_) {
    if (plat::foldCase(name).starts_with(folded)) out.push_back(name);
  }
  return out;
}

void CFindResDlg::OfferNext(bool down) {
  const std::vector<std::wstring> names = NamesGoingOn(typed_);
  if (names.empty()) return;
  const int n = static_cast<int>(names.size());
  offered_ = down ? (offered_ + 1) % n : (offered_ <= 0 ? n - 1 : offered_ - 1);
  // Not a typed change: the typed beginning stays what Down and Up go through.
  combo_->ChangeValue(names[static_cast<std::size_t>(offered_)]);
  combo_->SetInsertionPointEnd();
}

void CFindResDlg::OnOK() {
  result_ = wxTreeItemId();
  const std::wstring text = combo_->GetValue().Left(1023).ToStdWstring();
  if (names_ != nullptr) {
    auto it = names_->find(text);
    // A beginning stands for the first name that goes on from it.
    if (it == names_->end() && !text.empty()) {
      const std::vector<std::wstring> names = NamesGoingOn(text);
      if (!names.empty()) it = names_->find(names.front());
    }
    if (it != names_->end()) result_ = it->second;
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
