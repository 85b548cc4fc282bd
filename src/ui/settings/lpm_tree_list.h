// The item tree of the language pack manager: the catalogue of the global
// project as a tree of languages (LpmTree of ui/logic/lang_pack_logic.h)
// shown in the toolkit's tree-list with three-state check boxes. A click on
// a check box asks the tree model for the state it means, sends
// EVT_LPMLIST_CHECKED or EVT_LPMLIST_UNCHECKED to the parent per entry (a
// Veto() keeps that entry's state and stops a group), then shows the model's
// states again.
#pragma once

#include <map>

#include <wx/panel.h>
#include <wx/treelist.h>

#include "ui/controls/control_events.h"
#include "ui/logic/lang_pack_logic.h"

namespace vkt::ui {

class CLPMTreeList : public wxPanel {
 public:
  enum { IDC_TREE = 1510 };
  CLPMTreeList(wxWindow* parent, wxWindowID id, LpmTree& model);
  // Rebuilds the items from the model (after the catalogue was loaded).
  void Rebuild();
  // Shows the model's check states.
  void ShowStates();
  // Every group collapsed below its language.
  void CollapseGroups();
  // A click on the check box of the item that shows `node`.
  void ClickNode(const LpmTree::Node* node);
  wxTreeListCtrl* GetTree() const { return tree_; }
  // The item showing a node (for tests), or an invalid item.
  wxTreeListItem ItemOf(const LpmTree::Node* node) const;

 private:
  void onChecked(wxTreeListEvent& event);

  LpmTree& model_;
  wxTreeListCtrl* tree_;
  wxTreeListItem root_;
  std::map<const LpmTree::Node*, wxTreeListItem> items_;
  std::map<void*, const LpmTree::Node*> nodes_;
};

}  // namespace vkt::ui
