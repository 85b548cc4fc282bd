// The events by which the program's controls tell their parent what the user
// asked for: one event type per message of the system, named after it. Each
// is sent synchronously to the control's parent (SendToParent) and the parent
// refuses with Veto() where the message allows a refusal. Controls never
// change the data behind them on their own: the parent changes its data and
// then the control.
//
//   Bind(EVT_CUS_TREECTRL_BEGIN_DRAG, [](CusTreeCtrlEvent& e) { if (locked) e.Veto(); });
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include <wx/event.h>
#include <wx/treebase.h>
#include <wx/treelist.h>

namespace vkt::ui {

// The check-box tree (CCusTreeCtrl). The event's item is the item of
// CUSTREECTRLNOTIFY; the drag fields are those of CUSTREECTRLDRAG.
class CusTreeCtrlEvent : public wxNotifyEvent {
 public:
  enum InsertAt { INSERT_AFTER = 0, INSERT_FIRST = 1, INSERT_LAST = 2 };

  explicit CusTreeCtrlEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
  wxEvent* Clone() const override { return new CusTreeCtrlEvent(*this); }

  wxTreeItemId item;       // null for the cancelling END_DRAG and INIT_TOOLTIP
  wxTreeItemId dragged;    // the dragged item
  wxTreeItemId newParent;  // END_DRAG: the parent the branch goes under
  wxTreeItemId target;     // DROP_HOVER: the item under the mouse; END_DRAG: the insert-after item
  InsertAt insertAt = INSERT_AFTER;
  bool copy = false;       // the branch is copied, not moved
  long flag = 0;           // CHECKBOX_CLICKED: the new check flag; ITEM_EXPANDED: the new expanded flag
  wxString tooltip;        // DISPLAY_TOOLTIP: the text the control would show
};

wxDECLARE_EVENT(EVT_CUS_TREECTRL_CHECKBOX_CLICKED, CusTreeCtrlEvent);
wxDECLARE_EVENT(EVT_CUS_TREECTRL_ITEM_EXPANDED, CusTreeCtrlEvent);
wxDECLARE_EVENT(EVT_CUS_TREECTRL_DISPLAY_TOOLTIP, CusTreeCtrlEvent);  // Veto(): the parent showed it
wxDECLARE_EVENT(EVT_CUS_TREECTRL_INIT_TOOLTIP, CusTreeCtrlEvent);
wxDECLARE_EVENT(EVT_CUS_TREECTRL_BEGIN_DRAG, CusTreeCtrlEvent);  // Veto(): no drag
wxDECLARE_EVENT(EVT_CUS_TREECTRL_END_DRAG, CusTreeCtrlEvent);    // Veto(): nothing changes
wxDECLARE_EVENT(EVT_CUS_TREECTRL_DROP_HOVER, CusTreeCtrlEvent);  // Veto(): not a target

// The tree-list control (CCusTreeListCtrl).
class TreeListEvent : public wxNotifyEvent {
 public:
  explicit TreeListEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
  wxEvent* Clone() const override { return new TreeListEvent(*this); }
  wxTreeListItem dragged, target;
};
wxDECLARE_EVENT(EVT_TREELIST_DROP, TreeListEvent);
wxDECLARE_EVENT(EVT_TREELIST_FIND, TreeListEvent);

// A list asks the studio for its Find dialog (Ctrl+F). The control raises it
// on the application object, where the shell listens, so no control knows
// the main frame; the event's int is 1 when only an active editor may ask.
wxDECLARE_EVENT(EVT_FIND_REQUEST, wxCommandEvent);
void RaiseFindRequest(bool onlyWhileAnEditorIsActive);

// The record list (CDeltaTreeList) to its owner: the record's name (empty for
// the commands without one).
class DeltaListEvent : public wxNotifyEvent {
 public:
  explicit DeltaListEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
  wxEvent* Clone() const override { return new DeltaListEvent(*this); }
  wxString name;
};
wxDECLARE_EVENT(EVT_DELTALIST_SELCHANGE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ADD, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ADD_DELTA_ON_BASE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ADD_DELTA_PURE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_DELETE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_DISABLE_BASE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ENABLE_BASE, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_SCAN, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ADD_MULTI, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_ADD_DELTA_PURE_MULTI, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_EDIT_CO, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_CLEAR_STRING, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_EDIT_FOCUS, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_QUERY_STRING, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_CHECK_REFID, DeltaListEvent);
wxDECLARE_EVENT(EVT_DELTALIST_BUILD_ONE, DeltaListEvent);

// One command of the record list an owner answers: the event type and what
// it does with the record's name. An owner binds its routes once on the
// control (or a parent the events pass) instead of one Bind per type and a
// chain of comparisons in one handler.
struct DeltaListRoute {
  wxEventTypeTag<DeltaListEvent> type;
  std::function<void(const std::wstring& name)> handler;
};
void BindDeltaListRoutes(wxEvtHandler& source, std::initializer_list<DeltaListRoute> routes);

// The record-list commands every resource editor view answers with the same
// member names (the media and the source views); `extra` adds the view's own.
template <class View>
void BindRecordListCommands(wxEvtHandler& source, View* view, std::initializer_list<DeltaListRoute> extra = {}) {
  BindDeltaListRoutes(
      source, {{EVT_DELTALIST_SELCHANGE, [view](const std::wstring& n) { view->OnDeltaListSelChange(n); }},
               {EVT_DELTALIST_ADD, [view](const std::wstring& n) { view->OnDeltaListAdd(n); }},
               {EVT_DELTALIST_ADD_DELTA_ON_BASE, [view](const std::wstring& n) { view->OnDeltaListAddDeltaOnBase(n); }},
               {EVT_DELTALIST_ADD_DELTA_PURE, [view](const std::wstring& n) { view->OnDeltaListAddDeltaPure(n); }},
               {EVT_DELTALIST_DELETE, [view](const std::wstring&) { view->OnDeltaListDelete(); }},
               {EVT_DELTALIST_DISABLE_BASE, [view](const std::wstring& n) { view->OnDeltaListDisableBase(n); }},
               {EVT_DELTALIST_ENABLE_BASE, [view](const std::wstring& n) { view->OnDeltaListEnableBase(n); }},
               {EVT_DELTALIST_SCAN, [view](const std::wstring&) { view->OnDeltaListScan(); }},
               {EVT_DELTALIST_EDIT_CO, [view](const std::wstring&) { view->OnDeltaListEditCO(); }}});
  BindDeltaListRoutes(source, extra);
}

// The editable grid (CGridList): begin edit (second click on a cell of the
// focused row), edit ended (the in-place editor closed: the parent then calls
// CGridList::EndEdit), key up, and the row drop.
class GridListEvent : public wxNotifyEvent {
 public:
  explicit GridListEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
  wxEvent* Clone() const override { return new GridListEvent(*this); }
  int row = -1, column = -1;
  wxString text;
  int draggedRow = -1, targetRow = -1;
  int keyCode = 0;
};
wxDECLARE_EVENT(EVT_GRIDLIST_BEGIN_EDIT, GridListEvent);
wxDECLARE_EVENT(EVT_GRIDLIST_EDIT_ENDED, GridListEvent);
wxDECLARE_EVENT(EVT_GRIDLIST_KEYUP, GridListEvent);
wxDECLARE_EVENT(EVT_GRIDLIST_DROP, GridListEvent);

// The language pack tree list (CLPMTreeList) to the manager: an entry is
// about to become checked or unchecked; Veto() when the change could not be
// saved (the entry then keeps its state).
class LpmListEvent : public wxNotifyEvent {
 public:
  explicit LpmListEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
  wxEvent* Clone() const override { return new LpmListEvent(*this); }
  wxString text;  // the entry's text (a string table's language), at most 255 characters
  int kind = 0;   // the entry's kind (2 string table, 4 font, 6 IME, 8 handwriting)
};
wxDECLARE_EVENT(EVT_LPMLIST_CHECKED, LpmListEvent);
wxDECLARE_EVENT(EVT_LPMLIST_UNCHECKED, LpmListEvent);

// Sends the event to the control's parent (itself when it has none) and
// answers whether the parent let it pass (not vetoed).
bool SendToParent(wxWindow* control, wxNotifyEvent& event);

}  // namespace vkt::ui
