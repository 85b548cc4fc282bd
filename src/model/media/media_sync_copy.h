// XMediaSyncCopy: the run of one change list of the image or melody editor,
// written once for both kinds. A list applies all or nothing (the editors
// resend their whole list after a failed save, so a half-applied list would
// add records twice): the run changes copies of the item's records and the
// item takes them only when every entry applied; the media copies run after
// that. An entry that stops the run says why in one error line naming the
// record, the action and the reason.
//
// A kind (XMelodyKind, XImageKind) names its entry record (SyncEntry), the
// entry's value and side fields (kSyncValue, kSyncSide) and its last action
// (kLastSyncAction); its run derives from this template and applies the
// actions whose effect differs between the kinds.
#pragma once

#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "libcommon/wformat.h"
#include "model/core/xchange_sides.h"
#include "model/core/xfile_keepers.h"
#include "model/media/media_record_io.h"
#include "model/media/vkt_media_sync.h"
#include "model/solution/xcategory.h"
#include "model/solution/xlistcate.h"
#include "platform/fs.h"
#include "platform/text.h"

template <class Kind>
class XMediaSyncCopy {
 public:
  using Item = typename Kind::Item;
  using Record = typename Kind::Record;
  using Entry = typename Kind::SyncEntry;
  using Seq = std::deque<Record*>;

  virtual ~XMediaSyncCopy() = default;

  // Applies the `count` entries in order. A base record a customer project
  // customizes is neither deleted nor given another ID (refused by name
  // before anything changes); an entry that stops the run posts why and
  // answers failure, and the item stays as it was.
  VKT_RESULT Run(const Entry* entries, std::int32_t count) {
    if (!entries || count <= 0) return VKT_SUCCESS;
    const auto n = static_cast<std::size_t>(count);
    if (CXListCate::RefuseBaseDeletes(m_item, {}, entries, n, SYNC_REMOVE,
                                      [](const Entry& entry) { return sideOf(entry.*Kind::kSyncSide); }) ||
        CXListCate::RefuseRenames(m_item, {}, entries, n, SYNC_SET_ID))
      return VKT_ERR_UNSUCCESSFUL;
    for (std::size_t i = 0; i < n; ++i) {
      const Entry& entry = entries[i];
      // An action the kind does not know is skipped.
      if (entry.action < SYNC_ADD_BEFORE || entry.action > Kind::kLastSyncAction) continue;
      const Change change{entry.action, plat::fromField(entry.id, 256), plat::fromField(entry.*Kind::kSyncValue, 256),
                          sideOf(entry.*Kind::kSyncSide), (entry.*Kind::kSyncValue)[0] == 1};
      const std::wstring why = Apply(change);
      if (why.empty()) continue;
      // An add names the record it makes; every other action the record it changes.
      const bool adds = change.action == SYNC_ADD_BEFORE || change.action == SYNC_ADD_AFTER;
      m_item.OutputMessage(
          VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
          plat::cutUtf16(vkt::wformat(L"[Error]: Cannot %s in %s: %s. Nothing was changed.",
                                      vkt::wformat(MediaSyncActionText(change.action), adds ? change.value : change.id),
                                      m_item.GetFullName(), why),
                         VKT_MESSAGE_UNITS),
          true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    // The chosen files land first: a record never names a copy that is
    // not there.
    if (const std::wstring why = copyChosenFiles(); !why.empty()) {
      m_item.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                           plat::cutUtf16(vkt::wformat(L"[Error]: Cannot take the chosen files into %s: %s. Nothing "
                                                       L"was changed.",
                                                       m_item.GetFullName(), why),
                                          VKT_MESSAGE_UNITS),
                           true);
      return VKT_ERR_UNSUCCESSFUL;
    }
    commit();
    return VKT_SUCCESS;
  }

  // The side an entry names: its number as text. Changes that need no side
  // carry none (an empty text).
  static std::optional<Side> sideOf(const WCHAR* text) {
    return SideFromNumber(std::wcstol(plat::fromField(text, 256).c_str(), nullptr, 10));
  }
  // The side an entry changes: a switch on or off is the customer's, the
  // ID of a record with a base side the base record's (`record`, null when
  // there is none), any other change the side it names.
  static std::optional<Side> changedSide(std::uint32_t action, const WCHAR* text, const Record* record) {
    if (action == SYNC_ENABLE || action == SYNC_DISABLE) return Side::Delta;
    if (action == SYNC_SET_ID) return record && !record->HasBase() ? Side::Delta : Side::Base;
    return sideOf(text);
  }
  // The sides the change list of `request` (sent with `command`) changes.
  static CXResBase::ChangeSides SidesOf(const Item& item, const _VKT_CMD_REQUEST& request, std::uint32_t command) {
    return XSidesOfList<Entry>(request, command, [&item](const Entry& entry) {
      const std::wstring id = plat::fromField(entry.id, 256);
      return std::pair{changedSide(entry.action, entry.*Kind::kSyncSide, item.GetRecord(id)), id};
    });
  }

 protected:
  // One entry as both kinds read it.
  struct Change {
    std::uint32_t action;
    std::wstring id;     // the record it changes; an add's anchor
    std::wstring value;  // the new ID, file, type or value
    std::optional<Side> side;
    bool on;  // the value's first unit is 1: the client mode on
  };

  explicit XMediaSyncCopy(Item& item) : m_item(item) {
    for (const Record* record : item.m_records) {
      m_owned.push_back(std::make_unique<Record>(*record));
      m_seq.push_back(m_owned.back().get());
      m_index[record->GetID()] = m_seq.back();
    }
  }

  // Why `change` stops the run; empty when it applied.
  virtual std::wstring Apply(const Change& change) = 0;

  // The changes both kinds make alike: delete, enable, disable, a new media
  // file, the list type and the values of a side.
  std::wstring applyCommon(const Change& change) {
    Record* record = find(change.id);
    if (!record) return kNoRecord;
    const std::optional<Side> side = change.side;
    switch (change.action) {
      case SYNC_REMOVE: {
        if (side != Side::Base && side != Side::Delta) return kNoSide;
        std::wstring media;
        if (m_item._MediaFileOf(*record, *side, media) == VKT_SUCCESS) m_deletes.push_back({change.id, media});
        // The customize side of a record with a base file goes; any other
        // record goes whole.
        std::wstring baseFile;
        if (side == Side::Delta && record->GetAttribute(Side::Base, L"file", baseFile, false) && !baseFile.empty())
          revertDelta(*record, true);
        else
          remove(record);
        return {};
      }
      case SYNC_ENABLE:
      case SYNC_DISABLE:
        record->SetDisabled(change.action == SYNC_DISABLE);
        revertDelta(*record, false);
        return {};
      case SYNC_SET_FILE:
        if (side != Side::Base && side != Side::Delta) return kNoSide;
        return setFile(*record, *side, change.value);
      case SYNC_SET_TYPE: {
        const typename Kind::ListType type = listTypeOf(change.value);
        if (side == Side::Base || side == Side::Delta) record->SetBaseType(type);
        if (side == Side::Delta) record->SetDeltaType(type);
        return {};
      }
      default: setSideValue(*record, change.action, side, change.value, change.on); return {};
    }
  }
  // A new record `change.value` before or after `change.id` (the side's way
  // of matching: exact for the base, case ignored for the delta). An ID the
  // item holds already is skipped on both sides (`added` null); new IDs
  // become file names (record .cus files, export folders), so one that
  // cannot be is refused.
  std::wstring addRecord(const Change& change, Record*& added) {
    added = nullptr;
    const std::optional<Side> side = change.side;
    if (side != Side::Base && side != Side::Delta) return kNoSide;
    const std::wstring& id = change.value;
    if (find(id)) return {};
    if (!XIsValidNodeName(id)) return notAnId(id);
    auto where = side == Side::Base ? std::find_if(m_seq.begin(), m_seq.end(),
                                                   [&](const Record* r) { return r->GetID() == change.id; })
                                    : findNoCase(change.id);
    if (where != m_seq.end() && change.action == SYNC_ADD_AFTER) ++where;
    m_owned.push_back(std::make_unique<Record>());
    added = m_owned.back().get();
    added->SetAttribute(*side, L"id", id);
    m_seq.insert(where, added);
    m_index[id] = added;
    return {};
  }
  // The record `change.id` under the ID `change.value`, placed by `place`
  // (taken out of the sequence, it goes back where `place` answers). A new
  // ID held by another record, or one that cannot be a file name, stops the
  // run (nothing is lost from the index).
  template <class Place>
  std::wstring renameRecord(const Change& change, Place place) {
    Record* record = find(change.id);
    if (!record) return kNoRecord;
    const std::wstring& id = change.value;
    if (Record* holder = find(id); holder && holder != record)
      return vkt::wformat(L"the record %s holds the ID %s already", holder->GetID(), id);
    if (!XIsValidNodeName(id)) return notAnId(id);
    remove(record);
    record->SetAttribute(Side::Base, L"id", id);
    m_seq.insert(place(id), record);
    m_index[id] = record;
    return {};
  }

  Record* find(const std::wstring& id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : it->second;
  }
  typename Seq::iterator position(const Record* record) { return std::find(m_seq.begin(), m_seq.end(), record); }
  typename Seq::iterator findNoCase(const std::wstring& id, const Record* skip = nullptr) {
    return std::find_if(m_seq.begin(), m_seq.end(),
                        [&](const Record* r) { return r != skip && plat::equalsNoCase(r->GetID(), id); });
  }
  // The ID of the record now before this one (empty at the front).
  std::wstring before(const Record* record) {
    auto at = position(record);
    return at == m_seq.begin() ? std::wstring() : (*(at - 1))->GetID();
  }
  void remove(Record* record) {
    m_seq.erase(position(record));
    m_index.erase(record->GetID());
  }

  static inline const std::wstring kNoRecord = L"the item holds no record of that ID";
  static inline const std::wstring kNoSide = L"the change names neither the base nor the customize side";

  Item& m_item;
  std::vector<std::unique_ptr<Record>> m_owned;
  Seq m_seq;
  std::map<std::wstring, Record*> m_index;

 private:
  static std::wstring notAnId(const std::wstring& id) {
    return vkt::wformat(
        L"\"%s\" cannot be a record ID: an ID names files, so it is not empty, \".\" or \"..\" and "
        L"holds no separator, \":\" or control character",
        id);
  }
  static typename Kind::ListType listTypeOf(const std::wstring& value) {
    if constexpr (std::is_same_v<typename Kind::ListType, std::wstring>)
      return value;
    else
      return static_cast<typename Kind::ListType>(std::wcstol(value.c_str(), nullptr, 10));
  }
  // The customize side of a record drops its media file, texts, type and
  // options; `whole` drops every value of it and its file list too (a
  // delete), else the client mode and the other values stay (a switch).
  static void revertDelta(Record& record, bool whole) {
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
  // The changes of one value on a side. A side number that names no side
  // sets nothing.
  static void setSideValue(Record& record, std::uint32_t action, std::optional<Side> side, const std::wstring& value,
                           bool clientModeOn) {
    if (!side) return;
    if (action == SYNC_ADD_OPTION) record.AddCompileOption(*side, value, 1);
    if (action == SYNC_REMOVE_OPTION) record.RemoveCompileOption(*side, value);
    const wchar_t* name = action == SYNC_SET_TEXT_ID          ? L"text_id"
                          : action == SYNC_SET_DESCRIPTION    ? L"description"
                          : action == SYNC_SET_CLIENT_MODE    ? L"ec"
                          : action == SYNC_SET_CONVERT_FORMAT ? L"rd_flag"
                                                              : nullptr;
    if (name != nullptr)
      record.SetAttribute(*side, name, action == SYNC_SET_CLIENT_MODE ? (clientModeOn ? L"true" : L"false") : value);
  }
  // The side's media file of `record` becomes `chosen`. Over an existing
  // media file the chosen one replaces its content (under the chosen
  // extension); else the record names the chosen file, stored relative to
  // the side's media folder. A file from elsewhere is copied in first, under
  // its own name: the record never names a file outside its project's
  // folder, and the copy is the command's, so a customization that does not
  // take takes it back.
  std::wstring setFile(Record& record, Side side, const std::wstring& chosen) {
    std::wstring folder;
    if (m_item.GetMediaFolder(side, folder) != VKT_SUCCESS || folder.empty())
      return L"the item's media folder of that side cannot be formed";
    std::wstring target;
    if (m_item._MediaFileOf(record, side, target) == VKT_SUCCESS) {
      const std::size_t dotTarget = target.rfind(L'.');
      const std::size_t dotChosen = chosen.rfind(L'.');
      if (dotTarget == std::wstring::npos || dotChosen == std::wstring::npos)
        return vkt::wformat(
            L"the chosen file %s or the record's file %s has no extension, and the chosen file "
            L"replaces the record's under its own extension",
            chosen, target);
      const std::wstring ext = chosen.substr(dotChosen);
      if (!plat::equalsNoCase(target.substr(dotTarget), ext)) {
        target = target.substr(0, dotTarget) + ext;
        std::wstring name;
        if (!media_io::RelativeToFolder(folder, target, name))
          return vkt::wformat(L"the record's file %s lies outside the media folder %s", target, folder);
        std::wstring oldFile;
        record.GetAttribute(side, L"file", oldFile);
        // The image kind keeps its customize file list as it is.
        if (side == Side::Base || Kind::kSyncRenamesDeltaFiles) record.RemoveFile(side, oldFile, name);
        record.SetAttribute(side, L"path", L"");
        record.SetAttribute(side, L"file", name);
      }
      m_copies.emplace_back(chosen, target);
      return {};
    }
    std::wstring name;
    if (!media_io::RelativeToFolder(folder, chosen, name)) {
      const std::wstring native = plat::toNativeSeparators(chosen);
      name = native.substr(native.rfind(L'/') + 1);
      if (name.empty() || name == L"." || name == L"..") return vkt::wformat(L"%s names no file", chosen);
      // A file of that name in the folder may be another record's: it is
      // never written over. The same bytes need no copy.
      const std::wstring target = folder + L"/" + name;
      const auto pending = std::find_if(m_copies.begin(), m_copies.end(),
                                        [&](const auto& copy) { return plat::equalsNoCase(copy.second, target); });
      if (const std::optional<std::wstring> found = plat::findExisting(target)) {
        if (!sameBytes(chosen, *found))
          return vkt::wformat(
              L"the media folder %s holds another file named %s already, which is not written over: choose that "
              L"file, or give the chosen one another name",
              folder, name);
      } else if (pending == m_copies.end()) {
        m_copies.emplace_back(chosen, target);
      } else if (!sameBytes(chosen, pending->first)) {
        return vkt::wformat(L"another file named %s is taken into the media folder %s by this change already", name,
                            folder);
      }
    }
    placeFile(record, side, name);
    return {};
  }
  // The record names the file `name` (relative to the side's media folder)
  // on `side`: the image kind and a base record's first customize file keep
  // the whole name in "file"; a melody otherwise keeps its folders in
  // "path".
  static void placeFile(Record& record, Side side, const std::wstring& name) {
    const std::size_t cut =
        Kind::kSyncSplitsPath && !(record.HasBase() && side == Side::Delta) ? name.rfind(L'\\') : std::wstring::npos;
    const std::wstring file = cut == std::wstring::npos ? name : name.substr(cut + 1);
    record.SetAttribute(side, L"path", cut == std::wstring::npos ? std::wstring() : name.substr(0, cut));
    record.SetAttribute(side, L"file", file);
    record.AddFile(side, file, L"");
  }
  // The copies become the item's records; the old ones go, and so do the
  // copies a delete took out; the media files of deleted records are noted
  // to go after the item's next successful save. Then the media copies run.
  void commit() {
    m_item.m_pendingDeletes.Note(m_deletes);
    for (Record* old : m_item.m_records) delete old;
    m_item.m_records.clear();
    m_item.m_index.clear();
    const std::set<const Record*> kept(m_seq.begin(), m_seq.end());
    for (auto& owned : m_owned) {
      if (!kept.count(owned.get())) continue;
      Record* record = owned.release();
      m_item.m_index[record->GetID()] = record;
    }
    for (Record* record : m_seq) m_item.m_records.push_back(record);
  }
  // The chosen files copied to where the records will name them; why not,
  // with the copies this run made taken back. What it made is the
  // command's: a first customization that does not take takes it back.
  std::wstring copyChosenFiles() {
    plat::CreationJournal journal;
    for (const auto& [source, target] : m_copies) {
      const std::wstring native = plat::toNativeSeparators(target);
      const std::optional<std::wstring> existing = plat::findExisting(source);
      std::wstring why = existing ? std::wstring() : L"It is not there.";
      const std::size_t cut = native.rfind(L'/');
      if (why.empty() && cut != std::wstring::npos && !plat::createDirectories(native.substr(0, cut)))
        why = L"Its folder cannot be made.";
      if (why.empty() && *existing != native && !plat::copyFile(*existing, native, true, &why) && why.empty())
        why = L"It cannot be copied.";
      if (why.empty()) continue;
      journal.takeBack();
      return vkt::wformat(L"%s cannot be copied to %s. %s", source, native, why);
    }
    return {};
  }
  static bool sameBytes(const std::wstring& one, const std::wstring& other) {
    std::string a, b;
    return plat::readFile(one, a) && plat::readFile(other, b) && a == b;
  }

  std::vector<XNamedFile> m_deletes;                            // media files of deleted records, with their IDs
  std::vector<std::pair<std::wstring, std::wstring>> m_copies;  // source, target
};
