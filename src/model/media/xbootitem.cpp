// The boot item: construction, the record order and lists, the media files
// in the global project's "boot" folder, rename, search and commands.
#include "model/media/xbootitem.h"

#include <algorithm>

#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "libcommon/commlog.h"
#include "model/core/vkt_node_paths.h"
#include "model/media/media_record_io.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

CXBootItem::CXBootItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXMediaRecordItem(VKT_CATE_BOOT, fullName, parentContext, L"boot") {
  m_sortOnLoad = true;
}

// The sort runs only after a load that did not fail, so a failed load leaves the list as the base
// class left it.
VKT_RESULT CXBootItem::Load(const std::wstring& file) {
  const VKT_RESULT result = CXResBase::Load(file);
  if (!VKT_FAILED(result)) _SortRecords();
  return result;
}

// The list holds pointers, so only their order changes. The sort is stable: records with equal IDs
// keep their order from before the call.
void CXBootItem::_SortRecords() {
  std::stable_sort(m_records.begin(), m_records.end(),
                   [](const CXBootRecord* a, const CXBootRecord* b) { return XUtf16Less(a->GetID(), b->GetID()); });
}

// List type 0 takes the records of every type and 1 only those of type 1. A type outside 0 to 1 is
// no error: it answers success and adds nothing to `ids`.
VKT_RESULT CXBootItem::GetImageRecordIDList(Side mode, int listType, std::vector<std::wstring>& ids,
                                            bool clientModeFilter) const {
  if (listType < 0 || listType >= 2) return VKT_SUCCESS;
  return _RecordIDs(mode, clientModeFilter, ids,
                    [&](const CXBootRecord& record) { return listType == 0 || record.GetListType() == listType; });
}

void CXBootItem::AddCategoryRecordIDs(IdSet& ids) const {
  std::vector<std::wstring> list;
  GetImageRecordIDList(Side::Active, 0, list, false);
  ids.insert(list.begin(), list.end());
}

// The item's own tree comes first, so an item loaded under another root finds that root's global
// project. An item that is its own root goes straight to the solution. Callers must be ready for
// null.
CXResBase* CXBootItem::_GlobalProject() const {
  auto& self = const_cast<CXBootItem&>(*this);
  CXResBase* root = self.GetRoot();
  if (root && root != &self) {
    if (CXResBase* found = root->FindNode(VKT_PATH_GLOBAL_PROJECT)) return found;
  }
  return CXSolution::GetProject();
}

VKT_RESULT CXBootItem::GetMediaFolder(Side mode, std::wstring& out) const {
  return media_io::ItemMediaFolderOfMode(*this, mode, L"boot", out, _GlobalProject());
}

// Needs both the record and a global project. Without either, `out` is cleared, so no earlier path
// survives a failure.
VKT_RESULT CXBootItem::GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const {
  const CXBootRecord* record = GetRecord(id);
  CXResBase* global = _GlobalProject();
  if (!record || !global) {
    out.clear();
    return VKT_ERR_UNSUCCESSFUL;
  }
  // Names with ".." parts or an absolute form are refused: no build, copy
  // or report reaches outside the folder.
  return media_io::ItemMediaFile(*this, *record, mode, L"boot", true, out, global);
}

VKT_RESULT CXBootItem::GetMediaType(const wchar_t* file, std::uint16_t& kind) {
  kind = 0;
  return ::GetMediaType(file, kind);
}

// True means only that the read succeeded. The text may still be empty, which _GenResCus tests for
// itself.
bool CXBootItem::ReadQubmpFormat(std::wstring& out) {
  out.clear();
  return ReadIniValue(nullptr, L"RESOURCE", L"QUBMP_FORMAT", out) == VKT_SUCCESS;
}

VKT_RESULT CXBootItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_ExcueteCMD()", L"unknown CMD ID=0x%x", request ? request->command : 0u);
  return VKT_ERR_UNSUCCESSFUL;
}
