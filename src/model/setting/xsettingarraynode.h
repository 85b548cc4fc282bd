// CXSettingArrayNode: the dimension list of an array declarator, one
// array_value child per dimension; its code is "[d1][d2]...".
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingArrayNode : public CXSettingNode {
 public:
  CXSettingArrayNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  // No record to give; nothing to take, true (a new array node gets none).
  bool SetData(const void* record) override;
  bool Save(std::string& text, int level) override;
};
