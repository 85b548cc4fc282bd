// F5 (Build All) as a new user presses it: the shipped VKT.INI names the
// console build tool, which the program folder holds beside the studio, and
// the message pane shows the console's own lines before "Build succeeded !".
#include <filesystem>

#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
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
