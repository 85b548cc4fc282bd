// Text encodings and case-insensitive comparison.
//
// In memory the model holds wide texts as std::wstring (UTF-32 here). Files
// and records use UTF-16LE or narrow text; narrow text is UTF-8, and narrow
// input that is not valid UTF-8 is read as Windows-1252 so no byte is lost.
// Limits the system states in characters count UTF-16 code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// --- UTF-16 -----------------------------------------------------------------
std::u16string toUtf16(std::wstring_view text);
// Unpaired surrogates become U+FFFD.
std::wstring fromUtf16(std::u16string_view text);
// Reads a zero-terminated UTF-16 text of at most maxUnits units.
std::wstring fromUtf16(const char16_t* text, std::size_t maxUnits);

// Number of UTF-16 code units the text takes.
std::size_t utf16Length(std::wstring_view text);
// The longest prefix that fits in maxUnits UTF-16 units; never splits a pair.
std::wstring cutUtf16(std::wstring_view text, std::size_t maxUnits);

// Copies text into a fixed WCHAR field of fieldUnits units: cut to
// fieldUnits - 1 units (never inside a pair) and zero-terminated. The rest of
// the field is zero-filled. Answers the number of units written (no terminator).
std::size_t copyToField(WCHAR* field, std::size_t fieldUnits, std::wstring_view text);
// Reads a fixed field (stops at the first zero or at fieldUnits).
std::wstring fromField(const WCHAR* field, std::size_t fieldUnits);

// UTF-16LE bytes (no byte-order mark) and back; an odd trailing byte is dropped.
std::string toUtf16LEBytes(std::wstring_view text);
// The same bytes appended to `out`.
void appendUtf16LEBytes(std::wstring_view text, std::string& out);
std::wstring fromUtf16LEBytes(std::string_view bytes);
// As fromUtf16LEBytes, but an unpaired surrogate stays as its own value, so
// that a reader can name it (it is no character: toUtf16 and toUtf8 write
// U+FFFD for it).
std::wstring fromUtf16LEBytesKeepingLoneSurrogates(std::string_view bytes);
// Where `text` holds the value of a surrogate (half a pair, alone); npos
// when it holds none.
std::size_t findLoneSurrogate(std::wstring_view text);

// --- narrow text --------------------------------------------------------------
bool isValidUtf8(std::string_view bytes);
// The offset of the first byte that starts no valid UTF-8 sequence (an
// overlong form, a surrogate, a cut sequence, a stray byte); npos when valid.
std::size_t firstInvalidUtf8(std::string_view bytes);
std::string toUtf8(std::wstring_view text);
// Strict decoding; invalid sequences become U+FFFD. Use fromNarrow for input.
std::wstring fromUtf8(std::string_view bytes);
std::wstring fromCp1252(std::string_view bytes);
// UTF-8 when valid, else Windows-1252.
std::wstring fromNarrow(std::string_view bytes);

// Decodes a whole text file: a UTF-16LE/BE or UTF-8 byte-order mark decides;
// without one the bytes are narrow text (fromNarrow).
std::wstring decodeTextFile(std::string_view bytes);

// --- case ------------------------------------------------------------------
// Simple case folding (one code point to one code point). Used for every
// comparison the system makes "without regard to case".
char32_t foldCase(char32_t c);
std::wstring foldCase(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
int compareNoCase(std::wstring_view a, std::wstring_view b);
bool equalsNoCase(std::string_view utf8a, std::string_view utf8b);

}  // namespace plat
