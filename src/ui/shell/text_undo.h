// Undo and Redo of typing in the studio's text fields. The toolkit's fields
// keep no history of their own on this platform, so one event filter,
// installed at start-up, keeps a TextHistory for each field the user types
// into. In the main window Edit > Undo and Redo (Ctrl+Z, Ctrl+Y) reach the
// focused field through the editor's view; a dialog, which has no menu,
// takes the same keys from the filter.
#pragma once

class wxWindow;

namespace vkt::ui {

// Installs the filter; once per process.
void InstallTypingHistory();
// Undoes (redoes) the last typing step of the focused field `focus`; a code
// editor uses its own history. False when nothing changed.
bool UndoTyping(wxWindow* focus, bool redo);
// Whether UndoTyping would change the field now.
bool CanUndoTyping(wxWindow* focus, bool redo);
// Whether the text change being told now (wxEVT_TEXT) is an Undo or Redo
// of typing rather than typing: a field whose text reaches its record only
// on Enter takes it at once.
bool IsUndoingTyping();

}  // namespace vkt::ui
