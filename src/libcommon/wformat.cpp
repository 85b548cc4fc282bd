/*
 * Fills printf-style texts from typed arguments without handing the text to printf. The makeArg
 * overloads turn each argument into a FormatArg whose kind says which field holds the value.
 * wformatArgs then walks the text from left to right, parses each conversion into a Spec and gives
 * it, with the next argument, to formatOne, which renders the value with fmt and lets pad bring it
 * to the width. A conversion that cannot be filled is copied as written. The narrow formatArgs
 * takes the same path and converts the text at both ends.
 */
#include "libcommon/wformat.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "platform/text.h"

namespace vkt {
namespace detail {

namespace {
FormatArg textArg(std::wstring s) {
  FormatArg a;
  a.kind = FormatArg::Kind::Text;
  a.text = std::move(s);
  return a;
}
// The character code goes into `u`; formatOne reads it from there directly, so the default byte
// width of 4 plays no part.
FormatArg charArg(char32_t c) {
  FormatArg a;
  a.kind = FormatArg::Kind::Char;
  a.u = c;
  return a;
}
}  // namespace

FormatArg makeArg(const std::wstring& v) { return textArg(v); }
FormatArg makeArg(std::wstring_view v) { return textArg(std::wstring(v)); }
// A null pointer becomes the text "(null)", since a std::wstring must not be built from null.
FormatArg makeArg(const wchar_t* v) { return textArg(v ? std::wstring(v) : std::wstring(L"(null)")); }
FormatArg makeArg(wchar_t* v) { return makeArg(static_cast<const wchar_t*>(v)); }
FormatArg makeArg(const std::string& v) { return textArg(plat::fromNarrow(v)); }
FormatArg makeArg(std::string_view v) { return textArg(plat::fromNarrow(v)); }
FormatArg makeArg(const char* v) { return textArg(v ? plat::fromNarrow(v) : std::wstring(L"(null)")); }
FormatArg makeArg(char* v) { return makeArg(static_cast<const char*>(v)); }
FormatArg makeArg(const std::u16string& v) { return textArg(plat::fromUtf16(v)); }
FormatArg makeArg(const char16_t* v) {
  return textArg(v ? plat::fromUtf16(v, static_cast<std::size_t>(-1)) : std::wstring(L"(null)"));
}
FormatArg makeArg(char16_t* v) { return makeArg(static_cast<const char16_t*>(v)); }
// Going through unsigned char keeps a byte above 127 positive: 0xE9 stays 0xE9 where char is
// signed, instead of being sign-extended.
FormatArg makeArg(char v) { return charArg(static_cast<unsigned char>(v)); }
FormatArg makeArg(wchar_t v) { return charArg(static_cast<char32_t>(v)); }
FormatArg makeArg(char16_t v) { return charArg(v); }
FormatArg makeArg(double v) {
  FormatArg a;
  a.kind = FormatArg::Kind::Double;
  a.d = v;
  return a;
}
FormatArg makeArg(const void* v) {
  FormatArg a;
  a.kind = FormatArg::Kind::Pointer;
  a.u = reinterpret_cast<std::uintptr_t>(v);
  a.width = sizeof(void*);
  return a;
}

}  // namespace detail

namespace {

// One parsed conversion. A width or precision of -1 means it was not given, which differs from 0:
// "%.0f" asks for no decimals, "%f" gets the default.
struct Spec {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = -1;
  int precision = -1;
  wchar_t conv = 0;
};

std::uint64_t asUnsigned(const FormatArg& a) {
  std::uint64_t v = a.kind == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(a.i) : a.u;
  // An int of -1 is held as 64 one bits; cut to its 4 bytes it prints as ffffffff. Eight-byte
  // values skip the mask because a shift by 64 bits is undefined.
  if (a.width < 8) v &= (std::uint64_t{1} << (a.width * 8)) - 1;
  return v;
}

std::int64_t asSigned(const FormatArg& a) {
  if (a.kind == FormatArg::Kind::Signed) return a.i;
  if (a.width < 8) {
    // Reinterpret an unsigned value of the argument's own width as signed.
    std::uint64_t v = a.u & ((std::uint64_t{1} << (a.width * 8)) - 1);
    // For the 4-byte value 0xFFFFFFFF the sign bit is 0x80000000, and subtracting twice that,
    // 0x100000000, gives -1.
    std::uint64_t sign = std::uint64_t{1} << (a.width * 8 - 1);
    return (v & sign) ? static_cast<std::int64_t>(v) - static_cast<std::int64_t>(sign << 1)
                      : static_cast<std::int64_t>(v);
  }
  return static_cast<std::int64_t>(a.u);
}

// Brings a finished piece to the minimum width; a longer one is never cut. The left flag wins over
// the zero flag, and zeros are used just for numbers: "-5" at width 4 becomes "-005", and "0x1f"
// at width 8 becomes "0x00001f".
std::wstring pad(std::wstring body, const Spec& s, bool numeric) {
  if (s.width < 0 || static_cast<int>(body.size()) >= s.width) return body;
  std::size_t fill = static_cast<std::size_t>(s.width) - body.size();
  if (s.left) return body + std::wstring(fill, L' ');
  if (s.zero && numeric) {
    // Zeros go after a sign or a 0x prefix.
    std::size_t at = 0;
    if (!body.empty() && (body[0] == L'-' || body[0] == L'+' || body[0] == L' ')) at = 1;
    if (body.size() >= at + 2 && body[at] == L'0' && (body[at + 1] == L'x' || body[at + 1] == L'X')) at += 2;
    return body.insert(at, fill, L'0');
  }
  return std::wstring(fill, L' ') + body;
}

// Appends the rendered argument to `out`, or answers false with `out` untouched when the
// argument's kind does not suit the conversion or the letter is unknown. The caller relies on that
// to copy the conversion literally.
bool formatOne(const Spec& s, const FormatArg& a, std::wstring& out) {
  using K = FormatArg::Kind;
  bool isInt = a.kind == K::Signed || a.kind == K::Unsigned || a.kind == K::Char;
  switch (s.conv) {
    case L'd':
    case L'i': {
      if (!isInt) return false;
      std::int64_t v = a.kind == K::Char ? static_cast<std::int64_t>(a.u) : asSigned(a);
      // The magnitude is negated as an unsigned number, because the smallest 64-bit value has no
      // positive signed counterpart.
      std::wstring digits = fmt::format(L"{}", v < 0 ? -static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
      // For integers the precision is a minimum number of digits, and the sign is not counted:
      // "%.3d" of -5 gives "-005".
      if (s.precision >= 0 && static_cast<int>(digits.size()) < s.precision)
        digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), L'0');
      std::wstring sign = v < 0 ? L"-" : (s.plus ? L"+" : (s.space ? L" " : L""));
      Spec t = s;
      // As in C, a precision switches zero padding off: "%05.2d" of 7 gives "07" behind three
      // spaces.
      if (s.precision >= 0) t.zero = false;
      out += pad(sign + digits, t, true);
      return true;
    }
    case L'u':
    case L'x':
    case L'X':
    case L'o': {
      if (!isInt) return false;
      std::uint64_t v = a.kind == K::Char ? a.u : asUnsigned(a);
      std::wstring digits = s.conv == L'u'   ? fmt::format(L"{}", v)
                            : s.conv == L'x' ? fmt::format(L"{:x}", v)
                            : s.conv == L'X' ? fmt::format(L"{:X}", v)
                                             : fmt::format(L"{:o}", v);
      if (s.precision >= 0 && static_cast<int>(digits.size()) < s.precision)
        digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), L'0');
      // The prefix must be in place before pad runs, so that zeros land behind it: "%#06x" of 31
      // gives "0x001f". Zero gets no prefix.
      if (s.alt && v != 0) digits.insert(0, s.conv == L'x' ? L"0x" : s.conv == L'X' ? L"0X" : s.conv == L'o' ? L"0" : L"");
      Spec t = s;
      if (s.precision >= 0) t.zero = false;
      out += pad(digits, t, true);
      return true;
    }
    case L'c':
    case L'C': {
      if (!isInt) return false;
      std::uint64_t v = a.kind == K::Char ? a.u : asUnsigned(a);
      out += pad(std::wstring(1, static_cast<wchar_t>(v)), s, false);
      return true;
    }
    case L's':
    case L'S':
    case L'Z': {
      if (a.kind != K::Text) return false;
      std::wstring t = a.text;
      // For texts the precision is a maximum, counted in wchar_t units: "%.3s" of "abcdef" gives
      // "abc".
      if (s.precision >= 0 && static_cast<std::size_t>(s.precision) < t.size()) t.resize(static_cast<std::size_t>(s.precision));
      out += pad(std::move(t), s, false);
      return true;
    }
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G': {
      double v;
      if (a.kind == K::Double) v = a.d;
      else if (a.kind == K::Signed) v = static_cast<double>(a.i);
      else if (a.kind == K::Unsigned) v = static_cast<double>(a.u);
      else return false;
      // Six decimals are the C default. The g forms below raise a precision of 0 to 1, also as in
      // C.
      int prec = s.precision >= 0 ? s.precision : 6;
      std::wstring body;
      wchar_t c = s.conv == L'F' ? L'f' : s.conv;
      if (c == L'f') body = fmt::format(L"{:.{}f}", v, prec);
      else if (c == L'e') body = fmt::format(L"{:.{}e}", v, prec);
      else if (c == L'E') body = fmt::format(L"{:.{}E}", v, prec);
      else if (c == L'g') body = fmt::format(L"{:.{}g}", v, prec == 0 ? 1 : prec);
      else body = fmt::format(L"{:.{}G}", v, prec == 0 ? 1 : prec);
      // fmt writes the minus itself, so just values from zero up need the plus or the space; NaN
      // fails the comparison and gets neither.
      if (v >= 0 && s.plus) body.insert(0, L"+");
      else if (v >= 0 && s.space) body.insert(0, L" ");
      out += pad(body, s, true);
      return true;
    }
    case L'p': {
      if (a.kind != K::Pointer && !isInt) return false;
      out += pad(fmt::format(L"{:016X}", a.u), s, false);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::wstring wformatArgs(std::wstring_view f, const std::vector<FormatArg>& args) {
  std::wstring out;
  out.reserve(f.size() + 16 * args.size());
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < f.size()) {
    wchar_t ch = f[i];
    if (ch != L'%') {
      out += ch;
      ++i;
      continue;
    }
    // `start` keeps the place of the "%", so that a conversion that fails can be copied from
    // there.
    std::size_t start = i++;
    if (i < f.size() && f[i] == L'%') {
      out += L'%';
      ++i;
      continue;
    }
    Spec s;
    // Flags may come in any order and repeat. Leading zeros are taken here, so in "%05d" the width
    // is 5.
    for (; i < f.size(); ++i) {
      wchar_t c = f[i];
      if (c == L'-') s.left = true;
      else if (c == L'+') s.plus = true;
      else if (c == L' ') s.space = true;
      else if (c == L'0') s.zero = true;
      else if (c == L'#') s.alt = true;
      else break;
    }
    bool starFailed = false;
    if (i < f.size() && f[i] == L'*') {
      ++i;
      if (next < args.size() && args[next].kind == FormatArg::Kind::Signed) {
        s.width = static_cast<int>(args[next++].i);
        // A negative width from an argument means left-aligned, as in C: -8 acts like "%-8d".
        if (s.width < 0) {
          s.left = true;
          s.width = -s.width;
        }
      } else if (next < args.size() && args[next].kind == FormatArg::Kind::Unsigned) {
        s.width = static_cast<int>(args[next++].u);
      } else {
        // No argument is used up here. The text up to the conversion letter is copied further
        // down, and the scan goes on at that letter.
        starFailed = true;
      }
    } else {
      // The first digit replaces the -1. The bound keeps the number below 1000000, so it cannot
      // overflow; a further digit is then taken as the conversion letter, which is unknown, and
      // the text stays literal.
      while (i < f.size() && f[i] >= L'0' && f[i] <= L'9' && s.width < 100000)
        s.width = (s.width < 0 ? 0 : s.width * 10) + (f[i++] - L'0');
    }
    if (i < f.size() && f[i] == L'.') {
      ++i;
      // A point without digits counts as precision 0. A negative precision from an argument is
      // treated as not given, since formatOne tests for 0 and above.
      s.precision = 0;
      if (i < f.size() && f[i] == L'*') {
        ++i;
        if (next < args.size() && (args[next].kind == FormatArg::Kind::Signed || args[next].kind == FormatArg::Kind::Unsigned))
          s.precision = static_cast<int>(asSigned(args[next++]));
        else
          starFailed = true;
      } else {
        while (i < f.size() && f[i] >= L'0' && f[i] <= L'9' && s.precision < 100000)
          s.precision = s.precision * 10 + (f[i++] - L'0');
      }
    }
    // Length modifiers only tell the width of the argument, which the typed
    // argument already knows.
    while (i < f.size()) {
      wchar_t c = f[i];
      if (c == L'h' || c == L'l' || c == L'w' || c == L'L' || c == L'z' || c == L'j' || c == L't' || c == L'q') {
        ++i;
      } else if (c == L'I' && f.substr(i, 3) == L"I64") {
        i += 3;
      } else if (c == L'I' && f.substr(i, 3) == L"I32") {
        i += 3;
      } else {
        break;
      }
    }
    // Also reached when the text ends inside a conversion, such as the last "%" of "100%".
    if (i >= f.size() || starFailed) {
      out.append(f.substr(start, i - start));
      continue;
    }
    s.conv = f[i++];
    std::wstring piece;
    // `next` moves on only after success, so a refused argument is offered to the following
    // conversion: "%d %s" with the single text "a" gives "%d a".
    if (next < args.size() && formatOne(s, args[next], piece)) {
      out += piece;
      ++next;
    } else {
      // No usable argument: the conversion stays as written.
      out.append(f.substr(start, i - start));
    }
  }
  return out;
}

std::string formatArgs(std::string_view f, const std::vector<FormatArg>& args) {
  return plat::toUtf8(wformatArgs(plat::fromNarrow(f), args));
}

}  // namespace vkt
