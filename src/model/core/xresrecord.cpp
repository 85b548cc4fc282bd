#include "model/core/xresrecord.h"

#include <algorithm>

#include "libcommon/str_util.h"
#include "model/core/xml_holders.h"
#include "platform/text.h"

bool XUtf16Less(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  // IDs are short and share long prefixes: the equal prefix character by
  // character (a library compare per block costs more than the block).
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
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
  return a.size() < b.size();
}

namespace {

constexpr std::wstring_view kIdName = L"id";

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

CXResRecord::~CXResRecord() = default;

bool CXResRecord::HasBase() const {
  return !m_bDisabled && (!m_mapBaseAttr.empty() || !m_setBaseOptions.empty());
}

bool CXResRecord::HasDelta() const {
  return !m_bDisabled && (!m_mapDeltaAttr.empty() || !m_setDeltaOptions.empty());
}

// --- attributes -----------------------------------------------------------------

bool CXResRecord::GetAttribute(Side mode, std::wstring_view name, std::wstring& value, bool fallback) const {
  if (name == kIdName) {
    value = m_strID;
    return true;
  }
  const std::wstring* found = nullptr;
  if (m_bDisabled) {
    found = findValue(m_mapBaseAttr, name);
  } else {
    switch (mode) {
      case Side::Base:
        found = findValue(m_mapBaseAttr, name);
        break;
      case Side::Delta:
        found = findValue(m_mapDeltaAttr, name);
        if (!found) {
          if (!fallback) {
            // The delta side answers for itself: not set there means empty.
            value.clear();
            return true;
          }
          found = findValue(m_mapBaseAttr, name);
        }
        break;
      case Side::Active:
        found = findValue(m_mapDeltaAttr, name);
        if (!found) found = findValue(m_mapBaseAttr, name);
        break;
      default:
        break;
    }
  }
  if (!found) {
    value.clear();
    return false;
  }
  value = *found;
  return true;
}

CXResRecord::AttributeMap* CXResRecord::attrsForWrite(Side mode) {
  switch (mode) {
    case Side::Base: return &m_mapBaseAttr;
    case Side::Delta: return &m_mapDeltaAttr;
    case Side::Active: return m_mapDeltaAttr.empty() ? &m_mapBaseAttr : &m_mapDeltaAttr;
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

void CXResRecord::RemoveAttribute(Side mode, std::wstring_view name) {
  if (AttributeMap* map = attrsForWrite(mode)) {
    auto it = map->find(name);
    if (it != map->end()) map->erase(it);
  }
}

void CXResRecord::ClearAttributes(Side mode) {
  if (mode == Side::Base) m_mapBaseAttr.clear();
  if (mode == Side::Delta) m_mapDeltaAttr.clear();
}

// --- compile options ----------------------------------------------------------

CXResRecord::OptionSet* CXResRecord::optionsForAdd(Side mode) {
  switch (mode) {
    case Side::Base: return &m_setBaseOptions;
    case Side::Delta: return &m_setDeltaOptions;
    case Side::Active:
      if (m_bDisabled) return nullptr;
      return m_mapDeltaAttr.empty() ? &m_setBaseOptions : &m_setDeltaOptions;
    default: return nullptr;
  }
}

// The set that HasCompileOption and the option lists of Base, Delta and Active read.
const CXResRecord::OptionSet* CXResRecord::optionsForRead(Side mode) const {
  if (m_bDisabled) return mode == Side::Base ? &m_setBaseOptions : nullptr;
  switch (mode) {
    case Side::Base: return &m_setBaseOptions;
    case Side::Delta: return &m_setDeltaOptions;
    case Side::Active: return HasDelta() ? &m_setDeltaOptions : &m_setBaseOptions;
    default: return nullptr;
  }
}

bool CXResRecord::AddCompileOption(Side mode, std::wstring_view option, int /*value*/) {
  OptionSet* set = optionsForAdd(mode);
  if (!set) return false;
  set->emplace(option);
  return true;
}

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
  if (mode == Side::Both)
    return m_bDisabled ? m_setBaseOptions.size() : m_setBaseOptions.size() + m_setDeltaOptions.size();
  const OptionSet* set = optionsForRead(mode);
  return set ? set->size() : 0;
}

std::size_t CXResRecord::GetCompileOptionList(Side mode, std::vector<std::wstring>& list) const {
  list.clear();
  if (mode == Side::Both) {
    if (m_bDisabled) {
      list.assign(m_setBaseOptions.begin(), m_setBaseOptions.end());
    } else if (!m_setBaseOptions.empty() && !m_setDeltaOptions.empty()) {
      list.push_back(joinOptions(m_setBaseOptions) + L" && " + joinOptions(m_setDeltaOptions));
    } else if (!m_setBaseOptions.empty()) {
      list.push_back(joinOptions(m_setBaseOptions));
    } else if (!m_setDeltaOptions.empty()) {
      list.push_back(joinOptions(m_setDeltaOptions));
    }
    return list.size();
  }
  if (const OptionSet* set = optionsForRead(mode)) list.assign(set->begin(), set->end());
  return list.size();
}

void CXResRecord::RemoveCompileOption(Side mode, std::wstring_view option) {
  OptionSet* set = mode == Side::Base ? &m_setBaseOptions : mode == Side::Delta ? &m_setDeltaOptions : nullptr;
  if (!set) return;
  auto it = set->find(option);
  if (it != set->end()) set->erase(it);
}

void CXResRecord::ClearCompileOptions(Side mode) {
  if (mode == Side::Base) m_setBaseOptions.clear();
  if (mode == Side::Delta) m_setDeltaOptions.clear();
}

bool CXResRecord::CopyBaseOptionsToDelta() {
  if (!m_setDeltaOptions.empty()) return false;
  m_setDeltaOptions = m_setBaseOptions;
  return true;
}

bool CXResRecord::ResetDelta() {
  m_mapDeltaAttr.clear();
  m_setDeltaOptions.clear();
  m_bDisabled = false;
  return true;
}

// --- files --------------------------------------------------------------------

bool CXResRecord::AddFile(Side mode, std::wstring_view file, std::wstring_view condition) {
  FileMap* map = nullptr;
  FileOrder* order = nullptr;
  bool delta = false;
  switch (mode) {
    case Side::Base: break;
    case Side::Delta: delta = true; break;
    case Side::Active:
      if (m_bDisabled) return false;
      delta = !m_mapDeltaAttr.empty();
      break;
    default: return false;
  }
  map = delta ? &m_mapDeltaFiles : &m_mapBaseFiles;
  order = delta ? &m_listDeltaFiles : &m_listBaseFiles;
  auto it = map->find(file);
  if (it != map->end())
    it->second = condition;
  else
    map->emplace(std::wstring(file), std::wstring(condition));
  order->emplace_back(file);
  return true;
}

bool CXResRecord::RenameFile(Side mode, std::wstring_view oldFile, std::wstring_view newFile) {
  if (mode != Side::Base) return true;
  auto entry = m_mapBaseFiles.find(oldFile);
  if (entry == m_mapBaseFiles.end()) return false;
  // Renaming a file to itself must not drop its entry and condition.
  if (oldFile == newFile) return true;
  auto pos = std::find(m_listBaseFiles.begin(), m_listBaseFiles.end(), oldFile);
  if (pos != m_listBaseFiles.end())
    *pos = newFile;  // the new file in the old one's place
  else
    m_listBaseFiles.emplace_back(newFile);  // entry without a place: keep the file listed
  m_mapBaseFiles.erase(entry);
  m_mapBaseFiles.insert_or_assign(std::wstring(newFile), std::wstring());
  return true;
}

std::size_t CXResRecord::GetFileList(Side mode, std::vector<std::wstring>& list) const {
  list.clear();
  const FileOrder* order = nullptr;
  if (m_bDisabled) {
    if (mode == Side::Base || mode == Side::Both) order = &m_listBaseFiles;
  } else {
    switch (mode) {
      case Side::Base: order = &m_listBaseFiles; break;
      case Side::Delta: order = &m_listDeltaFiles; break;
      case Side::Active:
        order = (!m_mapDeltaAttr.empty() || !m_listDeltaFiles.empty()) ? &m_listDeltaFiles : &m_listBaseFiles;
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
    case Side::Base: sides[0] = &m_mapBaseFiles; break;
    case Side::Delta:
    case Side::Active:
      sides[0] = &m_mapDeltaFiles;
      sides[1] = &m_mapBaseFiles;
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
    if (output) output->Output(m_strID, text);
    ++count;
  };
  if (MatchSearchText(m_strID, pattern, matchCase, wholeWord)) report(L"Object name = " + m_strID);
  const bool delta = HasDelta();
  const AttributeMap& attrs = delta ? m_mapDeltaAttr : m_mapBaseAttr;
  const OptionSet& options = delta ? m_setDeltaOptions : m_setBaseOptions;
  for (const auto& [name, value] : attrs)
    if (MatchSearchText(value, pattern, matchCase, wholeWord)) report(name + L" = " + value);
  for (const auto& option : options)
    if (MatchSearchText(option, pattern, matchCase, wholeWord)) report(L"Compile option: " + option);
  return count;
}
