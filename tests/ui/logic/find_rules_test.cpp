#include "ui/logic/find_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"

namespace {

using namespace vkt::ui;

struct FindPane : IMessageTarget {
  std::vector<std::wstring> lines;
  void postClear() override {}
  void postAppend(const std::wstring& text, bool) override { lines.push_back(text); }
};

TEST(FindRulesTest, MatchLinesWriteTheNodePathWithDoubleColons) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"\\Solution\\default\\main", L"[::Solution::default::main] t\r\n"},
      {L"\\Solution", L"[::Solution] t\r\n"},
      {L"Solution", L"[::Solution] t\r\n"},  // no backslash: the whole path
      {L"x\\a\\b", L"[::a::b] t\r\n"},       // what stands before the first backslash is left out
  };
  for (const Case& c : cases) EXPECT_EQ(SearchMatchLine(c.path, L"t"), c.expected) << c.path;
}

TEST(FindRulesTest, ALoggerFramesItsMatchesWithTwoLines) {
  FindPane pane;
  {
    CLogger logger(L"abc", &pane);
    logger.Output(L"\\Solution\\a", L"abc1");
    logger.Output(L"\\Solution\\b", L"abc2");
    logger.Output(L"\\Solution\\c", L"abc3");
  }
  const std::vector<std::wstring> expected = {L"Finding abc...\r\n", L"[::Solution::a] abc1\r\n",
                                              L"[::Solution::b] abc2\r\n", L"[::Solution::c] abc3\r\n",
                                              L"Matched items: 3\r\n"};
  EXPECT_EQ(pane.lines, expected);
}

TEST(FindRulesTest, ASolutionSearchWithoutASolutionWritesTheFramingLinesOnly) {
  FindPane pane;
  {
    CLogger logger(L"x", &pane);
    EXPECT_EQ(Solution_search(nullptr, L"x", &logger, false, false), VKT_SUCCESS);
  }
  const std::vector<std::wstring> expected = {L"Finding x...\r\n", L"Matched items: 0\r\n"};
  EXPECT_EQ(pane.lines, expected);
}

// A small tree in depth-first order: items are indexes + 1 (0 is none).
struct FakeTree : ITreeSearchNav {
  std::vector<std::wstring> texts;
  void* Step(void* item, bool down) const override {
    const auto i = reinterpret_cast<std::size_t>(item);
    const std::size_t next = down ? i + 1 : i - 1;
    return next == 0 || next > texts.size() ? nullptr : reinterpret_cast<void*>(next);
  }
  std::wstring Text(void* item) const override { return texts[reinterpret_cast<std::size_t>(item) - 1]; }
};
void* item(std::size_t i) { return reinterpret_cast<void*>(i); }

TEST(FindRulesTest, TreeSearchContinuesAfterItsLastHitAndDoesNotWrap) {
  FakeTree tree;
  tree.texts = {L"Solution", L"system", L"IME", L"font", L"lime"};
  void* lastHit = nullptr;
  // From the root, case ignored: IME.
  void* found = FindTreeText(tree, nullptr, item(1), lastHit, L"ime", false, true);
  EXPECT_EQ(found, item(3));
  // Called again from the selection: continues after it.
  found = FindTreeText(tree, item(3), item(1), lastHit, L"ime", false, true);
  EXPECT_EQ(found, item(5));
  // Nothing below: FALSE, and the selection becomes the last hit.
  found = FindTreeText(tree, item(5), item(1), lastHit, L"ime", false, true);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(lastHit, item(5));
  // Upwards from there finds IME again.
  EXPECT_EQ(FindTreeText(tree, item(5), item(1), lastHit, L"ime", false, false), item(3));
  // A selected item that is not the last hit is compared itself.
  lastHit = item(1);
  EXPECT_EQ(FindTreeText(tree, item(3), item(1), lastHit, L"ime", false, true), item(3));
  // With match case "ime" is not "IME".
  lastHit = nullptr;
  EXPECT_EQ(FindTreeText(tree, nullptr, item(1), lastHit, L"ime", true, true), item(5));
  // An empty tree answers nothing and forgets the last hit.
  EXPECT_EQ(FindTreeText(tree, nullptr, nullptr, lastHit, L"ime", false, true), nullptr);
  EXPECT_EQ(lastHit, nullptr);
}

}  // namespace
