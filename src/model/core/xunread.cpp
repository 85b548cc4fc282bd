// XUnread: the list of what did not load, gathered from the tree, and how
// a record kept as read is read for the guards that ask about it.
#include "model/core/xunread.h"

#include <algorithm>

#include "model/core/xml_holders.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// The markup of a kept record parsed as the readers parse a model file;
// null when it does not parse.
XmlDoc* parseKept(std::string_view markup) {
  std::wstring ignored;
  return XmlDom_loadMemory(markup, 1, &ignored);
}

std::wstring trimmed(const std::wstring& text) {
  constexpr const wchar_t* kBlanks = L" \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::wstring::npos ? std::wstring() : text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// Every text of the kept markup (each element without element children,
// each attribute), as the readers get them; the texts of its <path> and
// <file> elements apart, which a reader joins.
struct KeptTexts {
  std::vector<std::wstring> all, paths, files;
};

bool readKeptTexts(std::string_view markup, KeptTexts& texts) {
  XmlDocHolder doc{parseKept(markup)};
  if (!doc.doc) return false;
  XmlNode* top = reinterpret_cast<XmlNode*>(doc.doc);
  XmlForEachNode(top, L"//*[not(*)]", [&](XmlNode* element, long) {
    std::wstring text, name;
    if (element && XmlDom_getText(element, text) && !text.empty()) {
      texts.all.push_back(text);
      if (XmlDom_getNodeName(element, name) && name == L"path") texts.paths.push_back(text);
      if (name == L"file") texts.files.push_back(text);
    }
    return true;
  });
  XmlForEachNode(top, L"//@*", [&](XmlNode* attribute, long) {
    std::wstring value;
    if (attribute && XmlDom_getText(attribute, value) && !value.empty()) texts.all.push_back(value);
    return true;
  });
  return true;
}

}  // namespace

bool XKeptRecordMayBe(std::string_view markup, const std::wstring& id) {
  const std::vector<std::wstring> ids = XUnread::IdsOf(markup);
  return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<std::wstring> XUnread::IdsOf(std::string_view markup) {
  std::vector<std::wstring> ids;
  XmlDocHolder doc{parseKept(markup)};
  if (!doc.doc) return ids;
  XmlForEachNode(reinterpret_cast<XmlNode*>(doc.doc), L"//id", [&](XmlNode* element, long) {
    std::wstring text;
    if (element && XmlDom_getText(element, text)) ids.push_back(trimmed(text));
    return true;
  });
  return ids;
}

bool XUnread::MayName(const Record& record, const std::wstring& identity, const std::wstring& name) {
  KeptTexts texts;
  if (!readKeptTexts(record.markup, texts)) return true;
  const std::wstring folded = plat::foldCase(name);
  for (const std::wstring& text : texts.all)
    if (!folded.empty() && plat::foldCase(text).find(folded) != std::wstring::npos) return true;
  if (identity.empty()) return false;
  // A name that reaches the file through a link spells it otherwise.
  std::vector<std::wstring> spellings = texts.all;
  for (const std::wstring& path : texts.paths)
    for (const std::wstring& file : texts.files) spellings.push_back(path + L"/" + file);
  for (const std::wstring& folder : record.folders)
    for (const std::wstring& spelling : spellings)
      if (plat::identityKey(plat::toNativeSeparators(folder + L"/" + spelling)) == identity) return true;
  return false;
}

XUnread XUnread::Of(const CXResBase& top) {
  XUnread unread;
  std::vector<const CXResBase*> pending{&top};
  while (!pending.empty()) {
    const CXResBase* node = pending.back();
    pending.pop_back();
    node->ListUnread(unread);
    pending.insert(pending.end(), node->GetChildren().rbegin(), node->GetChildren().rend());
  }
  return unread;
}

XUnread XUnread::OfSolution(const CXResBase& node) {
  const CXResBase* top = &node;
  while (top->GetParent()) top = top->GetParent();
  return Of(*top);
}

bool XUnread::KeepsRecord(const CXResBase& node, Side side, const std::wstring& id) const {
  return std::any_of(m_records.begin(), m_records.end(), [&](const Record& record) {
    return record.node == &node && record.side == side && XKeptRecordMayBe(record.markup, id);
  });
}
