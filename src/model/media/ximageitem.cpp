// The image item: construction, the flags, the record order, the type map,
// rename, clean and the location of the media files.
#include "model/media/ximageitem.h"

#include <algorithm>

#include "libcommon/comm_image_group.h"
#include "model/media/media_record_io.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

CXImageItem::CXImageItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXMediaRecordItem(VKT_CATE_IMAGE, fullName, parentContext, L"image") {
  std::wstring value;
  // Sorting is on only when the value is exactly "1"; a missing or different value leaves it off.
  m_sortResource = ReadIniValue(nullptr, L"FEATURE", L"SORT_RESOURCE", value) == VKT_SUCCESS && value == L"1";
  m_sortOnLoad = m_sortResource;
}

VKT_RESULT CXImageItem::Load(const std::wstring& file) {
  const VKT_RESULT result = CXResBase::Load(file);
  std::wstring group;
  // The setting can only switch grouping on; any other value leaves m_grouped as it was. It is
  // read before the sort test below, which depends on it.
  if (ReadIniValue(nullptr, L"IMAGE", L"GROUP", group) == VKT_SUCCESS && group == L"1") m_grouped = true;
  // A failed load and a grouped item keep the record order they have.
  if (VKT_SUCCEEDED(result) && !m_grouped && m_sortResource) SortRecords();
  return result;
}

VKT_RESULT CXImageItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_SUCCESS; }
VKT_RESULT CXImageItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*, CXCategory*) {
  return VKT_SUCCESS;
}

VKT_RESULT CXImageItem::CleanCus(_VKT_BUILD_CONTEXT* context) {
  if (!context) return VKT_SUCCESS;
  const std::wstring section = plat::toNativeSeparators(plat::fromField(context->projectCusFolder, 512));
  std::vector<std::wstring> files;
  for (const CXImageRecord* record : m_records) {
    if (record->IsDisabled() || !IsClientModeRecord(Side::Active, *record)) continue;
    // An ID that is not a valid node name is never made part of a path to delete.
    if (XIsValidNodeName(record->GetID())) files.push_back(section + L"/" + record->GetID() + L".cus");
  }
  // Outside TW3 mode the generated header is removed from both the data folder and the .cus
  // folder; a base title "demo" gives "demo_img_data.h".
  if (!CXSolution::IsTW3Mode() && m_parentContext) {
    const std::wstring header = plat::fromField(m_parentContext->baseTitle, 260) + L"_img_data.h";
    files.push_back(plat::toNativeSeparators(plat::fromField(context->dataFolder, 512)) + L"/" + header);
    files.push_back(section + L"/" + header);
  }
  const std::wstring cusName = plat::fromField(context->imageCusName, 512);
  // Without this test an empty name would make a path that names the folder itself.
  if (!cusName.empty()) files.push_back(section + L"/" + cusName);
  plat::removeFiles(files);
  return VKT_SUCCESS;
}

// ----- rename ------------------------------------------------------------------------------------

// ----- records and types ----------------------------------------------------------------------------

std::int32_t CXImageItem::_getStartCode(const std::wstring& type) const {
  auto it = m_types.find(type);
  return it == m_types.end() ? -1 : it->second;
}

// The ID decides only between equal paths. Whole values are compared, so the order is strict, as
// the sort requires.
bool CXImageItem::RecordLess(const CXImageRecord* a, const CXImageRecord* b) {
  std::wstring pa, pb;
  a->GetAttribute(Side::Active, L"path", pa);
  b->GetAttribute(Side::Active, L"path", pb);
  if (pa != pb) return XUtf16Less(pa, pb);
  std::wstring ia, ib;
  a->GetAttribute(Side::Active, L"id", ia);
  b->GetAttribute(Side::Active, L"id", ib);
  return XUtf16Less(ia, ib);
}

// A stable sort, so records with the same path and ID keep their order.
void CXImageItem::SortRecords() { std::stable_sort(m_records.begin(), m_records.end(), RecordLess); }

VKT_RESULT CXImageItem::GetImageRecordIDList(Side mode, const std::wstring& typeName, std::vector<std::wstring>& ids,
                                             bool clientModeFilter) const {
  // The type is taken from the active side whatever mode is asked for. An empty type name accepts
  // every type.
  return _RecordIDs(mode, clientModeFilter, ids, [&](const CXImageRecord& record) {
    return typeName.empty() || record.GetType(Side::Active) == typeName;
  });
}

// Adds to the set without clearing it, so the caller can gather several items; repeated IDs
// collapse. No client-mode filter is applied.
void CXImageItem::AddCategoryRecordIDs(IdSet& ids) const {
  std::vector<std::wstring> list;
  GetImageRecordIDList(Side::Active, {}, list, false);
  ids.insert(list.begin(), list.end());
}

// Ranges span the group size but never less than the loader's spacing, so
// nothing the item accepts fails its next load.
bool CXImageItem::_IsTypeRangeFree(const std::wstring& name, std::int32_t start) const {
  // With a group size of 50 and a spacing of 100 the span is 100. A type at 200 then blocks starts
  // 101 to 299, while 100 and 300 are free.
  const std::int64_t span = std::max<std::int64_t>(commImageTypeGroupSize(), m_spacing);
  for (const auto& [type, code] : m_types) {
    // The type's own entry is passed over, so it can be moved to a start that overlaps its present
    // range.
    if (type == name) continue;
    // Codes are compared as unsigned values widened to 64 bits, so one with the top bit set counts
    // as large and adding the span cannot overflow.
    const std::int64_t a = static_cast<std::uint32_t>(start);
    const std::int64_t b = static_cast<std::uint32_t>(code);
    if (a < b + span && b < a + span) return false;
  }
  return true;
}

// ----- media files ------------------------------------------------------------------------------------

VKT_RESULT CXImageItem::GetMediaFolder(Side mode, std::wstring& out) const {
  return media_io::ItemMediaFolderOfMode(*this, mode, L"image", out);
}
