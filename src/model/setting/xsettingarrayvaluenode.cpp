/*
 * Keeps one dimension as a line of text, returned unchanged both as code and as the value text.
 */
#include "model/setting/xsettingarrayvaluenode.h"

CXSettingArrayValueNode::CXSettingArrayValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingLineNode(VKT_SETTING_NODE_ARRAYVALUE, 260, parent, context) {}

std::wstring CXSettingArrayValueNode::GenCode(bool) { return m_line; }
std::wstring CXSettingArrayValueNode::GetText(Text which) const {
  return which == Text::kValue ? m_line : std::wstring();
}
