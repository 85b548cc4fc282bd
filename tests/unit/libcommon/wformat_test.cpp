/*
 * Checks the printf-style formatters, wide and narrow. Conversions follow the real type of each
 * argument, and those that cannot be served are copied through as text.
 */
#include "libcommon/wformat.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(WFormat, SystemConversions) {
  EXPECT_EQ(vkt::wformat(L"Command length over %d.", 8192), L"Command length over 8192.");
  // Either string conversion accepts wide or narrow text. The narrow bytes C3 A9 are read as UTF-8
  // and become one character.
  EXPECT_EQ(vkt::wformat(L"%s and %ws", std::wstring(L"wide"), "narrow \xC3\xA9"), L"wide and narrow \u00e9");
  EXPECT_EQ(vkt::wformat(L"%04d/%02d/%02d", 2026, 3, 1), L"2026/03/01");
  EXPECT_EQ(vkt::wformat(L"%04x:%04x", 0x1a, 0x12345), L"001a:12345");
  EXPECT_EQ(vkt::wformat(L"%x", -1), L"ffffffff");
  // The argument's own size sets the digits: a 32-bit -1 gives eight, this 64-bit one sixteen.
  EXPECT_EQ(vkt::wformat(L"%X", std::int64_t{-1}), L"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(vkt::wformat(L"%.2f", 3.14159), L"3.14");
  EXPECT_EQ(vkt::wformat(L"%d%%", 99), L"99%");
  EXPECT_EQ(vkt::wformat(L"%wd|%ld|%I64d", 1, 2L, std::int64_t{3}), L"1|2|3");
  EXPECT_EQ(vkt::wformat(L"[%-5s][%5s]", L"ab", L"cd"), L"[ab   ][   cd]");
  EXPECT_EQ(vkt::wformat(L"%.3s", L"abcdef"), L"abc");
  EXPECT_EQ(vkt::wformat(L"%c%c", 'A', L'\u00e9'), L"A\u00e9");
  EXPECT_EQ(vkt::wformat(L"%05d|%+d|%-4d|", -42, 7, 3), L"-0042|+7|3   |");
  EXPECT_EQ(vkt::wformat(L"%u", -1), L"4294967295");
  // Read as signed 32-bit, 3758096385 - 4294967296 = -536870911.
  EXPECT_EQ(vkt::wformat(L"%d", 0xE0000001u), L"-536870911");
  EXPECT_EQ(vkt::wformat(L"%*d", 5, 42), L"   42");
}

TEST(WFormat, ConversionsWithoutUsableArgumentsStayLiteral) {
  // A text from outside can never read arguments that are not there.
  EXPECT_EQ(vkt::wformat(L"%s %n %d"), L"%s %n %d");
  // %d uses up the only argument, so %s stays as written.
  EXPECT_EQ(vkt::wformat(L"%d %s", 5), L"5 %s");
  EXPECT_EQ(vkt::wformat(L"%d", L"text"), L"%d");
  EXPECT_EQ(vkt::wformat(L"100%"), L"100%");
  EXPECT_EQ(vkt::wformat(L"%q!"), L"%q!");
}

TEST(WFormat, NarrowTwin) {
  EXPECT_EQ(vkt::format("%s no data or size=0", L"/a/b.cus"), "/a/b.cus no data or size=0");
  EXPECT_EQ(vkt::format("\\x%02X", 0x9), "\\x09");
}

}  // namespace
