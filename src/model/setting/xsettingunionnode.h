// CXSettingUnionNode: "typedef union { members } <declarator>;" (no tag; its
// members carry no compile-option guards).
#pragma once

#include "model/setting/xsettingtypenode.h"

class CXSettingUnionNode : public CXSettingTypeNode {
 public:
  CXSettingUnionNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;

 private:
  // kName: the declarator.
  static const Shape& _Shape();
};
