/*
 * Builds one text for display and for generated C: #include followed by the stored file name in
 * double quotes.
 */
#include "model/setting/xsettingincludenode.h"

CXSettingIncludeNode::CXSettingIncludeNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(VKT_SETTING_NODE_INCLUDE, _Shape(), parent, context) {}

std::wstring CXSettingIncludeNode::GetDisplayName() const { return L"#include \"" + m_file + L"\""; }
std::wstring CXSettingIncludeNode::GenCode(bool) { return GetDisplayName(); }
