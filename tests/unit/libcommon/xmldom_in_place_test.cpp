// Elements' texts written into a document where they lie: every other
// byte stays (line ends, comments, what no reader reads), markup that only
// looks like the element (in a comment, a CDATA section, an attribute
// value, under another parent or prefix) is passed over, a missing element
// is added where the reader finds it (the one element written alone), an
// element named by its place among several is written, and what cannot be
// read to the end, or names an element that is not there, is refused. The
// result reads back the new texts through the DOM.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/xmldom.h"
#include "libcommon/xmldom_in_place.h"

namespace {

constexpr const char* kPath = "s/b/id";
constexpr const char* kMarkup = "..\\x&amp;y";
constexpr const wchar_t* kValue = L"..\\x&y";
constexpr const char* kWritten = "<id>..\\x&amp;y</id>";

TEST(XmlDomInPlace, WritesTheFirstElementAtThePathAndKeepsEveryOtherByte) {
  const struct {
    const char* what;
    std::string bytes, expected;
  } cases[] = {
      {"where it stands, among look-alikes",
       "<?xml version=\"1.0\"?>\r\n<!-- <s><b><id>no</id></b></s> -->\r\n<s>\r\n<b k=\"a>b/>\">\r\n"
       "\t<x><![CDATA[<id>no</id>]]></x>\r\n\t<?id <id>no</id>?>\r\n\t<id>.</id>\r\n\t<y/>\r\n</b>\r\n</s>\r\n",
       std::string("<?xml version=\"1.0\"?>\r\n<!-- <s><b><id>no</id></b></s> -->\r\n<s>\r\n<b k=\"a>b/>\">\r\n"
                   "\t<x><![CDATA[<id>no</id>]]></x>\r\n\t<?id <id>no</id>?>\r\n\t") +
           kWritten + "\r\n\t<y/>\r\n</b>\r\n</s>\r\n"},
      {"holding a reference and a comment", "<s><b><id>a&amp;<!--c-->b</id ></b></s>",
       std::string("<s><b><id>") + kMarkup + "</id ></b></s>"},
      {"empty", "<s><b><id/></b></s>", std::string("<s><b>") + kWritten + "</b></s>"},
      {"empty with an attribute", "<s><b><id a='1/>' /></b></s>",
       std::string("<s><b><id a='1/>' >") + kMarkup + "</id></b></s>"},
      {"the second parent holds the first", "<s><b><z/></b><b><id>.</id></b></s>",
       std::string("<s><b><z/></b><b>") + kWritten + "</b></s>"},
      {"missing: added to the first parent", "<s><b>\r\n<z/></b><b/></s>",
       std::string("<s><b>") + kWritten + "\r\n<z/></b><b/></s>"},
      {"missing with its parent", "<s>\r\n<q/>\r\n</s>", std::string("<s><b>") + kWritten + "</b>\r\n<q/>\r\n</s>"},
      {"missing in an empty parent", "<s><b/></s>", std::string("<s><b>") + kWritten + "</b></s>"},
      {"missing in an empty root", "<s/>", std::string("<s><b>") + kWritten + "</b></s>"},
      {"only under another prefix", "<s><b><p:id xmlns:p=\"u\">x</p:id></b></s>",
       std::string("<s><b>") + kWritten + "<p:id xmlns:p=\"u\">x</p:id></b></s>"},
      {"only under another parent", "<s><c><b><id>x</id></b></c><b/></s>",
       std::string("<s><c><b><id>x</id></b></c><b>") + kWritten + "</b></s>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> out = XmlDom_setElementTextInPlace(c.bytes, kPath, kMarkup);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, c.expected);
    XmlDoc* doc = XmlDom_loadMemory(*out, 1, nullptr);
    ASSERT_NE(doc, nullptr);
    std::wstring text;
    EXPECT_TRUE(XmlDom_getNodeText(reinterpret_cast<XmlNode*>(doc), L"/s/b/id", text));
    EXPECT_EQ(text, kValue);
    XmlDom_releaseDoc(&doc);
  }
}

TEST(XmlDomInPlace, RefusesWhatItCannotReadToTheEnd) {
  const struct {
    const char* what;
    std::string bytes;
    const char* path;
  } cases[] = {
      {"a document type that may declare elements", "<!DOCTYPE s [<!ENTITY e \"<id>x</id>\">]><s><b>&e;</b></s>",
       kPath},
      {"an element left open", "<s><b><id>.</id></b>", kPath},
      {"crossed elements", "<s><b><id>.</b></id></s>", kPath},
      {"a tag cut off", "<s><b><id>.</id></b></s", kPath},
      {"a quoted value cut off", "<s><b k=\"1><id>.</id></b></s>", kPath},
      {"a comment cut off", "<s><b><id>.</id></b></s><!-- ", kPath},
      {"another root", "<t><b><id>.</id></b></t>", kPath},
      {"two roots", "<s/><s/>", kPath},
      {"nothing", "", kPath},
      {"no path", "<s><b><id>.</id></b></s>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(XmlDom_setElementTextInPlace(c.bytes, c.path, kMarkup), std::nullopt);
  }
}

// Several elements at the path, named by their places in document order
// (under one parent or several, empty ones among them): those alone take
// their texts, in the order the DOM lists them.
TEST(XmlDomInPlace, WritesTheElementsNamedByTheirPlacesAndKeepsEveryOtherByte) {
  const std::string bytes =
      "<?xml version=\"1.0\"?>\r\n<s>\r\n<b>\r\n\t<id t=\"a\">0</id>\r\n\t<!-- <id>no</id> -->\r\n\t<id/>\r\n"
      "\t<c><id>no</id></c>\r\n</b>\r\n<b><id t='b>'>2</id><p:id>no</p:id><id>3</id></b>\r\n</s>\r\n";
  const struct {
    const char* what;
    std::map<std::size_t, std::string> markups;
    std::string expected;
    std::vector<std::wstring> texts;  // of every element at the path, in order
  } cases[] = {
      {"the first",
       {{0, kMarkup}},
       std::string("<?xml version=\"1.0\"?>\r\n<s>\r\n<b>\r\n\t<id t=\"a\">") + kMarkup +
           "</id>\r\n\t<!-- <id>no</id> -->\r\n\t<id/>\r\n\t<c><id>no</id></c>\r\n</b>\r\n<b><id t='b>'>2</id>"
           "<p:id>no</p:id><id>3</id></b>\r\n</s>\r\n",
       {kValue, L"", L"2", L"3"}},
      {"an empty one and two under another parent",
       {{1, "x"}, {2, ""}, {3, kMarkup}},
       std::string("<?xml version=\"1.0\"?>\r\n<s>\r\n<b>\r\n\t<id t=\"a\">0</id>\r\n\t<!-- <id>no</id> -->\r\n"
                   "\t<id>x</id>\r\n\t<c><id>no</id></c>\r\n</b>\r\n<b><id t='b>'></id><p:id>no</p:id><id>") +
           kMarkup + "</id></b>\r\n</s>\r\n",
       {L"0", L"x", L"", kValue}},
      {"none", {}, bytes, {L"0", L"", L"2", L"3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> out = XmlDom_setElementTextsInPlace(bytes, kPath, c.markups);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, c.expected);
    XmlDoc* doc = XmlDom_loadMemory(*out, 1, nullptr);
    ASSERT_NE(doc, nullptr);
    XmlNodeList* list = nullptr;
    long count = 0;
    ASSERT_TRUE(XmlDom_selectNodesQuiet(reinterpret_cast<XmlNode*>(doc), L"/s/b/id", &list, &count));
    std::vector<std::wstring> texts;
    for (long i = 0; i < count; ++i) {
      XmlNode* node = nullptr;
      std::wstring text;
      ASSERT_TRUE(XmlDom_getListItem(list, i, &node));
      XmlDom_getText(node, text);
      texts.push_back(text);
      XmlDom_releaseNode(&node);
    }
    XmlDom_releaseList(&list);
    XmlDom_releaseDoc(&doc);
    EXPECT_EQ(texts, c.texts);
  }
  // An element that is not there is not added; what cannot be read to the
  // end is refused as for one element.
  EXPECT_EQ(XmlDom_setElementTextsInPlace(bytes, kPath, {{0, "x"}, {4, "x"}}), std::nullopt);
  EXPECT_EQ(XmlDom_setElementTextsInPlace("<s><b/></s>", kPath, {{0, "x"}}), std::nullopt);
  EXPECT_EQ(XmlDom_setElementTextsInPlace("<s><b><id>.</id></b>", kPath, {{0, "x"}}), std::nullopt);
  EXPECT_EQ(XmlDom_setElementTextsInPlace(bytes, "", {{0, "x"}}), std::nullopt);
}

}  // namespace
