/*
 * Checks how the language-code table is filled from its INI file and then queried by code, by name
 * and as a list. The table is global state shared by the LangCode functions, so each test starts
 * and ends by clearing it. A test writes its INI text into a temporary program folder, loads it
 * from there, and compares what the lookups return.
 */
#include "libcommon/langcode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using vkt_test::ProgramDirScope;
using vkt_test::TempDir;

// A program folder with the given VKT_Language_Code.INI (none when null),
// and an empty table before and after each test.
class LangCodeTest : public ::testing::Test {
 protected:
  void SetUp() override { LangCode_clear(); }
  void TearDown() override { LangCode_clear(); }

  void load(const char* ini) {
    if (ini) dir_.write(L"VKT_Language_Code.INI", ini);
    // A missing file also counts as success. A failed ASSERT here leaves only this helper, not the
    // calling test.
    ASSERT_EQ(LangCode_load(), VKT_SUCCESS);
  }

  static std::vector<std::wstring> codes() {
    std::vector<std::wstring> list;
    EXPECT_EQ(LangCode_getList(list), VKT_SUCCESS);
    return list;
  }

  TempDir dir_;
  // Must follow dir_: members are built in declaration order, so the folder's path exists before
  // the scope takes it, and the scope ends before the folder does.
  ProgramDirScope scope_{dir_.path()};
};

TEST_F(LangCodeTest, MissingFileGivesAnEmptyTable) {
  load(nullptr);
  EXPECT_TRUE(codes().empty());
  std::wstring name = L"kept";
  EXPECT_EQ(LangCode_getNameByCode(L"EN", name), VKT_ERR_LOAD_FILE);
  EXPECT_EQ(name, L"kept");
}

TEST_F(LangCodeTest, CounterIsHexadecimalAndAGapEndsTheReading) {
  std::string ini = "[ISO639]\r\n";
  for (int n = 0; n < 16; ++n) {
    char line[64];
    // The key counts in hexadecimal and the code in decimal: n = 10 gives LANG_00A=C10:Name10.
    // Sixteen entries end at LANG_00F, which makes LANG_010 the next key expected.
    std::snprintf(line, sizeof line, "LANG_%03X=C%02d:Name%d\r\n", n, n, n);
    ini += line;
  }
  // LANG_010 is missing: LANG_011 is never read.
  ini += "LANG_011=ZZ:Late\r\n";
  load(ini.c_str());

  std::vector<std::wstring> list = codes();
  ASSERT_EQ(list.size(), 16u);
  std::wstring name;
  EXPECT_EQ(LangCode_getNameByCode(L"C10", name), VKT_SUCCESS);  // from LANG_00A
  EXPECT_EQ(name, L"Name10");
  EXPECT_EQ(LangCode_getNameByCode(L"ZZ", name), VKT_ERR_LOAD_FILE);
}

TEST_F(LangCodeTest, EmptyValueEndsTheReading) {
  load("[ISO639]\r\nLANG_000=EN:English\r\nLANG_001=\r\nLANG_002=FR:French\r\n");
  EXPECT_EQ(codes(), std::vector<std::wstring>{L"EN"});
}

TEST_F(LangCodeTest, SplittingOrderingAndDuplicates) {
  load(
      "[ISO639]\r\n"
      "LANG_000=ZH:Chinese\r\n"
      "LANG_001=EN:English\r\n"
      "LANG_002=XX\r\n"             // no colon: code and name alike
      "LANG_003=EN:British\r\n"     // the later name wins
      "LANG_004=PT:Portuguese\r\n"
      "LANG_005=BR:Portuguese\r\n"  // a shared name
      "LANG_006=UR:Urdu:PK\r\n");   // split at the first colon only
  // The list is ordered by code, not by file position, and EN appears once although two lines
  // define it.
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"BR", L"EN", L"PT", L"UR", L"XX", L"ZH"}));

  struct Case {
    std::wstring code, name;
  } cases[] = {{L"EN", L"British"}, {L"XX", L"XX"}, {L"UR", L"Urdu:PK"}, {L"ZH", L"Chinese"}};
  for (const Case& c : cases) {
    std::wstring name;
    EXPECT_EQ(LangCode_getNameByCode(c.code, name), VKT_SUCCESS) << c.code;
    EXPECT_EQ(name, c.name) << c.code;
  }

  std::wstring code;
  EXPECT_EQ(LangCode_getCodeByName(L"Portuguese", code), VKT_SUCCESS);
  // PT comes first in the file, but BR comes first in code order and is the one found.
  EXPECT_EQ(code, L"BR");
  // A failed lookup must leave the caller's text as it was.
  code = L"kept";
  EXPECT_EQ(LangCode_getCodeByName(L"english", code), VKT_ERR_LOAD_FILE);  // case matters
  EXPECT_EQ(LangCode_getCodeByName(L"English", code), VKT_ERR_LOAD_FILE);   // replaced
  EXPECT_EQ(code, L"kept");
}

TEST_F(LangCodeTest, ListAppendsAndClearEmpties) {
  load("[ISO639]\r\nLANG_000=EN:English\r\n");
  std::vector<std::wstring> list{L"first"};
  LangCode_getList(list);
  EXPECT_EQ(list, (std::vector<std::wstring>{L"first", L"EN"}));
  EXPECT_EQ(LangCode_clear(), VKT_SUCCESS);
  EXPECT_TRUE(codes().empty());
}

}  // namespace
