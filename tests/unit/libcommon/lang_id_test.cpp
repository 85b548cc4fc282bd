// The layout segment of string IDs, shared by the string model and editors.
#include "libcommon/lang_id.h"

#include <gtest/gtest.h>

namespace {

TEST(LangId, TheSegmentIsTheWholePartAfterThePrefix) {
  struct Case {
    const wchar_t* id;
    const wchar_t* segment;
    bool has;
  };
  // MAINMENU and MAIN2 start with MAIN but run on, so comparing only the leading characters would
  // wrongly accept them. The ABC row shows that the prefix need not be TXT.
  for (const Case& c : {Case{L"TXT_MAIN_OK", L"MAIN", true}, Case{L"TXT_MAIN", L"MAIN", true},
                        Case{L"TXT_MAINMENU_OK", L"MAIN", false}, Case{L"TXT_MAIN2_OK", L"MAIN", false},
                        Case{L"TXT_MAI", L"MAIN", false}, Case{L"TXT_MAIN_OK", L"", false},
                        Case{L"ABC_MAIN_OK", L"MAIN", true}}) {
    EXPECT_EQ(LangId_hasSegment(c.id, c.segment), c.has) << c.id << " " << c.segment;
  }
  // The new segment may differ in length, and whatever follows the old one is kept.
  EXPECT_EQ(LangId_replaceSegment(L"TXT_MAIN_OK", L"MAIN", L"HOME"), L"TXT_HOME_OK");
  EXPECT_EQ(LangId_replaceSegment(L"TXT_MAIN", L"MAIN", L"HOMEPAGE"), L"TXT_HOMEPAGE");
}

}  // namespace
