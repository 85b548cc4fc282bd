#include "model/lang/xlabelrecord.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/text.h"

namespace {

constexpr std::wstring_view kStringName = L"string";

// Marker characters lie above U+10FFFF, where no decoded text reaches. A
// packed value is [marker, byte count, bytes four to a character, low byte
// first]; a wide one is [marker, the text].
constexpr std::uint32_t kMarkBase = 0xFFFFFF00u;
constexpr auto kMarkEscape = static_cast<wchar_t>(kMarkBase | 'E');  // "\x90", then one byte per group
constexpr auto kMarkAscii = static_cast<wchar_t>(kMarkBase | 'A');   // the characters as bytes
constexpr auto kMarkWide = static_cast<wchar_t>(kMarkBase | 'W');    // a text that begins with a marker

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

bool isMarked(std::wstring_view value) {
  return !value.empty() && static_cast<std::uint32_t>(value[0]) >= kMarkBase;
}

// Value of an upper-case hexadecimal digit, -1 for any other character.
constexpr auto kHexValues = [] {
  std::array<signed char, 128> table{};
  for (auto& v : table) v = -1;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
  return table;
}();

template <typename Char>
int upperHexDigit(Char c) {
  const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
  return code < kHexValues.size() ? kHexValues[code] : -1;
}

unsigned byteAt(std::wstring_view packed, std::size_t index) {
  return (static_cast<std::uint32_t>(packed[2 + index / 4]) >> (8 * (index % 4))) & 0xFF;
}

// Sizes `out` for `count` bytes behind the marker; answers where they go.
wchar_t* startPacked(std::wstring& out, wchar_t mark, std::size_t count) {
  out.resize(2 + (count + 3) / 4);
  out[0] = mark;
  out[1] = static_cast<wchar_t>(count);
  return out.data() + 2;
}

// Stores the bytes that `byteOf(i)` gives (-1: refused) four to a character;
// false at the first refused byte.
template <typename ByteOf>
bool putBytes(wchar_t* words, std::size_t count, ByteOf byteOf) {
  for (std::size_t i = 0; i < count; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4 && i + k < count; ++k) {
      const int byte = byteOf(i + k);
      if (byte < 0) return false;
      word |= static_cast<std::uint32_t>(byte) << (8 * k);
    }
    *words++ = static_cast<wchar_t>(word);
  }
  return true;
}

// Packs the text into `out` when it is an escape text whose every group is
// "\x" and two upper-case digits (what the writers give) or, failing that,
// ASCII; false otherwise (`out` is then scratch). Only a text that unpacks to
// exactly itself is packed.
template <typename Char>
bool pack(std::basic_string_view<Char> text, std::wstring& out) {
  const std::size_t n = text.size();
  if (n == 0) return false;
  if (n >= 4 && n % 4 == 0 && text[0] == '\\' && text[1] == 'x' && text[2] == '9' && text[3] == '0') {
    const std::size_t count = (n - 4) / 4;
    const Char* groups = text.data() + 4;
    wchar_t* words = startPacked(out, kMarkEscape, count);
    const bool packed = putBytes(words, count, [groups](std::size_t i) {
      const Char* group = groups + i * 4;
      const int high = upperHexDigit(group[2]), low = upperHexDigit(group[3]);
      return group[0] == '\\' && group[1] == 'x' && high >= 0 && low >= 0 ? high * 16 + low : -1;
    });
    if (packed) return true;
  }
  wchar_t* words = startPacked(out, kMarkAscii, n);
  return putBytes(words, n, [&text](std::size_t i) {
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
    return code < 0x80 ? static_cast<int>(code) : -1;
  });
}

// The text of a stored value, into `out` (whose buffer is reused).
void unpackInto(std::wstring_view value, std::wstring& out) {
  if (!isMarked(value)) {
    out.assign(value);
    return;
  }
  if (value[0] == kMarkWide) {
    out.assign(value.substr(1));
    return;
  }
  const auto count = static_cast<std::size_t>(static_cast<std::uint32_t>(value[1]));
  if (value[0] == kMarkEscape) {
    out.resize(4 + count * 4);
    wchar_t* p = out.data();
    *p++ = L'\\', *p++ = L'x', *p++ = L'9', *p++ = L'0';
    for (std::size_t i = 0; i < count; i += 4) {
      std::uint32_t word = static_cast<std::uint32_t>(value[2 + i / 4]);
      for (std::size_t k = 0; k < 4 && i + k < count; ++k, word >>= 8) {
        *p++ = L'\\', *p++ = L'x', *p++ = kHexDigits[(word >> 4) & 0xF], *p++ = kHexDigits[word & 0xF];
      }
    }
  } else {
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<wchar_t>(byteAt(value, i));
  }
}

std::wstring unpack(std::wstring_view value) {
  std::wstring out;
  unpackInto(value, out);
  return out;
}

const std::wstring* findString(const CXResRecord::AttributeMap& map) {
  auto it = map.find(kStringName);
  return it == map.end() ? nullptr : &it->second;
}

// The stored form of a text, built in a buffer that keeps its capacity.
std::wstring_view stored(std::wstring_view text) {
  thread_local std::wstring buffer;
  if (pack(text, buffer)) return buffer;
  if (!isMarked(text)) return text;
  buffer.assign(1, kMarkWide);
  buffer += text;
  return buffer;
}

}  // namespace

CLabelRecord::CLabelRecord(const CLabelRecord& other) : CXResRecord(other) {}

CLabelRecord& CLabelRecord::operator=(const CLabelRecord& other) {
  CXResRecord::operator=(other);
  return *this;
}

CLabelRecord::~CLabelRecord() = default;

bool CLabelRecord::GetAttribute(int mode, std::wstring_view name, std::wstring& value, bool fallback) const {
  if (name != kStringName) return CXResRecord::GetAttribute(mode, name, value, fallback);
  // CXResRecord's choice of side, made here so that the text is unpacked
  // straight from where it is held.
  const AttributeMap& base = CXResRecord::GetAttributes(XREC_MODE_BASE);
  const AttributeMap& delta = CXResRecord::GetAttributes(XREC_MODE_DELTA);
  const std::wstring* found = nullptr;
  if (IsDisabled()) {
    found = findString(base);
  } else {
    switch (mode) {
      case XREC_MODE_BASE:
        found = findString(base);
        break;
      case XREC_MODE_DELTA:
        found = findString(delta);
        if (!found) {
          if (!fallback) {
            value.clear();
            return true;
          }
          found = findString(base);
        }
        break;
      case XREC_MODE_ACTIVE:
        found = findString(delta);
        if (!found) found = findString(base);
        break;
      default:
        break;
    }
  }
  if (!found) {
    value.clear();
    return false;
  }
  unpackInto(*found, value);
  return true;
}

void CLabelRecord::SetAttribute(int mode, std::wstring_view name, std::wstring_view value) {
  CXResRecord::SetAttribute(mode, name, name == kStringName ? stored(value) : value);
}

void CLabelRecord::SetStringUtf8(int mode, std::string_view text) {
  thread_local std::wstring buffer;
  if (pack(text, buffer)) {
    CXResRecord::SetAttribute(mode, kStringName, buffer);
    return;
  }
  SetAttribute(mode, kStringName, plat::fromUtf8(text));
}

const CXResRecord::AttributeMap& CLabelRecord::GetAttributes(int mode) const {
  const int side = mode == XREC_MODE_DELTA ? XREC_MODE_DELTA : XREC_MODE_BASE;
  const AttributeMap& held = CXResRecord::GetAttributes(side);
  if (!m_view) m_view = std::make_unique<AttributeMap[]>(2);
  AttributeMap& view = m_view[side == XREC_MODE_DELTA ? 1 : 0];
  // Brought up to date in place: entries that stay keep their nodes, so an
  // iterator taken from an earlier answer stays usable.
  for (auto it = view.begin(); it != view.end();)
    it = held.count(it->first) ? std::next(it) : view.erase(it);
  for (const auto& [name, value] : held) {
    std::wstring text = name == kStringName ? unpack(value) : value;
    auto it = view.find(name);
    if (it == view.end())
      view.emplace(name, std::move(text));
    else if (it->second != text)
      it->second = std::move(text);
  }
  return view;
}

int CLabelRecord::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                         bool wholeWord, int depth) {
  // A plain record with the real texts answers.
  CXResRecord record(*this);
  for (int side : {XREC_MODE_BASE, XREC_MODE_DELTA}) {
    const AttributeMap& held = CXResRecord::GetAttributes(side);
    auto it = held.find(kStringName);
    if (it != held.end() && isMarked(it->second)) record.SetAttribute(side, kStringName, unpack(it->second));
  }
  return record.Search(pattern, output, matchCase, wholeWord, depth);
}
