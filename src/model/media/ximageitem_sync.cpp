// The image item's change lists (0x05030009): actions 1 to 15 applied in
// entry order to the records in memory.
//
// A list applies all or nothing: the editor resends its whole list after a
// failed save, so a half-applied list would add records twice. The run works
// on copies of the records and takes them only when every entry applied;
// media copies run after that. Media deletes wait for the item's next
// successful save, and a file another record of the solution still names
// (or may name) is never deleted (XFileKeepers).
#include <algorithm>

#include "libcommon/wformat.h"
#include "model/core/vkt_command_words.h"
#include "model/media/media_sync_copy.h"
#include "model/media/ximageitem.h"
#include "platform/text.h"

// One run of a change list over copies of the item's records: the actions
// whose effect is the image's own; the others as XMediaSyncCopy makes them.
class CXImageSyncRun : public XMediaSyncCopy<XImageKind> {
 public:
  explicit CXImageSyncRun(CXImageItem& item) : XMediaSyncCopy(item) {}

 private:
  std::wstring Apply(const Change& change) override;
};

std::wstring CXImageSyncRun::Apply(const Change& change) {
  switch (change.action) {
    case SYNC_ADD_BEFORE:
    case SYNC_ADD_AFTER: {
      CXImageRecord* added = nullptr;
      const std::wstring why = addRecord(change, added);
      // A delta add stands after the record now before it when the file is read again.
      if (added && change.side == Side::Delta) added->SetInsertAfter(before(added));
      return why;
    }
    case SYNC_MOVE_AFTER: {
      CXImageRecord* record = find(change.id);
      if (!record) return change.side != Side::Delta ? std::wstring() : kNoRecord;
      // An unknown anchor leaves the record where it is.
      auto anchor = findNoCase(change.value, record);
      if (anchor == m_seq.end()) return {};
      const std::wstring anchorId = (*anchor)->GetID();
      m_seq.erase(position(record));
      m_seq.insert(findNoCase(change.value, record) + 1, record);
      if (change.side == Side::Delta) record->SetInsertAfter(anchorId);
      return {};
    }
    case SYNC_SET_ID:
      // The record takes its place in ID order.
      return renameRecord(change, [this](const std::wstring& id) {
        return std::find_if(m_seq.begin(), m_seq.end(),
                            [&](const CXImageRecord* r) { return XUtf16Less(id, r->GetID()); });
      });
    default: return applyCommon(change);
  }
}

CXResBase::ChangeSides CXImageItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  // An image type renamed or deleted: the base file's types are the base's.
  if (request.command == VKT_CMD_IMAGEITEM_UPDATE_TYPE || request.command == VKT_CMD_IMAGEITEM_DELETE_TYPE) {
    const auto* name = static_cast<const WCHAR*>(vktGetArgPointer(request));
    if (name == nullptr) return {};
    const std::wstring type = plat::fromField(name, 256);
    ChangeSides sides;
    if (m_baseTypes.count(type) != 0)
      sides.refusal = vkt::wformat(
          L"[Error]: Cannot rename or delete the image type %s of %s in a customer project: the base file (%s) "
          L"lists it, and would list it again at the next open. A customer project adds types of its own. Nothing "
          L"was changed.",
          type, m_fullName, plat::toNativeSeparators(GetFilePath(Side::Base)));
    sides.customize = true;
    return sides;
  }
  return CXImageSyncRun::SidesOf(*this, request, VKT_CMD_IMAGEITEM_SYNC);
}

VKT_RESULT CXImageItem::SyncRecords(const _VKT_IMAGE_SYNCINFO* entries, std::int32_t count) {
  return CXImageSyncRun(*this).Run(entries, count);
}
