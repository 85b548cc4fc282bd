/*
 * Loads a copy of the demo solution through the client and checks the rows a workspace tree would
 * show, then checks the node rules one by one on hand-made nodes. The first test opens the
 * solution, inserts its root and lets loadToTree feed the remaining nodes to TreeSink, which turns
 * them into text lines in the order they arrive. Parents must arrive before their children,
 * because the sink refuses a node whose parent it has not recorded. The second test needs no
 * solution: it fills in node structures and asks for their state, image, visibility and display
 * name.
 */
#include "ui/logic/workspace_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "ui/logic/ui_client.h"

namespace {

// Keeps what a tree would show: "indent + display name [image]".
struct TreeSink : vkt::ui::IWorkspaceTreeSink {
  // One text row per shown node in arrival order, so comparing it with a list also checks the
  // order of insertion.
  std::vector<std::wstring> lines;
  // Full paths of the nodes accepted so far, which insertNode searches for a new node's parent.
  std::vector<std::wstring> shown;
  // Returns false only when the parent is not in the shown list; a node with an empty parent path
  // counts as a root and passes. A hidden node returns true but is not recorded, so a child
  // arriving under it would be refused.
  bool insertNode(const _VKT_NODE_INFO& info, std::uint32_t colour) override {
    const std::wstring path = plat::fromField(info.fullName, 260);
    const std::wstring parent = vkt::ui::parentNodePath(path);
    bool parentShown = parent.empty();
    for (const auto& s : shown) parentShown = parentShown || s == parent;
    if (!parentShown) return false;
    if (!vkt::ui::isShownNode(info)) return true;
    shown.push_back(path);
    const auto rec = vkt::ui::makeNodeRecord(info, colour);
    // Levels count from 1: the solution gets no indent, a category at level 4 gets 2 * 3 = 6
    // spaces and an item at level 5 gets 8.
    lines.push_back(std::wstring(2 * (info.level - 1), L' ') + rec.displayName + L" [" +
                    std::to_wstring(vkt::ui::nodeImage(info, rec.state)) + L"]");
    return true;
  }
};

TEST(WorkspaceTree, DemoSolutionFillsTheTree) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  const std::wstring file = vkt_ui_test::copyDemo(dir);
  CXSolutionRoot* root = vkt::ui::CreateSolutionHandle();
  ASSERT_EQ(Solution_open(root, file), VKT_SUCCESS);

  _VKT_NODE_INFO info{};
  ASSERT_FALSE(VKT_FAILED(vkt::ui::client::solutionGetInfo(root, info)));
  TreeSink sink;
  // The root goes in by hand before loadToTree, since the sink accepts the groups only once
  // \Solution is in its shown list.
  ASSERT_TRUE(sink.insertNode(info, 0));
  ASSERT_TRUE(vkt::ui::loadToTree(root, L"\\Solution", 1, 0, sink, 0));
  // Down to the categories (the items below them come from the category model).
  std::vector<std::wstring> upper;
  for (const auto& line : sink.lines) {
    // Eight leading spaces mean level 5 or deeper; rfind with position 0 tests only the start of
    // the line, so rows of levels 1 to 4 are kept.
    if (line.rfind(L"        ", 0) != 0) upper.push_back(line);
  }
  const std::vector<std::wstring> expected = {
      L"Solution [0]",     L"  system [1]",       L"    global [2]",   L"      String Table [5]",
      L"      PLMN Table [4]", L"      Setting [10]", L"      Menu [11]", L"      IME [12]", L"      Handwriting [13]", L"      Font [8]", L"      VDF [9]", L"      DRU Font [8]", L"  default [1]",  L"    Common [2]",     L"      Image [6]",    L"      Melody [7]",
      L"      RS [14]",    L"      VDF [9]",      L"    Phone [2]",      L"      Third Party [16]", L"  Gold [1]",         L"    Common [2]",
      L"      Image [6]",  L"      Melody [7]",   L"      RS [14]",      L"      VDF [9]"};
  EXPECT_EQ(upper, expected);
  EXPECT_EQ(vkt::ui::rootTextWithTitle(L"Solution", plat::fromField(info.file, 1024)), L"Solution (demo)");
  vkt::ui::ReleaseSolutionHandle();
}

TEST(WorkspaceTree, StatesImagesAndHiddenNodes) {
  // Starts from a zeroed structure, so fields that are not set here are 0 in each case.
  auto node = [](std::uint32_t level, std::uint32_t type, const wchar_t* path, bool base, bool delta) {
    _VKT_NODE_INFO n{};
    n.level = level;
    n.cateType = type;
    n.hasBase = base;
    n.hasDelta = delta;
    plat::copyToField(n.fullName, 260, path);
    return n;
  };
  EXPECT_EQ(vkt::ui::nodeState(node(2, 0, L"\\Solution\\system", true, false)), 1u);
  EXPECT_EQ(vkt::ui::nodeState(node(2, 0, L"\\Solution\\default", true, true)), 1u);
  // The same flags as for system above give 2 instead of 1, so the group in the path decides here
  // and not the flags alone.
  EXPECT_EQ(vkt::ui::nodeState(node(2, 0, L"\\Solution\\Gold", true, false)), 2u);
  const auto deltaItem = node(5, 2, L"\\Solution\\Gold\\Common\\lang\\en", false, true);
  EXPECT_EQ(vkt::ui::nodeState(deltaItem), 3u);
  EXPECT_EQ(vkt::ui::nodeImage(deltaItem, 3), 18);
  EXPECT_EQ(vkt::ui::nodeImage(node(5, 2, L"\\a", true, true), 2), 17);
  // With neither a base nor a delta and state 0 there is no image, which is told by -1.
  EXPECT_EQ(vkt::ui::nodeImage(node(5, 2, L"\\a", false, false), 0), -1);
  EXPECT_EQ(vkt::ui::nodeImage(node(4, 14, L"\\a", true, false), 1), 8);
  EXPECT_FALSE(vkt::ui::isShownNode(node(4, 12, L"\\a", true, false)));
  EXPECT_FALSE(vkt::ui::isShownNode(node(5, 8, L"\\a", true, false)));
  // At level 4 the name comes from the category type, so the folder "theme" is shown as "RS"; at
  // level 5 it is the last part of the path.
  EXPECT_EQ(vkt::ui::nodeDisplayName(4, 11, L"\\Solution\\default\\Phone\\theme"), L"RS");
  EXPECT_EQ(vkt::ui::nodeDisplayName(5, 3, L"\\Solution\\default\\Phone\\image\\logo"), L"logo");
}

}  // namespace
