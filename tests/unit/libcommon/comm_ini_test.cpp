#include "libcommon/comm_ini.h"

#include <gtest/gtest.h>

#include "libcommon/client_state.h"
#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

class CommIniTest : public ::testing::Test {
 protected:
  TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::wstring ini = dir.write(L"VKT.INI",
                               "[FEATURE]\r\n"
                               "DEFAULT_L_RULE=1\r\n"
                               "Blank=\r\n"
                               "Long=abcdef\r\n"
                               "Pair=a\xF0\x9F\x98\x80z\r\n");
};

TEST_F(CommIniTest, GetCutsToSizeAndAnswersFalseForEmpty) {
  struct Case {
    std::wstring section, key;
    std::uint32_t size;
    bool answer;
    std::wstring out;
    std::uint32_t sizeAfter;
  };
  const Case cases[] = {
      {L"feature", L"default_l_rule", 260, true, L"1", 1},
      {L"FEATURE", L"Long", 4, true, L"abc", 3},             // size - 1 units
      {L"FEATURE", L"Long", 1, false, L"", 0},               // room for the terminator only
      {L"FEATURE", L"Pair", 3, true, L"a", 1},               // never half a surrogate pair
      {L"FEATURE", L"Pair", 4, true, L"a\U0001F600", 3},
      {L"FEATURE", L"Blank", 260, false, L"", 0},            // empty value
      {L"FEATURE", L"Missing", 260, false, L"", 0},          // empty default
      {L"NOPE", L"Long", 260, false, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.key) + " size " + std::to_string(c.size));
    std::wstring out = L"previous";
    std::uint32_t size = c.size;
    EXPECT_EQ(commGetIniStringW(ini, c.section, c.key, out, &size), c.answer);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(size, c.sizeAfter);
  }
}

TEST_F(CommIniTest, MissingSectionKeyOrBufferAnswersFalseAndKeepsOut) {
  std::wstring out = L"previous";
  std::uint32_t size = 260;
  EXPECT_FALSE(commGetIniStringW(ini, L"", L"Long", out, &size));
  EXPECT_FALSE(commGetIniStringW(ini, L"FEATURE", L"", out, &size));
  EXPECT_FALSE(commGetIniStringW(ini, L"FEATURE", L"Long", out, nullptr));
  size = 0;
  EXPECT_FALSE(commGetIniStringW(ini, L"FEATURE", L"Long", out, &size));
  EXPECT_EQ(out, L"previous");
  size = 260;
  EXPECT_EQ(Ini_getString(ini, L"FEATURE", L"", out, &size), 0);
  EXPECT_EQ(Ini_getString(ini, L"FEATURE", L"Long", out, &size), 1);
  EXPECT_EQ(out, L"abcdef");
}

TEST_F(CommIniTest, SetWritesAndDeletes) {
  EXPECT_FALSE(commSetIniStringW(ini, L"", L"Key", L"v"));
  EXPECT_FALSE(commSetIniStringW(ini, L"FEATURE", L"", L"v"));
  EXPECT_EQ(Ini_setString(ini, L"", L"Key", L"v"), 0);

  EXPECT_TRUE(commSetIniStringW(ini, L"feature", L"long", L"xyz"));
  EXPECT_EQ(Ini_setString(dir.path() + L"/vkt.ini", L"TOOL", L"Path", L"C:\\tool"), 1);
  EXPECT_TRUE(commSetIniStringW(ini, L"FEATURE", L"Blank", nullptr));
  EXPECT_EQ(dir.read(L"VKT.INI"),
            "[FEATURE]\r\n"
            "DEFAULT_L_RULE=1\r\n"
            "Long=xyz\r\n"
            "Pair=a\xF0\x9F\x98\x80z\r\n"
            "[TOOL]\r\n"
            "Path=C:\\tool\r\n");

  // A write that cannot reach the disk is reported.
  plat::setWriteFaultForTesting([](std::wstring_view) { return true; });
  EXPECT_FALSE(commSetIniStringW(ini, L"FEATURE", L"Long", L"new"));
  plat::setWriteFaultForTesting(nullptr);
}

TEST_F(CommIniTest, ModuleDirAndLanguageDisplayNames) {
  std::wstring folder;
  ASSERT_TRUE(commGetModuleDirW(folder));
  EXPECT_EQ(folder, dir.path());

  std::wstring name;
  EXPECT_FALSE(commGetLangDisplayStringW(L"zh", name));  // no file yet
  dir.write(L"langdisplaystring.INI", "[Display]\r\nzh=\"Chinese (Simplified)\"\r\nxx=\r\n");
  EXPECT_TRUE(commGetLangDisplayStringW(L"ZH", name));
  EXPECT_EQ(name, L"Chinese (Simplified)");
  EXPECT_FALSE(commGetLangDisplayStringW(L"xx", name));
  EXPECT_FALSE(commGetLangDisplayStringW(L"", name));
}

TEST_F(CommIniTest, TheProgramsVktIniIsReadFromTheProgramFolderOfTheMoment) {
  EXPECT_EQ(vkt::vktIniPath(), ini);
  EXPECT_EQ(vkt::readVktIni(L"feature", L"default_l_rule"), L"1");
  EXPECT_EQ(vkt::readVktIni(L"FEATURE", L"Long", 4), L"abc");  // size - 1 units
  EXPECT_EQ(vkt::readVktIni(L"FEATURE", L"Missing"), L"");

  // Nothing is cached: another program folder is read at the next call.
  TempDir other;
  vkt_test::ProgramDirScope moved{other.path()};
  EXPECT_EQ(vkt::vktIniPath(), vkt::vktIniIn(other.path()));
  EXPECT_EQ(vkt::readVktIni(L"FEATURE", L"DEFAULT_L_RULE"), L"");
  other.write(L"VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\n");
  EXPECT_EQ(vkt::readVktIni(L"FEATURE", L"DEFAULT_L_RULE"), L"0");
}

}  // namespace
