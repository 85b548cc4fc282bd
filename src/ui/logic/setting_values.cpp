/*
 * Converts setting values between their stored form and the form the dialogs edit, and loads and
 * saves one value at a time through ISettingCalls. Character arrays travel as lists of number
 * texts ending in a zero element; passwords take the same route after a reversible byte scramble.
 * For the editor, the node and value kind must be set before loading, because the kind decides
 * whether the value is treated as an array, and saving relies on the dimension found by that load.
 * After a successful save the Visible flag is carried up to the enclosing values.
 */
#include "ui/logic/setting_values.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "libcommon/commlog.h"
#include "libcommon/vkt_ini.h"
#include "platform/text.h"
#include "ui/logic/workers.h"

namespace vkt::ui {

namespace {

// Holds the fallback constants, taken from the member initializers of the struct.
constexpr SettingPasswordKey kDefaultKey{};

unsigned iniNumber(const wchar_t* key, unsigned fallback) {
  const std::wstring text = readVktIni(L"SETTING", key, 32);
  // Nine digits is the longest length whose largest number, 999999999, still fits 32 bits, so the
  // conversion below can neither throw nor lose digits. A sign, a space or any other character
  // selects the fallback.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](wchar_t c) {
        return c >= L'0' && c <= L'9';
      })) {
    return fallback;
  }
  return static_cast<unsigned>(std::stoul(text));
}

// The inverse of an odd factor modulo 256.
unsigned inverseOf(unsigned factor) {
  // Only odd numbers can be inverses modulo 256, so the search steps by two. For the factor 7 it
  // finds 183, as 7 * 183 = 1281 = 5 * 256 + 1. An even factor has no inverse and ends at the 1
  // below, which is why settingPasswordKey replaces even factors.
  for (unsigned x = 1; x < 256; x += 2) {
    if (((factor & 0xFF) * x) % 256 == 1) return x;
  }
  return 1;
}

bool isHashKind(std::uint32_t kind) {
  // These kinds are edited as one text even when their declarator is an array, so LoadValue gives
  // them no dimension.
  return kind == SVK_IMAGE_HASH || kind == SVK_MELODY_HASH || kind == SVK_IMAGE_URL || kind == SVK_MELODY_URL;
}

std::wstring hexUnit(unsigned value) {
  wchar_t buffer[16];
  std::swprintf(buffer, 16, L"0x%x", value);
  return buffer;
}

// UTF-16 code units of a text and back.
std::vector<std::uint16_t> unitsOf(const std::wstring& text) {
  std::vector<std::uint16_t> units;
  for (wchar_t c : text) {
    const auto v = static_cast<std::uint32_t>(c);
    // Where wchar_t is wider than 16 bits, a character beyond 0xFFFF takes two units. For 0x1F600
    // the remainder is 0xF600, which gives 0xD83D and 0xDE00. Lengths are therefore counted in
    // units, not characters.
    if (v > 0xFFFF) {
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((v - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(v));
    }
  }
  return units;
}

std::wstring textOf(const std::vector<std::uint16_t>& units) {
  std::wstring text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t u = units[i];
    // Two units are joined only when a high half is directly followed by a low half. A half on its
    // own, such as one left where an array was cut, passes through as it is.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else {
      text.push_back(static_cast<wchar_t>(u));
    }
  }
  return text;
}

}  // namespace

SettingPasswordKey settingPasswordKey() {
  SettingPasswordKey key;
  key.factor = iniNumber(L"PASSWORD_FACTOR", kDefaultKey.factor);
  key.step = iniNumber(L"PASSWORD_STEP", kDefaultKey.step);
  key.offset = iniNumber(L"PASSWORD_OFFSET", kDefaultKey.offset);
  // Zero counts as even and is replaced too. The step and the offset may be any number, because
  // they are only added and subtracted and can be undone for every value.
  if (key.factor % 2 == 0) {
    VKT_LOG(VKT_LOG_ALERT, L"settingPasswordKey", L"PASSWORD_FACTOR %u is even; the default %u is used",
            key.factor, kDefaultKey.factor);
    key.factor = kDefaultKey.factor;
  }
  return key;
}

std::vector<std::uint8_t> scrambleSettingPassword(const std::wstring& text, const SettingPasswordKey& key) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned x = static_cast<unsigned>(text[i]) & 0xFF;
    // Adding 256 * 256 does not change the result modulo 256 but keeps the sum from going below
    // zero for offsets up to 65536. With the default key, "1" (49) at position 0 gives 343 - 29 =
    // 314, stored as 58; "2" at position 1 gives 350 + 13 - 29 = 334, stored as 78.
    bytes.push_back(static_cast<std::uint8_t>((x * key.factor + i * key.step + 256 * 256 - key.offset) % 256));
  }
  return bytes;
}

std::wstring unscrambleSettingPassword(const std::vector<std::uint8_t>& bytes, const SettingPasswordKey& key) {
  const unsigned inverse = inverseOf(key.factor);
  std::wstring text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Takes back the offset and the step first, then the factor, the reverse of the scrambling
    // order. The byte 58 at position 0 becomes 58 + 29 = 87, and 87 * 183 = 15921 leaves 49, the
    // "1" it came from. The key must be the one used for scrambling.
    const unsigned shifted = (bytes[i] + key.offset + 256 * 256 - (i * key.step) % 256) % 256;
    text.push_back(static_cast<wchar_t>((shifted * inverse) % 256));
  }
  return text;
}

bool settingTextTooLong(const std::wstring& text, int dim) {
  // One unit is reserved for the closing zero, so a dim of 10 takes 9 units. The signed comparison
  // makes a dim of 0 too small even for an empty text.
  return static_cast<long>(unitsOf(text).size()) > static_cast<long>(dim) - 1;
}

std::wstring settingTooLongQuestion(int dim) {
  return L"The length of string is too long, max is " + std::to_wstring(dim) + L"\nForce to write the data?";
}

std::vector<std::wstring> settingStringElements(const std::wstring& text, int dim) {
  const std::vector<std::uint16_t> units = unitsOf(text);
  std::vector<std::wstring> elements;
  // Longer text is cut without notice, so a caller that wants to ask the user must call
  // settingTextTooLong first. "AB" with a dim of 3 gives "0x41", "0x42", "0x00"; a dim of 0 or
  // less gives just the closing element.
  const std::size_t count = std::min<std::size_t>(units.size(), dim > 0 ? static_cast<std::size_t>(dim - 1) : 0);
  for (std::size_t i = 0; i < count; ++i) elements.push_back(hexUnit(units[i]));
  elements.push_back(L"0x00");
  return elements;
}

unsigned long settingElementNumber(const std::wstring& text) {
  const std::wstring cut = text.substr(0, 31);
  try {
    // A bare "0x" is too short for this branch and is read as decimal, which gives 0.
    if (cut.size() > 2 && cut[0] == L'0' && (cut[1] == L'x' || cut[1] == L'X')) return std::stoul(cut.substr(2), nullptr, 16);
    return std::stoul(cut, nullptr, 10);
  } catch (...) {
    // Empty, non-numeric or overflowing text ends up here as 0. Trailing characters do not fail:
    // "12ab" is read as 12.
    return 0;
  }
}

std::wstring settingStringOfElements(const std::vector<std::wstring>& elements, int dim) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < elements.size() && static_cast<long>(i) < dim; ++i) {
    const auto unit = static_cast<std::uint16_t>(settingElementNumber(elements[i]));
    // Text that is not a number also reads as 0, so the first unreadable element ends the string
    // just as a terminator does.
    if (unit == 0) break;
    units.push_back(unit);
  }
  return textOf(units);
}

std::vector<std::wstring> settingPasswordElements(const std::wstring& text, int dim, const SettingPasswordKey& key) {
  const std::vector<std::uint8_t> bytes = scrambleSettingPassword(text, key);
  std::vector<std::wstring> elements;
  const std::size_t count = std::min<std::size_t>(bytes.size(), dim > 0 ? static_cast<std::size_t>(dim - 1) : 0);
  // A scrambled byte can itself be zero: under the default key, "7" at position 12 gives 385 + 156
  // - 29 = 512, which is stored as 0. Unlike in a plain string, a zero element here does not mark
  // the end.
  for (std::size_t i = 0; i < count; ++i) elements.push_back(hexUnit(bytes[i]));
  elements.push_back(L"0x00");
  return elements;
}

std::wstring settingPasswordOfElements(const std::vector<std::wstring>& elements, const SettingPasswordKey& key) {
  std::vector<std::uint8_t> bytes;
  // Reading goes by position and does not stop at a zero, since that may be a real character.
  // Writing the bound as i + 1 keeps an empty list from wrapping around in size() - 1.
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    bytes.push_back(static_cast<std::uint8_t>(settingElementNumber(elements[i]) & 0xFF));
  }
  std::wstring text = unscrambleSettingPassword(bytes, key);
  // The elements the model filled after the typed ones are not characters.
  const std::size_t end = text.find_first_not_of(L"0123456789");
  return end == std::wstring::npos ? text : text.substr(0, end);
}

CommDateRecord settingDateOf(const std::wstring& text) {
  std::uint32_t seconds = 0;
  // Ten digits are enough for the largest 32-bit number, 4294967295, and cannot overflow the
  // 64-bit conversion. A larger ten-digit number such as 4294967296 fails the next check and
  // counts as 0 seconds.
  if (!text.empty() && text.size() <= 10 &&
      std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    const unsigned long long value = std::stoull(text);
    if (value <= 0xFFFFFFFFull) seconds = static_cast<std::uint32_t>(value);
  }
  CommDateRecord record{};
  commSecondsToDateTime(seconds, record);
  return record;
}

std::optional<std::wstring> settingSecondsText(int year, int month, int day, int hour, int minute, int second) {
  // The record keeps the year as a byte counted from 1900, so the accepted years become 70 to 139.
  // Only the year is checked; the other parts are narrowed to bytes as given and must already be
  // valid.
  if (year < 1970 || year > 2039) return std::nullopt;
  CommDateRecord record{};
  record.year = static_cast<std::uint8_t>(year - 1900);
  record.month = static_cast<std::uint8_t>(month);
  record.day = static_cast<std::uint8_t>(day);
  record.hour = static_cast<std::uint8_t>(hour);
  record.minute = static_cast<std::uint8_t>(minute);
  record.second = static_cast<std::uint8_t>(second);
  return std::to_wstring(commDateTimeToSeconds(record));
}

bool settingBoolIsTrue(const std::wstring& text) { return plat::foldCase(text) == L"true" || text == L"1"; }

std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> settingEnumOffered(
    const std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members) {
  std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE> offered;
  for (const auto& m : members) {
    const std::wstring display = plat::fromField(m.comment, 256);
    bool hidden = false;
    for (const wchar_t* mark : {L"_BEGIN", L"_END", L"_MAX", L"_MIN"}) {
      // The mark may stand anywhere in the display text, so "COLOR_MINT" is hidden by "_MIN" as
      // well. The members that remain keep their order.
      if (display.find(mark) != std::wstring::npos) hidden = true;
    }
    if (!hidden) offered.push_back(m);
  }
  return offered;
}

std::optional<std::wstring> settingEnumValueOf(const std::wstring& shown,
                                               const std::vector<_VKT_SETTING_ENUMLIST_NODEVALUE>& members) {
  // All names are tried before any display text, so a name match late in the list wins over a
  // display match early in it. Among duplicates the first member wins.
  for (const auto& m : members) {
    if (plat::fromField(m.name, 260) == shown) return plat::fromField(m.name, 260);
  }
  for (const auto& m : members) {
    if (plat::fromField(m.comment, 256) == shown) return plat::fromField(m.name, 260);
  }
  return std::nullopt;
}

std::vector<std::wstring> settingLanguageEntries(const std::vector<std::wstring>& names) {
  std::vector<std::wstring> entries;
  for (const std::wstring& name : names) {
    std::wstring entry = L"ZEL_LANG_" + name;
    for (wchar_t& c : entry) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    entries.push_back(entry);
  }
  // Added after the loop, so an empty list of names still yields this one entry.
  entries.push_back(L"ZEL_LANG_INVALID");
  return entries;
}

// ----- SettingValueEditor -----

void SettingValueEditor::SetNode(std::uint32_t value, std::uint32_t declarator, std::wstring item, bool engineer,
                                 bool clientDefault) {
  // Only stores which value is meant and how it is viewed. The record, the dimension, the elements
  // and the value kind still belong to the previous node until SetValueKind and LoadValue(true)
  // are called.
  value_ = value;
  declarator_ = declarator;
  item_ = std::move(item);
  engineer_ = engineer;
  clientDefault_ = clientDefault;
}

std::uint32_t SettingValueEditor::Mode() const {
  // Outside engineer mode the client default flag has no effect.
  if (!engineer_) return VKT_SETTING_MODE_CUSTOMER;
  return clientDefault_ ? VKT_SETTING_MODE_DEFAULT : VKT_SETTING_MODE_VALUE;
}

std::wstring SettingValueEditor::CaptionSuffix() const {
  return engineer_ && clientDefault_ ? L" (Client Default)" : L"";
}

std::wstring SettingValueEditor::CodingName() const {
  const std::wstring name = plat::fromField(record.name, 260);
  if (engineer_) return name;
  // Outside engineer mode the user sees the display name, and the coding name only where no
  // display name is set. The record must be loaded first.
  const std::wstring display = plat::fromField(record.display, 256);
  return display.empty() ? name : display;
}

std::wstring SettingValueEditor::Text() const { return plat::fromField(record.value, 1024); }
void SettingValueEditor::SetText(const std::wstring& text) { plat::copyToField(record.value, 1024, text); }

void SettingValueEditor::LoadValue(bool opening) {
  if (opening) {
    record = VKT_SETTING_VALUE_DATA{};
    // The mode goes into the record before the read, because the record is also what tells the
    // call which mode is wanted.
    record.mode = Mode();
    calls_.itemGetValue(item_, value_, VKT_SETTING_NODE_VALUE, &record, sizeof(record));
  }
  // Set again because the read may have filled the whole record. Without `opening` this is the
  // only change to the record, so text typed so far survives a switch of mode.
  record.mode = Mode();
  dim = 0;
  _VKT_SETTING_DECLARATORINFO info{};
  const std::wstring category = settingCategoryOf(item_);
  // On this and the next early return `dim` stays 0, which marks a plain value. `elements` may
  // then still hold an earlier array, but SaveValue ignores it while `dim` is 0.
  if (!calls_.cateGetDeclaratorInfo(category, declarator_, info) || info.isArray == 0 || isHashKind(kind_)) return;
  std::wstring last;
  // The last dimension that is filled in is the one used: for [4][16] that is 16, and for a
  // one-dimensional array it is the first.
  for (const WCHAR* d : {info.dimension1, info.dimension2}) {
    const std::wstring text = plat::fromField(d, 260);
    if (!text.empty()) last = text;
  }
  if (last.empty()) return;
  long value = 0;
  // A dimension is stored as expression text, so the category has to evaluate it. If that fails or
  // gives no positive number, the value is saved as a plain one.
  if (calls_.cateCalculateStatementValue(category, last, value) && value > 0) dim = static_cast<int>(value);
  elements.clear();
  calls_.itemGetArrayValue(item_, value_, elements, record.mode);
}

bool SettingValueEditor::SaveValue(const std::wstring& display, bool visible,
                                   const std::function<bool()>& askDefault) {
  plat::copyToField(record.display, 256, display);
  record.visible = visible ? 1 : 0;
  if (item_.empty()) return false;
  const bool array = dim > 0 && !isHashKind(kind_);
  // The content of an array lives in its elements, so the record's own text is emptied before it
  // is written.
  if (array) SetText({});
  // The record first: a refused record leaves the elements as they were.
  bool result = calls_.itemSetValue(item_, value_, VKT_SETTING_NODE_VALUE, &record, sizeof(record));
  if (result && array) result = calls_.itemSetArrayValue(item_, value_, elements, record.mode);
  // Runs only after the value is stored, because hiding a parent depends on the flags read back
  // from its children.
  if (result) UpdateParentVisible(visible);
  // The question is asked only when an engineer has just saved the ordinary value, and an empty
  // `askDefault` means no. The results of the second write are not looked at, so the return value
  // speaks for the first write alone.
  if (result && engineer_ && !clientDefault_ && askDefault && askDefault()) {
    const std::uint32_t mode = record.mode;
    record.mode = VKT_SETTING_MODE_DEFAULT;
    const bool defaultArray = dim > 0 && kind_ != SVK_IMAGE_HASH && kind_ != SVK_MELODY_HASH;
    if (defaultArray) SetText({});
    calls_.itemSetValue(item_, value_, VKT_SETTING_NODE_VALUE, &record, sizeof(record));
    if (defaultArray) calls_.itemSetArrayValue(item_, value_, elements, VKT_SETTING_MODE_DEFAULT);
    // Puts the mode back so that the editor goes on with the value it had open.
    record.mode = mode;
  }
  return result;
}

void SettingValueEditor::UpdateParentVisible(bool visible) {
  const std::uint32_t main = calls_.itemGetMainInitializerId(item_);
  if (main == 0) return;
  // Parents and their children are handled in value mode, whatever mode the editor is in.
  auto readValue = [&](std::uint32_t node, VKT_SETTING_VALUE_DATA& data) {
    data = VKT_SETTING_VALUE_DATA{};
    data.mode = VKT_SETTING_MODE_VALUE;
    return calls_.itemGetValue(item_, node, VKT_SETTING_NODE_VALUE, &data, sizeof(data));
  };
  std::uint32_t node = value_;
  // Climbs one parent per turn and stops below the main initializer or at the first parent that is
  // not a value. The bound ends the walk even if the parent links should form a loop.
  for (int guard = 0; guard < 4096; ++guard) {
    _VKT_SETTING_NODEDATA data{};
    if (!calls_.itemGetNodeData(item_, node, data) || data.parentId == 0 || data.parentId == main) return;
    const std::uint32_t parent = data.parentId;
    _VKT_SETTING_NODEDATA parentData{};
    if (!calls_.itemGetNodeData(item_, parent, parentData) ||
        static_cast<std::int32_t>(parentData.kind) != VKT_SETTING_NODE_VALUE) {
      return;
    }
    // A parent may be hidden only when none of its child values is visible; one visible child ends
    // the climb, leaving this parent and those above it alone. Showing needs no such check, as a
    // visible value needs every enclosing value visible. Hiding the last visible child hides its
    // parent, and the next turn then tests the grandparent with that parent already hidden.
    if (!visible) {
      std::vector<_VKT_SETTING_NODEDATA> children;
      calls_.itemGetChildren(item_, parent, children);
      for (const auto& child : children) {
        VKT_SETTING_VALUE_DATA childValue{};
        if (static_cast<std::int32_t>(child.kind) == VKT_SETTING_NODE_VALUE && readValue(child.id, childValue) &&
            childValue.visible != 0) {
          return;
        }
      }
    }
    VKT_SETTING_VALUE_DATA parentValue{};
    // A parent whose record cannot be read is left unchanged, but the climb goes on past it.
    if (readValue(parent, parentValue)) {
      parentValue.visible = visible ? 1 : 0;
      calls_.itemSetValue(item_, parent, VKT_SETTING_NODE_VALUE, &parentValue, sizeof(parentValue));
    }
    node = parent;
  }
}

std::optional<std::uint32_t> settingValueKindOf(ISettingCalls& calls, const std::wstring& item, std::uint32_t value,
                                                std::uint32_t& declarator) {
  _VKT_SETTING_VALUEINFO info{};
  if (!calls.itemGetInitializerValueInfo(item, value, info)) return std::nullopt;
  const std::wstring category = settingCategoryOf(item);
  // Filled in before the remaining reads, so `declarator` may have changed even when nothing is
  // returned.
  declarator = calls.cateFindInitializerValueNode(category, info);
  _VKT_SETTING_DECLARATORINFO decl{};
  if (!calls.cateGetDeclaratorInfo(category, declarator, decl)) return std::nullopt;
  std::uint32_t kind = decl.inputModule == VKT_SETTING_VALUEKIND_NONE ? SVK_STRING : decl.inputModule;
  VKT_SETTING_VALUE_DATA record{};
  record.mode = VKT_SETTING_MODE_VALUE;
  if (!calls.itemGetValue(item, value, VKT_SETTING_NODE_VALUE, &record, sizeof(record))) return std::nullopt;
  // With a declarator of kind 1 (numeric), a value carrying 11 opens as a password, and one
  // carrying none stays numeric.
  if (record.valueKind != VKT_SETTING_VALUEKIND_NONE) kind = record.valueKind;
  return kind;
}

std::wstring settingInputParamFor(const std::wstring& typeText, const std::wstring& param) {
  // The search is case-sensitive and image is tested first, so a name holding both marks gives
  // "image". A name that merely begins with "_image" does not count.
  if (typeText.find(L"_image", 1) != std::wstring::npos) return L"image";
  if (typeText.find(L"_melody", 1) != std::wstring::npos) return L"melody";
  return param;
}

SettingOutcome settingInputConfigOK(ISettingCalls& calls, const std::wstring& item, std::uint32_t node, int typeIndex,
                                    int openedIndex, const std::wstring& typeText, const std::wstring& param,
                                    bool* wrote) {
  // Cleared up front so that every early return below reports that nothing was written.
  if (wrote != nullptr) *wrote = false;
  // An unchanged type is skipped only while the parameter is empty too; with a parameter given,
  // the record is written.
  if (typeIndex == openedIndex && param.empty()) return SettingOutcome::done();
  VKT_SETTING_VALUE_DATA record{};
  record.mode = VKT_SETTING_MODE_VALUE;
  if (!calls.itemGetValue(item, node, VKT_SETTING_NODE_VALUE, &record, sizeof(record))) {
    return SettingOutcome::fail(L"Setting error!", L"Error");
  }
  // With no entry selected the index is negative and is stored as 0, the string kind.
  record.valueKind = typeIndex < 0 ? 0 : static_cast<std::uint32_t>(typeIndex);
  plat::copyToField(record.inputParam, 260, settingInputParamFor(typeText, param));
  std::int32_t dim = 0;
  // The dimension is fetched before anything is written, so a failure here leaves the stored
  // record as it was.
  if (!calls.cateGetValueDim(settingCategoryOf(item), node, dim)) {
    return SettingOutcome::fail(L"Get value dim value failed!", L"Error");
  }
  // As in SaveValue, an array's record carries no text of its own.
  if (dim > 0) plat::copyToField(record.value, 1024, L"");
  if (!calls.itemSetValue(item, node, VKT_SETTING_NODE_VALUE, &record, sizeof(record))) {
    return SettingOutcome::fail(L"Save value failed!", L"Message");
  }
  if (wrote != nullptr) *wrote = true;
  return SettingOutcome::done();
}

}  // namespace vkt::ui
