/*
 * Defines the event types, each given its own id at run time.
 */
#include "ui/shell/events.h"

namespace vkt::ui {
wxDEFINE_EVENT(EVT_VKT_PANE, wxThreadEvent);
wxDEFINE_EVENT(EVT_VKT_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_VKT_WS, wxThreadEvent);
wxDEFINE_EVENT(EVT_VKT_FINDREPLACE, wxCommandEvent);
}  // namespace vkt::ui
