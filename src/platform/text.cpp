/*
 * Converts text between wide strings, one code point per element, and UTF-16, UTF-8 or
 * Windows-1252, and folds case for comparisons. Reading rests on two decoders, decodeUtf8At for
 * narrow bytes and decodeUtf16Units for 16-bit units; UTF-16LE bytes are first put together into
 * units. The writers put U+FFFD in place of surrogate values and values above U+10FFFF, so what
 * they produce is well formed. Nothing but constants is shared between calls, so the functions may
 * be called in any order.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 controls
// of the same value so every byte survives a round trip.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at `i`; answers false on an invalid sequence.
bool decodeUtf8At(std::string_view s, std::size_t& i, char32_t& out) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    out = b;
    ++i;
    return true;
  }
  int extra;
  char32_t cp;
  // C0 and C1 could only begin overlong two-byte forms, and F5 upwards only values past U+10FFFF.
  // Refusing them here is why the check after the loop needs no case for extra == 1.
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07;
  } else {
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) return false;
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || isSurrogate(cp))
    return false;
  out = cp;
  // On failure `i` stays at the lead byte. firstInvalidUtf8 answers that offset, and fromUtf8
  // steps on from it.
  i += extra + 1;
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

template <typename Unit>
std::wstring decodeUtf16Units(const Unit* p, std::size_t n, bool keepLoneSurrogates = false) {
  std::wstring out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char32_t u = static_cast<char16_t>(p[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      char32_t lo = static_cast<char16_t>(p[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // Ten bits come from each half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        ++i;
        continue;
      }
    }
    // A high surrogate without a low one behind it is handled alone; the unit after it is then
    // decoded in its own right.
    out += static_cast<wchar_t>(isSurrogate(u) && !keepLoneSurrogates ? kReplacement : u);
  }
  return out;
}

std::u16string unitsOfUtf16LE(std::string_view bytes) {
  std::u16string u(bytes.size() / 2, u'\0');
  // The casts to unsigned char matter: a negative char would be sign-extended and its set bits
  // would spoil the other half of the unit.
  for (std::size_t i = 0; i < u.size(); ++i)
    u[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return u;
}

}  // namespace

std::u16string toUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
    // The reverse of the pair arithmetic in decodeUtf16Units: 0x1F600 less 0x10000 is 0xF600,
    // which splits into 0x3D and 0x200 and so gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::wstring fromUtf16(std::u16string_view text) { return decodeUtf16Units(text.data(), text.size()); }

std::wstring fromUtf16(const char16_t* text, std::size_t maxUnits) {
  if (!text) return {};
  // The limit is tested before the unit is read, so a field filled to its end without a terminator
  // is not read past.
  std::size_t n = 0;
  while (n < maxUnits && text[n]) ++n;
  return decodeUtf16Units(text, n);
}

std::size_t utf16Length(std::wstring_view text) {
  std::size_t n = 0;
  // Values above U+10FFFF count as one unit because the writers put U+FFFD there.
  // appendUtf16LEBytes sizes its buffer by this count, so the two must agree.
  for (wchar_t c : text) n += static_cast<char32_t>(c) >= 0x10000 && static_cast<char32_t>(c) <= 0x10FFFF ? 2 : 1;
  return n;
}

std::wstring cutUtf16(std::wstring_view text, std::size_t maxUnits) {
  std::size_t units = 0, i = 0;
  for (; i < text.size(); ++i) {
    auto c = static_cast<char32_t>(text[i]);
    std::size_t w = (c >= 0x10000 && c <= 0x10FFFF) ? 2 : 1;
    // Stops at the first character that does not fit: with room for 3 units, "ab" followed by
    // U+1F600 is cut to "ab", as 2 + 2 exceeds 3.
    if (units + w > maxUnits) break;
    units += w;
  }
  return std::wstring(text.substr(0, i));
}

std::size_t copyToField(WCHAR* field, std::size_t fieldUnits, std::wstring_view text) {
  if (!field || fieldUnits == 0) return 0;
  std::u16string u = toUtf16(cutUtf16(text, fieldUnits - 1));
  // `u` has at most fieldUnits - 1 units, so the memset that follows has at least one unit left to
  // clear: the terminator.
  std::memcpy(field, u.data(), u.size() * sizeof(WCHAR));
  // One memset: a fill loop over a field of thousands of units costs a
  // coverage call per unit in the fuzzing build, for every message.
  std::memset(field + u.size(), 0, (fieldUnits - u.size()) * sizeof(WCHAR));
  return u.size();
}

std::wstring fromField(const WCHAR* field, std::size_t fieldUnits) { return fromUtf16(field, fieldUnits); }

std::string toUtf16LEBytes(std::wstring_view text) {
  std::string out;
  appendUtf16LEBytes(text, out);
  return out;
}

void appendUtf16LEBytes(std::wstring_view text, std::string& out) {
  // Sized for the units first, then written in place: no UTF-16 copy of the
  // text on the way.
  const std::size_t from = out.size();
  out.resize(from + 2 * utf16Length(text));
  // Taken after the resize, which may move the string's storage.
  char* p = out.data() + from;
  // Writes the low byte first by arithmetic, so the result does not depend on the machine's byte
  // order.
  auto put = [&p](char32_t unit) {
    *p++ = static_cast<char>(unit & 0xFF);
    *p++ = static_cast<char>(unit >> 8);
  };
  for (const wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
}

std::wstring fromUtf16LEBytes(std::string_view bytes) { return fromUtf16(unitsOfUtf16LE(bytes)); }

std::wstring fromUtf16LEBytesKeepingLoneSurrogates(std::string_view bytes) {
  const std::u16string u = unitsOfUtf16LE(bytes);
  return decodeUtf16Units(u.data(), u.size(), true);
}

std::size_t findLoneSurrogate(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isSurrogate(static_cast<char32_t>(text[i]))) return i;
  return std::wstring_view::npos;
}

std::size_t firstInvalidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  char32_t c;
  while (i < bytes.size())
    if (!decodeUtf8At(bytes, i, c)) return i;
  return std::string_view::npos;
}

bool isValidUtf8(std::string_view bytes) { return firstInvalidUtf8(bytes) == std::string_view::npos; }

std::string toUtf8(std::wstring_view text) {
  // The ASCII start (all of nearly every path and model text) byte by byte
  // into room made once; the rest character by character.
  std::string out(text.size(), '\0');
  std::size_t i = 0;
  for (; i < text.size() && static_cast<char32_t>(text[i]) < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  if (i == text.size()) return out;
  // Drops the unused zeros of the presized string; otherwise appendUtf8 would add its bytes behind
  // them.
  out.resize(i);
  for (; i < text.size(); ++i) appendUtf8(out, static_cast<char32_t>(text[i]));
  return out;
}

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c;
    if (decodeUtf8At(bytes, i, c)) {
      out += static_cast<wchar_t>(c);
    } else {
      out += static_cast<wchar_t>(kReplacement);
      // Only one byte is skipped, so decoding resumes at the next possible start. A text ending in
      // the cut sequence E2 82 yields two U+FFFD.
      ++i;
    }
  }
  return out;
}

std::wstring fromCp1252(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    // Outside 0x80..0x9F a Windows-1252 byte equals its code point; inside, the table decides, as
    // with 0x80, which gives U+20AC.
    out += static_cast<wchar_t>(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

std::wstring fromNarrow(std::string_view bytes) {
  // The choice covers the whole input: one invalid sequence makes every byte Windows-1252, valid
  // UTF-8 sequences elsewhere included.
  return isValidUtf8(bytes) ? fromUtf8(bytes) : fromCp1252(bytes);
}

std::wstring decodeTextFile(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE)
    return fromUtf16LEBytes(bytes.substr(2));
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    std::string swapped(bytes.substr(2));
    // An odd last byte has no partner and stays put; unitsOfUtf16LE then drops it.
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return fromUtf16LEBytes(swapped);
  }
  // The mark is removed but does not force UTF-8: if the rest is invalid, it is still read as
  // Windows-1252.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return fromNarrow(bytes.substr(3));
  return fromNarrow(bytes);
}

char32_t foldCase(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0xB5) return 0x3BC;
  if (c >= 0x100 && c <= 0x17F) {
    // These four have no one-to-one partner under the even/odd rule below and stay as they are, so
    // U+0130 does not match "i".
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    // Capitals here are mostly even with the small letter next (0x100 to 0x101), but in these two
    // ranges they are odd (0x139 to 0x13A).
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) return (c & 1) ? c + 1 : c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  // Final sigma folds to the ordinary small sigma, which capital sigma also reaches through the
  // line above (0x3A3 + 32 = 0x3C3).
  if (c == 0x3C2) return 0x3C3;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return (c & 1) ? c : c + 1;
  // Parity is reversed in this range: 0x4C1 folds to 0x4C2.
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x531 && c <= 0x556) return c + 0x30;
  if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return (c & 1) ? c : c + 1;
  if (c == 0x1E9E) return 0xDF;
  if (c >= 0x2160 && c <= 0x216F) return c + 0x10;
  if (c >= 0x24B6 && c <= 0x24CF) return c + 26;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

std::wstring foldCase(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = static_cast<wchar_t>(foldCase(static_cast<char32_t>(c)));
  return out;
}

int compareNoCase(std::wstring_view a, std::wstring_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Folds character by character, so no folded copies are made. The order is that of folded code
    // points, not of a language's alphabet.
    char32_t x = foldCase(static_cast<char32_t>(a[i])), y = foldCase(static_cast<char32_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  // Folding maps one character to one, so texts of different length cannot be equal and are
  // refused without folding.
  return a.size() == b.size() && compareNoCase(a, b) == 0;
}

bool equalsNoCase(std::string_view utf8a, std::string_view utf8b) {
  // Each side is decoded by its own validity, so the UTF-8 bytes C3 A9 equal the single
  // Windows-1252 byte E9: both become U+00E9.
  return equalsNoCase(fromNarrow(utf8a), fromNarrow(utf8b));
}

}  // namespace plat
