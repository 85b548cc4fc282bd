/*
 * Keeps the clicked row in step with a list whose rows can be dragged, by recording clicks and
 * moves.
 */
#include "ui/editors/setting/setting_row_grid.h"

namespace vkt::ui {

CSettingRowGrid::CSettingRowGrid(wxWindow* parent, wxWindowID id, const wxSize& minSize)
    : CGridList(parent, id, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES) {
  EnableRowDrag(true);
  SetMinSize(minSize);
  BindRowClick([this](int row) { SetClicked(row); });
}

void CSettingRowGrid::SetClicked(int row) {
  clicked_ = row;
  wasClicked_ = true;
}

void CSettingRowGrid::MoveRow(int from, int to) {
  if (from == to) return;
  const int columns = GetColumnCount();
  const long at = InsertItem(to, GetItemText(from, 0));
  // Inserting above the old row pushes it down by one: from 3 to 1 the source becomes row 4 and
  // the row ends at 1. From 1 to 3 the source stays 1 and the row ends at 2.
  const int source = from > to ? from + 1 : from;
  for (int c = 1; c < columns; ++c) SetItem(at, c, GetItemText(source, c));
  SetItemPtrData(at, GetItemData(source));
  DeleteItem(source);
  const int moved = from < to ? to - 1 : to;
  EnsureVisible(moved);
  SetItemState(moved, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  HandleLeftDown(moved, 0, false, false);
  SetClicked(moved);
}

}  // namespace vkt::ui
