#include "ui/controls/ap_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace vkt::ui {

namespace {

// A focused control on which Enter means the dialog's default button: a
// one-line field that does not take Enter itself, a choice or a check box
// (which the toolkit would open or toggle).
bool pressesDefault(wxWindow* focus) {
  if (auto* text = dynamic_cast<wxTextCtrl*>(focus)) return !text->IsMultiLine() && !text->HasFlag(wxTE_PROCESS_ENTER);
  if (auto* combo = dynamic_cast<wxComboBox*>(focus)) return !combo->HasFlag(wxTE_PROCESS_ENTER);
  return dynamic_cast<wxChoice*>(focus) != nullptr || dynamic_cast<wxCheckBox*>(focus) != nullptr ||
         dynamic_cast<wxRadioButton*>(focus) != nullptr;
}

// One-line fields that take no typing look it: grey, as the toolkit draws
// none differently from a field that takes typing (a user typed into a file
// field that only its "..." fills and was told at OK that it was empty).
// A field made editable again gets back the look of the others.
void greyReadOnlyFields(wxWindow* parent) {
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  for (wxWindow* child : parent->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && !text->IsMultiLine()) {
      if (!text->IsEditable()) {
        text->SetBackgroundColour(grey);
      } else if (text->UseBgCol() && text->GetBackgroundColour() == grey) {
        text->SetBackgroundColour(wxNullColour);
      }
      continue;
    }
    greyReadOnlyFields(child);
  }
}

}  // namespace

void UseDialogKeys(wxDialog& dialog) {
  // Enter presses the affirmative button unless the dialog chose another.
  dialog.Bind(wxEVT_INIT_DIALOG, [&dialog](wxInitDialogEvent& e) {
    if (dialog.GetDefaultItem() == nullptr) {
      if (auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(dialog.GetAffirmativeId()))) button->SetDefault();
    }
    greyReadOnlyFields(&dialog);
    e.Skip();
  });
  // Escape ends the dialog with its escape code: through its enabled Cancel
  // button (the toolkit's own handling), else directly, as closing it does.
  // Enter in a one-line field, a choice or a check box presses the default
  // button.
  dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && e.GetModifiers() == wxMOD_NONE &&
        pressesDefault(dynamic_cast<wxWindow*>(e.GetEventObject()))) {
      auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
      if (button != nullptr && button->IsEnabled()) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return;
      }
    }
    if (key == WXK_ESCAPE && e.GetModifiers() == wxMOD_NONE && dialog.GetEscapeId() != wxID_NONE) {
      const int id = dialog.GetEscapeId() == wxID_ANY ? wxID_CANCEL : dialog.GetEscapeId();
      wxWindow* button = dialog.FindWindow(id);
      if (button == nullptr || !button->IsEnabled()) {
        if (auto* own = dynamic_cast<CAPDialog*>(&dialog)) {
          own->Finish(wxID_CANCEL);
        } else {
          FinishDialog(dialog, wxID_CANCEL);
        }
        return;
      }
    }
    e.Skip();
  });
}

CAPDialog::CAPDialog(wxWindow* parent, wxWindowID id, const wxString& caption)
    : wxDialog(parent, id, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  UseDialogKeys(*this);
}

wxButton* CAPDialog::AddOKCancel(wxSizer* top, std::function<void()> onOK) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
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
