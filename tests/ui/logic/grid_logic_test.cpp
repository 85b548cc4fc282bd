#include "ui/logic/grid_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

TEST(GridLogic, OnlyASecondClickOnTheSameColumnOfTheFocusedRowEdits) {
  EXPECT_TRUE(GridClickStartsEdit(true, 1, 1, 1, false));
  EXPECT_TRUE(GridClickStartsEdit(true, 0, 0, 0, true));
  EXPECT_FALSE(GridClickStartsEdit(true, 0, 0, 0, false));  // column 0 beside the label
  EXPECT_FALSE(GridClickStartsEdit(false, 1, 1, 1, false));
  EXPECT_FALSE(GridClickStartsEdit(true, 1, -1, 1, false));
  EXPECT_FALSE(GridClickStartsEdit(true, -1, -1, 1, false));
  EXPECT_FALSE(GridClickStartsEdit(true, 2, 1, 2, false));
}

TEST(GridLogic, DragShiftMovesSelectedRowsAndStopsAtTheEdges) {
  struct Case {
    std::vector<int> selected;
    int delta, rows;
    std::vector<int> after;
    int target;
  };
  const Case cases[] = {
      {{0}, -1, 5, {0}, 7},             // top row upwards: nothing moves
      {{4}, 1, 5, {4}, 7},              // last row downwards: nothing moves
      {{1, 2}, 1, 5, {2, 3}, 2},        // furthest first: 2 then 1
      {{1, 2}, -1, 5, {0, 1}, 1},
      {{2, 4}, 1, 5, {2, 4}, 7},        // the furthest row cannot move: processing stops
      {{1, 3}, -2, 5, {1, 3}, 7},       // 1 - 2 falls out first
      {{2, 3}, 2, 5, {2, 3}, 7},
  };
  for (const Case& c : cases) {
    const GridDragStep s = StepGridDrag(c.selected, c.delta, c.rows, 7);
    EXPECT_EQ(s.selected, c.after);
    EXPECT_EQ(s.targetRow, c.target);
  }
}

}  // namespace
