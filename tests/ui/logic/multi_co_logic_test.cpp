/*
 * Checks the rules by which compile options are assigned to and removed from a selection of items.
 * Each option has a unit in a map, and its state number together with the mode decides what an
 * assign or a remove does to it. The tests put a unit into a chosen state, call the logic, then
 * read the outcome, the new state and the recorded action back from the same unit. The last test
 * covers the texts built from the units and their item lists.
 */
#include "ui/logic/multi_co_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

// The map owns the unit, so the returned pointer holds only while the entry stays. The option must
// not be in the map yet, since emplace would not store a second unit under the same key. The
// default action 2 differs from the 0 and 1 that assign and remove write, so a missed write shows.
_MULTI_CO_UNIT* add(MultiCOUnitMap& m, const std::wstring& option, int state, int action = 2) {
  auto u = std::make_unique<_MULTI_CO_UNIT>();
  u->option = option;
  u->originalState = u->prevState = u->state = state;
  u->action = action;
  auto* raw = u.get();
  m.emplace(option, std::move(u));
  return raw;
}

TEST(MultiCOLogic, ListsAndGreyRows) {
  EXPECT_TRUE(MultiCOAvailable(L"A"));
  // An && after the start makes the option unavailable; one at the very start does not.
  EXPECT_FALSE(MultiCOAvailable(L"A && B"));
  EXPECT_TRUE(MultiCOAvailable(L"&&A"));
  EXPECT_TRUE(MultiCOAssigned(0));
  EXPECT_TRUE(MultiCOAssigned(5));
  EXPECT_FALSE(MultiCOAssigned(6));
  EXPECT_TRUE(MultiCOGrey(3));
  EXPECT_FALSE(MultiCOGrey(2));
}

TEST(MultiCOLogic, AssignMovesStatesByMode) {
  struct Case {
    int mode, state;
    MultiCOAssign outcome;
    int after;
  };
  // In mode 2, states 4 and 5 go to 2, while 1 and 2 keep their number and still count as Changed.
  const Case cases[] = {
      {1, 3, MultiCOAssign::Changed, 0}, {1, 6, MultiCOAssign::Changed, 0}, {1, 0, MultiCOAssign::AlreadyAssigned, 0},
      {2, 3, MultiCOAssign::Changed, 0}, {2, 6, MultiCOAssign::Changed, 0}, {2, 4, MultiCOAssign::Changed, 2},
      {2, 5, MultiCOAssign::Changed, 2}, {2, 2, MultiCOAssign::Changed, 2}, {2, 1, MultiCOAssign::Changed, 1},
  };
  for (const Case& c : cases) {
    MultiCOUnitMap m;
    _MULTI_CO_UNIT* u = add(m, L"A", c.state);
    EXPECT_EQ(MultiCOAssignEntry(m, L"A", c.mode), c.outcome);
    EXPECT_EQ(u->state, c.after) << c.mode << " " << c.state;
    if (c.outcome == MultiCOAssign::Changed) {
      EXPECT_EQ(u->prevState, c.state);
      EXPECT_EQ(u->action, 0);
    }
  }
  MultiCOUnitMap m;
  EXPECT_EQ(MultiCOAssignEntry(m, L"", 1), MultiCOAssign::Nothing);
  // An option with no unit yet gets one, in state 0.
  EXPECT_EQ(MultiCOAssignEntry(m, L"A && B", 1), MultiCOAssign::Created);
  EXPECT_EQ(m.at(L"A && B")->state, 0);
}

TEST(MultiCOLogic, RemoveInADeltaProjectKeepsWhatTheBaseCarries) {
  struct Case {
    int mode, state;
    MultiCORemove outcome;
    int after;
  };
  // In mode 2, states 1 and 4 stay put with a warning, 2 and 5 fall back to 4, and 0 and 3 go to 6
  // as in mode 1.
  const Case cases[] = {
      {1, 3, MultiCORemove::Removed, 6}, {1, 0, MultiCORemove::Removed, 6},
      {2, 1, MultiCORemove::KeptWithWarning, 1}, {2, 4, MultiCORemove::KeptWithWarning, 4},
      {2, 2, MultiCORemove::Kept, 4}, {2, 5, MultiCORemove::Kept, 4},
      {2, 0, MultiCORemove::Removed, 6}, {2, 3, MultiCORemove::Removed, 6},
  };
  for (const Case& c : cases) {
    MultiCOUnitMap m;
    _MULTI_CO_UNIT* u = add(m, L"A", c.state);
    EXPECT_EQ(MultiCORemoveEntry(m, L"A", c.mode), c.outcome);
    EXPECT_EQ(u->state, c.after);
    // The action is recorded even when the option is kept.
    EXPECT_EQ(u->action, 1);
  }
}

TEST(MultiCOLogic, ApplyAllOnAndOffRestoresUntouchedUnits) {
  MultiCOUnitMap m;
  add(m, L"A", 3);
  add(m, L"B", 4);
  add(m, L"C", 5);
  add(m, L"D", 6);
  add(m, L"E", 1);
  // D, in state 6, is not assigned, so it is neither listed nor changed.
  EXPECT_EQ(MultiCOApplyAllOn(m), (std::vector<std::wstring>{L"A", L"B", L"C", L"E"}));
  EXPECT_EQ(m[L"A"]->state, 0);
  EXPECT_EQ(m[L"B"]->state, 2);
  EXPECT_EQ(m[L"C"]->state, 2);
  // Off brings back the state from before On: B and C both stood at 2, yet return to 4 and 5.
  EXPECT_EQ(MultiCOApplyAllOff(m), (std::vector<std::wstring>{L"A", L"B", L"C", L"E"}));
  EXPECT_EQ(m[L"A"]->state, 3);
  EXPECT_EQ(m[L"B"]->state, 4);
  EXPECT_EQ(m[L"C"]->state, 5);
  EXPECT_EQ(m[L"D"]->state, 6);
}

TEST(MultiCOLogic, TextsAreBuiltWhole) {
  EXPECT_EQ(MultiCOSelectedText({L"ID_1"}), L"Total selected items: 1\r\nID_1\r\n");
  EXPECT_EQ(MultiCOSelectedText({L"a", L"b"}), L"Total selected items: 2\r\na, b\r\n");
  std::deque<std::wstring> many(20000, L"IMAGE_ID_LONG");
  // "Total selected items: 20000\r\n", the IDs with their separators, "\r\n": nothing cut.
  EXPECT_EQ(MultiCOSelectedText(many).size(), 29u + 20000 * 13 + 19999 * 2 + 2);

  _MULTI_CO_UNIT u;
  u.option = L"A";
  u.state = 3;
  u.items = {L"ID1", L"ID2"};
  // The state picks the list: 3 takes the unit's own items, 0 the whole list passed in, 4 the base
  // items.
  EXPECT_EQ(MultiCOItemListText(u, {L"ID1", L"ID2", L"ID3"}), L"Total 2 items has \"A\":\r\nID1,\r\nID2");
  u.state = 0;
  EXPECT_EQ(MultiCOItemListText(u, {L"ID1", L"ID2", L"ID3"}), L"Total 3 items has \"A\":\r\nID1,\r\nID2,\r\nID3");
  u.state = 4;
  u.baseItems = {L"B1"};
  EXPECT_EQ(MultiCOItemListText(u, {}), L"Total 1 items has \"A\":\r\nB1");
  EXPECT_EQ(MultiCOBaseWarningText(u),
            L"This compile option (A) is built on Base project for following item(s):\nB1\n\nYou can not remove it "
            L"from Delta project!");
}

}  // namespace
