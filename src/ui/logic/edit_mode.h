// The side of the solution a document edits: the base files of the system
// and default groups, or the delta files of a customer group (a project
// with a delta folder). The numbers are those the documents and their
// dialogs pass around.
#pragma once

namespace vkt::ui {

enum EditMode : int {
  EDIT_BASE = 1,
  EDIT_DELTA = 2,
};

}  // namespace vkt::ui
