/*
 * Draws the language pack tree with three-state boxes and turns clicks on them into calls to the
 * model. Rebuild() fills two maps that the other methods rely on: one leads from a node to its
 * item for drawing, the other from an item's id to its node for clicks. A click runs through
 * onChecked() and ClickNode() into the model, which calls back per entry to ask the parent window,
 * and ShowStates() then redraws the boxes.
 */
#include "ui/settings/lpm_tree_list.h"

#include <wx/sizer.h>

#include "platform/text.h"

namespace vkt::ui {

CLPMTreeList::CLPMTreeList(wxWindow* parent, wxWindowID id, LpmTree& model) : wxPanel(parent, id), model_(model) {
  tree_ = new wxTreeListCtrl(this, IDC_TREE, wxDefaultPosition, wxSize(260, 240),
                             wxTL_SINGLE | wxTL_CHECKBOX | wxTL_3STATE);
  tree_->AppendColumn("Language Pack", 100);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree_, 1, wxEXPAND);
  SetSizer(sizer);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    // Deferred until the pending layout is done. The column stays 4 pixels narrower than the panel
    // but at least 20 wide: 200 gives 196, and 10 gives 20.
    CallAfter([this] { tree_->SetColumnWidth(0, std::max(20, GetClientSize().GetWidth() - 4)); });
  });
  tree_->Bind(wxEVT_TREELIST_ITEM_CHECKED, &CLPMTreeList::onChecked, this);
  Rebuild();
}

void CLPMTreeList::Rebuild() {
  tree_->DeleteAllItems();
  items_.clear();
  nodes_.clear();
  const wxTreeListItem root = root_ = tree_->AppendItem(tree_->GetRootItem(), "Item");
  std::map<const LpmTree::Node*, wxTreeListItem> parents{{&model_.Root(), root}};
  for (const LpmTree::Node* node : model_.Nodes()) {
    // The model must list a parent before its children: at() throws for a parent that has no item
    // yet. The map starts with the root for this reason.
    const wxTreeListItem item = tree_->AppendItem(parents.at(node->parent), node->text);
    parents[node] = item;
    items_[node] = item;
    nodes_[item.GetID()] = node;
  }
  tree_->Expand(root);
  ShowStates();
}

void CLPMTreeList::ShowStates() {
  if (root_.IsOk()) tree_->CheckItem(root_, wxCHK_UNCHECKED);  // the root has no state of its own
  for (const auto& [node, item] : items_) {
    const LpmTree::State s = LpmTree::StateOf(*node);
    tree_->CheckItem(item, s == LpmTree::Checked ? wxCHK_CHECKED
                           : s == LpmTree::Partly ? wxCHK_UNDETERMINED
                                                  : wxCHK_UNCHECKED);
  }
}

void CLPMTreeList::CollapseGroups() {
  for (const auto& [node, item] : items_) {
    if (node->kind == LPM_LANGUAGE) {
      // Collapses the direct children of a language; the language item itself stays as it is.
      for (wxTreeListItem c = tree_->GetFirstChild(item); c.IsOk(); c = tree_->GetNextSibling(c)) tree_->Collapse(c);
    }
  }
}

wxTreeListItem CLPMTreeList::ItemOf(const LpmTree::Node* node) const {
  const auto it = items_.find(node);
  return it == items_.end() ? wxTreeListItem() : it->second;
}

void CLPMTreeList::ClickNode(const LpmTree::Node* node) {
  model_.Click(node, [this](const std::wstring& text, int kind, bool checked) {
    LpmListEvent e(checked ? EVT_LPMLIST_CHECKED : EVT_LPMLIST_UNCHECKED, GetId());
    e.text = plat::cutUtf16(text, 255);
    e.kind = kind;
    return SendToParent(this, e);
  });
  ShowStates();
}

void CLPMTreeList::onChecked(wxTreeListEvent& event) {
  // The toolkit has toggled the box already: the model decides what the
  // click means and the boxes are shown from it again.
  const auto it = nodes_.find(event.GetItem().GetID());
  // An item without a node is the "Item" root. Redrawing the states undoes the toggle, and the
  // parent gets no event.
  if (it == nodes_.end()) {
    ShowStates();
    return;
  }
  ClickNode(it->second);
}

}  // namespace vkt::ui
