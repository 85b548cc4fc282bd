// CXSettingIfndefNode: an #ifndef block (see CXSettingBlockNode).
#pragma once

#include "model/setting/xsettingblocknode.h"

// Differs from the #ifdef block only in the kind and directive text given to the shared base.
class CXSettingIfndefNode : public CXSettingBlockNode {
 public:
  CXSettingIfndefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
      : CXSettingBlockNode(VKT_SETTING_NODE_IFNDEF, L"#ifndef", parent, context) {}
};
