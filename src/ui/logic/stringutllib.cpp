/*
 * Converts wide text to and from an escape form in which each UTF-16 unit is spelled as two \xHH
 * groups, and numbers and bytes to and from hexadecimal text. An escape text is the mark \x90, two
 * groups with the unit count, high byte first, then the units, also high byte first. Both encoders
 * share one routine and differ in digit case, size check and blanks. Decoding has two separate
 * paths: one checks the count and gathers digits in turn, the other reads groups at fixed offsets
 * in place.
 */
#include "ui/logic/stringutllib.h"

#include <vector>

#include "platform/text.h"

namespace {

const wchar_t* kUpper = L"0123456789ABCDEF";
const wchar_t* kLower = L"0123456789abcdef";

void putByte(std::wstring& out, unsigned byte, const wchar_t* digits) {
  out += L"\\x";
  out += digits[(byte >> 4) & 0xF];
  out += digits[byte & 0xF];
}

// Works on code points above 0xFFFF, which a 32-bit wchar_t can hold, by splitting them into a
// surrogate pair. U+1F600 gives v = 0xF600, so the units are 0xD83D and 0xDE00, and the length
// counts two.
std::u16string toUnits(const std::wstring& text) {
  std::u16string units;
  for (wchar_t c : text) {
    const auto cp = static_cast<std::uint32_t>(c);
    if (cp > 0xFFFF) {
      const std::uint32_t v = cp - 0x10000;
      units += static_cast<char16_t>(0xD800 + (v >> 10));
      units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      units += static_cast<char16_t>(cp);
    }
  }
  return units;
}

std::wstring fromUnits(const std::vector<char16_t>& units) {
  std::wstring out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // Only a high surrogate directly followed by a low one is joined; a lone surrogate is passed
    // through as its own character, so no unit is lost.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out += static_cast<wchar_t>(u);
    }
  }
  return out;
}

std::wstring escape(const std::wstring& text, const wchar_t* digits) {
  const std::u16string units = toUnits(text);
  const std::size_t n = units.size() & 0xFFFF;
  std::wstring out = L"\\x90";
  putByte(out, static_cast<unsigned>(n >> 8), digits);
  putByte(out, static_cast<unsigned>(n & 0xFF), digits);
  for (char16_t u : units) {
    putByte(out, u >> 8, digits);
    putByte(out, u & 0xFF, digits);
  }
  return out;
}

std::size_t skipBlanks(const std::wstring& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
  return i;
}

// Appends to out and leaves it unchanged when GetEscLength refuses the text. A zero unit ends the
// result even if the length promises more.
void decode(const CStringUtlLib& lib, std::wstring& out, const std::wstring& escaped, bool blockRule) {
  const int n = lib.GetEscLength(escaped);
  if (n < 0) return;
  // The digits are the characters after the length groups other than "\\" and "x", read in turn.
  std::size_t at = 12;
  const auto nextDigit = [&]() -> int {
    while (at < escaped.size() && (escaped[at] == L'\\' || escaped[at] == L'x')) ++at;
    return at < escaped.size() ? CStringUtlLib::HexDigitValue(escaped[at++]) : -1;
  };
  // A length beyond the decoding buffer is cut to it.
  const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(n), CStringUtlLib::kMaxDecodedUnits);
  std::vector<char16_t> result;
  // Four digits make a unit, so the text's size caps the reservation, whatever length it states.
  result.reserve(std::min(units, escaped.size() / 4));
  for (std::size_t u = 0; u < units; ++u) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Digits missing at the end read as 0xF, as a failed digit would.
      const int d = nextDigit();
      value = (value << 4) | (static_cast<unsigned>(d) & 0xF);
    }
    char16_t unit = static_cast<char16_t>(value);
    if (unit == 0) break;
    // With the rule on, units 0xF800 to 0xF8FF all become 0x2589; EscStrToUnicodeRaw keeps them as
    // they are.
    if (blockRule && (unit >> 8) == 0xF8) unit = 0x2589;
    result.push_back(unit);
  }
  out += fromUnits(result);
}

}  // namespace

int CStringUtlLib::HexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

int CStringUtlLib::UnicodeToEscStr(const std::wstring& text, std::wstring& out, std::size_t capacity) const {
  const std::size_t n = toUnits(text).size();
  // The mark and length take 12 characters, each unit 8, and one is left for a terminator: "A"
  // needs 21. On refusal out is emptied, on success replaced.
  if (capacity < 8 * n + 13) {
    out.clear();
    return 0;
  }
  out = escape(text, kUpper);
  return 1;
}

// Positions count from the first character, so leading blanks are not skipped here. The length
// digits sit at 6, 7 and 10, 11, behind each group's \x; the mark itself is not compared.
int CStringUtlLib::GetEscLength(const std::wstring& s) const {
  if (s.size() < 12) return -1;
  const int h1 = HexDigitValue(s[6]), h0 = HexDigitValue(s[7]);
  const int l1 = HexDigitValue(s[10]), l0 = HexDigitValue(s[11]);
  if (h1 < 0 || h0 < 0 || l1 < 0 || l0 < 0) return -1;
  const int length = (h1 * 16 + h0) * 256 + (l1 * 16 + l0);
  // A plausibility bound, not an exact fit: the 20 characters for "A" state length 1, which is
  // below 12.
  return length < static_cast<int>(s.size()) - 8 ? length : -1;
}

void CStringUtlLib::EscStrToUnicode(std::wstring& out, const std::wstring& escaped) const {
  decode(*this, out, escaped, true);
}
void CStringUtlLib::EscStrToUnicodeRaw(std::wstring& out, const std::wstring& escaped) const {
  decode(*this, out, escaped, false);
}

bool CStringUtlLib::IsEscStr(const std::wstring& text) const {
  const std::size_t i = skipBlanks(text);
  if (text.size() - i < 12) return false;
  return text[i] == L'\\' && (text[i + 1] == L'x' || text[i + 1] == L'X') && text[i + 2] == L'9' &&
         text[i + 3] == L'0';
}

// Replaces the text in place; leading blanks and tabs are dropped before encoding, so decoding
// does not bring them back.
bool CStringUtlLib::UnicodeToEscCStr(std::wstring& text) const {
  text = escape(text.substr(skipBlanks(text)), kLower);
  return true;
}

bool CStringUtlLib::EscCStrToUnicode(std::wstring& text) const {
  const std::wstring s = text.substr(skipBlanks(text));
  auto hexAt = [&](std::size_t pos, std::size_t len) -> std::int32_t {
    if (pos >= s.size()) return 0;
    return HexStrToInt(s.substr(pos, len));
  };
  // Each read starts at a group's x, one past its backslash, a form HexStrToInt accepts. In
  // \x90\x00\x01\x00\x41 the length is read at 5 and 9, the unit at 13 and 17, giving "A".
  const std::int32_t hi = hexAt(5, 3), lo = hexAt(9, 3);
  const std::size_t length = static_cast<std::size_t>(((hi < 0 ? 0 : hi) & 0xFF) * 256 + ((lo < 0 ? 0 : lo) & 0xFF));
  std::vector<char16_t> units;
  std::size_t pos = 13;
  // Never read past the text: a short escape text gives the units it holds.
  for (std::size_t u = 0; u < length && pos + 3 <= s.size() + 1 && pos < s.size(); ++u) {
    const std::int32_t h = HexStrToInt(s.substr(pos, 3));
    pos += 4;
    const std::int32_t l = pos < s.size() ? HexStrToInt(s.substr(pos, 3)) : 0;
    pos += 4;
    const char16_t unit = static_cast<char16_t>(((h & 0xFF) << 8) | (l & 0xFF));
    if (unit == 0) break;
    units.push_back(unit);
  }
  text = fromUnits(units);
  return true;
}

// Appends to out, and does nothing for a radix other than 16. Negative values print as their
// unsigned 32-bit pattern; a single digit is padded, so 5 gives 0x05 but 256 gives 0x100.
void CStringUtlLib::IntToHexStr(std::int32_t value, std::wstring& out, int radix) const {
  if (radix != 16) return;
  std::wstring digits;
  auto v = static_cast<std::uint32_t>(value);
  do {
    digits.insert(digits.begin(), kLower[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  out += digits.size() == 1 ? L"0x0" : L"0x";
  out += digits;
}

std::int32_t CStringUtlLib::HexStrToInt(const std::wstring& text) const {
  if (text.empty()) return 0;
  std::size_t i = skipBlanks(text);
  bool hex = false;
  if (i < text.size() && text[i] == L'0') ++i;
  if (i < text.size() && (text[i] == L'x' || text[i] == L'X')) {
    ++i;
    hex = true;
  }
  if (i >= text.size()) return -1;
  // Without an x the first digit must be decimal, yet the value is still read in base 16: "1f" is
  // 31, while "ff" gives -1.
  if (!hex && !(text[i] >= L'0' && text[i] <= L'9')) return -1;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = HexDigitValue(text[i]);
    // Reading stops at the first character that is no hex digit and keeps the value so far. As
    // 0xffffffff also yields -1, that result alone does not prove a failure.
    if (d < 0) break;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return static_cast<std::int32_t>(value);
}

namespace {
std::size_t hexList(const std::uint8_t* bytes, std::size_t count, std::wstring& out, std::size_t capacity,
                    bool shortForm) {
  // Five characters per byte plus a terminator, demanded for the short form too. When refused, out
  // keeps its old content; a count of zero also returns 0 but empties out.
  if (capacity < 5 * count + 1) return 0;
  out.clear();
  for (std::size_t i = 0; i < count; ++i) {
    out += L" 0x";
    // The short form drops the leading zero: byte 10 becomes 0xa instead of 0x0a.
    if (!(shortForm && bytes[i] < 16)) out += kLower[bytes[i] >> 4];
    out += kLower[bytes[i] & 0xF];
  }
  return count;
}
}  // namespace

std::size_t CStringUtlLib::BytesToHexList(const std::uint8_t* bytes, std::size_t count, std::wstring& out,
                                          std::size_t capacity) const {
  return hexList(bytes, count, out, capacity, false);
}
std::size_t CStringUtlLib::BytesToShortHexList(const std::uint8_t* bytes, std::size_t count, std::wstring& out,
                                               std::size_t capacity) const {
  return hexList(bytes, count, out, capacity, true);
}
