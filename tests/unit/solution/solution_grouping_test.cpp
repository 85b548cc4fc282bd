// The grouping table and the grouping commands of the solution.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/solution/xsolution.h"
#include "platform/text.h"

namespace {

// Drives the grouping table through the solution's commands and also calls CXGrouping directly.
// The command tests build a zeroed request, put the entries at the start of the reply buffer and
// set argCount to their number. ExcueteCMD therefore reads its input from the same buffer that
// later carries a reply header and records. A query overwrites those entries, so a further add
// would need them copied in again.
std::unique_ptr<_VKT_CMD_REQUEST> request(std::uint32_t word) {
  auto r = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(r.get(), 0, sizeof(*r));
  r->command = word;
  plat::copyToField(r->nodePath, 260, L"\\Solution");
  return r;
}

// The braces zero the whole record first, so members not filled here go out as zeros.
_VKT_GROUPING_ENTRY entry(const wchar_t* group, const wchar_t* item, const wchar_t* angle) {
  _VKT_GROUPING_ENTRY e{};
  plat::copyToField(e.groupName, 260, group);
  plat::copyToField(e.item, 260, item);
  plat::copyToField(e.angle, 32, angle);
  return e;
}

TEST(SolutionGrouping, AddThemeGroupsMakesOneGroupOfAllEntries) {
  CXSolution solution;
  std::vector<std::uint8_t> reply(65536);
  // The third entry names another group, yet all three items end up in "G" and the table counts
  // one group.
  const _VKT_GROUPING_ENTRY entries[] = {entry(L"G", L"Gold", L"90deg"), entry(L"G", L"Blue", L"deg"),
                                         entry(L"other", L"Red", L"-15")};
  std::memcpy(reply.data(), entries, sizeof(entries));
  auto add = request(VKT_SOL_ADD_THEME_GROUPS);
  add->argCount = 3;
  ASSERT_EQ(solution.ExcueteCMD(add.get(), reply.data(), reply.size()), VKT_SUCCESS);
  // The same name again changes nothing but answers success.
  ASSERT_EQ(solution.ExcueteCMD(add.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(solution.GetGrouping().GetCount(), 1u);

  auto items = request(VKT_SOL_GET_GROUPING_ITEMS);
  plat::copyToField(vktArgText(*items), 1024, L"G");
  ASSERT_EQ(solution.ExcueteCMD(items.get(), reply.data(), reply.size()), VKT_SUCCESS);
  const auto* header = vktReplyHeader(reply.data());
  ASSERT_EQ(header->recordCount, 3u);
  // A reply is a 40-byte header followed by 1624 bytes per record, here 3 * 1624 + 40 = 4912.
  EXPECT_EQ(header->bytesNeeded, 3u * 1624 + 40);
  _VKT_GROUPING_ENTRY first{};
  std::memcpy(&first, vktReplyRecords(reply.data()), sizeof(first));
  EXPECT_EQ(plat::fromField(first.item, 260), L"Blue");  // item-name order
  EXPECT_EQ(plat::fromField(first.angle, 32), L"deg");

  // Start values that no right answer has, so a call that returned true without setting them would
  // be noticed.
  std::size_t position = 9;
  int angle = -1;
  ASSERT_TRUE(solution.GetGroupingOf(L"Gold", position, angle));
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(angle, 90);
  ASSERT_TRUE(solution.GetGroupingOf(L"Blue", position, angle));
  EXPECT_EQ(angle, 0);
  // Item names are matched with regard to case.
  EXPECT_FALSE(solution.GetGroupingOf(L"gold", position, angle));

  // Clearing empties the table; the item query then fails.
  ASSERT_EQ(solution.ExcueteCMD(request(VKT_SOL_CLEAR_GROUPING).get(), reply.data(), reply.size()), VKT_SUCCESS);
  ASSERT_EQ(solution.ExcueteCMD(request(VKT_SOL_GET_GROUPING_LIST).get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(vktReplyHeader(reply.data())->recordCount, 0u);
  EXPECT_EQ(solution.ExcueteCMD(items.get(), reply.data(), reply.size()), VKT_ERR_UNSUCCESSFUL);
}

TEST(SolutionGrouping, RefusesEmptyOrOversizedEntryLists) {
  CXSolution solution;
  // Room for exactly two entries, 3248 bytes; a count of 3 would need 4872, so the command has to
  // check the count against the buffer size before reading.
  std::vector<std::uint8_t> reply(2 * 1624);
  auto add = request(VKT_SOL_ADD_THEME_GROUPS);
  add->argCount = 0;
  EXPECT_EQ(solution.ExcueteCMD(add.get(), reply.data(), reply.size()), VKT_ERR_UNSUCCESSFUL);
  add->argCount = 3;  // more entries than the buffer holds
  EXPECT_EQ(solution.ExcueteCMD(add.get(), reply.data(), reply.size()), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(solution.GetGrouping().GetCount(), 0u);
}

TEST(SolutionGrouping, AngleTexts) {
  // Leading blanks and a sign are accepted and reading stops at the first character that is no
  // digit: "12 3" gives 12, and "deg" gives 0 because no digit comes first.
  const std::pair<const wchar_t*, int> cases[] = {{L"90deg", 90}, {L"deg", 0},  {L"  -45", -45},
                                                  {L"+7x", 7},     {L"", 0},     {L"12 3", 12}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CXGrouping::ParseAngle(text), value) << text;
}

TEST(SolutionGrouping, FirstGroupInNameOrderWins) {
  CXGrouping grouping;
  ASSERT_TRUE(grouping.AddGroup(L"B", {{L"Gold", L"1"}}, L""));
  ASSERT_TRUE(grouping.AddGroup(L"A", {{L"Gold", L"2"}}, L""));
  EXPECT_FALSE(grouping.AddGroup(L"A", {}, L""));
  // An empty group name answers true but adds nothing: "A" and "B" already make up the count of 2.
  EXPECT_TRUE(grouping.AddGroup(L"", {{L"X", L"1"}}, L""));
  EXPECT_EQ(grouping.GetCount(), 2u);
  std::size_t position = 0;
  int angle = 0;
  ASSERT_TRUE(grouping.FindItem(L"Gold", position, angle));
  EXPECT_EQ(position, 1u);  // "A" was added second
  // The search goes by group name while the position tells the order of adding, so "A" supplies
  // angle 2 at position 1.
  EXPECT_EQ(angle, 2);
}

}  // namespace
