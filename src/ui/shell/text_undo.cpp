#include "ui/shell/text_undo.h"

#include <map>
#include <string>

#include <wx/eventfilter.h>
#include <wx/stc/stc.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ui/logic/text_history.h"
#include "ui/shell/main_frame.h"

namespace vkt::ui {

namespace {

struct Typing {
  std::map<const wxWindow*, TextHistory> fields;
  bool applying = false;             // an Undo sets the text: no new step
  const wxWindow* typedIn = nullptr;  // the field whose last key was a character
};

Typing& typing() {
  static Typing t;
  return t;
}

wxTextEntry* fieldOf(wxWindow* window) { return dynamic_cast<wxTextEntry*>(window); }

// Ctrl+Z and Alt+Backspace undo; Ctrl+Y and Ctrl+Shift+Z redo.
bool undoKey(const wxKeyEvent& key, bool& redo) {
  const int code = key.GetKeyCode();
  const int mods = key.GetModifiers();
  redo = (mods == wxMOD_CONTROL && code == 'Y') || (mods == (wxMOD_CONTROL | wxMOD_SHIFT) && code == 'Z');
  return redo || (mods == wxMOD_CONTROL && code == 'Z') || (mods == wxMOD_ALT && code == WXK_BACK);
}

bool modifierKey(int code) {
  switch (code) {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_CAPITAL:
    case WXK_NUMLOCK: return true;
    default: return false;
  }
}

class TypingFilter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_KEY_DOWN && type != wxEVT_TEXT && type != wxEVT_SET_FOCUS && type != wxEVT_DESTROY) {
      return Event_Skip;
    }
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxTextEntry* field = fieldOf(window);
    if (field == nullptr) return Event_Skip;
    Typing& t = typing();
    if (type == wxEVT_DESTROY) {
      t.fields.erase(window);
      if (t.typedIn == window) t.typedIn = nullptr;
    } else if (type == wxEVT_SET_FOCUS) {
      t.fields[window].Before(field->GetValue().ToStdWstring());
    } else if (type == wxEVT_KEY_DOWN) {
      return onKey(static_cast<wxKeyEvent&>(event), window, *field);
    } else if (!t.applying && window == wxWindow::FindFocus()) {
      // Only the focused field's changes are the user's; the program fills
      // the others.
      t.fields[window].After(field->GetValue().ToStdWstring(), t.typedIn == window);
      t.typedIn = nullptr;
    }
    return Event_Skip;
  }

 private:
  static int onKey(wxKeyEvent& key, wxWindow* window, wxTextEntry& field) {
    bool redo = false;
    if (undoKey(key, redo)) {
      // The main window's accelerators take these keys to Edit > Undo/Redo.
      if (wxGetTopLevelParent(window) == GetMainFrame()) return Event_Skip;
      UndoTyping(window, redo);
      return Event_Processed;
    }
    Typing& t = typing();
    t.fields[window].Before(field.GetValue().ToStdWstring());
    const wxChar c = key.GetUnicodeKey();
    const bool character = c != WXK_NONE && c >= 32 && c != WXK_DELETE && !key.ControlDown() && !key.AltDown();
    t.typedIn = character ? window : nullptr;
    // Any other key but a modifier (Enter, which sets a string in its
    // record; a move of the caret) ends the run: one Undo takes back one
    // edit, not every edit typed since the field was reached.
    if (!character && !modifierKey(key.GetKeyCode())) t.fields[window].EndRun();
    return Event_Skip;
  }
};

}  // namespace

void InstallTypingHistory() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  wxEvtHandler::AddFilter(new TypingFilter);
}

bool CanUndoTyping(wxWindow* focus, bool redo) {
  if (auto* code = dynamic_cast<wxStyledTextCtrl*>(focus)) return redo ? code->CanRedo() : code->CanUndo();
  wxTextEntry* field = fieldOf(focus);
  if (field == nullptr || !field->IsEditable()) return false;
  const auto it = typing().fields.find(focus);
  if (it == typing().fields.end()) return false;
  const std::wstring now = field->GetValue().ToStdWstring();
  return redo ? it->second.CanRedo(now) : it->second.CanUndo(now);
}

bool IsUndoingTyping() { return typing().applying; }

bool UndoTyping(wxWindow* focus, bool redo) {
  if (auto* code = dynamic_cast<wxStyledTextCtrl*>(focus)) {
    if (redo ? !code->CanRedo() : !code->CanUndo()) return false;
    if (redo) {
      code->Redo();
    } else {
      code->Undo();
    }
    return true;
  }
  wxTextEntry* field = fieldOf(focus);
  if (field == nullptr) return false;
  Typing& t = typing();
  auto it = t.fields.find(focus);
  if (it == t.fields.end()) return false;
  // A text the program set since leaves nothing to undo.
  it->second.Before(field->GetValue().ToStdWstring());
  std::wstring text;
  if (!(redo ? it->second.Redo(text) : it->second.Undo(text))) return false;
  t.applying = true;
  field->SetValue(text);  // the editors take it as the user's change
  field->SetInsertionPointEnd();
  t.applying = false;
  return true;
}

}  // namespace vkt::ui
