/*
 * Checks the client's helpers for paths, command words and texts, which need neither an open
 * solution nor Client_init. Most tests are tables of input and expected result. Where a helper
 * writes to an output string, the tests tell apart those that replace its content (parent path,
 * decoding) from the one that appends to it (XML escaping).
 */
#include <gtest/gtest.h>

#include <string>

#include "client/client.h"
#include "libcommon/comm_files.h"

namespace {

TEST(ClientPaths, FixedPathsAndLevels) {
  EXPECT_EQ(Path_getSolution(), L"\\Solution");
  EXPECT_EQ(Path_getSystem(), L"\\Solution\\system");
  EXPECT_EQ(Path_getSystemGlobal(), L"\\Solution\\system\\global");

  // In these rows the level equals the number of backslashes, and the empty path has level 0.
  struct Case {
    std::wstring path;
    std::uint32_t level;
  } cases[] = {
      {L"", 0},
      {L"\\Solution", 1},
      {L"\\Solution\\system", 2},
      {L"\\Solution\\system\\global", 3},
      {L"\\Solution\\system\\global\\lang", 4},
      {L"\\Solution\\custom\\phone\\image\\logo", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(Path_getLevel(c.path), c.level) << c.path;
}

TEST(ClientPaths, GlobalCategories) {
  const std::wstring global = L"\\Solution\\system\\global\\";
  struct Case {
    std::uint32_t type;
    std::wstring path;
  } cases[] = {
      {1, global + L"plmn"},  {2, global + L"lang"},         {3, global + L"image"},
      {4, global + L"melody"}, {5, global + L"font"},         {9, global + L"ime"},
      {10, global + L"handwriting"}, {13, global + L"3rd"},   {14, global + L"drufont"},
      {0, L""}, {6, L""}, {7, L""}, {8, L""}, {11, L""}, {12, L""}, {15, L""}, {0xFFFFFFFFu, L""},
  };
  // Type numbers without a category give an empty path, both in the gaps between the known ones
  // and beyond the last.
  for (const Case& c : cases) EXPECT_EQ(Path_getGlobalCategory(c.type), c.path) << c.type;
}

TEST(ClientPaths, Parent) {
  struct Case {
    std::wstring path, parent;
  } cases[] = {
      {L"\\Solution\\system\\global\\lang", L"\\Solution\\system\\global"},
      {L"\\Solution", L""},
      {L"Solution", L"Solution"},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that the result replaces it, also when the parent is empty. A path
    // without a backslash comes back as its own parent.
    std::wstring parent = L"old";
    EXPECT_EQ(Path_getParent(c.path, parent), VKT_SUCCESS);
    EXPECT_EQ(parent, c.parent) << c.path;
  }
  // A path is taken with at most 259 characters: the cut decides the parent.
  std::wstring longPath = L"\\Solution\\" + std::wstring(300, L'a');
  std::wstring parent;
  Path_getParent(longPath, parent);
  // The first part with its two backslashes is 10 characters long, so the last backslash lies well
  // within the 259 that are kept.
  EXPECT_EQ(parent, L"\\Solution");
}

TEST(ClientCommands, MakeWord) {
  EXPECT_EQ(Cmd_makeWord(0x8018, 2), 0x02008018u);
  EXPECT_EQ(Cmd_makeWord(0x8000, Path_getLevel(L"\\Solution\\system\\global")), 0x03008000u);
  // Only the low 24 bits of the code survive.
  EXPECT_EQ(Cmd_makeWord(0xAB123456u, 5), 0x05123456u);
}

TEST(ClientTexts, EscapeMarker) {
  struct Case {
    std::wstring text;
    bool escaped;
  } cases[] = {
      {L"\\x90\\x00\\x00", true}, {L"\\x90", true}, {L"\\X90\\x00\\x00", false},
      {L"\\x9", false},            {L"", false},     {L" \\x90", false},
  };
  // The marker must stand at the very start, with a small x and both digits; nothing behind it is
  // required.
  for (const Case& c : cases) EXPECT_EQ(Text_isEscaped(c.text), c.escaped) << c.text;
}

TEST(ClientTexts, DecodeEscaped) {
  // Behind the marker and two more bytes, each unit is written as two bytes, high byte first:
  // \x4E\x2D becomes 0x4E2D.
  struct Case {
    std::wstring escaped, decoded;
  } cases[] = {
      {L"\\x90\\x00\\x02\\x00\\x41\\x00\\x42", L"AB"},
      {L"\\x90\\x00\\x00", L""},
      {L"\\x90\\x00\\x00\\x00\\x00\\x00\\x43", L""},  // a zero unit ends the text
      {L"\\x90\\x00\\x01\\x4E\\x2D", L"\u4E2D"},
      {L"\\x90\\x00\\x01\\x00\\x6a", L"j"},        // lower-case digits
      {L"\\x90\\x00\\x01\\x41", L""},             // a unit cut short ends the text
      {L"", L""},
  };
  for (const Case& c : cases) {
    std::wstring out = L"old";
    EXPECT_EQ(Text_decodeEscaped(c.escaped, out), VKT_SUCCESS);
    EXPECT_EQ(out, c.decoded) << c.escaped;
  }
}

TEST(ClientTexts, DecodeReversesTheEncoder) {
  // Covers an empty text, a character too large for one 16-bit unit, and 4,000 characters, which
  // shows that decoding has no limit of 1,023.
  const std::wstring texts[] = {L"AB", L"", L"Stra\u00DFe \U0001F600 \u4E2D\u6587", std::wstring(4000, L'x')};
  for (const std::wstring& text : texts) {
    std::wstring escaped, decoded;
    commEncodeEscapeStringW(text, escaped);
    // Holds for the empty text too: the encoder writes the marker even when nothing follows.
    ASSERT_TRUE(Text_isEscaped(escaped));
    Text_decodeEscaped(escaped, decoded);
    EXPECT_EQ(decoded, text);
  }
}

TEST(ClientTexts, EscapeXmlAppends) {
  std::wstring out = L"x=";
  EXPECT_EQ(Text_escapeXml(L"a<b & 'c'", out), VKT_SUCCESS);
  EXPECT_EQ(out, L"x=a&lt;b &amp; &apos;c&apos;");

  // Needed because the helper appends; the first result would otherwise stand in front of the
  // second.
  out.clear();
  Text_escapeXml(L"\"q\" > \u00E9", out);
  EXPECT_EQ(out, L"&quot;q&quot; &gt; \u00E9");

  // Only the first 1,023 characters are escaped.
  out.clear();
  Text_escapeXml(std::wstring(1022, L'a') + L"<<", out);
  // The limit counts characters read, not written: 1,022 letters and the first < make 1,023, the
  // second < is dropped, and the output is 1,026 long.
  EXPECT_EQ(out, std::wstring(1022, L'a') + L"&lt;");
}

}  // namespace
