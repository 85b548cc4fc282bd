#include "platform/text.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Text, Utf16RoundTripKeepsSurrogatePairs) {
  std::wstring s = L"A\u00e9\u4e2d\U0001F600z";
  std::u16string u = plat::toUtf16(s);
  EXPECT_EQ(u.size(), 6u);
  EXPECT_EQ(plat::fromUtf16(u), s);
  EXPECT_EQ(plat::utf16Length(s), 6u);
  // A lone surrogate never turns into garbage code points.
  std::u16string lone = u"a\xD800" u"b";
  EXPECT_EQ(plat::fromUtf16(lone), L"a\uFFFDb");
}

TEST(Text, CutNeverSplitsAPair) {
  std::wstring s = L"ab\U0001F600c";
  EXPECT_EQ(plat::cutUtf16(s, 2), L"ab");
  EXPECT_EQ(plat::cutUtf16(s, 3), L"ab");  // the pair needs two units
  EXPECT_EQ(plat::cutUtf16(s, 4), L"ab\U0001F600");
  EXPECT_EQ(plat::cutUtf16(s, 100), s);
}

TEST(Text, FieldCopyCutsAndTerminates) {
  std::array<WCHAR, 5> field;
  field.fill(u'#');
  EXPECT_EQ(plat::copyToField(field.data(), field.size(), L"abcdefg"), 4u);
  EXPECT_EQ(field[3], u'd');
  EXPECT_EQ(field[4], 0);
  EXPECT_EQ(plat::fromField(field.data(), field.size()), L"abcd");
  // A pair that would straddle the terminator is dropped whole.
  plat::copyToField(field.data(), field.size(), L"abc\U0001F600");
  EXPECT_EQ(plat::fromField(field.data(), field.size()), L"abc");
  // An unterminated field is read up to its size.
  std::array<WCHAR, 3> full{u'x', u'y', u'z'};
  EXPECT_EQ(plat::fromField(full.data(), full.size()), L"xyz");
}

TEST(Text, NarrowFallsBackToWindows1252) {
  EXPECT_TRUE(plat::isValidUtf8("caf\xC3\xA9"));
  EXPECT_EQ(plat::fromNarrow("caf\xC3\xA9"), L"caf\u00e9");
  EXPECT_FALSE(plat::isValidUtf8("caf\xE9"));
  EXPECT_EQ(plat::fromNarrow("caf\xE9 \x80"), L"caf\u00e9 \u20ac");
  // Overlong and surrogate encodings are not valid UTF-8.
  EXPECT_FALSE(plat::isValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(plat::isValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(plat::isValidUtf8("\xE4\xB8"));  // cut short
  EXPECT_EQ(plat::toUtf8(L"\u4e2d\U0001F600"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

TEST(Text, DecodeTextFileByByteOrderMark) {
  EXPECT_EQ(plat::decodeTextFile(std::string("\xFF\xFE" "A\0\xE9\0", 6)), L"A\u00e9");
  EXPECT_EQ(plat::decodeTextFile(std::string("\xFE\xFF\0A\0\xE9", 6)), L"A\u00e9");
  EXPECT_EQ(plat::decodeTextFile("\xEF\xBB\xBFx"), L"x");
  EXPECT_EQ(plat::decodeTextFile("\xE9"), L"\u00e9");
  EXPECT_EQ(plat::toUtf16LEBytes(L"A\u00e9"), std::string("A\0\xE9\0", 4));
  // Appended after what the buffer holds: a pair for a character beyond the
  // first plane, U+FFFD for a surrogate alone.
  std::string out("x", 1);
  plat::appendUtf16LEBytes(std::wstring(L"\U0001F600") + static_cast<wchar_t>(0xD800), out);
  EXPECT_EQ(out, std::string("x\x3D\xD8\x00\xDE\xFD\xFF", 7));
}

TEST(Text, CaseFolding) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
  } cases[] = {
      {L"ENGLISH", L"english", true},
      {L"\u00c9T\u00c9", L"\u00e9t\u00e9", true},
      {L"\u0416", L"\u0436", true},           // Cyrillic
      {L"\u03a3", L"\u03c3", true},           // Greek
      {L"\u0100", L"\u0101", true},           // Latin Extended-A
      {L"\uFF21", L"\uFF41", true},           // full width
      {L"abc", L"abd", false},
      {L"abc", L"abcd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::equalsNoCase(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  EXPECT_LT(plat::compareNoCase(L"Alpha", L"beta"), 0);
  EXPECT_EQ(plat::foldCase(std::wstring(L"MiXeD")), L"mixed");
}

}  // namespace
