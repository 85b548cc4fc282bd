/*
 * Checks the DOM wrapper by loading small documents from memory or from files in a temporary
 * directory, then asking for names, texts, attributes and lists. Results come back through out
 * parameters, with a bool that tells success, so the tests check both what a call answers and what
 * it leaves in the caller's variable when it fails. Nodes and lists are handles the caller gives
 * back, and the tests do so before the document they came from is released. Other tests cover
 * escaping, encodings, external entities and the reasons given for failed loads.
 */
#include "libcommon/xmldom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "libcommon/comm_debug.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// Owns a document (and nothing else) for the length of a test.
struct Doc {
  std::wstring error;  // before doc: the load writes into it
  XmlDoc* doc = nullptr;
  // A load that fails leaves doc null and its reason in error, so a test asserts on doc before it
  // selects anything.
  explicit Doc(const std::string& bytes, int keepWhiteSpace = 1)
      : doc(XmlDom_loadMemory(bytes, keepWhiteSpace, &error)) {}
  // Runs also when a failed ASSERT leaves the test early, and with a null doc after a failed load,
  // which the release accepts.
  ~Doc() { XmlDom_releaseDoc(&doc); }
};

// A failed read is recorded without ending the test, and the name then comes back empty.
std::wstring nameOf(XmlNode* n) {
  std::wstring name;
  EXPECT_TRUE(XmlDom_getNodeName(n, name));
  return name;
}

// Gives the names of the direct children in document order, text and comment nodes included. The
// count starts at -1, so if the call fails without setting it the loop does not run. Each child
// handle is released inside the loop, before the list.
std::vector<std::wstring> childNames(XmlNode* n) {
  XmlNodeList* list = nullptr;
  long count = -1;
  std::vector<std::wstring> names;
  EXPECT_TRUE(XmlDom_getChildNodes(n, &list, &count));
  for (long i = 0; i < count; ++i) {
    XmlNode* child = nullptr;
    EXPECT_TRUE(XmlDom_getListItem(list, i, &child));
    names.push_back(nameOf(child));
    XmlDom_releaseNode(&child);
  }
  XmlDom_releaseList(&list);
  return names;
}

// Captures the debug output for the life of a scope.
struct DebugCapture {
  std::vector<std::wstring> lines;
  DebugCapture() {
    // The callback holds this object's address, so the object must stay where it is and take the
    // callback away before it dies.
    commDebugOutput_setCaptureForTesting([this](const std::wstring& s) { lines.push_back(s); });
  }
  // An empty callback ends the capture; left in place, the old one would write into a destroyed
  // vector at the next debug line.
  ~DebugCapture() { commDebugOutput_setCaptureForTesting({}); }
};

// The root holds four nodes of interest (a comment, two items, an empty element) with line breaks
// and indents before, between and after them, which makes five white-space texts. The first item
// mixes text with a child element and the second holds only a CDATA section.
const char kMixed[] =
    "<?xml version=\"1.0\"?>\n"
    "<root id=\"r1\" Kind=\"big\">\n"
    "  <!-- note -->\n"
    "  <item name=\"a\">one<b>two</b></item>\n"
    "  <item name=\"b\"><![CDATA[x<y]]></item>\n"
    "  <empty/>\n"
    "</root>\n";

}  // namespace

TEST(XmlDom, NodeNamesAndWhiteSpace) {
  Doc kept(kMixed, 1);
  ASSERT_NE(kept.doc, nullptr) << kept.error;
  XmlNode* root = nullptr;
  ASSERT_TRUE(XmlDom_selectNode(kept.doc, L"/root", &root));
  // With white space kept there are nine children: the four nodes and the five white-space texts
  // around them.
  EXPECT_EQ(childNames(root),
            (std::vector<std::wstring>{L"#text", L"#comment", L"#text", L"item", L"#text", L"item",
                                       L"#text", L"empty", L"#text"}));
  XmlNode* parent = nullptr;
  // The root element's parent is the document node, which has no parent itself: asking for one
  // fails and leaves the handle null.
  ASSERT_TRUE(XmlDom_getParent(root, &parent));
  EXPECT_EQ(nameOf(parent), L"#document");
  XmlNode* none = nullptr;
  EXPECT_FALSE(XmlDom_getParent(parent, &none));
  EXPECT_EQ(none, nullptr);
  XmlDom_releaseNode(&parent);
  XmlDom_releaseNode(&root);

  Doc dropped(kMixed, 0);
  ASSERT_NE(dropped.doc, nullptr) << dropped.error;
  ASSERT_TRUE(XmlDom_selectNode(dropped.doc, L"/root", &root));
  // The same load without white space loses the five blank texts and nothing else.
  EXPECT_EQ(childNames(root), (std::vector<std::wstring>{L"#comment", L"item", L"item", L"empty"}));
  XmlNode* cdataItem = nullptr;
  // XPath positions start at 1, so this is the second item. Its CDATA section stays a node of its
  // own kind and is not turned into a plain text node.
  ASSERT_TRUE(XmlDom_selectNode(root, L"item[2]", &cdataItem));
  EXPECT_EQ(childNames(cdataItem), (std::vector<std::wstring>{L"#cdata-section"}));
  XmlDom_releaseNode(&cdataItem);
  XmlDom_releaseNode(&root);

  // xml:space="preserve" keeps white space even when the load drops it.
  Doc preserved("<r><a xml:space=\"preserve\"> </a><b> </b></r>", 0);
  ASSERT_NE(preserved.doc, nullptr);
  std::wstring text = L"unchanged";
  EXPECT_TRUE(XmlDom_getNodeText(preserved.doc, L"/r/a", text));
  EXPECT_EQ(text, L" ");
  text = L"unchanged";
  // The call succeeds because the element exists, though its blank text was dropped at load. A
  // caller cannot take success to mean that its variable was written.
  EXPECT_TRUE(XmlDom_getNodeText(preserved.doc, L"/r/b", text));
  EXPECT_EQ(text, L"unchanged");  // empty text leaves the caller's default
}

TEST(XmlDom, TextsAndXPath) {
  Doc d(kMixed);
  ASSERT_NE(d.doc, nullptr) << d.error;

  std::wstring text;
  // An element's text joins the texts of all its descendants in order: "one" and the child's "two"
  // give "onetwo".
  EXPECT_TRUE(XmlDom_getNodeText(d.doc, L"//item[@name='a']", text));
  EXPECT_EQ(text, L"onetwo");
  EXPECT_TRUE(XmlDom_getNodeText(d.doc, L"//item[@name='b']", text));
  EXPECT_EQ(text, L"x<y");
  // An attribute can be selected by XPath and read like any other node.
  EXPECT_TRUE(XmlDom_getNodeText(d.doc, L"/root/@Kind", text));
  EXPECT_EQ(text, L"big");

  // Relative paths start at the given node; "//" starts at the document.
  XmlNode* item = nullptr;
  // Two items match; the single select gives the first, the one with the b child that the next
  // step needs.
  ASSERT_TRUE(XmlDom_selectNode(d.doc, L"/root/item", &item));
  XmlNode* b = nullptr;
  EXPECT_TRUE(XmlDom_selectNode(item, L"b", &b));
  EXPECT_TRUE(XmlDom_getText(b, text));
  EXPECT_EQ(text, L"two");
  XmlDom_releaseNode(&b);
  XmlNodeList* list = nullptr;
  long count = -1;
  EXPECT_TRUE(XmlDom_selectNodes(item, L"//item", &list, &count));
  EXPECT_EQ(count, 2);
  XmlNode* found = nullptr;
  // List items are found by exact name, case included.
  EXPECT_FALSE(XmlDom_findListItemByName(list, L"ITEM", &found));
  EXPECT_TRUE(XmlDom_findListItemByName(list, L"item", &found));
  std::wstring value;
  EXPECT_TRUE(XmlDom_getAttribute(found, L"name", value));
  EXPECT_EQ(value, L"a");
  // List indexes start at 0, unlike XPath positions: with two items, 1 is the last and 2 already
  // fails.
  EXPECT_TRUE(XmlDom_getListItemText(list, 1, text));
  EXPECT_EQ(text, L"x<y");
  EXPECT_FALSE(XmlDom_getListItemText(list, 2, text));
  XmlNode* past = nullptr;
  EXPECT_FALSE(XmlDom_getListItem(list, 2, &past));
  EXPECT_EQ(past, nullptr);
  XmlDom_releaseNode(&found);
  XmlDom_releaseList(&list);
  XmlDom_releaseNode(&item);

  // Invalid XPath and an XPath that gives no node set fail.
  EXPECT_FALSE(XmlDom_selectNodesQuiet(d.doc, L"//item[", &list, &count));
  EXPECT_EQ(list, nullptr);
  // This expression is valid but gives a number, which cannot become a list.
  EXPECT_FALSE(XmlDom_selectNodesQuiet(d.doc, L"count(//item)", &list, &count));
  EXPECT_FALSE(XmlDom_selectNodes(nullptr, L"//item", &list, &count));
}

TEST(XmlDom, NoMatchSelectsEmptyListButNoSingleNode) {
  Doc d(kMixed);
  ASSERT_NE(d.doc, nullptr);
  DebugCapture capture;

  XmlNodeList* list = nullptr;
  long count = -1;
  EXPECT_TRUE(XmlDom_selectNodesQuiet(d.doc, L"//missing", &list, &count));
  EXPECT_EQ(count, 0);
  XmlDom_releaseList(&list);
  // Checked before the louder calls below, since the captured lines add up over the whole test.
  EXPECT_TRUE(capture.lines.empty());

  EXPECT_TRUE(XmlDom_selectNodes(d.doc, L"//missing", &list, &count));
  EXPECT_EQ(count, 0);
  // An empty result is still a real list handle, which has to be released like a full one.
  ASSERT_NE(list, nullptr);
  XmlDom_releaseList(&list);

  XmlNode* node = nullptr;
  EXPECT_FALSE(XmlDom_selectNode(d.doc, L"//missing", &node));
  EXPECT_EQ(node, nullptr);
  std::wstring text = L"keep";
  // A missing node fails and keeps the caller's text, while an element that is there but empty
  // succeeds and keeps it too.
  EXPECT_FALSE(XmlDom_getNodeText(d.doc, L"//missing", text));
  EXPECT_EQ(text, L"keep");
  // The three calls after the quiet one leave two lines between them, each with the XPath in
  // parentheses.
  EXPECT_EQ(capture.lines, (std::vector<std::wstring>{L"Bad workspace.xml ! Get node(//missing)",
                                                      L"Bad workspace.xml ! Get node(//missing)"}));
}

TEST(XmlDom, ChildMapKeepsFirstOfSameName) {
  Doc d("<r><a>first</a><b>bee</b><a>second</a><!--c--></r>");
  ASSERT_NE(d.doc, nullptr);
  XmlNode* r = nullptr;
  ASSERT_TRUE(XmlDom_selectNode(d.doc, L"r", &r));
  std::map<std::wstring, std::wstring> map;
  EXPECT_TRUE(XmlDom_getChildMap(r, map));
  // The second a is dropped because its name is already in the map. A comment counts as a child
  // and is entered under its node name with its content as the text.
  EXPECT_EQ(map, (std::map<std::wstring, std::wstring>{
                     {L"a", L"first"}, {L"b", L"bee"}, {L"#comment", L"c"}}));
  XmlNode* child = nullptr;
  EXPECT_TRUE(XmlDom_findChildByName(r, L"a", &child));
  std::wstring text;
  EXPECT_TRUE(XmlDom_getText(child, text));
  EXPECT_EQ(text, L"first");
  XmlDom_releaseNode(&child);
  EXPECT_FALSE(XmlDom_findChildByName(r, L"A", &child));
  XmlDom_releaseNode(&r);
}

TEST(XmlDom, AttributeNamesAreCaseSensitive) {
  Doc d("<r id=\"1\" Name=\"N\" xmlns:p=\"urn:p\" p:q=\"pq\"/>");
  ASSERT_NE(d.doc, nullptr) << d.error;
  XmlNode* r = nullptr;
  ASSERT_TRUE(XmlDom_selectNode(d.doc, L"/r", &r));
  std::wstring value = L"keep";
  EXPECT_FALSE(XmlDom_getAttribute(r, L"ID", value));
  EXPECT_FALSE(XmlDom_getAttribute(r, L"name", value));
  EXPECT_EQ(value, L"keep");
  EXPECT_TRUE(XmlDom_getAttribute(r, L"Name", value));
  EXPECT_EQ(value, L"N");
  // A prefixed attribute is found by its name as written, prefix and colon included.
  EXPECT_TRUE(XmlDom_getAttribute(r, L"p:q", value));
  EXPECT_EQ(value, L"pq");
  EXPECT_FALSE(XmlDom_getAttribute(nullptr, L"id", value));
  XmlDom_releaseNode(&r);
}

TEST(XmlDom, ReadAttributeList) {
  vkt_test::TempDir dir;
  const std::wstring all = dir.write(L"all.xml", "<r><i id=\"1\"/><x/><i id=\"2\"/></r>");
  // The middle element matches the XPath but lacks the attribute, which sets this file apart from
  // the one above, where the element in between has another name and is not matched.
  const std::wstring gap = dir.write(L"gap.xml", "<r><i id=\"1\"/><i/><i id=\"3\"/></r>");

  std::vector<std::wstring> values;
  EXPECT_TRUE(XmlDom_readAttributeList(all, L"//i", L"id", values));
  EXPECT_EQ(values, (std::vector<std::wstring>{L"1", L"2"}));

  values.clear();
  // No match is a success with an empty list, unlike a matched element without the attribute.
  EXPECT_TRUE(XmlDom_readAttributeList(all, L"//none", L"id", values));
  EXPECT_TRUE(values.empty());

  // One gap fails the whole read, and the "1" found before it is not handed over, so a caller
  // never works on part of a list.
  EXPECT_FALSE(XmlDom_readAttributeList(gap, L"//i", L"id", values));
  EXPECT_TRUE(values.empty());

  EXPECT_FALSE(XmlDom_readAttributeList(dir.file(L"missing.xml"), L"//i", L"id", values));
  EXPECT_TRUE(values.empty());
}

TEST(XmlDom, EscapeTable) {
  struct Case {
    std::string text;
    int escapeQuote;
    std::string expected;
  };
  const Case cases[] = {
      {"a<b&\"c\"", 1, "a&lt;b&amp;&quot;c&quot;"},
      {"a<b&\"c\"", 0, "a&lt;b&amp;\"c\""},
      {"\"", 2, "\""},  // on only when exactly 1
      {"x\ty", 0, "x&#9;y"},
      {"\r\n", 0, "&#13;&#10;"},
      {"it's >", 0, "it&apos;s &gt;"},
      {std::string("a\0b", 3), 0, "ab"},  // a zero character appends nothing
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    // The output starts with old content to show that the result replaces it and is not appended
    // to it.
    std::string narrow = "stale";
    EXPECT_EQ(XmlDom_escapeA(narrow, c.text, c.escapeQuote), c.expected) << c.text;
    // Widening character by character is right only because every text in the table is ASCII.
    const std::wstring wide(c.text.begin(), c.text.end());
    std::wstring out = L"stale";
    EXPECT_EQ(XmlDom_escapeW(out, wide, c.escapeQuote),
              std::wstring(c.expected.begin(), c.expected.end()))
        << c.text;
  }
  // Only `count` characters are read; high bytes and wide characters pass through.
  std::string narrow;
  // The count of 3 takes the first byte, the less-than sign and the last high byte, and stops
  // before the ampersand, which would otherwise show up escaped.
  EXPECT_EQ(XmlDom_escapeA(narrow, "\xE9<\xFF&", 3, 0), "\xE9&lt;\xFF");
  std::wstring wide;
  // Three characters reach the end of this text where wchar_t has 32 bits; in 16-bit units the
  // last character alone takes two.
  EXPECT_EQ(XmlDom_escapeW(wide, L"\u4E2D&\U0001F600", 3, 0), L"\u4E2D&amp;\U0001F600");
  // A null source gives an empty result whatever the count says.
  EXPECT_EQ(XmlDom_escapeW(wide, nullptr, 5, 1), L"");
}

TEST(XmlDom, NeverReadsExternalDtdOrEntities) {
  vkt_test::TempDir dir;
  // This file really exists and declares both an entity and a default attribute, so reading it
  // would show in the text or in the attribute.
  dir.write(L"local.dtd", "<!ENTITY leak \"LEAKED\"><!ATTLIST x extra CDATA \"DEFAULTED\">");
  struct Case {
    std::string xml;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE x SYSTEM \"http://127.0.0.1:9/x.dtd\" [\n"
       "  <!ENTITY e SYSTEM \"file:///etc/passwd\">\n"
       "]>\n"
       "<x>[&e;]</x>\n"},
      {"<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE x SYSTEM \"" + plat::toUtf8(dir.file(L"local.dtd")) + "\">\n"
       "<x>[&leak;]</x>\n"},
  };
  for (const Case& c : cases) {
    const std::wstring file = dir.write(L"doc.xml", c.xml);
    std::wstring error;
    XmlDoc* doc = XmlDom_loadFile(file, 1, &error);
    // The load must still succeed: what is declared outside the document is left out, not treated
    // as an error.
    ASSERT_NE(doc, nullptr) << error;
    XmlNode* x = nullptr;
    ASSERT_TRUE(XmlDom_selectNode(doc, L"/x", &x));
    std::wstring text;
    EXPECT_TRUE(XmlDom_getText(x, text));
    // Only the brackets remain, as the reference between them stands for nothing.
    EXPECT_EQ(text, L"[]");
    std::wstring value;
    // Bites in the second case, whose document type names the file that would give x this
    // attribute by default.
    EXPECT_FALSE(XmlDom_getAttribute(x, L"extra", value));
    XmlDom_releaseNode(&x);
    XmlDom_releaseDoc(&doc);
  }
}

TEST(XmlDom, Encodings) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring expected;
    // The offset of the first byte that is not UTF-8 (the file is read as
    // Windows-1252), else npos.
    std::size_t invalidAt = std::string::npos;
  };
  // All the bytes of the declaration are ASCII, so its size is the offset where the element
  // starts. In the first case the start tag and "caf" take 3 bytes each, which puts the first bad
  // byte at size + 6. The second case has the same declaration but valid UTF-8 after it, and is
  // read as UTF-8 whatever the declaration says.
  const std::string ascii = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n";
  const Case cases[] = {
      {"raw Windows-1252 under ascii", ascii + "<t>caf\xE9 \x80 \x81</t>", L"caf\u00E9 \u20AC \u0081",
       ascii.size() + 6},
      {"raw UTF-8 under ascii", ascii + "<t>caf\xC3\xA9 \xE4\xB8\xAD</t>", L"caf\u00E9 \u4E2D"},
      {"character references", ascii + "<t>&#20013;&#x1F600;&amp;</t>", L"\u4E2D\U0001F600&"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<t>\xC3\xA9</t>", L"\u00E9"},
      {"UTF-16LE with byte-order mark",
       "\xFF\xFE" + plat::toUtf16LEBytes(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                                         L"<t>\u4E2D\u00E9\U0001F600</t>"),
       L"\u4E2D\u00E9\U0001F600"},
  };
  vkt_test::TempDir dir;
  for (const Case& c : cases) {
    const std::wstring file = dir.write(L"enc.xml", c.bytes);
    std::wstring error;
    // Starts at 0, so the load has to write npos itself for a file whose bytes are all in order.
    std::size_t invalidAt = 0;
    XmlDoc* doc = XmlDom_loadFile(file, 1, &error, &invalidAt);
    ASSERT_NE(doc, nullptr) << c.what << ": " << plat::toUtf8(error);
    std::wstring text;
    EXPECT_TRUE(XmlDom_getNodeText(doc, L"/t", text)) << c.what;
    EXPECT_EQ(text, c.expected) << c.what;
    EXPECT_EQ(invalidAt, c.invalidAt) << c.what;
    XmlDom_releaseDoc(&doc);
    // The scan without a tree gives the same offset.
    XmlDom_FlatFile flat;
    flat.texts = {"/t"};
    flat.records = "/t/r";
    // The scan may decline a file, and then there is no offset to compare.
    if (XmlDom_scanFile(file, flat)) {
      EXPECT_EQ(flat.invalidUtf8At, c.invalidAt) << c.what;
    }
  }
}

TEST(XmlDom, FailedLoadsAnswerNullWithReason) {
  vkt_test::TempDir dir;
  // In turn: crossed tags, no bytes at all, only white space, an entity nobody declared, and a
  // second root element.
  const std::string broken[] = {"<a><b></a>", "", "   ", "<a>&undefined;</a>", "<a></a><b/>"};
  for (const std::string& bytes : broken) {
    const std::wstring file = dir.write(L"bad.xml", bytes);
    std::wstring error = L"stale";
    XmlDoc* doc = XmlDom_loadFile(file, 0, &error);
    EXPECT_EQ(doc, nullptr) << bytes;
    EXPECT_FALSE(error.empty()) << bytes;
    // A failure must write its own reason over whatever the caller's string held.
    EXPECT_NE(error, L"stale") << bytes;
    XmlDom_releaseDoc(&doc);
  }
  std::wstring error;
  EXPECT_EQ(XmlDom_loadFile(dir.file(L"missing.xml"), 1, &error), nullptr);
  EXPECT_FALSE(error.empty());
  // The reason is optional: a null pointer for it is accepted on failure too.
  EXPECT_EQ(XmlDom_loadFile(dir.file(L"missing.xml"), 1, nullptr), nullptr);

  // A good load clears an earlier reason.
  error = L"stale";
  XmlDoc* doc = XmlDom_loadFile(dir.write(L"good.xml", "<a/>"), 1, &error);
  EXPECT_NE(doc, nullptr);
  EXPECT_TRUE(error.empty());
  XmlDom_releaseDoc(&doc);
}

TEST(XmlDom, LoadingLeavesAReadOnlyFileReadOnly) {
  vkt_test::TempDir dir;
  const std::string bytes = "<a>1</a>";
  const std::wstring file = dir.write(L"ro.xml", bytes);
  ASSERT_TRUE(plat::setReadOnly(file, true));
  XmlDoc* doc = XmlDom_loadFile(file, 1, nullptr);
  EXPECT_NE(doc, nullptr);
  XmlDom_releaseDoc(&doc);
  EXPECT_TRUE(plat::isReadOnly(file));
  EXPECT_EQ(dir.read(L"ro.xml"), bytes);
  // Some platforms refuse to delete a read-only file, so the mark comes off before the temporary
  // directory goes.
  plat::setReadOnly(file, false);
}

TEST(XmlDom, ReleasingIsSafeOnNullAndClearsHandles) {
  // Both kinds of null are accepted: no handle variable at all, and below a variable that holds
  // null.
  XmlDom_releaseDoc(nullptr);
  XmlDom_releaseNode(nullptr);
  XmlDom_releaseList(nullptr);
  XmlDoc* doc = nullptr;
  XmlNode* node = nullptr;
  XmlNodeList* list = nullptr;
  XmlDom_releaseDoc(&doc);
  XmlDom_releaseNode(&node);
  XmlDom_releaseList(&list);

  doc = XmlDom_loadMemory("<a><b/></a>", 1, nullptr);
  ASSERT_NE(doc, nullptr);
  // The document's own handle passed as a node: only the pointer is cleared.
  XmlNode* asNode = doc;
  XmlDom_releaseNode(&asNode);
  EXPECT_EQ(asNode, nullptr);
  // Selecting from the document shows that it outlived the release of its own handle as a node;
  // only releasing it as a document frees it.
  ASSERT_TRUE(XmlDom_selectNode(doc, L"/a/b", &node));
  XmlDom_releaseNode(&node);
  EXPECT_EQ(node, nullptr);
  XmlDom_releaseDoc(&doc);
  EXPECT_EQ(doc, nullptr);
}
