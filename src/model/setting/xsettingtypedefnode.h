// CXSettingTypedefNode: "typedef <type> <declarator>;" ("type" and
// "declarator" required, "display" optional and always written).
#pragma once

#include "model/setting/xsettingtypenode.h"

class CXSettingTypedefNode : public CXSettingTypeNode {
 public:
  CXSettingTypedefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;

 private:
  // kName: the declarator; kType: the type renamed.
  static const Shape& _Shape();

  std::wstring m_type;
};
