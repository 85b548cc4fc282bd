// Escape text and hexadecimal number strings for the texts that end up in
// generated C sources: UTF-16 text to and from the "\x90" escape form (the
// marker, a 16-bit length, then every UTF-16 unit as two "\xHH" byte escapes,
// high byte first), and hexadecimal number parsing and printing. Stateless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CStringUtlLib {
 public:
  // The longest text the decoders give (the longest string text of the system).
  static constexpr std::size_t kMaxDecodedUnits = 32780;

  // 1 and the escape text with upper-case digits in `out`; 0 and an empty
  // `out` when `capacity` (characters, terminator included) is below 8n + 13.
  int UnicodeToEscStr(const std::wstring& text, std::wstring& out, std::size_t capacity) const;
  // Appends the decoded text; units U+F800..U+F8FF read back as U+2589.
  void EscStrToUnicode(std::wstring& out, const std::wstring& escaped) const;
  // The same without the block-character rule.
  void EscStrToUnicodeRaw(std::wstring& out, const std::wstring& escaped) const;
  // The length field, or -1 when it does not fit the text.
  int GetEscLength(const std::wstring& escaped) const;
  bool IsEscStr(const std::wstring& text) const;
  // In place, lower-case digits.
  bool UnicodeToEscCStr(std::wstring& text) const;
  bool EscCStrToUnicode(std::wstring& text) const;
  // Radix 16 only: appends "0x" and the lower-case digits ("0x0" + digit for one digit).
  void IntToHexStr(std::int32_t value, std::wstring& out, int radix) const;
  // The parsed value; -1 for no number; 0 for an empty text.
  std::int32_t HexStrToInt(const std::wstring& text) const;
  std::int32_t HexCStrToInt(const std::wstring& text) const { return HexStrToInt(text); }
  // 0 when capacity < 5 x count + 1; else " 0x%02x" per byte and the count.
  std::size_t BytesToHexList(const std::uint8_t* bytes, std::size_t count, std::wstring& out,
                             std::size_t capacity) const;
  // Bytes below 16 with one digit (" 0x%x").
  std::size_t BytesToShortHexList(const std::uint8_t* bytes, std::size_t count, std::wstring& out,
                                  std::size_t capacity) const;
  static int HexDigitValue(wchar_t c);
};
