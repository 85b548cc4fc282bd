// The melody item: construction, the VKT.INI flags, the record order, the
// small lifecycle operations and the location of the media files.
#include "model/media/xmelodyitem.h"

#include <algorithm>

#include "libcommon/comm_paths.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kRelativeUnits = 259;
constexpr std::size_t kMediaPathUnits = 1024;

}  // namespace

CXMelodyItem::CXMelodyItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXResBase(5, VKT_CATE_MELODY, fullName, parentContext, 0) {
  m_listTypes = {{L"common", XMELODY_TYPE_COMMON}, {L"install", XMELODY_TYPE_INSTALL}, {L"theme", XMELODY_TYPE_THEME}};
  std::wstring value;
  // NULL_RES stays on unless its value begins with "0"; SORT_RESOURCE sorts
  // only for exactly "1".
  m_nullRes = !(ReadIniValue(nullptr, L"BUILD", L"NULL_RES", value) == VKT_SUCCESS && !value.empty() &&
                value[0] == L'0');
  value.clear();
  m_sortResource = ReadIniValue(nullptr, L"FEATURE", L"SORT_RESOURCE", value) == VKT_SUCCESS && value == L"1";
}

CXMelodyItem::~CXMelodyItem() { _Clear(); }

void CXMelodyItem::_Clear() {
  for (CXMelodyRecord* record : m_records) delete record;
  m_records.clear();
  m_index.clear();
}

// ----- CXResBase operations --------------------------------------------------------------

VKT_RESULT CXMelodyItem::Load(const std::wstring& file) {
  const VKT_RESULT result = CXResBase::Load(file);
  if (VKT_SUCCEEDED(result) && m_sortResource) SortRecords();
  return result;
}

VKT_RESULT CXMelodyItem::Save(const wchar_t* file) {
  const VKT_RESULT result = CXResBase::Save(file);
  if (VKT_SUCCEEDED(result)) _FlushMediaDeletes();
  return result;
}

VKT_RESULT CXMelodyItem::GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::CleanCus(_VKT_BUILD_CONTEXT*) { return VKT_SUCCESS; }
VKT_RESULT CXMelodyItem::Import(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::_ImportBase(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::_ImportDelta(const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::New(const std::wstring&, const std::wstring&) { return VKT_ERR_UNSUCCESSFUL; }

// ----- lifecycle ------------------------------------------------------------------------------

VKT_RESULT CXMelodyItem::Rename(const std::wstring& newName) {
  if (!XIsValidNodeName(newName) || m_baseFile.empty()) return VKT_ERR_UNSUCCESSFUL;
  const std::size_t cut = m_baseFile.find_last_of(L"/\\");
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : m_baseFile.substr(0, cut + 1);
  const std::wstring newFile = folder + newName + L".xml";
  if (!plat::renameNoReplace(m_baseFile, newFile)) return VKT_ERR_UNSUCCESSFUL;
  SetBaseFile(newFile);
  const std::size_t nameCut = m_fullName.rfind(L'\\');
  m_fullName = plat::cutUtf16(m_fullName.substr(0, nameCut == std::wstring::npos ? 0 : nameCut + 1) + newName, 259);
  SetDisplayName(newName);
  return Save(nullptr);
}

bool CXMelodyItem::IsTW3Mode() { return CXSolution::IsTW3Mode(); }

bool CXMelodyItem::IsRecordInTW3(int mode, const CXMelodyRecord& record) {
  if (!IsTW3Mode()) return true;
  std::wstring ec;
  record.GetAttribute(mode, L"ec", ec);
  return plat::equalsNoCase(ec, L"true");
}

// ----- records ------------------------------------------------------------------------------

CXMelodyRecord* CXMelodyItem::GetRecord(const std::wstring& id) const {
  auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : it->second;
}

std::wstring CXMelodyItem::ListName(std::int32_t listType) {
  switch (listType) {
    case XMELODY_TYPE_COMMON: return L"common";
    case XMELODY_TYPE_INSTALL: return L"install";
    case XMELODY_TYPE_THEME: return L"theme";
    default: return {};
  }
}

std::int32_t CXMelodyItem::GetStartNumber(const std::wstring& listName) const {
  auto it = m_startNumbers.find(listName);
  return it == m_startNumbers.end() ? 0 : it->second;
}

void CXMelodyItem::SortRecords() {
  std::sort(m_records.begin(), m_records.end(), [](const CXMelodyRecord* a, const CXMelodyRecord* b) {
    std::wstring ia, ib;
    a->GetAttribute(XREC_MODE_ACTIVE, L"id", ia);
    b->GetAttribute(XREC_MODE_ACTIVE, L"id", ib);
    return XUtf16Less(ia, ib);
  });
}

VKT_RESULT CXMelodyItem::_getRecordList(int mode, std::vector<std::wstring>& ids) const {
  for (const CXMelodyRecord* record : m_records) {
    const bool take = mode == 1   ? !record->HasDelta()
                      : mode == 2 ? record->HasDelta() || record->IsDisabled()
                                  : mode == 3;
    if (take) ids.push_back(record->GetID());
  }
  return VKT_SUCCESS;
}

void CXMelodyItem::_Insert(CXMelodyRecord* record, RecordList::iterator where) {
  m_records.insert(where, record);
  m_index[record->GetID()] = record;
}

// ----- media files ------------------------------------------------------------------------------

CXResBase* CXMelodyItem::_FindProject() const {
  const std::size_t last = m_fullName.rfind(L'\\');
  if (last == std::wstring::npos || last == 0) return nullptr;
  const std::size_t cate = m_fullName.rfind(L'\\', last - 1);
  if (cate == std::wstring::npos || cate == 0) return nullptr;
  const std::wstring projectPath = m_fullName.substr(0, cate);
  auto* self = const_cast<CXMelodyItem*>(this);
  CXResBase* root = self->GetRoot();
  if (root && root != self) {
    if (CXResBase* found = root->FindNode(projectPath)) return found;
  }
  return CXSolution::GetProject(projectPath.c_str());
}

bool CXMelodyItem::_MelodyFolderOf(int side, std::wstring& out) const {
  CXResBase* project = _FindProject();
  if (!project || !m_parentContext) return false;
  const std::wstring relative = plat::cutUtf16(project->GetRelativeFolder(side), kRelativeUnits);
  // A relative folder with ":" is a Windows drive form: it names nothing here.
  if (relative.find(L':') != std::wstring::npos) return false;
  const std::wstring base = plat::fromField(
      side == VKT_KIND_DELTA ? m_parentContext->deltaFolder : m_parentContext->baseFolder, 1024);
  return commMakeAbsolutePathW(base, relative + L"\\melody\\", out, kMediaPathUnits);
}

VKT_RESULT CXMelodyItem::GetMediaFolder(int mode, std::wstring& out) const {
  const int side = mode == 3 ? (HasDeltaFile() ? VKT_KIND_DELTA : VKT_KIND_BASE) : mode;
  if (side != VKT_KIND_BASE && side != VKT_KIND_DELTA) return VKT_ERR_UNSUCCESSFUL;
  std::wstring folder;
  if (!_MelodyFolderOf(side, folder)) return VKT_ERR_UNSUCCESSFUL;
  out = folder;
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::GetMediaFullFileName(int mode, const std::wstring& id, std::wstring& out) const {
  const CXMelodyRecord* record = GetRecord(id);
  if (!record) {
    out.clear();
    return VKT_ERR_UNSUCCESSFUL;
  }
  return _MediaFileOf(*record, mode, out);
}

VKT_RESULT CXMelodyItem::_MediaFileOf(const CXMelodyRecord& record, int mode, std::wstring& out) const {
  out.clear();
  if (mode < 1 || mode > 3) return VKT_ERR_UNSUCCESSFUL;
  // An empty "file" counts as missing: it would name the folder itself.
  std::wstring path, file;
  if (!record.GetAttribute(mode, L"path", path) || !record.GetAttribute(mode, L"file", file) || file.empty())
    return VKT_ERR_UNSUCCESSFUL;
  const std::wstring tail = path.empty() ? file : path + L"\\" + file;
  auto candidate = [&](int side, std::wstring& full) {
    std::wstring folder;
    if (!_MelodyFolderOf(side, folder)) return false;
    return commMakeAbsolutePathW(folder, tail, full, kMediaPathUnits);
  };
  auto answer = [&](std::wstring& full) {
    if (auto found = plat::findExisting(full)) {
      out = *found;
      return VKT_SUCCESS;
    }
    out = full;
    return VKT_ERR_UNSUCCESSFUL;
  };
  std::wstring full;
  if (mode == 3 && HasDeltaFile()) {
    if (candidate(VKT_KIND_DELTA, full) && plat::exists(full)) return answer(full);
    full.clear();
    if (!candidate(VKT_KIND_BASE, full)) return VKT_ERR_UNSUCCESSFUL;
    return answer(full);
  }
  if (!candidate(mode == 2 ? VKT_KIND_DELTA : VKT_KIND_BASE, full)) return VKT_ERR_UNSUCCESSFUL;
  return answer(full);
}

bool CXMelodyItem::_IsDeltaRecord(const CXMelodyRecord& record) const {
  if (record.HasDelta()) return true;
  std::wstring full;
  return _MediaFileOf(record, 2, full) == VKT_SUCCESS;
}

bool CXMelodyItem::_IsMediaNamed(const std::wstring& fullPath) const {
  for (const CXMelodyRecord* record : m_records) {
    for (int mode : {1, 2}) {
      std::wstring named;
      if (_MediaFileOf(*record, mode, named) == VKT_SUCCESS && named == fullPath) return true;
    }
  }
  return false;
}

void CXMelodyItem::_FlushMediaDeletes() {
  std::vector<std::wstring> pending;
  pending.swap(m_pendingDeletes);
  for (const std::wstring& file : pending) {
    auto found = plat::findExisting(file);
    if (found && plat::isRegularFile(*found) && !_IsMediaNamed(*found)) plat::removeFile(*found);
  }
}
