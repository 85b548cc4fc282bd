/*
 * Turns mouse, key and scroll input on a report list into events for the parent, and holds the
 * edit box or choice opened over a cell. A click runs through onLeftDown and HandleLeftDown, which
 * may send the begin-edit event; the parent then opens an editor. Enter, Esc or focus loss goes to
 * NotifyEditEnded, which waits for the running event to finish before sendEditEnded reports it,
 * and the window stays open until the parent calls EndEdit. A drag goes through BeginRowDrag,
 * DragToRow and DropRows; it shifts the selection and reports rows, while moving the data is left
 * to the parent.
 */
#include "ui/controls/grid_list.h"

#include <vector>

#include "ui/logic/grid_logic.h"

namespace vkt::ui {

namespace {
constexpr int kEditorId = 1;
wxPoint g_dropLine(0, 0);
}

wxPoint CGridList::GetDropLinePos() { return g_dropLine; }

// The line is a one-pixel window over the grid, so the toolkit's own
// painting of the rows never wipes it while the drag runs.
void CGridList::showDropLine(int row) {
  wxRect rect;
  // A row out of range or without a rectangle leaves the line and its stored position as they
  // were.
  if (row < 0 || row >= GetItemCount() || !GetItemRect(row, rect)) return;
  const wxPoint at(rect.x, rect.y);
  if (dropLine_ == nullptr) {
    dropLine_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE);
    dropLine_->SetBackgroundColour(*wxBLACK);
    dropLine_->Enable(false);
  }
  if (dropLine_->IsShown() && at == g_dropLine) return;
  // The line runs from the row's left edge to the right edge of the client area: with a client
  // width of 400 and the row at x 2 it is 398 wide.
  dropLine_->SetSize(at.x, at.y, GetClientSize().x - at.x, 1);
  dropLine_->Show();
  dropLine_->Raise();
  g_dropLine = at;
}

// The handlers bound on the body all call Skip, so the list's own selection, scrolling and key
// handling still runs after them.
CGridList::CGridList(wxWindow* parent, wxWindowID id, long style)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_REPORT) {
  wxWindow* body = GetBodyWindow();
  body->Bind(wxEVT_LEFT_DOWN, &CGridList::onLeftDown, this);
  // A scroll first takes the focus, which ends an open edit through the
  // editor's focus loss.
  for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                           wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                           wxEVT_SCROLLWIN_THUMBTRACK}) {
    body->Bind(type, [this, body](wxScrollWinEvent& e) {
      if (IsEditing() && !body->HasFocus()) body->SetFocus();
      e.Skip();
    });
  }
  body->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    // The list has already moved its selection when the key comes up, so the current row can
    // follow it here. The first selected row counts: with rows 2 and 5 selected it becomes 2.
    // Without a selection the old row stays.
    const long sel = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (sel != -1) curRow_ = static_cast<int>(sel);
    GridListEvent ev(EVT_GRIDLIST_KEYUP);
    ev.keyCode = e.GetKeyCode();
    SendToParent(this, ev);
    e.Skip();
  });
  Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent& e) {
    if (rowDrag_) BeginRowDrag(static_cast<int>(e.GetIndex()));
  });
  body->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (dragging_) {
      int flags = 0;
      long row = HitTest(e.GetPosition(), flags);
      // Off the rows, the drag aims one row above the visible ones or one page below the top. With
      // top row 10 and 20 rows a page, that is row 9 above the body and row 30 otherwise, and
      // DragToRow scrolls as it selects.
      if (row == wxNOT_FOUND) {
        const long top = GetTopItem();
        row = e.GetPosition().y < 0 ? top - 1 : top + GetCountPerPage();
      }
      DragToRow(static_cast<int>(row));
    }
    e.Skip();
  });
  body->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    if (dragging_) DropRows();
    dragging_ = false;
    e.Skip();
  });
}

CGridList::~CGridList() = default;

// The toolkit's report list draws its rows in a child window, its first
// (made before the header and any editor), which gets the mouse and keys.
wxWindow* CGridList::GetBodyWindow() const {
  // A list without child windows counts as its own body, so the result is never null.
  const wxWindowList& children = GetChildren();
  return children.empty() ? const_cast<CGridList*>(this) : children.front();
}  // an open editor or combo is a child window

int CGridList::ColumnAt(const wxPoint& point) const {
  // From the widths in display order.
  const int x = CalcUnscrolledPosition(point).x;
  // Adds up the widths until the sum passes x. With widths 100 and 50, x 99 gives column 0, x 100
  // gives column 1 and x 150 gives -1.
  for (int i = 0, left = 0; i < GetColumnCount(); ++i) {
    left += GetColumnWidth(i);
    if (x < left) return i;
  }
  return -1;
}

void CGridList::onLeftDown(wxMouseEvent& e) {
  int flags = 0;
  const long row = HitTest(e.GetPosition(), flags);
  const int column = ColumnAt(e.GetPosition());
  if (row != wxNOT_FOUND) {
    HandleLeftDown(static_cast<int>(row), static_cast<int>(column), (flags & wxLIST_HITTEST_ONITEMLABEL) != 0,
                   false);
  }
  e.Skip();
}

// The old column position is saved before it is overwritten, because GridClickStartsEdit compares
// the previous click with this one.
void CGridList::HandleLeftDown(int row, int column, bool onLabel, bool ownHandling) {
  const int previousPos = curColumnPos_;
  curRow_ = row;
  curColumn_ = column;
  curColumnPos_ = -1;
#ifdef wxHAS_LISTCTRL_COLUMN_ORDER
  const wxArrayInt order = GetColumnsOrder();
  // Finds where the column is displayed: with the order 2, 0, 1, column 0 stands at position 1. A
  // column that is not found leaves -1.
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == column) curColumnPos_ = static_cast<int>(i);
  }
#else
  if (column >= 0 && column < GetColumnCount()) curColumnPos_ = column;
#endif
  // Must be read before SetItemState below, and on the mouse path before the list handles the
  // click, or the clicked row would always seem to have had the focus.
  const bool hadFocus = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == row;
  const bool edit = GridClickStartsEdit(hadFocus, curColumnPos_, previousPos, column, onLabel);
  if (ownHandling) {
    wxListCtrl::SetItemState(row, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                             wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
  }
  if (!edit) return;
  // Row and column are captured by value because the call may run after this method has returned;
  // the text is read when the event is sent.
  auto send = [this, row, column] {
    GridListEvent ev(EVT_GRIDLIST_BEGIN_EDIT);
    ev.row = row;
    ev.column = column;
    ev.text = GetCellText(row, column);
    SendToParent(this, ev);
  };
  if (ownHandling) {
    send();
  } else {
    CallAfter(send);  // after the list's own handling of the click
  }
}

wxString CGridList::GetCellText(int row, int column) const { return GetItemText(row, column); }

// Where the toolkit can reorder columns, `column` is taken as a display position and `index`
// receives the column shown there: with the order 2, 0, 1, position 0 gives index 2.
bool CGridList::cellRect(int row, int column, wxRect& rect, int& index) const {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return false;
  index = column;
#ifdef wxHAS_LISTCTRL_COLUMN_ORDER
  index = GetColumnIndexFromOrder(column);
#endif
  if (GetColumnWidth(index) <= 4) return false;
  // Scrolling moves the rows, so the row is brought into view before its rectangle is read.
  const_cast<CGridList*>(this)->EnsureVisible(row);
  return GetSubItemRect(row, index, rect, wxLIST_RECT_BOUNDS);
}

bool CGridList::EditSubItemEx(int row, int column, long extraStyle) {
  wxRect rect;
  int index = 0;
  if (!cellRect(row, column, rect, index)) return false;
  if (editor_ == nullptr) {
    // A new number makes an end still queued for an earlier editor stale.
    ++editSerial_;
    editor_ = new wxTextCtrl(this, kEditorId, GetCellText(row, index), rect.GetPosition(), rect.GetSize(),
                             wxTE_PROCESS_ENTER | wxBORDER_SIMPLE | extraStyle);
    editorRow_ = row;
    // The mapped index is kept, so Esc, the end event and EndEdit all refer to the same column.
    editorColumn_ = index;
    editor_->SetFont(GetFont());
    editor_->SetFocus();
    editor_->SelectAll();
    editor_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { NotifyEditEnded(); });
    editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE) {
        // Esc ends the edit like Enter does, but with the cell's own text put back first, so the
        // parent collects an unchanged value. The key is not skipped and goes no further.
        editor_->ChangeValue(GetCellText(editorRow_, editorColumn_));
        NotifyEditEnded();
        return;
      }
      e.Skip();
    });
    // This also fires when dropEditorWindow moves the focus away. By then EndEdit has cleared
    // editor_, so the queued call finds nothing open, or a newer editor with another number, and
    // sends nothing.
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      NotifyEditEnded();
      e.Skip();
    });
  } else {
    editor_->SetSize(rect);
  }
  editor_->Show();
  editor_->Raise();
  return true;
}

bool CGridList::ComboSubItem(int row, int column, const wxArrayString& choices) {
  wxRect rect;
  int index = 0;
  if (!cellRect(row, column, rect, index)) return false;
  if (combo_ == nullptr) {
    ++editSerial_;
    combo_ = new wxChoice(this, kEditorId, rect.GetPosition(), rect.GetSize(), choices);
    comboRow_ = row;
    comboColumn_ = index;
    combo_->SetFont(GetFont());
    combo_->SetFocus();
    combo_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { NotifyEditEnded(); });
    combo_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE || e.GetKeyCode() == WXK_RETURN) NotifyEditEnded();
      e.Skip();
    });
  } else {
    combo_->SetSize(rect);
  }
  // The entry that begins with the cell text.
  const wxString cell = GetCellText(comboRow_, comboColumn_);
  // The first match wins: with the choices "0 off" and "1 on", a cell holding "1" selects the
  // second. An empty cell matches the first entry, and without a match the selection stays as it
  // is.
  for (unsigned i = 0; i < combo_->GetCount(); ++i) {
    if (combo_->GetString(i).StartsWith(cell)) {
      combo_->SetSelection(static_cast<int>(i));
      break;
    }
  }
  combo_->Show();
  combo_->Raise();
  return true;
}

// Queues at most one end per editor, so Enter followed by a focus loss gives one event. If editor
// 3 has an end queued and editor 4 opens first, the call finds 3 against 4 and sends nothing.
void CGridList::NotifyEditEnded() {
  const unsigned serial = editSerial_;
  if (endPendingFor_ == serial) return;
  endPendingFor_ = serial;
  CallAfter([this, serial] {
    // Cleared before sending, so an editor the parent leaves open can report its end again. The
    // test spares the mark of a newer editor.
    if (endPendingFor_ == serial) endPendingFor_ = 0;
    if (serial == editSerial_) sendEditEnded();
  });
}

// Runs at once, without the queue. If the parent collects the text during the event, an end queued
// earlier finds no open editor.
void CGridList::CommitEdit() { sendEditEnded(); }

void CGridList::sendEditEnded() {
  if (!IsEditing()) return;
  GridListEvent ev(EVT_GRIDLIST_EDIT_ENDED);
  ev.row = editor_ != nullptr ? editorRow_ : comboRow_;
  ev.column = editor_ != nullptr ? editorColumn_ : comboColumn_;
  SendToParent(this, ev);
}

// The result is 0 both for an empty text and for no open editor; in the second case the arguments
// are left untouched, so ask IsEditing first where the difference matters.
int CGridList::EndEdit(wxString& text, int& row, int& column) {
  if (editor_ != nullptr) {
    row = editorRow_;
    column = editorColumn_;
    text = editor_->GetValue();
    wxTextCtrl* e = editor_;
    // Cleared before the window is dropped, since the focus change there calls back into
    // NotifyEditEnded.
    editor_ = nullptr;
    dropEditorWindow(e);
    return static_cast<int>(text.length());
  }
  if (combo_ != nullptr) {
    row = comboRow_;
    column = comboColumn_;
    const int sel = combo_->GetSelection();
    text = sel == wxNOT_FOUND ? wxString() : combo_->GetString(sel);
    wxChoice* c = combo_;
    combo_ = nullptr;
    dropEditorWindow(c);
    return static_cast<int>(text.length());
  }
  return 0;
}

// An edit may end inside a key event of the editor itself (Ctrl+S saves
// the open cell from the editor frame's key hook), and the toolkit goes on
// reading that window (its accelerators, its parents) once the handlers
// returned: the editor is hidden now and deleted after the event. The grid
// takes the keyboard focus back, as an in-place editor hands it back, so
// the editor frame's keys (Ctrl+S, F5) still reach it after Enter.
void CGridList::dropEditorWindow(wxWindow* editor) {
  wxWindow* focus = wxWindow::FindFocus();
  // Focus that has already moved to another control is left there.
  if (focus != nullptr && (focus == editor || editor->IsDescendant(focus))) {
    GetBodyWindow()->SetFocus();
  }
  editor->Hide();
  // Should the grid go first, the editor goes with it and this call is dropped.
  CallAfter([editor] { editor->Destroy(); });
}

// Selecting a row through this override also makes it the current row; deselecting leaves the
// current row alone.
bool CGridList::SetItemState(long row, long state, long mask) {
  if ((state & wxLIST_STATE_SELECTED) != 0) curRow_ = static_cast<int>(row);
  return wxListCtrl::SetItemState(row, state, mask);
}

void CGridList::BindRowClick(std::function<void(int row)> onClick) {
  // Each call adds a handler. The toolkit runs the latest bound first, so at the end of a drag
  // onClick runs before DropRows and IsDragging is still true.
  GetBodyWindow()->Bind(wxEVT_LEFT_UP, [this, onClick = std::move(onClick)](wxMouseEvent& e) {
    int flags = 0;
    onClick(static_cast<int>(HitTest(e.GetPosition(), flags)));
    e.Skip();
  });
}

// `cell` needs room for two ints. The row also follows keys and selection, while the column
// changes only with a click.
int CGridList::GetCurCell(int* cell) const {
  if (cell != nullptr) {
    cell[0] = curRow_;
    cell[1] = curColumn_;
  }
  return curRow_;
}

void CGridList::BeginRowDrag(int row) {
  dragging_ = true;
  // dragRow_ follows the mouse from step to step, while draggedRow_ keeps the starting row for the
  // drop event.
  dragRow_ = draggedRow_ = row;
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
  SetCursor(wxCursor(wxCURSOR_HAND));
}

void CGridList::DragToRow(int row) {
  if (!dragging_) return;
  // Only the change since the last step counts: moving from row 3 to row 5 gives 2, and another
  // mouse move within row 5 gives 0 and ends here.
  const int delta = row - dragRow_;
  if (delta == 0) return;
  std::vector<int> selected;
  for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    selected.push_back(static_cast<int>(i));
  }
  Freeze();
  const GridDragStep step = StepGridDrag(selected, delta, GetItemCount(), targetRow_);
  // All old rows are cleared before the new ones are set, because the two sets may overlap: if
  // rows 2 and 3 become 3 and 4, clearing later would wipe row 3.
  for (int r : selected) wxListCtrl::SetItemState(r, 0, wxLIST_STATE_SELECTED);
  for (int r : step.selected) {
    EnsureVisible(r);
    SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  targetRow_ = step.targetRow;
  dragRow_ = row;
  Thaw();
  // Comes after the scrolling above, so the line is placed by the row's final rectangle.
  showDropLine(targetRow_);
}

void CGridList::DropRows() {
  if (dropLine_ != nullptr) dropLine_->Hide();
  if (HasCapture()) ReleaseMouse();
  SetCursor(wxNullCursor);
  // Cleared before the event goes out, so the parent's handler sees the drag as finished.
  dragging_ = false;
  GridListEvent ev(EVT_GRIDLIST_DROP);
  ev.draggedRow = draggedRow_;
  ev.targetRow = targetRow_;
  SendToParent(this, ev);
}

}  // namespace vkt::ui
