// The melody item's command handler (0x05040000-0x0504000D), its record
// queries and the empty customize file.
#include <cstdlib>
#include <cstring>

#include "libcommon/commlog.h"
#include "model/media/media_record_io.h"
#include "libcommon/wformat.h"
#include "model/media/xmelodyitem.h"
#include "platform/text.h"

void CXMelodyItem::FillRecordInfo(const CXMelodyRecord& record, Side mode, _VKT_MELODY_ITEMINFO& info) const {
  info.type = static_cast<std::uint32_t>(record.GetType(mode));
}

VKT_RESULT CXMelodyItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  switch (request->command) {
    case VKT_CMD_MELODYITEM_CHILD_INFO: return _getChildNodeInfoCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_GET_DATA: return _getDataCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_SET_DATA: return _setDataCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_SAVE: return _saveCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_FILE_PATH: return _getFilePathCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORD_LIST: return _getRecordListCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORDS_BASE: return _getRecordAllCMD(request, Side::Base, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORDS_DELTA: return _getRecordAllCMD(request, Side::Delta, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORDS_ACTIVE: return _getRecordAllCMD(request, Side::Active, reply, replySize);
    case VKT_CMD_MELODYITEM_SYNC: return _syncRecordCMD(request, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORD_BASE: return _getRecordCMD(request, Side::Base, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORD_DELTA: return _getRecordCMD(request, Side::Delta, reply, replySize);
    case VKT_CMD_MELODYITEM_RECORD_ACTIVE: return _getRecordCMD(request, Side::Active, reply, replySize);
    case VKT_CMD_MELODYITEM_NODE_INFO: return _getNodeInfoCMD(request, reply, replySize);
    default:
      VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_ExcueteCMD()", L"unknown CMD ID=0x%x", request->command);
      return VKT_ERR_UNSUCCESSFUL;
  }
}

VKT_RESULT CXMelodyItem::_saveCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return Save(nullptr); }
VKT_RESULT CXMelodyItem::_getDataCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::_setDataCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; }

VKT_RESULT CXMelodyItem::_syncRecordCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* entries = static_cast<const _VKT_MELODY_SYNCINFO*>(vktGetArgPointer(*request));
  const auto count = static_cast<std::int32_t>(request->argCount);
  return SyncRecords(entries, entries ? count : 0);
}

bool CXMelodyItem::CreateEmptyDelta(const std::wstring& file) {
  if (VKT_FAILED(ExportDelta(file))) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize item %s file.\r\n", file), true);
  return true;
}
