// Taking one change back out of a text that changed since: the lines the
// change touched get back what they held before it, every other line stays
// as it is now; a later change on those lines, or on a line next to them,
// cannot be told apart from it and nothing is taken back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/core/xtake_back.h"

namespace {

// Lines "1\n" to "9\n", with the line `at` (1-based) set to `text` (empty: left out).
std::string lines(std::vector<std::pair<int, std::string>> changed = {}) {
  std::string out;
  for (int i = 1; i <= 9; ++i) {
    std::string line = std::to_string(i) + "\n";
    for (const auto& [at, text] : changed)
      if (at == i) line = text;
    out += line;
  }
  return out;
}

std::string many(const char* word, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += word + std::to_string(i) + "\n";
  return out;
}

struct Case {
  const char* what;
  std::string before, sent, now;
  std::optional<std::string> back;  // none: the change cannot be taken back
};

TEST(XTakeBackText, TakesBackOnlyTheLinesOfTheChangeAndRefusesWhereAnotherChangeMeetsThem) {
  const std::string base = lines();
  const std::string sent = lines({{3, "3 sent\n"}});
  const Case cases[] = {
      {"nothing changed since", base, sent, sent, base},
      {"the change changed nothing", base, base, lines({{7, "7 other\n"}}), lines({{7, "7 other\n"}})},
      {"another change far apart", base, sent, lines({{3, "3 sent\n"}, {8, "8 other\n"}}), lines({{8, "8 other\n"}})},
      {"another change two lines away", base, sent, lines({{3, "3 sent\n"}, {5, "5 other\n"}}),
       lines({{5, "5 other\n"}})},
      {"another change on the line after", base, sent, lines({{3, "3 sent\n"}, {4, "4 other\n"}}), std::nullopt},
      {"another change on the line before", base, sent, lines({{2, "2 other\n"}, {3, "3 sent\n"}}), std::nullopt},
      {"another change on the same line", base, sent, lines({{3, "3 other\n"}}), std::nullopt},
      {"a line inserted after the changed one", base, sent, lines({{3, "3 sent\nnew\n"}}), std::nullopt},
      {"another change inserted a first line", base, sent, "0\n" + sent, "0\n" + base},
      {"another change removed the first line", base, lines({{6, "6 sent\n"}}), lines({{1, ""}, {6, "6 sent\n"}}),
       lines({{1, ""}})},
      {"another change appended a line", base, sent, sent + "10\n", base + "10\n"},
      {"another change removed the last line", base, sent, lines({{3, "3 sent\n"}, {9, ""}}), lines({{9, ""}})},
      {"the change inserted a first line", base, "0\n" + base, "0\n" + lines({{8, "8 other\n"}}),
       lines({{8, "8 other\n"}})},
      {"the change removed the last line", base, lines({{9, ""}}), lines({{2, "2 other\n"}, {9, ""}}),
       lines({{2, "2 other\n"}})},
      {"the change inserted a first line next to another change", base, "0\n" + base, "0\n" + lines({{1, "1 other\n"}}),
       std::nullopt},
      {"a last line without its line end changed since", "a\nb\nc\nd\ne", "A\nb\nc\nd\ne", "A\nb\nc\nd\nE",
       "a\nb\nc\nd\nE"},
      {"a last line given a line end and a line after it", "a\nb\nc\nd\ne", "A\nb\nc\nd\ne", "A\nb\nc\nd\ne\nf",
       "a\nb\nc\nd\ne\nf"},
      {"the change on a last line without its line end", "a\nb\nc\nd\ne", "a\nb\nc\nd\nE", "X\nb\nc\nd\nE",
       "X\nb\nc\nd\ne"},
      {"another change next to a last line without its line end", "a\nb\nc\nd\ne", "a\nb\nc\nd\nE", "a\nb\nc\nD\nE",
       std::nullopt},
      {"a long other change far apart", base, sent, sent + many("long ", 600), base + many("long ", 600)},
      {"an other change too long to compare", base, sent, sent + many("long ", 1100), std::nullopt},
      {"a long other change replacing lines", base + many("old ", 300), sent + many("old ", 300),
       sent + many("new ", 300), base + many("new ", 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(XTakeBackText(c.before, c.sent, c.now), c.back);
  }
}

}  // namespace
