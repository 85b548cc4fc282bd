/*
 * Writes the #else line and the branch's members below it, borrowing indent and line ending from
 * the block node's rules for the owner.
 */
#include "model/setting/xsettingelsenode.h"

#include "model/setting/xsettingblocknode.h"
#include "model/setting/xsettingvaluenode.h"

CXSettingElseNode::CXSettingElseNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_ELSE, parent, context) {}

std::wstring CXSettingElseNode::GetDisplayName() const { return L"#else"; }

std::wstring CXSettingElseNode::GenCode(bool) {
  const CXSettingNode* block = GetParent();
  // The parent is the conditional block and its parent the owner; -1 is passed on when either is
  // missing.
  const std::int32_t owner = block && block->GetParent() ? block->GetParent()->GetType() : -1;
  std::wstring code = L"#else";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    const std::wstring text = GetChild(i)->GenCode(false);
    // Each member brings its own leading line break, so skipping an empty one leaves no blank
    // line.
    if (text.empty()) continue;
    code += L"\r\n" + CXSettingBlockNode::MemberIndent(owner) + text + CXSettingBlockNode::MemberEnd(owner);
  }
  return code;
}

bool CXSettingElseNode::ReplaceValueText(const std::wstring& oldText, const std::wstring& newText) {
  return CXSettingValueNode::ReplaceInChildren(this, oldText, newText, false);
}

bool CXSettingElseNode::Save(std::string& text, int level) { return SaveElement(text, level, {}, true); }
