// The workspace frame: the panel of the "Workspace" pane. It shows the
// solution tree, opens a solution into it, and is the one receiver of the
// solution-level commands (open, build, link, rebuild, clean, refresh of the
// change marks), which reach it as EVT_VKT_WS events (Post).
#pragma once

#include <memory>
#include <string>

#include <wx/notebook.h>
#include <wx/panel.h>

#include "ui/controls/cus_tree_ctrl.h"
#include "ui/logic/commands.h"
#include "ui/shell/events.h"
#include "ui/shell/ws_tree.h"

namespace vkt::ui {

class CWSFrame : public wxPanel {
 public:
  explicit CWSFrame(wxWindow* parent);
  ~CWSFrame() override;

  // Queues a workspace command (any thread).
  void Post(const WorkspaceRequest& request);
  // Queues a build command (WS_BUILD or WS_BUILD_WPB) of the selected tree
  // node with its level and category type; nothing without a selection.
  void PostSelectedBuild(WorkspaceMessage message);

  // Releases the solution handle and empties the tree.
  virtual bool ReleaseWorkspace();
  bool LoadSolution(const std::wstring& path);
  bool BuildWorkspaceTree();
  void ExpandTopLevels();

  int OnAPOpenProject(const std::wstring& path);
  int OnAPBuild(std::uint32_t level, std::uint32_t type);
  int OnAPBuildCUS(std::uint32_t level, std::uint32_t type);
  int OnAPBuildWPB(std::uint32_t level, std::uint32_t type);
  int OnAPLink();
  int OnAPRebuild(std::uint32_t level, std::uint32_t type);
  int OnAPClean();
  int OnAPRefreshMarks();
  int OnAPOpenNode(const wxTreeItemId& item);
  // The new-item notice (wParam 2): the new item's node and its ancestors
  // turn red and the solution counts as modified. 1 when the node was added.
  int OnAPNotify(long wParam, const APNewItemNotice* notice);
  int AddNewItemNode(const _VKT_NODE_INFO& info);
  // The Workspace scope of the Find dialog; 0 without a tree.
  int FindInTree(const std::wstring& text, bool matchCase, bool wholeWord, bool down);

  CCusTreeCtrl* GetTree() const { return tree_; }
  CWSDeltaTreeCtrl* GetTreeWrapper() const { return wrapper_.get(); }
  // The node path of the selected item, or "\Solution".
  std::wstring SelectedNodePath() const;
  // The record of the selected item, or null.
  const WSNodeRecord* SelectedNode() const;

 private:
  void OnWS(wxThreadEvent& event);
  void OnTreeActivated(wxTreeEvent& event);
  bool AskSaveBeforeBuild();
  int RunBuild(std::uint32_t level, std::uint32_t type, int wpb, bool cus);

  wxNotebook* tabs_ = nullptr;
  CCusTreeCtrl* tree_ = nullptr;
  std::unique_ptr<CWSDeltaTreeCtrl> wrapper_;
};

}  // namespace vkt::ui
