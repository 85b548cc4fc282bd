// What a writer is about to write is read back whole (XmlDom_readBackFault):
// a text the parser would make one node of (characters and references,
// CDATA sections side by side) or a start tag longer than a saved file
// holds is named by its element, with its length, in a narrow, UTF-16 or
// Windows-1252 file; text that markup parts is several texts; bytes that do
// not parse are named with the parser's reason. Here under a small limit;
// the plain build takes the same cases at the library's and asks the parser
// too (tests/near_limit).
#include <gtest/gtest.h>

#include "libcommon/xmldom.h"
#include "support/saved_text_limits.h"

namespace {

TEST(XmlDomReadBack, ATextOrStartTagLongerThanASavedFileHoldsIsNamed) {
  vkt_test::SavedTextLimitsScope small(vkt_test::kSmallSavedTextLimits);
  vkt_test::expectReadBackCases(false);
}

}  // namespace
