/*
 * Passes the #ifndef kind and its opening directive to the block base.
 */
#include "model/setting/xsettingifndefnode.h"

CXSettingIfndefNode::CXSettingIfndefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingBlockNode(VKT_SETTING_NODE_IFNDEF, L"#ifndef", parent, context) {}
