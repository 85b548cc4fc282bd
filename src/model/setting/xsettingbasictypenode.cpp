/*
 * Holds a name and a byte size outside any parent or context, which the base gets as null; the
 * record, save and child-loading overrides report success without touching their arguments.
 */
#include "model/setting/xsettingbasictypenode.h"

#include <utility>

CXSettingBasicTypeNode::CXSettingBasicTypeNode(std::wstring name, int byteSize)
    : CXSettingNode(VKT_SETTING_NODE_BASICTYPE, nullptr, nullptr), m_byteSize(byteSize), m_name(std::move(name)) {}

bool CXSettingBasicTypeNode::GetData(void*) { return true; }
bool CXSettingBasicTypeNode::SetData(const void*) { return true; }
bool CXSettingBasicTypeNode::Save(std::string&, int) { return true; }
bool CXSettingBasicTypeNode::LoadChildNode(std::int32_t, XmlNode*) { return true; }

std::wstring CXSettingBasicTypeNode::GetText(Text which) const {
  return which == Text::kName ? m_name : std::wstring();
}
