// Scope holders of the XML handles the model's readers take: each releases
// its handle on every path out of a reading step.
#pragma once

#include <initializer_list>
#include <span>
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

// Calls each(node, index) for every node the XPath selects below `root`, in
// document order; a node the list cannot hand out comes as null. Each node
// is released after its call; the walk stops when `each` answers false.
// False when the XPath selects no list.
template <typename Each>
bool XmlForEachNode(XmlNode* root, const std::wstring& xpath, Each each) {
  XmlListHolder list;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(root, xpath, &list.list, &count)) return false;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    const bool read = XmlDom_getListItem(list.list, i, &node.node);
    if (!each(read ? node.node : nullptr, i)) break;
  }
  return true;
}

// Calls each(child, name) for every child node of `element`, in document
// order, with its node name (text and comment nodes included: their names
// begin with "#"). False, at once, when the children cannot be listed, a
// child cannot be read or named, or `each` answers false.
template <typename Each>
bool XmlForEachChild(XmlNode* element, Each each) {
  XmlListHolder children;
  long count = 0;
  if (!XmlDom_getChildNodes(element, &children.list, &count)) return false;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder child;
    std::wstring name;
    if (!XmlDom_getListItem(children.list, i, &child.node) || !child.node) return false;
    if (!XmlDom_getNodeName(child.node, name) || !each(child.node, name)) return false;
  }
  return true;
}

// Whether anything stands at the XPath below node; the node found is
// released at once.
inline bool XmlHasNode(XmlNode* node, const std::wstring& xpath) {
  XmlNodeHolder found;
  return XmlDom_selectNode(node, xpath, &found.node) && found.node;
}

// The reason a reader gives for an element without one of the attributes it
// requires: "A <element> has no "name" attribute." for the first of `names`
// the element lacks; empty when it has them all.
inline std::wstring XLacksAttribute(XmlNode* element, const wchar_t* elementName,
                                    std::span<const wchar_t* const> names) {
  for (const wchar_t* name : names) {
    std::wstring value;
    if (!XmlDom_getAttribute(element, name, value))
      return L"A <" + std::wstring(elementName) + L"> has no \"" + name + L"\" attribute.";
  }
  return {};
}
inline std::wstring XLacksAttribute(XmlNode* element, const wchar_t* elementName,
                                    std::initializer_list<const wchar_t*> names) {
  return XLacksAttribute(element, elementName, std::span<const wchar_t* const>(names.begin(), names.size()));
}
