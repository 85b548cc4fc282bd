// CXSettingUnionNode: "typedef union { members } <declarator>;" (no tag; its
// members carry no compile-option guards).
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingUnionNode : public CXSettingNode {
 public:
  CXSettingUnionNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  // kName: the declarator.
  std::wstring GetText(Text which) const override;

 private:
  std::wstring m_declarator, m_display;
};
