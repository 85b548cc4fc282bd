// Structure edits that other nodes depend on, run as a user runs them on a
// copy of the example (F2 on an item, Delete on a string table, the
// questions answered), then the files read and the affected group built
// from the tree: a rename that would leave a customer group's lines without
// their base item is refused before anything moves, naming the ways to let
// go of the customization; after either way it goes through; and a deleted
// string table leaves no language pack that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "customer_group_road.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "tree_edits.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

using FileBytes = std::map<std::string, std::string>;

// The example open with the program's own files, which the builds use.
class StructureEditsBuildTest : public ExampleStudioTest {
 protected:
  fs::path demo() const { return fs::path(plat::toUtf8(solution)).parent_path(); }
  FileBytes files() const { return vkt_test::treeContents(plat::fromUtf8(demo().string())); }
  static std::vector<std::string> changed(const FileBytes& before, const FileBytes& after) {
    std::vector<std::string> out = vkt_test::changedContents(before, after);
    std::sort(out.begin(), out.end());
    return out;
  }
  void select(const std::wstring& path) {
    const wxTreeItemId item = FindWorkspaceItem(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    GetWorkspaceWnd()->GetTree()->SelectItem(item);
  }
  // A right click on the node and "Delete" chosen in its menu; the question
  // answered Yes.
  void deleteFromMenu(const std::wstring& path) {
    answer = wxYES;
    DeleteFromTreeMenu(path);
  }
  // The tree's Build on a node, waiting for the last line; the pane.
  std::wstring build(const std::wstring& path) {
    select(path);
    return RunBuildCommand(toWxId(kTreeBuildCommands[2]));
  }
  // The pane's line of a rename of default's `entry` refused because the
  // customer group's item over it has the customize file `itemFile`: the
  // way out it names is that item's Delete in the tree.
  std::wstring renameRefusal(const wchar_t* group, const wchar_t* kind, const wchar_t* entry,
                             const char* itemFile) const {
    const std::wstring file = plat::fromUtf8((demo() / itemFile).string());
    const std::wstring way = L"delete " + std::wstring(entry) +
                             L" of those customer projects in the workspace tree (its Delete takes their customize "
                             L"file(s) " +
                             file + L", with whatever they customize, and the line of " + entry +
                             L" in their category file)";
    return std::wstring(L"[::Solution::default::Common::") + kind + L"] [Error]: Cannot rename " + entry +
           L": the customer project(s) " + group +
           L"\\Common customize it, and would no longer find their base item. Remove those customizations first: " +
           way + L", or delete those customer projects in the workspace tree (with all of their customizations).\r\n";
  }
  // Closes the solution and opens the copy again, as the next session would.
  void reopen() {
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
    openSolution();
  }
};

// The Gold group customizes the base image item: its rename is refused,
// "Rename fail!" and why in the box, and the message pane names the customer project
// and the ways to let go of the customization (the customer item's Delete,
// or the project's Delete); nothing on disk moves.
TEST_F(StructureEditsBuildTest, RenamingABaseItemThatACustomerProjectCustomizesIsRefusedNamingIt) {
  const FileBytes before = files();
  const std::wstring item = L"\\Solution\\default\\Common\\image\\image_list";
  GetMessageWnd()->ClearText();
  RenameWithF2(item, "logo2");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  // The model's line, as the pane shows the model's lines: its category first.
  const auto reason = [this](const wchar_t* kind, const wchar_t* entry, const char* itemFile) {
    return renameRefusal(L"Gold", kind, entry, itemFile);
  };
  // The box says the same under its head.
  const auto boxed = [&](const wchar_t* kind, const wchar_t* entry, const char* itemFile) {
    std::wstring why = reason(kind, entry, itemFile);
    return L"Rename fail!\n\n" + why.substr(0, why.size() - 2);
  };
  EXPECT_EQ(boxes[0].text.ToStdWstring(), boxed(L"image", L"image_list", "Gold/Common/project/image/image_list.xml"));
  EXPECT_EQ(GetMessageWnd()->GetText(), reason(L"image", L"image_list", "Gold/Common/project/image/image_list.xml"))
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(item));
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  // The melody item, customized by Gold as well, takes the same road.
  boxes.clear();
  GetMessageWnd()->ClearText();
  RenameWithF2(L"\\Solution\\default\\Common\\melody\\melody_list", "tunes");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(),
            boxed(L"melody", L"melody_list", "Gold/Common/project/melody/melody_list.xml"));
  EXPECT_EQ(GetMessageWnd()->GetText(), reason(L"melody", L"melody_list", "Gold/Common/project/melody/melody_list.xml"))
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"Cannot find base item"), std::wstring::npos);
  const std::wstring pane = build(L"\\Solution\\Gold");
  EXPECT_NE(pane.find(L"[::Solution::Gold::Common"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
}

// Silver, made with the tree's Add Theme (Customization) and Add AP
// (Customization), has an item over default's rs_list that customizes
// nothing: F2 on default's rs_list is refused, the box naming Silver's item
// and its Delete in the workspace tree, and nothing on disk moves. That
// Delete (a right click on Silver's rs_list, Yes) lets the rename go
// through; the solution opens again without an error and Silver builds.
TEST_F(StructureEditsBuildTest, TheRenameRefusalNamesTheCustomerItemsDelete) {
  makeCustomerGroup(L"Silver", "Common");
  const std::wstring base = L"\\Solution\\default\\Common\\theme\\rs_list";
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme\\rs_list";
  ASSERT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(silver));
  const FileBytes before = files();
  boxes.clear();
  GetMessageWnd()->ClearText();
  RenameWithF2(base, "rs_main");
  const std::wstring why = renameRefusal(L"Silver", L"theme", L"rs_list", "Silver/Common/project/theme/rs_list.xml");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(), L"Rename fail!\n\n" + why.substr(0, why.size() - 2));
  EXPECT_EQ(GetMessageWnd()->GetText(), why) << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(base));
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  deleteFromMenu(silver);
  boxes.clear();
  RenameWithF2(base, "rs_main");
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.ToStdString());
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\default\\Common\\theme\\RS_MAIN"));
  g_app->OnSaveSolution();
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"[Error]"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\default\\Common\\theme\\RS_MAIN"));
  EXPECT_NE(files().at("default/Common/project/Themes.xml").find("<item>RS_MAIN</item>"), std::string::npos);
  const std::wstring pane = build(L"\\Solution\\Silver");
  EXPECT_NE(pane.find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
}

// Each way the refusal names lets go of Gold's customization; F2 then
// renames the base item: its file and line move, nothing else of the rename,
// and the solution opens again without a missing base item and builds.
TEST_F(StructureEditsBuildTest, AfterEitherNamedWayTheBaseItemIsRenamed) {
  struct Road {
    const char* name;
    std::function<void()> letGo;
    std::wstring built;  // the group built afterwards
  };
  const Road roads[] = {
      {"Delete on the customer item",
       [this] {
         deleteFromMenu(L"\\Solution\\Gold\\Common\\image\\image_list");
         g_app->OnSaveSolution();
       },
       L"\\Solution\\Gold"},
      {"Delete on the customer project",
       [this] {
         // Gold's theme and view-definition categories have no file of
         // their own: they show default's, which stays as it is.
         const FileBytes was = files();
         deleteFromMenu(L"\\Solution\\Gold\\Common");
         g_app->OnSaveSolution();
         for (const std::string& file : changed(was, files()))
           EXPECT_EQ(file.rfind("Gold/", 0), 0u) << file;
         EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\default\\Common\\vdd\\vdf_list"));
       },
       L"\\Solution\\default"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (&road != &roads[0]) openFreshCopy();
    road.letGo();
    boxes.clear();
    const FileBytes before = files();
    RenameWithF2(L"\\Solution\\default\\Common\\image\\image_list", "logo2");
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.ToStdString());
    EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\default\\Common\\image\\LOGO2"));
    const FileBytes after = files();
    EXPECT_EQ(changed(before, after),
              (std::vector<std::string>{"default/Common/project/Images.xml", "default/Common/project/image/LOGO2.xml",
                                        "default/Common/project/image/image_list.xml"}));
    ASSERT_TRUE(after.count("default/Common/project/Images.xml"));
    EXPECT_NE(after.at("default/Common/project/Images.xml").find("<item>LOGO2</item>"), std::string::npos);
    EXPECT_EQ(after.at("default/Common/project/image/LOGO2.xml"),
              before.at("default/Common/project/image/image_list.xml"));

    reopen();
    EXPECT_EQ(GetMessageWnd()->GetText().find(L"Cannot find base item"), std::wstring::npos);
    const std::wstring pane = build(road.built);
    EXPECT_NE(pane.find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  }
}

// A category of the global project keeps its files in global_Res, beside
// the project's folder, and is no customer's copy: its delete takes its
// items' files with it.
TEST_F(StructureEditsBuildTest, DeletingAGlobalCategoryTakesItsItemsFiles) {
  answer = wxYES;
  select(L"\\Solution\\system\\global\\ime");
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_DELETE);
  EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\global\\ime"));
  EXPECT_EQ(files().count("system/global_Res/ime/IME_00.xml"), 0u);
}

// Deleting the string table CHINESE takes it out of the language pack that
// listed it, so the next build of the global project succeeds.
TEST_F(StructureEditsBuildTest, DeletingAStringTableTakesItOutOfTheLanguagePacks) {
  const FileBytes before = files();
  answer = wxYES;
  select(L"\\Solution\\system\\global\\lang\\CHINESE");
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_DELETE);
  EXPECT_FALSE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\global\\lang\\CHINESE"));
  const FileBytes after = files();
  const std::vector<std::string> edited = changed(before, after);
  EXPECT_NE(std::find(edited.begin(), edited.end(), "system/global_Res/lang/CHINESE.xml"), edited.end());
  ASSERT_NE(std::find(edited.begin(), edited.end(), "lang_pack/demo/LP_Default.ini"), edited.end());
  const std::string& pack = after.at("lang_pack/demo/LP_Default.ini");
  EXPECT_EQ(pack.find("CHINESE"), std::string::npos) << pack;
  EXPECT_NE(pack.find("String_Table_00=ENGLISH"), std::string::npos) << pack;
  EXPECT_NE(pack.find("Default_String_Table=ENGLISH"), std::string::npos) << pack;
  EXPECT_EQ(pack.find("String_Table_01"), std::string::npos) << pack;

  const std::wstring pane = build(L"\\Solution\\system");
  EXPECT_NE(pane.find(L"[::Solution::system::global::lang]"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
}

}  // namespace
