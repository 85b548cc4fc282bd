// The escape text and XML text forms of the string tables.
#include "model/lang/lang_text.h"

#include "libcommon/comm_files.h"
#include "libcommon/xmldom.h"
#include "platform/text.h"


bool LangText_isEscaped(std::wstring_view text) { return commIsEscapeStringW(text); }

bool LangText_isEmpty(std::wstring_view text) { return text.empty() || text == kLangEmptyText; }

std::wstring LangText_encode(std::wstring_view text) {
  std::wstring out;
  commEncodeEscapeStringW(text, out);
  return out;
}

std::wstring LangText_decode(std::wstring_view text) {
  // Plain text returns here, so callers may pass either form without testing it first.
  if (!LangText_isEscaped(text)) return std::wstring(text);
  std::wstring out;
  commDecodeEscapeStringW(text, out);
  return out;
}

std::wstring LangText_toXmlW(std::wstring_view text) {
  std::wstring out;
  XmlDom_escapeW(out, text, 1);
  return out;
}

// Escaping has to come first: the character references made by the second step contain "&", which
// a later escape would turn into "&amp;" and so spoil.
std::string LangText_toXmlA(std::wstring_view text) { return XmlDom_toAsciiText(LangText_toXmlW(text)); }
