/*
 * Checks which source lines the include patterns report as a quoted include, and what a match
 * gives before and after the patterns are freed. The fixture compiles them before each test and
 * frees them afterwards, because a match without compiled patterns yields 0. The lifecycle test
 * stays outside the fixture so that it can drive compile, recompile and free itself.
 */
#include "libcommon/include_patterns.h"

#include <gtest/gtest.h>

#include <regex.h>

#include <string>

namespace {

class IncludePatterns : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(commCompileIncludePatterns()); }
  void TearDown() override { commFreeIncludePatterns(); }

  static std::uint32_t match(const std::string& line) { return commMatchIncludePatterns(line.data(), line.size()); }
};

TEST_F(IncludePatterns, QuotedNamesOfLettersDigitsUnderscoreAndDotMatch) {
  const struct {
    const char* line;
    std::uint32_t expected;
  } cases[] = {
      {"#include \"a_b.h\"", COMM_INCLUDE_QUOTED},
      {"#include\t\"a_b.h\"", COMM_INCLUDE_QUOTED},
      {"#include \"Theme01.h\" // comment", COMM_INCLUDE_QUOTED},
      {"#include\"x.c\"", COMM_INCLUDE_QUOTED},
      {"#include <a.h>", 0},
      {" #include \"a.h\"", 0},
      {"\t#include \"a.h\"", 0},
      {"#include \"a/b.h\"", 0},
      {"#include \"a-b.h\"", 0},
      {"#include \"a.h", 0},
      {"#define X 1", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(match(c.line), c.expected) << c.line;
}

TEST_F(IncludePatterns, SearchesOnlyTheGivenLength) {
  const std::string line = "#include \"a.h\"";
  // Passing 13 of the 14 characters hides the closing quote, which still lies right behind them in
  // memory, so a search past the given length would match.
  EXPECT_EQ(commMatchIncludePatterns(line.data(), line.size() - 1), 0u);
  EXPECT_EQ(commMatchIncludePatterns(nullptr, 5), 0u);
}

TEST(IncludePatternsLifecycle, MatchesNothingWhenFreedAndRestoresTheEngineSyntax) {
  // This is a process-wide global of the regex library: if compile left its own value there,
  // patterns compiled elsewhere would parse differently.
  const reg_syntax_t before = re_syntax_options;
  const std::string line = "#include \"a.h\"";
  ASSERT_TRUE(commCompileIncludePatterns());
  EXPECT_EQ(re_syntax_options, before);
  // A second compile replaces the first without leaking or breaking it.
  ASSERT_TRUE(commCompileIncludePatterns());
  EXPECT_EQ(commMatchIncludePatterns(line.data(), line.size()), COMM_INCLUDE_QUOTED);
  ASSERT_TRUE(commFreeIncludePatterns());
  EXPECT_EQ(commMatchIncludePatterns(line.data(), line.size()), 0u);
  // Freeing again with nothing compiled still succeeds.
  EXPECT_TRUE(commFreeIncludePatterns());
}

}  // namespace
