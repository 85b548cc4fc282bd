/*
 * Writes a typedef struct with its compile guards and answers questions about its members: by
 * name, by type, or by the #define used in an array dimension. The member searches look at direct
 * children of the declarator kind, and GetDefineReference alone goes on into nested structs,
 * finding each member's type through the lookup passed in. The two searches that fill a list
 * append to it, so what the caller already had in it stays.
 */
#include "model/setting/xsettingstructnode.h"

#include "libcommon/commlog.h"
#include "model/core/comm_compile.h"
#include "model/setting/xsettingdeclaratornode.h"
#include "platform/text.h"

namespace {

bool isIdentifierChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// True when the name stands in the text as a whole identifier.
bool usesIdentifier(const std::wstring& text, const std::wstring& name) {
  if (name.empty()) return false;
  // "LEN" is found in "LEN*2" but not in "MAXLEN" or "LEN_2". A rejected hit only moves the search
  // on by one character, so "MAXLEN+LEN" still matches at its second LEN.
  for (std::size_t at = text.find(name); at != std::wstring::npos; at = text.find(name, at + 1)) {
    const bool before = at > 0 && isIdentifierChar(text[at - 1]);
    const bool after = at + name.size() < text.size() && isIdentifierChar(text[at + name.size()]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace

CXSettingStructNode::CXSettingStructNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingTypeNode(VKT_SETTING_NODE_STRUCT, _Shape(), L"struct", Member(&CXSettingStructNode::m_tag), parent,
                        context) {}

std::wstring CXSettingStructNode::GenCode(bool flag) {
  const std::wstring condition = CompileCondition(m_co);
  std::wstring code = condition.empty() ? std::wstring() : GuardOpen(condition);
  code += L"typedef struct " + m_tag + L"\r\n{\r\n";
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* member = GetChild(i);
    // An #ifdef or #ifndef child writes preprocessor lines, so it gets neither the indent nor the
    // closing semicolon of a member.
    const bool block = member->GetType() == VKT_SETTING_NODE_IFDEF || member->GetType() == VKT_SETTING_NODE_IFNDEF;
    std::wstring memberCondition;
    // Only a declarator is asked for a condition of its own; for other children it stays empty and
    // no guard lines are added here.
    if (auto* declarator = dynamic_cast<CXSettingDeclaratorNode*>(member))
      memberCondition = declarator->GetCompileCondition();
    if (!memberCondition.empty()) code += GuardOpen(memberCondition);
    if (!block) code += L"    ";
    code += member->GenCode(flag);
    code += block ? L"\r\n" : L";\r\n";
    if (!memberCondition.empty()) code += GuardClose(memberCondition);
  }
  code += L"} " + m_declarator + L";";
  if (!condition.empty()) code += L"\r\n" + GuardClose(condition);
  return code;
}

int CXSettingStructNode::GetCompileOptions(std::vector<std::wstring>& options) const {
  options.clear();
  // Text of 1,025 UTF-16 units or more is not split: the list stays empty and the result is 0.
  if (plat::utf16Length(m_co) < 1025) commSplitCompileOptionText(m_co, options);
  return static_cast<int>(options.size());
}

CXSettingNode* CXSettingStructNode::FindMember(const std::wstring& name) const {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    if (child->GetType() == VKT_SETTING_NODE_DECLARATOR && child->GetText(Text::kName) == name) return child;
  }
  return nullptr;
}

VKT_RESULT CXSettingStructNode::GetDataTypeDeclarators(const std::wstring& typeName,
                                                       std::vector<CXSettingNode*>& list) const {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    CXSettingNode* child = GetChild(i);
    if (child->GetType() == VKT_SETTING_NODE_DECLARATOR && child->GetText(Text::kType) == typeName)
      list.push_back(child);
  }
  return VKT_SUCCESS;
}

bool CXSettingStructNode::GetDefineReference(const std::wstring& prefix, const std::wstring& define,
                                             std::vector<std::wstring>& list, const ISettingLookup& lookup) const {
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    const CXSettingNode* member = GetChild(i);
    if (member->GetType() != VKT_SETTING_NODE_DECLARATOR) continue;
    // With prefix "A", member "buf" gives "A\buf", and that path becomes the prefix for the
    // members of its own struct type, such as "A\buf\len".
    const std::wstring path = prefix + L"\\" + member->GetText(Text::kName);
    if (member->IsArray())
      for (int d = 0; d < member->GetArrayDimensionCount(); ++d)
        if (usesIdentifier(member->GetArrayDimension(d), define)) list.push_back(path);
    const std::wstring type = member->GetText(Text::kType);
    const CXSettingNode* typeNode = lookup.GetDataTypeNode(type);
    // The lookup must know the type of each member, array or not; a miss ends the whole search,
    // and paths found up to then remain in the list.
    if (!typeNode) {
      VKT_LOG(VKT_LOG_DEBUG, L"CXSettingStructNode::GetDefineReference()", L"Can not find Data-Type node %ws", type);
      return false;
    }
    if (const auto* inner = dynamic_cast<const CXSettingStructNode*>(typeNode))
      if (!inner->GetDefineReference(path, define, list, lookup)) return false;
  }
  return true;
}
