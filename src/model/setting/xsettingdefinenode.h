// CXSettingDefineNode: a #define ("id" required; "token_string" and
// "token_format" written when not empty). The format decides the code:
// "string" "X" "s", "wstring" L"s", "char" 's', "wchar" L's', "numeric"
// (s), "macro" s, none: the id alone; any other format gives no code.
#pragma once

#include "model/setting/xsettingfieldnode.h"

class CXSettingDefineNode : public CXSettingFieldNode {
 public:
  // Format indexes of GetFormat.
  enum Format { kNone = 0, kString, kWString, kChar, kWChar, kNumeric, kMacro, kUnknown };

  CXSettingDefineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;

  int GetFormat() const;

 private:
  // kName: the id; kValue: the token string.
  static const Shape& _Shape();

  std::wstring m_id;
  std::wstring m_token;
  std::wstring m_format;
};
