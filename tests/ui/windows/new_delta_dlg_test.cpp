// File > "New Delta Project..." on a copy of the example: the name is
// checked in the dialog, the model writes the delta project beside the base
// project's folder, and the studio names that file and the line its group
// file needs while the solution stays open.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/new_delta_dlg.h"
#include "studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class NewDeltaDlgTest : public StudioTest {
 protected:
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }
  // Opens the same solution file again and waits for its tree.
  void openDemoAgain() {
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
    pumpFor(50);
  }
};

// The fault pinned: the studio opened the new project's file as its solution,
// which the model refused, and the solution that was open was gone.
TEST_F(NewDeltaDlgTest, ARefusedNameKeepsTheDialogAndAGoodOneNamesTheNewProjectWhileTheSolutionStaysOpen) {
  openDemo();
  std::wstring shownBase;
  std::vector<wxString> afterEach;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewDeltaPrjDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shownBase = dlg->GetBaseEdit()->GetValue().ToStdWstring();
    for (const char* typed : {" Global ", "a b", "Cust1"}) {
      dlg->GetNameEdit()->ChangeValue(typed);
      dlg->OnBnClickedButtonNew();
      afterEach.push_back(boxes.empty() ? wxString() : boxes.back().text);
      if (dlg->GetFinishCode() == wxID_OK) break;
    }
    return dlg->GetFinishCode();
  });
  wxCommandEvent command(wxEVT_MENU, ID_NEW_DELTA_PROJECT);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  const std::wstring demo = solution.substr(0, solution.find_last_of(L'/'));
  EXPECT_EQ(shownBase, demo + L"/system/global/global.xml");
  ASSERT_EQ(afterEach.size(), 3u);
  EXPECT_EQ(afterEach[0], "Same name as BASE project!");
  EXPECT_EQ(afterEach[1], "Project name only contains [A-Z, a-z, 0-9, '_'].");
  ASSERT_FALSE(boxes.empty());
  const std::wstring file = demo + L"/system/Cust1/Cust1.xml";
  EXPECT_TRUE(plat::isRegularFile(file));
  // The box names the new project's file and the line its group file needs;
  // the solution it was made in stays open (a project file is no solution).
  const std::wstring box = boxes.back().text.ToStdWstring();
  EXPECT_EQ(box.rfind(L"Delta project creat successful!", 0), 0u) << plat::toUtf8(box);
  for (const std::wstring& named : {file, solution, demo + L"/system/system.xml",
                                    std::wstring(L"<ap name=\"Cust1\">.\\Cust1</ap>")})
    EXPECT_NE(box.find(named), std::wstring::npos) << plat::toUtf8(named) << "\n" << plat::toUtf8(box);
  pumpFor(100);
  EXPECT_NE(GetSolutionHandle(), nullptr);
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\global"));
  EXPECT_TRUE(g_app->IsSolutionUIEnabled());

  // Done as the box says, the new project opens with the solution.
  g_app->OnCloseSolution();
  const std::wstring groupFile = demo + L"/system/system.xml";
  std::string group;
  ASSERT_TRUE(plat::readFile(groupFile, group));
  const std::string line = "<ap name=\"global\">.\\global</ap>";
  group.insert(group.find(line) + line.size(), "\r\n\t\t\t<ap name=\"Cust1\">.\\Cust1</ap>");
  ASSERT_TRUE(plat::writeFileAtomic(groupFile, group));
  openDemoAgain();
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(L"\\Solution\\system\\Cust1\\lang\\ENGLISH"));
}

}  // namespace
