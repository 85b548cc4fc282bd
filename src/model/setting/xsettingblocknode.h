// CXSettingBlockNode: what the #ifdef and #ifndef nodes share: the tested
// macro ("def", required), the children of the branch and an optional
// #else child. Inside an enum each member ends with ", ", inside a struct or
// a union with "; " (four blanks before each); elsewhere members stand on
// their own lines. An #else child writes its own members' separators.
#pragma once

#include <vector>

#include "model/setting/xsettingfieldnode.h"

class CXSettingBlockNode : public CXSettingFieldNode {
 public:
  CXSettingBlockNode(std::int32_t kind, const wchar_t* keyword, CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;

  // The values inside the block bound to the declarator (also in nested
  // #ifdef/#ifndef blocks, not in #else branches); true.
  bool GetDeclaratorValues(std::uint32_t declarator, std::vector<CXSettingNode*>& list) const;
  // Replaces a renamed identifier in every value inside the block; false for
  // a child that is no value or conditional node.
  bool ReplaceValueText(const std::wstring& oldText, const std::wstring& newText);

  // The separators of a member written inside a block whose parent is of
  // that kind: indentation and the text after the member.
  static std::wstring MemberIndent(std::int32_t ownerKind);
  static std::wstring MemberEnd(std::int32_t ownerKind);

 private:
  // kName: the macro tested.
  static const Shape& _Shape();

  const wchar_t* m_keyword;
  std::wstring m_def;
};
