// The melody item: construction, the VKT.INI flags, the record order, the
// small lifecycle operations and the location of the media files.
#include "model/media/xmelodyitem.h"

#include <algorithm>

#include "libcommon/comm_paths.h"
#include "model/solution/xcategory.h"
#include "model/media/media_record_io.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"


CXMelodyItem::CXMelodyItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXMediaRecordItem(VKT_CATE_MELODY, fullName, parentContext, L"melody") {
  m_listTypes = {{L"common", XMELODY_TYPE_COMMON}, {L"install", XMELODY_TYPE_INSTALL}, {L"theme", XMELODY_TYPE_THEME}};
  std::wstring value;
  // NULL_RES stays on unless its value begins with "0"; SORT_RESOURCE sorts
  // only for exactly "1".
  m_nullRes = !(ReadIniValue(nullptr, L"BUILD", L"NULL_RES", value) == VKT_SUCCESS && !value.empty() &&
                value[0] == L'0');
  // Both reads share this string, so the NULL_RES text is dropped before SORT_RESOURCE is read and
  // compared.
  value.clear();
  m_sortResource = ReadIniValue(nullptr, L"FEATURE", L"SORT_RESOURCE", value) == VKT_SUCCESS && value == L"1";
  // The inherited copy must match m_sortResource, which is private here and so out of the base
  // class's reach.
  m_sortOnLoad = m_sortResource;
}

// ----- CXResBase operations --------------------------------------------------------------

VKT_RESULT CXMelodyItem::Load(const std::wstring& file) {
  // Sorting waits for a successful load; after a failure the records keep whatever order they
  // have, and the load result is returned unchanged either way.
  const VKT_RESULT result = CXResBase::Load(file);
  if (VKT_SUCCEEDED(result) && m_sortResource) SortRecords();
  return result;
}

VKT_RESULT CXMelodyItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::New(const std::wstring&, const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

// ----- lifecycle ------------------------------------------------------------------------------

bool CXMelodyItem::IsTW3Mode() { return CXSolution::IsTW3Mode(); }

// ----- records ------------------------------------------------------------------------------

std::wstring CXMelodyItem::ListName(std::int32_t listType) {
  switch (listType) {
    case XMELODY_TYPE_COMMON: return L"common";
    case XMELODY_TYPE_INSTALL: return L"install";
    case XMELODY_TYPE_THEME: return L"theme";
    default: return {};
  }
}

// A list without an entry gives 0, the same answer as a stored 0; find() is used because
// operator[] would add an entry and cannot run on a const map.
std::int32_t CXMelodyItem::GetStartNumber(const std::wstring& listName) const {
  auto it = m_startNumbers.find(listName);
  return it == m_startNumbers.end() ? 0 : it->second;
}

// Reorders only the pointers; the records themselves stay where they are. std::sort is not stable,
// so records with equal IDs may swap places. In UTF-16 order U+1F600 (first unit D83D) comes
// before U+FF01, although its code point is larger.
void CXMelodyItem::SortRecords() {
  std::sort(m_records.begin(), m_records.end(), [](const CXMelodyRecord* a, const CXMelodyRecord* b) {
    std::wstring ia, ib;
    a->GetAttribute(Side::Active, L"id", ia);
    b->GetAttribute(Side::Active, L"id", ib);
    return XUtf16Less(ia, ib);
  });
}

// List type 0 takes all three lists and false leaves out the TW3 filter. IDs already in the set
// from other items stay, and duplicates collapse.
void CXMelodyItem::AddCategoryRecordIDs(IdSet& ids) const {
  std::vector<std::wstring> list;
  GetMelodyRecordIDList(Side::Active, 0, list, false);
  ids.insert(list.begin(), list.end());
}

// ----- media files ------------------------------------------------------------------------------

CXResBase* CXMelodyItem::_FindProject() const { return media_io::FindItemProject(*this); }

bool CXMelodyItem::_MelodyFolderOf(Side side, std::wstring& out) const {
  return media_io::ItemMediaFolder(*this, side, L"melody", out);
}

VKT_RESULT CXMelodyItem::GetMediaFolder(Side mode, std::wstring& out) const {
  // Active becomes one concrete side: with a delta file the answer is the delta folder, with no
  // fallback to the base folder if that lookup fails.
  const Side side = mode == Side::Active ? (HasDeltaFile() ? Side::Delta : Side::Base) : mode;
  if (side != Side::Base && side != Side::Delta) return VKT_ERR_UNSUCCESSFUL;
  // The lookup fills a local string, so a failed one cannot leave a partial path in the caller's
  // `out`.
  std::wstring folder;
  if (!_MelodyFolderOf(side, folder)) return VKT_ERR_UNSUCCESSFUL;
  out = folder;
  return VKT_SUCCESS;
}
