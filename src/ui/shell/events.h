// The events that replace the system's window messages between the shell's
// windows. Worker threads queue them (wxQueueEvent is thread-safe and the
// string payload is copied for the receiving thread); only the UI thread
// handles them.
#pragma once

#include <cstdint>
#include <string>

#include <wx/event.h>

#include "platform/text.h"

namespace vkt::ui {

// To the message pane: GetInt() 3 clear, 4 append and trim, 5 append.
wxDECLARE_EVENT(EVT_VKT_PANE, wxThreadEvent);
// To the progress window: GetInt() one of ProgressEventKind.
wxDECLARE_EVENT(EVT_VKT_PROGRESS, wxThreadEvent);
// To the workspace frame: a WorkspaceRequest payload (ui/logic/commands.h).
wxDECLARE_EVENT(EVT_VKT_WS, wxThreadEvent);

enum ProgressEventKind { PROGRESS_TEXT = 0, PROGRESS_DONE = 1, PROGRESS_CANCEL = 2, PROGRESS_ASK = 3 };

// The new-item notice a document sends (synchronously) to the workspace when
// its resource was just created: the fields of a node record from its level
// on. Only the category type and the node path are read.
struct APNewItemNotice {
  std::uint32_t level = 5;
  std::uint32_t cateType = 0;
  WCHAR nodePath[260];
  WCHAR filePath[1024];
};

// The Find dialog's "Find Next" to the main frame.
wxDECLARE_EVENT(EVT_VKT_FINDREPLACE, wxCommandEvent);

}  // namespace vkt::ui
