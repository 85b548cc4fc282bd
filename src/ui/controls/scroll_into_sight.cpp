#include "ui/controls/scroll_into_sight.h"

namespace vkt::ui {

namespace {

// One axis: the view's new start in pixels, the least move that shows the
// span [from, from + length) of a view `shown` long whose start is `start`
// (`from` is measured from the view's start).
int viewStartShowing(int start, int from, int length, int shown) {
  if (from < 0) return start + from;
  if (from + length > shown) return start + from + length - shown;
  return start;
}

// The scroll units of a new view start: scrolling on, the first unit that
// reaches the span's far edge unless that passes its near edge; scrolling
// back, the unit at or before the near edge. -1 leaves the axis alone.
int unitsFor(int start, int target, int nearEdge, int unit) {
  if (unit <= 0 || target == start) return -1;
  if (target < start) return target / unit;
  const int up = (target + unit - 1) / unit;
  return up * unit > nearEdge ? target / unit : up;
}

}  // namespace

void ScrollIntoSight(wxScrolledWindow& scroller, wxWindow& control) {
  if (!scroller.IsDescendant(&control)) return;
  const wxSize shown = scroller.GetClientSize();
  const wxRect at(scroller.ScreenToClient(control.GetScreenPosition()), control.GetSize());
  if (at.width > shown.x || at.height > shown.y) return;
  const wxPoint start = scroller.CalcUnscrolledPosition(wxPoint(0, 0));
  const int x = viewStartShowing(start.x, at.x, at.width, shown.x);
  const int y = viewStartShowing(start.y, at.y, at.height, shown.y);
  if (x == start.x && y == start.y) return;
  int unitX = 0, unitY = 0;
  scroller.GetScrollPixelsPerUnit(&unitX, &unitY);
  // The range may not have followed a size change yet: a stale one would
  // hold the scroll back.
  scroller.AdjustScrollbars();
  scroller.Scroll(unitsFor(start.x, x, start.x + at.x, unitX), unitsFor(start.y, y, start.y + at.y, unitY));
}

void KeepFocusInSight(wxWindow& listener, wxScrolledWindow& scroller) {
  listener.Bind(wxEVT_CHILD_FOCUS, [&scroller](wxChildFocusEvent& e) {
    e.Skip();
    if (wxWindow* focus = wxWindow::FindFocus()) ScrollIntoSight(scroller, *focus);
  });
}

}  // namespace vkt::ui
