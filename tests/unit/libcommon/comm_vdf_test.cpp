// The VDF copy that names the program's DTD: which declaration and which
// comment are replaced, and the text left as it was.
#include <gtest/gtest.h>

#include "libcommon/comm_vdf.h"

namespace {

// A comment that encloses the declaration goes with it, together with the other text inside, such
// as "x" and "y"; a comment closed earlier stays, and so do the line ends. A declaration without
// its closing ">" is replaced up to the end of the text. With no declaration there is no result at
// all, which differs from returning the text unchanged.
TEST(CommRewriteVdfDoctype, TheDeclarationNamesTheProgramsDtdAndOnlyItsOwnCommentGoes) {
  const std::string dtd = "/prog/ViewDefinitionLanguage.dtd";
  const std::string active = "<!DOCTYPE App SYSTEM \"" + dtd + "\">";
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> expected;
  } cases[] = {
      {"no declaration", "<!--h-->\n<V/>\n", std::nullopt},
      {"a declaration inside a comment", "<!--h-->\n<!--<!DOCTYPE App SYSTEM \"v.dtd\">-->\n<V/>\n",
       "<!--h-->\n" + active + "\n<V/>\n"},
      {"an earlier comment closed before the declaration",
       "<!-- note -->\n<!DOCTYPE App SYSTEM \"v.dtd\">\n<V/>\n", "<!-- note -->\n" + active + "\n<V/>\n"},
      {"no comment at all", "<?xml version=\"1.0\"?>\n<!DOCTYPE App SYSTEM \"v.dtd\">\n<V/>\n",
       "<?xml version=\"1.0\"?>\n" + active + "\n<V/>\n"},
      {"text around the declaration inside its comment", "<!-- x <!DOCTYPE App SYSTEM \"v.dtd\"> y -->\r\n<V/>",
       active + "\r\n<V/>"},
      {"an unterminated declaration", "<!DOCTYPE App SYSTEM \"v.dtd\"", active},
  };
  for (const Case& c : cases) EXPECT_EQ(commRewriteVdfDoctype(c.text, dtd), c.expected) << c.name;
}

}  // namespace
