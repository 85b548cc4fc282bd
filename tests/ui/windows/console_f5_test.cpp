// F5 (Build All) as a new user presses it: the shipped VKT.INI names the
// console build tool, which the program folder holds beside the studio, and
// the message pane shows the console's own lines before "Build succeeded !".
#include <filesystem>
#include <functional>
#include <vector>

#include <wx/checklst.h>
#include <wx/uiaction.h>

#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "customer_group_road.h"
#include "studio_fixture.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/ap_multi_select_ex_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/commands.h"

namespace {

namespace fs = std::filesystem;
using namespace vkt_ui_test;
using namespace vkt::ui;

class ConsoleF5 : public StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    if (g_app == nullptr) return;
    previous_ = plat::programDir();
    const fs::path program = fs::path(plat::toUtf8(dir.path())) / "program";
    vkt_test::copyProgramFiles(program);
    fs::copy_file(VKT_CONSOLE_PROGRAM, program / "vktconsole");
    plat::setProgramDirOverride(plat::fromUtf8(program.string()));
    LangCode_load();
  }
  void TearDown() override {
    StudioTest::TearDown();
    if (previous_.empty()) return;
    plat::setProgramDirOverride(previous_);
    LangCode_load();
  }
  // Build All (F5) from an empty pane; the pane once the build has ended.
  std::wstring buildAll() { return RunBuildCommand(ID_BUILD_ALL); }
  std::wstring previous_;
};

TEST_F(ConsoleF5, BuildAllRunsTheShippedConsoleAndSucceeds) {
  openDemo();
  GetWorkspaceWnd()->GetTree()->UnselectAll();
  const std::wstring pane = buildAll();
  EXPECT_EQ(pane.find(L"does not exist"), std::wstring::npos) << plat::toUtf8(pane);
  // The console's lines (its group banners, its own result), then the studio's.
  const std::size_t group = pane.find(L"====== Build resource group \\Solution\\Gold ======");
  ASSERT_NE(group, std::wstring::npos) << plat::toUtf8(pane);
  const std::size_t end = pane.rfind(L"Build succeeded !\r\n");
  ASSERT_NE(end, std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_LT(group, end);
  // One line per message: the lines that brought their own line end were
  // once followed by a blank line.
  EXPECT_EQ(pane.find(L"\n\n"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_EQ(pane.find(L"\n\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"global_textlabel.h\n[::Solution::system::global::lang] "), std::wstring::npos)
      << plat::toUtf8(pane);
  EXPECT_TRUE(plat::isRegularFile(solution.substr(0, solution.rfind(L'/')) +
                                  L"/system/global/out_cus/default_section/demo/system/global/global.CUS"));
}

// Build All with a project selected builds that project alone (its path
// goes to the build), and the menu item's status-bar help says so.
TEST_F(ConsoleF5, BuildAllWithAProjectSelectedBuildsThatProjectAndItsHelpSaysSo) {
  openDemo();
  wxMenuItem* item = GetMainFrame()->GetMenuBar()->FindItem(ID_BUILD_ALL);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetHelp(), "Builds the selected project, or the whole solution when no project is selected");
  wxMenuItem* rebuild = GetMainFrame()->GetMenuBar()->FindItem(ID_REBUILD_ALL);
  ASSERT_NE(rebuild, nullptr);
  EXPECT_NE(rebuild->GetHelp().Find("the selected project"), wxNOT_FOUND);

  GetWorkspaceWnd()->GetTree()->SelectItem(FindWorkspaceItem(L"\\Solution\\default\\Phone"));
  const std::wstring pane = buildAll();
  EXPECT_NE(pane.find(L"[::Solution::default::Phone::3rd]"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_EQ(pane.find(L"[::Solution::default::Common::"), std::wstring::npos) << plat::toUtf8(pane);
}

// The projects of the workspace tree, in the tree's order.
std::vector<std::wstring> treeProjects(CCusTreeCtrl* tree, const wxTreeItemId& from) {
  std::vector<std::wstring> out;
  if (const WSNodeRecord* node = NodeOfItem(tree, from); node != nullptr && node->level == VKT_LEVEL_PROJECT) {
    out.push_back(node->nodePath);
    return out;
  }
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(from, cookie); c.IsOk(); c = tree->GetNextChild(from, cookie)) {
    for (const std::wstring& path : treeProjects(tree, c)) out.push_back(path);
  }
  return out;
}

// Every project of the example builds from the workspace tree as a user
// builds it: the project clicked and F5 pressed, and "Rebuild this AP"
// chosen from the menu of a right click on it. Both roads hand the project
// to the console tool, which builds that project (its banner names it) and
// no other; the two projects named "Common" once ended "Build failed !"
// there.
TEST_F(ConsoleF5, EveryProjectOfTheExampleBuildsFromTheTreeWithF5AndRebuildThisAP) {
  openDemo();
  const std::wstring demo = solution.substr(0, solution.rfind(L'/'));
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  const std::vector<std::wstring> projects = treeProjects(tree, tree->GetRootItem());
  ASSERT_EQ(projects, (std::vector<std::wstring>{L"\\Solution\\system\\global", L"\\Solution\\default\\Common",
                                                 L"\\Solution\\default\\Phone", L"\\Solution\\Gold\\Common"}));
  GetMainFrame()->Raise();
  wxUIActionSimulator sim;
  for (const std::wstring& project : projects) {
    const std::size_t cut = project.rfind(L'\\');
    const std::wstring name = project.substr(cut + 1);
    const std::wstring solutionPart = L"\\Solution\\";
    const std::wstring group = project.substr(solutionPart.size(), cut - solutionPart.size());
    // The project's linked file, in the solution's level of the .cus tree.
    const std::wstring linked =
        demo + L"/system/global/out_cus/default_section/demo/" + group + L"/" + name + L"/" + name + L".CUS";
    for (const bool rebuildThisAP : {false, true}) {
      SCOPED_TRACE(plat::toUtf8(project) + (rebuildThisAP ? " > Rebuild this AP" : " + F5"));
      plat::removeFile(linked);
      GetMessageWnd()->ClearText();
      const std::size_t windows = wxTopLevelWindows.GetCount();
      const wxTreeItemId item = FindWorkspaceItem(project);
      ASSERT_TRUE(item.IsOk());
      tree->EnsureVisible(item);
      pumpFor(50);
      wxRect rect;
      ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
      sim.MouseMove(tree->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
      pumpFor(50);
      if (rebuildThisAP) {
        ChooseFromPopups choose("Rebuild this AP");
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(pumpUntil([&] { return choose.chosen; }, 5000)) << "no menu with \"Rebuild this AP\"";
      } else {
        sim.MouseClick();
        ASSERT_TRUE(pumpUntil([&] { return tree->GetSelection() == item; }, 5000)) << "the click selected nothing";
        sim.KeyDown(WXK_F5);
        sim.KeyUp(WXK_F5);
      }
      const std::wstring pane = WaitForBuildEnd(windows);
      const std::wstring end = L"Build succeeded !\r\n";
      EXPECT_TRUE(pane.size() >= end.size() && pane.compare(pane.size() - end.size(), end.size(), end) == 0)
          << plat::toUtf8(pane);
      EXPECT_NE(pane.find(L"====== Build project " + project + L" ======"), std::wstring::npos) << plat::toUtf8(pane);
      EXPECT_EQ(pane.find(L"usage: vktconsole"), std::wstring::npos) << plat::toUtf8(pane);
      EXPECT_TRUE(plat::isRegularFile(linked)) << plat::toUtf8(linked);
      // Not the other project of that name.
      for (const std::wstring& other : projects) {
        if (other == project || other.substr(other.rfind(L'\\') + 1) != name) continue;
        // The pane writes a node path's "\" as "::".
        std::wstring lines = L"[";
        for (const wchar_t c : other + L"\\") lines += c == L'\\' ? std::wstring(L"::") : std::wstring(1, c);
        EXPECT_EQ(pane.find(lines), std::wstring::npos) << plat::toUtf8(pane);
      }
    }
  }
}

// A customer group made with the tree's own commands builds as the example's
// Gold does: a right click on the solution, "Add Theme (Customization) ...",
// "Silver" typed; a right click on Silver, "Add AP (Customization) ...",
// Common ticked; Save Solution; then F5 on Silver\Common and F5 on the
// solution (Build All). The new project's theme item has a customize file of
// its own, but its sources and headers stay in the base project's folders:
// its compile once missed demo_main_rs.h ("Generate theme.exe fail."), and
// the Add AP posted that its customize vdd category file was the base
// project's.
TEST_F(ConsoleF5, ACustomerGroupMadeWithTheTreesCommandsBuildsWithF5AndBuildAll) {
  openDemo();
  const std::wstring demo = solution.substr(0, solution.rfind(L'/'));
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  const std::wstring added = makeCustomerGroup(L"Silver", "Common");
  EXPECT_NE(added.find(L"Create customize project(s) finish.\r\n"), std::wstring::npos) << plat::toUtf8(added);
  EXPECT_EQ(added.find(L"[Error]"), std::wstring::npos) << plat::toUtf8(added);
  ASSERT_TRUE(FindWorkspaceItem(L"\\Solution\\Silver\\Common").IsOk());
  std::string listing;
  ASSERT_TRUE(plat::readFile(demo + L"/Silver/Silver.xml", listing));
  EXPECT_NE(listing.find("<ap name=\"Common\">.\\Common</ap>"), std::string::npos) << listing;
  ASSERT_TRUE(plat::isRegularFile(demo + L"/Silver/Common/project/theme/rs_list.xml"));

  const std::wstring level = demo + L"/system/global/out_cus/default_section/demo";
  const std::wstring end = L"Build succeeded !\r\n";
  const auto succeeded = [&](const std::wstring& pane) {
    return pane.size() >= end.size() && pane.compare(pane.size() - end.size(), end.size(), end) == 0;
  };
  // The node clicked and F5 pressed; the pane once the build has ended.
  const auto pressF5On = [&](const std::wstring& path) {
    const wxTreeItemId item = FindWorkspaceItem(path);
    ClickTreeItem(tree, item);
    EXPECT_TRUE(pumpUntil([&] { return tree->GetSelection() == item; }, 5000)) << "the click selected nothing";
    GetMessageWnd()->ClearText();
    const std::size_t windows = wxTopLevelWindows.GetCount();
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_F5);
    keys.KeyUp(WXK_F5);
    return WaitForBuildEnd(windows);
  };
  // F5 on the new project builds it alone.
  std::wstring pane = pressF5On(L"\\Solution\\Silver\\Common");
  EXPECT_TRUE(succeeded(pane)) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"====== Build project \\Solution\\Silver\\Common ======"), std::wstring::npos)
      << plat::toUtf8(pane);
  EXPECT_TRUE(plat::isRegularFile(level + L"/Silver/Common/Common.CUS"));
  EXPECT_TRUE(plat::isRegularFile(level + L"/Silver/Common/THEME/RS_DEMO_MAIN.cus"));

  // F5 on the solution: Build All, the outputs of the last build removed first.
  plat::removeTree(level + L"/Silver");
  pane = pressF5On(L"\\Solution");
  EXPECT_TRUE(succeeded(pane)) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"====== Build resource group \\Solution\\Silver ======"), std::wstring::npos)
      << plat::toUtf8(pane);
  EXPECT_TRUE(plat::isRegularFile(level + L"/Silver/Common/Common.CUS"));
  EXPECT_TRUE(plat::isRegularFile(level + L"/Silver/Common/THEME/RS_DEMO_MAIN.cus"));
  EXPECT_TRUE(plat::isRegularFile(level + L"/Gold/Common/Common.CUS"));
  // The one theme record, built from the base project's source.
  std::string silverRecord, baseRecord;
  ASSERT_TRUE(plat::readFile(level + L"/Silver/Common/THEME/RS_DEMO_MAIN.cus", silverRecord));
  ASSERT_TRUE(plat::readFile(level + L"/default/Common/THEME/RS_DEMO_MAIN.cus", baseRecord));
  EXPECT_FALSE(silverRecord.empty());
  EXPECT_EQ(silverRecord, baseRecord);
}

// Report > CUS Size builds the example from clean through the console and
// then shows the sizes of the files built: one line per category file in
// the pane and in the report file (the command once ended "succeeded"
// with no size anywhere).
TEST_F(ConsoleF5, TheCusSizeReportBuildsTheExampleAndShowsTheSizesOfItsFiles) {
  openDemo();
  GetMessageWnd()->ClearText();
  wxCommandEvent report(wxEVT_MENU, ID_REPORT_CUS_SIZE);
  GetMainFrame()->GetEventHandler()->ProcessEvent(report);
  ASSERT_TRUE(pumpUntil(
      [] {
        const std::wstring text = GetMessageWnd()->GetText();
        return text.find(L"Generate report succeeded !\r\n") != std::wstring::npos ||
               text.find(L"Generate report failed !\r\n") != std::wstring::npos;
      },
      120000))
      << plat::toUtf8(GetMessageWnd()->GetText());
  const std::wstring pane = GetMessageWnd()->GetText();
  ASSERT_NE(pane.find(L"Generate report succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  const std::wstring level =
      solution.substr(0, solution.rfind(L'/')) + L"/system/global/out_cus/default_section/demo";
  const std::wstring file = level + L"/cus_size_report.csv";
  std::string csv;
  ASSERT_TRUE(plat::readFile(file, csv));
  EXPECT_EQ(csv.rfind("ResGroup,App,category,item,size (bytes)\n", 0), 0u) << csv;
  // The string table's file, with the size it has on disk.
  const auto size = plat::fileSize(level + L"/system/global/LANGUAGE.CUS");
  ASSERT_TRUE(size.has_value());
  ASSERT_GT(*size, 0u);
  const std::string line = "system,global,string table,LANGUAGE," + std::to_string(*size);
  EXPECT_NE(csv.find(line + "\n"), std::string::npos) << csv;
  EXPECT_NE(pane.find(plat::fromUtf8(line) + L"\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"The .cus size report: " + file + L"\r\n"), std::wstring::npos) << plat::toUtf8(pane);
}

}  // namespace
