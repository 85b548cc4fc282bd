// The XML loader on any bytes, then every element read as the loaders read
// them (name, text, child map, the lean child walk); and an element's text
// written into the bytes where it lies.
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int keepWhiteSpace : {0, 1}) {
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory(vkt_fuzz::bytesOf(data, size), keepWhiteSpace, &error);
    if (!doc) continue;
    XmlNodeList* list = nullptr;
    long count = 0;
    if (XmlDom_selectNodesQuiet(doc, L"//*", &list, &count)) {
      for (long i = 0; i < count && i < 4096; ++i) {
        XmlNode* node = nullptr;
        if (!XmlDom_getListItem(list, i, &node)) continue;
        std::wstring name, text, value;
        XmlDom_getNodeName(node, name);
        XmlDom_getText(node, text);
        XmlDom_getAttribute(node, L"name", value);
        std::map<std::wstring, std::wstring> children;
        XmlDom_getChildMap(node, children);
        XmlDom_visitChildren(node, [](std::string_view, std::string_view, bool) { return true; });
        XmlDom_releaseNode(&node);
      }
      XmlDom_releaseList(&list);
    }
    XmlDom_releaseDoc(&doc);
  }
  XmlDom_setElementTextInPlace(vkt_fuzz::bytesOf(data, size), "xsolution/xbase/string_id_base", "..\\ids");
  return 0;
}
