// The VDF and RS setting dialogs without windows: where Add Before, Add
// After, Edit and Delete act, the "_L" twin of a theme category, and the OK
// sequence over the example's VDD category.
#include "ui/logic/source_cate_setting.h"

#include <gtest/gtest.h>

#include "demo_solution.h"
#include "support/forwarding_root.h"

namespace {

using namespace vkt::ui;

TEST(SourceCateSetting, RowEditPositions) {
  struct Case {
    const char* name;
    std::deque<std::wstring> list;
    std::optional<int> row;
    bool after;
    std::optional<std::size_t> position;
  };
  const std::vector<Case> cases = {
      // Before the first click in the grid neither button adds anything.
      {"no click yet, before", {L"a"}, std::nullopt, false, std::nullopt},
      {"no click yet, after", {L"a"}, std::nullopt, true, std::nullopt},
      {"empty list, no click, before", {}, std::nullopt, false, std::nullopt},
      {"empty list, no click, after", {}, std::nullopt, true, std::nullopt},
      // On an empty list a click beside the rows lets Add Before give the
      // first value; Add After points past the end, where nothing is added.
      {"empty list, click beside, before", {}, -1, false, 0},
      {"empty list, click beside, after", {}, -1, true, 1},
      {"click beside, before", {L"a", L"b"}, -1, false, 0},
      {"click beside, after", {L"a", L"b"}, -1, true, 1},
      {"a row past the end is no anchor", {L"a"}, 3, false, std::nullopt},
      {"after the last row appends", {L"a", L"b"}, 1, true, 2},
      {"before a row", {L"a", L"b"}, 1, false, 1},
      {"an empty row is no anchor", {L"a", L""}, 1, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CateInsertPosition(c.list, c.row, c.after), c.position);
  }
  std::deque<std::wstring> list{L"a"};
  EXPECT_FALSE(CateInsertValue(list, 2, L"x"));
  EXPECT_TRUE(CateInsertValue(list, 1, L"x"));
  EXPECT_EQ(list, (std::deque<std::wstring>{L"a", L"x"}));
  EXPECT_EQ(CateEditRow({L"a", L""}, 1), std::nullopt);
  EXPECT_EQ(CateEditRow({L"a", L""}, -1), std::nullopt);
  EXPECT_EQ(CateEditRow({L"a", L""}, 0), std::optional<std::size_t>(0));
  EXPECT_EQ(CateMirrorThemeListPath(L"\\Solution\\G\\P\\theme"), L"\\Solution\\G_L\\P\\theme\\theme_list");
}

TEST(SourceCateSetting, OkWritesTheThreeListsThenCleans) {
  vkt_test::TempDir dir;
  vkt_test::ForwardingRoot root(vkt_ui_test::copyDemo(dir));
  ASSERT_TRUE(root.Opened());
  const std::wstring cate = L"\\Solution\\system\\global\\vdd";
  CateSettingLists lists;
  LoadCateSettingLists(Solution_rootNode(&root), false, cate, lists);
  lists[0].push_back(L"inc");
  lists[2].push_back(L"-DX");
  root.clearSent();
  Solution_setModified(0);
  CateSaveOutcome out = SaveCateSettingLists(Solution_rootNode(&root), false, cate, lists);
  EXPECT_TRUE(out.closes);
  EXPECT_TRUE(out.error.empty());
  std::vector<std::uint32_t> codes;
  for (std::uint32_t c : root.codes()) {
    if (c == 0x0006 || c == 0x0008 || c == 0x000A || c == 0x000C) codes.push_back(c);
  }
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x0006, 0x0008, 0x000A, 0x000C}));
  CateSettingLists again;
  LoadCateSettingLists(Solution_rootNode(&root), false, cate, again);
  EXPECT_EQ(again, lists);

  // A failing write is reported and keeps the dialog open; what was written
  // before it marks the solution modified.
  Solution_setModified(0);
  root.fail = [](const _VKT_CMD_REQUEST& r) { return (r.command & 0xFFFF) == 0x0008; };
  out = SaveCateSettingLists(Solution_rootNode(&root), false, cate, lists);
  EXPECT_FALSE(out.closes);
  EXPECT_TRUE(out.wroteAny);
  EXPECT_EQ(out.error, L"Can not write the include files of " + cate + L".");
  EXPECT_EQ(Solution_isModified(), 1);
  Solution_setModified(0);
}

// A value the category file could not be read back with, or longer than
// the record that carries it, stops the OK by name before anything is sent:
// the dialog stays open and the solution unmodified; a value of exactly
// the longest length passes.
TEST(SourceCateSetting, OkRefusesAValueTheFileCannotKeepBeforeWritingAnything) {
  vkt_test::TempDir dir;
  vkt_test::ForwardingRoot root(vkt_ui_test::copyDemo(dir));
  ASSERT_TRUE(root.Opened());
  const std::wstring cate = L"\\Solution\\system\\global\\vdd";
  struct Case {
    const char* name;
    std::size_t list;
    std::wstring value;
    std::wstring says;  // empty: it passes
  } cases[] = {
      {"a control character", 0,
       L"A\x01"
       L"B",
       L"The value \"A\\x01B\" of the include paths cannot be written"},
      {"an escape", 1, L"\x1b[0m", L"The value \"\\x1B[0m\" of the include files cannot be written"},
      {"a line break", 2, L"-DA\r\n-DB", L"of the compiler options cannot be written"},
      {"one character too long", 2, std::wstring(1024, L'o'), L"it is 1024 characters long"},
      {"the longest value", 2, std::wstring(1023, L'o'), L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CateSettingLists lists;
    lists[c.list].push_back(c.value);
    root.clearSent();
    Solution_setModified(0);
    const CateSaveOutcome out = SaveCateSettingLists(Solution_rootNode(&root), false, cate, lists);
    if (c.says.empty()) {
      EXPECT_TRUE(out.closes);
      CateSettingLists again;
      LoadCateSettingLists(Solution_rootNode(&root), false, cate, again);
      EXPECT_EQ(again, lists);
      continue;
    }
    EXPECT_FALSE(out.closes);
    EXPECT_FALSE(out.wroteAny);
    EXPECT_NE(out.error.find(c.says), std::wstring::npos) << plat::toUtf8(out.error);
    EXPECT_NE(out.error.find(L"Nothing was changed."), std::wstring::npos);
    EXPECT_EQ(root.codes(), std::vector<std::uint32_t>{});
    EXPECT_EQ(Solution_isModified(), 0);
  }
  Solution_setModified(0);
}

}  // namespace
