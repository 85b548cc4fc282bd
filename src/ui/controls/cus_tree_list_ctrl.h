// The program's tree-list control: a tree in the first column with further
// text columns, item images, multiple selection and optional check boxes,
// resting on wxTreeListCtrl. It adds insertion in case-insensitive name order,
// depth-first walking, Ctrl+F to the parent (EVT_TREELIST_FIND, at the key's
// release) and its answers in drags: a drag of exactly three selected items
// and a drop on an item at depth 2 are refused; a drop reaches the parent as
// EVT_TREELIST_DROP (dragged item, target item). A right click below the rows
// reaches nobody. Cells are not edited in place.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/treelist.h>

#include "ui/controls/control_events.h"
#include "ui/logic/commands.h"

namespace vkt::ui {

class CCusTreeListCtrl : public wxTreeListCtrl {
 public:
  // The commands of the setting editor's context menu (212): "Add Sub
  // Folder", "Delete Folder", "Edit Folder", "Add Data", "Delete Data", "Edit
  // Data", "Edit Value", "Edit Value (Client Default)", "Input Type".
  static constexpr int kForwardedCommands[] = {32955, 32957, 32958, 32971, 32972, 32973, 32961, 32980, 32967};

  CCusTreeListCtrl(wxWindow* parent, wxWindowID id, long style);
  // A forwarded command (the menu item of one of these commands) reaches the
  // parent as a menu event of the command's own number when an item is
  // selected; answers whether it was sent.
  bool ForwardCommand(int id);

  // Whether the item is one of the rows: the hidden root the control hands
  // out for a click below the rows (or for a selection of several) is not.
  bool IsRow(const wxTreeListItem& item) const;

  // Images 0, 5, 6 append; -1, 1-4 and 7 insert after the last child with a
  // smaller text (no case); any other image inserts nothing (null). An image
  // other than -1 is set for every state.
  wxTreeListItem InsertItemSorted(const wxString& text, const wxTreeListItem& parent, int image);
  // Depth-first: first child (expanding the item and its ancestors with the
  // flag), else the next sibling of the item or of its nearest ancestor.
  wxTreeListItem GetNextTreeItem(const wxTreeListItem& item, bool expand) const;
  // The previous sibling's deepest last item (expanding on the way down), or
  // the parent (invalid for the hidden root).
  wxTreeListItem GetPrevTreeItem(const wxTreeListItem& item);
  wxTreeListItem GetPrevSibling(const wxTreeListItem& item) const;
  wxTreeListItem GetLastChild(const wxTreeListItem& item) const;
  // 1 for a top-level item, 2 for its children...
  int GetItemDepth(const wxTreeListItem& item) const;
  std::vector<wxTreeListItem> GetSelectedItems() const;

  // The drag answers (also reached through the data view's drag events).
  bool CanBeginDrag();
  bool CanDropOn(const wxTreeListItem& target) const;
  void NotifyDrop(const wxTreeListItem& target);
  wxTreeListItem GetDraggedItem() const { return dragged_; }

 private:
  wxTreeListItem dragged_;
};

// The list binds the menu ids of these commands: each must have one.
static_assert(std::ranges::all_of(CCusTreeListCtrl::kForwardedCommands, IsCommandNumber));

}  // namespace vkt::ui
