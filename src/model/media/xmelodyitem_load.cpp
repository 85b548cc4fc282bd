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
#include "model/core/xml_holders.h"
#include "model/media/media_record_io.h"
#include "model/media/xmelodyitem.h"
#include "platform/text.h"

using media_io::ChildText;

VKT_RESULT CXMelodyItem::_LoadFile(bool delta, const std::wstring& file) {
  XmlDocHolder doc;
  const VKT_RESULT opened = _OpenItemFile(L"CXMelodyItem::_LoadFile", delta, file, kTraits.loadFailed, doc);
  if (opened != VKT_SUCCESS) return opened;
  std::wstring message;
  _BeginRecords(delta);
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
      return _ItemFileFault(file, XLacksAttribute(list.node, L"record_list", {L"start", L"type"}));
    m_startNumbers[type] = static_cast<std::int32_t>(std::wcstol(start.c_str(), nullptr, 10));
    auto known = m_listTypes.find(type);
    if (known == m_listTypes.end()) {
      message = vkt::wformat(L"Invalid melody type: %s", type);
      break;
    }
    const VKT_RESULT read = _LoadRecords(delta ? Side::Delta : Side::Base, list.node, known->second);
    if (VKT_FAILED(read)) {
      if (read == VKT_ERR_USER_CANCEL) return read;
      message = file;
    }
  }
  return message.empty() ? VKT_SUCCESS : _LoadFailed(message);
}

VKT_RESULT CXMelodyItem::_LoadRecords(Side mode, XmlNode* list, std::int32_t listType) {
  XmlListHolder children;
  long count = 0;
  if (!XmlDom_getChildNodes(list, &children.list, &count)) return VKT_SUCCESS;
  std::wstring after;  // the last record of this list that loaded
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) continue;
    if (!XmlDom_getNodeName(child.node, name) || name != L"record") continue;
    const VKT_RESULT result = _ReadRecordElement(mode != Side::Base, ListName(listType), listType, child.node, after);
    if (VKT_FAILED(result)) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadFileList(CXMelodyRecord& record, Side side, XmlNode* element,
                                       const std::wstring& prefix) {
  return media_io::ReadFileList(*this, record, side, element, prefix);
}

VKT_RESULT CXMelodyItem::_LoadCompileOpt(CXMelodyRecord& record, Side side, XmlNode* element) {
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
