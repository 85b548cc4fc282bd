/*
 * Lays sorted insertion, depth-first walking and drag answers over wxTreeListCtrl. The constructor
 * ties the events of the inner data view to the methods: a drag runs through CanBeginDrag, which
 * stores the first selected item in dragged_, then CanDropOn for a target under the mouse, then
 * NotifyDrop, which sends both items to the parent. The walkers step by first child, next sibling
 * and parent, and treat the hidden root as the end of the tree, so callers loop until they get an
 * invalid item.
 */
#include "ui/controls/cus_tree_list_ctrl.h"

#include <wx/dataobj.h>
#include <wx/dataview.h>

#include "ui/logic/commands.h"
#include "ui/logic/tree_logic.h"

namespace vkt::ui {

namespace {

// The view's item ID is the tree-list's own node pointer, so no lookup is needed; an item without
// ID becomes an invalid tree-list item.
wxTreeListItem fromView(const wxDataViewItem& item) {
  return wxTreeListItem(static_cast<wxTreeListModelNode*>(item.GetID()));
}

const wxDataFormat& dragFormat() {
  static const wxDataFormat f("application/x-vkt-treelist-item");
  return f;
}

}  // namespace

CCusTreeListCtrl::CCusTreeListCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {
  wxDataViewCtrl* view = GetDataView();
  // Without a data view nothing below is bound, the menu commands included.
  if (view == nullptr) return;
  view->EnableDragSource(dragFormat());
  view->EnableDropTarget(dragFormat());
  view->Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, [this](wxDataViewEvent& e) {
    // This call also stores the dragged item, so it has to run at the start of a drag even where
    // its answer is not in doubt.
    if (!CanBeginDrag()) {
      e.Veto();
      return;
    }
    auto* obj = new wxCustomDataObject(dragFormat());
    // One dummy byte: the payload just carries the format, and the item itself travels in
    // dragged_.
    obj->SetData(1, "x");
    e.SetDataObject(obj);
  });
  view->Bind(wxEVT_DATAVIEW_ITEM_DROP_POSSIBLE, [this](wxDataViewEvent& e) {
    if (!CanDropOn(fromView(e.GetItem()))) e.Veto();
  });
  view->Bind(wxEVT_DATAVIEW_ITEM_DROP, [this](wxDataViewEvent& e) { NotifyDrop(fromView(e.GetItem())); });
  // A right click below the rows carries no item, which the tree-list turns
  // into its hidden root: not a row, and no row's menu belongs there.
  view->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, [](wxDataViewEvent& e) {
    if (e.GetItem().IsOk()) e.Skip();
  });
  // The setting editor's context menu (212) runs on the list: its commands
  // go on to the parent as the commands' own numbers, and only while an
  // item is selected.
  for (int command : kForwardedCommands) {
    // The binding listens to the menu id, while ForwardCommand gets the command's number; the
    // number is captured by value because the loop variable is gone when the menu fires.
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { ForwardCommand(command); }, menuIdOfCommand(command));
  }
  view->GetMainWindow()->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == 'F' && e.ControlDown()) {
      TreeListEvent ev(EVT_TREELIST_FIND);
      SendToParent(this, ev);
    }
    // Skipped for Ctrl+F too, so other key-up handlers on this window still see the key.
    e.Skip();
  });
}

bool CCusTreeListCtrl::IsRow(const wxTreeListItem& item) const { return item.IsOk() && item != GetRootItem(); }

// True means the event was sent, not that the parent handled it.
bool CCusTreeListCtrl::ForwardCommand(int id) {
  if (GetSelectedItems().empty() || GetParent() == nullptr) return false;
  wxCommandEvent forwarded(wxEVT_MENU, id);
  forwarded.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(forwarded);
  return true;
}

wxTreeListItem CCusTreeListCtrl::InsertItemSorted(const wxString& text, const wxTreeListItem& parent, int image) {
  wxTreeListItem item;
  switch (SortedInsertModeOf(image)) {
    case SortedInsertMode::Refused:
      return {};
    case SortedInsertMode::Append:
      item = AppendItem(parent, text);
      break;
    case SortedInsertMode::Sorted: {
      std::vector<std::wstring> texts;
      std::vector<wxTreeListItem> kids;
      for (wxTreeListItem c = GetFirstChild(parent); c.IsOk(); c = GetNextSibling(c)) {
        kids.push_back(c);
        texts.push_back(GetItemText(c).ToStdWstring());
      }
      const std::size_t at = SortedInsertIndex(texts, text.ToStdWstring());
      // Index 0 means no child sorts before the text, and there is no kids[-1] to insert after,
      // hence the prepend. Index 2 inserts after kids[1].
      item = at == 0 ? PrependItem(parent, text) : InsertItem(parent, kids[at - 1], text);
      break;
    }
  }
  if (item.IsOk() && image != -1 && GetImageList() != nullptr) SetItemImage(item, image, image);
  return item;
}

// Walks A (child A1), then B, as A, A1, B, invalid. The const_cast is there because expanding
// changes the view but not the rows, and const callers use this walk.
wxTreeListItem CCusTreeListCtrl::GetNextTreeItem(const wxTreeListItem& item, bool expand) const {
  if (!item.IsOk()) return {};
  auto* self = const_cast<CCusTreeListCtrl*>(this);
  const wxTreeListItem child = GetFirstChild(item);
  if (child.IsOk()) {
    if (expand) {
      for (wxTreeListItem p = item; p.IsOk() && p != GetRootItem(); p = GetItemParent(p)) self->Expand(p);
    }
    return child;
  }
  const wxTreeListItem next = GetNextSibling(item);
  if (next.IsOk()) return next;
  for (wxTreeListItem p = GetItemParent(item); p.IsOk() && p != GetRootItem(); p = GetItemParent(p)) {
    if (expand) {
      for (wxTreeListItem q = p; q.IsOk() && q != GetRootItem(); q = GetItemParent(q)) self->Expand(q);
    }
    const wxTreeListItem s = GetNextSibling(p);
    if (s.IsOk()) return s;
  }
  return {};
}

// Scans from the first child, so its cost grows with the number of siblings. A first child has no
// predecessor and gives an invalid item.
wxTreeListItem CCusTreeListCtrl::GetPrevSibling(const wxTreeListItem& item) const {
  const wxTreeListItem parent = GetItemParent(item);
  if (!parent.IsOk()) return {};
  wxTreeListItem prev;
  for (wxTreeListItem c = GetFirstChild(parent); c.IsOk() && c != item; c = GetNextSibling(c)) prev = c;
  return prev;
}

wxTreeListItem CCusTreeListCtrl::GetLastChild(const wxTreeListItem& item) const {
  wxTreeListItem last;
  for (wxTreeListItem c = GetFirstChild(item); c.IsOk(); c = GetNextSibling(c)) last = c;
  return last;
}

wxTreeListItem CCusTreeListCtrl::GetPrevTreeItem(const wxTreeListItem& item) {
  if (!item.IsOk()) return {};
  wxTreeListItem prev = GetPrevSibling(item);
  if (!prev.IsOk()) {
    const wxTreeListItem parent = GetItemParent(item);
    return parent == GetRootItem() ? wxTreeListItem() : parent;
  }
  // Opens a row before stepping into its last child: from C, with B before it holding B1 and B2,
  // and B2 holding B2a, the answer is B2a, with B and B2 expanded.
  for (wxTreeListItem last = GetLastChild(prev); last.IsOk(); last = GetLastChild(prev)) {
    Expand(prev);
    prev = last;
  }
  return prev;
}

// The hidden root and an invalid item have depth 0, so CanDropOn accepts a drop that hits no row.
int CCusTreeListCtrl::GetItemDepth(const wxTreeListItem& item) const {
  int depth = 0;
  for (wxTreeListItem p = item; p.IsOk() && p != GetRootItem(); p = GetItemParent(p)) ++depth;
  return depth;
}

std::vector<wxTreeListItem> CCusTreeListCtrl::GetSelectedItems() const {
  wxTreeListItems items;
  GetSelections(items);
  return std::vector<wxTreeListItem>(items.begin(), items.end());
}

// The first selected item stands for the whole drag. It is stored before the answer, so a refused
// drag replaces it too, and an empty selection leaves it invalid.
bool CCusTreeListCtrl::CanBeginDrag() {
  const std::vector<wxTreeListItem> sel = GetSelectedItems();
  dragged_ = sel.empty() ? wxTreeListItem() : sel.front();
  return sel.size() != 3;
}

bool CCusTreeListCtrl::CanDropOn(const wxTreeListItem& target) const { return GetItemDepth(target) != 2; }

void CCusTreeListCtrl::NotifyDrop(const wxTreeListItem& target) {
  TreeListEvent ev(EVT_TREELIST_DROP);
  ev.dragged = dragged_;
  ev.target = target;
  SendToParent(this, ev);
}

}  // namespace vkt::ui
