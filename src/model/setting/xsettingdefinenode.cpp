#include "model/setting/xsettingdefinenode.h"

#include "platform/text.h"

CXSettingDefineNode::CXSettingDefineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_DEFINE, parent, context) {}

int CXSettingDefineNode::GetFormat() const {
  static const wchar_t* const kFormats[] = {L"", L"string", L"wstring", L"char", L"wchar", L"numeric", L"macro"};
  for (int i = 0; i < 7; ++i)
    if (m_format == kFormats[i]) return i;
  return kUnknown;
}

std::wstring CXSettingDefineNode::GetDisplayName() const { return L"#define " + m_id; }

std::wstring CXSettingDefineNode::GenCode(bool) {
  const std::wstring head = L"#define " + m_id;
  switch (GetFormat()) {
    case kNone: return head;
    case kString: return head + L" \"" + m_token + L"\"";
    case kWString: return head + L" L\"" + m_token + L"\"";
    case kChar: return head + L" '" + m_token + L"'";
    case kWChar: return head + L" L'" + m_token + L"'";
    case kNumeric: return head + L" (" + m_token + L")";
    case kMacro: return head + L" " + m_token;
    default: return {};
  }
}

bool CXSettingDefineNode::GetData(void* record) {
  if (!record) return false;
  auto* data = static_cast<_VKT_SETTING_DEFINE_NODEVALUE*>(record);
  plat::copyToField(data->id, 260, m_id);
  plat::copyToField(data->tokenString, 1024, m_token);
  plat::copyToField(data->tokenFormat, 32, m_format);
  return true;
}

bool CXSettingDefineNode::SetData(const void* record) {
  if (!record) return false;
  const auto* data = static_cast<const _VKT_SETTING_DEFINE_NODEVALUE*>(record);
  m_id = plat::fromField(data->id, 260);
  m_token = plat::fromField(data->tokenString, 1024);
  m_format = plat::fromField(data->tokenFormat, 32);
  return true;
}

int CXSettingDefineNode::GetDataSize() const { return sizeof(_VKT_SETTING_DEFINE_NODEVALUE); }

bool CXSettingDefineNode::Save(std::string& text, int level) {
  std::string attributes = Attribute("id", m_id);
  if (!m_token.empty()) attributes += Attribute("token_string", m_token, true);
  if (!m_format.empty()) attributes += Attribute("token_format", m_format);
  return SaveElement(text, level, attributes, false);
}

bool CXSettingDefineNode::LoadAttributes(XmlNode* element) {
  if (!ReadAttribute(element, L"id", m_id)) return false;
  ReadAttribute(element, L"token_string", m_token);
  ReadAttribute(element, L"token_format", m_format);
  return true;
}

std::wstring CXSettingDefineNode::GetText(Text which) const {
  if (which == Text::kName) return m_id;
  if (which == Text::kValue) return m_token;
  return {};
}
