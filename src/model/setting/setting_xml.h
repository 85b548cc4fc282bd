// Holders that release the XML handles of a setting load on every path out.
#pragma once

#include "libcommon/xmldom.h"

struct XSettingDocHolder {
  XmlDoc* doc = nullptr;
  ~XSettingDocHolder() { XmlDom_releaseDoc(&doc); }
};
struct XSettingNodeHolder {
  XmlNode* node = nullptr;
  ~XSettingNodeHolder() { XmlDom_releaseNode(&node); }
};
struct XSettingListHolder {
  XmlNodeList* list = nullptr;
  ~XSettingListHolder() { XmlDom_releaseList(&list); }
};
