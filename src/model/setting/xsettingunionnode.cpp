#include "model/setting/xsettingunionnode.h"

#include "platform/text.h"

CXSettingUnionNode::CXSettingUnionNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_UNION, parent, context) {}

std::wstring CXSettingUnionNode::GetDisplayName() const {
  return m_display.empty() ? L"union  " + m_declarator : m_display;
}

std::wstring CXSettingUnionNode::GenCode(bool flag) {
  std::wstring code = L"typedef union \r\n{\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* member = GetChild(i);
    const bool block = member->GetType() == VKT_SETTING_NODE_IFDEF || member->GetType() == VKT_SETTING_NODE_IFNDEF;
    code += (block ? L"" : L"    ") + member->GenCode(flag) + (block ? L"\r\n" : L";\r\n");
  }
  return code + L"} " + m_declarator + L";";
}

bool CXSettingUnionNode::GetData(void* record) {
  if (!record) return false;
  auto* data = static_cast<_VKT_SETTING_UNION_NODEVALUE*>(record);
  plat::copyToField(data->declarator, 260, m_declarator);
  plat::copyToField(data->display, 256, m_display);
  return true;
}

bool CXSettingUnionNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const _VKT_SETTING_UNION_NODEVALUE*>(record);
  m_declarator = plat::fromField(data->declarator, 260);
  m_display = plat::fromField(data->display, 256);
  return true;
}

int CXSettingUnionNode::GetDataSize() const { return sizeof(_VKT_SETTING_UNION_NODEVALUE); }

bool CXSettingUnionNode::Save(std::string& text, int level) {
  return SaveElement(text, level, Attribute("declarator", m_declarator) + Attribute("display", m_display), true);
}

bool CXSettingUnionNode::LoadAttributes(XmlNode* element) {
  if (!ReadAttribute(element, L"declarator", m_declarator)) return false;
  ReadAttribute(element, L"display", m_display);
  return true;
}

std::wstring CXSettingUnionNode::GetText(Text which) const {
  return which == Text::kName ? m_declarator : std::wstring();
}
