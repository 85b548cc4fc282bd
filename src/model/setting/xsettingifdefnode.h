// CXSettingIfdefNode: an #ifdef block (see CXSettingBlockNode).
#pragma once

#include "model/setting/xsettingblocknode.h"

// Adds no members or overrides; the kind and directive text given to the base set it apart.
class CXSettingIfdefNode : public CXSettingBlockNode {
 public:
  CXSettingIfdefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
      : CXSettingBlockNode(VKT_SETTING_NODE_IFDEF, L"#ifdef", parent, context) {}
};
