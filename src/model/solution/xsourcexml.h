// The small XML readers the theme and VDD files share.
#pragma once

#include <string>
#include <vector>

#include "libcommon/comm_folder_of.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"

// The folder of a file name (cut at its last "/" or "\"); empty without one.
inline std::wstring XSourceFolderOf(const std::wstring& file) { return commFolderOfW(file); }

// Appends the non-empty texts of the nodes at the XPath, in document order.
inline void XSourceAppendTexts(XmlDoc* doc, const std::wstring& xpath, std::vector<std::wstring>& list) {
  XmlListHolder nodes;
  long count = 0;
  if (!XmlDom_selectNodes(reinterpret_cast<XmlNode*>(doc), xpath, &nodes.list, &count)) return;
  for (long i = 0; i < count; ++i) {
    std::wstring text;
    if (XmlDom_getListItemText(nodes.list, i, text) && !text.empty()) list.push_back(text);
  }
}
