// The rules of the editable grid (CGridList) that need no window: when a
// click asks the parent to edit a cell, and how a row drag moves the
// selected rows.
#pragma once

#include <utility>
#include <vector>

namespace vkt::ui {

// A click asks for an edit when its row already had the focus, the column's
// display position is known (not -1) and equals the previous click's, and the
// hit was on a sub-item other than 0 or on the item label.
bool GridClickStartsEdit(bool rowHadFocus, int columnPos, int previousColumnPos, int subItem, bool onLabel);

// One step of a row drag: the selected rows move by `delta` (non-zero). Rows
// are processed from the one furthest in the direction of motion; processing
// stops at the first row whose new position would fall outside [0, rowCount).
struct GridDragStep {
  std::vector<int> selected;  // the selection after the step, ascending
  int targetRow = -1;         // last processed row + 1 (down) or - 1 (up); unchanged when none moved
};
GridDragStep StepGridDrag(const std::vector<int>& selected, int delta, int rowCount, int targetRow);

// The row order after a drag of `dragged` onto `target` (the grid's drop):
// the row is inserted before the target row and removed from its old place.
template <typename T>
void moveDraggedRow(std::vector<T>& rows, int dragged, int target) {
  const int n = static_cast<int>(rows.size());
  if (dragged < 0 || dragged >= n || target < 0 || target > n || target == dragged) return;
  T row = rows[static_cast<std::size_t>(dragged)];
  rows.insert(rows.begin() + target, std::move(row));
  if (target < dragged) ++dragged;
  rows.erase(rows.begin() + dragged);
}

}  // namespace vkt::ui
