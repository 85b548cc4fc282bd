/*
 * Writes an array's dimensions as C text by bracketing each child's display name in child order:
 * children showing 4 and N give "[4][N]", and no children give an empty text.
 */
#include "model/setting/xsettingarraynode.h"

CXSettingArrayNode::CXSettingArrayNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_ARRAY, parent, context) {}

std::wstring CXSettingArrayNode::GetDisplayName() const { return L"array"; }

std::wstring CXSettingArrayNode::GenCode(bool) {
  std::wstring code;
  for (std::size_t i = 0; i < GetChildCount(); ++i) code += L"[" + GetChild(i)->GetDisplayName() + L"]";
  return code;
}

bool CXSettingArrayNode::SetData(const void*) { return true; }
bool CXSettingArrayNode::Save(std::string& text, int level) { return SaveElement(text, level, {}, true); }
