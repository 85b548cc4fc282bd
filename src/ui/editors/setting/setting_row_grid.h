// The settings editor's row lists (declarator dimensions, enum and struct
// members): a grid with row dragging that remembers the row of the last
// click, and moves a dragged row the way the dialogs want it.
#pragma once

#include "ui/controls/grid_list.h"

namespace vkt::ui {

class CSettingRowGrid : public CGridList {
 public:
  CSettingRowGrid(wxWindow* parent, wxWindowID id, const wxSize& minSize);
  // The row of the last click, -1 for a click on no row or before any.
  int Clicked() const { return clicked_; }
  bool WasClicked() const { return wasClicked_; }
  void SetClicked(int row);
  // Back to "never clicked" (the rows were filled afresh).
  void ResetClicked() {
    clicked_ = -1;
    wasClicked_ = false;
  }
  // Row `from` to `to` (one above when it came from above), every column,
  // its data; the moved row becomes visible, selected, focused and current.
  void MoveRow(int from, int to);

 private:
  int clicked_ = -1;
  bool wasClicked_ = false;
};

}  // namespace vkt::ui
