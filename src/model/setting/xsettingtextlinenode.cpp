#include "model/setting/xsettingtextlinenode.h"

#include "libcommon/xmldom.h"
#include "platform/text.h"

CXSettingTextLineNode::CXSettingTextLineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_TEXTLINE, parent, context) {}

std::wstring CXSettingTextLineNode::GetDisplayName() const { return m_text; }
std::wstring CXSettingTextLineNode::GenCode(bool) { return {}; }

bool CXSettingTextLineNode::GetData(void* record) {
  if (!record) return false;
  plat::copyToField(static_cast<WCHAR*>(record), 1024, m_text);
  return true;
}

bool CXSettingTextLineNode::SetData(const void* record) {
  m_text = record ? plat::fromField(static_cast<const WCHAR*>(record), 1024) : std::wstring();
  return true;
}

int CXSettingTextLineNode::GetDataSize() const { return 0; }
bool CXSettingTextLineNode::Save(std::string& text, int level) { return SaveLine(text, level, m_text); }
bool CXSettingTextLineNode::LoadAttributes(XmlNode* element) { return XmlDom_getText(element, m_text); }
