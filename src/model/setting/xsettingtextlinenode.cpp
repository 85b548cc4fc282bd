/*
 * Fixes the line limit at 1,024 units and returns empty text as code.
 */
#include "model/setting/xsettingtextlinenode.h"

CXSettingTextLineNode::CXSettingTextLineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingLineNode(VKT_SETTING_NODE_TEXTLINE, 1024, parent, context) {}

std::wstring CXSettingTextLineNode::GenCode(bool) { return {}; }
