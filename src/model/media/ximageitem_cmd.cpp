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

// Gives the request's argument area as an array of Entry, or null when argCount is 0, so the type
// handlers need a single test for a request without entries. How many entries follow the first is
// left to the caller, which must stay below argCount.
template <typename Entry>
const Entry* firstEntry(const _VKT_CMD_REQUEST& request) {
  const auto* entries = static_cast<const Entry*>(vktGetArgPointer(request));
  return request.argCount > 0 ? entries : nullptr;
}

}  // namespace

// Both texts are asked for with the same mode, so type name and rd_flag of one reply entry
// describe the same side of the record.
void CXImageItem::FillRecordInfo(const CXImageRecord& record, Side mode, _VKT_IMAGE_RECORDINFO& info) const {
  info.type = 4;
  plat::copyToField(info.typeName, 256, record.GetType(mode));
  std::wstring value;
  record.GetAttribute(mode, L"rd_flag", value);
  plat::copyToField(info.rd_flag, 256, value);
}

// Each row ties a command code to the kind of change it makes and to its handler, and _ExcueteCMD
// dispatches from this table. A new handler therefore needs a row here, with a change kind that
// fits what it modifies: the reading commands carry kNothing. GET_DATA and SET_DATA have rows too,
// but answer every call with VKT_ERR_UNSUCCESSFUL.
XNodeCommands<CXImageItem> CXImageItem::Commands() {
  using C = CXImageItem;
  using Call = XCommandCall;
  // Static storage keeps the rows alive after the function returns, so the returned table may
  // refer to them. The lambdas capture nothing and get the item and the call as parameters.
  static constexpr XNodeCommand<C> kRows[] = {
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_CHILD_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getChildNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_GET_DATA), XChange::kNothing,
       [](C&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_SET_DATA), XChange::kNothing,
       [](C&, const Call&) { return VKT_ERR_UNSUCCESSFUL; }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_SAVE), XChange::kSave, [](C& c, const Call&) { return c.Save(nullptr); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_FILE_PATH), XChange::kNothing, &XForwardCommand<C, &C::_getFilePathCMD>},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORD_LIST), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordListCMD(call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORDS_BASE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(Side::Base, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORDS_DELTA), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(Side::Delta, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORDS_ACTIVE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordAllCMD(Side::Active, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_SYNC), XChange::kRecords,
       [](C& c, const Call& call) {
         // The count is forced to 0 when there is no argument area, so SyncRecords does not get a
         // positive count together with a null array.
         const auto* entries = static_cast<const _VKT_IMAGE_SYNCINFO*>(vktGetArgPointer(*call.request));
         return c.SyncRecords(entries, entries ? static_cast<std::int32_t>(call.request->argCount) : 0);
       }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORD_BASE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Base, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORD_DELTA), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Delta, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_RECORD_ACTIVE), XChange::kNothing,
       [](C& c, const Call& call) { return c._getRecordCMD(call.request, Side::Active, call.reply, call.size); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_NODE_INFO), XChange::kNothing, &XForwardCommand<C, &C::_getNodeInfoCMD>},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_START_CODES), XChange::kNothing,
       [](C& c, const Call& call) { return c._getStartCodeListCMD(call.reply, call.size); }},
      // The customize file lists every type the item holds: a type added
      // is the customer's; a type of the base file renamed or dropped there
      // would come back from the base file (SidesOfChange).
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_ADD_TYPES), XChange::kCustomize,
       [](C& c, const Call& call) { return c._addTypeMapCMD(call.request); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_UPDATE_TYPE), XChange::kRecords,
       [](C& c, const Call& call) { return c._updateTypeMapCMD(call.request); }},
      {VKT_CMD_CODE(VKT_CMD_IMAGEITEM_DELETE_TYPE), XChange::kRecords,
       [](C& c, const Call& call) { return c._deleteTypeMapCMD(call.request); }},
  };
  return kRows;
}

VKT_RESULT CXImageItem::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  return XDispatch(Commands(), *this, {request, reply, replySize}, L"CXImageItem::_ExcueteCMD()");
}
std::optional<XCommandInfo> CXImageItem::CommandChange(std::uint32_t op) const {
  return XCommandChange<CXResBase>(*this, op);
}
std::vector<std::uint32_t> CXImageItem::CommandOps() const { return XCommandOps<CXResBase>(*this); }

// Each type takes one record of 4096 bytes: two text fields of 1024 two-byte characters, the name
// and then the start code. Three types thus need 12288 bytes of records. When the count cannot be
// written, the reply reports the size needed instead.
VKT_RESULT CXImageItem::_getStartCodeListCMD(void* reply, std::uint32_t replySize) {
  if (!_WriteReplyCount(reply, replySize, m_types.size(), 4096))
    return media_io::ReplyTooSmall(reply, replySize, vktReplyBytesNeeded(m_types.size(), 4096));
  auto* out = reinterpret_cast<WCHAR*>(vktReplyRecords(reply));
  for (const auto& [name, code] : m_types) {
    plat::copyToField(out, 1024, name);
    // The code travels as decimal text, not as a number: 3000 is sent as the four characters
    // "3000".
    plat::copyToField(out + 1024, 1024, std::to_wstring(code));
    // The step of 2048 characters is the 4096 bytes of the size check above; the two must change
    // together, or the loop would write past the checked space.
    out += 2048;
  }
  return VKT_SUCCESS;
}

// An entry whose range would overlap another type's is refused and the map
// stays as it was: equal or overlapping codes made the writers drop records.
VKT_RESULT CXImageItem::_addTypeMapCMD(_VKT_CMD_REQUEST* request) {
  const auto* entries = firstEntry<_VKT_IMAGE_TYPEINFO>(*request);
  // An empty request counts as done here, while the update and delete handlers refuse one.
  if (!entries) return VKT_SUCCESS;
  // The entries are collected in a copy, so a refusal at the third entry also discards the first
  // two.
  TypeMap result = m_types;
  for (std::uint32_t i = 0; i < request->argCount; ++i) {
    const std::wstring name = plat::fromField(entries[i].typeName, 256);
    const auto start = static_cast<std::int32_t>(entries[i].startCode);
    // _IsTypeRangeFree takes no map, so the pending one is swapped into m_types for the check.
    // Each entry is thus tested against the earlier entries of the same request as well: two new
    // types that both start at 5000 are refused at the second. The swap back must come before any
    // return, or the half-built map would stay in the item.
    std::swap(result, m_types);
    const bool free = _IsTypeRangeFree(name, start);
    std::swap(result, m_types);
    if (name.empty() || !free) return VKT_ERR_UNSUCCESSFUL;
    // Assigning through the index means that a name the map already holds gets the new start code
    // and no second entry.
    result[name] = start;
  }
  m_types = std::move(result);
  return VKT_SUCCESS;
}

// The entry's start code is taken with its name (the type manager sends
// both); every base and delta type name equal to the old one is renamed, so
// no record is left under a name nothing writes.
VKT_RESULT CXImageItem::_updateTypeMapCMD(_VKT_CMD_REQUEST* request) {
  // Only the first entry is used, whatever argCount says.
  const auto* entry = firstEntry<_VKT_IMAGE_TYPEUPDATE>(*request);
  if (!entry) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring oldName = plat::fromField(entry->oldTypeName, 256);
  const std::wstring newName = plat::fromField(entry->newTypeName, 256);
  const auto start = static_cast<std::int32_t>(entry->startCode);
  if (newName.empty()) return VKT_ERR_UNSUCCESSFUL;
  // The old name is taken out of the copy before the range check, so a type does not collide with
  // its own former range, for example when it moves from 3000 to 3010.
  TypeMap map = m_types;
  map.erase(oldName);
  std::swap(map, m_types);
  const bool free = _IsTypeRangeFree(newName, start);
  // Puts the item's own map back; from here on, map is again the copy without the old name.
  std::swap(map, m_types);
  if (!free) return VKT_ERR_UNSUCCESSFUL;
  for (CXImageRecord* record : m_records) {
    // Base and delta names are compared one by one, so a record whose sides carry different types
    // has only the matching side renamed. The loop runs after the last refusal, so a refused
    // request leaves the records alone.
    if (record->GetBaseType() == oldName) record->SetBaseType(newName);
    if (record->GetDeltaType() == oldName) record->SetDeltaType(newName);
  }
  // m_types still holds the old name at this point, because only the copy lost it. The move then
  // replaces name and start code in one step.
  if (m_types.count(oldName)) {
    map[newName] = start;
    m_types = std::move(map);
  }
  return VKT_SUCCESS;
}

// A type still in use is refused, since the writers would otherwise put its records into their
// first list. Deleting a name the map does not hold succeeds and changes nothing.
VKT_RESULT CXImageItem::_deleteTypeMapCMD(_VKT_CMD_REQUEST* request) {
  const auto* name = firstEntry<WCHAR>(*request);
  if (!name) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring type = plat::fromField(name, 256);
  // Disabled records are not skipped, so a disabled record also keeps its type from being deleted.
  for (const CXImageRecord* record : m_records)
    if (record->GetType(Side::Active) == type) return VKT_ERR_UNSUCCESSFUL;
  m_types.erase(type);
  return VKT_SUCCESS;
}
