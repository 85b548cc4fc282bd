// The text forms of the string tables: the "\x90" escape text in which
// strings are held while [LANG] WCCODE is on, and the XML text of the item
// files. Every model code that reads or writes the escape form goes through
// these functions (encoding rests on commEncodeEscapeStringW).
//
// Escape text: "\x90", the number of UTF-16 units as two "\xHH" groups, then
// each UTF-16 unit as two groups, high byte first. "\x90\x00\x00" is the
// empty string and marks a label without a string in both WCCODE modes.
#pragma once

#include <string>
#include <string_view>

// The most UTF-16 units a string of a string table holds: the escape text
// and the item data count them in 16 bits.
inline constexpr std::size_t kLangMaxUnits = 65535;

// The escape text of the empty string.
inline constexpr std::wstring_view kLangEmptyText = L"\\x90\\x00\\x00";

// True when the text begins with the marker "\x90" (lower-case x).
bool LangText_isEscaped(std::wstring_view text);
// True for an empty text and for "\x90\x00\x00": a label without a string.
bool LangText_isEmpty(std::wstring_view text);
// The escape text of a plain text.
std::wstring LangText_encode(std::wstring_view text);
// The plain text of an escape text: the marker and the two length groups are
// skipped, then each pair of groups is one UTF-16 unit up to a pair of zeros
// or the end of the text. Hexadecimal digits of either case are read; a
// group that is not "\x" and two hexadecimal digits ends the text there.
// A text without the marker is answered unchanged.
std::wstring LangText_decode(std::wstring_view text);

// The text as element content of a narrow ("ascii") model file: XML special
// characters escaped ("&amp;", "&lt;", "&gt;", "&apos;", "&quot;", tab, line
// feed and carriage return as "&#9;", "&#10;", "&#13;") and every character
// above 127 as a character reference, so the file holds ASCII only.
std::string LangText_toXmlA(std::wstring_view text);
// The same for a UTF-16 model file: escaped, other characters unchanged.
std::wstring LangText_toXmlW(std::wstring_view text);
