/*
 * Pins down the undo history of a text field and the row search behind an editor's Find. Before
 * takes the text as it stands ahead of a change and After takes the result, with a flag that marks
 * typing. Undo and Redo pass the text to show back through their argument and answer false when
 * there is no step left.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/logic/find_rules.h"
#include "ui/logic/text_history.h"

namespace {

using vkt::ui::FindQuery;
using vkt::ui::TextHistory;

TEST(TypingHistory, ARunOfTypingIsOneStepAndOtherChangesAreTheirOwn) {
  TextHistory h;
  // Both typed changes join into one step from "ab" to "abcd", so the second Undo below skips
  // "abc".
  h.Before(L"ab");
  h.After(L"abc", true);
  h.Before(L"abc");
  h.After(L"abcd", true);
  h.Before(L"abcd");
  h.After(L"abc", false);  // a deletion
  std::wstring text;
  ASSERT_TRUE(h.Undo(text));
  EXPECT_EQ(text, L"abcd");
  ASSERT_TRUE(h.Undo(text));
  EXPECT_EQ(text, L"ab");
  EXPECT_FALSE(h.Undo(text));
  ASSERT_TRUE(h.Redo(text));
  EXPECT_EQ(text, L"abcd");
  ASSERT_TRUE(h.Redo(text));
  EXPECT_EQ(text, L"abc");
  EXPECT_FALSE(h.Redo(text));
}

TEST(TypingHistory, ATextTheProgramSetStartsTheHistoryAgain) {
  // Another record shown in the field: Undo must not bring the old one back.
  TextHistory h;
  h.Before(L"first record");
  h.After(L"first record!", true);
  // This text differs from the last After ("first record!"), which is how the history notices a
  // change it was not told about.
  h.Before(L"second record");
  std::wstring text;
  EXPECT_FALSE(h.CanUndo(L"second record"));
  EXPECT_FALSE(h.Undo(text));
  // Typing after an Undo drops what Redo would have brought back.
  h.After(L"second record?", true);
  EXPECT_TRUE(h.CanUndo(L"second record?"));
  EXPECT_FALSE(h.CanUndo(L"third record")) << "a text the program set since";
  EXPECT_FALSE(h.CanRedo(L"second record?"));
  ASSERT_TRUE(h.Undo(text));
  EXPECT_TRUE(h.CanRedo(L"second record"));
  EXPECT_EQ(text, L"second record");
  h.After(L"second record.", true);
  EXPECT_FALSE(h.Redo(text));
}

TEST(EditorFind, WalksFromTheSelectionAndNeverWraps) {
  const std::wstring rows[] = {L"Alpha", L"beta", L"ALPHABET", L"gamma"};
  auto next = [&](int from, const FindQuery& q) {
    // A start of -1 means no selection: down then begins at row 0 and up at the last row. The
    // start row itself is not tested, so from 0 the next hit is row 2.
    return vkt::ui::NextFindRow(4, from, q.down, [&](int r) { return vkt::ui::FindRowHolds(rows[r], q); });
  };
  const FindQuery down{L"alpha", false, false, true};
  const FindQuery up{L"alpha", false, false, false};
  const FindQuery exact{L"alpha", true, false, true};
  EXPECT_EQ(next(-1, down), 0);
  EXPECT_EQ(next(0, down), 2);
  EXPECT_EQ(next(2, down), -1);
  EXPECT_EQ(next(-1, up), 2);
  EXPECT_EQ(next(2, up), 0);
  EXPECT_EQ(next(-1, exact), -1);
}

}  // namespace
