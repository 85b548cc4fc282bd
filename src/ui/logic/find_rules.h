// The searches behind the Find dialog, without a window: the output of a
// Solution search (CLogger, the sink the model reports each match to, which
// writes its lines to the message pane through the UI callback) and the text
// search of the workspace tree over any tree that can step from item to item.
#pragma once

#include <cstddef>
#include <string>

#include "client/client_comm.h"
#include "platform/noncopyable.h"
#include "ui/logic/ui_callback.h"

namespace vkt::ui {

// The message-pane line of one match: "[", the node path from its first "\"
// on with every part after "::", "] ", the text and "\r\n". A path without
// "\" is written whole after one "::".
std::wstring SearchMatchLine(const std::wstring& nodePath, const std::wstring& text);

// The output of one Solution search: "Finding <text>...", one line per match
// and, when destroyed, "Matched items: <count>". Lines go through the UI
// callback's channel 5 to `pane`.
class CLogger : public XSearch::IXSearchOutput, private plat::NonCopyable {
 public:
  CLogger(const std::wstring& text, IMessageTarget* pane);
  ~CLogger() override;

  void Output(const std::wstring& path, const std::wstring& text) override;
  int GetCount() const { return count_; }

 private:
  void WriteLine(const std::wstring& line);

  std::wstring text_;
  ProgressThreadParam context_;
  int count_ = 0;
};

// A tree as the workspace search sees it: items are opaque, null is none.
class ITreeSearchNav {
 public:
  virtual ~ITreeSearchNav() = default;
  // The next item in depth-first order (children first), or the previous one.
  virtual void* Step(void* item, bool down) const = 0;
  virtual std::wstring Text(void* item) const = 0;
};

// One search of the workspace tree. It starts at the selected item, else at
// the root; the last hit (kept by the caller between calls) is stepped over,
// so a repeated search continues after it. The answer is the item whose text
// holds `text` (case folded unless matchCase), or null: then the last hit
// becomes the selected item. No wrapping, no whole-word rule.
void* FindTreeText(const ITreeSearchNav& tree, void* selected, void* root, void*& lastHit,
                   const std::wstring& text, bool matchCase, bool down);

// One "Find Next" in an editor: the keyword and the dialog's flags.
struct FindQuery {
  std::wstring keyword;
  bool matchCase = false;
  bool wholeWord = false;
  bool down = true;
};

// Whether a row's text holds the keyword (case folded unless matchCase). A
// row of a list is matched by substring: whole words are not asked for.
bool FindRowHolds(const std::wstring& text, const FindQuery& query);

// The first of `count` rows after `from` (before it searching up) that
// `holds`; from -1 the walk starts at the first (last) row. -1 when none.
template <class Holds>
int NextFindRow(int count, int from, bool down, Holds holds) {
  for (int i = from < 0 ? (down ? 0 : count - 1) : (down ? from + 1 : from - 1); i >= 0 && i < count;
       i += down ? 1 : -1) {
    if (holds(i)) return i;
  }
  return -1;
}

// The box of a search that ran out: "Search Down: No data found!" or
// "Search Up: No data found!".
const char* FindRanOutText(bool down);

}  // namespace vkt::ui
