// CXSettingEnumNode: an anonymous enum of its members and a typedef of its
// storage type ("u8" unless the node names another) under its declarator.
#pragma once

#include "model/setting/xsettingtypenode.h"

class CXSettingEnumNode : public CXSettingTypeNode {
 public:
  CXSettingEnumNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;

 private:
  // kName: the declarator; kType: the storage type.
  static const Shape& _Shape();

  std::wstring m_tag, m_type = L"u8";
};
