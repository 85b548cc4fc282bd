/*
 * Builds the one-line typedef, such as "typedef u8 T1;", and makes the declarator the name shown
 * without a display text.
 */
#include "model/setting/xsettingtypedefnode.h"

CXSettingTypedefNode::CXSettingTypedefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingTypeNode(VKT_SETTING_NODE_TYPEDEF, _Shape(), L"typedef", Member(&CXSettingTypedefNode::m_declarator),
                        parent, context) {}

std::wstring CXSettingTypedefNode::GenCode(bool) { return L"typedef " + m_type + L" " + m_declarator + L";"; }
