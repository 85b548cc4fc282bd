// The markup of an entry kept unloaded.
#include "model/solution/xkeptentries.h"

#include "libcommon/xmldom.h"
#include "platform/text.h"

bool XKeptMarkupOf(XmlNode* element, std::string& markup) {
  std::string read;
  if (!XmlDom_getOuterXml(element, read)) return false;
  markup.clear();
  for (char ch : read) {
    if (ch == '\n') markup += '\r';
    markup += ch;
  }
  return true;
}

bool XKeptRecordMayBe(std::string_view markup, const std::wstring& id) {
  const std::size_t open = markup.find("<id>");
  const std::size_t close = open == std::string_view::npos ? open : markup.find("</id>", open);
  if (close == std::string_view::npos) return true;
  std::string_view text = markup.substr(open + 4, close - open - 4);
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
  return plat::fromUtf8(text) == id;
}
