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
#include <memory>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "demo_customizations.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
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
  // F2 on the item, clicked first, the new name typed into the rename
  // dialog and Enter: the user's own clicks and keys.
  void rename(const std::wstring& path, const wxString& typed) {
    bool asked = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      auto* in = dynamic_cast<CInputDlg*>(&d);
      if (in == nullptr) return static_cast<int>(wxID_CANCEL);
      asked = true;
      return RunModalWith(*in, [&] {
        ASSERT_TRUE(FocusWindow(in->GetEdit()));
        wxUIActionSimulator sim;
        sim.Text(typed.utf8_str());
        sim.Char(WXK_RETURN);
      });
    });
    CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
    const wxTreeItemId item = FindWorkspaceItem(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    ClickTreeItem(tree, item);
    ASSERT_TRUE(pumpUntil([&] { return tree->GetSelection() == item && wxWindow::FindFocus() == tree; }, 3000));
    wxUIActionSimulator().Char(WXK_F2);
    EXPECT_TRUE(pumpUntil([&] { return asked; }, 5000)) << "F2 asked no new name";
    pumpFor(100);
    CWSFrame::SetDialogRunner({});
  }
  // A right click on the node and "Delete" chosen in its menu; the question
  // answered Yes.
  void deleteFromMenu(const std::wstring& path) {
    answer = wxYES;
    const wxTreeItemId item = FindWorkspaceItem(path);
    ASSERT_TRUE(item.IsOk()) << plat::toUtf8(path);
    ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), item, "Delete");
    EXPECT_TRUE(pumpUntil([&] { return !GetWorkspaceWnd()->GetTreeWrapper()->HasNode(path); }, 5000));
  }
  // The tree's Build on a node, waiting for the last line; the pane.
  std::wstring build(const std::wstring& path) {
    select(path);
    return RunBuildCommand(toWxId(kTreeBuildCommands[2]));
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
// and the ways to let go of the customization (the category file's line, or
// the project's Delete); nothing on disk moves.
TEST_F(StructureEditsBuildTest, RenamingABaseItemThatACustomerProjectCustomizesIsRefusedNamingIt) {
  const FileBytes before = files();
  const std::wstring item = L"\\Solution\\default\\Common\\image\\image_list";
  GetMessageWnd()->ClearText();
  rename(item, "logo2");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Warning");
  // The model's line, as the pane shows the model's lines: its category first.
  const auto reason = [this](const wchar_t* kind, const wchar_t* entry, const char* categoryFile) {
    const std::wstring file = plat::fromUtf8((demo() / categoryFile).string());
    return std::wstring(L"[::Solution::default::Common::") + kind + L"] [Error]: Cannot rename " + entry +
           L": the customer project(s) Gold\\Common customize it, and would no longer find their base item. "
           L"Remove those customizations first: take the line <item>" + entry + L"</item> out of " + file +
           L" and open the solution again, or delete those customer projects in the workspace tree (with all of "
           L"their customizations).\r\n";
  };
  // The box says the same under its head.
  const auto boxed = [&](const wchar_t* kind, const wchar_t* entry, const char* categoryFile) {
    std::wstring why = reason(kind, entry, categoryFile);
    return L"Rename fail!\n\n" + why.substr(0, why.size() - 2);
  };
  EXPECT_EQ(boxes[0].text.ToStdWstring(), boxed(L"image", L"image_list", "Gold/Common/project/Images.xml"));
  EXPECT_EQ(GetMessageWnd()->GetText(), reason(L"image", L"image_list", "Gold/Common/project/Images.xml"))
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(item));
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  // The melody item, customized by Gold as well, takes the same road.
  boxes.clear();
  GetMessageWnd()->ClearText();
  rename(L"\\Solution\\default\\Common\\melody\\melody_list", "tunes");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(), boxed(L"melody", L"melody_list", "Gold/Common/project/Melodies.xml"));
  EXPECT_EQ(GetMessageWnd()->GetText(), reason(L"melody", L"melody_list", "Gold/Common/project/Melodies.xml"))
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"Cannot find base item"), std::wstring::npos);
  const std::wstring pane = build(L"\\Solution\\Gold");
  EXPECT_NE(pane.find(L"[::Solution::Gold::Common"), std::wstring::npos) << plat::toUtf8(pane);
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
      {"the line taken out of the category file",
       [this] {
         dropGoldImageCustomization(solution);
         reopen();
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
  std::vector<std::unique_ptr<vkt_test::TempDir>> copies;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (&road != &roads[0]) {  // a fresh copy of the example
      Solution_setModified(0);
      g_app->OnCloseSolution();
      pumpFor(20);
      copies.push_back(std::make_unique<vkt_test::TempDir>());
      solution = copyDemo(*copies.back());
      openSolution();
    }
    road.letGo();
    boxes.clear();
    const FileBytes before = files();
    rename(L"\\Solution\\default\\Common\\image\\image_list", "logo2");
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
