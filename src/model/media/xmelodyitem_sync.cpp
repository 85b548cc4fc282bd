// The melody item's change lists (0x05040009): actions 1 to 14 applied in
// entry order to the records in memory.
//
// A list applies all or nothing. The melody editor resends its whole list
// after a failed save, so a half-applied list would add records twice and
// repeat moves: the run works on copies of the records and takes them only
// when every entry applied. Media copies run after that; media deletes wait
// for the item's next successful save and spare files another record names.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <set>

#include "model/core/vkt_command_words.h"
#include "model/core/xchange_sides.h"
#include "model/media/media_record_io.h"
#include "model/media/media_sync_copy.h"
#include "model/media/xmelodyitem.h"
#include "model/solution/xcategory.h"
#include "model/solution/xlistcate.h"
#include "platform/fs.h"
#include "platform/text.h"

// One run of a change list over copies of the item's records.
class CXMelodySyncRun : public XMediaSyncCopy<CXMelodyRecord> {
 public:
  explicit CXMelodySyncRun(CXMelodyItem& item) : XMediaSyncCopy(item.m_records), m_item(item) {}

  // False when the entry stops the run.
  bool Apply(const _VKT_MELODY_SYNCINFO& entry);
  // Takes the copies into the item and runs the media copies; media deletes
  // wait for the item's next successful save.
  void Commit() { commitInto(m_item.m_records, m_item.m_index, m_item.m_pendingDeletes); }

 private:
  bool add(int action, Side mode, const std::wstring& anchor, const std::wstring& id) {
    CXMelodyRecord* added = nullptr;
    return addRecord(action, mode, anchor, id, added);
  }
  bool setMedia(CXMelodyRecord& record, Side mode, const std::wstring& source);
  // The stored form ("a\b.mid") of a file below the melody folder of the
  // side; false for a file outside it.
  bool relativeToMediaFolder(Side mode, const std::wstring& file, std::wstring& relative) const;

  CXMelodyItem& m_item;
};

bool CXMelodySyncRun::relativeToMediaFolder(Side mode, const std::wstring& file, std::wstring& relative) const {
  std::wstring folder;
  return m_item.GetMediaFolder(mode, folder) == VKT_SUCCESS && media_io::RelativeToFolder(folder, file, relative);
}

bool CXMelodySyncRun::setMedia(CXMelodyRecord& record, Side mode, const std::wstring& source) {
  if (mode != Side::Base && mode != Side::Delta) return false;
  std::wstring current;
  if (m_item._MediaFileOf(record, mode, current) == VKT_SUCCESS) {
    // The record has its media file: the source replaces its content.
    const std::size_t dotCurrent = current.rfind(L'.');
    const std::size_t dotSource = source.rfind(L'.');
    if (dotCurrent == std::wstring::npos || dotSource == std::wstring::npos) return false;
    const std::wstring sourceExt = source.substr(dotSource);
    if (!plat::equalsNoCase(current.substr(dotCurrent), sourceExt)) {
      current = current.substr(0, dotCurrent) + sourceExt;
      std::wstring name;
      if (!relativeToMediaFolder(mode, current, name)) return false;
      std::wstring oldFile;
      record.GetAttribute(mode, L"file", oldFile);
      record.RemoveFile(mode, oldFile, name);
      record.SetAttribute(mode, L"path", L"");
      record.SetAttribute(mode, L"file", name);
    }
    m_copies.emplace_back(source, current);
    return true;
  }
  std::wstring name;
  if (!relativeToMediaFolder(mode, source, name)) return false;
  if (record.HasBase() && mode == Side::Delta) {
    // A base record takes its first delta file where it lies.
    record.SetAttribute(Side::Delta, L"path", L"");
    record.SetAttribute(Side::Delta, L"file", name);
    record.AddFile(Side::Delta, name, L"");
    return true;
  }
  const std::size_t cut = name.rfind(L'\\');
  const std::wstring path = cut == std::wstring::npos ? std::wstring() : name.substr(0, cut);
  const std::wstring file = cut == std::wstring::npos ? name : name.substr(cut + 1);
  record.SetAttribute(mode, L"path", path);
  record.SetAttribute(mode, L"file", file);
  record.AddFile(mode, file, L"");
  return true;
}

bool CXMelodySyncRun::Apply(const _VKT_MELODY_SYNCINFO& entry) {
  const std::wstring id = plat::fromField(entry.id, 256);
  const std::wstring value = plat::fromField(entry.value, 256);
  // An add, a remove or a new file of no side is refused.
  const std::optional<Side> mode = sideOf(entry.mode);
  const std::uint32_t action = entry.action;
  if (action < SYNC_ADD_BEFORE || action > SYNC_REMOVE_OPTION) return true;
  if (action == SYNC_ADD_BEFORE || action == SYNC_ADD_AFTER)
    return mode && add(static_cast<int>(action), *mode, id, value);
  if (action == SYNC_MOVE_AFTER) {
    auto moved = findNoCase(id);
    if (moved != m_seq.end()) {
      CXMelodyRecord* record = *moved;
      // An unknown target moves nothing (the record stays where it is).
      if (findNoCase(value, record) != m_seq.end()) {
        m_seq.erase(moved);
        m_seq.insert(findNoCase(value) + 1, record);
      }
    }
    return mode != Side::Delta || find(id) != nullptr;
  }
  CXMelodyRecord* record = find(id);
  if (!record) return false;
  switch (action) {
    case SYNC_REMOVE: {
      if (mode != Side::Base && mode != Side::Delta) return false;
      std::wstring media;
      if (m_item._MediaFileOf(*record, *mode, media) == VKT_SUCCESS) m_deletes.push_back({id, media});
      std::wstring baseFile;
      if (mode == Side::Base || !record->GetAttribute(Side::Base, L"file", baseFile, false) || baseFile.empty()) {
        remove(record);
      } else {
        record->ClearAttributes(Side::Delta);
        record->ClearFiles(Side::Delta);
        record->SetDeltaType(record->GetBaseType());
        record->ClearCompileOptions(Side::Delta);
      }
      return true;
    }
    case SYNC_ENABLE:
    case SYNC_DISABLE:
      record->SetDisabled(action == SYNC_DISABLE);
      for (const wchar_t* name : {L"path", L"file", L"text_id", L"description"})
        record->RemoveAttribute(Side::Delta, name);
      record->SetDeltaType(record->GetBaseType());
      record->ClearCompileOptions(Side::Delta);
      return true;
    case SYNC_SET_ID: {
      // A new ID held by another record, or one that cannot be a file name,
      // stops the run (nothing is lost from the index).
      CXMelodyRecord* holder = find(value);
      if ((holder && holder != record) || !XIsValidNodeName(value)) return false;
      remove(record);
      record->SetAttribute(Side::Base, L"id", value);
      m_seq.push_back(record);
      m_index[value] = record;
      return true;
    }
    case SYNC_SET_FILE: return mode && setMedia(*record, *mode, value);
    case SYNC_SET_TYPE: {
      const auto type = static_cast<std::int32_t>(std::wcstol(value.c_str(), nullptr, 10));
      if (mode == Side::Base) record->SetBaseType(type);
      if (mode == Side::Delta) {
        record->SetBaseType(type);
        record->SetDeltaType(type);
      }
      return true;
    }
    default: setSideValue(*record, action, mode, value, entry.value[0] == 1); return true;
  }
}

CXResBase::ChangeSides CXMelodyItem::SidesOfChange(const _VKT_CMD_REQUEST& request) const {
  return XSidesOfList<_VKT_MELODY_SYNCINFO>(request, VKT_CMD_MELODYITEM_SYNC, [this](const _VKT_MELODY_SYNCINFO& entry) {
    const std::wstring id = plat::fromField(entry.id, 256);
    return std::pair{CXMelodySyncRun::changedSide(entry.action, entry.mode, GetRecord(id)), id};
  });
}

VKT_RESULT CXMelodyItem::SyncRecords(const _VKT_MELODY_SYNCINFO* entries, std::int32_t count) {
  if (!entries || count <= 0) return VKT_SUCCESS;
  if (CXListCate::RefuseBaseDeletes(
          *this, {}, entries, static_cast<std::size_t>(count), SYNC_REMOVE,
          [](const _VKT_MELODY_SYNCINFO& entry) { return CXMelodySyncRun::sideOf(entry.mode); }) ||
      CXListCate::RefuseRenames(*this, {}, entries, static_cast<std::size_t>(count), SYNC_SET_ID))
    return VKT_ERR_UNSUCCESSFUL;
  CXMelodySyncRun run(*this);
  for (std::int32_t i = 0; i < count; ++i)
    if (!run.Apply(entries[i])) return VKT_ERR_UNSUCCESSFUL;
  run.Commit();
  return VKT_SUCCESS;
}
