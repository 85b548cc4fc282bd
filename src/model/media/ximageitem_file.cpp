// The image item's "ximage" files: the reader (with the start-code fix-up
// and overlap check), the base and delta writers, the exports and the
// search.
#include <algorithm>
#include <cwchar>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/comm_compile.h"
#include "model/core/xml_holders.h"
#include "model/media/media_record_io.h"
#include "model/media/ximageitem.h"
#include "platform/fs.h"
#include "platform/text.h"

using media_io::FileText;
using media_io::ValueText;

// ----- reading ---------------------------------------------------------------------------------------

VKT_RESULT CXImageItem::_LoadFile(bool delta, const std::wstring& file) {
  XmlDocHolder doc;
  const VKT_RESULT opened = _OpenItemFile(L"CXImageItem::_LoadFile", delta, file, kTraits.loadFailed, doc);
  if (opened != VKT_SUCCESS) return opened;
  XmlListHolder lists;
  long count = 0;
  // Comes after the file was opened and before the first list is read; a failed open returns
  // without reaching it.
  _BeginRecords(delta);
  if (!XmlDom_selectNodes(doc.doc, L"/ximage/xdata/record_list", &lists.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  const VKT_RESULT read = _ForEachRecordList(
      lists.list, count, file, [&](XmlNode* list, const std::wstring& type, std::int32_t start) -> VKT_RESULT {
        // Base and delta files fill the same map, and the list read last sets the code: if the
        // base file gives a type 3000 and a delta file read after it gives 3500, the type ends at
        // 3500.
        m_types[type] = start;
        // Remembers which types the base file lists; SidesOfChange uses this set to refuse
        // renaming or deleting them in a customer project.
        if (!delta) m_baseTypes.insert(type);
        // Any result that is not a failure is turned into VKT_SUCCESS, because the test after the
        // loop takes every other value as a reason to stop loading.
        const VKT_RESULT records = _ReadListRecords(delta, list, type, type);
        return VKT_FAILED(records) ? records : VKT_SUCCESS;
      });
  if (read != VKT_SUCCESS) return read;
  // The check covers the whole map, not just this file's lists, so a delta type that overlaps a
  // base type is found too.
  return _CheckStartCodes(file);
}

// Works in two steps: a map of exactly three types whose codes are all 0 first gets usable codes,
// then every pair of types is tested for overlapping ranges. Without the first step such a file
// would fail the second, since equal start codes overlap.
VKT_RESULT CXImageItem::_CheckStartCodes(const std::wstring& file) {
  if (m_types.size() == 3 && _getStartCode(L"common") == 0 && _getStartCode(L"theme") == 0 &&
      _getStartCode(L"install") == 0) {
    // "common" keeps 0, so the three types end at 0, 3000 and 4000. Only the map in memory changes
    // here; a file gets the new values when a writer next puts out the start attributes.
    m_types[L"install"] = 3000;
    m_types[L"theme"] = 4000;
    if (_Post(VKT_SEVERITY_ERROR, vkt::wformat(L"Load item file %s and change the start code values! %s", file,
                                               std::wstring())) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  for (const auto& [a, startA] : m_types) {
    for (const auto& [b, startB] : m_types) {
      if (a == b) continue;
      // The arithmetic is unsigned, so a code near the upper limit wraps around instead of causing
      // signed overflow.
      const std::uint32_t first = static_cast<std::uint32_t>(startA);
      const std::uint32_t last = first + static_cast<std::uint32_t>(m_spacing - 1);
      const std::uint32_t low = static_cast<std::uint32_t>(startB);
      const std::uint32_t high = low + static_cast<std::uint32_t>(m_spacing);
      // All ranges are m_spacing wide, so two of them overlap exactly when one end of the first
      // lies in the second. With a spacing of 1000, types at 3000 and 3500 collide, because 3999
      // lies in 3500 to 4499; types at 3000 and 4000 do not, because the upper bound is exclusive.
      if ((first >= low && first < high) || (last >= low && last < high)) {
        // Clearing the map ends the life of the names and codes both loops refer to, so nothing
        // may use them afterwards and the function has to return from here.
        m_types.clear();
        _Post(VKT_SEVERITY_ERROR,
              vkt::wformat(L"Load item file %s fail (Start code value error)! %s", file, std::wstring()));
        return VKT_ERR_UNSUCCESSFUL;
      }
    }
  }
  return VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------------

std::string CXImageItem::_BuildText(Shape shape, const std::wstring& exportRoot) {
  std::string text;
  _AppendDataHead(text, "ximage", shape == Shape::kDelta || shape == Shape::kTW3);
  // Must precede the lists, because the base shape writes its records in the order of m_records.
  if (m_sortResource) SortRecords();
  // Every writer lists the types by start code (ties by name), so the saved
  // delta file and the delta export of one item are the same bytes.
  std::vector<std::wstring> types;
  for (const auto& [name, code] : m_types) types.push_back(name);
  // The names were collected in map order, and a stable sort keeps that order where two codes are
  // equal.
  std::stable_sort(types.begin(), types.end(), [&](const std::wstring& a, const std::wstring& b) {
      return m_types.at(a) < m_types.at(b);
    });
  // With no types at all, one "common" list is still written, so the records have a list to go
  // into.
  if (types.empty()) types.push_back(L"common");
  // The first list also takes the records of unlisted types, so exactly one call may pass true;
  // otherwise such a record would be written twice.
  for (std::size_t i = 0; i < types.size(); ++i) _AppendList(shape, types[i], i == 0, exportRoot, text);
  text += "</xdata>\r\n</ximage>\r\n";
  return text;
}

// Writes one record_list element. The base shape follows m_records, the delta shape follows the
// IDs of the delta side, and the two remaining shapes write active values and copy the media files
// as they go. Those last two are the only ones that use exportRoot.
void CXImageItem::_AppendList(Shape shape, const std::wstring& type, bool first, const std::wstring& exportRoot,
                              std::string& text) {
  // An empty map means the stand-alone "common" list of _BuildText, which starts at 0.
  const std::int32_t start = m_types.empty() ? 0 : _getStartCode(type);
  text += "\t<record_list type=\"" + FileText(type) + "\" start=\"" + std::to_string(start) + "\">\r\n";
  const Side side = HasDeltaFile() ? Side::Delta : Side::Base;
  // A record whose type the map does not hold goes into the first list, so
  // no writer ever drops a record.
  auto inList = [&](const CXImageRecord& record) {
    const std::wstring active = record.GetType(Side::Active);
    return active == type || (first && !m_types.count(active));
  };
  // No separator is added before "_Res", so the folder is named after the export root: "/out/demo"
  // gives "/out/demo_Res/image/".
  const std::wstring resRoot = plat::toNativeSeparators(exportRoot) + L"_Res/image/";
  if (shape == Shape::kBase) {
    std::vector<const CXImageRecord*> records;
    // Disabled records and those without a base side stay out, so a record that exists only in the
    // delta does not enter the base text.
    for (const CXImageRecord* record : m_records)
      if (inList(*record) && !record->IsDisabled() && record->HasBase()) records.push_back(record);
    // Kept records whose predecessor went meanwhile close the list.
    media_io::AppendWithKept(text, m_keptRecords[0], type, records, [&](const CXImageRecord& record) {
      text += "\t\t<record>\r\n\t\t\t<id>" + ValueText(record.Attribute(side, L"id")) + "</id>\r\n";
      media_io::AppendFileList(text, record, side);
      media_io::AppendValueLines(text, record, side, true, true);
      media_io::AppendOptions(text, record, side, true);
      text += "\t\t</record>\r\n";
    });
  } else if (shape == Shape::kDelta) {
    std::vector<std::wstring> ids;
    _getRecordList(Side::Delta, ids);
    if (m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
    // Every type's list is offered all the IDs and writes only the ones that belong to it. As
    // inList holds for exactly one list, a record is written once.
    _AppendDeltaList(text, type, ids, [&](const std::wstring& id) {
      const CXImageRecord* record = GetRecord(id);
      if (!record || !inList(*record)) return;
      // A disabled record carries no insert_after, since it names a record to switch off and not a
      // place to insert one.
      if (record->IsDisabled())
        text += "\t\t<record flag=\"disable\">\r\n";
      else
        text += "\t\t<record flag=\"delta\" insert_after=\"" + FileText(record->GetInsertAfter()) + "\">\r\n";
      text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
      media_io::AppendFileList(text, *record, Side::Delta);
      media_io::AppendValueLines(text, *record, Side::Delta, record->HasDelta(), true);
      media_io::AppendOptions(text, *record, Side::Delta, record->HasDelta());
      text += "\t\t</record>\r\n";
    });
  } else {
    std::vector<std::wstring> ids;
    // Active IDs are used here, so the export holds the merged state of base and delta.
    _getRecordList(Side::Active, ids);
    if (shape == Shape::kTW3 && m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
    for (const std::wstring& id : ids) {
      const CXImageRecord* record = GetRecord(id);
      if (!record || !inList(*record) || record->IsDisabled()) continue;
      // One rule with the record commands: "ec" ignores case.
      if (shape == Shape::kTW3 && !plat::equalsNoCase(record->Attribute(Side::Active, L"ec"), L"true")) continue;
      const std::wstring file = record->Attribute(Side::Active, L"file");
      const std::wstring path = record->Attribute(Side::Active, L"path");
      // The base export gives each record its own copy below a folder of its
      // ID, and the exported record names it there.
      const std::wstring stored = shape == Shape::kActive ? id + L"\\" + file : file;
      text += shape == Shape::kActive
                  ? std::string("\t\t<record>\r\n")
                  : "\t\t<record flag=\"delta\" insert_after=\"" + FileText(record->GetInsertAfter()) + "\">\r\n";
      text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
      text += "\t\t\t\t\t\t<file>" + FileText(stored) + "</file>\r\n";
      // An ID that cannot name a folder gets no copy, like a failed copy.
      std::wstring source;
      // The lookup must come last in the condition, because it fills source for the copy. If it
      // fails, the record is still written and just has no copy. For ID "A1" and file "a.png" the
      // active shape copies to "A1\a.png"; the other shape, with path "img", copies to "img\a.png"
      // while its file element stays "a.png".
      if (!file.empty() && (shape != Shape::kActive || XIsValidNodeName(id)) &&
          GetMediaFullFileName(Side::Active, id, source) == VKT_SUCCESS)
        media_io::CopyMediaBelow(source, resRoot,
                                 shape == Shape::kActive || path.empty() ? stored : path + L"\\" + file);
      media_io::AppendValueLines(text, *record, Side::Active, true, true);
      media_io::AppendOptions(text, *record, Side::Active, shape == Shape::kActive);
      text += "\t\t</record>\r\n";
    }
  }
  text += "\t</record_list>\r\n";
}

// The export root can be empty, because the delta shape copies no media.
VKT_RESULT CXImageItem::ExportDelta(const std::wstring& file) {
  return _WriteFile(file, _BuildText(Shape::kDelta, {}), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

// This is the ordinary delta export, so the new file is free of records only while the item has no
// delta records. The message goes out only after the write succeeded.
bool CXImageItem::CreateEmptyDelta(const std::wstring& file) {
  if (VKT_FAILED(ExportDelta(file))) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize item %s file.\r\n", file), true);
  return true;
}

VKT_RESULT CXImageItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  media_io::ReportCusSizes(*this, m_records, stream, cusFolder, ",image,",
                           [this](const CXImageRecord& record) { return IsDeltaRecord(record); });
  return VKT_SUCCESS;
}
