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
#include "model/media/media_record_io.h"
#include "model/media/media_xml.h"
#include "model/media/ximageitem.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

using media_io::FileText;
using media_io::ValueText;

std::wstring imageAttribute(const CXResRecord& record, int mode, const wchar_t* name) {
  std::wstring value;
  record.GetAttribute(mode, name, value);
  return value;
}

// The text_id, description, ec and (when set) rd_flag lines of a side.
void appendValueLines(std::string& text, const CXResRecord& record, int mode, bool withValues) {
  for (const wchar_t* name : {L"text_id", L"description", L"ec"}) {
    const std::string tag = plat::toUtf8(name);
    text += "\t\t\t<" + tag + ">" + ValueText(withValues ? imageAttribute(record, mode, name) : std::wstring()) + "</" +
            tag + ">\r\n";
  }
  const std::wstring rd = withValues ? imageAttribute(record, mode, L"rd_flag") : std::wstring();
  if (!rd.empty()) text += "\t\t\t<rd_flag>" + ValueText(rd) + "</rd_flag>\r\n";
}

}  // namespace

// ----- reading ---------------------------------------------------------------------------------------

VKT_RESULT CXImageItem::_LoadFile(bool delta, const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXImageItem::_LoadFile", L"Load %s", file);
  if (_Post(0, file) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  XmlDocHolder doc;
  std::wstring reason;
  doc.doc = XmlDom_loadFile(file, 1, &reason);
  if (!doc.doc) {
    const std::wstring text = vkt::wformat(delta ? L"Load customize item file %s fail!%s" : L"Load item file %s fail!%s",
                                           file, plat::cutUtf16(reason, 1023));
    return _Post(VKT_SEVERITY_ERROR, text) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
  }
  if (delta)
    SetDeltaFile(file);
  else
    SetBaseFile(file);
  XmlListHolder lists;
  long count = 0;
  auto& kept = m_keptRecords[delta ? 1 : 0];
  kept.Clear();
  if (!XmlDom_selectNodes(doc.doc, L"/ximage/xdata/record_list", &lists.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder list;
    if (!XmlDom_getListItem(lists.list, i, &list.node) || !list.node) continue;
    std::wstring start, type;
    if (!XmlDom_getAttribute(list.node, L"start", start) || !XmlDom_getAttribute(list.node, L"type", type))
      return VKT_ERR_UNSUCCESSFUL;
    m_types[type] = static_cast<std::int32_t>(std::wcstol(start.c_str(), nullptr, 10));
    XmlListHolder children;
    long childCount = 0;
    if (!XmlDom_getChildNodes(list.node, &children.list, &childCount)) continue;
    std::wstring after;  // the last record of this list that loaded
    for (long c = 0; c < childCount; ++c) {
      XmlNodeHolder child;
      std::wstring name;
      if (!XmlDom_getListItem(children.list, c, &child.node) || !child.node) continue;
      if (!XmlDom_getNodeName(child.node, name) || name != L"record") continue;
      // A base record whose ID is taken is posted and kept as read, so the
      // next save does not drop what the user wrote.
      std::wstring id;
      const bool taken = !delta && media_io::ChildText(child.node, L"id", id) && GetRecord(id) != nullptr;
      const VKT_RESULT read = delta ? _LoadDeltaRecord(type, child.node) : _LoadRecord(type, child.node);
      if (VKT_FAILED(read)) return read;
      if (taken) {
        media_io::KeepRecord(kept, type, after, child.node);
      } else if (!id.empty() && GetRecord(id)) {
        after = id;
      }
    }
  }
  return _CheckStartCodes(file);
}

VKT_RESULT CXImageItem::_CheckStartCodes(const std::wstring& file) {
  if (m_types.size() == 3 && _getStartCode(L"common") == 0 && _getStartCode(L"theme") == 0 &&
      _getStartCode(L"install") == 0) {
    m_types[L"install"] = 3000;
    m_types[L"theme"] = 4000;
    if (_Post(VKT_SEVERITY_ERROR, vkt::wformat(L"Load item file %s and change the start code values! %s", file,
                                               std::wstring())) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
  }
  for (const auto& [a, startA] : m_types) {
    for (const auto& [b, startB] : m_types) {
      if (a == b) continue;
      const std::uint32_t first = static_cast<std::uint32_t>(startA);
      const std::uint32_t last = first + static_cast<std::uint32_t>(m_spacing - 1);
      const std::uint32_t low = static_cast<std::uint32_t>(startB);
      const std::uint32_t high = low + static_cast<std::uint32_t>(m_spacing);
      if ((first >= low && first < high) || (last >= low && last < high)) {
        m_types.clear();
        _Post(VKT_SEVERITY_ERROR,
              vkt::wformat(L"Load item file %s fail (Start code value error)! %s", file, std::wstring()));
        return VKT_ERR_UNSUCCESSFUL;
      }
    }
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXImageItem::_LoadRecord(const std::wstring& type, XmlNode* element) {
  bool listed = false;
  if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  const int side = HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE;
  auto record = std::make_unique<CXImageRecord>();
  record->SetBaseType(type);
  std::wstring id;
  if (!media_io::ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  record->SetAttribute(side, L"id", id);
  if (GetRecord(id)) {
    const std::wstring text = vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id);
    if (Client_isStopOnError()) {
      _Post(VKT_SEVERITY_ERROR, text);
      return VKT_ERR_UNSUCCESSFUL;
    }
    return _Post(VKT_SEVERITY_ERROR, text);
  }
  if (media_io::ReadValues(*this, *record, side, element, id, true) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  auto where = m_records.end();
  if (m_sortResource)
    where = std::find_if(m_records.begin(), m_records.end(),
                         [&](const CXImageRecord* other) { return XUtf16Less(id, other->GetID()); });
  m_index[id] = record.get();
  m_records.insert(where, record.release());
  return VKT_SUCCESS;
}

VKT_RESULT CXImageItem::_LoadDeltaRecord(const std::wstring& type, XmlNode* element) {
  const bool stop = Client_isStopOnError();
  // A reported problem: posted now, or (stop-on-error) posted as the record fails.
  auto report = [&](const std::wstring& text, bool& failed) {
    failed = stop;
    return _Post(VKT_SEVERITY_ERROR, text);
  };
  bool listed = false;
  if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  std::wstring id;
  if (!media_io::ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  if (commIsDummyID(id)) return VKT_SUCCESS;
  CXImageRecord* record = GetRecord(id);
  bool failed = false;
  if (record && record->HasDelta()) {
    if (report(vkt::wformat(L"[Error][%s]: : Duplicate customize resource %s.\r\n", GetName(), id), failed) ==
        VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    if (failed) return VKT_ERR_UNSUCCESSFUL;
  }
  std::wstring flag;
  if (!XmlDom_getAttribute(element, L"flag", flag)) {
    if (report(vkt::wformat(L"[Error][%s]: : Invalid customize record, %s, without flag attribute.\r\n", GetName(), id),
               failed) == VKT_ERR_USER_CANCEL)
      return VKT_ERR_USER_CANCEL;
    if (failed) return VKT_ERR_UNSUCCESSFUL;
    flag = L"delta";
  }
  const std::wstring logicError =
      vkt::wformat(L"[Error][%s]: : Load customize resource %s fail! Logic error!\r\n", GetName(), id);
  std::unique_ptr<CXImageRecord> created;
  if (!record) {
    // A record the delta project added itself (a pure delta) comes back as
    // one; only a "disable" of an unknown ID is a logic error.
    if (flag == L"disable") {
      _Post(VKT_SEVERITY_ERROR, logicError);
      return VKT_ERR_UNSUCCESSFUL;
    }
    created = std::make_unique<CXImageRecord>();
    created->SetAttribute(XREC_MODE_DELTA, L"id", id);
    record = created.get();
  }
  record->SetDeltaType(type);
  if (flag == L"disable") {
    record->SetDisabled(true);
    return VKT_SUCCESS;
  }
  if (media_io::ReadValues(*this, *record, XREC_MODE_DELTA, element, id, true) != VKT_SUCCESS)
    return VKT_ERR_UNSUCCESSFUL;
  if (created) {
    m_index[id] = created.get();
    m_records.push_back(created.release());
  }
  std::wstring after;
  if (!XmlDom_getAttribute(element, L"insert_after", after) || after.empty()) {
    if (!record->HasBase()) {
      // A pure delta without anchor stands at the end.
      m_records.erase(std::find(m_records.begin(), m_records.end(), record));
      m_records.push_back(record);
    }
    return VKT_SUCCESS;
  }
  auto isAnchor = [&](const CXImageRecord* other) { return other != record && other->GetID() == after; };
  m_records.erase(std::find(m_records.begin(), m_records.end(), record));
  auto anchor = std::find_if(m_records.begin(), m_records.end(), isAnchor);
  if (anchor != m_records.end()) {
    m_records.insert(anchor + 1, record);
    record->SetInsertAfter(after);
    return VKT_SUCCESS;
  }
  m_records.push_back(record);
  if (report(vkt::wformat(L"[Error][%s]: : Cannot find insert after ID %s for %s.\r\n", GetName(), after, id),
             failed) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return failed ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
}

// ----- writing ---------------------------------------------------------------------------------------

std::string CXImageItem::_BuildText(Shape shape, const std::wstring& exportRoot) {
  std::string text;
  _AppendThe1stLine(text);
  _AppendComment(text);
  text += "<ximage>\r\n<xheader>\r\n";
  _AppendHeader_StandardContent(text);
  text += "</xheader>\r\n";
  if (shape == Shape::kDelta || shape == Shape::kTW3) text += "<xdelta>\r\n</xdelta>\r\n";
  text += "<xdata>\r\n";
  if (m_sortResource) SortRecords();
  // Every writer lists the types by start code (ties by name), so the saved
  // delta file and the delta export of one item are the same bytes.
  std::vector<std::wstring> types;
  for (const auto& [name, code] : m_types) types.push_back(name);
  std::stable_sort(types.begin(), types.end(), [&](const std::wstring& a, const std::wstring& b) {
      return m_types.at(a) < m_types.at(b);
    });
  if (types.empty()) types.push_back(L"common");
  for (std::size_t i = 0; i < types.size(); ++i) _AppendList(shape, types[i], i == 0, exportRoot, text);
  text += "</xdata>\r\n</ximage>\r\n";
  return text;
}

void CXImageItem::_AppendList(Shape shape, const std::wstring& type, bool first, const std::wstring& exportRoot,
                              std::string& text) {
  const std::int32_t start = m_types.empty() ? 0 : _getStartCode(type);
  text += "\t<record_list type=\"" + FileText(type) + "\" start=\"" + std::to_string(start) + "\">\r\n";
  const int side = HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE;
  // A record whose type the map does not hold goes into the first list, so
  // no writer ever drops a record.
  auto inList = [&](const CXImageRecord& record) {
    const std::wstring active = record.GetType(XREC_MODE_ACTIVE);
    return active == type || (first && !m_types.count(active));
  };
  const std::wstring resRoot = plat::toNativeSeparators(exportRoot) + L"_Res/image/";
  if (shape == Shape::kBase) {
    std::vector<const CXImageRecord*> records;
    for (const CXImageRecord* record : m_records)
      if (inList(*record) && !record->IsDisabled() && record->HasBase()) records.push_back(record);
    // Kept records whose predecessor went meanwhile close the list.
    media_io::AppendWithKept(text, m_keptRecords[0], type, records, [&](const CXImageRecord& record) {
      text += "\t\t<record>\r\n\t\t\t<id>" + ValueText(imageAttribute(record, side, L"id")) + "</id>\r\n";
      media_io::AppendFileList(text, record, side);
      appendValueLines(text, record, side, true);
      media_io::AppendOptions(text, record, side, true);
      text += "\t\t</record>\r\n";
    });
  } else if (shape == Shape::kDelta) {
    std::vector<std::wstring> ids;
    _getRecordList(2, ids);
    if (m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
    for (const std::wstring& id : ids) {
      const CXImageRecord* record = GetRecord(id);
      if (!record || !inList(*record)) continue;
      if (record->IsDisabled())
        text += "\t\t<record flag=\"disable\">\r\n";
      else
        text += "\t\t<record flag=\"delta\" insert_after=\"" + FileText(record->GetInsertAfter()) + "\">\r\n";
      text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
      media_io::AppendFileList(text, *record, XREC_MODE_DELTA);
      appendValueLines(text, *record, XREC_MODE_DELTA, record->HasDelta());
      media_io::AppendOptions(text, *record, XREC_MODE_DELTA, record->HasDelta());
      text += "\t\t</record>\r\n";
    }
  } else {
    std::vector<std::wstring> ids;
    _getRecordList(3, ids);
    if (shape == Shape::kTW3 && m_sortResource) std::sort(ids.begin(), ids.end(), XUtf16Less);
    for (const std::wstring& id : ids) {
      const CXImageRecord* record = GetRecord(id);
      if (!record || !inList(*record) || record->IsDisabled()) continue;
      // One rule with the record commands: "ec" ignores case.
      if (shape == Shape::kTW3 && !plat::equalsNoCase(imageAttribute(*record, XREC_MODE_ACTIVE, L"ec"), L"true")) continue;
      const std::wstring file = imageAttribute(*record, XREC_MODE_ACTIVE, L"file");
      const std::wstring path = imageAttribute(*record, XREC_MODE_ACTIVE, L"path");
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
      if (!file.empty() && (shape != Shape::kActive || XIsValidNodeName(id)) &&
          GetMediaFullFileName(XREC_MODE_ACTIVE, id, source) == VKT_SUCCESS)
        media_io::CopyMediaBelow(source, resRoot,
                                 shape == Shape::kActive || path.empty() ? stored : path + L"\\" + file);
      appendValueLines(text, *record, XREC_MODE_ACTIVE, true);
      media_io::AppendOptions(text, *record, XREC_MODE_ACTIVE, shape == Shape::kActive);
      text += "\t\t</record>\r\n";
    }
  }
  text += "\t</record_list>\r\n";
}

VKT_RESULT CXImageItem::_SaveBase(const std::wstring& file) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(m_baseFile, 16383), true) == VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return _SaveFileText(false, file, _BuildText(Shape::kBase, {}));
}

VKT_RESULT CXImageItem::_SaveDelta(const std::wstring& file) {
  if (OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_STATUS, plat::cutUtf16(m_deltaFile, 16383), true) ==
      VKT_ERR_USER_CANCEL)
    return VKT_ERR_USER_CANCEL;
  return _SaveFileText(true, file, _BuildText(Shape::kDelta, {}));
}

VKT_RESULT CXImageItem::ExportDelta(const std::wstring& file) {
  return _WriteFile(file, _BuildText(Shape::kDelta, {}), true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}

bool CXImageItem::CreateEmptyDelta(const std::wstring& file) {
  if (VKT_FAILED(ExportDelta(file))) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create customize item %s file.\r\n", file), true);
  return true;
}

int CXImageItem::Search(const std::wstring& pattern, XSearch::IXSearchOutput* output, bool matchCase, bool wholeWord,
                        int depth) {
  return media_io::SearchItem(*this, m_records, pattern, output, matchCase, wholeWord, depth);
}

VKT_RESULT CXImageItem::GenReportCusSize(std::ostream& stream, const std::wstring& cusFolder) {
  media_io::ReportCusSizes(*this, m_records, stream, cusFolder, ",image,",
                           [this](const CXImageRecord& record) { return IsDeltaRecord(record); });
  return VKT_SUCCESS;
}
