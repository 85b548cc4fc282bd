// The check-box tree under an X server: selection guard, search, keys, the
// drag protocol with the parent's veto, branch copy and move, check boxes.
#include "ui/controls/cus_tree_ctrl.h"

#include "control_test_frame.h"
#include "libcommon/comm_debug.h"

namespace {

using namespace vkt::ui;

class CusTreeCtrlTest : public vkt_test::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (IsSkipped()) return;
    tree = new CCusTreeCtrl(frame, 1270, wxTR_HAS_BUTTONS | wxTR_SINGLE);
    frame->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { ++selChanges; });
    frame->Bind(EVT_CUS_TREECTRL_END_DRAG, [this](CusTreeCtrlEvent& e) {
      endDrags.push_back(e.item.IsOk());
      if (vetoDrop && e.item.IsOk()) e.Veto();
    });
    frame->Bind(EVT_CUS_TREECTRL_BEGIN_DRAG, [this](CusTreeCtrlEvent& e) {
      if (vetoBegin) e.Veto();
    });
    frame->Bind(EVT_CUS_TREECTRL_CHECKBOX_CLICKED, [this](CusTreeCtrlEvent&) { ++checkEvents; });
    frame->Bind(EVT_CUS_TREECTRL_ITEM_EXPANDED, [this](CusTreeCtrlEvent&) { ++expandEvents; });
    frame->Show();
  }
  wxTreeItemId add(const wxString& text, const wxTreeItemId& parent, bool enabled = true) {
    CUSTREECTRLDATA d;
    d.bEnabled = enabled;
    return tree->InsertItem(text, parent, -1, d);
  }
  // The children texts of an item, joined with ",".
  std::string kids(const wxTreeItemId& item) {
    std::string out;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie)) {
      if (!out.empty()) out += ",";
      out += tree->GetItemText(c).utf8_string();
    }
    return out;
  }

  CCusTreeCtrl* tree = nullptr;
  int selChanges = 0, checkEvents = 0, expandEvents = 0;
  std::vector<bool> endDrags;
  bool vetoDrop = false, vetoBegin = false;
};

TEST_F(CusTreeCtrlTest, WholeWordFindSkipsWordPartsAndNeverTestsTheStart) {
  const auto root = add("root", {});
  add("xab", root);
  add("ab_c", root);
  const auto dotted = add("x.ab", root);
  const auto digit = add("ab1", root);
  EXPECT_EQ(tree->FindItem("ab", false, true, true, false, root), dotted);
  EXPECT_EQ(tree->FindItem("ab", false, true, true, false, dotted), digit);
  EXPECT_FALSE(tree->FindItem("ab", false, true, true, false, digit).IsOk());
  EXPECT_EQ(tree->FindItem("ab", false, true, true, true, digit), dotted);  // wraps
  EXPECT_EQ(tree->FindItem("AB", true, true, false, false, root), wxTreeItemId());
  EXPECT_EQ(tree->FindItem("ab", false, false, true, false, digit), dotted);  // upwards

  tree->DeleteAllItems();
  const auto only = add("ab", {});
  EXPECT_FALSE(tree->FindItem("ab", false, true, false, true, only).IsOk());
}

TEST_F(CusTreeCtrlTest, DisabledItemIsNeverSelectedAndTheParentHearsOncePerChange) {
  const auto root = add("root", {});
  const auto a = add("a", root);
  const auto off = add("off", root, false);
  const auto c = add("c", root);
  add("tail", root, false);
  tree->ExpandAll();
  tree->SelectItem(a);
  selChanges = 0;
  tree->SelectItem(off);
  EXPECT_EQ(tree->GetSelection(), a);
  EXPECT_EQ(selChanges, 0);
  tree->SelectItem(a);  // already selected: nothing
  EXPECT_EQ(selChanges, 0);

  EXPECT_TRUE(tree->HandleKeyDown(WXK_DOWN, false));  // skips the disabled item
  EXPECT_EQ(tree->GetSelection(), c);
  EXPECT_EQ(selChanges, 1);
  EXPECT_TRUE(tree->HandleKeyDown(WXK_DOWN, false));  // only a disabled item follows
  EXPECT_EQ(tree->GetSelection(), c);
  EXPECT_EQ(selChanges, 1);
}

TEST_F(CusTreeCtrlTest, ExpandTellsTheParentOnlyForEnabledItemsWhoseFlagChanged) {
  const auto root = add("root", {});
  const auto p = add("p", root);
  add("p1", p);
  const auto off = add("off", root, false);
  add("off1", off);
  tree->Expand(root, CCusTreeCtrl::TVE_EXPAND);
  expandEvents = 0;
  tree->Expand(p, CCusTreeCtrl::TVE_EXPAND);
  tree->Expand(p, CCusTreeCtrl::TVE_EXPAND);
  EXPECT_EQ(expandEvents, 1);
  EXPECT_TRUE(tree->GetHasBeenExpanded(p));
  tree->Expand(off, CCusTreeCtrl::TVE_EXPAND);  // the tree expands, the record is not told
  EXPECT_TRUE(tree->wxTreeCtrl::IsExpanded(off));
  EXPECT_EQ(expandEvents, 1);
  EXPECT_FALSE(tree->GetHasBeenExpanded(off));
}

TEST_F(CusTreeCtrlTest, DropPlacementCopyAndVeto) {
  // root > p > {a, b > {b1}, c}
  const auto root = add("root", {});
  const auto p = add("p", root);
  const auto a = add("a", p);
  const auto b = add("b", p);
  add("b1", b);
  const auto c = add("c", p);
  tree->Expand(root, CCusTreeCtrl::TVE_EXPAND);
  tree->Expand(p, CCusTreeCtrl::TVE_EXPAND);
  tree->Expand(b, CCusTreeCtrl::TVE_EXPAND);

  // On the dragged item's parent: first there.
  ASSERT_TRUE(tree->BeginDrag(c, false));
  wxTreeItemId moved = tree->DropOn(p, false, false);
  ASSERT_TRUE(moved.IsOk());
  EXPECT_EQ(kids(p), "c,a,b");
  EXPECT_EQ(tree->GetSelection(), moved);

  // On an expanded item with children: first under it.
  ASSERT_TRUE(tree->BeginDrag(a, false));
  ASSERT_TRUE(tree->DropOn(b, false, false).IsOk());
  EXPECT_EQ(kids(p), "c,b");
  EXPECT_EQ(kids(b), "a,b1");

  // Elsewhere after the target; Ctrl with the default flags copies.
  ASSERT_TRUE(tree->BeginDrag(moved, true));
  ASSERT_TRUE(tree->DropOn(b, true, false).IsOk());  // b is expanded: first under b
  EXPECT_EQ(kids(b), "c,a,b1");
  EXPECT_EQ(kids(p), "c,b");  // the source stays

  // Ctrl pressed and released over a drop target turns the move into a
  // copy and back.
  ASSERT_TRUE(tree->BeginDrag(moved, false));
  EXPECT_FALSE(tree->IsDragCopying());
  tree->HandleKeyDown(WXK_CONTROL, true);
  EXPECT_FALSE(tree->IsDragCopying());  // no drop target yet
  ASSERT_TRUE(tree->DragOver(root, false));
  tree->HandleKeyDown(WXK_CONTROL, true);
  EXPECT_TRUE(tree->IsDragCopying());
  tree->HandleKeyUp(WXK_CONTROL);
  EXPECT_FALSE(tree->IsDragCopying());
  tree->CancelDrag();

  // The parent's veto of the drop changes nothing.
  vetoDrop = true;
  ASSERT_TRUE(tree->BeginDrag(moved, false));
  EXPECT_FALSE(tree->DropOn(root, false, false).IsOk());
  EXPECT_EQ(kids(p), "c,b");
  vetoDrop = false;

  // A drop inside the dragged branch is refused with the cancelling notice.
  endDrags.clear();
  ASSERT_TRUE(tree->BeginDrag(b, false));
  wxTreeItemIdValue cookie;
  EXPECT_FALSE(tree->DropOn(tree->GetFirstChild(b, cookie), false, false).IsOk());
  ASSERT_EQ(endDrags.size(), 1u);
  EXPECT_FALSE(endDrags[0]);
  EXPECT_FALSE(tree->IsDragging());

  // A vetoed start and a no-drag item start nothing (`c` went with the first
  // move: `moved` is its item now).
  vetoBegin = true;
  EXPECT_FALSE(tree->BeginDrag(moved, false));
  vetoBegin = false;
  CUSTREECTRLDATA fixed;
  fixed.bNoDrag = true;
  EXPECT_FALSE(tree->BeginDrag(tree->InsertItem("fixed", root, -1, fixed), false));
}

TEST_F(CusTreeCtrlTest, FaultsOfTheCallerGoToTheDiagnosticOutput) {
  std::vector<std::wstring> lines;
  commDebugOutput_setCaptureForTesting([&](const std::wstring& line) { lines.push_back(line); });
  const auto root = add("root", {});
  const auto a = add("a", root);
  tree->Expand(root, 99);
  tree->SetDragFlags(CUS_DRAG_SLOW_SCROLL | CUS_DRAG_NORMAL_SCROLL);
  tree->AutoScroll(0);
  ASSERT_TRUE(tree->BeginDrag(a, false));
  tree->DropOn(a, false, false);
  commDebugOutput_setCaptureForTesting({});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], L"ERROR bad nCode=99");
  EXPECT_EQ(lines[1], L"ERROR - only one speed flag should be set");
  EXPECT_EQ(lines[2].rfind(L"ERROR can't drop on ", 0), 0u);
}

TEST_F(CusTreeCtrlTest, DeletingABranchFreesEveryRecordOnceAndSeparatorsKeepTheirCount) {
  const auto root = add("root", {});
  const int before = CUSTREECTRLDATA::Alive();
  const auto top = add("top", root);
  const auto mid = add("mid", top);
  const auto low = add("low", mid);
  add("leaf", low);
  add("leaf2", low);
  const auto sep = tree->InsertSeparator(mid);
  EXPECT_EQ(tree->GetSeparatorCount(top), 1);
  EXPECT_FALSE(tree->SetCusItemText(sep, "text"));
  tree->SetItemText(sep, "text");
  EXPECT_EQ(tree->GetItemText(sep), "");
  EXPECT_EQ(CUSTREECTRLDATA::Alive(), before + 6);
  EXPECT_TRUE(tree->DeleteItem(sep));
  EXPECT_EQ(tree->GetSeparatorCount(top), 0);
  EXPECT_TRUE(tree->DeleteItem(top));
  EXPECT_EQ(CUSTREECTRLDATA::Alive(), before);
  EXPECT_EQ(tree->GetChildrenCount(wxTreeItemId()), 0u);
}

TEST_F(CusTreeCtrlTest, CheckBoxesToggleWithSpaceButNeverOnADisabledItem) {
  tree->Initialize(true, false);
  const auto root = add("root", {});
  const auto on = add("on", root);
  const auto off = add("off", root, false);
  tree->ExpandAll();
  tree->SelectItem(on);
  EXPECT_TRUE(tree->HandleChar(WXK_SPACE));
  EXPECT_TRUE(tree->GetCheck(on));
  EXPECT_EQ(checkEvents, 1);

  EXPECT_FALSE(tree->SetCheck(off, true));
  wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, off);
  int parentClicks = 0;
  frame->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [&](wxTreeEvent&) { ++parentClicks; });
  tree->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(tree->GetCheck(off));
  EXPECT_EQ(parentClicks, 0);
  EXPECT_EQ(checkEvents, 1);

  // Without check boxes Space does nothing and checks answer FALSE.
  tree->Initialize(false, false);
  const auto plain = add("plain", {});
  tree->SelectItem(plain);
  EXPECT_FALSE(tree->HandleChar(WXK_SPACE));
  EXPECT_FALSE(tree->SetCheck(plain, true));
}

TEST_F(CusTreeCtrlTest, RightClickCancelsAndTooltipsAskTheParentFirst) {
  // A right click with no drag still tells the parent, without an item.
  wxMouseEvent right(wxEVT_RIGHT_DOWN);
  tree->GetEventHandler()->ProcessEvent(right);
  ASSERT_EQ(endDrags.size(), 1u);
  EXPECT_FALSE(endDrags[0]);

  // Tooltips are the test tree's own: the parent hears first and may take over.
  tree->Initialize(false, true);
  const auto r2 = add("root", {});
  const auto n2 = add("noted", r2);
  tree->SetItemNote(n2, "line one\nline two", 200);
  tree->ExpandAll();
  std::vector<wxString> asked;
  bool takeOver = false;
  frame->Bind(EVT_CUS_TREECTRL_DISPLAY_TOOLTIP, [&](CusTreeCtrlEvent& e) {
    asked.push_back(e.tooltip);
    if (takeOver) e.Veto();
  });
  tree->HoverItem(n2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "line one\nline two");
  EXPECT_EQ(tree->GetToolTipText(), "line one\nline two");
  takeOver = true;
  tree->HoverItem(r2);  // the parent shows its own: the control shows nothing new
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(tree->GetToolTipText(), "line one\nline two");
}

}  // namespace
