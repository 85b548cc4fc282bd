// CXSettingBasicTypeNode: one predefined basic type of a setting tree ("u8",
// "u16", ... "double") with its byte size. The tree owns its basic types;
// they have no parent, no context, no element and no C text.
#pragma once

#include <string>

#include "model/setting/xsettingnode.h"

class CXSettingBasicTypeNode : public CXSettingNode {
 public:
  CXSettingBasicTypeNode(std::wstring name, int byteSize);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  bool LoadChildNode(std::int32_t kind, XmlNode* element) override;
  // kName: the type's name.
  std::wstring GetText(Text which) const override;

  const std::wstring& GetName() const { return m_name; }
  int GetByteSize() const { return m_byteSize; }

 private:
  int m_byteSize;
  std::wstring m_name;
};
