// Opening a solution on copies of the example: Ctrl+O as the File menu
// shows it, and every open that fails keeps the solution that was open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"

namespace vkt_ui_test {
namespace {

using namespace vkt::ui;

class OpenSolutionTest : public StudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) {
      SetFileChooserHandler({});
      GetAPDocManager()->CloseDocuments(true);
    }
    StudioTest::TearDown();
  }
  std::filesystem::path demoFolder() const { return std::filesystem::path(plat::toUtf8(solution)).parent_path(); }
  std::wstring demoFile(const char* relative) const { return plat::fromUtf8((demoFolder() / relative).string()); }
  static bool globalShown() {
    return GetWorkspaceWnd()->GetTreeWrapper() != nullptr &&
           GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\global");
  }
};

// The fault pinned: Ctrl+O ran the document manager's own open, which showed
// the chosen solution file as an empty text tab.
TEST_F(OpenSolutionTest, CtrlOOnAFreshStudioOpensTheChosenSolutionAsOpenSolutionDoes) {
  ASSERT_EQ(GetSolutionHandle(), nullptr);
  solution = copyDemo(dir);
  std::vector<wxString> asked;
  SetFileChooserHandler([&](const wxString&, const wxString& wildcard, long, const wxString&) {
    asked.push_back(wildcard);
    return wxString(solution);
  });
  GetMainFrame()->Raise();
  GetWorkspaceWnd()->GetTree()->SetFocus();
  pumpFor(100);
  if (wxGetTopLevelParent(wxWindow::FindFocus()) != GetMainFrame()) {
    GTEST_SKIP() << "the main window did not get the keyboard focus";
  }
  GetMessageWnd()->ClearText();
  wxUIActionSimulator keys;
  keys.Char('O', wxMOD_CONTROL);
  ASSERT_TRUE(pumpUntil(
      [] {
        return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
               GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
      },
      10000));
  pumpFor(50);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "VKT Project Files (*.xml)|*.xml|All Files (*.*)|*.*");
  EXPECT_TRUE(GetAPDocManager()->GetDocumentsVector().empty());
  EXPECT_TRUE(globalShown());
  EXPECT_TRUE(g_app->IsSolutionUIEnabled());
}

// The fault pinned: the studio closed the open solution before it tried the
// new file, so a file it could not open left no solution at all.
TEST_F(OpenSolutionTest, AFailedOpenKeepsTheOpenSolutionAndSaysWhy) {
  openDemo();
  const std::wstring english = demoFile("system/global_Res/lang/ENGLISH.xml");
  ASSERT_NE(GetAPDocManager()->OpenResource(english, L"\\Solution\\system\\global\\lang\\ENGLISH", 2), nullptr);
  Solution_setModified(1);
  CXSolutionRoot* handle = GetSolutionHandle();

  // Files that cannot be a solution are refused before anything closes:
  // the tab, the unsaved changes and the tree stay.
  struct Case {
    std::wstring path;
    std::wstring says;
  } cases[] = {
      {dir.file(L"missing.xml"), L"Project file not exist."},
      {demoFile("system/global/global.xml"),
       demoFile("system/global/global.xml") + L" is a project file, not a solution file"},
      {demoFile("system/system.xml"), demoFile("system/system.xml") + L" is a resource group file"},
      {demoFile("README.md"), demoFile("README.md") + L" is not a solution file: it cannot be read as XML."},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(GetMainFrame()->OpenSolution(c.path), 0) << plat::toUtf8(c.path);
    ASSERT_EQ(boxes.size(), 1u) << plat::toUtf8(c.path);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text.ToStdWstring().rfind(c.says, 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.Find("The open solution stays open."), wxNOT_FOUND) << boxes[0].text;
    pumpFor(50);
    EXPECT_EQ(GetSolutionHandle(), handle);
    EXPECT_TRUE(globalShown());
    EXPECT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(Solution_isModified(), 1);
  }

  // A solution file whose group cannot load fails in the model: the solution
  // that was open is read again, and the pane keeps why the other failed.
  Solution_setModified(0);
  std::string text;
  ASSERT_TRUE(plat::readFile(solution, text));
  const std::string gold = "<res_group name=\"Gold\">.\\Gold</res_group>";
  text.insert(text.find(gold) + gold.size(), "\r\n\t\t\t<res_group name=\"Ghost\">.\\Ghost</res_group>");
  const std::wstring broken = demoFile("broken.xml");
  ASSERT_TRUE(plat::writeFileAtomic(broken, text));
  boxes.clear();
  GetMessageWnd()->ClearText();
  ASSERT_EQ(GetMainFrame()->OpenSolution(broken), 1);
  ASSERT_TRUE(pumpUntil([&] { return GetMessageWnd()->GetText().find(L" stays open.\r\n") != std::wstring::npos; }));
  pumpFor(50);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Load solution failed!");
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_LT(pane.find(L"Load failed!\r\n"), pane.find(L"Load finished.\r\n")) << plat::toUtf8(pane);
  EXPECT_NE(pane.find(L"The solution " + solution + L" stays open.\r\n"), std::wstring::npos) << plat::toUtf8(pane);
  EXPECT_NE(GetSolutionHandle(), nullptr);
  EXPECT_TRUE(globalShown());
  EXPECT_TRUE(g_app->IsSolutionUIEnabled());
}

}  // namespace
}  // namespace vkt_ui_test
