/*
 * Computes the tree rules from the arguments alone and keeps nothing between calls. Search and
 * ordering share lower(), which converts one character at a time, so the length and the positions
 * in a text stay the same.
 */
#include "ui/logic/tree_logic.h"

#include <cwctype>

namespace vkt::ui {

namespace {

std::wstring lower(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

bool isWordChar(wchar_t c) { return c == L'_' || (std::iswalpha(c) != 0); }

}  // namespace

bool TreeTextMatches(std::wstring_view text, std::wstring_view needle, bool matchCase, bool wholeWord) {
  if (needle.empty()) return false;
  const std::wstring hay = matchCase ? std::wstring(text) : lower(text);
  const std::wstring pat = matchCase ? std::wstring(needle) : lower(needle);
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = hay.find(pat, from);
    if (at == std::wstring::npos) return false;
    if (!wholeWord) return true;
    const std::size_t end = at + pat.size();
    const bool before = at > 0 && isWordChar(hay[at - 1]);
    const bool after = end < hay.size() && isWordChar(hay[end]);
    if (!before && !after) return true;
    // Going on one character after the match, not after its end, finds overlapping ones: "a-a" in
    // "xa-a-a" fails at 1 because of the x, but matches at 3.
    from = at + 1;
  }
}

bool DragCopies(unsigned dragFlags, bool ctrlDown) {
  const bool byDefault = (dragFlags & CUS_DRAG_COPY_DEFAULT) != 0;
  const bool byCtrl = (dragFlags & CUS_DRAG_CTRL_COPY) != 0 && ctrlDown;
  // With both flags set, holding Ctrl turns the default copy into a move.
  return byDefault != byCtrl;
}

DropPlace DecideDropPlace(bool shiftChildDrop, bool targetIsSeparator, bool targetIsDraggedParent,
                          bool targetExpandedWithChildren) {
  // The first test that holds decides, so a Shift child drop on the dragged item's own parent goes
  // last under it, not first.
  if (shiftChildDrop && !targetIsSeparator) return DropPlace::LastUnderTarget;
  if (targetIsDraggedParent) return DropPlace::FirstUnderParent;
  if (targetExpandedWithChildren) return DropPlace::FirstUnderTarget;
  return DropPlace::AfterTarget;
}

AutoScrollStep DecideAutoScroll(int y, int clientHeight, int margin) {
  AutoScrollStep step;
  if (y <= 0 || y >= clientHeight || margin <= 0) return step;
  int d = 0;
  if (y < margin) {
    step.direction = -1;
    d = y;
  } else if (clientHeight - y < margin) {
    step.direction = 1;
    d = clientHeight - y;
  } else {
    return step;
  }
  // With a margin of 21 the third is 7: a distance of 15 to 20 gives one line, 8 to 14 two lines,
  // and 1 to 7 a page.
  if (d > 2 * (margin / 3)) {
    step.lines = 1;
  } else if (d > margin / 3) {
    step.lines = 2;
  } else {
    step.page = true;
  }
  return step;
}

SortedInsertMode SortedInsertModeOf(int image) {
  switch (image) {
    case 0:
    case 5:
    case 6:
      return SortedInsertMode::Append;
    case -1:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
      return SortedInsertMode::Sorted;
    default:
      return SortedInsertMode::Refused;
  }
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::wstring la = lower(a), lb = lower(b);
  return la.compare(lb);
}

std::size_t SortedInsertIndex(const std::vector<std::wstring>& children, std::wstring_view text) {
  std::size_t index = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The loop does not stop at the first larger child, so in an unsorted list the last smaller
    // one counts: "c" among "a", "d", "b" gets index 3.
    if (CompareNoCase(children[i], text) < 0) index = i + 1;
  }
  return index;
}

}  // namespace vkt::ui
