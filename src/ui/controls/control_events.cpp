/*
 * Defines the controls' event types and the ways they travel. SendToParent delivers an event to
 * the control's parent and reports a veto, while RaiseFindRequest goes to the application object.
 * BindDeltaListRoutes attaches handlers that receive just the record's name.
 */
#include "ui/controls/control_events.h"

#include <wx/app.h>
#include <wx/window.h>

namespace vkt::ui {

// Each type gets its number at run time during start-up, so the numbers are no constants: they
// cannot be case labels, and static initialisers elsewhere must not rely on them.
wxDEFINE_EVENT(EVT_CUS_TREECTRL_CHECKBOX_CLICKED, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_ITEM_EXPANDED, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_DISPLAY_TOOLTIP, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_INIT_TOOLTIP, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_BEGIN_DRAG, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_END_DRAG, CusTreeCtrlEvent);
wxDEFINE_EVENT(EVT_CUS_TREECTRL_DROP_HOVER, CusTreeCtrlEvent);

wxDEFINE_EVENT(EVT_TREELIST_DROP, TreeListEvent);
wxDEFINE_EVENT(EVT_TREELIST_FIND, TreeListEvent);
wxDEFINE_EVENT(EVT_FIND_REQUEST, wxCommandEvent);

wxDEFINE_EVENT(EVT_DELTALIST_SELCHANGE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ADD, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ADD_DELTA_ON_BASE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ADD_DELTA_PURE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_DELETE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_DISABLE_BASE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ENABLE_BASE, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_SCAN, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ADD_MULTI, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_ADD_DELTA_PURE_MULTI, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_EDIT_CO, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_CLEAR_STRING, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_EDIT_FOCUS, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_QUERY_STRING, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_CHECK_REFID, DeltaListEvent);
wxDEFINE_EVENT(EVT_DELTALIST_BUILD_ONE, DeltaListEvent);

wxDEFINE_EVENT(EVT_GRIDLIST_BEGIN_EDIT, GridListEvent);
wxDEFINE_EVENT(EVT_GRIDLIST_EDIT_ENDED, GridListEvent);
wxDEFINE_EVENT(EVT_GRIDLIST_KEYUP, GridListEvent);
wxDEFINE_EVENT(EVT_GRIDLIST_DROP, GridListEvent);

wxDEFINE_EVENT(EVT_LPMLIST_CHECKED, LpmListEvent);
wxDEFINE_EVENT(EVT_LPMLIST_UNCHECKED, LpmListEvent);

void RaiseFindRequest(bool onlyWhileAnEditorIsActive) {
  // Without an application object nobody can listen, so the request is dropped.
  if (wxTheApp == nullptr) return;
  wxCommandEvent event(EVT_FIND_REQUEST);
  event.SetInt(onlyWhileAnEditorIsActive ? 1 : 0);
  wxTheApp->ProcessEvent(event);
}

bool SendToParent(wxWindow* control, wxNotifyEvent& event) {
  wxWindow* to = control->GetParent() != nullptr ? control->GetParent() : control;
  // Object and id tell a parent with several controls which one sent the event, and let it bind by
  // id.
  event.SetEventObject(control);
  event.SetId(control->GetId());
  to->GetEventHandler()->ProcessEvent(event);
  // The result of ProcessEvent is not used: a notify event starts out allowed, so an event nobody
  // handles counts as let pass, and only a veto answers false.
  return event.IsAllowed();
}

void BindDeltaListRoutes(wxEvtHandler& source, std::initializer_list<DeltaListRoute> routes) {
  for (const DeltaListRoute& route : routes) {
    // The lambda copies the handler because the routes may be temporaries that end with the call.
    // It passes on only the name, so a route cannot veto, and without Skip a handled event goes no
    // further.
    source.Bind(route.type, [handler = route.handler](DeltaListEvent& e) { handler(e.name.ToStdWstring()); });
  }
}

}  // namespace vkt::ui
