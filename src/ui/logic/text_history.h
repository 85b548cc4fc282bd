// The typing history of one text field: the texts it held, the current one
// last. A run of typed characters is one step, as a user expects of Undo;
// any other change (a deletion, a paste, a cut) is a step of its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vkt::ui {

class TextHistory {
 public:
  // The field's text before a key reaches it: a text the history does not
  // end with was set by the program (another record shown), and the history
  // starts again from it.
  void Before(const std::wstring& text);
  // The field's text after a change; `typed` when a character key made it.
  void After(const std::wstring& text, bool typed);
  // The run of typed characters ends here (Enter, a move of the caret): the
  // next character typed starts a step of its own.
  void EndRun() { typing_ = false; }
  // The text one step back (forward); false when there is none.
  bool Undo(std::wstring& text);
  bool Redo(std::wstring& text);
  // Whether Undo (Redo) would give a text while the field shows `now` (a
  // text the program set since starts the history again: nothing to undo).
  bool CanUndo(const std::wstring& now) const { return current(now) && at_ > 0; }
  bool CanRedo(const std::wstring& now) const { return current(now) && at_ + 1 < texts_.size(); }

 private:
  bool current(const std::wstring& now) const { return !texts_.empty() && texts_[at_] == now; }

  std::vector<std::wstring> texts_;
  std::size_t at_ = 0;
  bool typing_ = false;
};

}  // namespace vkt::ui
