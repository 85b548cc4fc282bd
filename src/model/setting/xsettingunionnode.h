// CXSettingUnionNode: "typedef union { members } <declarator>;" (no tag; its
// members carry no compile-option guards).
#pragma once

#include "model/setting/xsettingfieldnode.h"

class CXSettingUnionNode : public CXSettingFieldNode {
 public:
  CXSettingUnionNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;

 private:
  // kName: the declarator.
  static const Shape& _Shape();

  std::wstring m_declarator, m_display;
};
