// XMediaSyncCopy: the working copy a change list of the image or melody
// editor runs on. A list applies all or nothing (the editors resend their
// whole list after a failed save, so a half-applied list would add records
// twice): the run changes copies of the item's records and the item takes
// them only when every entry applied; the media copies run after that.
#pragma once

#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/core/xfile_keepers.h"
#include "model/media/vkt_media_sync.h"
#include "model/solution/xcategory.h"
#include "platform/fs.h"
#include "platform/text.h"

template <class Record>
class XMediaSyncCopy {
 public:
  using Seq = std::deque<Record*>;

  explicit XMediaSyncCopy(const Seq& records) {
    for (const Record* record : records) {
      m_owned.push_back(std::make_unique<Record>(*record));
      m_seq.push_back(m_owned.back().get());
      m_index[record->GetID()] = m_seq.back();
    }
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

 protected:
  // The changes of one value on a side that both kinds take alike; false for
  // any other action. A side number that names no side sets nothing.
  static bool setSideValue(Record& record, std::uint32_t action, std::optional<Side> side, const std::wstring& value,
                           bool clientModeOn) {
    if (action == SYNC_ADD_OPTION || action == SYNC_REMOVE_OPTION) {
      if (side && action == SYNC_ADD_OPTION) record.AddCompileOption(*side, value, 1);
      if (side && action == SYNC_REMOVE_OPTION) record.RemoveCompileOption(*side, value);
      return true;
    }
    const wchar_t* name = action == SYNC_SET_TEXT_ID          ? L"text_id"
                          : action == SYNC_SET_DESCRIPTION    ? L"description"
                          : action == SYNC_SET_CLIENT_MODE    ? L"ec"
                          : action == SYNC_SET_CONVERT_FORMAT ? L"rd_flag"
                                                              : nullptr;
    if (name == nullptr) return false;
    if (side)
      record.SetAttribute(*side, name, action == SYNC_SET_CLIENT_MODE ? (clientModeOn ? L"true" : L"false") : value);
    return true;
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
  // A new record `id` before or after `anchor` (the side's way of matching:
  // exact for the base, case ignored for the delta). An ID the item holds
  // already is skipped on both sides (true, `added` null); new IDs become
  // file names (record .cus files, export folders), so one that cannot be
  // is refused.
  bool addRecord(int action, Side side, const std::wstring& anchor, const std::wstring& id, Record*& added) {
    added = nullptr;
    if (side != Side::Base && side != Side::Delta) return false;
    if (find(id)) return true;
    if (!XIsValidNodeName(id)) return false;
    auto where = side == Side::Base ? std::find_if(m_seq.begin(), m_seq.end(), [&](const Record* r) { return r->GetID() == anchor; })
                           : findNoCase(anchor);
    if (where != m_seq.end() && action == SYNC_ADD_AFTER) ++where;
    m_owned.push_back(std::make_unique<Record>());
    added = m_owned.back().get();
    added->SetAttribute(side, L"id", id);
    m_seq.insert(where, added);
    m_index[id] = added;
    return true;
  }
  // The copies become the item's records; the old ones go, and so do the
  // copies a delete took out; the media files of deleted records are noted
  // in `deletes`, to go after the item's next successful save. Then the
  // media copies run.
  void commitInto(Seq& records, std::map<std::wstring, Record*>& index, XPendingFileDeletes& deletes) {
    deletes.Note(m_deletes);
    for (Record* old : records) delete old;
    records.clear();
    index.clear();
    const std::set<const Record*> kept(m_seq.begin(), m_seq.end());
    for (auto& owned : m_owned) {
      if (!kept.count(owned.get())) continue;
      Record* record = owned.release();
      index[record->GetID()] = record;
    }
    for (Record* record : m_seq) records.push_back(record);
    for (const auto& [source, target] : m_copies) {
      const std::wstring native = plat::toNativeSeparators(target);
      const std::size_t cut = native.rfind(L'/');
      if (cut != std::wstring::npos) plat::createDirectories(native.substr(0, cut));
      if (auto existing = plat::findExisting(source); existing && *existing != native)
        plat::copyFile(*existing, native, true);
    }
  }

  std::vector<std::unique_ptr<Record>> m_owned;
  Seq m_seq;
  std::map<std::wstring, Record*> m_index;
  std::vector<XNamedFile> m_deletes;                            // media files of deleted records, with their IDs
  std::vector<std::pair<std::wstring, std::wstring>> m_copies;  // source, target
};
