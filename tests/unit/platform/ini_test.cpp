/*
 * Checks the platform's INI functions against real files in a temporary folder that each test
 * makes for itself, so no test depends on another. Reading is compared field by field with a fixed
 * sample, covering trimming, quotes, letter case and defaults. Writing is checked on the raw bytes
 * read back afterwards, because the kept lines, line ends and encoding matter as much as the
 * changed value. Within a writing test the calls build on one another: each edit starts from the
 * file the last one left, so their order is part of the expected result.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

// The table in the reading test relies on these lines, as do the section and key lists after it.
// "[general]" repeats the first section in another case, with a different Name, so a reader that
// merged the two or took the last would return "Second".
const char kSample[] =
    "; settings of the studio\r\n"
    "  [General]\r\n"
    "Name = Studio  \r\n"
    "Path=\".\\res\\a.bmp\"\r\n"
    "Single='quoted'\r\n"
    "Inner=\"a\"b\"\r\n"
    "Mixed=\"half'\r\n"
    "Empty=\r\n"
    "Tabbed=\t v a l\t\r\n"
    "  Indented=yes\r\n"
    "justtext\r\n"
    "; Commented=no\r\n"
    "\r\n"
    "[general]\r\n"
    "Name=Second\r\n"
    "[ Spaced ]\r\n"
    "Key=1\r\n";

TEST(IniRead, Win32ProfileSemantics) {
  TempDir dir;
  const std::wstring file = dir.write(L"Sample.ini", kSample);
  struct Case {
    std::wstring file, section, key, expected;
  };
  // Nothing is written under this name, so reads of it must fall back to the default or an empty
  // list.
  const std::wstring missing = dir.path() + L"/missing.ini";
  const Case cases[] = {
      {file, L"General", L"Name", L"Studio"},
      {file, L"GENERAL", L"nAME", L"Studio"},          // case of section and key; first section counts
      {dir.path() + L"/SAMPLE.INI", L"General", L"Name", L"Studio"},  // file name case
      {file, L"General", L"Path", L".\\res\\a.bmp"},  // double quotes stripped
      {file, L"General", L"Single", L"quoted"},       // single quotes stripped
      {file, L"General", L"Inner", L"a\"b"},          // one outer pair only
      {file, L"General", L"Mixed", L"\"half'"},       // unmatched quotes kept
      {file, L"General", L"Empty", L""},              // present but empty: not the default
      {file, L"General", L"Tabbed", L"v a l"},        // blanks and tabs trimmed
      {file, L"General", L"Indented", L"yes"},
      {file, L"General", L"justtext", L"<default>"},  // a line without "=" is no key
      {file, L"General", L"Commented", L"<default>"},
      {file, L"Spaced", L"key", L"1"},
      {file, L"Nowhere", L"Name", L"<default>"},
      {file, L"General", L"Nothing", L"<default>"},
      {missing, L"General", L"Name", L"<default>"},
  };
  for (const Case& c : cases) {
    // The trace gives section and key but not the file, so the three General/Name rows look alike
    // in a failure message.
    SCOPED_TRACE(plat::toUtf8(c.section + L"/" + c.key));
    EXPECT_EQ(plat::getProfileString(c.file, c.section, c.key, L"<default>"), c.expected);
  }
  // The optional result separates a key with an empty value from an absent key, which
  // getProfileString can only show through its default.
  EXPECT_EQ(plat::findProfileString(file, L"General", L"Empty"), std::wstring());
  EXPECT_EQ(plat::findProfileString(file, L"General", L"Nothing"), std::nullopt);

  // The repeated section is listed once, under its first spelling, and "[ Spaced ]" loses its
  // inner blanks.
  EXPECT_EQ(plat::profileSections(file), (std::vector<std::wstring>{L"General", L"Spaced"}));
  EXPECT_EQ(plat::profileKeys(file, L"general"),
            (std::vector<std::wstring>{L"Name", L"Path", L"Single", L"Inner", L"Mixed", L"Empty", L"Tabbed",
                                       L"Indented"}));
  EXPECT_TRUE(plat::profileKeys(missing, L"General").empty());
}

TEST(IniWrite, KeepsEveryOtherLineAndOrder) {
  TempDir dir;
  const std::wstring file = dir.write(L"a.ini",
                                      "; head\n"
                                      "[One]\n"
                                      "  Alpha = 1 ; note\n"
                                      "Beta=2\n"
                                      "free text\n"
                                      "\n"
                                      "[Two]\n"
                                      "Gamma=3\n");
  // "; note" goes too: after "=" it belongs to the value and is no comment. The indent and the
  // blanks around "=" stay.
  ASSERT_TRUE(plat::setProfileString(file, L"one", L"ALPHA", L"10"));  // in place, spelling kept
  // Delta lands after "free text" but before the blank line that separates the sections.
  ASSERT_TRUE(plat::setProfileString(file, L"ONE", L"Delta", L"4"));   // end of its section
  ASSERT_TRUE(plat::setProfileString(file, L"Three", L"Eps", L"5"));   // new section at the end
  ASSERT_TRUE(plat::deleteProfileKey(file, L"two", L"gamma"));
  // Gamma was the only key of its section, yet "[Two]" stays. The input had bare line feeds; the
  // rewritten file has CRLF throughout.
  EXPECT_EQ(dir.read(L"a.ini"),
            "; head\r\n"
            "[One]\r\n"
            "  Alpha = 10\r\n"
            "Beta=2\r\n"
            "free text\r\n"
            "Delta=4\r\n"
            "\r\n"
            "[Two]\r\n"
            "[Three]\r\n"
            "Eps=5\r\n");
  // The section goes from its header up to the next one, free text and blank line included; ";
  // head" stands before it and stays.
  ASSERT_TRUE(plat::deleteProfileSection(file, L"one"));
  EXPECT_EQ(dir.read(L"a.ini"), "; head\r\n[Two]\r\n[Three]\r\nEps=5\r\n");
  // Deleting what is not there writes nothing and is no error.
  EXPECT_TRUE(plat::deleteProfileKey(file, L"Nowhere", L"x"));
  EXPECT_TRUE(plat::deleteProfileKey(dir.path() + L"/none.ini", L"S", L"x"));
  EXPECT_FALSE(plat::exists(dir.path() + L"/none.ini"));
}

TEST(IniWrite, CreatesMissingFileAndRefusesTextsThatWouldBreakLines) {
  TempDir dir;
  const std::wstring file = dir.path() + L"/new.ini";
  ASSERT_TRUE(plat::setProfileString(file, L"Section", L"Key", L"v\u00e9"));
  EXPECT_EQ(dir.read(L"new.ini"), "[Section]\r\nKey=v\xC3\xA9\r\n");

  // Written out, this value would add a section header of its own, and the key "K=x" below would
  // read like key K with value "x=1".
  EXPECT_FALSE(plat::setProfileString(file, L"Section", L"Key", L"a\r\n[Evil]"));
  EXPECT_FALSE(plat::setProfileString(file, L"Section", L"K=x", L"1"));
  EXPECT_FALSE(plat::setProfileString(file, L"Section", L"", L"1"));
  EXPECT_FALSE(plat::setProfileString(file, L"Sec]tion", L"Key", L"1"));
  EXPECT_FALSE(plat::writeProfileString(file, std::nullopt, std::nullopt, std::nullopt));  // flush
  // The bytes are unchanged, so none of the refused calls wrote part of its text.
  EXPECT_EQ(dir.read(L"new.ini"), "[Section]\r\nKey=v\xC3\xA9\r\n");
}

TEST(IniEncoding, Utf16LEStaysUtf16LE) {
  TempDir dir;
  const std::string utf16 = "\xFF\xFE" + plat::toUtf16LEBytes(L"[Lang]\r\nName=\u4e2d\u6587\r\n");
  const std::wstring file = dir.write(L"u.ini", utf16);
  EXPECT_EQ(plat::getProfileString(file, L"lang", L"name"), L"\u4e2d\u6587");
  // This character lies beyond U+FFFF and needs a surrogate pair, D83D DE00, stored as the bytes
  // 3D D8 00 DE.
  ASSERT_TRUE(plat::setProfileString(file, L"Lang", L"Code", L"\U0001F600"));
  EXPECT_EQ(dir.read(L"u.ini"),
            "\xFF\xFE" + plat::toUtf16LEBytes(L"[Lang]\r\nName=\u4e2d\u6587\r\nCode=\U0001F600\r\n"));
}

TEST(IniEncoding, LegacyBytesReadAsWindows1252AndLfBecomesCrlf) {
  TempDir dir;
  // E9 before a line feed and a lone 80 are not valid UTF-8, so the file has to be read as a
  // single-byte code page.
  const std::wstring file = dir.write(L"l.ini", "[S]\nK=caf\xE9\nQ=\x80\n");
  EXPECT_EQ(plat::getProfileString(file, L"S", L"K"), L"caf\u00e9");
  EXPECT_EQ(plat::getProfileString(file, L"S", L"Q"), L"\u20ac");
  ASSERT_TRUE(plat::setProfileString(file, L"S", L"N", L"1"));
  // One write converts the whole file to UTF-8 without a mark, so the untouched values change
  // bytes too: E9 becomes C3 A9, and 80 becomes E2 82 AC.
  EXPECT_EQ(dir.read(L"l.ini"), "[S]\r\nK=caf\xC3\xA9\r\nQ=\xE2\x82\xAC\r\nN=1\r\n");

  // A UTF-8 byte-order mark is read past and kept.
  const std::wstring bom = dir.write(L"b.ini", "\xEF\xBB\xBF[S]\r\nK=1\r\n");
  EXPECT_EQ(plat::getProfileString(bom, L"S", L"K"), L"1");
  ASSERT_TRUE(plat::setProfileString(bom, L"S", L"K", L"2"));
  EXPECT_EQ(dir.read(L"b.ini"), "\xEF\xBB\xBF[S]\r\nK=2\r\n");
}

}  // namespace
