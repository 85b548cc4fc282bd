// The value nodes of a setting item reached and changed through the client,
// as a road other than the item's editor changes them: the tests that
// decline an editor's edits beside such a change share them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "client/client_calls_setting.h"
#include "platform/text.h"

class CXResBase;

namespace vkt_test {

// The children of `node` (the item's root for 0) in the setting item `item`.
inline std::vector<std::uint32_t> settingChildren(CXResBase* root, const std::wstring& item, std::uint32_t node = 0) {
  std::vector<_VKT_SETTING_NODEDATA> children;
  if (node == 0) node = SettingItem_getRoot(root, item);
  std::vector<std::uint32_t> ids;
  if (node != 0 && SettingItem_getChildren(root, item, node, children))
    for (const _VKT_SETTING_NODEDATA& child : children) ids.push_back(child.id);
  return ids;
}

// The first node named `name` in the setting item `item`, the nearest to its
// root first; 0 without one.
inline std::uint32_t settingNodeNamed(CXResBase* root, const std::wstring& item, const std::wstring& name) {
  std::deque<std::uint32_t> pending{SettingItem_getRoot(root, item)};
  while (!pending.empty()) {
    const std::uint32_t at = pending.front();
    pending.pop_front();
    _VKT_SETTING_NODEDATA data{};
    if (SettingItem_getNodeData(root, item, at, data) && plat::fromField(data.name, 260) == name) return at;
    for (std::uint32_t child : settingChildren(root, item, at)) pending.push_back(child);
  }
  return 0;
}

// The text of the value node `node` set to `text`, as the value's dialog
// sets it; false when the item refused.
inline bool setSettingValue(CXResBase* root, const std::wstring& item, std::uint32_t node, const std::wstring& text) {
  VKT_SETTING_VALUE_DATA record{};
  record.mode = VKT_SETTING_MODE_VALUE;
  if (!SettingItem_getValue(root, item, node, VKT_SETTING_NODE_VALUE, &record, sizeof record)) return false;
  plat::copyToField(record.value, 1024, text);
  return SettingItem_setValue(root, item, node, VKT_SETTING_NODE_VALUE, &record, sizeof record);
}

}  // namespace vkt_test
