/*
 * Pins the decisions behind a tree control as plain functions that take values and return an
 * answer, with no window involved: text search, copy or move on a drag, the drop place, scrolling
 * near an edge, and the position of a sorted insert. Most checks sit on either side of a limit, so
 * a shifted comparison shows up at once.
 */
#include "ui/logic/tree_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace vkt::ui;

TEST(TreeLogic, WholeWordMatchTreatsLettersAndUnderscoreAsPartOfAWord) {
  struct Case {
    const wchar_t* text;
    const wchar_t* needle;
    bool matchCase, wholeWord, found;
  };
  // A digit does not extend a word, so ab is found whole in ab1 but not in ab_c. In "xab ab" the
  // first hit fails and the search goes on to the second. An empty needle finds nothing.
  const Case cases[] = {
      {L"xab", L"ab", false, true, false},     {L"ab_c", L"ab", false, true, false},
      {L"x.ab", L"ab", false, true, true},     {L"ab1", L"ab", false, true, true},
      {L"xab ab", L"ab", false, true, true},   {L"xab", L"ab", false, false, true},
      {L"IME", L"ime", false, false, true},    {L"IME", L"ime", true, false, false},
      {L"anything", L"", false, false, false}, {L"AB", L"ab", false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TreeTextMatches(c.text, c.needle, c.matchCase, c.wholeWord), c.found) << c.text << " / " << c.needle;
  }
}

TEST(TreeLogic, CopyWhenExactlyOneOfDefaultCopyAndCtrlHolds) {
  EXPECT_FALSE(DragCopies(CUS_DRAG_DEFAULT, false));
  EXPECT_TRUE(DragCopies(CUS_DRAG_DEFAULT, true));
  EXPECT_TRUE(DragCopies(CUS_DRAG_DEFAULT | CUS_DRAG_COPY_DEFAULT, false));
  EXPECT_FALSE(DragCopies(CUS_DRAG_DEFAULT | CUS_DRAG_COPY_DEFAULT, true));
  // Ctrl has no effect when CUS_DRAG_SHIFT_CHILD is the only flag passed.
  EXPECT_FALSE(DragCopies(CUS_DRAG_SHIFT_CHILD, true));
}

TEST(TreeLogic, DropPlaceFollowsShiftThenParentThenExpandedTarget) {
  EXPECT_EQ(DecideDropPlace(true, false, true, true), DropPlace::LastUnderTarget);
  // The first argument decides only while the second is false; here both are set, so the third one
  // picks the place. The next check shows the third outranking the fourth.
  EXPECT_EQ(DecideDropPlace(true, true, true, false), DropPlace::FirstUnderParent);
  EXPECT_EQ(DecideDropPlace(false, false, true, true), DropPlace::FirstUnderParent);
  EXPECT_EQ(DecideDropPlace(false, false, false, true), DropPlace::FirstUnderTarget);
  EXPECT_EQ(DecideDropPlace(false, false, false, false), DropPlace::AfterTarget);
}

TEST(TreeLogic, AutoScrollStepGrowsTowardsTheEdge) {
  // margin 21: thirds of 7; one line beyond 14, two beyond 7, else a page.
  struct Case {
    int y, direction, lines;
    bool page;
  };
  const int h = 200, m = 21;
  // The bottom edge mirrors the top by h - y: 185 is 15 away and scrolls one line, 192 is 8 away
  // and scrolls two, 199 is 1 away and scrolls a page. A distance of 0 or a point outside gives no
  // scroll, and a page step reports 0 lines.
  const Case cases[] = {
      {0, 0, 0, false},   {15, -1, 1, false},  {20, -1, 1, false}, {14, -1, 2, false},
      {8, -1, 2, false},  {7, -1, 0, true},    {1, -1, 0, true},   {21, 0, 0, false},
      {100, 0, 0, false}, {185, 1, 1, false},  {192, 1, 2, false}, {199, 1, 0, true},
      {200, 0, 0, false}, {-3, 0, 0, false},
  };
  for (const Case& c : cases) {
    const AutoScrollStep s = DecideAutoScroll(c.y, h, m);
    EXPECT_EQ(s.direction, c.direction) << c.y;
    EXPECT_EQ(s.lines, c.lines) << c.y;
    EXPECT_EQ(s.page, c.page) << c.y;
  }
}

TEST(TreeLogic, SortedInsertGoesBeforeItsCaseTwinAndAfterSmallerTexts) {
  const std::vector<std::wstring> kids = {L"Aa", L"ABC", L"b"};
  // Ignoring case, abc sorts after Aa and equals ABC, so it takes index 1, in front of its twin.
  EXPECT_EQ(SortedInsertIndex(kids, L"abc"), 1u);
  EXPECT_EQ(SortedInsertIndex(kids, L"0"), 0u);
  EXPECT_EQ(SortedInsertIndex(kids, L"z"), 3u);
  EXPECT_EQ(SortedInsertIndex({}, L"x"), 0u);
  EXPECT_EQ(SortedInsertModeOf(0), SortedInsertMode::Append);
  EXPECT_EQ(SortedInsertModeOf(6), SortedInsertMode::Append);
  EXPECT_EQ(SortedInsertModeOf(-1), SortedInsertMode::Sorted);
  EXPECT_EQ(SortedInsertModeOf(7), SortedInsertMode::Sorted);
  EXPECT_EQ(SortedInsertModeOf(8), SortedInsertMode::Refused);
}

}  // namespace
