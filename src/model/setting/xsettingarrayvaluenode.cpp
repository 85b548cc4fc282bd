#include "model/setting/xsettingarrayvaluenode.h"

#include "libcommon/xmldom.h"
#include "platform/text.h"

CXSettingArrayValueNode::CXSettingArrayValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_ARRAYVALUE, parent, context) {}

std::wstring CXSettingArrayValueNode::GetDisplayName() const { return m_value; }
std::wstring CXSettingArrayValueNode::GenCode(bool) { return m_value; }

bool CXSettingArrayValueNode::GetData(void* record) {
  if (!record) return false;
  plat::copyToField(static_cast<WCHAR*>(record), 260, m_value);
  return true;
}

bool CXSettingArrayValueNode::SetData(const void* record) {
  m_value = record ? plat::fromField(static_cast<const WCHAR*>(record), 260) : std::wstring();
  return true;
}

int CXSettingArrayValueNode::GetDataSize() const { return 0; }
bool CXSettingArrayValueNode::Save(std::string& text, int level) { return SaveLine(text, level, m_value); }
bool CXSettingArrayValueNode::LoadAttributes(XmlNode* element) { return XmlDom_getText(element, m_value); }
std::wstring CXSettingArrayValueNode::GetText(Text which) const {
  return which == Text::kValue ? m_value : std::wstring();
}
