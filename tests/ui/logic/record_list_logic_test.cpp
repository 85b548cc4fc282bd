/*
 * Checks the rules behind the record list: how name paths split, when an emptied folder goes away,
 * how a range is ordered, and which menu entries appear. The menu is built from a query alone, so
 * each case fills in mode, title, state and counts and then looks up single entries by command.
 */
#include "ui/logic/record_list_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

// Returns null when the menu lacks the command, which differs from a disabled entry. The pointer
// leads into the given vector and is valid only as long as that lives.
const RecordMenuEntry* entry(const std::vector<RecordMenuEntry>& m, int command) {
  for (const auto& e : m) {
    if (e.command == command) return &e;
  }
  return nullptr;
}

TEST(RecordListLogic, StatesNamePathsAndFolderTidying) {
  // Images 2 and 4 stand one above their states, while 7 passes through unchanged.
  EXPECT_EQ(ImageToState(2), 1);
  EXPECT_EQ(ImageToState(4), 3);
  EXPECT_EQ(ImageToState(7), 7);
  EXPECT_EQ(SplitNamePath(L"IMAGE\\1. System\\logo"), (std::vector<std::wstring>{L"IMAGE", L"1. System", L"logo"}));
  EXPECT_EQ(LeafOfNamePath(L"IMAGE\\logo"), L"logo");
  EXPECT_EQ(LeafOfNamePath(L"logo"), L"logo");
  // An overlong part is cut to 1023 characters.
  EXPECT_EQ(SplitNamePath(std::wstring(2000, L'a')).front().size(), 1023u);

  // A folder goes only if the flag is false, nothing is left in it and its name is not one of the
  // fixed ones, such as "IMAGE" or a numbered heading.
  EXPECT_FALSE(RemovesEmptiedFolder(false, L"2. Predefine", 0));
  EXPECT_FALSE(RemovesEmptiedFolder(false, L"IMAGE", 0));
  EXPECT_TRUE(RemovesEmptiedFolder(false, L"Animals", 0));
  EXPECT_FALSE(RemovesEmptiedFolder(false, L"Animals", 1));
  EXPECT_FALSE(RemovesEmptiedFolder(true, L"Animals", 0));
}

TEST(RecordListLogic, RangeEndsOrderedByTextOnlyUnderEqualFolderNames) {
  auto r = OrderRangeEnds(L"icons", L"icons", L"zeta", L"alpha");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, L"alpha");
  EXPECT_EQ(r->second, L"zeta");
  // Ends under different folder names form no range.
  EXPECT_FALSE(OrderRangeEnds(L"icons", L"logos", L"a", L"b"));
  // The group is the second component of the node path.
  EXPECT_EQ(GroupOfNodePath(L"\\Solution\\default\\ap1\\image\\logo"), L"default");
  EXPECT_EQ(GroupOfNodePath(L"\\Solution"), L"");
}

TEST(RecordListLogic, MenuMatrixByModeTitleStateAndSelection) {
  RecordMenuQuery q;
  q.mode = REC_MODE_ACTIVE;
  q.title = L"IMAGE";
  q.state = 1;
  q.nodePath = L"\\Solution\\default\\ap1\\image\\logo";
  auto m = BuildRecordListMenu(q);
  // The label takes "default" from the node path.
  EXPECT_EQ(entry(m, ID_DELTALIST_ADD_DELTA_ON_BASE)->text, L"Add default (On Default)");
  EXPECT_TRUE(entry(m, ID_DELTALIST_ADD_DELTA_ON_BASE)->enabled);
  EXPECT_EQ(entry(m, ID_DELTALIST_DELETE)->text, L"Delete default");
  EXPECT_FALSE(entry(m, ID_DELTALIST_DELETE)->enabled);
  EXPECT_EQ(entry(m, ID_DELTALIST_DISABLE_BASE), nullptr);
  EXPECT_TRUE(entry(m, ID_DELTALIST_SCAN)->enabled);
  EXPECT_FALSE(entry(m, ID_DELTALIST_BUILD_ONE)->enabled);
  // Two selected records block adding, though the state still allows it.
  q.selected = 2;
  EXPECT_FALSE(entry(BuildRecordListMenu(q), ID_DELTALIST_ADD_DELTA_ON_BASE)->enabled);
  // State 5 turns the pair round: adding is off and Delete is on, even with two selected.
  q.state = 5;
  m = BuildRecordListMenu(q);
  EXPECT_FALSE(entry(m, ID_DELTALIST_ADD_DELTA_ON_BASE)->enabled);
  EXPECT_TRUE(entry(m, ID_DELTALIST_DELETE)->enabled);

  // For an absent entry the enabled value is only a filler and is not compared. Neighbouring rows
  // often differ in one value: an RS list of two items disables Add, a list of one enables it.
  struct Case {
    int mode;
    const wchar_t* title;
    int state, selected, itemCount, command;
    bool present, enabled;
  };
  const Case cases[] = {
      {REC_MODE_BASE, L"RS", 1, 1, 2, ID_DELTALIST_ADD, true, false},
      {REC_MODE_BASE, L"RS", 1, 1, 1, ID_DELTALIST_ADD, true, true},
      {REC_MODE_BASE, L"RS", 1, 1, 1, ID_DELTALIST_DELETE, true, false},
      {REC_MODE_BASE, L"IMAGE", 1, 1, 5, ID_DELTALIST_ADD_MULTI, true, true},
      {REC_MODE_BASE, L"IMAGE", 1, 1, 5, ID_DELTALIST_BUILD_ONE, true, false},
      {REC_MODE_BASE, L"VDF", 1, 1, 5, ID_DELTALIST_ADD_MULTI, true, false},
      {REC_MODE_BASE, L"VDF", 1, 1, 5, ID_DELTALIST_BUILD_ONE, true, true},
      {REC_MODE_BASE, L"String Table", 1, 1, 5, ID_DELTALIST_ADD_MULTI, true, false},
      {REC_MODE_BASE_OF_DELTA, L"IMAGE", 1, 1, 5, ID_DELTALIST_ADD, false, false},
      {REC_MODE_DELTA, L"IMAGE", 6, 1, 5, ID_DELTALIST_ENABLE_BASE, true, true},
      {REC_MODE_DELTA, L"IMAGE", 6, 2, 5, ID_DELTALIST_ENABLE_BASE, true, false},
      {REC_MODE_DELTA, L"IMAGE", 1, 1, 5, ID_DELTALIST_ENABLE_BASE, false, false},
      {REC_MODE_DELTA, L"RS", 6, 1, 5, ID_DELTALIST_ENABLE_BASE, false, false},
      {REC_MODE_ACTIVE, L"RS", 0, 1, 5, ID_DELTALIST_ADD_DELTA_ON_BASE, true, false},
      {REC_MODE_ACTIVE, L"RS", 3, 1, 5, ID_DELTALIST_DELETE, true, true},
      {REC_MODE_ACTIVE, L"RS", 1, 1, 5, ID_DELTALIST_ADD_DELTA_ON_BASE, true, true},
      {REC_MODE_ACTIVE, L"String Table", 1, 1, 5, ID_DELTALIST_SCAN, true, false},
      {REC_MODE_ACTIVE, L"VDF", 1, 1, 5, ID_DELTALIST_BUILD_ONE, true, true},
      {REC_MODE_ACTIVE, L"IMAGE", 7, 1, 5, ID_DELTALIST_DELETE, false, false},
  };
  for (const Case& c : cases) {
    RecordMenuQuery k{c.mode, c.title, c.state, c.selected, c.itemCount, L"\\Solution\\default\\ap1\\x\\y"};
    const auto menu = BuildRecordListMenu(k);
    const RecordMenuEntry* e = entry(menu, c.command);
    // Ends the test on a wrong presence, before the flag is read.
    ASSERT_EQ(e != nullptr, c.present) << c.mode << " " << c.title << " " << c.command;
    if (e != nullptr) {
      EXPECT_EQ(e->enabled, c.enabled) << c.mode << " " << c.title << " " << c.command;
    }
  }
}

}  // namespace
