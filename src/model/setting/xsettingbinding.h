// XSettingBinder: binds the values of a setting tree's struct-typed
// initializers to the member declarators they initialise (by node id),
// after every load. The category and the item run the same walk with two
// differences: where data types are found, and whether an unnamed value
// below a struct member (an element of an array of structs) is descended
// into (item) or fails (category). Binding twice gives the same ids.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "libcommon/vkt_result.h"

class CXSettingNode;
class CXSettingTree;

class XSettingBinder {
 public:
  using TypeLookup = std::function<CXSettingNode*(const std::wstring& name)>;

  XSettingBinder(TypeLookup types, bool item) : m_types(std::move(types)), m_item(item) {}

  // Steps over the tree's initializers: an unknown data type fails at once;
  // a failing struct-typed initializer is logged and the next one bound
  // (category), or ends the walk (item). The last struct-typed
  // initializer's result, or VKT_SUCCESS. `stopped` tells that the walk
  // ended early (unknown data type, or an item's failing initializer).
  VKT_RESULT BindTree(CXSettingTree* tree, const wchar_t* function, bool& stopped);
  // The values of one initializer of the struct.
  VKT_RESULT InitializerStructValues(CXSettingNode* initializer, CXSettingNode* structNode);
  // The child values of a value whose member has the struct type.
  VKT_RESULT StructMemberValues(CXSettingNode* value, CXSettingNode* structNode);
  // The values inside an #ifdef/#ifndef, and inside an #else.
  VKT_RESULT IfValues(CXSettingNode* branch, CXSettingNode* structNode);
  VKT_RESULT ElseValues(CXSettingNode* branch, CXSettingNode* structNode);

 private:
  VKT_RESULT _BindValue(CXSettingNode* value, CXSettingNode* structNode);
  // The struct's direct member declarator of that name (the first of it).
  // Each struct's members are indexed on first use: the tree does not change
  // while it is bound, and a search per value made binding a large setting
  // item grow with the square of its values.
  CXSettingNode* memberOf(const CXSettingNode* structNode, const std::wstring& name);
  VKT_RESULT _BranchValues(CXSettingNode* branch, CXSettingNode* structNode, bool allowElse);

  TypeLookup m_types;
  bool m_item;
  std::unordered_map<const CXSettingNode*, std::unordered_map<std::wstring, CXSettingNode*>> m_members;
};
