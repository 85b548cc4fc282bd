// The rules of the program's trees that need no window: text search with
// whole words, whether a drag copies, where a drop lands, how far the tree
// auto-scrolls near an edge, and where a sorted insert goes. The tree
// controls (CCusTreeCtrl, CCusTreeListCtrl) ask these and do what they say.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vkt::ui {

// Drag options of CCusTreeCtrl (dwDragFlags).
enum CusTreeDragFlag : unsigned {
  CUS_DRAG_CTRL_COPY = 0x01,      // Ctrl toggles copying
  CUS_DRAG_SHIFT_CHILD = 0x02,    // Shift drops as a child
  CUS_DRAG_SLOW_SCROLL = 0x04,    // auto-scroll every second tick
  CUS_DRAG_NORMAL_SCROLL = 0x08,  // auto-scroll every tick
  CUS_DRAG_COPY_DEFAULT = 0x10,   // a drag copies unless Ctrl says otherwise
  CUS_DRAG_HOVER_EXPAND = 0x20,   // hovering over the target expands it
  CUS_DRAG_DEFAULT = 0x27,
};

// Whether `needle` occurs in `text`. Without match case both are compared in
// lower case. With whole word a match directly after or before a letter or
// an underscore is no match (digits and punctuation are boundaries), and the
// search goes on after it. An empty needle matches nothing.
bool TreeTextMatches(std::wstring_view text, std::wstring_view needle, bool matchCase, bool wholeWord);

// A drag copies when exactly one of these holds: copy by default is set;
// Ctrl toggling is set and Ctrl is held.
bool DragCopies(unsigned dragFlags, bool ctrlDown);

// Where a dropped branch goes, T being the item under the cursor.
enum class DropPlace {
  LastUnderTarget,   // Shift child drops on, Shift held, T not a separator
  FirstUnderParent,  // T is the dragged item's own parent
  FirstUnderTarget,  // T has children and is expanded
  AfterTarget,       // after T under T's parent
};
DropPlace DecideDropPlace(bool shiftChildDrop, bool targetIsSeparator, bool targetIsDraggedParent,
                          bool targetExpandedWithChildren);

// Auto-scroll near an edge of a client area of `clientHeight` pixels, for a
// cursor at `y` (client coordinates) and a margin (item height + 5). A cursor
// less than a margin from the top (bottom) edge scrolls up (down) by its
// distance d from that edge: d > 2 * (margin / 3) one line, d > margin / 3
// two lines, else a page (integer division). A cursor on the edge itself
// (d = 0) or outside the area does not scroll.
struct AutoScrollStep {
  int direction = 0;  // -1 up, +1 down, 0 none
  int lines = 0;      // 1 or 2 when not a page
  bool page = false;
};
AutoScrollStep DecideAutoScroll(int y, int clientHeight, int margin);

// CCusTreeListCtrl::InsertItemSorted: how an image is inserted.
enum class SortedInsertMode { Append, Sorted, Refused };
SortedInsertMode SortedInsertModeOf(int image);
// The child index before which `text` goes among `children` (in order): after
// the last child whose text is smaller in a case-insensitive comparison, so a
// text equal but for case goes directly before its twin.
std::size_t SortedInsertIndex(const std::vector<std::wstring>& children, std::wstring_view text);

// Case-insensitive ordinal comparison (<0, 0, >0).
int CompareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace vkt::ui
