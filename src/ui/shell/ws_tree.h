// The workspace tree wrapper: keeps one node record per shown model node,
// found by node path, in step with the tree control, and offers what the
// workspace frame needs (insert a model node, remove a subtree, find by path,
// paint the change marks). CWSDeltaTreeCtrl adds the images and the base and
// delta state of each node.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/imaglist.h>

#include "ui/controls/cus_tree_ctrl.h"
#include "ui/logic/workspace_tree.h"

namespace vkt::ui {

class CWSTreeCtrl : public IWorkspaceTreeSink {
 public:
  // With a root text, one root item without a node record is inserted.
  CWSTreeCtrl(CCusTreeCtrl* tree, const wxString* rootText);
  ~CWSTreeCtrl() override;

  bool insertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) override { return InsertNode(info, colour); }
  virtual bool InsertNode(const _VKT_NODE_INFO& info, std::uint32_t colour);
  virtual bool RemoveNode(const std::wstring& path);
  wxTreeItemId GetItemByPath(const std::wstring& path) const;
  bool HasNode(const std::wstring& path) const { return map_.count(path) != 0; }
  WSNodeRecord* GetNode(const std::wstring& path) const;
  bool MarkNodeAndParents(const std::wstring& path, std::uint32_t colour);
  // An item gets a new name: its node path and file name follow (the old
  // file's folder, the name, ".xml"). False when its node is not known.
  bool RenameNode(const wxTreeItemId& item, const std::wstring& newName);
  // The node paths of the shown children of a node, in tree order.
  std::vector<std::wstring> ChildPaths(const std::wstring& path) const;
  // The node's item was moved by the tree control (a new item holds it).
  bool RelinkNode(const std::wstring& path, const wxTreeItemId& item);
  bool SetNodeColor(const std::wstring& path, std::uint32_t colour);
  bool SetAllNodeColors(std::uint32_t colour);
  CCusTreeCtrl* GetTreeCtrl() const { return tree_; }
  // The Workspace search of the Find dialog: from the selection (else the
  // root) to the next item whose text holds `text`, which is selected; a
  // repeated search continues after the last hit. No wrapping; whole words
  // are not told apart.
  bool FindText(const std::wstring& text, bool matchCase, bool wholeWord, bool down);

 protected:
  bool insert(const _VKT_NODE_INFO& info, std::uint32_t colour, bool withImages);
  void applyColour(WSNodeRecord& node);

  CCusTreeCtrl* tree_;
  std::map<std::wstring, std::unique_ptr<WSNodeRecord>> map_;
};

class CWSDeltaTreeCtrl : public CWSTreeCtrl {
 public:
  explicit CWSDeltaTreeCtrl(CCusTreeCtrl* tree);
  bool InsertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) override;
};

// The 21 images of the workspace tree (16 x 16).
wxImageList* CreateWorkspaceImages();
WSNodeRecord* NodeOfItem(CCusTreeCtrl* tree, const wxTreeItemId& item);

}  // namespace vkt::ui
