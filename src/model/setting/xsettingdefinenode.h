// CXSettingDefineNode: a #define ("id" required; "token_string" and
// "token_format" written when not empty). The format decides the code:
// "string" "X" "s", "wstring" L"s", "char" 's', "wchar" L's', "numeric"
// (s), "macro" s, none: the id alone; any other format gives no code.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingDefineNode : public CXSettingNode {
 public:
  // Format indexes of GetFormat.
  enum Format { kNone = 0, kString, kWString, kChar, kWChar, kNumeric, kMacro, kUnknown };

  CXSettingDefineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;
  // kName: the id; kValue: the token string.
  std::wstring GetText(Text which) const override;

  int GetFormat() const;

 private:
  std::wstring m_id;
  std::wstring m_token;
  std::wstring m_format;
};
