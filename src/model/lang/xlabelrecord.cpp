#include "model/lang/xlabelrecord.h"

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "model/lang/label_store.h"
#include "model/lang/lang_text.h"
#include "platform/text.h"

namespace {

constexpr std::wstring_view kStringName = L"string";
constexpr std::wstring_view kIdName = L"id";

// A packed text is a tag byte and its bytes: 'E' an escape text of upper-case
// groups, one byte per group after the marker; 'A' an ASCII text, one byte a
// character; 'W' any other text, its wide characters as they lie in memory.
constexpr char kTagEscape = 'E';
constexpr char kTagAscii = 'A';
constexpr char kTagWide = 'W';
// The side length that stands for the escape text of the empty string, which
// every label of a fresh item holds: it takes no bytes.
constexpr std::uint32_t kEmptyText = 0x7FFFFFFFu;
// In the base side's word: the bytes are lent by the record's store.
constexpr std::uint32_t kLent = 0x80000000u;
constexpr std::string_view kEmptyPacked("E\0\0", 3);
// The first byte of the key of an ID that is not ASCII.
constexpr char kWideKey = '\xFF';

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Value of an upper-case hexadecimal digit, -1 for any other character.
constexpr auto kHexValues = [] {
  std::array<signed char, 128> table{};
  for (auto& v : table) v = -1;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
  return table;
}();

template <typename Char>
std::uint32_t codeOf(Char c) {
  return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

template <typename Char>
int upperHexDigit(Char c) {
  const std::uint32_t code = codeOf(c);
  return code < kHexValues.size() ? kHexValues[code] : -1;
}

// The byte that two upper-case hexadecimal digits stand for, by the two
// digit bytes as they lie in memory (the first in the low byte); -1 for
// any pair that is not two such digits.
constexpr auto kHexPairs = [] {
  std::array<std::int16_t, 65536> table{};
  for (auto& v : table) v = -1;
  for (int high = 0; high < 16; ++high)
    for (int low = 0; low < 16; ++low)
      table[static_cast<std::size_t>(kHexDigits[high]) | static_cast<std::size_t>(kHexDigits[low]) << 8] =
          static_cast<std::int16_t>(high * 16 + low);
  return table;
}();

// The bytes of the groups of an escape text ("\xHH" each, upper-case
// digits) into `out`; false at the first group that is not one. Two groups
// are read as one word: the marks checked together, each pair of digits
// found in one table.
bool decodeGroups(const char* group, std::size_t count, char* out) {
  constexpr std::uint64_t kMarkMask = 0x0000FFFF0000FFFFull;
  constexpr std::uint64_t kMarks = 0x0000785C0000785Cull;  // "\x" "\x" as they lie in memory
  static_assert(std::endian::native == std::endian::little);
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2, group += 8) {
    std::uint64_t word;
    std::memcpy(&word, group, 8);
    const int first = kHexPairs[(word >> 16) & 0xFFFF], second = kHexPairs[word >> 48];
    if ((word & kMarkMask) != kMarks || (first | second) < 0) return false;
    out[i] = static_cast<char>(first);
    out[i + 1] = static_cast<char>(second);
  }
  if (i < count) {
    std::uint32_t word;
    std::memcpy(&word, group, 4);
    const int value = kHexPairs[word >> 16];
    if ((word & 0xFFFF) != 0x785C || value < 0) return false;
    out[i] = static_cast<char>(value);
  }
  return true;
}

// The groups after the marker of an escape text, or npos when the text is
// not "\x90" followed by whole groups.
std::size_t escapeGroupCount(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 4 || n % 4 != 0 || text.substr(0, 4) != "\\x90") return std::string_view::npos;
  return (n - 4) / 4;
}

template <typename Char>
bool isAscii(std::basic_string_view<Char> text) {
  for (Char c : text)
    if (codeOf(c) >= 0x80) return false;
  return true;
}

void packWide(std::wstring_view text, std::string& out) {
  out.resize(1 + text.size() * sizeof(wchar_t));
  out[0] = kTagWide;
  if (!text.empty()) std::memcpy(out.data() + 1, text.data(), text.size() * sizeof(wchar_t));
}

// The packed form of a text (UTF-8 bytes or wide characters) into `out`.
// Only a text that unpacks to exactly itself takes the escape form.
template <typename Char>
void pack(std::basic_string_view<Char> text, std::string& out) {
  const std::size_t n = text.size();
  if (n >= 4 && n % 4 == 0 && text[0] == '\\' && text[1] == 'x' && text[2] == '9' && text[3] == '0') {
    const std::size_t count = (n - 4) / 4;
    out.resize(1 + count);
    out[0] = kTagEscape;
    const Char* group = text.data() + 4;
    std::size_t i = 0;
    for (; i < count; ++i, group += 4) {
      const int high = upperHexDigit(group[2]), low = upperHexDigit(group[3]);
      if (group[0] != '\\' || group[1] != 'x' || high < 0 || low < 0) break;
      out[1 + i] = static_cast<char>(high * 16 + low);
    }
    if (i == count) return;
  }
  if (isAscii(text)) {
    out.resize(1 + n);
    out[0] = kTagAscii;
    for (std::size_t i = 0; i < n; ++i) out[1 + i] = static_cast<char>(text[i]);
    return;
  }
  if constexpr (std::is_same_v<Char, wchar_t>)
    packWide(text, out);
  else
    packWide(plat::fromUtf8(text), out);
}

// The text of a packed value, into `out` (whose buffer is reused).
void unpackInto(std::string_view packed, std::wstring& out) {
  const std::string_view bytes = packed.substr(1);
  switch (packed[0]) {
    case kTagEscape: {
      out.resize(4 + bytes.size() * 4);
      wchar_t* p = out.data();
      *p++ = L'\\', *p++ = L'x', *p++ = L'9', *p++ = L'0';
      for (char c : bytes) {
        const std::uint32_t byte = codeOf(c);
        *p++ = L'\\', *p++ = L'x', *p++ = static_cast<wchar_t>(kHexDigits[byte >> 4]),
        *p++ = static_cast<wchar_t>(kHexDigits[byte & 0xF]);
      }
      break;
    }
    case kTagAscii:
      out.assign(bytes.begin(), bytes.end());
      break;
    default:
      out.resize(bytes.size() / sizeof(wchar_t));
      if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
      break;
  }
}

std::wstring unpacked(std::string_view packed) {
  std::wstring out;
  unpackInto(packed, out);
  return out;
}

std::string& packBuffer() {
  thread_local std::string buffer;
  return buffer;
}

}  // namespace

// What a plain record would hold besides "id" and "string", and the maps
// GetAttributes answers with.
struct CLabelRecord::Extra {
  CXResRecord rest;
  AttributeMap view[2];  // by Slot
};

CLabelRecord::CLabelRecord() = default;

CLabelRecord::CLabelRecord(const CLabelRecord& other) { *this = other; }

CLabelRecord& CLabelRecord::operator=(const CLabelRecord& other) {
  if (this == &other) return *this;
  m_id = other.m_id;
  // A copy owns its bytes, wherever the original's live.
  const std::uint32_t base = other.lengthOf(kBaseSlot), delta = other.lengthOf(kDeltaSlot);
  const std::size_t bytes = (base == kEmptyText ? 0 : base) + (delta == kEmptyText ? 0 : delta);
  char* copy = nullptr;
  if (bytes > 0) {
    copy = new char[bytes];
    std::memcpy(copy, other.m_bytes, bytes);
  }
  releaseBytes();
  m_bytes = copy;
  m_length[kBaseSlot] = base;
  m_length[kDeltaSlot] = delta;
  m_extra = other.m_extra ? std::make_unique<Extra>(*other.m_extra) : nullptr;
  return *this;
}

CLabelRecord::~CLabelRecord() { releaseBytes(); }

std::uint32_t CLabelRecord::lengthOf(Slot slot) const { return m_length[slot] & ~kLent; }

void CLabelRecord::releaseBytes() {
  if ((m_length[kBaseSlot] & kLent) == 0) delete[] m_bytes;
  m_bytes = nullptr;
  m_length[kBaseSlot] &= ~kLent;
}

std::string_view CLabelRecord::KeyOf(std::wstring_view id, std::string& buffer) {
  // Narrowed in place as it is checked (an ASCII ID, nearly every one).
  buffer.resize(id.size());
  std::size_t i = 0;
  for (; i < id.size() && codeOf(id[i]) < 0x80; ++i) buffer[i] = static_cast<char>(id[i]);
  if (i < id.size()) {
    buffer.assign(1, kWideKey);
    buffer.append(reinterpret_cast<const char*>(id.data()), id.size() * sizeof(wchar_t));
  }
  return buffer;
}

std::wstring CLabelRecord::GetID() const {
  if (m_id.empty() || m_id[0] != kWideKey) return std::wstring(m_id.begin(), m_id.end());
  std::wstring id((m_id.size() - 1) / sizeof(wchar_t), L'\0');
  if (!id.empty()) std::memcpy(id.data(), m_id.data() + 1, id.size() * sizeof(wchar_t));
  return id;
}

CLabelRecord::Extra& CLabelRecord::extra() const {
  if (!m_extra) m_extra = std::make_unique<Extra>();
  return *m_extra;
}

bool CLabelRecord::IsDisabled() const { return m_extra && m_extra->rest.IsDisabled(); }

void CLabelRecord::SetDisabled(bool disabled) {
  if (disabled || m_extra) extra().rest.SetDisabled(disabled);
}

bool CLabelRecord::HasBase() const {
  return !IsDisabled() && (lengthOf(kBaseSlot) != 0 || (m_extra && m_extra->rest.HasBase()));
}

bool CLabelRecord::HasDelta() const {
  return !IsDisabled() && (lengthOf(kDeltaSlot) != 0 || (m_extra && m_extra->rest.HasDelta()));
}

bool CLabelRecord::hasAttributes(Slot slot) const {
  return lengthOf(slot) != 0 || (m_extra && !m_extra->rest.GetAttributes(sideOfSlot(slot)).empty());
}

std::optional<CLabelRecord::Slot> CLabelRecord::slotForWrite(Side mode) const {
  switch (mode) {
    case Side::Base: return kBaseSlot;
    case Side::Delta: return kDeltaSlot;
    case Side::Active: return hasAttributes(kDeltaSlot) ? kDeltaSlot : kBaseSlot;
    default: return std::nullopt;
  }
}

std::string_view CLabelRecord::packed(Slot slot) const {
  const std::uint32_t length = lengthOf(slot);
  if (length == 0) return {};
  if (length == kEmptyText) return kEmptyPacked;
  const std::uint32_t base = lengthOf(kBaseSlot);
  const std::size_t at = slot == kBaseSlot || base == kEmptyText ? 0 : base;
  return {m_bytes + at, length};
}

namespace {

// Where the two sides of a record's new buffer go: base first.
struct SideLayout {
  char* own;
  char* other;
};
SideLayout layOut(char* buffer, bool base, std::size_t own, std::size_t other) {
  return base ? SideLayout{buffer, buffer + own} : SideLayout{buffer + other, buffer};
}

}  // namespace

void CLabelRecord::setPacked(Slot slot, std::string_view bytes) {
  const std::uint32_t length =
      bytes.empty() ? 0 : bytes == kEmptyPacked ? kEmptyText : static_cast<std::uint32_t>(bytes.size());
  if (length == lengthOf(slot)) {
    // A text of the size the side holds (the same text again, as an import
    // of an unchanged file gives every label) goes over the old bytes: no
    // allocation, and lent bytes stay where the store put them.
    // (packed() views this record's own buffer.)
    if (length != 0 && length != kEmptyText) std::memmove(const_cast<char*>(packed(slot).data()), bytes.data(), length);
    return;
  }
  const std::string_view other = packed(otherSlot(slot));
  const std::uint32_t otherLength = lengthOf(otherSlot(slot));
  const bool otherHeld = otherLength != 0 && otherLength != kEmptyText;
  const std::size_t own = length == kEmptyText ? 0 : length;
  const std::size_t otherSize = otherHeld ? other.size() : 0;
  const std::size_t total = own + otherSize;
  char* buffer = nullptr;
  if (total > 0) {
    buffer = new char[total];
    const SideLayout at = layOut(buffer, slot == kBaseSlot, own, otherSize);
    if (own > 0) std::memcpy(at.own, bytes.data(), own);
    if (otherSize > 0) std::memcpy(at.other, other.data(), otherSize);
  }
  releaseBytes();
  m_bytes = buffer;
  m_length[slot] = length;
}

std::size_t CLabelRecord::escapeTextRoom(std::string_view text) {
  const std::size_t count = escapeGroupCount(text);
  return count == std::string_view::npos ? 0 : 1 + count;
}

bool CLabelRecord::SetEscapeText(Side mode, std::string_view text, CLabelStore& store) {
  const std::optional<Slot> slot = slotForWrite(mode);
  const std::size_t count = escapeGroupCount(text);
  if (!slot || count == std::string_view::npos) return false;
  if (count == 2 && text == "\\x90\\x00\\x00") {
    setPacked(*slot, kEmptyPacked);  // takes no bytes
    return true;
  }
  const std::string_view other = packed(otherSlot(*slot));
  const std::uint32_t otherLength = lengthOf(otherSlot(*slot));
  const std::size_t otherSize = otherLength != 0 && otherLength != kEmptyText ? other.size() : 0;
  const std::size_t own = 1 + count, total = own + otherSize;
  char* buffer = store.lendText(total);
  const SideLayout at = layOut(buffer, *slot == kBaseSlot, own, otherSize);
  if (!decodeGroups(text.data() + 4, count, at.own + 1)) {
    store.takeBackText(buffer, total);
    return false;
  }
  at.own[0] = kTagEscape;
  if (otherSize > 0) std::memcpy(at.other, other.data(), otherSize);
  releaseBytes();
  m_bytes = buffer;
  m_length[*slot] = static_cast<std::uint32_t>(own);
  m_length[kBaseSlot] |= kLent;
  return true;
}

void CLabelRecord::setText(Slot slot, std::wstring_view text) {
  std::string& buffer = packBuffer();
  pack(text, buffer);
  setPacked(slot, buffer);
}

void CLabelRecord::SetStringAsEscape(Side mode, std::wstring_view plain) {
  const std::optional<Slot> slot = slotForWrite(mode);
  if (!slot) return;
  // The escape text's groups as bytes: its count of UTF-16 units (cut at
  // whole characters to what 16 bits count), then each unit high byte first,
  // a character no UTF-16 text holds as U+FFFD.
  std::string& buffer = packBuffer();
  buffer.assign(3, '\0');
  buffer[0] = kTagEscape;
  const auto put = [&buffer](char32_t unit) {
    buffer += static_cast<char>(unit >> 8);
    buffer += static_cast<char>(unit & 0xFF);
  };
  std::size_t units = 0;
  for (const wchar_t wide : plain) {
    char32_t c = codeOf(wide);
    const std::size_t width = c >= 0x10000 && c <= 0x10FFFF ? 2 : 1;
    if (units + width > kLangMaxUnits) break;
    units += width;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  buffer[1] = static_cast<char>(units >> 8);
  buffer[2] = static_cast<char>(units & 0xFF);
  setPacked(*slot, buffer);  // the empty text's bytes are kEmptyPacked
}

void CLabelRecord::setEmptyText(Side mode) {
  const std::optional<Slot> slot = slotForWrite(mode);
  if (!slot) return;
  if (m_bytes == nullptr) {
    // No side holds bytes (a fresh record): only the side's word changes.
    m_length[*slot] = kEmptyText;
    return;
  }
  setPacked(*slot, kEmptyPacked);
}

void CLabelRecord::SetStringUtf8(Side mode, std::string_view text) {
  const std::optional<Slot> slot = slotForWrite(mode);
  if (!slot) return;
  std::string& buffer = packBuffer();
  pack(text, buffer);
  setPacked(*slot, buffer);
}

bool CLabelRecord::GetAttribute(Side mode, std::wstring_view name, std::wstring& value, bool fallback) const {
  if (name == kIdName) {
    value = GetID();
    return true;
  }
  if (name != kStringName) {
    if (m_extra) return m_extra->rest.GetAttribute(mode, name, value, fallback);
    // A record without other attributes: the answers of a plain empty one.
    value.clear();
    return mode == Side::Delta && !fallback;
  }
  if (mode == Side::Delta && !fallback && !IsDisabled() && lengthOf(kDeltaSlot) == 0) {
    value.clear();
    return true;
  }
  const std::string_view found = packedString(mode);
  if (found.empty()) {
    value.clear();
    return false;
  }
  unpackInto(found, value);
  return true;
}

bool CLabelRecord::GetPlainString(Side mode, bool fallback, std::wstring& out) const {
  out.clear();
  // GetAttribute's answer for a customize read without fallback of a
  // record whose customize side holds no string: the empty text.
  if (mode == Side::Delta && !fallback && !IsDisabled() && lengthOf(kDeltaSlot) == 0) return false;
  const std::string_view found = packedString(mode);
  if (found.empty() || isEmptyText(found)) return false;
  if (formOf(found) == Packed::kEscape) {
    // The bytes of the groups: two of length, then each UTF-16 unit high
    // byte first, up to a unit of zero (the escape text's decoder reads the
    // same groups).
    const std::string_view bytes = payloadOf(found);
    thread_local std::u16string units;
    units.clear();
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
      const auto unit = static_cast<char16_t>(codeOf(bytes[at]) << 8 | codeOf(bytes[at + 1]));
      if (unit == 0) break;
      units.push_back(unit);
    }
    out = plat::fromUtf16(units);
    return true;
  }
  unpackInto(found, out);
  if (LangText_isEmpty(out)) return false;
  if (LangText_isEscaped(out)) out = LangText_decode(out);
  return true;
}

std::string_view CLabelRecord::packedString(Side mode) const {
  // CXResRecord's choice of side, made here so that the text is unpacked
  // straight from where it is held.
  if (IsDisabled()) return packed(kBaseSlot);
  switch (mode) {
    case Side::Base: return packed(kBaseSlot);
    case Side::Delta:
    case Side::Active: return lengthOf(kDeltaSlot) != 0 ? packed(kDeltaSlot) : packed(kBaseSlot);
    default: return {};
  }
}

CLabelRecord::Packed CLabelRecord::formOf(std::string_view packed) {
  return packed[0] == kTagEscape ? Packed::kEscape : packed[0] == kTagAscii ? Packed::kAscii : Packed::kWide;
}

bool CLabelRecord::isEmptyText(std::string_view packed) {
  return packed == kEmptyPacked || (packed.size() == 1 && packed[0] == kTagAscii);
}

void CLabelRecord::unpack(std::string_view packed, std::wstring& out) { unpackInto(packed, out); }

void CLabelRecord::SetAttribute(Side mode, std::wstring_view name, std::wstring_view value) {
  if (name == kIdName) {
    KeyOf(value, m_id);
    return;
  }
  const std::optional<Slot> slot = slotForWrite(mode);
  if (!slot) return;
  if (name == kStringName)
    setText(*slot, value);
  else
    extra().rest.SetAttribute(sideOfSlot(*slot), name, value);
}

void CLabelRecord::RemoveAttribute(Side mode, std::wstring_view name) {
  if (name == kIdName) return;  // the ID is no attribute of a side
  const std::optional<Slot> slot = slotForWrite(mode);
  if (!slot) return;
  if (name == kStringName)
    setPacked(*slot, {});
  else if (m_extra)
    m_extra->rest.RemoveAttribute(sideOfSlot(*slot), name);
}

void CLabelRecord::ClearAttributes(Side mode) {
  if (mode != Side::Base && mode != Side::Delta) return;
  setPacked(mode == Side::Base ? kBaseSlot : kDeltaSlot, {});
  if (m_extra) m_extra->rest.ClearAttributes(mode);
}

bool CLabelRecord::ResetDelta() {
  setPacked(kDeltaSlot, {});
  if (m_extra) m_extra->rest.ResetDelta();
  return true;
}

bool CLabelRecord::AddCompileOption(Side mode, std::wstring_view option, int value) {
  if (mode == Side::Active) {
    if (IsDisabled()) return false;
    mode = hasAttributes(kDeltaSlot) ? Side::Delta : Side::Base;
  }
  if (mode != Side::Base && mode != Side::Delta) return false;
  return extra().rest.AddCompileOption(mode, option, value);
}

const CLabelRecord::AttributeMap& CLabelRecord::GetAttributes(Side mode) const {
  const Slot slot = mode == Side::Delta ? kDeltaSlot : kBaseSlot;
  Extra& x = extra();
  const AttributeMap& held = x.rest.GetAttributes(sideOfSlot(slot));
  const std::string_view text = packed(slot);
  AttributeMap& view = x.view[slot];
  // Brought up to date in place: entries that stay keep their nodes, so an
  // iterator taken from an earlier answer stays usable.
  for (auto it = view.begin(); it != view.end();) {
    const bool stays = it->first == kStringName ? !text.empty() : held.count(it->first) > 0;
    it = stays ? std::next(it) : view.erase(it);
  }
  auto put = [&view](const std::wstring& name, std::wstring value) {
    auto it = view.find(name);
    if (it == view.end())
      view.emplace(name, std::move(value));
    else if (it->second != value)
      it->second = std::move(value);
  };
  for (const auto& [name, value] : held) put(name, value);
  if (!text.empty()) put(std::wstring(kStringName), unpacked(text));
  return view;
}

CXResRecord CLabelRecord::ToPlain() const {
  CXResRecord plain = m_extra ? m_extra->rest : CXResRecord();
  plain.SetAttribute(Side::Base, kIdName, GetID());
  for (Slot slot : {kBaseSlot, kDeltaSlot}) {
    const std::string_view text = packed(slot);
    if (!text.empty()) plain.SetAttribute(sideOfSlot(slot), kStringName, unpacked(text));
  }
  return plain;
}

int CLabelRecord::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                         bool wholeWord, int depth) {
  // A plain record with the real texts answers.
  return ToPlain().Search(pattern, output, matchCase, wholeWord, depth);
}
