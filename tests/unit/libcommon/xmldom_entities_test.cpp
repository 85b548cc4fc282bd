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
#include "support/saved_text_limits.h"

namespace {

std::string times(const std::string& text, int count) {
  return vkt_test::repeated(text, static_cast<std::size_t>(count));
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
// element's markup loads again. Here under a small limit; the plain build
// takes the same cases at the library's (tests/near_limit).
TEST(XmlDomEntities, ADocumentWhoseReferencesMakeATextASavedFileCannotHoldIsRefused) {
  vkt_test::SavedTextLimitsScope small(vkt_test::kSmallSavedTextLimits);
  vkt_test::expectEntityTextCases();
}

}  // namespace
