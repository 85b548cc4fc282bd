/*
 * Sets up a delta tree list in the REC_MODE_BASE_OF_DELTA list mode.
 */
#include "ui/controls/multi_sel_tree_list.h"

namespace vkt::ui {

CMultiSelTreeList::CMultiSelTreeList(wxWindow* parent, wxWindowID id) : CDeltaTreeList(parent, id, true) {
  SetListMode(REC_MODE_BASE_OF_DELTA);
}

}  // namespace vkt::ui
