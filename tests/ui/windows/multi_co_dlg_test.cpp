// The multiple compile option editor and the multi-add message, created
// without a modal loop.
#include "ui/controls/multi_co_dlg.h"

#include "control_test_frame.h"
#include "ui/controls/msg_list.h"

namespace {

using namespace vkt::ui;

// Drives the option dialog and the message list by calling their handlers directly, with no modal
// loop. Each option test fills a map of option units, hands it to the dialog before OnInitDialog,
// then acts through the option panel. Results are read back from the controls, from the captured
// message boxes and from the same map, which the dialog changes in place.
class MultiCODlgTest : public vkt_test::ControlTest {
 protected:
  // All three state fields start equal, so a unit begins as unchanged and a later difference in
  // state comes from the dialog.
  void unit(const std::wstring& option, int state, std::deque<std::wstring> items = {},
            std::deque<std::wstring> base = {}) {
    auto u = std::make_unique<_MULTI_CO_UNIT>();
    u->option = option;
    u->description = option + L" description";
    u->originalState = u->prevState = u->state = state;
    u->items = std::move(items);
    u->baseItems = std::move(base);
    units.emplace(option, std::move(u));
  }
  // Gives -1 when no row has exactly this text, which the tests also use to prove that a row is
  // gone.
  long row(CGridList* list, const wxString& text) {
    for (long i = 0; i < list->GetItemCount(); ++i) {
      if (list->GetItemText(i) == text) return i;
    }
    return -1;
  }

  // Must outlive the dialog, which works on these units rather than on a copy.
  MultiCOUnitMap units;
};

TEST_F(MultiCODlgTest, PartlyCarriedOptionIsGreyAndListsItsRecords) {
  // A is carried by two of the three selected items, so its row is assigned but grey. B in state 6
  // is listed only as available.
  unit(L"A", 3, {L"ID1", L"ID3"});
  unit(L"B", 6);
  CMultiCODlg dlg(frame);
  dlg.SetProjectMode(MULTI_CO_MODE_PLAIN);
  dlg.SetSelectedItems({L"ID1", L"ID2", L"ID3"});
  dlg.SetOptionUnits(units);
  dlg.OnInitDialog();
  CompileOptionPanel& options = dlg.GetOptionPanel();
  const CompileOptionPanel::Parts& ui = options.GetParts();
  EXPECT_EQ(dlg.GetSelectedEdit()->GetValue(), "Total selected items: 3\r\nID1, ID2, ID3\r\n");
  EXPECT_EQ(ui.available->GetItemCount(), 2);
  ASSERT_EQ(ui.assigned->GetItemCount(), 1);
  EXPECT_TRUE(dlg.IsRowGrey(0));
  dlg.OnAssignedDblClick(0);
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Item List: Total 2 items has \"A\":\r\nID1,\r\nID3"}));
  EXPECT_EQ(ui.description->GetValue(), "A description");

  // ">>" for A and B together assigns one combined entry, never listed as available.
  ui.available->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ui.available->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  options.OnAvailableClick(1);
  options.OnAssign();
  // Stops the test here if the entry is missing, since the indexing below would insert a null unit
  // and dereference it.
  ASSERT_TRUE(units.count(L"A && B"));
  EXPECT_EQ(units[L"A && B"]->action, 0);
  EXPECT_NE(row(ui.assigned, "A && B"), -1);
  EXPECT_EQ(ui.available->GetItemCount(), 2);
  EXPECT_EQ(ui.result->GetValue(), "(A) || (A && B)");

  // "<<" on A in mode 1 removes the row: state 6, action 1.
  options.OnAssignedClick(static_cast<int>(row(ui.assigned, "A")));
  // A goes from state 3 to 6, the state B started with as an unassigned option.
  options.OnRemove();
  EXPECT_EQ(row(ui.assigned, "A"), -1);
  EXPECT_EQ(units[L"A"]->state, 6);
  EXPECT_EQ(units[L"A"]->action, 1);
}

TEST_F(MultiCODlgTest, DeltaBaseOptionStaysWithAWarningAndApplyAllRestores) {
  unit(L"BASE", 1, {}, {L"ID1", L"ID2"});
  unit(L"SOME", 3, {L"ID1"});
  unit(L"MIX", 5, {L"ID1"}, {L"ID2"});
  CMultiCODlg dlg(frame);
  dlg.SetProjectMode(MULTI_CO_MODE_DELTA);
  dlg.SetSelectedItems({L"ID1"});
  dlg.SetOptionUnits(units);
  dlg.OnInitDialog();
  CompileOptionPanel& options = dlg.GetOptionPanel();
  const CompileOptionPanel::Parts& ui = options.GetParts();
  EXPECT_EQ(dlg.GetSelectedEdit()->GetValue(), "Total selected items: 1\r\nID1\r\n");

  // The row is looked up by text, so the test does not depend on the list's order.
  options.OnAssignedClick(static_cast<int>(row(ui.assigned, "BASE")));
  options.OnRemove();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            L"Warning: This compile option (BASE) is built on Base project for following item(s):\nID1,\r\nID2\n\nYou can "
            L"not remove it from Delta project!");
  EXPECT_NE(row(ui.assigned, "BASE"), -1);
  EXPECT_EQ(units[L"BASE"]->state, 1);

  // Setting the box from code sends no event, so the handler is called by hand.
  dlg.GetApplyAll()->SetValue(true);
  dlg.OnApplyAll();
  EXPECT_FALSE(dlg.IsKeepOriginal());
  EXPECT_TRUE(ui.result->IsShown());
  // Ticking turns 3 into 0 and 5 into 2; unticking brings back 3 and 5.
  EXPECT_EQ(units[L"SOME"]->state, 0);
  EXPECT_EQ(units[L"MIX"]->state, 2);
  for (long i = 0; i < ui.assigned->GetItemCount(); ++i) EXPECT_FALSE(dlg.IsRowGrey(static_cast<int>(i)));
  dlg.GetApplyAll()->SetValue(false);
  dlg.OnApplyAll();
  EXPECT_TRUE(dlg.IsKeepOriginal());
  EXPECT_EQ(units[L"SOME"]->state, 3);
  EXPECT_EQ(units[L"MIX"]->state, 5);
  EXPECT_FALSE(ui.result->IsShown());
}

TEST_F(MultiCODlgTest, MessageListShowsBothTextsWhole) {
  CMsgList dlg(frame);
  // 70000 characters is more than 65535, so text cut at a 16-bit length would fail the check.
  const wxString many(wxString('x', 70000));
  dlg.SetSuccessText(many);
  dlg.SetErrorText("bad.png\r\n");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetSuccessEdit()->GetValue().length(), 70000u);
  EXPECT_EQ(dlg.GetErrorEdit()->GetValue(), "bad.png\r\n");
}

}  // namespace
