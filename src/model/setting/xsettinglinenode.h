// CXSettingLineNode: a node that is one line of text, kept as the element's
// text content (escaped when written): an array's dimension expression, a
// line of a text node. Its "record" is the line itself: a zero-terminated
// WCHAR text of at most the node's number of units (it declares no record
// size).
#pragma once

#include <cstddef>

#include "libcommon/xmldom.h"
#include "model/setting/xsettingnode.h"
#include "platform/text.h"

class CXSettingLineNode : public CXSettingNode {
 public:
  CXSettingLineNode(std::int32_t kind, std::size_t units, CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
      : CXSettingNode(kind, parent, context), m_units(units) {}

  std::wstring GetDisplayName() const override { return m_line; }
  bool GetData(void* record) override {
    if (!record) return false;
    plat::copyToField(static_cast<WCHAR*>(record), m_units, m_line);
    return true;
  }
  // A null record makes the line empty.
  bool SetData(const void* record) override {
    m_line = record ? plat::fromField(static_cast<const WCHAR*>(record), m_units) : std::wstring();
    return true;
  }
  int GetDataSize() const override { return 0; }
  bool Save(std::string& text, int level) override { return SaveLine(text, level, m_line); }
  bool LoadAttributes(XmlNode* element) override { return XmlDom_getText(element, m_line); }

 protected:
  std::wstring m_line;

 private:
  std::size_t m_units;
};
