/*
 * Generates the C text of a union from its children in order, one after another.
 */
#include "model/setting/xsettingunionnode.h"

CXSettingUnionNode::CXSettingUnionNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingTypeNode(VKT_SETTING_NODE_UNION, _Shape(), L"union", Member(&CXSettingUnionNode::m_declarator), parent,
                        context) {}

std::wstring CXSettingUnionNode::GenCode(bool flag) {
  std::wstring code = L"typedef union \r\n{\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* member = GetChild(i);
    const bool block = member->GetType() == VKT_SETTING_NODE_IFDEF || member->GetType() == VKT_SETTING_NODE_IFNDEF;
    // A member gets four spaces and a semicolon, so "u8 a" becomes "    u8 a;", while a
    // conditional block is added as it is.
    code += (block ? L"" : L"    ") + member->GenCode(flag) + (block ? L"\r\n" : L";\r\n");
  }
  return code + L"} " + m_declarator + L";";
}
