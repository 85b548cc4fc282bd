// The melody item's change lists (0x05040009): actions 1 to 14 applied in
// entry order to the records in memory.
//
// A list applies all or nothing. The melody editor resends its whole list
// after a failed save, so a half-applied list would add records twice and
// repeat moves: the run works on copies of the records and takes them only
// when every entry applied. Media copies run after that; media deletes wait
// for the item's next successful save and spare files another record names.
#include "model/core/vkt_command_words.h"
#include "model/media/media_sync_copy.h"
#include "model/media/xmelodyitem.h"

// One run of a change list over copies of the item's records: the actions
// whose effect is the melody's own; the others as XMediaSyncCopy makes them.
class CXMelodySyncRun : public XMediaSyncCopy<XMelodyKind> {
 public:
  explicit CXMelodySyncRun(CXMelodyItem& item) : XMediaSyncCopy(item) {}

 private:
  std::wstring Apply(const Change& change) override;
};

std::wstring CXMelodySyncRun::Apply(const Change& change) {
  switch (change.action) {
    case SYNC_ADD_BEFORE:
    case SYNC_ADD_AFTER: {
      CXMelodyRecord* added = nullptr;
      return addRecord(change, added);
    }
    case SYNC_MOVE_AFTER: {
      auto moved = findNoCase(change.id);
      if (moved != m_seq.end()) {
        CXMelodyRecord* record = *moved;
        // An unknown target moves nothing (the record stays where it is).
        if (findNoCase(change.value, record) != m_seq.end()) {
          m_seq.erase(moved);
          m_seq.insert(findNoCase(change.value) + 1, record);
        }
      }
      return change.side != Side::Delta || find(change.id) != nullptr ? std::wstring() : kNoRecord;
    }
    case SYNC_SET_ID:
      // A record whose ID changes moves to the end, as in the editor's list.
      return renameRecord(change, [this](const std::wstring&) { return m_seq.end(); });
    default: return applyCommon(change);
  }
}

CXResBase::ChangeSides CXMelodyItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  return CXMelodySyncRun::SidesOf(*this, request, VKT_CMD_MELODYITEM_SYNC);
}

VKT_RESULT CXMelodyItem::SyncRecords(const _VKT_MELODY_SYNCINFO* entries, std::int32_t count) {
  return CXMelodySyncRun(*this).Run(entries, count);
}
