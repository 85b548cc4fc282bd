// Scope holders of the XML handles the model's readers take: each releases
// its handle on every path out of a reading step.
#pragma once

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
