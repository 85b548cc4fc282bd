// Deleting nodes of the workspace tree as a user does (the node selected,
// Delete, Yes), then letting the tree settle in idle time and clicking
// another node: the studio stays up, and the tree and the model agree on
// what is left. One item of each kind the example holds, a category and a
// project, each on a fresh copy of the example. This table also runs in the
// sanitizer build (tests/ui/CMakeLists.txt: VKT_UI_WINDOWS_FILTER).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "client/client.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"
#include "studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class WsDeleteTable : public StudioTest {
 protected:
  CWSFrame* ws() { return GetWorkspaceWnd(); }
  CCusTreeCtrl* treeCtrl() { return ws()->GetTree(); }
  CWSDeltaTreeCtrl* tree() { return ws()->GetTreeWrapper(); }

  void openCopy(const vkt_test::TempDir& where) {
    const std::wstring file = copyDemo(where);
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(file), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([this] {
      return treeCtrl()->GetRootItem().IsOk() && GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }
  void close() {
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
  }

  // Every shown node below `item`, depth first.
  void walk(const wxTreeItemId& item, std::vector<const WSNodeRecord*>& out) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = treeCtrl()->GetFirstChild(item, cookie); c.IsOk(); c = treeCtrl()->GetNextChild(item, cookie)) {
      if (const WSNodeRecord* n = NodeOfItem(treeCtrl(), c)) out.push_back(n);
      walk(c, out);
    }
  }
  // The model's children of a node, as node paths.
  std::set<std::wstring> modelChildren(const WSNodeRecord& parent) {
    std::vector<_VKT_NODE_INFO> infos;
    std::set<std::wstring> out;
    if (VKT_FAILED(Base_getChildrenInfo(Solution_rootNode(GetSolutionHandle()), parent.nodePath, parent.level,
                                        parent.cateType, infos))) {
      return out;
    }
    for (const _VKT_NODE_INFO& info : infos) {
      if (isShownNode(info)) out.insert(plat::fromField(info.fullName, 260));
    }
    return out;
  }
};

TEST_F(WsDeleteTable, DeletingAnyNodeKeepsTheStudioUpAndTheTreeAndModelAgree) {
  // The cases: the first item of each kind in the example, then a category
  // and a project.
  std::vector<std::wstring> paths;
  {
    vkt_test::TempDir first;
    openCopy(first);
    std::vector<const WSNodeRecord*> nodes;
    walk(treeCtrl()->GetRootItem(), nodes);
    std::map<std::uint32_t, std::wstring> itemOfKind;
    for (const WSNodeRecord* n : nodes) {
      if (n->level == VKT_LEVEL_ITEM) itemOfKind.emplace(n->cateType, n->nodePath);
    }
    ASSERT_GE(itemOfKind.size(), 6u);
    for (const auto& [kind, path] : itemOfKind) paths.push_back(path);
    close();
  }
  paths.push_back(L"\\Solution\\default\\Common\\image");
  paths.push_back(L"\\Solution\\Gold\\Common");
  answer = wxYES;

  for (const std::wstring& path : paths) {
    SCOPED_TRACE(plat::toUtf8(path));
    vkt_test::TempDir where;
    openCopy(where);
    const WSNodeRecord* node = tree()->GetNode(path);
    ASSERT_NE(node, nullptr);
    const std::wstring parentPath = parentNodePath(path);
    const wxTreeItemId item = tree()->GetItemByPath(path);
    // The node's text-background mark follows the selection: select a
    // neighbour first, then the node, as a user clicks along the tree.
    treeCtrl()->SelectItem(tree()->GetItemByPath(parentPath));
    treeCtrl()->SelectItem(item);
    pumpFor(20);
    ws()->OnTreeCommand(WSCMD_DELETE);
    // Idle time selects another node in the deleted one's place.
    for (int i = 0; i < 5; ++i) {
      wxTheApp->ProcessIdle();
      pumpFor(10);
    }

    const WSNodeRecord* parent = tree()->GetNode(parentPath);
    ASSERT_NE(parent, nullptr);
    const std::set<std::wstring> inModel = modelChildren(*parent);
    const std::vector<std::wstring> shown = tree()->ChildPaths(parentPath);
    EXPECT_EQ(tree()->HasNode(path), inModel.count(path) != 0);
    for (const std::wstring& child : shown) EXPECT_EQ(inModel.count(child), 1u) << plat::toUtf8(child);

    // Another node still takes a click.
    const wxTreeItemId other = shown.empty() ? tree()->GetItemByPath(parentPath) : tree()->GetItemByPath(shown.front());
    ASSERT_TRUE(other.IsOk());
    treeCtrl()->SelectItem(other);
    pumpFor(20);
    EXPECT_EQ(treeCtrl()->GetSelection(), other);
    close();
  }
}

}  // namespace
