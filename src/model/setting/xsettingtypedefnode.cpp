#include "model/setting/xsettingtypedefnode.h"

#include "platform/text.h"

CXSettingTypedefNode::CXSettingTypedefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_TYPEDEF, parent, context) {}

std::wstring CXSettingTypedefNode::GetDisplayName() const {
  return m_display.empty() ? L"typedef  " + m_declarator : m_display;
}

std::wstring CXSettingTypedefNode::GenCode(bool) { return L"typedef " + m_type + L" " + m_declarator + L";"; }

bool CXSettingTypedefNode::GetData(void* record) {
  if (!record) return false;
  auto* data = static_cast<_VKT_SETTING_TYPEDEF_NODEVALUE*>(record);
  plat::copyToField(data->type, 260, m_type);
  plat::copyToField(data->declarator, 260, m_declarator);
  plat::copyToField(data->display, 256, m_display);
  return true;
}

bool CXSettingTypedefNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const _VKT_SETTING_TYPEDEF_NODEVALUE*>(record);
  m_type = plat::fromField(data->type, 260);
  m_declarator = plat::fromField(data->declarator, 260);
  m_display = plat::fromField(data->display, 256);
  return true;
}

int CXSettingTypedefNode::GetDataSize() const { return sizeof(_VKT_SETTING_TYPEDEF_NODEVALUE); }

bool CXSettingTypedefNode::Save(std::string& text, int level) {
  return SaveElement(text, level,
                     Attribute("type", m_type) + Attribute("declarator", m_declarator) + Attribute("display", m_display),
                     false);
}

bool CXSettingTypedefNode::LoadAttributes(XmlNode* element) {
  if (!ReadAttribute(element, L"type", m_type) || !ReadAttribute(element, L"declarator", m_declarator)) return false;
  ReadAttribute(element, L"display", m_display);
  return true;
}

std::wstring CXSettingTypedefNode::GetText(Text which) const {
  if (which == Text::kName) return m_declarator;
  if (which == Text::kType) return m_type;
  return {};
}

bool CXSettingTypedefNode::SetText(Text which, const std::wstring& text) {
  if (which != Text::kType) return false;
  m_type = text;
  return true;
}
