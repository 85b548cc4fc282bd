/*
 * Checks the free functions that handle lists of compile options: deciding whether a list holds,
 * cutting a comma text into groups, printing it as a preprocessor condition, and screening its
 * characters. A comma means "or" between groups, and "&&" joins names within one. Only the
 * CheckCompileOptions tests evaluate names, so only they install a project through the static
 * lookup of LogicVarList. The other tests work on text alone.
 */
#include "model/core/comm_compile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/core/ixglobalproject.h"
#include "model/core/logicparser.h"

namespace {

// A global project that defines only A and records every name it is asked.
class CountingGlobalProject : public IXGlobalProject {
 public:
  bool IsCompileOptionDefined(std::wstring_view name) const override {
    // Recorded before the answer, repeats included, so the list shows both the order of evaluation
    // and where it stopped.
    asked.emplace_back(name);
    return name == L"A";
  }
  std::wstring GetSectionName() const override { return L"global"; }
  std::wstring GetOutCUSPath() const override { return {}; }
  std::wstring GetOutDataPath() const override { return {}; }

  mutable std::vector<std::wstring> asked;
};

class CheckCompileOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    LogicVarList::SetGlobalProjectLookup([this]() -> const IXGlobalProject* { return &m_project; });
  }
  // The lookup captures the fixture's this pointer, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { LogicVarList::SetGlobalProjectLookup(nullptr); }

  CountingGlobalProject m_project;
};

TEST_F(CheckCompileOptions, EmptyListHoldsButEmptyEntriesDoNot) {
  EXPECT_TRUE(commCheckCompileOptions({}));
  // An empty list sets no condition and holds, while an empty entry is an expression that fails
  // without asking for a name.
  EXPECT_FALSE(commCheckCompileOptions({L""}));
  EXPECT_FALSE(commCheckCompileOptions({L"", L""}));
  EXPECT_TRUE(m_project.asked.empty());
}

TEST_F(CheckCompileOptions, StopsAtTheFirstEntryThatHolds) {
  EXPECT_TRUE(commCheckCompileOptions({L"X", L"A", L"Y"}));
  EXPECT_EQ(m_project.asked, (std::vector<std::wstring>{L"X", L"A"}));
}

TEST_F(CheckCompileOptions, AsksEveryEntryWhenNoneHolds) {
  EXPECT_FALSE(commCheckCompileOptions({L"X", L"", L"A && Y", L"!A", L"A &&"}));
  // X asks once, the blank entry nothing, "A && Y" asks Y before A, "!A" asks A again, and the
  // malformed "A &&" fails before asking.
  EXPECT_EQ(m_project.asked, (std::vector<std::wstring>{L"X", L"Y", L"A", L"A"}));
}

TEST(SplitCompileOptionText, CutsAtCommasAndDropsBlanks) {
  // Only spaces are removed, even inside a name; a tab survives. Empty groups vanish, so a lone
  // comma succeeds with an empty list.
  const struct {
    const wchar_t* text;
    std::vector<std::wstring> groups;
  } cases[] = {
      {L"A && B , C", {L"A&&B", L"C"}},
      {L"A", {L"A"}},
      {L" A B ", {L"AB"}},
      {L",A,,B,", {L"A", L"B"}},
      {L"A\t,B", {L"A\t", L"B"}},
      {L",", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> groups;
    EXPECT_TRUE(commSplitCompileOptionText(c.text, groups)) << testing::PrintToString(c.text);
    EXPECT_EQ(groups, c.groups) << testing::PrintToString(c.text);
  }
}

TEST(SplitCompileOptionText, OneGroupIsAppendedWhileCommasReplaceTheList) {
  std::vector<std::wstring> groups{L"old"};
  EXPECT_TRUE(commSplitCompileOptionText(L"A", groups));
  // Text without a comma adds to what the caller passed in, so a reused list keeps its old groups.
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"old", L"A"}));
  EXPECT_TRUE(commSplitCompileOptionText(L"B,C", groups));
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"B", L"C"}));
}

TEST(SplitCompileOptionText, RefusesEmptyBlankAndOverlongTexts) {
  std::vector<std::wstring> groups{L"kept"};
  EXPECT_FALSE(commSplitCompileOptionText(L"", groups));
  EXPECT_FALSE(commSplitCompileOptionText(L"   ", groups));
  EXPECT_FALSE(commSplitCompileOptionText(std::wstring(1025, L'A'), groups));
  // A refused text leaves the list untouched.
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"kept"}));
  EXPECT_TRUE(commSplitCompileOptionText(std::wstring(1024, L'A'), groups));
  // The limit counts UTF-16 units: 513 characters outside the BMP are 1,026.
  EXPECT_FALSE(commSplitCompileOptionText(std::wstring(513, L'\U0001F600'), groups));
}

TEST(MakeCompileCondition, PrintsTheCommaFormAsCCondition) {
  const struct {
    const wchar_t* text;
    const wchar_t* out;
  } cases[] = {
      {L"A&&B,C", L"#if (defined (A) && defined (B)) || defined (C)"},
      {L"C", L"#if defined (C)"},
      {L"A && B && C", L"#if (defined (A) && defined (B) && defined (C))"},
      {L"", L""},
      {L"   ", L""},
      {L",,", L""},
  };
  for (const auto& c : cases) {
    // The stale text proves that the output is overwritten; without any group even the "#if "
    // prefix is left out.
    std::wstring out = L"stale";
    EXPECT_TRUE(commMakeCompileCondition(L"#if ", c.text, out)) << testing::PrintToString(c.text);
    EXPECT_EQ(out, c.out) << testing::PrintToString(c.text);
  }
}

TEST(MakeCompileCondition, OverlongTextFailsAndLongConditionIsCut) {
  std::wstring out = L"stale";
  EXPECT_FALSE(commMakeCompileCondition(L"#if ", std::wstring(1025, L'A'), out));
  EXPECT_EQ(out, L"");

  std::wstring text;
  for (int i = 0; i < 100; ++i) text += L"OPTION,";
  ASSERT_TRUE(commMakeCompileCondition(L"#if ", text, out));
  // The full text would be 4 + 100 * 16 + 99 * 4 = 2,000 characters; the cut at 1,023 still counts
  // as success.
  EXPECT_EQ(out.size(), 1023u);
  EXPECT_EQ(out.substr(0, 22), L"#if defined (OPTION) |");
}

TEST(MakeConditionFromList, AppendsToTheOutText) {
  std::wstring out = L"x ";
  EXPECT_TRUE(commMakeConditionFromList({L"A&&B&&C", L"D"}, out));
  EXPECT_EQ(out, L"x (defined (A) && defined (B) && defined (C)) || defined (D)");
}

TEST(IsValidCompileOption, AcceptsOnlyNamesOperatorsAndParentheses) {
  // This is a check of characters, not of syntax: a space passes but a tab or comma does not.
  const struct {
    std::wstring text;
    bool valid;
  } cases[] = {
      {L"", true},
      {L"!(MMI_A && B_2) || c", true},
      {L"\u00C9T\u00C9", true},  // Latin-1 letters
      {L"A=1", false},
      {L"A-B", false},
      {L"A\u0100", false},
      {L"\u4E2D", false},
      {L"A,B", false},
      {L"A\tB", false},
      {L"A\u00D7B", false},  // the multiplication sign is no letter
  };
  for (const auto& c : cases) EXPECT_EQ(commIsValidCompileOptionW(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
