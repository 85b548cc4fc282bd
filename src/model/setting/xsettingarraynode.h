// CXSettingArrayNode: the dimension list of an array declarator, one
// array_value child per dimension; its code is "[d1][d2]...".
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingArrayNode : public CXSettingNode {
 public:
  CXSettingArrayNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  // Nothing to take; true (a new array node gets no record).
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
};
