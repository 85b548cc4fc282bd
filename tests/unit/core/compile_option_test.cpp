/*
 * Checks how CXCompileOption prints an option expression as a guard and how it evaluates one, and
 * drives LogicParser directly for malformed text. Printing depends on the text alone, while
 * evaluation asks the global project for each name. That project comes from a lookup held
 * statically by LogicVarList, so every test that sets one has to have it cleared afterwards.
 */
#include "model/core/xcompileoption.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/core/ixglobalproject.h"
#include "model/core/logicparser.h"

namespace {

// The global project as the leaf tests see it: a set of defined options and
// the names it was asked about, in order.
class FakeGlobalProject : public IXGlobalProject {
 public:
  explicit FakeGlobalProject(std::set<std::wstring> defined) : m_defined(std::move(defined)) {}
  bool IsCompileOptionDefined(std::wstring_view name) const override {
    asked.emplace_back(name);
    // The match is exact, so "a" is not found when "A" is defined.
    return m_defined.count(std::wstring(name)) != 0;
  }
  std::wstring GetSectionName() const override { return L"global"; }
  std::wstring GetOutCUSPath() const override { return {}; }
  std::wstring GetOutDataPath() const override { return {}; }

  mutable std::vector<std::wstring> asked;

 private:
  std::set<std::wstring> m_defined;
};

class CompileOption : public ::testing::Test {
 protected:
  void SetUp() override {
    LogicVarList::SetGlobalProjectLookup([this]() -> const IXGlobalProject* { return &m_project; });
  }
  void TearDown() override { LogicVarList::SetGlobalProjectLookup(nullptr); }

  // Only A is defined, which the expected truth values below rely on.
  FakeGlobalProject m_project{{L"A"}};
  CXCompileOption m_option;
};

TEST_F(CompileOption, PrintsConditionsAsDefinedGuards) {
  // "&&" binds tighter than "||", and a run of one operator nests to the right: A||B||C becomes A
  // || (B || C). Spaces vanish even inside names, but tabs and a single "&" stay part of the name.
  const struct {
    const wchar_t* text;
    const wchar_t* printed;
  } cases[] = {
      {L"A", L"defined(A)"},
      {L"!A", L"!defined(A)"},
      {L" ( A ) ", L"defined(A)"},
      {L"A && !B", L"(defined(A) && !defined(B))"},
      {L"A || B && C", L"(defined(A) || (defined(B) && defined(C)))"},
      {L"(A || B) && C", L"((defined(A) || defined(B)) && defined(C))"},
      {L"A||B||C", L"(defined(A) || (defined(B) || defined(C)))"},
      {L"A&&B&&C", L"(defined(A) && (defined(B) && defined(C)))"},
      {L"(A) && (B)", L"(defined(A) && defined(B))"},
      {L"(A && B)", L"(defined(A) && defined(B))"},
      {L"A B", L"defined(AB)"},
      {L"MY OPT_2", L"defined(MYOPT_2)"},
      {L"A&B", L"defined(A&B)"},
      {L"A\t||\tB", L"(defined(A\t) || defined(\tB))"},
      // Redundant parentheses are stripped and "!" negates a whole
      // sub-expression, so every print is a valid #if condition.
      {L"((A))", L"defined(A)"},
      {L"((A && B))", L"(defined(A) && defined(B))"},
      {L"!(A || B)", L"!(defined(A) || defined(B))"},
      {L"!((A))", L"!defined(A)"},
      {L"!(A) && B", L"(!defined(A) && defined(B))"},
      {L"!(!A && B) || C", L"(!(!defined(A) && defined(B)) || defined(C))"},
      {L"!!A", L"defined(A)"},
      {L"!(!(A||B))", L"(defined(A) || defined(B))"},
      // Unbalanced parentheses are no error: they stay in the names.
      {L"(A && B", L"defined((A&&B)"},
      {L"A && B)", L"(defined(A) && defined(B)))"},
      {L"((A)", L"defined((A)"},
      {L"(A))", L"defined((A)))"},
  };
  for (const auto& c : cases) EXPECT_EQ(m_option.GetCondition(c.text), c.printed) << testing::PrintToString(c.text);
}

TEST_F(CompileOption, EvaluatesAgainstTheGlobalProjectsOptions) {
  // "(A && B" is false because its unbalanced parenthesis turns the whole text into one undefined
  // name; putting "!" before it therefore gives true.
  const struct {
    const wchar_t* text;
    bool holds;
  } cases[] = {
      {L"A", true},
      {L"!A", false},
      {L"A && B", false},
      {L"A || B", true},
      {L"!B", true},
      {L"A&&!B", true},
      {L"((A))", true},
      {L"!(A || B)", false},
      {L"!(B || C)", true},
      {L"!(A && B)", true},
      {L"!!A", true},
      {L"(A || B) && C", false},
      {L"(A || B) && !C", true},
      {L"a", false},  // names are compared exactly as written
      {L"(A && B", false},
      {L"!(A && B", true},
      {L"not an expression", false},
  };
  for (const auto& c : cases) EXPECT_EQ(m_option.Evaluate(c.text), c.holds) << testing::PrintToString(c.text);
}

TEST_F(CompileOption, AsksBothOperandsRightFirst) {
  EXPECT_TRUE(m_option.Evaluate(L"A || B && C"));
  // There is no short circuit: B is asked although C already decides the "&&", and both are asked
  // although A alone would decide the "||".
  EXPECT_EQ(m_project.asked, (std::vector<std::wstring>{L"C", L"B", L"A"}));
}

TEST_F(CompileOption, FollowsTheOptionSetAtTheMomentOfTheCall) {
  EXPECT_FALSE(m_option.Evaluate(L"B"));
  FakeGlobalProject other({L"B"});
  // The lambda refers to a local, so nothing may evaluate between the end of this body and
  // TearDown.
  LogicVarList::SetGlobalProjectLookup([&other]() -> const IXGlobalProject* { return &other; });
  // The same m_option now answers differently, so no result is kept from the first call.
  EXPECT_TRUE(m_option.Evaluate(L"B"));
}

// Without the fixture, this test sets and clears the lookup itself. It covers a lookup that
// returns null and then no lookup at all.
TEST(CompileOptionWithoutProject, NoNameIsDefined) {
  CXCompileOption option;
  LogicVarList::SetGlobalProjectLookup([]() -> const IXGlobalProject* { return nullptr; });
  EXPECT_FALSE(option.Evaluate(L"A"));
  EXPECT_TRUE(option.Evaluate(L"!A"));
  LogicVarList::SetGlobalProjectLookup(nullptr);
  EXPECT_FALSE(option.Evaluate(L"A"));
  EXPECT_EQ(option.GetCondition(L"A"), L"defined(A)");
}

TEST_F(CompileOption, MalformedTextsFailWithoutCrashing) {
  const std::wstring deepOpen(5000, L'(');
  const std::wstring deepClose(5000, L')');
  std::wstring longChain = L"A";
  // Each "||" nests one level deeper on the right, so this chain exceeds the nesting limit without
  // a single parenthesis.
  for (int i = 0; i < 5000; ++i) longChain += L"||B";
  std::wstring manyNots(100000, L'!');
  manyNots += L"A";
  // A trailing single "&" or "|" is an error here, although "A&B" is accepted as a name.
  const std::vector<std::wstring> malformed = {
      L"",       L"   ",    L"()",          L"(())",  L"A &&",         L"&& B",     L"A &&&& B",
      L"A ||",   L"|| B",   L"A || !",      L"!",     L"!()",          L"A&",       L"A|",
      L"A& || B", L"(A &&) || B", L"A && ()", L"( )",  deepOpen + L"A" + deepClose,
      deepOpen + L"A",  longChain,
  };
  for (const std::wstring& text : malformed) {
    const std::string label = testing::PrintToString(text.substr(0, 20));
    LogicParser parser;
    EXPECT_FALSE(parser.Parse(text)) << label;
    // A failed parse evaluates to false and prints as nothing, even for "!()", where negating a
    // false operand would have given true.
    EXPECT_FALSE(parser.Evaluate()) << label;
    EXPECT_EQ(parser.ToString(), L"") << label;
    EXPECT_FALSE(m_option.Evaluate(text)) << label;
    EXPECT_EQ(m_option.GetCondition(text), L"") << label;
  }
  // Long runs that stay within the nesting limit still parse.
  EXPECT_TRUE(m_option.Evaluate(manyNots));
  // Dropping one "!" leaves 99,999, an odd number, so the result flips to false.
  EXPECT_FALSE(m_option.Evaluate(manyNots.substr(1)));
  EXPECT_EQ(m_option.GetCondition(manyNots), L"defined(A)");
  const std::wstring nested = std::wstring(500, L'(') + L"A" + std::wstring(500, L')');
  EXPECT_EQ(m_option.GetCondition(nested), L"defined(A)");
  std::wstring chain = L"B";
  for (int i = 0; i < 500; ++i) chain += L"&&A";
  EXPECT_FALSE(m_option.Evaluate(chain));
  // Skipping the first three characters removes "B&&" and leaves 500 times A, which holds.
  EXPECT_TRUE(m_option.Evaluate(chain.substr(3)));
}

}  // namespace
