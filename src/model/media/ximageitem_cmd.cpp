// The image item's command handler (0x05030000-0x05030011): record lists,
// single records, the type map.
#include <cstdlib>
#include <cstring>

#include "libcommon/commlog.h"
#include "model/core/vkt_command_words.h"
#include "model/media/media_record_io.h"
#include "model/media/ximageitem.h"
#include "platform/text.h"

namespace {

template <typename Entry>
const Entry* firstEntry(const _VKT_CMD_REQUEST& request) {
  const auto* entries = static_cast<const Entry*>(vktGetArgPointer(request));
  return request.argCount > 0 ? entries : nullptr;
}

}  // namespace

void CXImageItem::FillRecordInfo(const CXImageRecord& record, Side mode, _VKT_IMAGE_RECORDINFO& info) const {
  info.type = 4;
  plat::copyToField(info.typeName, 256, record.GetType(mode));
  std::wstring value;
  record.GetAttribute(mode, L"rd_flag", value);
  plat::copyToField(info.rd_flag, 256, value);
}

VKT_RESULT CXImageItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  const std::uint32_t word = request->command;
  switch (word) {
    case VKT_CMD_IMAGEITEM_CHILD_INFO: return _getChildNodeInfoCMD(request, reply, replySize);
    case VKT_CMD_IMAGEITEM_GET_DATA:
    case VKT_CMD_IMAGEITEM_SET_DATA: return VKT_ERR_UNSUCCESSFUL;
    case VKT_CMD_IMAGEITEM_SAVE: return Save(nullptr);
    case VKT_CMD_IMAGEITEM_FILE_PATH: return _getFilePathCMD(request, reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORD_LIST: return _getRecordListCMD(reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORDS_BASE: return _getRecordAllCMD(Side::Base, reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORDS_DELTA: return _getRecordAllCMD(Side::Delta, reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORDS_ACTIVE: return _getRecordAllCMD(Side::Active, reply, replySize);
    case VKT_CMD_IMAGEITEM_SYNC: {
      const auto* entries = static_cast<const _VKT_IMAGE_SYNCINFO*>(vktGetArgPointer(*request));
      return SyncRecords(entries, entries ? static_cast<std::int32_t>(request->argCount) : 0);
    }
    case VKT_CMD_IMAGEITEM_RECORD_BASE: return _getRecordCMD(request, Side::Base, reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORD_DELTA: return _getRecordCMD(request, Side::Delta, reply, replySize);
    case VKT_CMD_IMAGEITEM_RECORD_ACTIVE: return _getRecordCMD(request, Side::Active, reply, replySize);
    case VKT_CMD_IMAGEITEM_NODE_INFO: return _getNodeInfoCMD(request, reply, replySize);
    case VKT_CMD_IMAGEITEM_START_CODES: return _getStartCodeListCMD(reply, replySize);
    case VKT_CMD_IMAGEITEM_ADD_TYPES: return _addTypeMapCMD(request);
    case VKT_CMD_IMAGEITEM_UPDATE_TYPE: return _updateTypeMapCMD(request);
    case VKT_CMD_IMAGEITEM_DELETE_TYPE: return _deleteTypeMapCMD(request);
    default:
      VKT_LOG(VKT_LOG_DEBUG, L"CXImageItem::_ExcueteCMD()", L"unknown CMD ID=0x%x", word);
      return VKT_ERR_UNSUCCESSFUL;
  }
}

VKT_RESULT CXImageItem::_getStartCodeListCMD(void* reply, std::uint32_t replySize) {
  if (!_WriteReplyCount(reply, replySize, m_types.size(), 4096))
    return media_io::ReplyTooSmall(reply, replySize, vktReplyBytesNeeded(m_types.size(), 4096));
  auto* out = reinterpret_cast<WCHAR*>(vktReplyRecords(reply));
  for (const auto& [name, code] : m_types) {
    plat::copyToField(out, 1024, name);
    plat::copyToField(out + 1024, 1024, std::to_wstring(code));
    out += 2048;
  }
  return VKT_SUCCESS;
}

// An entry whose range would overlap another type's is refused and the map
// stays as it was: equal or overlapping codes made the writers drop records.
VKT_RESULT CXImageItem::_addTypeMapCMD(_VKT_CMD_REQUEST* request) {
  const auto* entries = firstEntry<_VKT_IMAGE_TYPEINFO>(*request);
  if (!entries) return VKT_SUCCESS;
  TypeMap result = m_types;
  for (std::uint32_t i = 0; i < request->argCount; ++i) {
    const std::wstring name = plat::fromField(entries[i].typeName, 256);
    const auto start = static_cast<std::int32_t>(entries[i].startCode);
    std::swap(result, m_types);
    const bool free = _IsTypeRangeFree(name, start);
    std::swap(result, m_types);
    if (name.empty() || !free) return VKT_ERR_UNSUCCESSFUL;
    result[name] = start;
  }
  m_types = std::move(result);
  return VKT_SUCCESS;
}

// The entry's start code is taken with its name (the type manager sends
// both); every base and delta type name equal to the old one is renamed, so
// no record is left under a name nothing writes.
VKT_RESULT CXImageItem::_updateTypeMapCMD(_VKT_CMD_REQUEST* request) {
  const auto* entry = firstEntry<_VKT_IMAGE_TYPEUPDATE>(*request);
  if (!entry) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring oldName = plat::fromField(entry->oldTypeName, 256);
  const std::wstring newName = plat::fromField(entry->newTypeName, 256);
  const auto start = static_cast<std::int32_t>(entry->startCode);
  if (newName.empty()) return VKT_ERR_UNSUCCESSFUL;
  TypeMap map = m_types;
  map.erase(oldName);
  std::swap(map, m_types);
  const bool free = _IsTypeRangeFree(newName, start);
  std::swap(map, m_types);
  if (!free) return VKT_ERR_UNSUCCESSFUL;
  for (CXImageRecord* record : m_records) {
    if (record->GetBaseType() == oldName) record->SetBaseType(newName);
    if (record->GetDeltaType() == oldName) record->SetDeltaType(newName);
  }
  if (m_types.count(oldName)) {
    map[newName] = start;
    m_types = std::move(map);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXImageItem::_deleteTypeMapCMD(_VKT_CMD_REQUEST* request) {
  const auto* name = firstEntry<WCHAR>(*request);
  if (!name) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring type = plat::fromField(name, 256);
  for (const CXImageRecord* record : m_records)
    if (record->GetType(Side::Active) == type) return VKT_ERR_UNSUCCESSFUL;
  m_types.erase(type);
  return VKT_SUCCESS;
}
