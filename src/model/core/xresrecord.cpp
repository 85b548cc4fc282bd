/*
 * Keeps a record as an ID and two sides, base and delta, each with attributes, compile options and
 * files with their conditions, and picks the side that answers from the mode of the call. The
 * delta, and the options and files of a side, are allocated on first write: readers go through
 * delta() and Read(), which fall back to a shared empty object, and adding goes through
 * deltaForWrite() and Write(), which create what is missing. Active writes reach the delta once it
 * holds an attribute and the base until then, so a delta has to be started with Side::Delta.
 * Attribute and option reads of a disabled record leave the delta out; ResetDelta clears that
 * flag.
 */
#include "model/core/xresrecord.h"

#include <algorithm>

#include "libcommon/str_util.h"
#include "model/core/xml_holders.h"
#include "platform/text.h"

// Orders as a comparison of UTF-16 units does, also where wchar_t holds a whole code point. The
// two differ above the surrogates: U+1F600 is the units D83D DE00 and so sorts before U+FF5E,
// although its code point is larger.
bool XUtf16Less(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  // IDs are short and share long prefixes: the equal prefix character by
  // character (a library compare per block costs more than the block).
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  // The loop above stopped at the first difference, so the answer falls on that character; with i
  // == n the lengths decide below.
  for (; i < n; ++i) {
    const auto ca = static_cast<char32_t>(a[i]);
    const auto cb = static_cast<char32_t>(b[i]);
    if (ca == cb) continue;
    // Below the surrogate range one code point is one unit of the same value.
    if (ca < 0xD800 && cb < 0xD800) return ca < cb;
    // Rare: compare the rest as UTF-16 units.
    const std::u16string ua = plat::toUtf16(a.substr(i));
    const std::u16string ub = plat::toUtf16(b.substr(i));
    return ua < ub;
  }
  // One text is the start of the other: "ab" sorts before "abc". Equal texts give false, as a
  // strict ordering must.
  return a.size() < b.size();
}

namespace {

constexpr std::wstring_view kIdName = L"id";

// Null means the name is not set, which an empty value would not tell. The pointer holds only
// until that entry is erased or the map goes away.
const std::wstring* findValue(const CXResRecord::AttributeMap& map, std::wstring_view name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

// "(A||B)" of a non-empty set.
std::wstring joinOptions(const CXResRecord::OptionSet& options) {
  std::wstring text = L"(";
  bool first = true;
  for (const auto& option : options) {
    if (!first) text += L"||";
    text += option;
    first = false;
  }
  text += L")";
  return text;
}

}  // namespace

CXResRecord::CXResRecord() = default;

// The delta is copied, not shared, so a later write to one record cannot show in the other; a
// record without a delta gives a copy without one.
CXResRecord::CXResRecord(const CXResRecord& other)
    : m_strID(other.m_strID),
      m_bDisabled(other.m_bDisabled),
      m_base(other.m_base),
      m_delta(other.m_delta ? std::make_unique<DeltaData>(*other.m_delta) : nullptr) {}

CXResRecord& CXResRecord::operator=(const CXResRecord& other) {
  if (this == &other) return *this;
  m_strID = other.m_strID;
  m_bDisabled = other.m_bDisabled;
  m_base = other.m_base;
  m_delta = other.m_delta ? std::make_unique<DeltaData>(*other.m_delta) : nullptr;
  return *this;
}

CXResRecord::~CXResRecord() = default;

CXResRecord::SideData::SideData(const SideData& other)
    : attrs(other.attrs), rest(other.rest ? std::make_unique<SideRest>(*other.rest) : nullptr) {}

CXResRecord::SideData& CXResRecord::SideData::operator=(const SideData& other) {
  if (this == &other) return *this;
  attrs = other.attrs;
  rest = other.rest ? std::make_unique<SideRest>(*other.rest) : nullptr;
  return *this;
}

// The reference may be to the shared empty object. One taken before the first Write() therefore
// does not see what that Write() creates.
const CXResRecord::SideRest& CXResRecord::SideData::Read() const {
  static const SideRest empty;
  return rest ? *rest : empty;
}

CXResRecord::SideRest& CXResRecord::SideData::Write() {
  if (!rest) rest = std::make_unique<SideRest>();
  return *rest;
}

const CXResRecord::DeltaData& CXResRecord::delta() const {
  static const DeltaData empty;
  return m_delta ? *m_delta : empty;
}

CXResRecord::DeltaData& CXResRecord::deltaForWrite() {
  if (!m_delta) m_delta = std::make_unique<DeltaData>();
  return *m_delta;
}

// The position alone does not make a delta in the sense of HasDelta, even though storing it
// allocates one.
void CXResRecord::SetInsertAfter(std::wstring_view text) {
  if (text.empty() && !m_delta) return;  // nothing to keep
  deltaForWrite().insertAfter = text;
}

// Only attributes and options count, here and in HasDelta: a side that holds nothing but files is
// reported as absent, and so is an allocated delta that has been emptied.
bool CXResRecord::HasBase() const { return !m_bDisabled && (!m_base.attrs.empty() || !m_base.Read().options.empty()); }

bool CXResRecord::HasDelta() const {
  return !m_bDisabled && (!delta().attrs.empty() || !delta().Read().options.empty());
}

// --- attributes -----------------------------------------------------------------

bool CXResRecord::GetAttribute(Side mode, std::wstring_view name, std::wstring& value, bool fallback) const {
  // The ID lives outside both maps and is the same for each mode, disabled or not.
  if (name == kIdName) {
    value = m_strID;
    return true;
  }
  const std::wstring* found = nullptr;
  // Disabled, the mode no longer matters: a name the base lacks gives false even for Side::Delta
  // without fallback.
  if (m_bDisabled) {
    found = findValue(m_base.attrs, name);
  } else {
    // Chosen name by name, not side by side. With color=red in the base and no color in the delta,
    // Active and Delta with fallback give "red", while Delta without fallback gives an empty value
    // and true.
    switch (mode) {
      case Side::Base:
        found = findValue(m_base.attrs, name);
        break;
      case Side::Delta:
        found = findValue(delta().attrs, name);
        if (!found) {
          if (!fallback) {
            // The delta side answers for itself: not set there means empty.
            value.clear();
            return true;
          }
          found = findValue(m_base.attrs, name);
        }
        break;
      case Side::Active:
        found = findValue(delta().attrs, name);
        if (!found) found = findValue(m_base.attrs, name);
        break;
      default:
        break;
    }
  }
  // The value is cleared so that a caller who ignores the result does not go on with the text of
  // an earlier call.
  if (!found) {
    value.clear();
    return false;
  }
  value = *found;
  return true;
}

// Active follows the delta only once it has an attribute: with a=1 in the base and an empty delta,
// setting a=2 through Active changes the base. Asking for Side::Delta allocates the delta, so
// callers that only remove check for it first. Null, for Side::Both, makes the callers do nothing.
CXResRecord::AttributeMap* CXResRecord::attrsForWrite(Side mode) {
  switch (mode) {
    case Side::Base: return &m_base.attrs;
    case Side::Delta: return &deltaForWrite().attrs;
    case Side::Active: return delta().attrs.empty() ? &m_base.attrs : &deltaForWrite().attrs;
    default: return nullptr;
  }
}

void CXResRecord::SetAttribute(Side mode, std::wstring_view name, std::wstring_view value) {
  if (name == kIdName) {
    m_strID = value;
    return;
  }
  if (AttributeMap* map = attrsForWrite(mode)) {
    auto it = map->find(name);
    if (it != map->end())
      it->second = value;
    else
      map->emplace(std::wstring(name), std::wstring(value));
  }
}

// Through Active the target can move between calls: if the delta's only attribute is "a" and the
// base has "a" too, the first removal empties the delta and a second one takes "a" from the base.
void CXResRecord::RemoveAttribute(Side mode, std::wstring_view name) {
  if (mode == Side::Delta && !m_delta) return;  // nothing to remove
  if (AttributeMap* map = attrsForWrite(mode)) {
    auto it = map->find(name);
    if (it != map->end()) map->erase(it);
  }
}

// Active and Both clear nothing. Once the delta's attributes are gone, Active writes go to the
// base again, even if the delta still has options or files.
void CXResRecord::ClearAttributes(Side mode) {
  if (mode == Side::Base) m_base.attrs.clear();
  if (mode == Side::Delta && m_delta) m_delta->attrs.clear();
}

// --- compile options ----------------------------------------------------------

CXResRecord::OptionSet* CXResRecord::optionsForAdd(Side mode) {
  switch (mode) {
    case Side::Base: return &m_base.Write().options;
    case Side::Delta: return &deltaForWrite().Write().options;
    case Side::Active:
      // Only Active is refused for a disabled record; Base and Delta name their side and can still
      // be filled.
      if (m_bDisabled) return nullptr;
      return delta().attrs.empty() ? &m_base.Write().options : &deltaForWrite().Write().options;
    default: return nullptr;
  }
}

// The set that HasCompileOption and the option lists of Base, Delta and Active read.
const CXResRecord::OptionSet* CXResRecord::optionsForRead(Side mode) const {
  // Disabled, the delta's options stay stored but are not read; null makes the callers answer
  // "none".
  if (m_bDisabled) return mode == Side::Base ? &m_base.Read().options : nullptr;
  switch (mode) {
    case Side::Base: return &m_base.Read().options;
    case Side::Delta: return &delta().Read().options;
    case Side::Active: return HasDelta() ? &delta().Read().options : &m_base.Read().options;
    default: return nullptr;
  }
}

bool CXResRecord::AddCompileOption(Side mode, std::wstring_view option, int /*value*/) {
  OptionSet* set = optionsForAdd(mode);
  if (!set) return false;
  set->emplace(option);
  return true;
}

// The options are added as they are read, so those before an unreadable one stay in the record.
bool CXResRecord::ReadCompileOptions(Side mode, XmlNode* element) {
  return XmlForEachChild(element, [&](XmlNode* child, const std::wstring& name) {
    if (name != L"option") return true;
    std::wstring text;
    if (!XmlDom_getText(child, text)) return false;
    AddCompileOption(mode, text, 1);
    return true;
  });
}

bool CXResRecord::HasCompileOption(Side mode, std::wstring_view option) const {
  const OptionSet* set = optionsForRead(mode);
  return set && set->find(option) != set->end();
}

std::size_t CXResRecord::GetCompileOptionCount(Side mode) const {
  // An option held by both sides counts twice. For Both this is not the size of the list below,
  // which joins the options of an enabled record into one entry.
  if (mode == Side::Both)
    return m_bDisabled ? m_base.Read().options.size() : m_base.Read().options.size() + delta().Read().options.size();
  const OptionSet* set = optionsForRead(mode);
  return set ? set->size() : 0;
}

std::size_t CXResRecord::GetCompileOptionList(Side mode, std::vector<std::wstring>& list) const {
  list.clear();
  // Within a side one option is enough, and both sides must hold: base {A, B} with delta {C} gives
  // the single entry "(A||B) && (C)". A disabled record lists its base options one by one, not
  // joined.
  if (mode == Side::Both) {
    const OptionSet& base = m_base.Read().options;
    const OptionSet& customize = delta().Read().options;
    if (m_bDisabled) {
      list.assign(base.begin(), base.end());
    } else if (!base.empty() && !customize.empty()) {
      list.push_back(joinOptions(base) + L" && " + joinOptions(customize));
    } else if (!base.empty()) {
      list.push_back(joinOptions(base));
    } else if (!customize.empty()) {
      list.push_back(joinOptions(customize));
    }
    return list.size();
  }
  if (const OptionSet* set = optionsForRead(mode)) list.assign(set->begin(), set->end());
  return list.size();
}

void CXResRecord::RemoveCompileOption(Side mode, std::wstring_view option) {
  // Goes to the stored data directly instead of through Write(), so removing allocates nothing.
  // Active and Both select no side and change nothing.
  SideData* side = mode == Side::Base ? &m_base : mode == Side::Delta ? m_delta.get() : nullptr;
  OptionSet* set = side && side->rest ? &side->rest->options : nullptr;
  if (!set) return;
  auto it = set->find(option);
  if (it != set->end()) set->erase(it);
}

void CXResRecord::ClearCompileOptions(Side mode) {
  SideData* side = mode == Side::Base ? &m_base : mode == Side::Delta ? m_delta.get() : nullptr;
  if (side && side->rest) side->rest->options.clear();
}

void CXResRecord::ClearFiles(Side mode) {
  SideData* side = mode == Side::Base ? &m_base : mode == Side::Delta ? m_delta.get() : nullptr;
  if (side && side->rest) {
    // The map and the order describe the same files, so they are emptied together; otherwise
    // GetFileList would still name files that have no condition entry.
    side->rest->files.clear();
    side->rest->order.clear();
  }
}

bool CXResRecord::CopyBaseOptionsToDelta() {
  // Options the delta already has are never overwritten or merged; false tells the caller so. A
  // base without options gives true and allocates no delta.
  if (!delta().Read().options.empty()) return false;
  if (!m_base.Read().options.empty()) deltaForWrite().Write().options = m_base.Read().options;
  return true;
}

bool CXResRecord::ResetDelta() {
  // Only attributes and options go, which is enough for HasDelta to turn false; the delta's files
  // and its insertAfter text stay.
  if (m_delta) {
    m_delta->attrs.clear();
    if (m_delta->rest) m_delta->rest->options.clear();
  }
  m_bDisabled = false;
  return true;
}

// --- files --------------------------------------------------------------------

bool CXResRecord::AddFile(Side mode, std::wstring_view file, std::wstring_view condition) {
  bool toDelta = false;
  switch (mode) {
    case Side::Base: break;
    case Side::Delta: toDelta = true; break;
    case Side::Active:
      if (m_bDisabled) return false;
      // Files follow the same rule as attributes: the delta takes them once it has an attribute of
      // its own.
      toDelta = !delta().attrs.empty();
      break;
    default: return false;
  }
  SideData& target = toDelta ? deltaForWrite() : m_base;
  SideRest& side = target.Write();
  FileMap* map = &side.files;
  FileOrder* order = &side.order;
  auto it = map->find(file);
  if (it != map->end())
    it->second = condition;
  else
    map->emplace(std::wstring(file), std::wstring(condition));
  // The map has one entry per file, the order one per call: a file added twice keeps the last
  // condition and is listed twice.
  order->emplace_back(file);
  return true;
}

bool CXResRecord::RenameFile(Side mode, std::wstring_view oldFile, std::wstring_view newFile) {
  // Only the base is renamed; for another mode, true means there was nothing to do, not that a
  // file was found.
  if (mode != Side::Base) return true;
  if (!m_base.rest) return false;
  SideRest& base = *m_base.rest;
  auto entry = base.files.find(oldFile);
  if (entry == base.files.end()) return false;
  // Renaming a file to itself must not drop its entry and condition.
  if (oldFile == newFile) return true;
  auto pos = std::find(base.order.begin(), base.order.end(), oldFile);
  if (pos != base.order.end())
    *pos = newFile;  // the new file in the old one's place
  else
    base.order.emplace_back(newFile);  // entry without a place: keep the file listed
  // The condition does not move along: renaming b to d in a, b, c lists a, d, c, and d starts with
  // an empty condition, even if it had one before.
  base.files.erase(entry);
  base.files.insert_or_assign(std::wstring(newFile), std::wstring());
  return true;
}

std::size_t CXResRecord::GetFileList(Side mode, std::vector<std::wstring>& list) const {
  list.clear();
  const FileOrder* order = nullptr;
  if (m_bDisabled) {
    if (mode == Side::Base || mode == Side::Both) order = &m_base.Read().order;
  } else {
    const FileOrder& base = m_base.Read().order;
    const FileOrder& customize = delta().Read().order;
    switch (mode) {
      case Side::Base: order = &base; break;
      case Side::Delta: order = &customize; break;
      case Side::Active:
        // The delta's list replaces the base's as a whole. A delta with attributes but no files
        // therefore gives an empty list, although the base has files.
        order = (!delta().attrs.empty() || !customize.empty()) ? &customize : &base;
        break;
      default: break;
    }
  }
  if (order) list = *order;
  return list.size();
}

bool CXResRecord::GetFileCondition(Side mode, std::wstring_view file, std::wstring& condition) const {
  const FileMap* sides[2] = {nullptr, nullptr};
  switch (mode) {
    case Side::Base: sides[0] = &m_base.Read().files; break;
    case Side::Delta:
    case Side::Active:
      // The order matters: the delta's condition hides the base's for the same file, and the base
      // answers for files the delta does not name. True with an empty condition means the file is
      // known and has none.
      sides[0] = &delta().Read().files;
      sides[1] = &m_base.Read().files;
      break;
    default: break;
  }
  for (const FileMap* side : sides) {
    if (!side) continue;
    auto it = side->find(file);
    if (it != side->end()) {
      condition = it->second;
      return true;
    }
  }
  condition.clear();
  return false;
}

// --- search -------------------------------------------------------------------

int CXResRecord::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase,
                        bool wholeWord, int /*depth*/) {
  int count = 0;
  auto report = [&](const std::wstring& text) {
    // Matches are counted without an output too, so a caller can pass null just to get the number.
    if (output) output->Output(m_strID, text);
    ++count;
  };
  if (MatchSearchText(m_strID, pattern, matchCase, wholeWord)) report(L"Object name = " + m_strID);
  // Only one side is searched: with a delta, base values it does not repeat are not found. The
  // cast gives both arms one type, so the reference binds to the side itself and not to a copy.
  const SideData& side = HasDelta() ? static_cast<const SideData&>(delta()) : m_base;
  const AttributeMap& attrs = side.attrs;
  const OptionSet& options = side.Read().options;
  // Only the value is matched; the name appears in the reported line but does not cause a hit.
  for (const auto& [name, value] : attrs)
    if (MatchSearchText(value, pattern, matchCase, wholeWord)) report(name + L" = " + value);
  for (const auto& option : options)
    if (MatchSearchText(option, pattern, matchCase, wholeWord)) report(L"Compile option: " + option);
  return count;
}
