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
#include "libcommon/xmldom.h"
#include "model/core/xcompileoption.h"
#include "model/media/xmelodyitem.h"
#include "platform/text.h"

namespace {

// Releases the handles of one reading step on every path.
struct NodeGuard {
  XmlNode* node = nullptr;
  ~NodeGuard() { XmlDom_releaseNode(&node); }
};
struct ListGuard {
  XmlNodeList* list = nullptr;
  ~ListGuard() { XmlDom_releaseList(&list); }
};
struct DocGuard {
  XmlDoc* doc = nullptr;
  ~DocGuard() { XmlDom_releaseDoc(&doc); }
};

// The text of the child named `name`; false when there is none or its text
// cannot be read.
bool childText(XmlNode* element, const std::wstring& name, std::wstring& text) {
  NodeGuard child;
  text.clear();
  if (!XmlDom_findChildByName(element, name, &child.node) || !child.node) return false;
  return XmlDom_getText(child.node, text);
}

bool hasChild(XmlNode* element, const std::wstring& name, NodeGuard& child) {
  return XmlDom_findChildByName(element, name, &child.node) && child.node;
}

bool hasChildNodes(XmlNode* element) {
  ListGuard children;
  long count = 0;
  return XmlDom_getChildNodes(element, &children.list, &count) && count > 0;
}

// Only the ASCII letters are upper-cased, as the stored paths always were.
std::wstring upperAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}

std::wstring joinPrefix(const std::wstring& prefix, const std::wstring& text) {
  return prefix.empty() ? text : prefix + L"\\" + text;
}

}  // namespace

VKT_RESULT CXMelodyItem::_Post(std::uint32_t severity, const std::wstring& text) {
  return OutputMessage(VKT_MSG_LOAD, severity, plat::cutUtf16(text, 16383), true) == VKT_ERR_USER_CANCEL
             ? VKT_ERR_USER_CANCEL
             : VKT_SUCCESS;
}

void CXMelodyItem::_PostBlankWarning(bool path, const std::wstring& text, const std::wstring& id) {
  if (text.find(L' ') == std::wstring::npos) return;
  OutputMessage(VKT_MSG_GENERATOR, 0,
                path ? L"Error Identify. The [[Path]] has a space character:"
                     : L"Error Identify. The [[File]] has a space character:",
                true);
  OutputMessage(VKT_MSG_GENERATOR, 0, plat::cutUtf16(text + L"    (ID:" + id + L") ", 16383), true);
}

VKT_RESULT CXMelodyItem::_CheckFileType(const std::wstring& file) {
  DocGuard doc;
  doc.doc = _LoadProbeDocument(file);
  if (!doc.doc) return VKT_ERR_LOAD_FILE;
  NodeGuard delta;
  const bool isDelta = XmlDom_selectNode(doc.doc, L"/xmelody/xdelta", &delta.node) && delta.node;
  return isDelta ? VKT_SUCCESS_NO : VKT_SUCCESS_YES;
}

VKT_RESULT CXMelodyItem::_LoadBase(const std::wstring& file) { return _LoadFile(false, file); }
VKT_RESULT CXMelodyItem::_LoadDelta(const std::wstring& file) { return _LoadFile(true, file); }

VKT_RESULT CXMelodyItem::_LoadFile(bool delta, const std::wstring& file) {
  VKT_LOG(VKT_LOG_DEBUG, L"CXMelodyItem::_LoadFile", L"Load %s", file);
  if (_Post(0, file) == VKT_ERR_USER_CANCEL) return VKT_ERR_USER_CANCEL;
  std::wstring message;
  {
    DocGuard doc;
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
      ListGuard lists;
      long count = 0;
      if (!XmlDom_selectNodes(doc.doc, L"/xmelody/xdata/record_list", &lists.list, &count)) {
        if (delta) return VKT_ERR_UNSUCCESSFUL;
        message = vkt::wformat(L"[Error][%s]: : Get record list fail! Invalid Item file %s\r\n", GetName(), file);
      }
      for (long i = 0; message.empty() && i < count; ++i) {
        NodeGuard list;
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
  ListGuard children;
  long count = 0;
  if (!XmlDom_getChildNodes(list, &children.list, &count)) return VKT_SUCCESS;
  for (long i = 0; i < count; ++i) {
    NodeGuard child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) continue;
    if (!XmlDom_getNodeName(child.node, name) || name != L"record") continue;
    const VKT_RESULT result = mode == 1 ? _LoadRecord(listType, child.node) : _LoadDeltaRecord(listType, child.node);
    if (VKT_FAILED(result)) return result;
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadRecord(std::int32_t listType, XmlNode* element) {
  if (!hasChildNodes(element)) return VKT_SUCCESS;
  const int side = HasDeltaFile() ? XREC_MODE_DELTA : XREC_MODE_BASE;
  auto record = std::make_unique<CXMelodyRecord>();
  record->SetBaseType(listType);
  std::wstring id;
  if (!childText(element, L"id", id)) return VKT_ERR_UNSUCCESSFUL;
  record->SetAttribute(side, L"id", id);
  if (GetRecord(id)) {
    return _Post(VKT_SEVERITY_ERROR, vkt::wformat(L"[Error][%s]: : Duplicate resource %s.\r\n", GetName(), id));
  }
  std::wstring prefix;
  {
    NodeGuard path;
    if (hasChild(element, L"path", path)) {
      std::wstring text;
      if (!XmlDom_getText(path.node, text)) return VKT_ERR_UNSUCCESSFUL;
      _PostBlankWarning(true, text, id);
      prefix = upperAscii(text);
    }
  }
  record->SetAttribute(side, L"path", L"");
  {
    NodeGuard single, list;
    if (hasChild(element, L"file", single)) {
      std::wstring text;
      if (!XmlDom_getText(single.node, text)) return VKT_ERR_UNSUCCESSFUL;
      const std::wstring full = joinPrefix(prefix, text);
      record->SetAttribute(side, L"file", full);
      record->AddFile(side, full, L"");
      _PostBlankWarning(false, text, id);
    } else if (hasChild(element, L"file_list", list)) {
      if (_LoadFileList(*record, side, list.node, prefix) != VKT_SUCCESS) return VKT_ERR_UNSUCCESSFUL;
    } else {
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  std::wstring text;
  record->SetAttribute(side, L"text_id", childText(element, L"text_id", text) ? text : L"");
  record->SetAttribute(side, L"description", childText(element, L"description", text) ? text : L"");
  record->SetAttribute(side, L"ec", childText(element, L"ec", text) ? text : L"false");
  {
    NodeGuard options;
    if (hasChild(element, L"compile_option", options)) _LoadCompileOpt(*record, side, options.node);
  }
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
  if (!hasChildNodes(element)) return VKT_SUCCESS;
  std::wstring id;
  if (!childText(element, L"id", id)) return fail({});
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
  std::wstring prefix;
  {
    NodeGuard path;
    if (hasChild(element, L"path", path)) {
      std::wstring text;
      if (!XmlDom_getText(path.node, text)) return fail({});
      _PostBlankWarning(true, text, id);
      prefix = upperAscii(text);
    }
  }
  record->SetAttribute(side, L"path", L"");
  {
    NodeGuard single, list;
    if (hasChild(element, L"file", single)) {
      std::wstring text;
      if (!XmlDom_getText(single.node, text)) return fail({});
      const std::wstring full = joinPrefix(prefix, text);
      record->SetAttribute(side, L"file", full);
      record->AddFile(side, full, L"");
      _PostBlankWarning(false, text, id);
    } else if (hasChild(element, L"file_list", list)) {
      if (_LoadFileList(*record, side, list.node, prefix) != VKT_SUCCESS) return fail({});
    } else {
      return fail({});
    }
  }
  std::wstring text;
  record->SetAttribute(side, L"text_id", childText(element, L"text_id", text) ? text : L"");
  record->SetAttribute(side, L"description", childText(element, L"description", text) ? text : L"");
  record->SetAttribute(side, L"ec", childText(element, L"ec", text) ? text : L"false");
  {
    NodeGuard options;
    if (hasChild(element, L"compile_option", options)) _LoadCompileOpt(*record, side, options.node);
  }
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
  ListGuard children;
  long count = 0;
  if (!XmlDom_getChildNodes(element, &children.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  const CXCompileOption options;
  for (long i = 0; i < count; ++i) {
    NodeGuard child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) return VKT_ERR_UNSUCCESSFUL;
    if (!XmlDom_getNodeName(child.node, name)) return VKT_ERR_UNSUCCESSFUL;
    if (name != L"file") continue;
    std::wstring text;
    if (!XmlDom_getText(child.node, text)) return VKT_ERR_UNSUCCESSFUL;
    const std::wstring full = joinPrefix(prefix, text);
    std::wstring condition;
    const bool guarded = XmlDom_getAttribute(child.node, L"if_compile_option", condition);
    const bool applies = !guarded || (!condition.empty() && options.Evaluate(condition));
    std::wstring current;
    record.GetAttribute(side, L"file", current, false);
    if (applies && current.empty()) record.SetAttribute(side, L"file", full);
    record.AddFile(side, full, condition);
    std::wstring id;
    record.GetAttribute(side, L"id", id);
    _PostBlankWarning(false, full, id);
  }
  return VKT_SUCCESS;
}

VKT_RESULT CXMelodyItem::_LoadCompileOpt(CXMelodyRecord& record, int side, XmlNode* element) {
  ListGuard children;
  long count = 0;
  if (!XmlDom_getChildNodes(element, &children.list, &count)) return VKT_ERR_UNSUCCESSFUL;
  for (long i = 0; i < count; ++i) {
    NodeGuard child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) return VKT_ERR_UNSUCCESSFUL;
    if (!XmlDom_getNodeName(child.node, name)) return VKT_ERR_UNSUCCESSFUL;
    if (name != L"option") continue;
    std::wstring text;
    if (!XmlDom_getText(child.node, text)) return VKT_ERR_UNSUCCESSFUL;
    record.AddCompileOption(side, text, 1);
  }
  return VKT_SUCCESS;
}

std::int32_t CXMelodyItem::_GetXMLParentNodeType(XmlNode* recordElement) {
  NodeGuard parent;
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
