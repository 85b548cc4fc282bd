// The program's editable grid: a report list whose cells are edited in
// place in an edit box (EditSubItemEx) or a drop-down list of fixed choices
// (ComboSubItem), and whose rows can be dragged. The grid never changes a
// cell on its own: a second click on a cell of the focused row sends
// EVT_GRIDLIST_BEGIN_EDIT (row, column, text) to the parent, which opens the
// editor it wants; when the editor closes (Enter, Esc, close-up, focus loss)
// the parent gets EVT_GRIDLIST_EDIT_ENDED and collects the text with
// EndEdit. A row drag ends with EVT_GRIDLIST_DROP (dragged row, target row).
#pragma once

#include <functional>

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "ui/controls/control_events.h"

namespace vkt::ui {

class CGridList : public wxListCtrl {
 public:
  CGridList(wxWindow* parent, wxWindowID id, long style = wxLC_REPORT);
  ~CGridList() override;

  void EnableRowDrag(bool enable) { rowDrag_ = enable; }
  bool EditSubItem(int row, int column) { return EditSubItemEx(row, column, 0); }
  // Opens (or moves the open) edit box over the cell; an open editor keeps
  // its cell and text. FALSE for a row that cannot be shown, a column
  // outside the header or one of 4 pixels or less.
  bool EditSubItemEx(int row, int column, long extraStyle);
  bool ComboSubItem(int row, int column, const wxArrayString& choices);
  // Closes the open editor (else combo): its text, row and column; answers
  // the text's length, 0 when nothing is open.
  int EndEdit(wxString& text, int& row, int& column);
  bool IsEditing() const { return editor_ != nullptr || combo_ != nullptr; }
  bool SetItemState(long row, long state, long mask);
  // The current row; with `cell`, row and column.
  int GetCurCell(int* cell = nullptr) const;

  // A left click on a cell; `ownHandling` applies the list's own focus and
  // selection (the mouse path lets the list do that itself).
  void HandleLeftDown(int row, int column, bool onLabel, bool ownHandling);
  // One step of a row drag with the mouse over `row`; the drop.
  void BeginRowDrag(int row);
  void DragToRow(int row);
  void DropRows();
  bool IsDragging() const { return dragging_; }
  // The drop line of a running row drag: a black line over the top of the
  // target row, from its left edge to the grid's width. Its position is kept
  // once for all grids (client coordinates of the grid that drew it last).
  static wxPoint GetDropLinePos();
  bool IsDropLineShown() const { return dropLine_ != nullptr && dropLine_->IsShown(); }

  // The column under a point of the body window; -1 right of the last.
  int ColumnAt(const wxPoint& point) const;
  // The window that receives the grid's mouse and keys (the list's body).
  wxWindow* GetBodyWindow() const;
  // Calls `onClick` with the row under the mouse (-1 for none) after each
  // left click on the body.
  void BindRowClick(std::function<void(int row)> onClick);
  wxTextCtrl* GetEditor() const { return editor_; }
  wxChoice* GetCombo() const { return combo_; }
  // The cell's current text (the editor's Esc reloads it).
  wxString GetCellText(int row, int column) const;
  // The open edit ends soon after (the parent gets EVT_GRIDLIST_EDIT_ENDED
  // once the key or focus change that ended it is over).
  void NotifyEditEnded();
  // The open edit ends now, the same way: a save takes the text the cell
  // editor shows. Nothing when none is open.
  void CommitEdit();

 private:
  bool cellRect(int row, int column, wxRect& rect, int& index) const;
  void onLeftDown(wxMouseEvent& e);
  void showDropLine(int row);

  int curColumnPos_ = -1;
  int curRow_ = -1;
  int curColumn_ = -1;
  wxTextCtrl* editor_ = nullptr;
  int editorRow_ = -1, editorColumn_ = -1;
  wxChoice* combo_ = nullptr;
  int comboRow_ = -1, comboColumn_ = -1;
  bool rowDrag_ = false;
  bool dragging_ = false;
  int dragRow_ = 0, draggedRow_ = 0, targetRow_ = 0;
  // Counts the editors opened: an end noticed for one editor never closes
  // the next (a refused text opens the cell again). The editor whose end is
  // on its way (0: none).
  unsigned editSerial_ = 0;
  unsigned endPendingFor_ = 0;
  void sendEditEnded();
  void dropEditorWindow(wxWindow* editor);
  wxWindow* dropLine_ = nullptr;
};

}  // namespace vkt::ui
