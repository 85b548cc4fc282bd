// Kind tests of setting nodes used by several node classes.
#pragma once

#include <cstdint>

#include "model/setting/setting_records.h"
#include "model/setting/xsettingnode.h"

// #ifdef, #ifndef and #else: the nodes that hold a block of others.
inline bool XSettingIsBlockKind(std::int32_t kind) {
  return kind == VKT_SETTING_NODE_IFDEF || kind == VKT_SETTING_NODE_IFNDEF || kind == VKT_SETTING_NODE_ELSE;
}

inline bool XSettingIsStruct(const CXSettingNode* node) {
  return node && node->GetType() == VKT_SETTING_NODE_STRUCT;
}
