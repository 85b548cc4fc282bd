#include "model/setting/xsettingenumnode.h"

#include "platform/text.h"

CXSettingEnumNode::CXSettingEnumNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_ENUM, parent, context) {}

std::wstring CXSettingEnumNode::GetDisplayName() const { return m_display.empty() ? L"enum  " + m_tag : m_display; }

std::wstring CXSettingEnumNode::GenCode(bool flag) {
  std::wstring code = L"enum\r\n{\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* member = GetChild(i);
    const bool block = member->GetType() == VKT_SETTING_NODE_IFDEF || member->GetType() == VKT_SETTING_NODE_IFNDEF;
    if (!block) code += L"    ";
    code += member->GenCode(flag);
    if (!block && i + 1 < GetChildCount()) code += L", ";
    code += L"\r\n";
  }
  return code + L"};\r\ntypedef " + m_type + L" " + m_declarator + L";";
}

bool CXSettingEnumNode::GetData(void* record) {
  if (!record) return false;
  auto* data = static_cast<_VKT_SETTING_ENUM_NODEVALUE*>(record);
  plat::copyToField(data->tag, 260, m_tag);
  plat::copyToField(data->storageType, 260, m_type);
  plat::copyToField(data->declarator, 260, m_declarator);
  plat::copyToField(data->display, 256, m_display);
  return true;
}

bool CXSettingEnumNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const _VKT_SETTING_ENUM_NODEVALUE*>(record);
  m_tag = plat::fromField(data->tag, 260);
  m_type = plat::fromField(data->storageType, 260);
  m_declarator = plat::fromField(data->declarator, 260);
  m_display = plat::fromField(data->display, 256);
  return true;
}

int CXSettingEnumNode::GetDataSize() const { return sizeof(_VKT_SETTING_ENUM_NODEVALUE); }

bool CXSettingEnumNode::Save(std::string& text, int level) {
  return SaveElement(text, level,
                     Attribute("tag", m_tag) + Attribute("declarator", m_declarator) + Attribute("type", m_type) +
                         Attribute("display", m_display),
                     true);
}

bool CXSettingEnumNode::LoadAttributes(XmlNode* element) {
  if (!ReadAttribute(element, L"tag", m_tag) || !ReadAttribute(element, L"declarator", m_declarator)) return false;
  if (!ReadAttribute(element, L"type", m_type)) m_type = L"u8";
  ReadAttribute(element, L"display", m_display);
  return true;
}

std::wstring CXSettingEnumNode::GetText(Text which) const {
  if (which == Text::kName) return m_declarator;
  if (which == Text::kType) return m_type;
  return {};
}
