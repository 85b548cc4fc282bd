// CXVDDItem: the item file in its base and customize forms, loading,
// saving, the empty customize file, search and the record queries.
#include "model/vdd/xvdditem.h"

#include <algorithm>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "model/solution/xsourcexml.h"
#include "model/core/xrecordlogger.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

// Keeps a view-definition item in memory as two linked structures, an order list of IDs and a map
// from ID to record, and moves it between there and the item file's base and customize forms. A
// base load fills both structures, and a customize load then changes, disables or adds records on
// top, so the base has to be read first. Records that cannot be taken in are handed to the
// kept-record store, and BuildFileText weaves them back into the text that both saves write. The
// queries at the end resolve media paths and ID lists from the same two structures, so an ID in
// the order list needs its record in the map.
CXVDDItem::CXVDDItem(const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext)
    : CXSourceItem(VKT_CATE_VDD, fullName, parentContext) {}

// Looks the ID up by exact spelling and answers null when it is absent. The pointer is borrowed:
// the map owns the record, so it is valid just as long as the entry stays in m_records.
CXVDDRecord* CXVDDItem::GetRecord(const std::wstring& id) {
  auto it = m_records.find(id);
  return it == m_records.end() ? nullptr : it->second.get();
}

// Sorts by UTF-16 code units, so the order does not depend on a locale. The map is untouched, as
// it keeps its own order.
void CXVDDItem::_SortOrder() {
  std::stable_sort(m_order.begin(), m_order.end(), [](const std::wstring& a, const std::wstring& b) {
    return XUtf16Less(a, b);
  });
}

// Folds the searched ID once and each entry as it is compared, so "Main" finds "MAIN". Answers
// end() when nothing matches. Inserting into or erasing from m_order invalidates the iterator, as
// with any deque.
std::deque<std::wstring>::iterator CXVDDItem::_FindNoCase(const std::wstring& id) {
  const std::wstring folded = plat::foldCase(id);
  return std::find_if(m_order.begin(), m_order.end(),
                      [&](const std::wstring& entry) { return plat::foldCase(entry) == folded; });
}

std::deque<std::wstring>::iterator CXVDDItem::_FindExact(const std::wstring& id) {
  return std::find(m_order.begin(), m_order.end(), id);
}

// Any side other than Base takes the customize folder, Active included. Without a parent context
// the answer is empty, which _MediaFolder treats as a failure.
std::wstring CXVDDItem::_ContextFolder(Side side) const {
  const _VKT_FILE_CONTEXT* context = GetParentContext();
  if (!context) return {};
  return plat::toNativeSeparators(
      plat::fromField(side == Side::Base ? context->baseFolder : context->deltaFolder, 1024));
}

// Joins the global project's relative folder of the side to this item's own context folder. `out`
// is meant to be used only when the answer is true.
bool CXVDDItem::_MediaFolder(Side side, std::wstring& out) const {
  CXResBase* global = CXSolution::GetProject(nullptr);
  if (!global) return false;
  const Side kind = side == Side::Base ? Side::Base : Side::Delta;
  const std::wstring relative = plat::cutUtf16(global->GetRelativeFolder(kind), 259);
  const std::wstring context = _ContextFolder(side);
  if (context.empty()) return false;
  // An empty relative folder means the global project sits in the context folder itself, so there
  // is nothing to join.
  if (relative.empty()) {
    out = context;
    return true;
  }
  return commMakeAbsolutePathW(context, relative, out, 512);
}

// Folder "a" and file "b.vdf" give "vdf\a\b.vdf" below the side's media folder; without a folder
// it is "vdf\b.vdf". A folder that cannot be formed gives an empty name.
std::wstring CXVDDItem::_MediaFile(Side side, const std::wstring& folder, const std::wstring& file) const {
  std::wstring root;
  if (!_MediaFolder(side, root)) return {};
  std::wstring name;
  if (!commMakeAbsolutePathW(root, L"vdf\\" + (folder.empty() ? file : folder + L"\\" + file), name, 1024)) return {};
  return plat::resolvePath(name);
}

// The mode selects which attribute values are read, but the folder is made absolute against the
// base context folder in both modes.
std::wstring CXVDDItem::_HeaderFile(const CXVDDRecord& record, Side mode) const {
  std::wstring folder, file, absolute;
  record.GetAttribute(mode, L"hpath", folder);
  record.GetAttribute(mode, L"hfile", file);
  if (folder.empty() || !commMakeAbsolutePathW(_ContextFolder(Side::Base), folder, absolute, 512)) return {};
  return absolute + L"/" + file;
}

// Goes through the records in map order and does not skip disabled ones, so their files still
// count as named.
void CXVDDItem::ListNamedFiles(bool base, bool customize, std::vector<XNamedFile>& out) {
  for (const auto& [id, record] : m_records)
    for (Side side : {Side::Base, Side::Delta}) {
      // The customize side names a media file as the one-record reply shows it.
      if (!(side == Side::Base ? base : customize && _HasDeltaMedia(*record))) continue;
      // A record without a file name adds no media entry, since the path would otherwise name the
      // folder.
      std::wstring folder, file;
      record->GetAttribute(side, L"path", folder);
      record->GetAttribute(side, L"file", file);
      if (!file.empty()) out.push_back({id, _MediaFile(side, folder, file)});
      out.push_back({id, _HeaderFile(*record, side)});
    }
  // Files waiting for deletion are listed too, although their records have left the map.
  m_pendingDeletes.ListInto(out);
}

std::vector<std::wstring> CXVDDItem::_KeptRecordFolders() const {
  // A record's file is named below the vdf folder of either side.
  std::vector<std::wstring> folders;
  // A side whose media folder cannot be formed is left out, so the list can hold fewer than two
  // folders or none.
  for (Side side : {Side::Base, Side::Delta}) {
    std::wstring folder;
    if (_MediaFolder(side, folder)) folders.push_back(folder + L"/vdf");
  }
  return folders;
}

// ----- loading ---------------------------------------------------------------------------------

VKT_RESULT CXVDDItem::Load(const std::wstring& file) {
  // Sorting waits until the load has succeeded. While records are read, the list follows file
  // order and insert_after; a successful load replaces that with ID order, and the anchor lives on
  // in the record itself.
  const VKT_RESULT result = CXResBase::Load(file);
  if (!VKT_FAILED(result)) _SortOrder();
  return result;
}

// Reads one form of the item file: announce it, parse it, store its name, then pass the records
// one by one to the loader of that form. An answer other than success from a record ends the loop
// at once, and the records taken in before it stay loaded.
VKT_RESULT CXVDDItem::_ReadFile(const std::wstring& file, bool delta) {
  VKT_LOG(VKT_LOG_DEBUG, delta ? L"CXVDDItem::_LoadDelta" : L"CXVDDItem::_LoadBase", L"Load %s", file);
  if (OutputMessage(VKT_MSG_LOAD, 0, file, true) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  // The answer of _PostLoadError decides how the load ends: true means it failed, false means the
  // user cancelled.
  auto fail = [&](const std::wstring& text) {
    return _PostLoadError(text) ? VKT_ERR_UNSUCCESSFUL : VKT_ERR_USER_CANCEL;
  };
  // Reset by the base load alone. The customize load that follows adds its own kept records and
  // still needs the leaving IDs the base load gathered, which _LoadDeltaRecord asks for through
  // _IsLeavingId.
  if (!delta) {
    m_keptRecords.Clear();
    m_leavingIds.clear();
  }
  std::wstring reason;
  XmlDocHolder doc;
  doc.doc = XLoadModelFile(plat::resolvePath(file), 1, &reason, ReadTexts());
  if (!doc.doc)
    return fail(vkt::wformat(delta ? L"[Error] Load delta item file %s fail!\r\n%s"
                                   : L"[Error] Load item file %s fail!\r\n%s",
                             file, plat::cutUtf16(reason, 1023)));
  // The customize name is stored first, so the options of the file go to the customize side.
  if (delta)
    SetDeltaFile(file);
  else
    SetBaseFile(file);
  // A file without a readable record list is an error, while a list with no records loads as an
  // empty item.
  XmlListHolder records;
  long count = 0;
  if (!XmlDom_selectNodes(doc.doc, L"/xvdd/xdata/record_list/record", &records.list, &count))
    return fail(vkt::wformat(delta ? L"[Error][%s]: : Get record list fail! Invalid Delta Item file %s\r\n"
                                   : L"[Error][%s]: : Get record list fail! Invalid Item file %s\r\n",
                             GetName(), file));
  std::wstring previous;  // the record before, loaded or kept
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder record;
    if (!XmlDom_getListItem(records.list, i, &record.node) || !record.node) return VKT_ERR_UNSUCCESSFUL;
    const VKT_RESULT loaded = delta ? _LoadDeltaRecord(record.node, previous) : _LoadRecord(record.node, previous);
    if (loaded != VKT_SUCCESS) return loaded;
  }
  return VKT_SUCCESS;
}

// Keeping comes before reporting, so the element is already stored if the report ends the load.
// The result of _Report is passed on: success lets the load go on with the next record.
VKT_RESULT CXVDDItem::_KeepNameless(bool delta, XmlNode* element, std::wstring& previous) {
  // An empty ID would become an empty output name and move at the next
  // save: kept as read, like a record of a taken ID.
  if (_KeepRecord(delta ? L"delta" : L"base", element, previous) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  return _Report(vkt::wformat(L"[Error][%s]: : Resource without ID in %s.\r\n", GetName(),
                              GetFilePath(delta ? Side::Delta : Side::Base)));
}

// The checks run from no children, to no ID, to leaving record, to duplicate, and an element that
// passes them all becomes a record. A childless element is dropped without a message.
VKT_RESULT CXVDDItem::_LoadRecord(XmlNode* element, std::wstring& previous) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  std::wstring id;
  _ChildText(element, L"id", id);
  if (id.empty()) return _KeepNameless(false, element, previous);
  if (const std::wstring leaves = _LeavingSourceRecord(element, GetFilePath(Side::Base), false); !leaves.empty())
    return _KeepRecord(L"base", element, previous) == VKT_SUCCESS ? _Report(leaves) : VKT_ERR_UNSUCCESSFUL;
  if (m_records.count(id) != 0) {
    // The second record of an ID is kept as read: a save writes it back.
    if (_KeepRecord(L"base", element, previous, id) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    return _Report(vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id));
  }
  // Set once the ID is accepted, so a kept record read next is anchored to this one. With A, a
  // second A and B in the file, the second A is kept behind the first.
  previous = id;
  auto record = std::make_unique<CXVDDRecord>();
  record->SetAttribute(Side::Base, L"id", id);
  // The record is still owned locally here. If a value is lacking, it is discarded and neither the
  // order list nor the map has seen it.
  const wchar_t* lacking = nullptr;
  if (!_ReadValues(element, *record, Side::Base, &lacking))
    return _ItemFileFault(GetFilePath(Side::Base), _RecordLacks(id, lacking));
  // The side that receives the options depends on whether a customize file name is set at this
  // moment, so setting that name earlier or later changes where they land.
  _ReadOptions(element, *record, HasDeltaFile() ? Side::Delta : Side::Base);
  // List and map are filled together; GetRecordIDList fails on an ID that stands in the list
  // alone.
  m_order.push_back(id);
  m_records.emplace(id, std::move(record));
  return VKT_SUCCESS;
}

// Lays one customize record over what the base load left. An existing record is changed or
// disabled in place, and an unknown ID becomes a new record when its flag is "delta". Placeholder
// IDs are skipped, since BuildFileText generates them again.
VKT_RESULT CXVDDItem::_LoadDeltaRecord(XmlNode* element, std::wstring& previous) {
  if (!_HasChildren(element)) return VKT_SUCCESS;
  std::wstring id;
  _ChildText(element, L"id", id);
  if (id.empty()) return _KeepNameless(true, element, previous);
  if (commIsDummyID(id)) return VKT_SUCCESS;
  if (const std::wstring leaves = _LeavingSourceRecord(element, GetFilePath(Side::Delta), true); !leaves.empty())
    return _KeepRecord(L"delta", element, previous) == VKT_SUCCESS ? _Report(leaves) : VKT_ERR_UNSUCCESSFUL;
  // Customize values or the disabled state on an existing record show that this file has already
  // handled the ID.
  CXVDDRecord* existing = GetRecord(id);
  VKT_RESULT reported = VKT_SUCCESS;
  if (existing && (existing->HasDelta() || existing->IsDisabled())) {
    // A second customize record of an ID is kept as read, not laid over
    // the first.
    if (_KeepRecord(L"delta", element, previous, id) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    return _Report(vkt::wformat(L"[Error][%s]: : Duplicate delta resource %s.\r\n", GetName(), id));
  }
  previous = id;
  std::wstring flag;
  // A missing flag is reported and, if the load may go on, read as "delta".
  if (!XmlDom_getAttribute(element, L"flag", flag)) {
    reported = _Report(vkt::wformat(L"[Error][%s]: : Invalid delta record, %s, without flag attribute.\r\n",
                                    GetName(), id));
    if (reported != VKT_SUCCESS) return reported;
    flag = L"delta";
  }
  std::unique_ptr<CXVDDRecord> created;
  CXVDDRecord* record = existing;
  if (!existing) {
    if (flag == L"disable" || _IsLeavingId(id)) {
      // Kept as read, so the record switches off (or changes) its base
      // again once the base has it back.
      if (_KeepRecord(L"delta", element, previous) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
      return _Report(vkt::wformat(flag == L"disable" ? L"[Error][%s]: : Cannot find disabled record %s.\r\n"
                                                     : L"[Error][%s]: : The base record of delta resource %s did not "
                                                       L"load.\r\n",
                                  GetName(), id));
    }
    // This test applies to IDs without a record. For an existing record, any flag but "disable" is
    // read as changed values.
    if (flag != L"delta") {
      const VKT_RESULT answer = OutputMessage(
          VKT_MSG_LOAD, VKT_SEVERITY_ERROR,
          vkt::wformat(L"[Error][%s]: : Load delta resource %s fail! Logic error!\r\n", GetName(), id), true);
      return answer == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
    }
    // The new record gets its ID on the base side but no base file name. BuildFileText recognises
    // a customer's own record by that lack.
    created = std::make_unique<CXVDDRecord>();
    created->SetAttribute(Side::Base, L"id", id);
    record = created.get();
  } else if (flag == L"disable") {
    // The loader stops here without reading values, options or an anchor; a disabled record is
    // also written back without them.
    existing->SetDisabled(true);
    return VKT_SUCCESS;
  }
  const wchar_t* lacking = nullptr;
  if (!_ReadValues(element, *record, Side::Delta, &lacking))
    return _ItemFileFault(GetFilePath(Side::Delta), _RecordLacks(id, lacking));
  _ReadOptions(element, *record, Side::Delta);
  std::wstring after;
  XmlDom_getAttribute(element, L"insert_after", after);
  auto anchor = m_order.end();
  // The anchor has to be in the list already, as a base record or a customize record read earlier.
  // If it is not found and the load goes on, the record stores no anchor, and a new one goes to
  // the end.
  if (!after.empty()) {
    anchor = _FindExact(after);
    if (anchor != m_order.end()) {
      record->SetInsertAfter(after);
    } else {
      reported =
          _Report(vkt::wformat(L"[Error][%s]: : Cannot find insert after ID %s for %s.\r\n", GetName(), after, id));
      if (reported != VKT_SUCCESS) return reported;
    }
  }
  // A new record goes directly behind its anchor: with A, C in the list and B after A, the list
  // becomes A, B, C. An existing record keeps its place, even if it names an anchor. The iterator
  // is still valid because m_order has not changed since the search.
  if (created) {
    m_order.insert(anchor == m_order.end() ? m_order.end() : anchor + 1, id);
    m_records.emplace(id, std::move(created));
  }
  return VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------

std::string CXVDDItem::BuildFileText(bool delta) {
  std::string text;
  _AppendThe1stLine(text);
  text += "<xvdd>\r\n<xheader>\r\n</xheader>\r\n";
  if (delta) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n\t<record_list>\r\n";
  const std::wstring empty[4];
  if (!delta) {
    std::vector<std::wstring> written;
    // Records that exist on the customize side alone are left out, so a base save does not carry a
    // customer's additions into the base file.
    for (const std::wstring& id : m_order)
      if (const CXVDDRecord* record = GetRecord(id); record && record->HasBase()) written.push_back(id);
    _AppendWithKept(text, L"base", written, [&](const std::wstring& id) {
      const CXVDDRecord* record = GetRecord(id);
      std::wstring values[4];
      for (int i = 0; i < 4; ++i) record->GetAttribute(Side::Base, kValueNames[i], values[i]);
      std::vector<std::wstring> options;
      record->GetCompileOptionList(Side::Base, options);
      text += "\t\t<record>\r\n";
      _AppendRecordBody(text, id, values, options);
    });
  } else {
    // Works on a copy of the order list, so the placeholder IDs are sorted in among the real ones
    // without entering m_order.
    std::vector<std::wstring> ids(m_order.begin(), m_order.end());
    commGetDummyIDList(L"", 0, ids);
    std::stable_sort(ids.begin(), ids.end(), [](const std::wstring& a, const std::wstring& b) {
      return XUtf16Less(a, b);
    });
    // A record the customer project added is written even before any
    // value of its own is set: it has no base file to come from.
    const auto ownRecord = [](const CXVDDRecord& record) {
      std::wstring baseFile;
      record.GetAttribute(Side::Base, L"file", baseFile, false);
      return baseFile.empty();
    };
    std::vector<std::wstring> written;
    for (const std::wstring& id : ids) {
      const CXVDDRecord* record = GetRecord(id);
      // An ID with a record is written if it is disabled, changed or the customer's own; an
      // untouched base record is omitted. An ID without a record is written only if it is a
      // placeholder.
      if (record ? record->IsDisabled() || record->HasDelta() || ownRecord(*record) : commIsDummyID(id))
        written.push_back(id);
    }
    _AppendWithKept(text, L"delta", written, [&](const std::wstring& id) {
      const CXVDDRecord* record = GetRecord(id);
      if (!record) {
        text += "\t\t<record flag=\"delta\" insert_after=\"\">\r\n";
        // Tested before the customize values, so a record that is disabled and also has such
        // values is written without them.
        _AppendRecordBody(text, id, empty, {});
      } else if (record->IsDisabled()) {
        text += "\t\t<record flag=\"disable\">\r\n";
        _AppendRecordBody(text, id, empty, {});
      } else {
        std::wstring values[4];
        for (int i = 0; i < 4; ++i) record->GetAttribute(Side::Delta, kValueNames[i], values[i]);
        std::vector<std::wstring> options;
        record->GetCompileOptionList(Side::Delta, options);
        text += "\t\t<record flag=\"delta\" insert_after=\"" + ToModelAttribute(record->GetInsertAfter()) + "\">\r\n";
        _AppendRecordBody(text, id, values, options);
      }
    });
  }
  text += "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
  return text;
}

// Sorts first because the base form is written in list order. The customize form sorts its own
// copy and needs no such step.
VKT_RESULT CXVDDItem::_SaveBase(const std::wstring& file) {
  _SortOrder();
  return _SaveFileText(false, file, BuildFileText(false));
}

VKT_RESULT CXVDDItem::_SaveDelta(const std::wstring& file) { return _SaveFileText(true, file, BuildFileText(true)); }

// The base class saves first, as its result is an argument of AfterSave, which uses it to decide
// about the pending media files.
VKT_RESULT CXVDDItem::Save(const wchar_t* file) {
  // A media file something else of the solution still names stays.
  return m_pendingDeletes.AfterSave(*this, CXResBase::Save(file));
}

// Counts the hits of the item itself, then of the record IDs and the records' contents. Depth 0
// stops after the item, and each level passes on one less. Without an output the hits are still
// counted, just not listed.
int CXVDDItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
                      int depth) {
  int hits = CXResBase::Search(pattern, output, matchCase, wholeWord, 0);
  if (depth == 0) return hits;
  XSearch::CRecordLogger logger(output, m_fullName);
  for (const auto& [id, record] : m_records) {
    if (IsTextMatched(id, pattern, matchCase, wholeWord)) {
      if (output) output->Output(m_fullName, L"Label:" + id);
      ++hits;
    }
    hits += record->Search(pattern, output ? &logger : nullptr, matchCase, wholeWord, depth - 1);
  }
  return hits;
}

// ----- queries -----------------------------------------------------------------------------------

VKT_RESULT CXVDDItem::GetMediaFullFileName(Side kind, const std::wstring& id, std::wstring& out) const {
  out.clear();
  auto it = m_records.find(id);
  CXResBase* global = CXSolution::GetProject(nullptr);
  if (it == m_records.end() || !global) return VKT_ERR_UNSUCCESSFUL;
  const CXVDDRecord& record = *it->second;
  std::wstring folder, file;
  if (!record.GetAttribute(kind, L"path", folder) || !record.GetAttribute(kind, L"file", file))
    return VKT_ERR_UNSUCCESSFUL;
  // Starts with a separator because it is appended straight to the project's relative folder:
  // folder "a" and file "b.vdf" give "\vdf\a\b.vdf".
  const std::wstring media = L"\\vdf\\" + (folder.empty() ? std::wstring() : folder + L"\\") + file;
  auto candidate = [&](Side side) {
    const std::wstring relative =
        plat::cutUtf16(global->GetRelativeFolder(side == Side::Base ? Side::Base : Side::Delta), 259) +
        media;
    std::wstring name;
    if (!commMakeAbsolutePathW(_ContextFolder(side), relative, name, 1024)) return std::wstring();
    return name;
  };
  // The customize file wins if the item has a customize form and the file is on disk; otherwise
  // `out` is replaced by the base name, which may itself not exist.
  if (kind == Side::Active) {
    if (HasDeltaFile()) out = candidate(Side::Delta);
    if (!HasDeltaFile() || !commIsFileExistW(out)) out = candidate(Side::Base);
  } else if (kind == Side::Base || kind == Side::Delta) {
    out = candidate(kind);
  }
  return !out.empty() && commIsFileExistW(out) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// Customize values settle the question without a disk access. Otherwise a record counts as soon as
// its customize-side path leads to an existing file, even if the customize file does not mention
// it.
bool CXVDDItem::_HasDeltaMedia(const CXVDDRecord& record) const {
  if (record.HasDelta()) return true;
  std::wstring out;
  return GetMediaFullFileName(Side::Delta, record.GetID(), out) == VKT_SUCCESS;
}

// Appends to `list` without clearing it first, so entries the caller already had stay in front. A
// listed ID without a record is a broken invariant: the whole list is then emptied and the call
// fails.
VKT_RESULT CXVDDItem::GetRecordIDList(Side mode, std::vector<std::wstring>& list) const {
  for (const std::wstring& id : m_order) {
    auto it = m_records.find(id);
    if (it == m_records.end()) {
      list.clear();
      return VKT_ERR_UNSUCCESSFUL;
    }
    if (!it->second->IsDisabled() || mode == Side::Base) list.push_back(id);
  }
  return VKT_SUCCESS;
}

// "sub\menu.old.vdf" gives "menu.old", and a name without a dot is returned whole.
std::wstring CXVDDItem::_FileTitle(const std::wstring& file) {
  // Either separator ends a folder part: a title never names a folder.
  const std::size_t cut = file.find_last_of(L"/\\");
  std::wstring title = cut == std::wstring::npos ? file : file.substr(cut + 1);
  // Searched after the folder part is cut off, so a dot in a folder name, as in "a.b/menu", does
  // not shorten the title.
  const std::size_t dot = title.rfind(L'.');
  if (dot != std::wstring::npos) title.erase(dot);
  return title;
}

// Folder "out" and file "sub\menu.vdf" give "out/VDF/menu.vdd": the source's subfolder is not
// carried over. The finished path is limited to 1023 units.
void CXVDDItem::_GetVddFileName(const std::wstring& folder, const std::wstring& file, std::wstring& out) {
  out = plat::cutUtf16(folder + L"/VDF/" + _FileTitle(file) + L".vdd", 1023);
}
