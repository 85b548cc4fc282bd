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

// `message` stays empty while all goes well. An unknown list type, or a list whose records fail to
// read, fills it, and the end hands it to _LoadFailed. Other failures go back as bare codes,
// without that step.
VKT_RESULT CXMelodyItem::_LoadFile(bool delta, const std::wstring& file) {
  XmlDocHolder doc;
  const VKT_RESULT opened = _OpenItemFile(L"CXMelodyItem::_LoadFile", delta, file, kTraits.loadFailed, doc);
  if (opened != VKT_SUCCESS) return opened;
  std::wstring message;
  _BeginRecords(delta);
  XmlListHolder lists;
  long count = 0;
  if (!XmlDom_selectNodes(doc.doc, L"/xmelody/xdata/record_list", &lists.list, &count)) {
    // The customize side answers a failed query with the bare code; for the base side the same
    // failure becomes a message for _LoadFailed.
    if (delta) return VKT_ERR_UNSUCCESSFUL;
    message = vkt::wformat(L"[Error][%s]: : Get record list fail! Invalid Item file %s\r\n", GetName(), file);
  }
  if (message.empty()) {
    const VKT_RESULT read = _ForEachRecordList(
        lists.list, count, file, [&](XmlNode* list, const std::wstring& type, std::int32_t start) -> VKT_RESULT {
          m_startNumbers[type] = start;
          auto known = m_listTypes.find(type);
          if (known == m_listTypes.end()) {
            message = vkt::wformat(L"Invalid melody type: %s", type);
            return VKT_ERR_UNSUCCESSFUL;
          }
          const VKT_RESULT records = _ReadListRecords(delta, list, ListName(known->second), known->second);
          // Codes that are not failures are flattened to VKT_SUCCESS, because the test after the
          // walk compares with exactly that value.
          if (!VKT_FAILED(records)) return VKT_SUCCESS;
          if (records != VKT_ERR_USER_CANCEL) message = file;
          return records;
        });
    // A user's cancel passes through unreported, and so does a failure for which the callback left
    // no message.
    if (read == VKT_ERR_USER_CANCEL || (read != VKT_SUCCESS && message.empty())) return read;
  }
  return message.empty() ? VKT_SUCCESS : _LoadFailed(message);
}

VKT_RESULT CXMelodyItem::_LoadFileList(CXMelodyRecord& record, Side side, XmlNode* element,
                                       const std::wstring& prefix) {
  return media_io::ReadFileList(*this, record, side, element, prefix);
}

VKT_RESULT CXMelodyItem::_LoadCompileOpt(CXMelodyRecord& record, Side side, XmlNode* element) {
  return media_io::ReadCompileOptions(record, side, element);
}

// The type stands on the list element around the record, not on the record itself. The match is
// exact: "theme" gives XMELODY_TYPE_THEME, while "Theme" is logged and gives XMELODY_TYPE_NOT_SET.
// A missing parent or attribute gives the same value without a log line.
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
