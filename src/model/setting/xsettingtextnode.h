// CXSettingTextNode: free text lines copied into the generated file. A text
// marked wpb="false" is written by the ordinary build only and left out of
// the settings package.
#pragma once

#include "model/setting/xsettingnode.h"

class CXSettingTextNode : public CXSettingNode {
 public:
  CXSettingTextNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context);

  std::wstring GetDisplayName() const override;
  // GenChildrenCode with (flag, wpb).
  std::wstring GenCode(bool flag) override;
  // The record's text: the lines joined with "\r\n", as many as fit 16,384 units.
  bool GetData(void* record) override;
  // Replaces every line by the pieces of the text cut at "\r\n"; a null
  // record only removes the lines.
  bool SetData(const void* record) override;
  int GetDataSize() const override;
  bool Save(std::string& text, int level) override;
  bool LoadAttributes(XmlNode* element) override;

  // The lines joined with "\r\n"; empty in a WPB build when the text is
  // marked for the ordinary build only.
  std::wstring GenChildrenCode(bool flag, bool wpb);
  bool IsWpb() const { return m_wpb; }

 private:
  bool m_wpb = true;
};
