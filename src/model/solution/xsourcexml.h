// Scope holders of the XML handles that the theme and VDD readers take: each
// releases its handle on every path out of a reading step.
#pragma once

#include <string>
#include <vector>

#include "libcommon/comm_folder_of.h"
#include "libcommon/xmldom.h"

struct XSourceDoc {
  XmlDoc* doc = nullptr;
  ~XSourceDoc() { XmlDom_releaseDoc(&doc); }
};
struct XSourceNode {
  XmlNode* node = nullptr;
  ~XSourceNode() { XmlDom_releaseNode(&node); }
};
struct XSourceList {
  XmlNodeList* list = nullptr;
  ~XSourceList() { XmlDom_releaseList(&list); }
};

// The folder of a file name (cut at its last "/" or "\"); empty without one.
inline std::wstring XSourceFolderOf(const std::wstring& file) { return commFolderOfW(file); }

// Appends the non-empty texts of the nodes at the XPath, in document order.
inline void XSourceAppendTexts(XmlDoc* doc, const std::wstring& xpath, std::vector<std::wstring>& list) {
  XSourceList nodes;
  long count = 0;
  if (!XmlDom_selectNodes(reinterpret_cast<XmlNode*>(doc), xpath, &nodes.list, &count)) return;
  for (long i = 0; i < count; ++i) {
    std::wstring text;
    if (XmlDom_getListItemText(nodes.list, i, text) && !text.empty()) list.push_back(text);
  }
}
