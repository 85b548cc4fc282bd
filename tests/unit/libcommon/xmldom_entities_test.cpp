// Entity references in the markup a writer takes back (XmlDom_getOuterXml):
// each comes back as the text and markup it stands for, to every depth, so
// the markup loads again without the document type that declared them; and
// a document whose references stand for more text than any model file, or
// for a text or an attribute longer than a saved file can hold, is refused
// at load with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcommon/xmldom.h"
#include "platform/text.h"

namespace {

std::string times(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string outerXml(const std::string& bytes, const std::wstring& xpath) {
  std::wstring error;
  XmlDoc* doc = XmlDom_loadMemory(bytes, 1, &error);
  EXPECT_NE(doc, nullptr) << plat::toUtf8(error);
  if (!doc) return {};
  XmlNode* node = nullptr;
  std::string markup;
  EXPECT_TRUE(XmlDom_selectNode(doc, xpath, &node));
  EXPECT_TRUE(XmlDom_getOuterXml(node, markup));
  // The document is left as it was: a second take gives the same markup,
  // and the reader still finds the text the references stand for.
  std::string again;
  EXPECT_TRUE(XmlDom_getOuterXml(node, again));
  EXPECT_EQ(again, markup);
  XmlDom_releaseNode(&node);
  XmlDom_releaseDoc(&doc);
  return markup;
}

TEST(XmlDomEntities, ReferencesComeBackAsTheirTextToEveryDepth) {
  const std::string nest = "<!ENTITY a \"nest\"><!ENTITY b \"&a;-&a;\"><!ENTITY c \"[&b;]\">";
  struct Case {
    const char* what;
    std::string declarations, body, expected;
  };
  const std::vector<Case> cases = {
      {"one level", "<!ENTITY a \"nest\">", "<x>&a;</x>", "<x>nest</x>"},
      {"two levels", nest, "<x>&b;</x>", "<x>nest-nest</x>"},
      {"three levels", nest, "<x>&c;</x>", "<x>[nest-nest]</x>"},
      {"three levels between texts and in a child", nest, "<x>pre&c;post<z>&b;&a;</z></x>",
       "<x>pre[nest-nest]post<z>nest-nestnest</z></x>"},
      {"three levels in an attribute", nest, "<x y=\"&c;|&a;\"></x>", "<x y=\"[nest-nest]|nest\"></x>"},
      {"an entity of markup whose attribute and text hold references", nest + "<!ENTITY m \"<i k='&b;'>&c;</i>\">",
       "<x>&m;&m;</x>", "<x><i k=\"nest-nest\">[nest-nest]</i><i k=\"nest-nest\">[nest-nest]</i></x>"},
      {"characters the text holds are escaped again",
       "<!ENTITY a \"1 &lt; 2 &amp; &#38;#34;\"><!ENTITY b \"&a; &#38;#62;\">", "<x q=\"&b;\">&b;</x>",
       "<x q=\"1 &lt; 2 &amp; &quot; &gt;\">1 &lt; 2 &amp; \" &gt;</x>"},
      {"an external entity, never read, stands for nothing", "<!ENTITY e SYSTEM \"file:///etc/passwd\">",
       "<x>[&e;]</x>", "<x>[]</x>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string markup =
        outerXml("<?xml version=\"1.0\"?>\n<!DOCTYPE r [" + c.declarations + "]>\n<r>" + c.body + "</r>\n", L"/r/x");
    EXPECT_EQ(markup, c.expected);
    // It loads without any declaration.
    std::wstring error;
    XmlDoc* alone = XmlDom_loadMemory(markup, 1, &error);
    EXPECT_NE(alone, nullptr) << plat::toUtf8(error);
    XmlDom_releaseDoc(&alone);
  }
}

TEST(XmlDomEntities, ADocumentWhoseReferencesStandForTooMuchTextIsRefused) {
  const std::string big = "<!ENTITY e \"" + std::string(1 << 20, 'x') + "\">";
  const std::string nested = big + "<!ENTITY f \"&e;&e;&e;&e;\">";
  struct Case {
    const char* what;
    std::string declarations, body;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"a megabyte 60 times over seven elements", big,
       times("<x>" + times("&e;", 9) + "</x>", 6) + "<x>" + times("&e;", 6) + "</x>", true},
      {"a megabyte 65 times in one text", big, "<x>" + times("&e;", 65) + "</x>", false},
      {"a megabyte 65 times over several attributes", big,
       "<x a=\"" + times("&e;", 30) + "\" b=\"" + times("&e;", 35) + "\"></x>", false},
      {"four megabytes 17 times through a second entity", nested, "<x>" + times("&f;", 17) + "</x>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory("<!DOCTYPE r [" + c.declarations + "]>\n<r>" + c.body + "</r>\n", 1, &error);
    EXPECT_EQ(doc != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_EQ(error, L"The document's entity references stand for more than 64 MiB of text.");
    }
    XmlDom_releaseDoc(&doc);
  }
}

// Written out, a reference's text becomes part of one text or one attribute
// value of the file, which the parser reads back only up to its limit (ten
// million bytes of text; an attribute as its bytes stand in the file, its
// start tag with it). A document whose references would make one longer is
// refused at load, naming the element; one just under it loads, and its
// element's markup loads again.
TEST(XmlDomEntities, ADocumentWhoseReferencesMakeATextASavedFileCannotHoldIsRefused) {
  const std::string million = "<!ENTITY a \"" + std::string(1000000, 'x') + "\">";
  std::string accented;
  for (int i = 0; i < 500000; ++i) accented += "\xC3\xA9";
  const std::string wide = "<!ENTITY w \"" + accented + "\">";
  struct Case {
    const char* what;
    std::string declarations, body;
    std::wstring refused;  // a part of the reason; empty: it loads
  };
  const std::vector<Case> cases = {
      {"ten million bytes in one text", million, "<x>" + times("&a;", 10) + "</x>", L""},
      {"one byte more beside them", million, "<x>y" + times("&a;", 10) + "</x>",
       L"The entity references in <x> stand for more than 10000000 bytes of text"},
      // Text a piece of markup parts is read back as two texts.
      {"ten million bytes on either side of a child", million,
       "<x>" + times("&a;", 10) + "<i/>" + times("&a;", 10) + "</x>", L""},
      {"ten million bytes in a child of an element of markup", million + "<!ENTITY m \"<i>" + times("&a;", 10) +
                                                                        "</i>\">",
       "<x>z&m;</x>", L""},
      {"one byte more in a child of an element of markup", million + "<!ENTITY m \"<i>y" + times("&a;", 10) +
                                                                     "</i>\">",
       "<x>z&m;</x>", L"The entity references in <i>"},
      {"text markup stands for joined with the text beside it", million + "<!ENTITY m \"" + times("&a;", 5) +
                                                                        "<i/>" + times("&a;", 5) + "\">",
       "<x>" + times("&a;", 5) + "&m;y" + times("&a;", 5) + "</x>",
       L"The entity references in <x> stand for more than 10000000 bytes of text"},
      {"nine million bytes in an attribute", million, "<x k=\"" + times("&a;", 9) + "\"></x>", L""},
      {"ten million bytes in an attribute", million, "<x k=\"" + times("&a;", 10) + "\"></x>",
       L"The entity references in the attribute k of <x>"},
      {"two million characters written as six bytes each in an attribute", wide,
       "<x k=\"" + times("&w;", 4) + "\"></x>", L"The entity references in the attribute k of <x>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory("<?xml version=\"1.0\"?>\n<!DOCTYPE r [" + c.declarations + "]>\n<r>" + c.body +
                                        "</r>\n",
                                    1, &error);
    EXPECT_EQ(doc != nullptr, c.refused.empty()) << plat::toUtf8(error);
    if (!c.refused.empty()) {
      EXPECT_NE(error.find(c.refused), std::wstring::npos) << plat::toUtf8(error);
    }
    if (doc != nullptr) {
      XmlNode* node = nullptr;
      std::string markup;
      ASSERT_TRUE(XmlDom_selectNode(doc, L"/r/x", &node));
      ASSERT_TRUE(XmlDom_getOuterXml(node, markup));
      XmlDom_releaseNode(&node);
      XmlDoc* again = XmlDom_loadMemory(markup, 1, &error);
      EXPECT_NE(again, nullptr) << plat::toUtf8(error);
      XmlDom_releaseDoc(&again);
    }
    XmlDom_releaseDoc(&doc);
  }
}

}  // namespace
