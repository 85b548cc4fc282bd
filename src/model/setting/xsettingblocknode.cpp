/*
 * Writes a conditional block as C text and hands value searches and renames to the helpers of
 * CXSettingValueNode. The opening line joins keyword and macro, and the closing line repeats the
 * macro in a comment. What surrounds each member depends on the kind of the block's parent, not on
 * the block itself, so the same children come out differently under an enum and under a struct.
 */
#include "model/setting/xsettingblocknode.h"

#include "model/setting/xsettingvaluenode.h"

CXSettingBlockNode::CXSettingBlockNode(std::int32_t kind, const wchar_t* keyword, CXSettingNode* parent,
                                       _VKT_FILE_CONTEXT* context)
    : CXSettingFieldNode(kind, _Shape(), parent, context), m_keyword(keyword) {}

std::wstring CXSettingBlockNode::MemberIndent(std::int32_t ownerKind) {
  const bool member = ownerKind == VKT_SETTING_NODE_ENUM || ownerKind == VKT_SETTING_NODE_STRUCT ||
                      ownerKind == VKT_SETTING_NODE_UNION;
  return member ? L"    " : L"";
}

std::wstring CXSettingBlockNode::MemberEnd(std::int32_t ownerKind) {
  if (ownerKind == VKT_SETTING_NODE_ENUM) return L", ";
  // A union's members need their semicolons as a struct's do.
  if (ownerKind == VKT_SETTING_NODE_STRUCT || ownerKind == VKT_SETTING_NODE_UNION) return L"; ";
  return L"";
}

bool CXSettingBlockNode::GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const {
  CXSettingValueNode::CollectDeclaratorValues(this, declarator, true, list);
  return true;
}

bool CXSettingBlockNode::ReplaceValueText(const std::wstring& oldText, const std::wstring& newText) {
  return CXSettingValueNode::ReplaceInChildren(this, oldText, newText, true);
}

std::wstring CXSettingBlockNode::GetDisplayName() const { return std::wstring(m_keyword) + L" " + m_def; }

std::wstring CXSettingBlockNode::GenCode(bool flag) {
  const std::int32_t owner = GetParent() ? GetParent()->GetType() : -1;
  std::wstring code = GetDisplayName() + L"\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    if (child->GetType() == VKT_SETTING_NODE_ELSE) {
      code += child->GenCode(flag) + L"\r\n";
      continue;
    }
    code += MemberIndent(owner) + child->GenCode(flag) + MemberEnd(owner) + L"\r\n";
  }
  return code + L"#endif /* " + m_def + L" */";
}
