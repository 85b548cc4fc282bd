#include "model/setting/xsettingincludenode.h"

#include "platform/text.h"

CXSettingIncludeNode::CXSettingIncludeNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_INCLUDE, parent, context) {}

std::wstring CXSettingIncludeNode::GetDisplayName() const { return L"#include \"" + m_file + L"\""; }
std::wstring CXSettingIncludeNode::GenCode(bool) { return GetDisplayName(); }

bool CXSettingIncludeNode::GetData(void* record) {
  if (!record) return false;
  plat::copyToField(static_cast<_VKT_SETTING_INCLUDE_NODEVALUE*>(record)->file, 512, m_file);
  return true;
}

bool CXSettingIncludeNode::SetData(const void* record) {
  if (!record) return false;
  m_file = plat::fromField(static_cast<const _VKT_SETTING_INCLUDE_NODEVALUE*>(record)->file, 512);
  return true;
}

int CXSettingIncludeNode::GetDataSize() const { return sizeof(_VKT_SETTING_INCLUDE_NODEVALUE); }

bool CXSettingIncludeNode::Save(std::string& text, int level) {
  return SaveElement(text, level, Attribute("file", m_file), false);
}

bool CXSettingIncludeNode::LoadAttributes(XmlNode* element) { return ReadAttribute(element, L"file", m_file); }
