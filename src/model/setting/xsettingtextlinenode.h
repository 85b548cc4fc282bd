// CXSettingTextLineNode: one line of a text node, of at most 1,024 units; it
// writes no code of its own (the text node writes its lines).
#pragma once

#include "model/setting/xsettinglinenode.h"

class CXSettingTextLineNode : public CXSettingLineNode {
 public:
  CXSettingTextLineNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GenCode(bool flag) override;

  const std::wstring& GetLine() const { return m_line; }
  void SetLine(const std::wstring& text) { m_line = text; }
};
