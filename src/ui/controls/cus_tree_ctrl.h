// The program's tree control: every item carries a record of its own
// (CUSTREECTRLDATA: enabled, separator, colours, font style, no-drag, note,
// check flag, expansion, the owner's record). A disabled item is drawn grey
// and is never selected, edited, toggled or expanded by the user; the parent
// receives exactly one selection change per change. Drags run a protocol in
// which the parent may refuse the start, a hover target and the drop
// (EVT_CUS_TREECTRL_BEGIN_DRAG, _DROP_HOVER, _END_DRAG, see control_events.h);
// the control then copies or moves the branch itself.
//
// Check boxes and tooltips are off unless Initialize switches them on; no
// tree of the studio does. UI thread only.
#pragma once

#include <string>
#include <vector>

#include <wx/cursor.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "ui/controls/control_events.h"
#include "ui/logic/tree_logic.h"

namespace vkt::ui {

struct CUSTREECTRLDATA {
  CUSTREECTRLDATA() { ++alive_; }
  CUSTREECTRLDATA(const CUSTREECTRLDATA& o) : CUSTREECTRLDATA() { *this = o; }
  CUSTREECTRLDATA& operator=(const CUSTREECTRLDATA&) = default;
  virtual ~CUSTREECTRLDATA() { --alive_; }
  // Records in existence (each tree item holds one; a record is freed once).
  static int Alive() { return alive_; }

  bool bNoDrag = false;
  bool bChecked = false;
  bool bEnabled = true;
  bool bSeparator = false;
  bool bExpanded = false;
  bool bHasBeenExpanded = false;
  int nSeparators = 0;  // separators below this item
  wxString pszNote;     // the item's tooltip
  int nNoteWidth = 0;
  wxColour crText;        // invalid: the tree's text colour
  wxColour crBackground;  // invalid: the tree's background
  wxColour crTextBk;
  bool bBold = false, bItalic = false, bUnderline = false, bStrikeOut = false;
  void* owner = nullptr;  // the owner's record of the item, not owned

 private:
  static inline int alive_ = 0;
};

class CCusTreeCtrl : public wxTreeCtrl {
 public:
  // Expand codes.
  enum { TVE_COLLAPSE = 1, TVE_EXPAND = 2, TVE_TOGGLE = 3, TVE_COLLAPSERESET = 0x8000 };

  CCusTreeCtrl(wxWindow* parent, wxWindowID id, long style);
  ~CCusTreeCtrl() override;

  // Check boxes and tooltips; empties the tree.
  void Initialize(bool checkBoxes, bool tooltips);

  // --- items ---
  // Appends under `parent` (an invalid parent makes the root) with a copy of
  // `data`'s flags, colours and owner record (counters and note start fresh).
  wxTreeItemId InsertItem(const wxString& text, const wxTreeItemId& parent, int image, const CUSTREECTRLDATA& data);
  // Inserts after `after` under `parent` (invalid `after`: first).
  wxTreeItemId InsertItemAfter(const wxString& text, const wxTreeItemId& parent, const wxTreeItemId& after,
                               int image, const CUSTREECTRLDATA* copy);
  // A separator after `item` (first among the root items for an invalid
  // item; the first child of an expanded item with children).
  wxTreeItemId InsertSeparator(const wxTreeItemId& item);
  // Deletes the item and its branch (children first), each record once.
  bool DeleteItem(const wxTreeItemId& item);
  CUSTREECTRLDATA* GetCusItemData(const wxTreeItemId& item) const;
  void* GetOwnerData(const wxTreeItemId& item) const;
  // FALSE for a separator (its text stays empty).
  bool SetCusItemText(const wxTreeItemId& item, const wxString& text);
  void SetItemText(const wxTreeItemId& item, const wxString& text) override { SetCusItemText(item, text); }
  // Applies the item's colours and font style to the screen.
  void ApplyItemLook(const wxTreeItemId& item);

  // --- selection and expansion ---
  // A disabled item, an item without record or an invalid item is never
  // selected (the selection stays); the parent is told once per change.
  void SelectItem(const wxTreeItemId& item, bool select = true) override;
  bool SelectCusItem(const wxTreeItemId& item);
  // Expands by code; an enabled item with children updates its record and
  // tells the parent (EVT_CUS_TREECTRL_ITEM_EXPANDED) when the flag changed.
  void Expand(const wxTreeItemId& item, int code);
  void Expand(const wxTreeItemId& item) override;
  void Collapse(const wxTreeItemId& item) override;
  void ExpandBranch(const wxTreeItemId& item);
  void CollapseBranch(const wxTreeItemId& item);
  void ExpandAll();
  void CollapseAll();

  // --- navigation and counts ---
  wxTreeItemId GetNextTreeItem(const wxTreeItemId& item) const;
  wxTreeItemId GetPrevTreeItem(const wxTreeItemId& item) const;
  // The deepest last item under `item` (invalid: the last root item).
  wxTreeItemId GetLastItem(const wxTreeItemId& item) const;
  wxTreeItemId GetFirstRootItem() const;
  // Searches from after `start` (invalid: the selection); the start item is
  // never tested. Null when nothing matches.
  virtual wxTreeItemId FindItem(const wxString& text, bool matchCase, bool down, bool wholeWord, bool wrap,
                                const wxTreeItemId& start = wxTreeItemId());
  virtual bool IsFindValid(const wxTreeItemId& item) { return item.IsOk(); }
  // Find Next of a tree: from the selected item (else the root) in
  // depth-first order, the selected item compared too unless it is
  // `lastHit`, the item the caller's searches found last, which is stepped
  // over. A hit is selected, scrolled into view and becomes `lastHit`;
  // without one `lastHit` becomes the selected item, so the same search
  // from there finds nothing again. No wrapping, no whole-word rule.
  // `lastHit` must outlive the tree: it is emptied when the item it names
  // is deleted or the tree goes, as a later item may take its address.
  bool FindNextText(const std::wstring& text, bool matchCase, bool down, void*& lastHit);
  // Descendants of the item (invalid: the first root item).
  size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const override;
  int GetDisabledChildrenCount(const wxTreeItemId& item) const;
  int GetSeparatorCount(const wxTreeItemId& item) const;
  int GetItemLevel(const wxTreeItemId& item) const;
  bool GetItemPath(const wxTreeItemId& item, wxArrayString& texts, std::vector<wxTreeItemId>& items) const;
  bool IsEnabled(const wxTreeItemId& item) const;
  bool IsSeparator(const wxTreeItemId& item) const;
  bool GetHasBeenExpanded(const wxTreeItemId& item) const;
  // Answer the old flag.
  bool EnableItem(const wxTreeItemId& item, bool enable);
  bool EnableBranch(const wxTreeItemId& item, bool enable);
  // The record's colours and bold flag (invalid / false without record);
  // the setters answer the old value and redraw the item.
  wxColour GetItemTextColor(const wxTreeItemId& item) const;
  wxColour SetItemTextColor(const wxTreeItemId& item, const wxColour& colour);
  wxColour GetItemTextBkColor(const wxTreeItemId& item) const;
  wxColour SetItemTextBkColor(const wxTreeItemId& item, const wxColour& colour);
  bool GetItemBold(const wxTreeItemId& item) const;
  bool SetCusItemBold(const wxTreeItemId& item, bool bold);
  void SetItemNote(const wxTreeItemId& item, const wxString& note, int width);
  wxString GetItemNote(const wxTreeItemId& item) const;

  // --- check boxes (only while switched on) ---
  bool SetCheck(const wxTreeItemId& item, bool check);
  bool GetCheck(const wxTreeItemId& item) const;
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool HasCheckBoxes() const { return checkBoxes_; }

  // --- drag and drop ---
  void SetDragFlags(unsigned flags) { dragFlags_ = flags; }
  unsigned GetDragFlags() const { return dragFlags_; }
  bool IsDragging() const { return dragging_; }
  // Whether the running drag copies (the cursor shows which).
  bool IsDragCopying() const { return dragging_ && dragCopy_; }
  wxTreeItemId GetDraggedItem() const { return dragged_; }
  // The insert mark of a running drag: the item after which the dragged
  // branch would land (invalid: no mark), and the client y of its line (-1
  // without a mark or while the item is scrolled out of sight).
  wxTreeItemId GetInsertMark() const { return insertMark_; }
  int GetInsertMarkY() const;
  // Starts a drag of the item unless it is not draggable or the parent
  // vetoes EVT_CUS_TREECTRL_BEGIN_DRAG.
  bool BeginDrag(const wxTreeItemId& item, bool ctrlDown);
  // The mouse is over `target` while dragging: asks the parent; answers
  // whether it is accepted as the drop target.
  bool DragOver(const wxTreeItemId& target, bool shiftDown);
  // Drops on `target`: refused (cancel sent) on no item, on the dragged
  // item or inside its branch; else the branch goes where the drop rule
  // says. Answers the new item (invalid when nothing changed).
  wxTreeItemId DropOn(const wxTreeItemId& target, bool ctrlDown, bool shiftDown);
  // Ends a drag without drop and tells the parent.
  void CancelDrag();
  // Copies the branch under `newParent` (after `after`, or first / last) and
  // deletes the original when moving, after the parent allowed it.
  wxTreeItemId MoveBranch(const wxTreeItemId& dragged, const wxTreeItemId& newParent, const wxTreeItemId& after,
                          CusTreeCtrlEvent::InsertAt at, bool copy);
  // One auto-scroll step for a cursor at client height y; answers the step.
  AutoScrollStep AutoScroll(int y);

  // The mouse rests on `item` (no drag running): with tooltips on, the
  // parent is asked (EVT_CUS_TREECTRL_DISPLAY_TOOLTIP) and, unless it took
  // over, the item's note (or its text when it does not fit) is shown.
  void HoverItem(const wxTreeItemId& item);

  // Key handling (also reached by the key events of the window).
  bool HandleKeyDown(int keyCode, bool ctrlDown);
  bool HandleKeyUp(int keyCode);
  bool HandleChar(int keyCode);

 private:
  wxTreeItemId insertWith(const wxString& text, const wxTreeItemId& parent, const wxTreeItemId& after,
                          CusTreeCtrlEvent::InsertAt at, int image, int selImage, const CUSTREECTRLDATA* copy);
  wxTreeItemId copyBranch(const wxTreeItemId& from, const wxTreeItemId& parent, const wxTreeItemId& after,
                          CusTreeCtrlEvent::InsertAt at);
  void changeSeparatorsAbove(const wxTreeItemId& item, int delta);
  void applyStateImage(const wxTreeItemId& item);
  bool isInBranch(const wxTreeItemId& item, const wxTreeItemId& branch) const;
  bool hasRootParent(const wxTreeItemId& item) const;
  void sendCancel();
  void endDragScroll();
  void makeCursors();

  void onSelChanging(wxTreeEvent& e);
  void onSelChanged(wxTreeEvent& e);
  // Forgets a deleted item wherever the control remembers one.
  void onDeleteItem(wxTreeEvent& e);
  void onExpanding(wxTreeEvent& e);
  void onBeginDrag(wxTreeEvent& e);
  void onBeginLabelEdit(wxTreeEvent& e);
  void onKeyDown(wxKeyEvent& e);
  void onKeyUp(wxKeyEvent& e);
  // Ctrl pressed or released over a drop target: copy or move, and the cursor.
  void followCtrl(bool ctrlDown);
  void onChar(wxKeyEvent& e);
  void onLeftDown(wxMouseEvent& e);
  void onLeftUp(wxMouseEvent& e);
  void onRightDown(wxMouseEvent& e);
  void onMotion(wxMouseEvent& e);
  void onTimer(wxTimerEvent& e);
  // The toolkit paints the items; separators' lines and the insert mark go
  // over them.
  void onPaint(wxPaintEvent& e);
  void setInsertMark(const wxTreeItemId& item);
  // An expand or a collapse: one asked for by code goes straight to the
  // tree; the user's reaches only an enabled item.
  void toggle(const wxTreeItemId& item, bool expand);

  bool checkBoxes_ = false;
  bool tooltips_ = false;
  bool readOnly_ = false;
  bool selectOnCheck_ = true;
  bool programmatic_ = false;  // an expand asked for by code, not by the user
  bool dragging_ = false;
  bool autoScroll_ = true;
  bool dragCopy_ = false;
  unsigned dragFlags_ = CUS_DRAG_DEFAULT;
  wxTreeItemId lastSelected_;
  wxTreeItemId dragged_;
  wxTreeItemId dropTarget_;
  wxTreeItemId insertMark_;
  wxTreeItemId tipItem_;
  std::vector<void**> searchHits_;  // the last hits FindNextText was given
  wxLongLong dropHoverTick_ = 0;
  int scrollTicks_ = 0;
  wxTimer dragTimer_;
  wxCursor noDropCursor_, copyCursor_, moveCursor_;
  wxImageList* stateImages_ = nullptr;
};

}  // namespace vkt::ui
