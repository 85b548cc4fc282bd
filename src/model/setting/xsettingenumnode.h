// CXSettingEnumNode: an anonymous enum of its members and a typedef of its
// storage type ("u8" unless the node names another) under its declarator.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingEnumNode : public CXSettingNode {
 public:
  CXSettingEnumNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  // kName: the declarator; kType: the storage type.
  std::wstring GetText(Text which) const override;

 private:
  std::wstring m_tag, m_declarator, m_type = L"u8", m_display;
};
