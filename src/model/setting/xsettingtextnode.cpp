/*
 * Keeps a text as one child node per line and turns it into a single string and back. SetData cuts
 * the text into lines, while GetData and GenChildrenCode join them again. The flag m_wpb, loaded
 * from and saved to an attribute, decides whether generation for a WPB build yields anything.
 */
#include "model/setting/xsettingtextnode.h"

#include <memory>

#include "model/setting/xsettingtextlinenode.h"
#include "platform/text.h"

CXSettingTextNode::CXSettingTextNode(CXSettingNode* parent, _VKT_FILE_CONTEXT* context)
    : CXSettingNode(VKT_SETTING_NODE_TEXT, parent, context) {}

std::wstring CXSettingTextNode::GetDisplayName() const { return L"Text"; }
std::wstring CXSettingTextNode::GenCode(bool flag) { return GenChildrenCode(flag, true); }

std::wstring CXSettingTextNode::GenChildrenCode(bool, bool wpb) {
  if (wpb && !m_wpb) return {};
  std::wstring code;
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    if (i > 0) code += L"\r\n";
    code += GetChild(i)->GetDisplayName();
  }
  return code;
}

bool CXSettingTextNode::GetData(void* record) {
  if (!record) return false;
  constexpr std::size_t kUnits = 16384;
  std::wstring text;
  std::size_t count = 0;
  for (std::size_t i = 0; i < GetChildCount(); ++i) {
    const std::wstring line = GetChild(i)->GetDisplayName();
    // Each line, the last included, counts two units for its break, and a line that does not fit
    // is dropped whole with all after it: a first line of 16,383 units counts 16,385 and leaves
    // the text empty.
    count += plat::utf16Length(line) + 2;
    if (count > kUnits) break;
    if (i > 0) text += L"\r\n";
    text += line;
  }
  plat::copyToField(static_cast<_VKT_SETTING_TEXT_NODEVALUE*>(record)->text, kUnits, text);
  return true;
}

bool CXSettingTextNode::SetData(const void* record) {
  while (GetChildCount() > 0) DeleteChild(GetChild(GetChildCount() - 1));
  if (!record) return true;
  const std::wstring text = plat::fromField(static_cast<const _VKT_SETTING_TEXT_NODEVALUE*>(record)->text, 16384);
  std::size_t start = 0;
  // Empty text yields one empty line, and "a\r\nb\r\n" yields three: "a", "b" and an empty one.
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    auto line = std::make_unique<CXSettingTextLineNode>(this, GetContext());
    line->SetLine(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    AddChild(line.release());
    if (end == std::wstring::npos) break;
    start = end + 2;
  }
  return true;
}

int CXSettingTextNode::GetDataSize() const { return sizeof(_VKT_SETTING_TEXT_NODEVALUE); }

bool CXSettingTextNode::Save(std::string& text, int level) {
  return SaveElement(text, level, m_wpb ? std::string() : Attribute("wpb", L"false"), true);
}

bool CXSettingTextNode::LoadAttributes(XmlNode* element) {
  std::wstring wpb;
  // Only the exact value "false" clears the flag; a missing attribute means true, so Save needs to
  // write it for false only.
  m_wpb = !(ReadAttribute(element, L"wpb", wpb) && wpb == L"false");
  return true;
}
