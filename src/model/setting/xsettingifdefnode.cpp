/*
 * Passes the #ifdef kind and its opening directive to the block base.
 */
#include "model/setting/xsettingifdefnode.h"

CXSettingIfdefNode::CXSettingIfdefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingBlockNode(VKT_SETTING_NODE_IFDEF, L"#ifdef", parent, context) {}
