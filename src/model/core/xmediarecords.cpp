/*
 * Finds a media kind from a file name's extension, answers melody and image types per side, and
 * keeps the records of a theme group. A group holds an ID in two places: m_listIDs gives the
 * order, m_mapRecords owns the record, and adding or removing changes both together. The calls
 * that take an ID look the record up through GetRecord and hand the request on to it; an unknown
 * ID gives false, zero or null.
 */
#include "model/core/xmediarecords.h"

#include <algorithm>

#include "libcommon/comm_text.h"
#include "platform/text.h"

// --- media kinds ----------------------------------------------------------------

VKT_RESULT GetMediaType(std::wstring_view fileName, std::uint16_t& kind) {
  // The extension of the name itself: a dot in a folder name above it (a
  // path as the builds pass it, either separator) is none.
  const std::size_t slash = fileName.find_last_of(L"/\\");
  const std::wstring_view name = slash == std::wstring_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  // No dot is a failure and leaves `kind` untouched: "a.b/pic" ends here, since its name part is
  // only "pic".
  if (dot == std::wstring_view::npos) return VKT_ERR_LOAD_FILE;
  const std::wstring_view ext = name.substr(dot + 1);
  // One table with GetMediaFileExt, so kinds and extensions map both ways.
  for (std::uint16_t k = 1;; ++k) {
    // The first kind without an extension ends the search, so the table's kinds must run from 1
    // without a gap.
    const wchar_t* known = GetMediaFileExt(k);
    if (!known) break;
    if (plat::equalsNoCase(ext, known)) {
      kind = k;
      return VKT_SUCCESS;
    }
  }
  // An extension the table lacks is still a success, so a caller must look for kind 0 as well as
  // at the result.
  kind = 0;
  return VKT_SUCCESS;
}

VKT_RESULT GetMediaType(const wchar_t* fileName, std::uint16_t& kind) {
  if (!fileName) return VKT_ERR_LOAD_FILE;
  return GetMediaType(std::wstring_view(fileName), kind);
}

// A given name wins over the record's own "file" value, which is read only for a null `fileName`.
// A record without that value fails with another code than a name without an extension.
VKT_RESULT XGetRecordMediaType(const CXResRecord& record, const wchar_t* fileName, std::uint16_t& kind) {
  if (fileName) return GetMediaType(std::wstring_view(fileName), kind);
  std::wstring file;
  if (!record.GetAttribute(Side::Active, L"file", file, true)) return VKT_ERR_UNSUCCESSFUL;
  return GetMediaType(std::wstring_view(file), kind);
}

// --- record classes -------------------------------------------------------------

CXThemeRecord::~CXThemeRecord() = default;
CXVDDRecord::~CXVDDRecord() = default;
CXBootRecord::~CXBootRecord() = default;
CXMelodyRecord::~CXMelodyRecord() = default;
CXImageRecord::~CXImageRecord() = default;

// Delta falls back to the base type when its own is not set; Active also asks HasDelta. With base
// type 1 and delta type 2 but no delta side, Delta answers 2 and Active 1.
std::int32_t CXMelodyRecord::GetType(Side mode) const {
  switch (mode) {
    case Side::Base: return m_nBaseType;
    case Side::Delta: return m_nDeltaType == XMELODY_TYPE_NOT_SET ? m_nBaseType : m_nDeltaType;
    case Side::Active:
      return (HasDelta() && m_nDeltaType != XMELODY_TYPE_NOT_SET) ? m_nDeltaType : m_nBaseType;
    default: return XMELODY_TYPE_NOT_SET;
  }
}

// An empty delta type counts as not set, so a delta cannot blank out the base type.
std::wstring CXImageRecord::GetType(Side mode) const {
  switch (mode) {
    case Side::Base: return m_strBaseType;
    case Side::Delta: return m_strDeltaType.empty() ? m_strBaseType : m_strDeltaType;
    case Side::Active: return (HasDelta() && !m_strDeltaType.empty()) ? m_strDeltaType : m_strBaseType;
    default: return std::wstring();
  }
}

// --- theme group ------------------------------------------------------------------

CXThemeGroup::CXThemeGroup(const CXThemeGroup& other) : CXResRecord(other), m_listIDs(other.m_listIDs) {
  // The map owns its records, so each is cloned; a null entry stays null, which keeps the IDs of
  // list and map matched.
  for (const auto& [id, record] : other.m_mapRecords)
    m_mapRecords.emplace(id, record ? std::make_unique<CXThemeRecord>(*record) : nullptr);
}

CXThemeGroup& CXThemeGroup::operator=(const CXThemeGroup& other) {
  if (this != &other) {
    // The copy is made first, so a failure while cloning leaves this group as it was. The old
    // records go with the assignment, and pointers GetRecord gave to them end there.
    CXThemeGroup copy(other);
    CXResRecord::operator=(copy);
    m_listIDs = std::move(copy.m_listIDs);
    m_mapRecords = std::move(copy.m_mapRecords);
  }
  return *this;
}

CXThemeGroup::~CXThemeGroup() = default;

// The group takes the record over even when it refuses it: a refused one is destroyed on return.
// The base side's ID at this moment becomes the key; a later change of that attribute moves
// neither list nor map.
bool CXThemeGroup::AddRecord(std::unique_ptr<CXThemeRecord> record, int index) {
  if (!record) return false;
  std::wstring id;
  record->GetAttribute(Side::Base, L"id", id, true);
  // A second record of an ID would stand twice in the list and replace the
  // first in the map; the loaders check HasRecord first and report it.
  if (id.empty() || m_mapRecords.count(id) != 0) return false;
  // With three IDs, index 1 puts the new one second, while -1 or 3 appends it.
  if (index < 0 || static_cast<std::size_t>(index) >= m_listIDs.size())
    m_listIDs.push_back(id);
  else
    m_listIDs.insert(m_listIDs.begin() + index, id);
  m_mapRecords.emplace(std::move(id), std::move(record));
  return true;
}

// `id` may be a view of the very list entry erased here, so it is not read after that; the map
// entry goes by its iterator.
bool CXThemeGroup::RemoveRecord(std::wstring_view id) {
  auto it = m_mapRecords.find(id);
  if (it == m_mapRecords.end()) return false;
  auto pos = std::find(m_listIDs.begin(), m_listIDs.end(), id);
  if (pos != m_listIDs.end()) m_listIDs.erase(pos);
  m_mapRecords.erase(it);
  return true;
}

// Only the list is reordered; an index taken before the sort may mean another record after it.
void CXThemeGroup::SortRecordIDs() {
  std::stable_sort(m_listIDs.begin(), m_listIDs.end(),
                   [](const std::wstring& a, const std::wstring& b) { return XUtf16Less(a, b); });
}

// The group keeps ownership: the pointer lasts until the record is removed or the group is
// assigned or destroyed.
CXThemeRecord* CXThemeGroup::GetRecord(std::wstring_view id) {
  auto it = m_mapRecords.find(id);
  return it == m_mapRecords.end() ? nullptr : it->second.get();
}

const CXThemeRecord* CXThemeGroup::GetRecord(std::wstring_view id) const {
  auto it = m_mapRecords.find(id);
  return it == m_mapRecords.end() ? nullptr : it->second.get();
}

bool CXThemeGroup::GetRecordAttributeAt(int index, Side mode, std::wstring_view name, std::wstring& value) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_listIDs.size()) {
    value.clear();
    return false;
  }
  return GetRecordAttribute(m_listIDs[static_cast<std::size_t>(index)], mode, name, value);
}

bool CXThemeGroup::GetRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name,
                                      std::wstring& value) const {
  const CXThemeRecord* record = GetRecord(id);
  if (!record) {
    // Cleared so that a string the caller uses again does not keep the previous record's value.
    value.clear();
    return false;
  }
  return record->GetAttribute(mode, name, value, true);
}

// True says the record was found, not that its value differs from before.
bool CXThemeGroup::SetRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name,
                                      std::wstring_view value) {
  CXThemeRecord* record = GetRecord(id);
  if (!record) return false;
  record->SetAttribute(mode, name, value);
  return true;
}

bool CXThemeGroup::RemoveRecordAttribute(std::wstring_view id, Side mode, std::wstring_view name) {
  CXThemeRecord* record = GetRecord(id);
  if (!record) return false;
  record->RemoveAttribute(mode, name);
  return true;
}

// An ID whose map entry is null counts as absent here, though AddRecord still refuses it as taken.
bool CXThemeGroup::HasRecord(std::wstring_view id) const { return GetRecord(id) != nullptr; }

bool CXThemeGroup::RecordHasBase(std::wstring_view id) const {
  const CXThemeRecord* record = GetRecord(id);
  return record && record->HasBase();
}

bool CXThemeGroup::RecordHasDelta(std::wstring_view id) const {
  const CXThemeRecord* record = GetRecord(id);
  return record && record->HasDelta();
}

// Null means no such record, which differs from a record whose insert-after text is empty.
const std::wstring* CXThemeGroup::GetRecordInsertAfter(std::wstring_view id) const {
  const CXThemeRecord* record = GetRecord(id);
  return record ? &record->GetInsertAfter() : nullptr;
}

// False also for an unknown ID; HasRecord tells that apart from an enabled record.
bool CXThemeGroup::IsRecordDisabled(std::wstring_view id) const {
  const CXThemeRecord* record = GetRecord(id);
  return record && record->IsDisabled();
}

bool CXThemeGroup::RecordHasCompileOption(std::wstring_view id, Side mode, std::wstring_view option) const {
  const CXThemeRecord* record = GetRecord(id);
  return record && record->HasCompileOption(mode, option);
}

std::size_t CXThemeGroup::GetRecordCompileOptionCount(std::wstring_view id, Side mode) const {
  const CXThemeRecord* record = GetRecord(id);
  return record ? record->GetCompileOptionCount(mode) : 0;
}

// `list` is emptied for an unknown ID, so the count 0 and the list agree.
std::size_t CXThemeGroup::GetRecordCompileOptionList(std::wstring_view id, Side mode,
                                                     std::vector<std::wstring>& list) const {
  const CXThemeRecord* record = GetRecord(id);
  if (!record) {
    list.clear();
    return 0;
  }
  return record->GetCompileOptionList(mode, list);
}

// The record's own answer is passed on, so false can mean an unknown ID or an option the record
// did not add.
bool CXThemeGroup::AddRecordCompileOption(std::wstring_view id, Side mode, std::wstring_view option, int value) {
  CXThemeRecord* record = GetRecord(id);
  return record && record->AddCompileOption(mode, option, value);
}

// True once the record is found, whether or not it held the option.
bool CXThemeGroup::RemoveRecordCompileOption(std::wstring_view id, Side mode, std::wstring_view option) {
  CXThemeRecord* record = GetRecord(id);
  if (!record) return false;
  record->RemoveCompileOption(mode, option);
  return true;
}
