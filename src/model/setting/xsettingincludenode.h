// CXSettingIncludeNode: an #include line ("file", required).
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingIncludeNode : public CXSettingNode {
 public:
  CXSettingIncludeNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;

 private:
  std::wstring m_file;
};
