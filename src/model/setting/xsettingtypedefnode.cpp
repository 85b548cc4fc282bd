#include "model/setting/xsettingtypedefnode.h"

CXSettingTypedefNode::CXSettingTypedefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(VKT_SETTING_NODE_TYPEDEF, _Shape(), parent, context) {}

std::wstring CXSettingTypedefNode::GetDisplayName() const {
  return m_display.empty() ? L"typedef  " + m_declarator : m_display;
}

std::wstring CXSettingTypedefNode::GenCode(bool) { return L"typedef " + m_type + L" " + m_declarator + L";"; }
