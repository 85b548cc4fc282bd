// The melody item's file reader: the type probe, the base and customize
// loaders and the record readers below them. Names and values are compared
// exactly; a child "named X" is the first child node of that name.
#include <algorithm>
#include <cwchar>
#include <memory>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "model/media/media_record_io.h"
#include "model/media/media_xml.h"
#include "model/media/xmelodyitem.h"
#include "platform/text.h"

using media_io::ChildText;

VKT_RESULT CXMelodyItem::_LoadFile(bool delta, const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_LoadFile", L"Load %s", file);
  if (_Post(0, file) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::wstring message;
  {
    XmlDocHolder doc;
    std::wstring reason;
    doc.doc = XmlDom_loadFile(file, 1, &reason);
    if (!doc.doc) {
      message = vkt::wformat(delta ? L"[Error] Load customize item file %s fail!\r\n%s"
                                   : L"[Error] Load item file %s fail!\r\n%s",
                             file, plat::cutUtf16(reason, 1023));
    } else {
      if (delta)
        SetDeltaFile(file);
      else
        SetBaseFile(file);
      if (!delta) m_keptRecords.Clear();
      XmlListHolder lists;
      long count = 0;
      if (!XmlDom_selectNodes(doc.doc, L"/xmelody/xdata/record_list", &lists.list, &count)) {
        if (delta) return VKT_ERR_UNSUCCESSFUL;
        message = vkt::wformat(L"[Error][%s]: : Get record list fail! Invalid Item file %s\r\n", GetName(), file);
      }
      for (long i = 0; message.empty() && i < count; ++i) {
        XmlNodeHolder list;
        if (!XmlDom_getListItem(lists.list, i, &list.node) || !list.node) continue;
        std::wstring start, type;
        if (!XmlDom_getAttribute(list.node, L"start", start) || !XmlDom_getAttribute(list.node, L"type", type))
          return VKT_ERR_UNSUCCESSFUL;
        m_startNumbers[type] = static_cast<std::int32_t>(std::wcstol(start.c_str(), nullptr, 10));
        auto known = m_listTypes.find(type);
        if (known == m_listTypes.end()) {
          message = vkt::wformat(L"Invalid melody type: %s", type);
          break;
        }
        const VKT_RESULT read = _LoadRecords(delta ? 2 : 1, list.node, known->second);
        if (VKT_FAILED(read)) {
          if (read == VKT_ERR_USER_CANCEL) return read;
          message = file;
        }
      }
      if (message.empty()) return VKT_SUCCESS;
    }
  }
  return _Post(VKT_SEVERITY_ERROR, message) == VKT_ERR_USER_CANCEL ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

VKT_RESULT CXMelodyItem::_LoadRecords(int mode, XmlNode* list, std::int32_t listType) {
  XmlListHolder children;
  long count = 0;
  if (!XmlDom_getChildNodes(list, &children.list, &count)) return VKT_SUCCESS;
  std::wstring after;  // the last record of this list that loaded
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) continue;
    if (!XmlDom_getNodeName(child.node, name) || name != L"record") continue;
    // A base record whose ID is taken is posted and kept as read, so the
    // next save does not drop what the user wrote.
    std::wstring id;
    const bool taken = mode == 1 && ChildText(child.node, L"id", id) && GetRecord(id) != nullptr;
    const VKT_RESULT result = mode == 1 ? _LoadRecord(listType, child.node) : _LoadDeltaRecord(listType, child.node);
    if (VKT_FAILED(result)) return result;
    if (taken)
      media_io::KeepRecord(m_keptRecords, ListName(listType), after, child.node);
    else if (!id.empty() && GetRecord(id))
      after = id;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadRecord(std::int32_t listType, XmlNode* element) {
  bool listed = false;
  if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  const int side = HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE;
  auto record = std::make_unique<CXMelodyRecord>();
  record->SetBaseType(listType);
  std::wstring id;
  if (!ChildText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  record->SetAttribute(side, L"id", id);
  if (GetRecord(id)) {
    return _Post(VKT_SEVERITY_ERROR, vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id));
  }
  if (media_io::ReadValues(*this, *record, side, element, id, false) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
  auto where = m_records.end();
  if (m_sortResource) {
    where = std::find_if(m_records.begin(), m_records.end(),
                         [&](const CXMelodyRecord* other) { return XUtf16Less(id, other->GetID()); });
  }
  _Insert(record.release(), where);
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadDeltaRecord(std::int32_t listType, XmlNode* element) {
  auto fail = [&](const std::wstring& message) {
    if (!message.empty() && _Post(VKT_SEVERITY_ERROR, message) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    return VKT_ERR_UNSUCCESSFUL;
  };
  bool listed = false;
  if (!media_io::HasChildNodes(element, listed)) return listed ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  std::wstring id;
  if (!ChildText(element, L"id", id)) return fail({});
  if (commIsDummyID(id)) return VKT_SUCCESS;
  const bool stop = Client_isStopOnError();
  CXMelodyRecord* record = GetRecord(id);
  if (record && record->HasDelta()) {
    const std::wstring message = vkt::wformat(L"[Error][%s]: : Duplicate customize resource %s.\r\n", GetName(), id);
    if (stop) return fail(message);
    if (_Post(VKT_SEVERITY_ERROR, message) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  }
  std::wstring flag;
  if (!XmlDom_getAttribute(element, L"flag", flag)) {
    const std::wstring message =
        vkt::wformat(L"[Error][%s]: : Invalid customize record, %s, without flag attribute.\r\n", GetName(), id);
    if (stop) return fail(message);
    if (_Post(VKT_SEVERITY_ERROR, message) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
    flag = L"delta";
  }
  if (!record) return fail(vkt::wformat(L"[Error][%s]: : Load customize resource %s fail! Logic error!\r\n", GetName(), id));
  if (flag == L"disable") {
    record->SetDeltaType(listType);
    record->SetDisabled(true);
    return VKT_SUCCESS;
  }
  const int side = HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE;
  record->SetDeltaType(listType);
  if (media_io::ReadValues(*this, *record, side, element, id, false) != VKT_SUCCESS) return fail({});
  std::wstring after;
  if (!XmlDom_getAttribute(element, L"insert_after", after) || after.empty()) return VKT_SUCCESS;
  auto isAnchor = [&](const CXMelodyRecord* other) { return other->GetID() == after; };
  if (std::any_of(m_records.begin(), m_records.end(), isAnchor)) {
    record->SetInsertAfter(after);
    if (id == after) return VKT_SUCCESS;
    m_records.erase(std::find(m_records.begin(), m_records.end(), record));
    m_records.insert(std::find_if(m_records.begin(), m_records.end(), isAnchor) + 1, record);
    return VKT_SUCCESS;
  }
  const std::wstring message =
      vkt::wformat(L"[Error][%s]: : Cannot find insert after ID %s for %s.\r\n", GetName(), after, id);
  if (stop) return fail(message);
  if (_Post(VKT_SEVERITY_ERROR, message) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  m_records.erase(std::find(m_records.begin(), m_records.end(), record));
  m_records.push_back(record);
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadFileList(CXMelodyRecord& record, int side, XmlNode* element, const std::wstring& prefix) {
  return media_io::ReadFileList(*this, record, side, element, prefix);
}

VKT_RESULT CXMelodyItem::_LoadCompileOpt(CXMelodyRecord& record, int side, XmlNode* element) {
  return media_io::ReadCompileOptions(record, side, element);
}

std::int32_t CXMelodyItem::_GetXMLParentNodeType(XmlNode* recordElement) {
  XmlNodeHolder parent;
  std::wstring type;
  if (!XmlDom_getParent(recordElement, &parent.node) || !parent.node ||
      !XmlDom_getAttribute(parent.node, L"type", type))
    return XMELODY_TYPE_NOT_SET;
  if (type == L"common") return XMELODY_TYPE_COMMON;
  if (type == L"install") return XMELODY_TYPE_INSTALL;
  if (type == L"theme") return XMELODY_TYPE_THEME;
  VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_GetXMLParentNodeType", L"Unkonwn type: %ws", type);
  return XMELODY_TYPE_NOT_SET;
}
