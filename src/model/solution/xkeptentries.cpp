// The markup of an entry kept unloaded.
#include "model/solution/xkeptentries.h"

#include "libcommon/xmldom.h"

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
