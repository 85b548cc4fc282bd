// CXSettingTypedefNode: "typedef <type> <declarator>;" ("type" and
// "declarator" required, "display" optional and always written).
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingTypedefNode : public CXSettingNode {
 public:
  CXSettingTypedefNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  // kName: the declarator; kType: the type renamed.
  std::wstring GetText(Text which) const override;
  bool SetText(Text which, const std::wstring& text) override;

 private:
  std::wstring m_type;
  std::wstring m_declarator;
  std::wstring m_display;
};
