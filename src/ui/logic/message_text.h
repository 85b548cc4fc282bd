// The text rules of the message pane and of the progress window's status
// line and bar, kept apart from the windows so they are tested alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vkt::ui {

// The message pane keeps at most this many characters (UTF-16 units) when a
// line is appended with trimming.
inline constexpr std::size_t kMessagePaneLimit = 65536;

// current + added; with `trim`, only the last kMessagePaneLimit UTF-16 units
// (the front is cut, also inside a line, but never inside a surrogate pair).
std::wstring appendMessageText(const std::wstring& current, const std::wstring& added, bool trim);

// A box's text as the message pane takes it: each of its lines that holds
// something, ended by "\r\n".
std::wstring paneLinesOf(const std::wstring& boxText);

// The status line for a posted text; no text shows "Process ...".
std::wstring progressStatusText(const std::optional<std::wstring>& text);

// The progress bar: 0 to 100, one step per status text (or timer tick in
// spin mode) from p to p + 1 and from 100 back to 1; 100 at the end.
class ProgressBarState {
 public:
  int position() const { return position_; }
  void step() { position_ = position_ >= 100 ? 1 : position_ + 1; }
  void finish() { position_ = 100; }
  void reset() { position_ = 0; }

 private:
  int position_ = 0;
};

// The caption of a progress window: the title cut to 259 characters.
std::wstring progressTitle(const std::wstring& title);

}  // namespace vkt::ui
