// CXSettingTextLineNode: one line of a text node, kept as the element's
// text content (escaped when written). Its "record" is the line itself: a
// zero-terminated WCHAR text of at most 1,024 units.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingTextLineNode : public CXSettingNode {
 public:
  CXSettingTextLineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  std::wstring GenCode(bool flag) override;
  bool GetData(void* record) override;
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;

  const std::wstring& GetLine() const { return m_text; }
  void SetLine(const std::wstring& text) { m_text = text; }

 private:
  std::wstring m_text;
};
