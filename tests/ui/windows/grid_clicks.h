// Mouse clicks on a grid list as the toolkit delivers them: to the window
// that draws the rows, at a point inside a cell, for the window tests that
// work a grid as a person does.
#pragma once

#include <gtest/gtest.h>

#include <wx/event.h>

#include "ui/controls/grid_list.h"

namespace vkt_ui_test {

// The point inside cell (row, column) of the rows window, in its own
// coordinates; below the last row when `row` is negative.
inline wxPoint GridCellPoint(vkt::ui::CGridList* grid, int row, int column = 0) {
  wxWindow* body = grid->GetBodyWindow();
  if (row < 0) return {20, body->GetClientSize().y - 5};
  wxRect rect;
  EXPECT_TRUE(grid->GetSubItemRect(row, column, rect)) << row << "," << column;
  // The rectangle is in the list's coordinates; the rows window sits below
  // the header.
  const wxPoint at = rect.GetPosition() + wxPoint(8, rect.height / 2);
  return body->ScreenToClient(grid->ClientToScreen(at));
}

// A left click (button down, then up) in the rows window: on the cell, or
// below the last row when `row` is negative.
inline void ClickGrid(vkt::ui::CGridList* grid, int row, int column = 0) {
  wxWindow* body = grid->GetBodyWindow();
  const wxPoint at = GridCellPoint(grid, row, column);
  int flags = 0;
  ASSERT_EQ(grid->HitTest(at, flags), row < 0 ? wxNOT_FOUND : row);
  wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
  for (wxMouseEvent* e : {&down, &up}) {
    e->SetPosition(at);
    e->SetEventObject(body);
    body->ProcessWindowEvent(*e);
  }
}

// A double click on the cell.
inline void DoubleClickGrid(vkt::ui::CGridList* grid, int row, int column) {
  wxWindow* body = grid->GetBodyWindow();
  wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
  dclick.SetPosition(GridCellPoint(grid, row, column));
  dclick.SetEventObject(body);
  body->ProcessWindowEvent(dclick);
}

}  // namespace vkt_ui_test
