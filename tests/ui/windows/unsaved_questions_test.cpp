// The questions "Save solution before build ?" and "Project has been
// modified. Do you want to save project ?" after the workspace tree's
// structure edits, on roads a user takes on a copy of the example: a delete
// or a rename writes its own files as it goes, so after it alone neither
// question comes, and the next session finds the edit on disk. A change no
// save has written yet (the VDF Setting's include path, an editor's string)
// still brings the question after such an edit, and Yes writes it.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../logic/lang_fake_model.h"
#include "customer_group_road.h"
#include "example_edits.h"
#include "platform/fs.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "tree_edits.h"
#include "ui/logic/commands.h"
#include "ui/shell/choosers.h"

namespace unsaved_questions {

using namespace vkt::ui;
using namespace vkt_ui_test;

const wxString kBuildQuestion = "Save solution before build ?";
const wxString kCloseQuestion = "Project has been modified. Do you want to save project ?";
const std::wstring kVdfCate = L"\\Solution\\system\\global\\vdd";

class UnsavedQuestionsTest : public ExampleStudioTest {
 protected:
  void SetUp() override {
    ExampleStudioTest::SetUp();
    if (g_app == nullptr) return;
    // "Rebuild this AP" runs the console build tool the program folder ships.
    std::filesystem::copy_file(VKT_CONSOLE_PROGRAM,
                               std::filesystem::path(plat::toUtf8(plat::programDir())) / "vktconsole");
  }
  void TearDown() override {
    if (g_app != nullptr) SetFileChooserHandler({});
    ExampleStudioTest::TearDown();
  }
  // The questions asked since the last look, in their order.
  std::vector<wxString> questions() {
    std::vector<wxString> asked;
    for (const Box& b : boxes)
      if (b.text == kBuildQuestion || b.text == kCloseQuestion) asked.push_back(b.text);
    boxes.clear();
    return asked;
  }
  static void menu(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(GetMainFrame());
    GetMainFrame()->ProcessWindowEvent(command);
    pumpFor(50);
  }

  // A right click on Gold\Common, "Rebuild this AP"; waits for the build's
  // end.
  static void rebuildGold() {
    GetMessageWnd()->ClearText();
    const std::size_t windows = wxTopLevelWindows.GetCount();
    ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(L"\\Solution\\Gold\\Common"), "Rebuild this AP");
    const std::wstring pane = WaitForBuildEnd(windows);
    EXPECT_NE(pane.find(L"Build succeeded !\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  }
  // Open Solution, the other copy chosen.
  void openOther() {
    vkt_test::copyExampleSolution(std::filesystem::path(plat::toUtf8(other.path())) / "demo");
    const std::wstring file =
        plat::fromUtf8((std::filesystem::path(plat::toUtf8(other.path())) / "demo" / "demo.xml").string());
    SetFileChooserHandler([file](const wxString&, const wxString&, long, const wxString&) { return wxString(file); });
    GetMessageWnd()->ClearText();
    menu(ID_OPEN_SOLUTION);
    EXPECT_TRUE(pumpUntil([&] {
      return OpenSolutionFile() == file && GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }
  // The copy opened again, as the next session opens it.
  void reopen() {
    Solution_setModified(0);
    g_app->OnCloseSolution();
    pumpFor(20);
    openSolution();
  }
  // A file of the open copy, as it is on disk.
  std::string read(const wchar_t* file) const {
    std::string bytes;
    plat::readFile(solution.substr(0, solution.rfind(L'/') + 1) + file, bytes);
    return bytes;
  }

  vkt_test::TempDir other;
};

// After the edit alone no question comes, and the edit is on disk.
TEST_F(UnsavedQuestionsTest, AStructureEditThatWroteItsFilesLeavesNothingToAskAbout) {
  struct Road {
    const char* name;
    std::function<void()> edit;
    std::function<void()> then;
    // After a reopen of the copy: the edit is there.
    std::function<void()> kept;
  };
  const Road roads[] = {
      {"Bronze > Delete, then Gold > Common > Rebuild this AP",
       [] {
         makeCustomerGroup(L"Bronze", "Common");
         ASSERT_TRUE(FindWorkspaceItem(L"\\Solution\\Bronze\\Common").IsOk());
         DeleteFromTreeMenu(L"\\Solution\\Bronze");
       },
       [] { rebuildGold(); },
       [this] {
         EXPECT_FALSE(FindWorkspaceItem(L"\\Solution\\Bronze").IsOk());
         EXPECT_EQ(read(L"demo.xml").find("Bronze"), std::string::npos);
       }},
      {"Gold > Common > Delete, then Open Solution", [] { DeleteFromTreeMenu(L"\\Solution\\Gold\\Common"); },
       [this] { openOther(); },
       [] {
         EXPECT_TRUE(FindWorkspaceItem(L"\\Solution\\Gold").IsOk());
         EXPECT_FALSE(FindWorkspaceItem(L"\\Solution\\Gold\\Common").IsOk());
       }},
      {"default rs_list F2, then Close Solution",
       [] { RenameWithF2(L"\\Solution\\default\\Common\\theme\\rs_list", "rs_main"); },
       [] {
         menu(ID_CLOSE_SOLUTION);
         EXPECT_EQ(GetSolutionHandle(), nullptr);
       },
       [this] {
         EXPECT_TRUE(FindWorkspaceItem(L"\\Solution\\default\\Common\\theme\\RS_MAIN").IsOk());
         EXPECT_NE(read(L"default/Common/project/Themes.xml").find("<item>RS_MAIN</item>"), std::string::npos);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (&road != &roads[0]) openFreshCopy();
    answer = wxYES;
    road.edit();
    boxes.clear();
    road.then();
    EXPECT_EQ(questions(), std::vector<wxString>{});
    reopen();
    road.kept();
  }
}

// A change no save wrote yet is asked about after such an edit as before;
// Yes writes it.
TEST_F(UnsavedQuestionsTest, AChangeNotSavedYetIsStillAskedAboutAfterAStructureEdit) {
  // The VDF Setting's include path, then default's rs_list renamed: Close
  // Solution asks, Yes writes the path.
  AddCategorySettingValue(kVdfCate, "vdf_inc_kept");
  RenameWithF2(L"\\Solution\\default\\Common\\theme\\rs_list", "rs_main");
  boxes.clear();
  answer = wxYES;
  menu(ID_CLOSE_SOLUTION);
  EXPECT_EQ(questions(), std::vector<wxString>{kCloseQuestion});
  EXPECT_EQ(GetSolutionHandle(), nullptr);
  openSolution();
  std::deque<std::wstring> paths;
  ASSERT_EQ(VDDCate_getIncPath(Solution_rootNode(GetSolutionHandle()), kVdfCate, paths), VKT_SUCCESS);
  EXPECT_EQ(paths, std::deque<std::wstring>{L"vdf_inc_kept"});

  // An editor's string not saved, then Gold > Common > Delete: the build
  // asks; Yes writes the string before the build.
  ASSERT_NE(EditEnglishOk("Fine"), nullptr);
  DeleteFromTreeMenu(L"\\Solution\\Gold\\Common");
  boxes.clear();
  const std::size_t windows = wxTopLevelWindows.GetCount();
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(L"\\Solution\\default\\Common"),
                     "Rebuild this AP");
  WaitForBuildEnd(windows);
  EXPECT_EQ(questions(), std::vector<wxString>{kBuildQuestion});
  EXPECT_NE(read(L"system/global_Res/lang/ENGLISH.xml").find(plat::toUtf8(escText(L"Fine"))), std::string::npos);
}

}  // namespace unsaved_questions
