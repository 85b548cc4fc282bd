// CXMediaRecordItem: the record list an image, melody or boot item keeps,
// written once. A kind is described by a small struct (`Kind`):
//
//   using Item = CXImageItem;            // the item class (complete where used)
//   using Record = CXImageRecord;        // its record
//   using ListType = std::wstring;       // what names a record's list
//   using Info = _VKT_IMAGE_RECORDINFO;  // the reply record, for kinds with
//                                        // record commands (the item then has
//                                        // FillRecordInfo(record, mode, info))
//   static constexpr XMediaKindTraits kTraits{...};
//
// The frame holds the records (owned, in their order) with an index by ID,
// reads record elements of the base and customize files, and keeps what it
// could not load as it was read: a base record whose ID is taken, a
// customize record given twice for one ID, a customize record whose base ID
// is gone. Every save writes the kept records back in their places, and the
// category refuses a build over the item (HasUnloadedParts).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/wformat.h"
#include "model/core/xml_holders.h"
#include "model/core/xsearch.h"
#include "model/core/xunread.h"
#include "model/media/media_record_io.h"
#include "model/media/xmediaitembase.h"
#include "model/solution/xsolution.h"
#include "platform/text.h"

// What tells the kinds' records apart.
struct XMediaKindTraits {
  const wchar_t* deltaWord;    // the customize file's word in messages ("customize")
  const wchar_t* mediaFolder;  // the project's media folder ("image")
  bool refuseEscape;           // media names with ".." parts or an absolute form are refused
  bool rdFlag;                 // records carry "rd_flag"
  bool pureDelta;              // a customize record may add an ID of its own
  bool duplicateStops;         // a base ID given twice stops a stop-on-error load
  bool disabledIsDelta;        // Base lists leave disabled records out
  const wchar_t* loadFailed[2];  // the pane text of an item file that does not parse: base, customize
};

template <class Kind>
class XMediaSyncCopy;

template <class Kind>
class CXMediaRecordItem : public CXMediaItemBase {
 public:
  using Record = typename Kind::Record;
  using ListType = typename Kind::ListType;
  using RecordList = std::deque<Record*>;
  static constexpr XMediaKindTraits kTraits = Kind::kTraits;

  using CXMediaItemBase::CXMediaItemBase;
  ~CXMediaRecordItem() override { _Clear(); }

  const RecordList& GetRecords() const { return m_records; }
  Record* GetRecord(const std::wstring& id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : it->second;
  }
  bool HasMediaRecord(const std::wstring& id) const override { return GetRecord(id) != nullptr; }
  bool HasUnloadedParts() const override { return !m_keptRecords[0].Empty() || !m_keptRecords[1].Empty(); }
  // The records the customize file writes: changed or switched off.
  bool CustomizesRecord(const std::wstring& /*list*/, const std::wstring& id) const override {
    const Record* record = GetRecord(id);
    return record && (record->HasDelta() || record->IsDisabled());
  }
  bool CustomizesAnything() const override {
    return HasDeltaFile() &&
           (!m_keptRecords[1].Empty() || std::any_of(m_records.begin(), m_records.end(),
                                                     [](const Record* r) { return r->HasDelta() || r->IsDisabled(); }));
  }
  // The records kept as read, with the media folder their names resolve in.
  void ListUnread(XUnread& into) const override {
    for (Side side : {Side::Base, Side::Delta}) {
      std::wstring folder;
      std::vector<std::wstring> folders;
      if (GetMediaFolder(side, folder) == VKT_SUCCESS && !folder.empty()) folders.push_back(folder);
      into.AddRecords(this, side, m_keptRecords[side == Side::Delta ? 1 : 0], folders);
    }
  }

  // Record IDs in order: base without delta data, delta with delta data or
  // disabled, active all.
  VKT_RESULT _getRecordList(Side mode, std::vector<std::wstring>& ids) const {
    for (const Record* record : m_records) {
      const bool delta = record->HasDelta() || record->IsDisabled();
      const bool take = mode == Side::Base   ? !(kTraits.disabledIsDelta ? delta : record->HasDelta())
                        : mode == Side::Delta ? delta
                                    : mode == Side::Active;
      if (take) ids.push_back(record->GetID());
    }
    return VKT_SUCCESS;
  }
  // ----- media files ------------------------------------------------------------------------------
  // The record's media file of the mode (base, delta, or active: delta when the
  // item has a delta file and the file exists there, else base). Success
  // when it exists. On any failure before the path is formed `out` is
  // emptied; when only the file is missing it holds the computed path.
  VKT_RESULT GetMediaFullFileName(Side mode, const std::wstring& id, std::wstring& out) const {
    const Record* record = GetRecord(id);
    if (!record) {
      out.clear();
      return VKT_ERR_UNSUCCESSFUL;
    }
    return _MediaFileOf(*record, mode, out);
  }
  // Delta data, or a media file of its base values in the delta folder.
  bool IsDeltaRecord(const Record& record) const {
    if (record.HasDelta()) return true;
    std::wstring full;
    return _MediaFileOf(record, Side::Delta, full) == VKT_SUCCESS;
  }

  // Outside TW3 mode always; in TW3 mode when "ec" of the mode is "true"
  // (case ignored).
  static bool IsClientModeRecord(Side mode, const Record& record) {
    if (!CXSolution::IsTW3Mode()) return true;
    std::wstring ec;
    record.GetAttribute(mode, L"ec", ec);
    return plat::equalsNoCase(ec, L"true");
  }

  // The IDs on `mode` of the records `wanted` takes, in record order: a
  // switched-off record only on the base side, and with `clientModeFilter`
  // only the client-mode records.
  template <class Wanted>
  VKT_RESULT _RecordIDs(Side mode, bool clientModeFilter, std::vector<std::wstring>& ids, Wanted&& wanted) const {
    for (const Record* record : m_records) {
      if (!wanted(*record)) continue;
      if (record->IsDisabled() && mode != Side::Base) continue;
      if (clientModeFilter && !IsClientModeRecord(mode, *record)) continue;
      std::wstring id;
      if (record->GetAttribute(mode, L"id", id)) ids.push_back(id);
    }
    return VKT_SUCCESS;
  }

  // Every file the records' lists name on the sides asked, in the item's
  // media folder of that side, and the files of records deleted since the
  // last save (the item's file still names them).
  void ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) override {
    for (Side side : {Side::Base, Side::Delta}) {
      std::wstring folder;
      if (!(side == Side::Base ? base : customize) || GetMediaFolder(side, folder) != VKT_SUCCESS || folder.empty())
        continue;
      for (const Record* record : m_records) media_io::NamedMediaFiles(folder, *record, side, out);
    }
    m_pendingDeletes.ListInto(out);
  }
  // The media files of deleted records go once the item's save succeeded.
  VKT_RESULT Save(const wchar_t* file = nullptr) override {
    return m_pendingDeletes.AfterSave(*this, CXMediaItemBase::Save(file));
  }

  int Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
             int depth) override {
    return media_io::SearchItem(*this, m_records, pattern, output, matchCase, wholeWord, depth);
  }
  VKT_RESULT _SaveBase(const std::wstring& file) override { return _SaveSide(false, file); }
  VKT_RESULT _SaveDelta(const std::wstring& file) override { return _SaveSide(true, file); }

  // ----- the record commands ---------------------------------------------------------------------
  // Every record ID, 1024 units each.
  VKT_RESULT _getRecordListCMD(void* reply, std::uint32_t replySize) {
    if (!_WriteNameFields(reply, replySize, m_records, 1024, [](const Record* record) { return record->GetID(); }))
      return media_io::ReplyTooSmall(reply, replySize, vktReplyBytesNeeded(m_records.size(), 2048));
    return VKT_SUCCESS;
  }
  VKT_RESULT _getRecordListCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
    return _getRecordListCMD(reply, replySize);
  }
  // The reply records of every record a query of the mode answers.
  VKT_RESULT _getRecordAllCMD(Side mode, void* reply, std::uint32_t replySize) {
    using Info = typename Kind::Info;
    std::uint64_t count = 0;
    for (const Record* record : m_records)
      if (_Selected(*record, mode)) ++count;
    if (!_WriteReplyCount(reply, replySize, count, sizeof(Info)))
      return media_io::ReplyTooSmall(reply, replySize, vktReplyBytesNeeded(count, sizeof(Info)));
    std::uint8_t* out = vktReplyRecords(reply);
    for (const Record* record : m_records) {
      if (!_Selected(*record, mode)) continue;
      Info info;
      _Fill(*record, mode, info);
      std::memcpy(out, &info, sizeof(info));
      out += sizeof(info);
    }
    return VKT_SUCCESS;
  }
  VKT_RESULT _getRecordAllCMD(_VKT_CMD_REQUEST*, Side mode, void* reply, std::uint32_t replySize) {
    return _getRecordAllCMD(mode, reply, replySize);
  }
  // The reply record of the ID the request names, after a 32-byte header.
  VKT_RESULT _getRecordCMD(_VKT_CMD_REQUEST* request, Side mode, void* reply, std::uint32_t replySize) {
    using Info = typename Kind::Info;
    const Record* record = GetRecord(plat::fromField(vktArgText(*request), 1024));
    if (!record || !_Selected(*record, mode)) return VKT_ERR_UNSUCCESSFUL;
    const std::uint64_t needed = 32 + sizeof(Info);
    if (!reply || replySize < needed) return media_io::ReplyTooSmall(reply, replySize, needed);
    Info info;
    _Fill(*record, mode, info);
    std::memcpy(vktReplyRecords(reply), &info, sizeof(info));
    return VKT_SUCCESS;
  }

 protected:
  // The whole text of the base or customize file.
  virtual std::string _FileText(bool delta) = 0;

  VKT_RESULT _MediaFileOf(const Record& record, Side mode, std::wstring& out) const {
    return media_io::ItemMediaFile(*this, record, mode, kTraits.mediaFolder, kTraits.refuseEscape, out);
  }

  void _Clear() {
    for (Record* record : m_records) delete record;
    m_records.clear();
    m_index.clear();
  }
  void _Insert(Record* record, typename RecordList::iterator where) {
    m_records.insert(where, record);
    m_index[record->GetID()] = record;
  }

  // Before the records of a file are read: its kept records go.
  void _BeginRecords(bool delta) {
    m_keptRecords[delta ? 1 : 0].Clear();
    m_deltaIds.clear();
    if (!delta) m_leavingIds.clear();
  }
  // Each of the `count` record_list elements of `lists`, in document order,
  // with its "type" and "start": each(list, type, start). A list without
  // either attribute stops the walk with the item-file fault naming what is
  // missing; an answer of `each` other than VKT_SUCCESS stops it too, and is
  // the walk's answer.
  template <typename Each>
  VKT_RESULT _ForEachRecordList(XmlNodeList* lists, long count, const std::wstring& file, Each each) {
    for (long i = 0; i < count; ++i) {
      XmlNodeHolder list;
      if (!XmlDom_getListItem(lists, i, &list.node) || !list.node) continue;
      std::wstring start, type;
      if (!XmlDom_getAttribute(list.node, L"start", start) || !XmlDom_getAttribute(list.node, L"type", type))
        return _ItemFileFault(file, XLacksAttribute(list.node, L"record_list", {L"start", L"type"}));
      const VKT_RESULT answer =
          each(list.node, type, static_cast<std::int32_t>(std::wcstol(start.c_str(), nullptr, 10)));
      if (answer != VKT_SUCCESS) return answer;
    }
    return VKT_SUCCESS;
  }
  // Every "record" child of a record_list element, in document order,
  // through _ReadRecordElement; stops at the first failure.
  VKT_RESULT _ReadListRecords(bool delta, XmlNode* list, const std::wstring& group, const ListType& listType) {
    XmlListHolder children;
    long count = 0;
    if (!XmlDom_getChildNodes(list, &children.list, &count)) return VKT_SUCCESS;
    std::wstring after;  // the last record of this list that loaded
    for (long i = 0; i < count; ++i) {
      XmlNodeHolder child;
      std::wstring name;
      if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) continue;
      if (!XmlDom_getNodeName(child.node, name) || name != L"record") continue;
      const VKT_RESULT read = _ReadRecordElement(delta, group, listType, child.node, after);
      if (VKT_FAILED(read)) return read;
    }
    return VKT_SUCCESS;
  }
  // Reads one record element of list `group` (typed `listType`); a record
  // that did not load is kept after `after`, the last one of the list that
  // did. Answers a failure that stops the load.
  VKT_RESULT _ReadRecordElement(bool delta, const std::wstring& group, const ListType& listType, XmlNode* element,
                                std::wstring& after) {
    // The ID names the record's .cus file and export folder; the media
    // names are copied by the editors and the exports.
    if (const std::wstring leaves = _LeavingRecordValue(element, GetFilePath(delta ? Side::Delta : Side::Base),
                                                        {{L"id", XPathPart::kName},
                                                         {L"path", XPathPart::kBelow},
                                                         {L"file", XPathPart::kBelow},
                                                         {L"file_list/file", XPathPart::kBelow}});
        !leaves.empty()) {
      media_io::KeepRecord(m_keptRecords[delta ? 1 : 0], group, after, element);
      std::wstring refused;
      if (!delta && media_io::ChildText(element, L"id", refused)) m_leavingIds.insert(refused);
      return _Post(VKT_SEVERITY_ERROR, leaves);
    }
    std::wstring id;
    media_io::ChildText(element, L"id", id);
    bool keep = !delta && !id.empty() && GetRecord(id) != nullptr;
    const VKT_RESULT read = delta ? _LoadDeltaRecord(listType, element, keep) : _LoadRecord(listType, element);
    if (VKT_FAILED(read)) {
      // A record without an element the reader requires names it.
      const std::wstring lacks = read == VKT_ERR_USER_CANCEL ? std::wstring() : media_io::RecordLacks(element);
      return lacks.empty() ? read : _ItemFileFault(GetFilePath(delta ? Side::Delta : Side::Base), lacks);
    }
    if (keep)
      media_io::KeepRecord(m_keptRecords[delta ? 1 : 0], group, after, element);
    else if (!id.empty() && GetRecord(id))
      after = id;
    return VKT_SUCCESS;
  }

  // A base record: posted and left unread when its ID is taken.
  VKT_RESULT _LoadRecord(const ListType& listType, XmlNode* element) {
    bool listed = false;
    if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    const Side side = HasDeltaFile() ? Side::Delta : Side::Base;
    std::unique_ptr<Record> record = _NewRecord(listType);
    std::wstring id;
    if (!media_io::ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
    record->SetAttribute(side, L"id", id);
    if (GetRecord(id)) {
      const std::wstring text = vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id);
      if (kTraits.duplicateStops && Client_isStopOnError()) {
        _Post(VKT_SEVERITY_ERROR, text);
        return VKT_ERR_UNSUCCESSFUL;
      }
      return _Post(VKT_SEVERITY_ERROR, text);
    }
    if (media_io::ReadValues(*this, *record, side, element, id, kTraits.rdFlag) != VKT_SUCCESS)
      return VKT_ERR_UNSUCCESSFUL;
    auto where = m_records.end();
    if (m_sortOnLoad)
      where = std::find_if(m_records.begin(), m_records.end(),
                           [&](const Record* other) { return XUtf16Less(id, other->GetID()); });
    _Insert(record.release(), where);
    return VKT_SUCCESS;
  }

  // A customize record. One given twice for an ID, or one whose base ID is
  // gone, is posted and (`keep`) left unread, so the save writes it back as
  // it was read; with stop-on-error it stops the load.
  VKT_RESULT _LoadDeltaRecord(const ListType& listType, XmlNode* element, bool& keep) {
    const bool stop = Client_isStopOnError();
    // A reported problem: posted now, or (stop-on-error) posted as the load fails.
    auto report = [&](const std::wstring& text) {
      if (_Post(VKT_SEVERITY_ERROR, text) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
      return stop ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
    };
    const std::wstring word = kTraits.deltaWord;
    bool listed = false;
    if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
    std::wstring id;
    if (!media_io::ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
    if (commIsDummyID(id)) return VKT_SUCCESS;
    Record* record = GetRecord(id);
    if (!m_deltaIds.insert(id).second) {
      keep = true;
      return report(vkt::wformat(L"[Error][%s]: : Duplicate %s resource %s.\r\n", GetName(), word, id));
    }
    std::wstring flag;
    if (!XmlDom_getAttribute(element, L"flag", flag)) {
      const VKT_RESULT r = report(
          vkt::wformat(L"[Error][%s]: : Invalid %s record, %s, without flag attribute.\r\n", GetName(), word, id));
      if (r != VKT_SUCCESS) return r;
      flag = L"delta";
    }
    std::unique_ptr<Record> created;
    if (!record && m_leavingIds.count(id)) {
      // Its base record is kept unloaded: this one stays as read with it,
      // never taken for a record of the customer project's own.
      keep = true;
      return report(
          vkt::wformat(L"[Error][%s]: : The base record of %s resource %s did not load.\r\n", GetName(), word, id));
    }
    if (!record) {
      // A record the customer project added itself (a pure delta) comes
      // back as one where the kind has them; else its base ID is gone.
      if (!kTraits.pureDelta || flag == L"disable") {
        keep = true;
        return report(vkt::wformat(L"[Error][%s]: : Load %s resource %s fail! Logic error!\r\n", GetName(), word, id));
      }
      created = _NewRecord(listType);
      created->SetAttribute(Side::Delta, L"id", id);
      record = created.get();
    }
    _SetDeltaList(*record, listType);
    if (flag == L"disable") {
      record->SetDisabled(true);
      return VKT_SUCCESS;
    }
    if (media_io::ReadValues(*this, *record, Side::Delta, element, id, kTraits.rdFlag) != VKT_SUCCESS)
      return VKT_ERR_UNSUCCESSFUL;
    if (created) _Insert(created.release(), m_records.end());
    std::wstring after;
    if (!XmlDom_getAttribute(element, L"insert_after", after) || after.empty()) {
      // A pure delta without anchor stands at the end.
      if (!record->HasBase()) _MoveBehind(record, m_records.end());
      return VKT_SUCCESS;
    }
    auto isAnchor = [&](const Record* other) { return other->GetID() == after; };
    if (std::any_of(m_records.begin(), m_records.end(), isAnchor)) {
      record->SetInsertAfter(after);
      if (id != after) _MoveBehind(record, std::find_if(m_records.begin(), m_records.end(), isAnchor));
      return VKT_SUCCESS;
    }
    _MoveBehind(record, m_records.end());
    return report(vkt::wformat(L"[Error][%s]: : Cannot find insert after ID %s for %s.\r\n", GetName(), after, id));
  }

  // The customize records of a list in the order of `ids`, each written by
  // `write` (which may write nothing), with the kept customize records of the
  // list at their places.
  template <class Write>
  void _AppendDeltaList(std::string& text, const std::wstring& group, const std::vector<std::wstring>& ids,
                        Write write) const {
    m_keptRecords[1].Merge(
        group, ids.size(), [&](std::size_t i) { return ids[i]; }, [&](std::size_t i) { write(ids[i]); },
        [&](const std::string& markup) { text += "\t\t" + markup + "\r\n"; });
  }

  RecordList m_records;                     // owned
  std::map<std::wstring, Record*> m_index;  // not owning
  // Records of the base (0) or customize (1) file that did not load, by list.
  media_io::KeptRecords m_keptRecords[2];
  // Base records stand in ID order as they load.
  bool m_sortOnLoad = false;
  // The media files of records a change list deleted, until the next save.
  XPendingFileDeletes m_pendingDeletes;

  // A change list's run works on copies of the records and hands them back.
  friend class XMediaSyncCopy<Kind>;

 private:
  // A new record of a list: the boot record takes its list at construction,
  // the others as their base type.
  static std::unique_ptr<Record> _NewRecord(const ListType& listType) {
    if constexpr (std::is_constructible_v<Record, ListType>) {
      return std::make_unique<Record>(listType);
    } else {
      auto record = std::make_unique<Record>();
      record->SetBaseType(listType);
      return record;
    }
  }
  static void _SetDeltaList(Record& record, const ListType& listType) {
    if constexpr (requires { record.SetListType(listType); })
      record.SetListType(listType);
    else
      record.SetDeltaType(listType);
  }
  bool _Selected(const Record& record, Side mode) const {
    switch (mode) {
      case Side::Base: return record.HasBase();
      case Side::Delta: return IsDeltaRecord(record);
      case Side::Active: return !record.IsDisabled();
      default: return false;
    }
  }
  // One reply record of the mode: the values every kind answers, then the
  // kind's own. Texts are cut to their fields; the option block is
  // allocated here (also for no options) and belongs to the receiver.
  template <class Info>
  void _Fill(const Record& record, Side mode, Info& info) const {
    std::memset(&info, 0, sizeof(info));
    std::wstring value;
    record.GetAttribute(mode, L"id", value);
    plat::copyToField(info.id, 256, value);
    std::wstring file;
    GetMediaFullFileName(mode, record.GetID(), file);
    plat::copyToField(info.file, 512, file);
    record.GetAttribute(mode, L"text_id", value);
    plat::copyToField(info.text_id, 256, value);
    record.GetAttribute(mode, L"description", value);
    plat::copyToField(info.description, 1024, value);
    record.GetAttribute(mode, L"ec", value);
    info.ec = plat::equalsNoCase(value, L"true") ? 1 : 0;
    std::vector<std::wstring> options;
    record.GetCompileOptionList(mode, options);
    info.options = media_io::OptionBlock(options, info.optionCount);
    info.disabled = record.IsDisabled() ? 1 : 0;
    static_cast<const typename Kind::Item&>(*this).FillRecordInfo(record, mode, info);
  }
  // Moves a record of the list to stand behind `anchor` (end: last).
  void _MoveBehind(Record* record, typename RecordList::iterator anchor) {
    const bool last = anchor == m_records.end();
    const std::wstring anchorId = last ? std::wstring() : (*anchor)->GetID();
    m_records.erase(std::find(m_records.begin(), m_records.end(), record));
    if (last) {
      m_records.push_back(record);
      return;
    }
    auto at = std::find_if(m_records.begin(), m_records.end(), [&](const Record* r) { return r->GetID() == anchorId; });
    m_records.insert(at + 1, record);
  }
  VKT_RESULT _SaveSide(bool delta, const std::wstring& file) {
    if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(delta ? m_deltaFile : m_baseFile, 16383),
                      true) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    return _SaveFileText(delta, file, _FileText(delta));
  }

  std::set<std::wstring> m_deltaIds;  // IDs read from the customize file so far
  std::set<std::wstring> m_leavingIds;  // base records kept for a value that leaves its folder
};
