/*
 * Checks the text helpers mostly with tables of inputs and expected results, each table walked by
 * one loop. The cases sit at the borders of what a helper accepts: empty text, the largest 32-bit
 * value, the first and last year, a buffer one byte too small. Where a helper writes through a
 * reference, the target is often filled with a marker value first, so that a failed call which
 * still changes it is noticed. The tests share no state and can run in any order.
 */
#include "libcommon/comm_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Only the space character goes; the tab inside "a\tb" stays.
TEST(CommText, RemoveBlanks) {
  struct Case {
    std::wstring in, out;
  } cases[] = {
      {L"A B  C", L"ABC"}, {L"  ", L""}, {L"", L""}, {L"ABC", L"ABC"}, {L" a\tb ", L"a\tb"},
  };
  // The case is copied on purpose, since the helper changes the string in place.
  for (auto c : cases) {
    commRemoveBlanksW(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

// The string is first cut to the given length and then trimmed: " ab  cd" with 4 leaves " ab ",
// which becomes "ab". The returned number is the new length.
TEST(CommText, Trim) {
  struct Case {
    std::wstring in;
    std::size_t length;
    std::wstring out;
  } cases[] = {
      {L"  zh  ", 6, L"zh"},
      {L"   ", 3, L""},
      {L"", 0, L""},
      {L"a b", 3, L"a b"},
      {L" ab  cd", 4, L"ab"},  // only the first `length` characters count
      {L"\tx ", 3, L"\tx"},    // only blanks are trimmed
  };
  for (auto c : cases) {
    std::size_t n = commTrimW(c.in, c.length);
    EXPECT_EQ(c.in, c.out);
    EXPECT_EQ(n, c.out.size());
  }
}

// A text made up only of characters from the set must become empty from either side. It is filled
// again in between because the first call has emptied it.
TEST(CommText, TrimNarrow) {
  std::string s = "--ab--";
  commTrimLeftA(s, "-");
  EXPECT_EQ(s, "ab--");
  commTrimRightA(s, "-");
  EXPECT_EQ(s, "ab");
  std::string only = " \t ";
  commTrimLeftA(only, " \t");
  EXPECT_EQ(only, "");
  only = " \t ";
  commTrimRightA(only, " \t");
  EXPECT_EQ(only, "");
}

// Results are added behind what the vector already holds, and runs of separators give no empty
// items. The separator text is a set of characters: with ", " the single comma after "x" and the
// double one after "y" both split. A blank that is not in the set stays, as in " b.h".
TEST(CommText, SplitAppendsRuns) {
  std::vector<std::wstring> out{L"kept"};
  commSplitStringW(L";;a.h; b.h;;c;", out, L";");
  EXPECT_EQ(out, (std::vector<std::wstring>{L"kept", L"a.h", L" b.h", L"c"}));
  std::vector<std::string> narrow;
  commSplitStringW(std::string_view("x, y,,z"), narrow, ", ");
  EXPECT_EQ(narrow, (std::vector<std::string>{"x", "y", "z"}));
}

// The cases fit one rule: leading blanks and tabs, an optional 0, an optional x, then at least one
// hex digit up to the end. So "0" fails because no digit is left after it, while "00" is 0. Of
// nine digits the low 32 bits remain: 123456789 gives 0x23456789.
TEST(CommText, HexToInt) {
  struct Case {
    const wchar_t* text;
    bool ok;
    std::uint32_t value;
  } cases[] = {
      {L" 0x00FF", true, 255},  {L"\t 0X1a", true, 26},     {L"1A", true, 26},
      {L"01A", true, 26},       {L"x1A", true, 26},         {L"0x1A", true, 26},
      {L"00", true, 0},         {L"0x0", true, 0},          {L"FFFFFFFF", true, 0xFFFFFFFFu},
      {L"123456789", true, 0x23456789u},                    // low 32 bits kept
      {L"", false, 0},          {L"0", false, 0},           {L"0x", false, 0},
      {L"x", false, 0},         {L"1A ", false, 0},         {L"  ", false, 0},
      {L"0x1G", false, 0},      {L"-1", false, 0},          {L"0xx1", false, 0},
  };
  for (const auto& c : cases) {
    // The marker shows that a failed parse leaves the target as it was.
    std::uint32_t v = 0xDEADBEEF;
    EXPECT_EQ(commHexToIntW(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 0xDEADBEEFu) << c.text;
  }
  std::int32_t s = 0;
  ASSERT_TRUE(commHexToIntW(L"0xFFFFFFFF", s));
  EXPECT_EQ(s, -1);
}

// Stricter than the hex reading: no blanks and no sign on either side. 4294967295 is the largest
// value of 32 bits.
TEST(CommText, DecToInt) {
  struct Case {
    const wchar_t* text;
    bool ok;
    std::uint32_t value;
  } cases[] = {
      {L"0", true, 0},      {L"0042", true, 42}, {L"4294967295", true, 4294967295u},
      {L"", false, 0},      {L"-1", false, 0},   {L"+1", false, 0},
      {L" 1", false, 0},    {L"1 ", false, 0},   {L"0x10", false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t v = 7;
    EXPECT_EQ(commDecToIntW(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 7u) << c.text;
  }
  // The signed reading keeps the 32 bits and leaves the value alone on a failed parse.
  std::int32_t s = 7;
  ASSERT_TRUE(commDecToIntW(L"4294967295", s));
  EXPECT_EQ(s, -1);
  EXPECT_FALSE(commDecToIntW(L"-1", s));
  EXPECT_EQ(s, -1);
}

// Only the part after the last dot counts, in any case of letters, so "x.bmp.txt" gives 0, and so
// does "bmp" without a dot.
TEST(CommText, ImageType) {
  struct Case {
    const wchar_t* name;
    int code;
  } cases[] = {
      {L"logo.JPEG", 3}, {L"a.tiff", 0}, {L"a.jpg", 3},   {L"x.bmp", 1},   {L"x.WBMP", 10},
      {L"x.ras", 18},    {L"x.tif", 7},  {L"bmp", 0},     {L"x.bmp.txt", 0}, {L"noext", 0},
      {L"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(commGetImageTypeW(c.name), c.code) << c.name;
}

// Numbers count from 1; 0 and 17 lie just outside the range and give null.
TEST(CommText, MediaFileExt) {
  EXPECT_STREQ(GetMediaFileExt(1), L"bmp");
  EXPECT_STREQ(GetMediaFileExt(7), L"mp3");
  EXPECT_STREQ(GetMediaFileExt(16), L"3gp");
  EXPECT_EQ(GetMediaFileExt(0), nullptr);
  EXPECT_EQ(GetMediaFileExt(17), nullptr);
}

// Builds a record from a calendar year. The record keeps the year as one byte counted from 1900,
// so 2039 is stored as 139.
CommDateRecord record(int year, int month, int day, int h = 0, int m = 0, int s = 0) {
  CommDateRecord r{};
  r.year = static_cast<std::uint8_t>(year - 1900);
  r.month = static_cast<std::uint8_t>(month);
  r.day = static_cast<std::uint8_t>(day);
  r.hour = static_cast<std::uint8_t>(h);
  r.minute = static_cast<std::uint8_t>(m);
  r.second = static_cast<std::uint8_t>(s);
  return r;
}

// Each case goes both ways. The dates surround the leap days of 1972 and 2000, and the last one,
// 2208988799, is above the signed 32-bit range, so the seconds have to stay unsigned.
TEST(CommText, DateRecords) {
  struct Case {
    CommDateRecord r;
    std::uint32_t seconds;
  } cases[] = {
      {record(1970, 1, 1), 0},
      {record(2000, 3, 1), 951868800u},
      {record(1999, 1, 1), 915148800u},
      {record(1972, 2, 29, 12, 30, 15), 68214615u},
      {record(1972, 3, 1), 68256000u},
      {record(2039, 12, 31, 23, 59, 59), 2208988799u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commDateTimeToSeconds(c.r), c.seconds) << c.seconds;
    CommDateRecord back{};
    back.reserved = 0x5A;
    commSecondsToDateTime(c.seconds, back);
    EXPECT_EQ(back.year, c.r.year) << c.seconds;
    EXPECT_EQ(back.month, c.r.month) << c.seconds;
    EXPECT_EQ(back.day, c.r.day) << c.seconds;
    EXPECT_EQ(back.hour, c.r.hour) << c.seconds;
    EXPECT_EQ(back.minute, c.r.minute) << c.seconds;
    EXPECT_EQ(back.second, c.r.second) << c.seconds;
    EXPECT_EQ(back.reserved, 0x5A);  // the unused byte is left alone
  }
}

// Stored years 69 and 140 are 1969 and 2040, the neighbours of the accepted range. The 0 they give
// is also the result for 1 January 1970, so it does not identify a bad record by itself.
TEST(CommText, DateRecordOutOfRange) {
  CommDateRecord r = record(2000, 1, 1);
  for (int year : {0, 69, 140, 255}) {
    r.year = static_cast<std::uint8_t>(year);
    EXPECT_EQ(commDateTimeToSeconds(r), 0u) << year;
  }
  for (int month : {0, 13}) {
    CommDateRecord bad = record(2000, 1, 1);
    bad.month = static_cast<std::uint8_t>(month);
    EXPECT_EQ(commDateTimeToSeconds(bad), 0u) << month;
  }
}

TEST(CommText, WideToAnsiIsUtf8) {
  std::string out = "old";
  EXPECT_EQ(commWideToAnsi(out, L"caf\u00e9", 64), 6);
  EXPECT_EQ(out, "caf\xc3\xa9");
  EXPECT_EQ(commWideToAnsi(out, L"caf\u00e9", 0), 6);  // size query leaves out alone
  EXPECT_EQ(out, "caf\xc3\xa9");
  EXPECT_EQ(commWideToAnsi(out, L"caf\u00e9", 5), 0);  // no room for the terminator
  EXPECT_EQ(out, "");
}

// A report link must open the file it names whatever characters the path
// holds: anything that could end the attribute or start a fragment or a
// query is encoded, and the path keeps its three slashes after "file:".
TEST(CommText, FileUrlOfAReportLink) {
  // The percent sign is encoded as well, or a reader would take it for the start of an escape. A
  // relative path gets the same three slashes.
  struct Case {
    const wchar_t* path;
    const wchar_t* url;
  } cases[] = {
      {L"/tmp/demo/system/index.html", L"file:///tmp/demo/system/index.html"},
      {L"/r/a b#1?x=\"y\"&<z>.html", L"file:///r/a%20b%231%3Fx%3D%22y%22%26%3Cz%3E.html"},
      {L"/r/caf\u00e9/%.html", L"file:///r/caf%C3%A9/%25.html"},
      {L"relative/page.html", L"file:///relative/page.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(commFileUrlW(c.path), c.url);
}

}  // namespace
