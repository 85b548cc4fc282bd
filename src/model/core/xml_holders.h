// Scope holders of the XML handles the model's readers take: each releases
// its handle on every path out of a reading step.
#pragma once

#include <string>

#include "libcommon/xmldom.h"

struct XmlDocHolder {
  XmlDoc* doc = nullptr;
  ~XmlDocHolder() { XmlDom_releaseDoc(&doc); }
};
struct XmlNodeHolder {
  XmlNode* node = nullptr;
  ~XmlNodeHolder() { XmlDom_releaseNode(&node); }
};
struct XmlListHolder {
  XmlNodeList* list = nullptr;
  ~XmlListHolder() { XmlDom_releaseList(&list); }
};

// Whether anything stands at the XPath below node; the node found is
// released at once.
inline bool XmlHasNode(XmlNode* node, const std::wstring& xpath) {
  XmlNodeHolder found;
  return XmlDom_selectNode(node, xpath, &found.node) && found.node;
}
