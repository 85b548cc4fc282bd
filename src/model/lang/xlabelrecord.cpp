#include "model/lang/xlabelrecord.h"

#include <array>
#include <cstring>
#include <type_traits>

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
constexpr std::uint32_t kEmptyText = 0xFFFFFFFFu;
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
  AttributeMap view[2];
};

CLabelRecord::CLabelRecord() = default;

CLabelRecord::CLabelRecord(const CLabelRecord& other) { *this = other; }

CLabelRecord& CLabelRecord::operator=(const CLabelRecord& other) {
  if (this == &other) return *this;
  m_id = other.m_id;
  const std::size_t bytes = (other.m_length[0] == kEmptyText ? 0 : other.m_length[0]) +
                            (other.m_length[1] == kEmptyText ? 0 : other.m_length[1]);
  std::unique_ptr<char[]> copy;
  if (bytes > 0) {
    copy = std::make_unique_for_overwrite<char[]>(bytes);
    std::memcpy(copy.get(), other.m_bytes.get(), bytes);
  }
  m_bytes = std::move(copy);
  m_length[0] = other.m_length[0];
  m_length[1] = other.m_length[1];
  m_extra = other.m_extra ? std::make_unique<Extra>(*other.m_extra) : nullptr;
  return *this;
}

CLabelRecord::~CLabelRecord() = default;

std::string_view CLabelRecord::KeyOf(std::wstring_view id, std::string& buffer) {
  if (isAscii(id)) {
    buffer.assign(id.begin(), id.end());
  } else {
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
  return !IsDisabled() && (m_length[0] != 0 || (m_extra && m_extra->rest.HasBase()));
}

bool CLabelRecord::HasDelta() const {
  return !IsDisabled() && (m_length[1] != 0 || (m_extra && m_extra->rest.HasDelta()));
}

bool CLabelRecord::hasAttributes(int side) const {
  return m_length[side] != 0 ||
         (m_extra && !m_extra->rest.GetAttributes(side == 0 ? XREC_MODE_BASE : XREC_MODE_DELTA).empty());
}

int CLabelRecord::sideForWrite(int mode) const {
  switch (mode) {
    case XREC_MODE_BASE: return 0;
    case XREC_MODE_DELTA: return 1;
    case XREC_MODE_ACTIVE: return hasAttributes(1) ? 1 : 0;
    default: return -1;
  }
}

std::string_view CLabelRecord::packed(int side) const {
  const std::uint32_t length = m_length[side];
  if (length == 0) return {};
  if (length == kEmptyText) return kEmptyPacked;
  const std::size_t at = side == 0 || m_length[0] == kEmptyText ? 0 : m_length[0];
  return {m_bytes.get() + at, length};
}

void CLabelRecord::setPacked(int side, std::string_view bytes) {
  const std::uint32_t length =
      bytes.empty() ? 0 : bytes == kEmptyPacked ? kEmptyText : static_cast<std::uint32_t>(bytes.size());
  const std::string_view other = packed(1 - side);
  const bool otherHeld = m_length[1 - side] != 0 && m_length[1 - side] != kEmptyText;
  const std::size_t own = length == kEmptyText ? 0 : length;
  const std::size_t total = own + (otherHeld ? other.size() : 0);
  std::unique_ptr<char[]> buffer;
  if (total > 0) {
    buffer = std::make_unique_for_overwrite<char[]>(total);
    char* base = buffer.get();
    char* delta = buffer.get();
    if (side == 0)
      delta += own;
    else if (otherHeld)
      delta += other.size();
    if (own > 0) std::memcpy(side == 0 ? base : delta, bytes.data(), own);
    if (otherHeld) std::memcpy(side == 0 ? delta : base, other.data(), other.size());
  }
  m_bytes = std::move(buffer);
  m_length[side] = length;
}

void CLabelRecord::setText(int side, std::wstring_view text) {
  std::string& buffer = packBuffer();
  pack(text, buffer);
  setPacked(side, buffer);
}

void CLabelRecord::setEmptyText(int mode) {
  const int side = sideForWrite(mode);
  if (side >= 0) setPacked(side, kEmptyPacked);
}

void CLabelRecord::SetStringUtf8(int mode, std::string_view text) {
  const int side = sideForWrite(mode);
  if (side < 0) return;
  std::string& buffer = packBuffer();
  pack(text, buffer);
  setPacked(side, buffer);
}

bool CLabelRecord::GetAttribute(int mode, std::wstring_view name, std::wstring& value, bool fallback) const {
  if (name == kIdName) {
    value = GetID();
    return true;
  }
  if (name != kStringName) {
    if (m_extra) return m_extra->rest.GetAttribute(mode, name, value, fallback);
    // A record without other attributes: the answers of a plain empty one.
    value.clear();
    return mode == XREC_MODE_DELTA && !fallback;
  }
  if (mode == XREC_MODE_DELTA && !fallback && !IsDisabled() && m_length[1] == 0) {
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

std::string_view CLabelRecord::packedString(int mode) const {
  // CXResRecord's choice of side, made here so that the text is unpacked
  // straight from where it is held.
  if (IsDisabled()) return packed(0);
  switch (mode) {
    case XREC_MODE_BASE: return packed(0);
    case XREC_MODE_DELTA:
    case XREC_MODE_ACTIVE: return m_length[1] != 0 ? packed(1) : packed(0);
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

void CLabelRecord::SetAttribute(int mode, std::wstring_view name, std::wstring_view value) {
  if (name == kIdName) {
    KeyOf(value, m_id);
    return;
  }
  const int side = sideForWrite(mode);
  if (side < 0) return;
  if (name == kStringName)
    setText(side, value);
  else
    extra().rest.SetAttribute(side == 0 ? XREC_MODE_BASE : XREC_MODE_DELTA, name, value);
}

void CLabelRecord::RemoveAttribute(int mode, std::wstring_view name) {
  if (name == kIdName) return;  // the ID is no attribute of a side
  const int side = sideForWrite(mode);
  if (side < 0) return;
  if (name == kStringName)
    setPacked(side, {});
  else if (m_extra)
    m_extra->rest.RemoveAttribute(side == 0 ? XREC_MODE_BASE : XREC_MODE_DELTA, name);
}

void CLabelRecord::ClearAttributes(int mode) {
  if (mode != XREC_MODE_BASE && mode != XREC_MODE_DELTA) return;
  setPacked(mode == XREC_MODE_BASE ? 0 : 1, {});
  if (m_extra) m_extra->rest.ClearAttributes(mode);
}

bool CLabelRecord::ResetDelta() {
  setPacked(1, {});
  if (m_extra) m_extra->rest.ResetDelta();
  return true;
}

bool CLabelRecord::AddCompileOption(int mode, std::wstring_view option, int value) {
  if (mode == XREC_MODE_ACTIVE) {
    if (IsDisabled()) return false;
    mode = hasAttributes(1) ? XREC_MODE_DELTA : XREC_MODE_BASE;
  }
  if (mode != XREC_MODE_BASE && mode != XREC_MODE_DELTA) return false;
  return extra().rest.AddCompileOption(mode, option, value);
}

const CLabelRecord::AttributeMap& CLabelRecord::GetAttributes(int mode) const {
  const int side = mode == XREC_MODE_DELTA ? 1 : 0;
  Extra& x = extra();
  const AttributeMap& held = x.rest.GetAttributes(side == 0 ? XREC_MODE_BASE : XREC_MODE_DELTA);
  const std::string_view text = packed(side);
  AttributeMap& view = x.view[side];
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
  plain.SetAttribute(XREC_MODE_BASE, kIdName, GetID());
  for (int side : {0, 1}) {
    const std::string_view text = packed(side);
    if (!text.empty()) plain.SetAttribute(side == 0 ? XREC_MODE_BASE : XREC_MODE_DELTA, kStringName, unpacked(text));
  }
  return plain;
}

int CLabelRecord::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                         bool wholeWord, int depth) {
  // A plain record with the real texts answers.
  return ToPlain().Search(pattern, output, matchCase, wholeWord, depth);
}
