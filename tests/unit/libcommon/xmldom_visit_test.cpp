// XmlDom_visitChildren must give each child exactly the name and text that
// XmlDom_getNodeName and XmlDom_getText give it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libcommon/xmldom.h"
#include "platform/text.h"

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

Pairs throughTheDom(XmlNode* node) {
  Pairs out;
  XmlNodeList* list = nullptr;
  long count = 0;
  EXPECT_TRUE(XmlDom_getChildNodes(node, &list, &count));
  for (long i = 0; i < count; ++i) {
    XmlNode* child = nullptr;
    std::wstring name, text;
    EXPECT_TRUE(XmlDom_getListItem(list, i, &child));
    EXPECT_TRUE(XmlDom_getNodeName(child, name));
    EXPECT_TRUE(XmlDom_getText(child, text));
    out.emplace_back(name, text);
    XmlDom_releaseNode(&child);
  }
  XmlDom_releaseList(&list);
  return out;
}

Pairs throughTheVisitor(XmlNode* node, std::vector<std::wstring>* withMarkup = nullptr) {
  Pairs out;
  EXPECT_TRUE(XmlDom_visitChildren(node, [&](std::string_view name, std::string_view text, bool markup) {
    out.emplace_back(plat::fromUtf8(name), plat::fromUtf8(text));
    if (markup && withMarkup) withMarkup->push_back(plat::fromUtf8(name));
    return true;
  }));
  return out;
}

TEST(XmlDomVisit, ChildrenHaveTheNamesAndTextsOfTheDom) {
  const std::string bytes =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE r [<!ENTITY who \"world\">]>\n"
      "<r xmlns:p=\"urn:p\">\n"
      "  <id>TXT_A</id>\n"
      "  <string>\\x90\\x00\\x01\\x00\\x41</string>\n"
      "  <empty/>\n"
      "  <mixed>a<b>b</b>c &amp; &#x65E5;</mixed>\n"
      "  <entity>hello &who;</entity>\n"
      "  <p:qualified>q</p:qualified>\n"
      "  <![CDATA[<raw>]]>\n"
      "  <!-- note -->\n"
      "  <?pi data?>\n"
      "  <caf\xC3\xA9>\xC3\xA9t\xC3\xA9</caf\xC3\xA9>\n"
      "</r>\n";
  for (int keepWhiteSpace : {0, 1}) {
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory(bytes, keepWhiteSpace, &error);
    ASSERT_NE(doc, nullptr) << plat::toUtf8(error);
    XmlNode* root = nullptr;
    ASSERT_TRUE(XmlDom_selectNode(doc, L"/r", &root));
    const Pairs expected = throughTheDom(root);
    EXPECT_GE(expected.size(), 10u);
    std::vector<std::wstring> withMarkup;
    EXPECT_EQ(throughTheVisitor(root, &withMarkup), expected) << "keepWhiteSpace " << keepWhiteSpace;
    // Only the child holding an element of its own is marked: an entity
    // reference or a character reference is text.
    EXPECT_EQ(withMarkup, std::vector<std::wstring>{L"mixed"});
    // The document itself has children too (the doctype and the root).
    EXPECT_EQ(throughTheVisitor(doc), throughTheDom(doc));
    XmlDom_releaseNode(&root);
    XmlDom_releaseDoc(&doc);
  }
}

TEST(XmlDomVisit, StopsWhenAskedAndRefusesNoNode) {
  std::wstring error;
  XmlDoc* doc = XmlDom_loadMemory("<r><a/><b/><c/></r>", 1, &error);
  ASSERT_NE(doc, nullptr);
  XmlNode* root = nullptr;
  ASSERT_TRUE(XmlDom_selectNode(doc, L"/r", &root));
  std::vector<std::string> seen;
  EXPECT_TRUE(XmlDom_visitChildren(root, [&](std::string_view name, std::string_view, bool) {
    seen.emplace_back(name);
    return name != "b";
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(XmlDom_visitChildren(nullptr, [](std::string_view, std::string_view, bool) { return true; }));
  XmlDom_releaseNode(&root);
  XmlDom_releaseDoc(&doc);
}

}  // namespace
