// Label lists and layouts of a string category.
#include <gtest/gtest.h>

#include "model/lang/label_store.h"
#include "model/lang/xlabellist.h"
#include "model/lang/xlanglayout.h"

namespace {

std::vector<std::wstring> ids(const CLabelList& list) { return list.GetIds(); }

// Labels are added in the order given, and the position checks in the tests rely on that.
CLabelList* filled(CLabelList& list, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) list.AddLabel(name);
  return &list;
}

TEST(LabelListTest, InsertFollowsTheSortRule) {
  struct Case {
    bool sort;
    const wchar_t* anchor;
    bool after;
    std::vector<std::wstring> expected;
  };
  // The sort flag decides whether the anchor counts. Without it the new label goes to the end,
  // whatever the anchor. With it the label goes before or after the anchor, and an empty anchor
  // means the front. The list is not put in alphabetical order by an insert.
  const Case cases[] = {
      {false, L"TXT_B", false, {L"TXT_A", L"TXT_B", L"TXT_C", L"TXT_N"}},
      {true, L"TXT_B", false, {L"TXT_A", L"TXT_N", L"TXT_B", L"TXT_C"}},
      {true, L"TXT_B", true, {L"TXT_A", L"TXT_B", L"TXT_N", L"TXT_C"}},
      {true, L"", false, {L"TXT_N", L"TXT_A", L"TXT_B", L"TXT_C"}},
  };
  for (const Case& c : cases) {
    CLabelList list(c.sort);
    filled(list, {L"TXT_A", L"TXT_B", L"TXT_C"});
    EXPECT_TRUE(list.InsertLabel(L"TXT_N", c.anchor, c.after));
    EXPECT_EQ(ids(list), c.expected) << c.sort << " " << c.anchor << " " << c.after;
    EXPECT_TRUE(list.HasLabel(L"TXT_N"));
  }
}

TEST(LabelListTest, RefusesMissingAnchorsAndIdsThatExist) {
  CLabelList list(false);
  filled(list, {L"TXT_A", L"TXT_B"});
  // The description marks TXT_B, so a refused call that still replaced its data would be noticed
  // below.
  list.SetDescription(Side::Base, L"TXT_B", L"kept");
  // A missing anchor is refused even in this list, where a valid anchor has no effect on the
  // position.
  EXPECT_FALSE(list.InsertLabel(L"TXT_N", L"TXT_X", false));
  EXPECT_FALSE(list.HasLabel(L"TXT_N"));
  // An existing ID would replace the other label's data.
  EXPECT_FALSE(list.InsertLabel(L"TXT_B", L"TXT_A", true));
  // The new ID comes first and the present one second: this asks for TXT_A to become TXT_B, which
  // is taken.
  EXPECT_FALSE(list.RenameLabel(L"TXT_B", L"TXT_A"));
  EXPECT_FALSE(list.AddLabel(L"TXT_A"));
  std::wstring description;
  EXPECT_TRUE(list.GetDescription(Side::Base, L"TXT_B", description));
  EXPECT_EQ(description, L"kept");
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_A", L"TXT_B"}));
}

TEST(LabelListTest, RenameKeepsPlaceAndData) {
  CLabelList list(false);
  filled(list, {L"TXT_A", L"TXT_B", L"TXT_C"});
  // TXT_B gets a reference to TXT_A, so the rename has data to carry along as well as a place in
  // the list.
  list.SetRefId(L"TXT_B", L"TXT_A");
  EXPECT_TRUE(list.RenameLabel(L"TXT_Z", L"TXT_B"));
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_A", L"TXT_Z", L"TXT_C"}));
  std::wstring ref;
  list.GetRefId(L"TXT_Z", ref);
  EXPECT_EQ(ref, L"TXT_A");
  EXPECT_FALSE(list.HasLabel(L"TXT_B"));
}

TEST(LabelListTest, SortIsOrdinalByCodeUnits) {
  CLabelList list(true);
  filled(list, {L"TXT_b", L"TXT_AB", L"TXT_B", L"TXT_A"});
  list.Sort();
  // A shorter ID comes before a longer one that starts with it, and capitals come before small
  // letters, so TXT_b is last.
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_A", L"TXT_AB", L"TXT_B", L"TXT_b"}));
  CLabelList unsorted(false);
  filled(unsorted, {L"TXT_b", L"TXT_A"});
  // A list made without the sort flag ignores Sort and keeps the order of adding.
  unsorted.Sort();
  EXPECT_EQ(ids(unsorted), (std::vector<std::wstring>{L"TXT_b", L"TXT_A"}));
}

TEST(LabelListTest, SegmentsMatchOnlyWhole) {
  CLabelList list(false);
  // A segment is a whole part between underscores. MAIN is one in TXT_MAIN_OK and in TXT_MAIN, but
  // not in TXT_MAIN2_OK or TXT_XMAIN_A.
  filled(list, {L"TXT_MAIN_OK", L"TXT_MAIN2_OK", L"TXT_MAIN", L"TXT_XMAIN_A", L"TXT_OTHER"});
  list.SetRefId(L"TXT_OTHER", L"TXT_MAIN_OK");
  list.SetRefId(L"TXT_XMAIN_A", L"TXT_MAIN2_OK");
  list.ReplaceIdSegment(L"MAIN", L"HOME");
  EXPECT_EQ(ids(list),
            (std::vector<std::wstring>{L"TXT_HOME_OK", L"TXT_MAIN2_OK", L"TXT_HOME", L"TXT_XMAIN_A", L"TXT_OTHER"}));
  std::wstring ref;
  list.GetRefId(L"TXT_OTHER", ref);
  // References are rewritten by the same rule as the IDs, so TXT_OTHER still points to the renamed
  // label.
  EXPECT_EQ(ref, L"TXT_HOME_OK");
  list.GetRefId(L"TXT_XMAIN_A", ref);
  EXPECT_EQ(ref, L"TXT_MAIN2_OK");

  // This removes the labels that contain the segment instead of cutting it out of their IDs.
  // TXT_OTHER stays, but its reference to a removed label is emptied.
  list.RemoveIdSegment(L"HOME");
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_MAIN2_OK", L"TXT_XMAIN_A", L"TXT_OTHER"}));
  list.GetRefId(L"TXT_OTHER", ref);
  EXPECT_EQ(ref, L"");
}

TEST(LabelListTest, ReplaceSegmentNeverOverwritesAnotherLabel) {
  CLabelList list(false);
  filled(list, {L"TXT_OLD_A", L"TXT_NEW_A"});
  list.SetDescription(Side::Base, L"TXT_NEW_A", L"other");
  // TXT_OLD_A would become TXT_NEW_A, which exists, so it keeps its old ID and the other label
  // keeps its data.
  list.ReplaceIdSegment(L"OLD", L"NEW");
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_OLD_A", L"TXT_NEW_A"}));
  std::wstring description;
  list.GetDescription(Side::Base, L"TXT_NEW_A", description);
  EXPECT_EQ(description, L"other");
}

TEST(LabelListTest, AdjacentSegmentMatchesAreAllRemoved) {
  CLabelList list(false);
  // The two matches stand next to each other, so a walk that skips a place after removing a label
  // would leave TXT_L_B behind.
  filled(list, {L"TXT_L_A", L"TXT_L_B", L"TXT_M"});
  list.RemoveIdSegment(L"L");
  EXPECT_EQ(ids(list), (std::vector<std::wstring>{L"TXT_M"}));
  EXPECT_EQ(list.GetCount(), 1u);
}

TEST(LabelListTest, DescriptionsSidesAndDisabledLabels) {
  CLabelList list(false);
  filled(list, {L"TXT_A", L"TXT_B", L"TXT_C"});
  list.SetDescription(Side::Base, L"TXT_A", L"base");
  list.SetDescription(Side::Delta, L"TXT_A", L"delta");
  list.AddCompileOption(Side::Delta, L"TXT_A", L"OPT");
  EXPECT_TRUE(list.LabelHasDelta(L"TXT_A"));
  // A label with customize data cannot be disabled, while TXT_B, which has none, can.
  EXPECT_FALSE(list.SetLabelDisabled(L"TXT_A", true));
  EXPECT_TRUE(list.SetLabelDisabled(L"TXT_B", true));

  std::vector<std::wstring> base, delta, disabled;
  list.GetIdList(Side::Base, base);
  list.GetIdList(Side::Delta, delta);
  list.GetDisabledIdList(disabled);
  // The base list leaves out the label with customize data but still holds the disabled one, so
  // TXT_B appears in both the base and the disabled list.
  EXPECT_EQ(base, (std::vector<std::wstring>{L"TXT_B", L"TXT_C"}));
  EXPECT_EQ(delta, (std::vector<std::wstring>{L"TXT_A"}));
  EXPECT_EQ(disabled, (std::vector<std::wstring>{L"TXT_B"}));

  // Emptying the customize description drops its options too; side 3 then reads base.
  EXPECT_TRUE(list.SetDescription(Side::Delta, L"TXT_A", L""));
  std::vector<std::wstring> options;
  EXPECT_EQ(list.GetCompileOptionList(Side::Delta, L"TXT_A", options), 0u);
  std::wstring text;
  EXPECT_TRUE(list.GetDescription(Side::Active, L"TXT_A", text));
  EXPECT_EQ(text, L"base");
  // Absent IDs answer an empty text and never create a label.
  text = L"x";
  // The call succeeds for an unknown ID and overwrites the old text, so its result does not tell
  // whether the label exists.
  EXPECT_TRUE(list.GetDescription(Side::Base, L"TXT_NONE", text));
  EXPECT_EQ(text, L"");
  EXPECT_FALSE(list.SetDescription(Side::Base, L"TXT_NONE", L"d"));
  EXPECT_FALSE(list.HasLabel(L"TXT_NONE"));
}

// The keys every item of the category loads with are made once and kept: a
// change of the IDs that left them as they were would give the items records
// under the old IDs.
TEST(LabelListTest, KeysFollowEveryChangeOfTheIds) {
  CLabelList list(true);
  // Fetches the keys again after each change and copies them as strings. The stored hash is
  // compared too, since it has to be renewed along with its key.
  auto keysOf = [&] {
    const CLabelKeys& keys = list.GetKeys();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      out.emplace_back(keys.key(i));
      EXPECT_EQ(keys.hash(i), CLabelStore::HashOf(keys.key(i)));
    }
    return out;
  };
  using Keys = std::vector<std::string>;
  list.AddLabel(L"TXT_B");
  list.AddLabel(L"TXT_A_OLD");
  EXPECT_EQ(keysOf(), (Keys{"TXT_B", "TXT_A_OLD"}));
  list.InsertLabel(L"TXT_C", L"TXT_B", true);
  EXPECT_EQ(keysOf(), (Keys{"TXT_B", "TXT_C", "TXT_A_OLD"}));
  list.RenameLabel(L"TXT_A", L"TXT_A_OLD");
  EXPECT_EQ(keysOf(), (Keys{"TXT_B", "TXT_C", "TXT_A"}));
  list.Sort();
  EXPECT_EQ(keysOf(), (Keys{"TXT_A", "TXT_B", "TXT_C"}));
  // The new ID keeps the place of the old one. The list is not sorted again, so TXT_X stays before
  // TXT_C.
  list.ReplaceIdSegment(L"B", L"X");
  EXPECT_EQ(keysOf(), (Keys{"TXT_A", "TXT_X", "TXT_C"}));
  list.RemoveIdSegment(L"X");
  EXPECT_EQ(keysOf(), (Keys{"TXT_A", "TXT_C"}));
  list.RemoveLabel(L"TXT_A");
  EXPECT_EQ(keysOf(), (Keys{"TXT_C"}));
  list.Clear();
  EXPECT_EQ(keysOf(), Keys{});
}

TEST(LangLayoutTest, ActiveRowsFollowCustomizeAttributes) {
  CLangLayout layout;
  layout.SetAttribute(Side::Base, L"id", L"MAIN");
  layout.SetAttribute(Side::Base, L"font", L"F1");
  layout.AddRow(Side::Base, L"100");
  layout.AddRow(Side::Base, L"80");
  layout.AddRow(Side::Delta, L"90");
  EXPECT_EQ(layout.GetRowCount(Side::Active), 2u);  // customize rows alone are not customize data
  layout.SetAttribute(Side::Delta, L"font", L"F2");
  // One customize attribute switches the active side to the customize rows alone: the count is 1,
  // not the two base rows and not all three together.
  EXPECT_EQ(layout.GetRowCount(Side::Active), 1u);
  EXPECT_EQ(layout.GetRowCount(Side::Both), 0u);
  // An index past the end removes nothing, and the answer is the number of rows left.
  EXPECT_EQ(layout.RemoveRow(Side::Base, 5), 2u);
  std::wstring row;
  // Rows count from 0, so index 2 is already past the end of two rows.
  EXPECT_FALSE(layout.GetRow(Side::Base, 2, row));

  // The copy is made before the customize data is cleared and must keep its own row, so the two
  // layouts may not share their rows.
  CLangLayout copy = layout;
  layout.ClearDelta();
  EXPECT_EQ(layout.GetRowCount(Side::Delta), 0u);
  EXPECT_FALSE(layout.HasDelta());
  EXPECT_EQ(copy.GetRowCount(Side::Delta), 1u);
  EXPECT_EQ(copy.GetID(), L"MAIN");
}

}  // namespace
