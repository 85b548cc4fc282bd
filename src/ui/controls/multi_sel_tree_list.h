// The record list with check boxes of the multi-add dialogs: one column
// headed with the title (the chosen base folder), sorted, and no context menu
// (list mode 1). GetCheckedFiles lists the checked files.
#pragma once

#include "ui/controls/delta_tree_list.h"

namespace vkt::ui {

class CMultiSelTreeList : public CDeltaTreeList {
 public:
  explicit CMultiSelTreeList(wxWindow* parent, wxWindowID id = wxID_ANY);
};

}  // namespace vkt::ui
