// CXGrouping: the solution's grouping table. The Theme Group Manager
// arranges resource groups ("themes") in named grouping groups and gives each
// member an angle (a small number kept as text); the group link writes the
// grouping position and angle of a resource group into the group .CUS header.
//
// Invariant: every name of the order list has an item map and every item map
// has its name in the order list. The theme type of a group lives only in
// memory (the solution file does not carry it).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

#pragma pack(push, 4)
// The record the grouping commands exchange.
struct _VKT_GROUPING_ENTRY {
  WCHAR groupName[260];
  WCHAR angle[32];
  WCHAR item[260];  // a resource group's short name
  WCHAR themeType[260];
};
#pragma pack(pop)
static_assert(sizeof(_VKT_GROUPING_ENTRY) == 1624);
static_assert(offsetof(_VKT_GROUPING_ENTRY, angle) == 520);
static_assert(offsetof(_VKT_GROUPING_ENTRY, item) == 584);
static_assert(offsetof(_VKT_GROUPING_ENTRY, themeType) == 1104);

class CXGrouping {
 public:
  using ItemMap = std::map<std::wstring, std::wstring>;  // item -> angle

  // False when the name is already in the table (nothing changes). An empty
  // name adds nothing and answers true.
  bool AddGroup(const std::wstring& name, const ItemMap& items, const std::wstring& themeType);
  // Adds the group's items to `items`; the theme type is copied when stored.
  bool GetGroup(const std::wstring& name, ItemMap& items, std::wstring& themeType) const;
  bool GetAt(std::size_t position, std::wstring& name, ItemMap& items, std::wstring& themeType) const;
  // Appends the names in the order they were added; answers the new size.
  std::size_t GetNames(std::vector<std::wstring>& out) const;
  std::size_t GetCount() const { return m_order.size(); }
  void Clear();

  // The first group in name order that holds the item: its position in the
  // order list and its angle read as a decimal integer ("90deg" 90, "deg" 0).
  bool FindItem(const std::wstring& item, std::size_t& position, int& angle) const;
  // A decimal integer at the start of the text: leading blanks, an optional
  // sign, digits up to the first other character; 0 without a digit.
  static int ParseAngle(const std::wstring& text);

 private:
  std::map<std::wstring, ItemMap> m_items;
  std::map<std::wstring, std::wstring> m_themeTypes;
  std::vector<std::wstring> m_order;
};
