// The escape text and XML text forms of the string tables.
#include <gtest/gtest.h>

#include "model/lang/lang_text.h"

namespace {

TEST(LangTextTest, EncodeAndDecodeRoundTrip) {
  const std::wstring samples[] = {L"", L"Hi", L"\u4E2D\u6587 \"a\" & <b>", L"emoji \U0001F600 end", L"tab\tline\r\n"};
  for (const std::wstring& text : samples) {
    const std::wstring escaped = LangText_encode(text);
    EXPECT_TRUE(LangText_isEscaped(escaped));
    EXPECT_EQ(LangText_decode(escaped), text);
  }
  EXPECT_EQ(LangText_encode(L""), std::wstring(kLangEmptyText));
  EXPECT_EQ(LangText_encode(L"Hi"), L"\\x90\\x00\\x02\\x00\\x48\\x00\\x69");
}

TEST(LangTextTest, DecodeToleratesLowerCaseAndStopsAtBadGroups) {
  EXPECT_EQ(LangText_decode(L"\\x90\\x00\\x01\\x00\\x4f"), L"O");
  // A cut or damaged text keeps what was well-formed before the damage.
  EXPECT_EQ(LangText_decode(L"\\x90\\x00\\x02\\x00\\x48\\x00\\x6"), L"H");
  EXPECT_EQ(LangText_decode(L"\\x90\\x00\\x02\\x00\\x48zz"), L"H");
  // Plain text is not touched.
  EXPECT_EQ(LangText_decode(L"plain \\x41"), L"plain \\x41");
  EXPECT_FALSE(LangText_isEscaped(L"\\X90"));
}

TEST(LangTextTest, EmptyMarks) {
  EXPECT_TRUE(LangText_isEmpty(L""));
  EXPECT_TRUE(LangText_isEmpty(kLangEmptyText));
  EXPECT_FALSE(LangText_isEmpty(LangText_encode(L" ")));
}

TEST(LangTextTest, XmlNarrowFormIsAsciiOnly) {
  EXPECT_EQ(LangText_toXmlA(L"TXT_\u00C9<&>\"'"), "TXT_&#201;&lt;&amp;&gt;&quot;&apos;");
  EXPECT_EQ(LangText_toXmlA(L"\U0001F600\n"), "&#128512;&#10;");
  EXPECT_EQ(LangText_toXmlW(L"\u4E2D<"), L"\u4E2D&lt;");
}

}  // namespace
