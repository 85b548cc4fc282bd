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
#include <cwchar>
#include <memory>
#include <set>

#include "libcommon/wformat.h"
#include "model/core/vkt_command_words.h"
#include "model/core/xchange_sides.h"
#include "model/media/media_record_io.h"
#include "model/media/media_sync_copy.h"
#include "model/media/ximageitem.h"
#include "model/solution/xcategory.h"
#include "model/solution/xlistcate.h"
#include "platform/fs.h"
#include "platform/text.h"

class CXImageSyncRun : public XMediaSyncCopy<CXImageRecord> {
 public:
  explicit CXImageSyncRun(CXImageItem& item) : XMediaSyncCopy(item.m_records), m_item(item) {}
  bool Apply(const _VKT_IMAGE_SYNCINFO& entry);
  void Commit();

 private:
  static void revertDelta(CXImageRecord& record, bool whole) {
    if (whole) {
      record.ClearAttributes(Side::Delta);
      record.ClearFiles(Side::Delta);
    } else {
      for (const wchar_t* name : {L"path", L"file", L"text_id", L"description"})
        record.RemoveAttribute(Side::Delta, name);
    }
    record.SetDeltaType(record.GetBaseType());
    record.ClearCompileOptions(Side::Delta);
  }
  bool add(int action, Side side, const std::wstring& anchor, const std::wstring& id) {
    CXImageRecord* record = nullptr;
    if (!addRecord(action, side, anchor, id, record)) return false;
    // A delta add stands after the record now before it when the file is read again.
    if (record && side == Side::Delta) record->SetInsertAfter(before(record));
    return true;
  }
  bool setFile(CXImageRecord& record, Side side, const std::wstring& chosen);

  CXImageItem& m_item;
};

bool CXImageSyncRun::setFile(CXImageRecord& record, Side side, const std::wstring& chosen) {
  std::wstring folder;
  if ((side != Side::Base && side != Side::Delta) || m_item.GetMediaFolder(side, folder) != VKT_SUCCESS || folder.empty()) return false;
  std::wstring target;
  if (m_item._MediaFileOf(record, side, target) == VKT_SUCCESS) {
    const std::size_t dotTarget = target.rfind(L'.');
    const std::size_t dotChosen = chosen.rfind(L'.');
    if (dotTarget == std::wstring::npos || dotChosen == std::wstring::npos) return false;
    const std::wstring ext = chosen.substr(dotChosen);
    if (!plat::equalsNoCase(target.substr(dotTarget), ext)) {
      target = target.substr(0, dotTarget) + ext;
      std::wstring name;
      if (!media_io::RelativeToFolder(folder, target, name)) return false;
      std::wstring oldFile;
      record.GetAttribute(side, L"file", oldFile);
      if (side == Side::Base) record.RemoveFile(Side::Base, oldFile, name);
      record.SetAttribute(side, L"path", L"");
      record.SetAttribute(side, L"file", name);
    }
    m_copies.emplace_back(chosen, target);
    return true;
  }
  // The chosen picture is stored relative to the side's media folder; one
  // from elsewhere is copied in first.
  std::wstring name;
  if (!media_io::RelativeToFolder(folder, chosen, name)) {
    const std::wstring native = plat::toNativeSeparators(chosen);
    name = native.substr(native.rfind(L'/') + 1);
    if (name.empty() || name == L"." || name == L"..") return false;
    m_copies.emplace_back(chosen, folder + L"/" + name);
  }
  record.SetAttribute(side, L"path", L"");
  record.SetAttribute(side, L"file", name);
  record.AddFile(side, name, L"");
  return true;
}

bool CXImageSyncRun::Apply(const _VKT_IMAGE_SYNCINFO& entry) {
  const std::wstring id = plat::fromField(entry.id, 256);
  const std::wstring value = plat::fromField(entry.text1, 256);
  // An add, a remove or a new file of no side is refused.
  const std::optional<Side> side = sideOf(entry.text3);
  const std::uint32_t action = entry.action;
  if (action < SYNC_ADD_BEFORE || action > SYNC_SET_CONVERT_FORMAT) return true;
  if (action == SYNC_ADD_BEFORE || action == SYNC_ADD_AFTER)
    return side && add(static_cast<int>(action), *side, id, value);
  CXImageRecord* record = find(id);
  if (action == SYNC_MOVE_AFTER && !record) return side != Side::Delta;
  if (!record) return false;
  switch (action) {
    case SYNC_REMOVE: {
      if (side != Side::Base && side != Side::Delta) return false;
      std::wstring media;
      if (m_item._MediaFileOf(*record, *side, media) == VKT_SUCCESS) m_deletes.push_back({id, media});
      std::wstring baseFile;
      if (side == Side::Delta && record->GetAttribute(Side::Base, L"file", baseFile, false) && !baseFile.empty())
        revertDelta(*record, true);
      else
        remove(record);
      return true;
    }
    case SYNC_ENABLE:
    case SYNC_DISABLE:
      record->SetDisabled(action == SYNC_DISABLE);
      revertDelta(*record, false);
      return true;
    case SYNC_SET_ID: {
      CXImageRecord* holder = find(value);
      if ((holder && holder != record) || !XIsValidNodeName(value)) return false;
      remove(record);
      record->SetAttribute(Side::Base, L"id", value);
      m_seq.insert(std::find_if(m_seq.begin(), m_seq.end(),
                                [&](const CXImageRecord* r) { return XUtf16Less(value, r->GetID()); }),
                   record);
      m_index[value] = record;
      return true;
    }
    case SYNC_SET_FILE: return side && setFile(*record, *side, value);
    case SYNC_SET_TYPE:
      if (side == Side::Base) record->SetBaseType(value);
      if (side == Side::Delta) {
        record->SetBaseType(value);
        record->SetDeltaType(value);
      }
      return true;
    case SYNC_MOVE_AFTER: {
      // An unknown anchor leaves the record where it is.
      auto anchor = findNoCase(value, record);
      if (anchor == m_seq.end()) return true;
      const std::wstring anchorId = (*anchor)->GetID();
      m_seq.erase(position(record));
      m_seq.insert(findNoCase(value, record) + 1, record);
      if (side == Side::Delta) record->SetInsertAfter(anchorId);
      return true;
    }
    default: setSideValue(*record, action, side, value, entry.text1[0] == 1); return true;
  }
}

// A media file goes only after the item's next successful save, and only
// when nothing of the solution names it any more.
void CXImageSyncRun::Commit() { commitInto(m_item.m_records, m_item.m_index, m_item.m_pendingDeletes); }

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
  return XSidesOfList<_VKT_IMAGE_SYNCINFO>(request, VKT_CMD_IMAGEITEM_SYNC, [this](const _VKT_IMAGE_SYNCINFO& entry) {
    const std::wstring id = plat::fromField(entry.id, 256);
    return std::pair{CXImageSyncRun::changedSide(entry.action, entry.text3, GetRecord(id)), id};
  });
}

VKT_RESULT CXImageItem::SyncRecords(const _VKT_IMAGE_SYNCINFO* entries, std::int32_t count) {
  if (!entries || count <= 0) return VKT_SUCCESS;
  if (CXListCate::RefuseBaseDeletes(
          *this, {}, entries, static_cast<std::size_t>(count), SYNC_REMOVE,
          [](const _VKT_IMAGE_SYNCINFO& entry) { return CXImageSyncRun::sideOf(entry.text3); }) ||
      CXListCate::RefuseRenames(*this, {}, entries, static_cast<std::size_t>(count), SYNC_SET_ID))
    return VKT_ERR_UNSUCCESSFUL;
  CXImageSyncRun run(*this);
  for (std::int32_t i = 0; i < count; ++i)
    if (!run.Apply(entries[i])) return VKT_ERR_UNSUCCESSFUL;
  run.Commit();
  return VKT_SUCCESS;
}
