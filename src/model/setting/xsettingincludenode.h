// CXSettingIncludeNode: an #include line ("file", required).
#pragma once

#include "model/setting/xsettingfieldnode.h"

// Stores one file name and has its fields handled by the base, which gets the node's shape on
// construction.
class CXSettingIncludeNode : public CXSettingFieldNode {
 public:
  CXSettingIncludeNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;

 private:
  static const Shape& _Shape();

  std::wstring m_file;
};
