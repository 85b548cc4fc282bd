// The check of path values read from a file (xleaving_value.h).
#include "model/core/xleaving_value.h"

#include <optional>
#include <string_view>
#include <vector>

#include "libcommon/wformat.h"
#include "libcommon/xmldom.h"
#include "model/core/xml_holders.h"
#include "platform/text.h"

std::wstring XLeavingValue(const std::wstring& item, const std::wstring& file, const std::wstring& record,
                           std::initializer_list<XPathValue> values, std::size_t climb) {
  for (const XPathValue& value : values) {
    if (XStaysInFolder(value.value, value.part, climb)) continue;
    return vkt::wformat(
        L"[Error][%s]: : Record %s of %s: its %s \"%s\" leads out of its folder; the record is kept "
        L"as read and the item is not built.\r\n",
        item, record, file, std::wstring(value.field), value.value);
  }
  return {};
}

namespace {

// The texts of every node an XPath from the document's root selects (an
// item's one record: once per item).
std::vector<std::wstring> textsAtPath(XmlNode* element, const wchar_t* path) {
  std::vector<std::wstring> found;
  XmlListHolder nodes;
  long count = 0;
  if (!XmlDom_selectNodesQuiet(element, path, &nodes.list, &count)) return found;
  for (long i = 0; i < count; ++i) {
    XmlNodeHolder node;
    std::wstring text;
    if (XmlDom_getListItem(nodes.list, i, &node.node) && node.node && XmlDom_getText(node.node, text))
      found.push_back(std::move(text));
  }
  return found;
}

// The texts of the elements at child steps below the record
// ("file_list/file"), in document order.
std::vector<std::wstring> textsBelow(XmlNode* element, const wchar_t* steps) {
  std::vector<std::wstring> found;
  XmlDom_visitElementsAt(element, plat::toUtf8(steps), [&](XmlNode* node) {
    std::wstring text;
    if (XmlDom_getText(node, text)) found.push_back(std::move(text));
    return true;
  });
  return found;
}

}  // namespace

std::wstring XLeavingRecordValue(XmlNode* element, const std::wstring& item, const std::wstring& file,
                                 std::initializer_list<XRecordField> fields) {
  // Every element a field's path selects counts, so no list of files and no
  // second child of a name slips past. The one-step fields and the ID are
  // read in one walk of the record's children, as every record of a large
  // item takes this path.
  std::vector<std::string> oneStep;  // per field: its child name, or empty
  bool walk = false;
  for (const XRecordField& field : fields) {
    const std::wstring_view path(field.field);
    oneStep.push_back(path.find_first_of(L"/@") == std::wstring_view::npos ? plat::toUtf8(path) : std::string());
    walk = walk || !oneStep.back().empty();
  }
  std::vector<std::vector<std::wstring>> texts(fields.size());
  std::optional<std::wstring> id;
  if (walk) {
    XmlDom_visitChildren(element, [&](std::string_view name, std::string_view text, bool) {
      std::optional<std::wstring> wide;
      auto value = [&]() -> const std::wstring& {
        if (!wide) wide = plat::fromUtf8(text);
        return *wide;
      };
      if (!id && name == "id") id = value();
      for (std::size_t i = 0; i < oneStep.size(); ++i)
        if (!oneStep[i].empty() && oneStep[i] == name) texts[i].push_back(value());
      return true;
    });
  } else {
    // An item's document: its paths start at the root, and the ID is a
    // child of the element given, if any.
    XmlNodeHolder child;
    std::wstring text;
    if (XmlDom_findChildByName(element, L"id", &child.node) && child.node && XmlDom_getText(child.node, text))
      id = std::move(text);
  }
  std::size_t i = 0;
  for (const XRecordField& field : fields) {
    const std::wstring_view path(field.field);
    if (oneStep[i].empty())
      texts[i] = path.front() == L'/' ? textsAtPath(element, field.field) : textsBelow(element, field.field);
    const std::wstring name(path.substr(path.find_last_of(L"/@") + 1));
    for (std::wstring& text : texts[i]) {
      if (!XStaysInFolder(text, field.part, field.climb))
        return XLeavingValue(item, file, id ? *id : item, {{name.c_str(), std::move(text), field.part}}, field.climb);
      if (field.quoted && text.find_first_of(L"\"\r\n") != std::wstring::npos)
        return vkt::wformat(
            L"[Error][%s]: : Record %s of %s: its %s \"%s\" holds a double quote or a line break, which no file "
            L"name holds; the record is kept as read and the item is not built.\r\n",
            item, id ? *id : item, file, name, text);
    }
    ++i;
  }
  return {};
}
