// ISettingLookup: what the setting nodes ask of the global setting category
// (the category of the global project, which searches its own tree and then
// each item's tree). CXSettingCate implements it; the nodes reach the
// solution's one through XSettingLookup(), and tests install fakes.
#pragma once

#include <cstdint>
#include <string>

#include "model/setting/setting_records.h"

class CXSettingNode;

class ISettingLookup {
 public:
  virtual ~ISettingLookup() = default;
  // The node that declares the data type (basic type, typedef, struct,
  // enum, union), or null.
  virtual CXSettingNode* GetDataTypeNode(const std::wstring& name) const = 0;
  // The same lookup under the name the synchronisation uses.
  CXSettingNode* FindDataTypeNode(const std::wstring& name) const { return GetDataTypeNode(name); }
  // The node of a handle in any of the category's trees, or null.
  virtual CXSettingNode* GetNodeByHandle(std::uint32_t handle) const { (void)handle; return nullptr; }
  // True while the settings packages of the items are generated.
  virtual bool IsWPBBuilding() const { return false; }
  // The device path of a predefined melody record; empty when unknown.
  virtual std::wstring GetMelodyURL(const std::wstring& id) const { (void)id; return {}; }
  // Appends the node (its parent set) to its parent and indexes it with its
  // subtree in the tree that holds the parent; on success the parent owns
  // it. False (the caller still owns the node) when no tree holds the parent.
  virtual bool AddNode(CXSettingNode* node) { (void)node; return false; }
  // Takes the node out of its parent and its tree's index and destroys it;
  // false when no tree holds it.
  virtual bool DeleteNode(std::uint32_t id) { (void)id; return false; }
  // Evaluates a dimension statement (decimal, "0x" hexadecimal and numeric
  // #define operands, + - * / % in C integer arithmetic); false when it
  // does not evaluate to a number of 0 or more.
  virtual bool _CalculateStatement(const std::wstring& statement, std::int32_t& value) const {
    (void)statement;
    (void)value;
    return false;
  }
  // The initializer, its type and the member path of a value of an item.
  virtual bool GetInitializerValueInfo(std::uint32_t id, _VKT_SETTING_INITVALUEINFO& info) const {
    (void)id;
    (void)info;
    return false;
  }
  // The member declarator that an initializer-value record names, or null.
  // The path names the values innermost first ("\b\a": member b of
  // member a's struct); it is resolved from the outermost name inward, each
  // name in the struct type of the member before it.
  virtual CXSettingNode* FindInitializerValueDeclarator(const _VKT_SETTING_INITVALUEINFO& info) const;
};

// The global setting category of the open solution, or the lookup a test
// installed; null when there is neither.
ISettingLookup* XSettingLookup();
// Installs a lookup in place of the solution's (null restores it).
void XSettingSetLookup(ISettingLookup* lookup);
