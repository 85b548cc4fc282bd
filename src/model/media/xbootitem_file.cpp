// The boot item's files: the kind probe, the base and delta readers and the
// writers. One record list "img"; delta files carry the 26 placeholder
// records. Names are compared exactly; a child "named X" is the first child
// node of that name.
#include <algorithm>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/core/xml_holders.h"
#include "model/core/xsave_probe.h"
#include "model/media/media_record_io.h"
#include "model/media/xbootitem.h"
#include "platform/text.h"

using media_io::FileText;
using media_io::ValueText;

namespace {

// Lines 2 to 10 of a record: ID, files, description, "ec", "rd_flag" and
// the options (the values only when asked; their elements stay).
void appendRecordBody(std::string& text, const CXBootRecord& record, Side mode, bool withValues) {
  // The ID is written whatever withValues says, because it is what ties the element to its record
  // when the file is read back.
  text += "\t\t\t<id>" + ValueText(record.GetID()) + "</id>\r\n";
  media_io::AppendFileList(text, record, mode);
  text += "\t\t\t<description>" + ValueText(withValues ? record.Attribute(mode, L"description") : std::wstring()) +
          "</description>\r\n";
  text += "\t\t\t<ec>" + ValueText(withValues ? record.Attribute(mode, L"ec") : std::wstring()) + "</ec>\r\n";
  const std::wstring rd = withValues ? record.Attribute(mode, L"rd_flag") : std::wstring();
  // Unlike description and ec, whose elements stay when empty, rd_flag is left out altogether when
  // it has no value or withValues is false.
  if (!rd.empty()) text += "\t\t\t<rd_flag>" + ValueText(rd) + "</rd_flag>\r\n";
  media_io::AppendOptions(text, record, mode, withValues);
}

void appendPlaceholder(std::string& text, const std::wstring& id) {
  // A placeholder has an empty insert_after and, unlike the body from appendRecordBody, no ec
  // element.
  text += "\t\t<record flag=\"delta\" insert_after=\"\">\r\n";
  text += "\t\t\t<id>" + ValueText(id) + "</id>\r\n";
  text += "\t\t\t\t\t\t<file></file>\r\n";
  text += "\t\t\t<description></description>\r\n";
  text += "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n";
  text += "\t\t</record>\r\n";
}

}  // namespace

VKT_RESULT CXBootItem::_LoadFile(bool delta, const std::wstring& file) {
  XmlDocHolder doc;
  const VKT_RESULT opened = _OpenItemFile(L"CXBootItem::_LoadFile", delta, file, kTraits.loadFailed, doc);
  if (opened != VKT_SUCCESS) return opened;
  std::wstring message;
  XmlListHolder lists;
  long count = 0;
  // The lists are checked before _BeginRecords and before a record is read, so a file with an
  // untyped list is refused as a whole and not halfway through.
  if (!XmlDom_selectNodes(doc.doc, L"/xboot/xdata/record_list", &lists.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder list;
    std::wstring type;
    if (!XmlDom_getListItem(lists.list, i, &list.node) || !list.node) return VKT_ERR_UNSUCCESSFUL;
    // Only the presence of the attribute is required. A list with an unknown type passes here, and
    // its records are skipped further down.
    if (!XmlDom_getAttribute(list.node, L"type", type))
      return _ItemFileFault(file, XLacksAttribute(list.node, L"record_list", {L"type"}));
  }
  _BeginRecords(delta);
  XmlListHolder records;
  long recordCount = 0;
  // A failed selection does not return at once: the message stops the loop before its first turn,
  // and control reaches _LoadFailed at the end.
  if (!XmlDom_selectNodes(doc.doc, L"/xboot/xdata/record_list/record", &records.list, &recordCount)) {
    message = vkt::wformat(delta ? L"[Error][%s]: : Get record list fail! Invalid Delta Item file %s\r\n"
                                 : L"[Error][%s]: : Get record list fail! Invalid Item file %s\r\n",
                           GetName(), file);
  }
  std::wstring after;  // the last record that loaded
  for (long i = 0; message.empty() && i < recordCount; ++i) {
    XmlNodeHolder record;
    // A node that cannot be fetched is skipped, whereas a list node that cannot be fetched ends
    // the load.
    if (!XmlDom_getListItem(records.list, i, &record.node) || !record.node) continue;
    const std::int32_t listType = _GetXMLParentNodeType(record.node);
    // Code 2 stands for any parent other than an "img" list. Skipping here also leaves `after` as
    // it was, so a foreign record does not become the predecessor of the next one read.
    if (listType == 2) continue;
    // A failure ends the load at this record; the records read before it are not taken back here.
    if (VKT_FAILED(_ReadRecordElement(delta, L"img", listType, record.node, after))) return VKT_ERR_UNSUCCESSFUL;
  }
  return message.empty() ? VKT_SUCCESS : _LoadFailed(message);
}

// Maps the parent's type to a list code: 0 for exactly "img", 2 for everything else, including a
// parent or attribute that cannot be read. "Img" therefore gives 2 and its records are not loaded.
std::int32_t CXBootItem::_GetXMLParentNodeType(XmlNode* recordElement) {
  XmlNodeHolder parent;
  std::wstring type;
  if (!XmlDom_getParent(recordElement, &parent.node) || !parent.node ||
      !XmlDom_getAttribute(parent.node, L"type", type))
    return 2;
  if (type == L"img") return 0;
  VKT_LOG(VKT_LOG_DEBUG, L"CXBootItem::_GetXMLParentNodeType", L"Unkonwn type: %ws", type);
  return 2;
}

// ----- writing ---------------------------------------------------------------------------------------

std::string CXBootItem::_FrameHead(bool delta) {
  std::string text;
  // The head must leave xdata and xboot open, since _BuildText and _ExportText append the closing
  // tags themselves.
  _AppendDataHead(text, "xboot", delta);
  // Every writer restores the ID order first.
  _SortRecords();
  return text;
}

// Passes list type 0, the one code both save methods accept, so their error return cannot occur
// here and the result is not looked at.
std::string CXBootItem::_BuildText(bool delta) {
  std::string text = _FrameHead(delta);
  if (delta)
    _SaveDeltaRecord(0, text);
  else
    _SaveBaseRecord(0, text);
  text += "</xdata>\r\n</xboot>\r\n";
  return text;
}

VKT_RESULT CXBootItem::_SaveBaseRecord(std::int32_t listType, std::string& text) {
  if (listType != 0) return VKT_ERR_UNSUCCESSFUL;
  const Side side = HasDeltaFile() ? Side::Delta : Side::Base;
  text += "\t<record_list type=\"img\">\r\n";
  std::vector<const CXBootRecord*> records;
  // Records that exist only in the delta, and disabled ones, do not reach this text.
  for (const CXBootRecord* record : m_records)
    if (record->GetListType() == 0 && record->HasBase() && !record->IsDisabled()) records.push_back(record);
  // The callback appends to the same string that AppendWithKept is given, so the order of its
  // calls is the order in the file.
  media_io::AppendWithKept(text, m_keptRecords[0], L"img", records, [&](const CXBootRecord& record) {
    text += "\t\t<record>\r\n";
    appendRecordBody(text, record, side, true);
    text += "\t\t</record>\r\n";
  });
  text += "\t</record_list>\r\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXBootItem::_SaveDeltaRecord(std::int32_t listType, std::string& text) {
  if (listType != 0) return VKT_ERR_UNSUCCESSFUL;
  std::vector<std::wstring> ids;
  // Real IDs and placeholder IDs go into one list, which is sorted only after both are in it.
  // Sorting earlier would leave the placeholders out of the ID order.
  _getRecordList(Side::Delta, ids);
  commGetDummyIDList(L"_COMMON", 2, ids);
  std::sort(ids.begin(), ids.end(), XUtf16Less);
  text += "\t<record_list type=\"img\">\r\n";
  _AppendDeltaList(text, L"img", ids, [&](const std::wstring& id) {
    const CXBootRecord* record = GetRecord(id);
    // A record wins over a placeholder: an ID that has a record is written from it, even when it
    // is one of the placeholder IDs. An ID with neither writes nothing.
    if (!record) {
      if (commIsDummyID(id)) appendPlaceholder(text, id);
      return;
    }
    // Disabled is tested first, so a disabled record that also has delta data is still flagged
    // "disable"; its values are kept by the HasDelta argument below.
    if (record->IsDisabled()) {
      text += "\t\t<record flag=\"disable\">\r\n";
    } else if (record->HasDelta()) {
      text += "\t\t<record flag=\"delta\" insert_after=\"" + FileText(record->GetInsertAfter()) + "\">\r\n";
    } else {
      // A record that is neither disabled nor changed by the delta has nothing to say here.
      return;
    }
    // For a disabled record without delta data this gives its ID, an empty description, an empty
    // ec and no rd_flag.
    appendRecordBody(text, *record, Side::Delta, record->HasDelta());
    text += "\t\t</record>\r\n";
  });
  text += "\t</record_list>\r\n";
  return VKT_SUCCESS;
}

VKT_RESULT CXBootItem::Save(const wchar_t* file) {
  // While the probe is active the caller gets success although no file is written.
  return XSaveProbe::Active() ? VKT_SUCCESS : CXMediaRecordItem<XBootKind>::Save(file);
}

bool CXBootItem::CreateEmptyDelta(const std::wstring& file) {
  // Written, not taken as this item's own customize file: the file is the
  // new customer project's, which loads it as its own. A failed write is no
  // created file: answer false and report nothing.
  if (file.empty() || !_WriteFile(file, _BuildText(true), true)) return false;
  OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR, vkt::wformat(L": Create delta item %s file.\r\n", file), true);
  return true;
}
