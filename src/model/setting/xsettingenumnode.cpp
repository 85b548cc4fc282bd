/*
 * Writes the members as an anonymous enum, followed by a typedef of the storage type.
 */
#include "model/setting/xsettingenumnode.h"

CXSettingEnumNode::CXSettingEnumNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingTypeNode(VKT_SETTING_NODE_ENUM, _Shape(), L"enum", Member(&CXSettingEnumNode::m_tag), parent, context) {}

std::wstring CXSettingEnumNode::GenCode(bool flag) {
  std::wstring code = L"enum\r\n{\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* member = GetChild(i);
    const bool block = member->GetType() == VKT_SETTING_NODE_IFDEF || member->GetType() == VKT_SETTING_NODE_IFNDEF;
    if (!block) code += L"    ";
    code += member->GenCode(flag);
    // Conditional blocks get no indent or comma here. A plain member gets a comma when anything
    // follows it, so A and B give "A, " and "B".
    if (!block && i + 1 < GetChildCount()) code += L", ";
    code += L"\r\n";
  }
  return code + L"};\r\ntypedef " + m_type + L" " + m_declarator + L";";
}
