// The workspace tree's Delete on a customer project's nodes, clicked as a
// user clicks them on a copy of the example (Gold customizes default's
// image and melody lists and takes its theme from default): a customer
// category's menu has no Delete that could go (one it takes from its base
// project shows it greyed), a refused delete is told in a box as well as in
// the message pane, the base item shows at once after a customer item's
// Delete, and the question of a customer project's Delete names its group
// and the folders that go.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/solution_handle.h"

namespace customer_tree_delete {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kGold = L"\\Solution\\Gold\\Common";
const std::wstring kGoldTheme = kGold + L"\\theme";

class CustomerTreeDeleteTest : public ExampleStudioTest {
 protected:
  std::map<std::string, std::string> files(const char* below) const {
    std::map<std::string, std::string> all = vkt_test::treeContents(dir.file(L"demo"));
    std::erase_if(all, [&](const auto& file) { return !file.first.starts_with(below); });
    return all;
  }
  // A right click on the node: whether its menu has a Delete, and whether
  // it is enabled (the menu closed without a choice); `menuShown` says
  // whether it showed a menu at all.
  std::pair<bool, bool> deleteOffered(const std::wstring& node) {
    std::pair<bool, bool> seen{false, false};
    menuShown = false;
    SetPopupMenuRunner([&](wxWindow&, wxMenu& menu) {
      menuShown = true;
      const int id = menu.FindItem("Delete");
      seen.first = id != wxNOT_FOUND;
      seen.second = seen.first && menu.FindItem(id)->IsEnabled();
    });
    const wxTreeItemId item = FindWorkspaceItem(node);
    EXPECT_TRUE(item.IsOk()) << plat::toUtf8(node);
    ClickTreeItem(GetWorkspaceWnd()->GetTree(), item, wxMOUSE_BTN_RIGHT);
    SetPopupMenuRunner({});
    // The next right click on the same label must not make a double click.
    pumpFor(600);
    return seen;
  }
  static const WSNodeRecord* shown(const std::wstring& node) {
    return GetWorkspaceWnd()->GetTreeWrapper()->GetNode(node);
  }
  bool menuShown = false;
};

// Gold's RS and VDF categories show default's files: their Delete is
// greyed (the model refuses it, the base's file would go). Gold's own image
// and melody categories show no menu, and Gold's RS once Gold has a
// customize file of it "Open..." alone: what Gold customizes goes by its
// item's own Delete, and default's files stay byte for byte.
TEST_F(CustomerTreeDeleteTest, ACustomerCategoryShowsNoDeleteOfItsOwn) {
  EXPECT_EQ(deleteOffered(kGoldTheme), std::make_pair(true, false));
  EXPECT_EQ(deleteOffered(kGold + L"\\vdd"), std::make_pair(true, false));
  EXPECT_EQ(deleteOffered(kGold + L"\\image"), std::make_pair(false, false));
  EXPECT_FALSE(menuShown);
  EXPECT_EQ(deleteOffered(kGold + L"\\melody"), std::make_pair(false, false));
  EXPECT_FALSE(menuShown);

  // Gold's own theme customize file, as its RS Setting makes it.
  CXResBase* root = Solution_rootNode(GetSolutionHandle());
  ASSERT_EQ(ThemeCate_setIncPath(root, kGoldTheme, {L".\\gold_inc"}), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
  reopen();
  ASSERT_TRUE(plat::exists(dir.file(L"demo/Gold/Common/project/Themes.xml")));
  EXPECT_EQ(deleteOffered(kGoldTheme), std::make_pair(false, false));
  EXPECT_TRUE(menuShown);

  const auto base = files("default/");
  const std::wstring item = kGold + L"\\image\\image_list";
  boxes.clear();
  answer = wxYES;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(item), "Delete");
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.BeforeFirst('\n'), "Delete image_list ?");
  g_app->OnSaveSolution();
  EXPECT_FALSE(plat::exists(dir.file(L"demo/Gold/Common/project/image/image_list.xml")));
  EXPECT_EQ(vkt_test::changedContents(base, files("default/")), std::vector<std::string>{});
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
}

// default's image_list, which Gold customizes: the tree's Delete is refused
// in a box that says why, and the message pane keeps the same line.
TEST_F(CustomerTreeDeleteTest, ARefusedTreeDeleteIsToldInABoxAsWellAsInThePane) {
  const auto before = files("");
  GetMessageWnd()->ClearText();
  boxes.clear();
  answer = wxYES;
  // The item's menu offers no Delete: the tree's command on the selected
  // item, as the frame takes it.
  const std::wstring base = L"\\Solution\\default\\Common\\image\\image_list";
  GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(base));
  pumpFor(20);
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_DELETE);
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 2u);
  const std::wstring said = boxes[1].text.ToStdWstring();
  const std::wstring why = L"[Error]: Cannot delete image_list: the customer project(s) Gold\\Common customize it";
  EXPECT_NE(said.find(why), std::wstring::npos) << plat::toUtf8(said);
  EXPECT_NE(GetMessageWnd()->GetText().find(why), std::wstring::npos) << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(FindWorkspaceItem(base).IsOk());
  EXPECT_EQ(vkt_test::changedContents(before, files("")), std::vector<std::string>{});
}

// Gold's image_list customizes default's: its Delete takes Gold's
// customizations, and the item default's list gives Gold shows at once, as
// it does after Save Solution and a reopen.
TEST_F(CustomerTreeDeleteTest, TheBaseItemShowsAtOnceAfterACustomerItemsDelete) {
  const std::wstring gold = kGold + L"\\image\\image_list";
  ASSERT_NE(shown(gold), nullptr);
  EXPECT_EQ(shown(gold)->state, 2u);
  boxes.clear();
  answer = wxYES;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(gold), "Delete");
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_NE(shown(gold), nullptr) << "the base item is not shown";
  EXPECT_EQ(shown(gold)->state, 1u);
  EXPECT_TRUE(FindWorkspaceItem(gold).IsOk());
  g_app->OnSaveSolution();
  EXPECT_FALSE(plat::exists(dir.file(L"demo/Gold/Common/project/image/image_list.xml")));
  reopen();
  ASSERT_NE(shown(gold), nullptr);
  EXPECT_EQ(shown(gold)->state, 1u);
}

// Gold > Common's Delete asks about Gold\Common (default has a Common too)
// and names its folders, Gold/Common_Res with Gold's own pictures and
// melodies among them: No keeps every file; Yes takes both folders and
// leaves default's files byte for byte.
TEST_F(CustomerTreeDeleteTest, ACustomerProjectsDeleteQuestionNamesItsGroupAndTheFoldersThatGo) {
  const auto before = files("");
  const std::wstring demo = dir.file(L"demo");
  boxes.clear();
  answer = wxNO;
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(kGold), "Delete");
  pumpFor(200);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(
      boxes[0].text.ToStdWstring(),
      L"Delete Gold\\Common ?\n\nThis deletes the customer project Gold\\Common and its folders with every file in "
      L"them (its customize files and its own pictures and melodies): " +
          demo + L"/Gold/Common, " + demo + L"/Gold/Common_Res. The base project's files stay.");
  EXPECT_EQ(vkt_test::changedContents(before, files("")), std::vector<std::string>{});
  const auto base = files("default/");
  answer = wxYES;
  boxes.clear();
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(kGold), "Delete");
  pumpFor(200);
  EXPECT_FALSE(FindWorkspaceItem(kGold).IsOk());
  EXPECT_FALSE(plat::exists(demo + L"/Gold/Common"));
  EXPECT_FALSE(plat::exists(demo + L"/Gold/Common_Res"));
  EXPECT_EQ(vkt_test::changedContents(base, files("default/")), std::vector<std::string>{});
}

}  // namespace customer_tree_delete
