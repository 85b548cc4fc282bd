// The melody item's command handler (0x05040000-0x0504000D), its record
// queries and the empty customize file.
#include <cstdlib>
#include <cstring>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/media/media_record_io.h"
#include "model/media/xmelodyitem.h"
#include "platform/text.h"

// Answers the melody item's commands by way of one table that ties each command code to a handler
// and to the kind of change it makes. _ExcueteCMD hands a request to XDispatch with that table,
// while CommandChange and CommandOps describe the same commands without running them. The handlers
// take their input from the request and mostly pass it on to the item's own methods. The customize
// file is made apart from the table, through ExportDelta.
void CXMelodyItem::FillRecordInfo(const CXMelodyRecord& record, Side mode, _VKT_MELODY_ITEMINFO& info) const {
  info.type = static_cast<std::uint32_t>(record.GetType(mode));
}

XNodeCommands<CXMelodyItem> CXMelodyItem::Commands() {
  using C = CXMelodyItem;
  using Call = XCommandCall;
  // A new command needs only its row here. The second column must match what the handler does:
  // only the save row has kSave and only the sync row kRecords. The lambdas are there to pass a
  // fixed Side, so one handler serves the base, delta and active codes.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_GET_DATA), XChange::kNothing, &XForwardCommand<C, &C::_getDataCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_SET_DATA), XChange::kNothing, &XForwardCommand<C, &C::_setDataCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_SAVE), XChange::kSave, &XForwardCommand<C, &C::_saveCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORD_LIST), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordListCMD(call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORDS_BASE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(call.request, Side::Base, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORDS_DELTA), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(call.request, Side::Delta, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORDS_ACTIVE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(call.request, Side::Active, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_SYNC), XChange::kRecords, &XForwardCommand<C, &C::_syncRecordCMD>},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORD_BASE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Base, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORD_DELTA), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Delta, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_RECORD_ACTIVE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Active, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_MELODYITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
  };
  return kRows;
}

// The three arguments travel as one XCommandCall, which the lambdas in the table take apart again.
VKT_RESULT CXMelodyItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXMelodyItem::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXMelodyItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXResBase>(*this, op);
}
std::vector<std::uint32_t> CXMelodyItem::CommandOps() const { return XCommandOps<CXResBase>(*this); }

// Saves the whole item; nothing in the request is looked at.
VKT_RESULT CXMelodyItem::_saveCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return Save(nullptr); }
// Getting and setting data as a block is refused for every request, which agrees with the kNothing
// in both rows.
VKT_RESULT CXMelodyItem::_getDataCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; }
VKT_RESULT CXMelodyItem::_setDataCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) { return VKT_ERR_UNSUCCESSFUL; }

// The request must not be null, since it is read straight away. Its argument is an array of
// _VKT_MELODY_SYNCINFO with argCount elements. Without an array the count is passed as 0 whatever
// argCount says, so SyncRecords is not told of elements that are not there.
VKT_RESULT CXMelodyItem::_syncRecordCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const auto* entries = static_cast<const _VKT_MELODY_SYNCINFO*>(vktGetArgPointer(*request));
  const auto count = static_cast<std::int32_t>(request->argCount);
  return SyncRecords(entries, entries ? count : 0);
}

// Writes the customize shape of the item as it stands to the given file. The message comes only
// after the file has been written, and a cancel given in answer to it does not change the result.
bool CXMelodyItem::CreateEmptyDelta(const std::wstring& file) {
  if (VKT_FAILED(ExportDelta(file))) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize item %s file.\r\n", file), true);
  return true;
}
