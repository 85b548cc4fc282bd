#include "ui/controls/cus_tree_ctrl.h"

namespace vkt::ui {

namespace {
class ItemData : public wxTreeItemData {
 public:
  explicit ItemData(const CUSTREECTRLDATA& d) : data(d) {}
  CUSTREECTRLDATA data;
};
}  // namespace

CCusTreeCtrl::CCusTreeCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {}

wxTreeItemId CCusTreeCtrl::InsertItem(const wxString& text, const wxTreeItemId& parent, int image,
                                      const CUSTREECTRLDATA& data) {
  wxTreeItemId item = parent.IsOk() ? AppendItem(parent, text, image, image, new ItemData(data))
                                    : AddRoot(text, image, image, new ItemData(data));
  ApplyItemLook(item);
  return item;
}

CUSTREECTRLDATA* CCusTreeCtrl::GetCusItemData(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  auto* d = dynamic_cast<ItemData*>(GetItemData(item));
  return d != nullptr ? &d->data : nullptr;
}

void* CCusTreeCtrl::GetOwnerData(const wxTreeItemId& item) const {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  return d != nullptr ? d->owner : nullptr;
}

void CCusTreeCtrl::ApplyItemLook(const wxTreeItemId& item) {
  CUSTREECTRLDATA* d = GetCusItemData(item);
  if (d == nullptr) return;
  SetItemTextColour(item, d->crText);
  SetItemBold(item, d->bBold);
}

wxTreeItemId CCusTreeCtrl::GetNextTreeItem(const wxTreeItemId& item) const {
  if (!item.IsOk()) return {};
  wxTreeItemIdValue cookie;
  wxTreeItemId child = GetFirstChild(item, cookie);
  if (child.IsOk()) return child;
  wxTreeItemId cur = item;
  while (cur.IsOk()) {
    wxTreeItemId next = GetNextSibling(cur);
    if (next.IsOk()) return next;
    cur = GetItemParent(cur);
  }
  return {};
}

wxTreeItemId CCusTreeCtrl::GetPrevTreeItem(const wxTreeItemId& item) const {
  if (!item.IsOk()) return {};
  wxTreeItemId prev = GetPrevSibling(item);
  if (!prev.IsOk()) return GetItemParent(item);
  // The last descendant of the previous sibling.
  for (;;) {
    wxTreeItemId last = GetLastChild(prev);
    if (!last.IsOk()) return prev;
    prev = last;
  }
}

}  // namespace vkt::ui
