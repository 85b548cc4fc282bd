// CXSettingArrayValueNode: one dimension expression of an array, a line of
// at most 260 units; its code is the expression.
#pragma once

#include "model/setting/xsettinglinenode.h"

class CXSettingArrayValueNode : public CXSettingLineNode {
 public:
  CXSettingArrayValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;
  std::wstring GetText(Text which) const override;

  void SetValue(const std::wstring& value) { m_line = value; }
};
