// ISettingLookup: what the setting nodes ask of the global setting category
// (the category of the global project, which searches its own tree and then
// each item's tree). CXSettingCate implements it; the nodes reach the
// solution's one through XSettingLookup(), and tests install fakes.
#pragma once

#include <cstdint>
#include <string>

class CXSettingNode;

class ISettingLookup {
 public:
  virtual ~ISettingLookup() = default;
  // The node that declares the data type (basic type, typedef, struct,
  // enum, union), or null.
  virtual CXSettingNode* GetDataTypeNode(const std::wstring& name) const = 0;
  // The node of a handle in any of the category's trees, or null.
  virtual CXSettingNode* GetNodeByHandle(std::uint32_t handle) const { (void)handle; return nullptr; }
  // True while the settings packages of the items are generated.
  virtual bool IsWPBBuilding() const { return false; }
  // The device path of a predefined melody record; empty when unknown.
  virtual std::wstring GetMelodyURL(const std::wstring& id) const { (void)id; return {}; }
};

// The global setting category of the open solution, or the lookup a test
// installed; null when there is neither.
ISettingLookup* XSettingLookup();
// Installs a lookup in place of the solution's (null restores it).
void XSettingSetLookup(ISettingLookup* lookup);
