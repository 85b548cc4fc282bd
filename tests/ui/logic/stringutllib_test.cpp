/*
 * Checks how CStringUtlLib turns wide text into escaped text (every byte spelled as a backslash, x
 * and two hex digits) and back, and how it reads and writes hex numbers. The encoder's output is
 * fed to the decoder, so both must agree on the header that carries the character count.
 */
#include "ui/logic/stringutllib.h"

#include <gtest/gtest.h>

namespace {

TEST(StringUtlLib, EscapeTextRoundTrip) {
  CStringUtlLib lib;
  std::wstring esc;
  // Seven bytes at four characters each make 28, and the limit needs one place more: 29 is just
  // enough, while 28 fails and empties the old output.
  EXPECT_EQ(lib.UnicodeToEscStr(L"AB", esc, 29), 1);
  EXPECT_EQ(esc, L"\\x90\\x00\\x02\\x00\\x41\\x00\\x42");
  EXPECT_EQ(esc.size(), 28u);
  std::wstring none = L"old";
  EXPECT_EQ(lib.UnicodeToEscStr(L"AB", none, 28), 0);
  EXPECT_TRUE(none.empty());

  std::wstring out;
  lib.EscStrToUnicode(out, esc);
  EXPECT_EQ(out, L"AB");
  out.clear();
  lib.EscStrToUnicode(out, L"\\x90\\x00\\x01\\xF8\\x01");
  EXPECT_EQ(out, std::wstring(1, static_cast<wchar_t>(0x2589)));
  out.clear();
  lib.EscStrToUnicodeRaw(out, L"\\x90\\x00\\x01\\xF8\\x01");
  EXPECT_EQ(out, std::wstring(1, static_cast<wchar_t>(0xF801)));
  out.clear();
  lib.EscStrToUnicode(out, L"\\x90\\x00\\x00");
  EXPECT_EQ(out, L"");

  EXPECT_EQ(lib.GetEscLength(L"\\x90\\x00\\x10"), -1);
  EXPECT_EQ(lib.GetEscLength(L"\\x90\\x00\\x05\\x00\\x41"), 5);
  out.clear();
  // The header promises five characters and one follows: this decoder fills the other four with
  // 0xFFFF, while EscCStrToUnicode below stops where the text ends.
  lib.EscStrToUnicode(out, L"\\x90\\x00\\x05\\x00\\x41");
  EXPECT_EQ(out, std::wstring(L"A") + std::wstring(4, static_cast<wchar_t>(0xFFFF)));

  std::wstring c = L"  Hi";
  EXPECT_TRUE(lib.UnicodeToEscCStr(c));
  EXPECT_EQ(c, L"\\x90\\x00\\x02\\x00\\x48\\x00\\x69");
  EXPECT_TRUE(lib.IsEscStr(L" \\X90\\x00\\x00"));
  EXPECT_FALSE(lib.IsEscStr(L"\\x90\\x00"));
  EXPECT_TRUE(lib.EscCStrToUnicode(c));
  EXPECT_EQ(c, L"Hi");
  std::wstring shortText = L"\\x90\\x00\\x09\\x00\\x41";  // shorter than its length field
  EXPECT_TRUE(lib.EscCStrToUnicode(shortText));
  EXPECT_EQ(shortText, L"A");
}

TEST(StringUtlLib, HexNumbers) {
  CStringUtlLib lib;
  struct Case {
    const wchar_t* text;
    std::int32_t value;
  };
  const Case cases[] = {{L"0x1F", 31}, {L"1F", 31}, {L"x1f", 31}, {L"10", 16}, {L"00", 0}, {L"0", -1},
                        {L"0x", -1},   {L"G", -1},  {L"  ", -1},  {L"", 0},    {L"1G", 1}};
  for (const Case& c : cases) EXPECT_EQ(lib.HexStrToInt(c.text), c.value) << c.text;

  std::wstring s;
  // Each call appends to s; the last one, with base 10, adds nothing.
  lib.IntToHexStr(5, s, 16);
  lib.IntToHexStr(255, s, 16);
  lib.IntToHexStr(4096, s, 16);
  lib.IntToHexStr(7, s, 10);
  EXPECT_EQ(s, L"0x050xff0x1000");

  const std::uint8_t bytes[] = {10, 255};
  std::wstring list;
  // The list takes 10 characters and the limit needs one more, so 11 passes and 10 gives 0.
  EXPECT_EQ(lib.BytesToHexList(bytes, 2, list, 11), 2u);
  EXPECT_EQ(list, L" 0x0a 0xff");
  EXPECT_EQ(lib.BytesToShortHexList(bytes, 2, list, 11), 2u);
  EXPECT_EQ(list, L" 0xa 0xff");
  EXPECT_EQ(lib.BytesToHexList(bytes, 2, list, 10), 0u);
  EXPECT_EQ(CStringUtlLib::HexDigitValue(L'g'), -1);
}

}  // namespace
