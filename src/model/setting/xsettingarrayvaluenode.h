// CXSettingArrayValueNode: one dimension expression of an array, kept as
// the element's text content (escaped when written). Its "record" is the
// text itself: a zero-terminated WCHAR text of at most 260 units.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingArrayValueNode : public CXSettingNode {
 public:
  CXSettingArrayValueNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  // A null record makes the text empty.
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  std::wstring GetText(Text which) const override;

  void SetValue(const std::wstring& value) { m_value = value; }

 private:
  std::wstring m_value;
};
