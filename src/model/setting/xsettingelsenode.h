// CXSettingElseNode: the #else branch of an #ifdef or #ifndef block. Its
// members are written with the separators of the block's owner (a struct,
// union or enum member list), one per line.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingElseNode : public CXSettingNode {
 public:
  CXSettingElseNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool Save(std::string& text, int level) override;
  // Replaces a renamed identifier in every value of the branch.
  bool ReplaceValueText(const std::wstring& oldText, const std::wstring& newText);
};
