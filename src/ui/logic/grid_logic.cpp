/*
 * Decides whether a grid click opens an editor and works out one step of moving selected rows,
 * from plain arguments and without stored state.
 */
#include "ui/logic/grid_logic.h"

#include <algorithm>
#include <set>

namespace vkt::ui {

bool GridClickStartsEdit(bool rowHadFocus, int columnPos, int previousColumnPos, int subItem, bool onLabel) {
  return rowHadFocus && columnPos != -1 && columnPos == previousColumnPos && (subItem != 0 || onLabel);
}

GridDragStep StepGridDrag(const std::vector<int>& selected, int delta, int rowCount, int targetRow) {
  GridDragStep step;
  step.targetRow = targetRow;
  std::set<int> now(selected.begin(), selected.end());
  if (delta == 0) {
    step.selected.assign(now.begin(), now.end());
    return step;
  }
  std::vector<int> order(now.begin(), now.end());
  // Moving {1, 2} by 1 must put 2 on 3 before 1 lands on 2; in ascending order the set would merge
  // both into row 3.
  if (delta > 0) std::reverse(order.begin(), order.end());
  for (int row : order) {
    const int to = row + delta;
    if (to < 0 || to >= rowCount) break;
    now.erase(row);
    step.targetRow = delta > 0 ? row + 1 : row - 1;
    now.insert(to);
  }
  step.selected.assign(now.begin(), now.end());
  return step;
}

}  // namespace vkt::ui
