// The studio with the example behind a SpySolution, for the window tests of
// the workspace tree's commands: the spy records each command and path and
// can refuse or answer chosen ones.
#pragma once

#include "spy_solution.h"
#include "studio_fixture.h"
#include "ui/logic/solution_handle.h"

namespace vkt_ui_test {

class SpyStudioTest : public StudioTest {
 protected:
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }

  // Opens a copy of the example through the spy and fills the tree.
  void openSpy() {
    solution = copyDemo(dir);
    prepareCopy();
    spy = new SpySolution;
    AdoptSolutionHandle(spy);
    ASSERT_EQ(Solution_open(spy, solution), VKT_SUCCESS);
    ASSERT_TRUE(ws()->BuildWorkspaceTree());
    g_app->EnableSolutionUI();
    Solution_setModified(0);
    spy->seen.clear();
  }
  // Changes the copy of the example before it opens.
  virtual void prepareCopy() {}
  CWSFrame* ws() { return GetWorkspaceWnd(); }
  CWSDeltaTreeCtrl* tree() { return ws()->GetTreeWrapper(); }

  SpySolution* spy = nullptr;
};

}  // namespace vkt_ui_test
