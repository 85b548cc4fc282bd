// What the check-box tree and the editable grid mark over the toolkit's
// painting while the user drags: the tree's insert mark (with the
// separators' lines) and the grid's drop line, checked through the controls'
// state; the screenshots show them (the screen is shared with parallel
// tests, so no pixel is asserted).
#include <filesystem>

#include "control_test_frame.h"
#include "pump.h"
#include "window_shot.h"
#include "ui/controls/cus_tree_ctrl.h"
#include "ui/controls/grid_list.h"

namespace {

using namespace vkt::ui;

class DragMarksTest : public vkt_test::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    frame->Bind(EVT_CUS_TREECTRL_DROP_HOVER, [this](CusTreeCtrlEvent& e) {
      if (refuseHover) e.Veto();
    });
  }
  // Shows the frame above every other window, so the screen shows what it draws.
  void showOnTop() {
    wxTheApp->ProcessIdle();  // frames of earlier tests are deleted at idle time
    frame->Show();
    vkt_ui_test::pumpFor(200);
    frame->Raise();
    vkt_ui_test::pumpFor(200);
  }
  void TearDown() override {
    if (frame != nullptr) frame->Hide();
    ControlTest::TearDown();
  }
  bool refuseHover = false;
};

TEST_F(DragMarksTest, TheInsertMarkFollowsTheAcceptedTargetAndIsDrawnBelowIt) {
  auto* tree = new CCusTreeCtrl(frame, 1270, wxTR_HAS_BUTTONS | wxTR_SINGLE | wxTR_HIDE_ROOT);
  tree->SetSize(0, 0, 400, 300);
  const wxTreeItemId root = tree->AddRoot("root");
  CUSTREECTRLDATA d;
  const wxTreeItemId a = tree->InsertItem("alpha", root, -1, d);
  const wxTreeItemId sep = tree->InsertSeparator(a);
  const wxTreeItemId b = tree->InsertItem("beta", root, -1, d);
  const wxTreeItemId c = tree->InsertItem("gamma", root, -1, d);
  showOnTop();

  ASSERT_TRUE(tree->BeginDrag(c, false));
  struct Step {
    const char* what;
    wxTreeItemId target;
    bool shift;
    bool refused;
    wxTreeItemId mark;
  };
  tree->SetDragFlags(CUS_DRAG_DEFAULT | CUS_DRAG_SHIFT_CHILD);
  const Step steps[] = {
      {"after an item", a, false, false, a},
      {"a child drop highlights instead", b, true, false, wxTreeItemId()},
      {"a separator takes the mark even with Shift", sep, true, false, sep},
      {"a refused target has none", b, false, true, wxTreeItemId()},
      {"after the next accepted item", b, false, false, b},
  };
  for (const Step& s : steps) {
    refuseHover = s.refused;
    tree->DragOver(s.target, s.shift);
    EXPECT_EQ(tree->GetInsertMark(), s.mark) << s.what;
    wxRect rect;
    if (s.mark.IsOk() && tree->GetBoundingRect(s.mark, rect)) {
      EXPECT_EQ(tree->GetInsertMarkY(), rect.GetBottom()) << s.what;
    } else {
      EXPECT_EQ(tree->GetInsertMarkY(), -1) << s.what;
    }
  }
  tree->Refresh();
  vkt_ui_test::pumpFor(200);
  vkt_ui_test::saveShot("tree-insert-mark.png", vkt_ui_test::grabWindow(frame));

  tree->CancelDrag();
  EXPECT_FALSE(tree->GetInsertMark().IsOk());
}

TEST_F(DragMarksTest, TheGridsDropLineSitsOnTheTargetRowUntilTheDrop) {
  auto* grid = new CGridList(frame, wxID_ANY);
  grid->SetSize(0, 0, 400, 300);
  grid->AppendColumn("Name", wxLIST_FORMAT_LEFT, 200);
  for (int r = 0; r < 6; ++r) grid->InsertItem(r, wxString::Format("row%d", r));
  grid->EnableRowDrag(true);
  showOnTop();
  int dropped = -1;
  frame->Bind(EVT_GRIDLIST_DROP, [&](GridListEvent& e) { dropped = e.targetRow; });

  grid->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  grid->BeginRowDrag(0);
  grid->DragToRow(3);
  ASSERT_TRUE(grid->IsDropLineShown());
  vkt_ui_test::pumpFor(200);
  const wxPoint line = CGridList::GetDropLinePos();
  vkt_ui_test::saveShot("grid-drop-line.png", vkt_ui_test::grabWindow(frame));
  grid->DropRows();
  EXPECT_FALSE(grid->IsDropLineShown());
  ASSERT_GE(dropped, 0);
  wxRect target;
  ASSERT_TRUE(grid->GetItemRect(dropped, target));
  EXPECT_EQ(line, target.GetPosition());
}

}  // namespace
