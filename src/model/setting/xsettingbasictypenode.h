// CXSettingBasicTypeNode: one predefined basic type of a setting tree ("u8",
// "u16", ... "double") with its byte size. The tree owns its basic types;
// they have no parent, no context, no element and no C text.
#pragma once

#include <string>

#include "model/setting/xsettingnode.h"

class CXSettingBasicTypeNode : public CXSettingNode {
 public:
  CXSettingBasicTypeNode(std::wstring name, int byteSize);

  // No record, no element, no children: these succeed and change nothing.
  // Its display name and code stay the empty ones of the base.
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  bool Save(std::string& text, int level) override;
  bool LoadChildNode(std::int32_t kind, XmlNode* element) override;
  // kName: the type's name.
  std::wstring GetText(Text which) const override;

  const std::wstring& GetName() const { return m_name; }
  int GetByteSize() const { return m_byteSize; }

 private:
  int m_byteSize;
  std::wstring m_name;
};
