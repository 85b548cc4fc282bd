// XmlDom_visitChildren must give each child exactly the name and text that
// XmlDom_getNodeName and XmlDom_getText give it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "libcommon/xmldom.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Builds the reference list by index through the DOM calls, one name and text pair for each child
// in list order. The tests compare other ways of reading against this one, so it must not call the
// visitor itself.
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
    // Each pass gets its own child node from the list, so it is released here, before the pointer
    // goes out of scope; the list itself is released after the loop.
    XmlDom_releaseNode(&child);
  }
  XmlDom_releaseList(&list);
  return out;
}

// Collects the same pairs from the visitor. The visitor hands out UTF-8 views, so both are
// converted to wide strings before they can be compared with the DOM's. The names of children
// reported with markup go to withMarkup as well, unless the caller passed none.
Pairs throughTheVisitor(XmlNode* node, std::vector<std::wstring>* withMarkup = nullptr) {
  Pairs out;
  EXPECT_TRUE(XmlDom_visitChildren(node, [&](std::string_view name, std::string_view text, bool markup) {
    out.emplace_back(plat::fromUtf8(name), plat::fromUtf8(text));
    if (markup && withMarkup) withMarkup->push_back(plat::fromUtf8(name));
    // Returning true asks for the next child; a false here would cut the list short.
    return true;
  }));
  return out;
}

TEST(XmlDomVisit, ChildrenHaveTheNamesAndTextsOfTheDom) {
  // Holds one child of each kind whose name or text could differ between the two readers: a plain
  // and an empty element, mixed content, an internal entity, a prefixed name, CDATA, a comment, a
  // processing instruction and a name outside ASCII. The doubled backslashes put literal text such
  // as \x90 in the XML, not bytes.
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
  // The line breaks and indents between the children can become text nodes of their own, so the
  // comparison runs with both settings. The expected list is taken from the same loaded document
  // each time.
  for (int keepWhiteSpace : {0, 1}) {
    std::wstring error;
    XmlDoc* doc = XmlDom_loadMemory(bytes, keepWhiteSpace, &error);
    ASSERT_NE(doc, nullptr) << plat::toUtf8(error);
    XmlNode* root = nullptr;
    ASSERT_TRUE(XmlDom_selectNode(doc, L"/r", &root));
    const Pairs expected = throughTheDom(root);
    // Keeps the comparison below from passing on two empty or cut lists. Without the white space
    // there are seven elements, a CDATA section, a comment and a processing instruction, which
    // makes 10.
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
  // The callback answers false at b, so c is not reached. Stopping this way is no failure: the
  // call still returns true.
  EXPECT_TRUE(XmlDom_visitChildren(root, [&](std::string_view name, std::string_view, bool) {
    seen.emplace_back(name);
    return name != "b";
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(XmlDom_visitChildren(nullptr, [](std::string_view, std::string_view, bool) { return true; }));
  XmlDom_releaseNode(&root);
  XmlDom_releaseDoc(&doc);
}

// XmlDom_visitElementsAt must meet exactly the elements XmlDom_selectNodes
// selects for the same path, in the same order.
TEST(XmlDomVisit, ElementsAtAPathAreThoseTheXPathSelects) {
  // Surrounds the four wanted labels with near misses: a sibling of another name, a prefixed
  // label, one in a default namespace, one below another parent and one that exists only inside
  // the entity e. The last l is empty, so a matching parent without children is met too.
  const std::string bytes =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE x [<!ENTITY e \"<label>in entity</label>\">]>\n"
      "<!-- before -->\n"
      "<x xmlns:p=\"urn:p\">\n"
      "  <d><l><label>1</label><other>no</other><label>2</label></l>\n"
      "      <l><p:label>prefixed</p:label><label xmlns=\"urn:q\">default ns</label><label>3</label></l></d>\n"
      "  <other><l><label>not under d</label></l></other>\n"
      "  <d><l>&e;<label>4</label></l><l/></d>\n"
      "</x>\n";
  std::wstring error;
  XmlDoc* doc = XmlDom_loadMemory(bytes, 1, &error);
  ASSERT_NE(doc, nullptr) << plat::toUtf8(error);
  // Gives the reference answer: the texts of the nodes the XPath call selects, in the order of its
  // list.
  auto selected = [&](XmlNode* from, const std::wstring& xpath) {
    std::vector<std::wstring> texts;
    XmlNodeList* list = nullptr;
    long count = 0;
    EXPECT_TRUE(XmlDom_selectNodes(from, xpath, &list, &count));
    for (long i = 0; i < count; ++i) {
      std::wstring text;
      EXPECT_TRUE(XmlDom_getListItemText(list, i, text));
      texts.push_back(text);
    }
    XmlDom_releaseList(&list);
    return texts;
  };
  // Gives the texts of the elements the visitor meets. The count is tested after the text is
  // stored, so with stopAfter 2 the first element answers 1 < 2 and goes on, and the second
  // answers 2 < 2 and stops with two texts. The default of 100 is more than this document can
  // reach.
  auto visited = [&](XmlNode* from, std::string_view path, std::size_t stopAfter = 100) {
    std::vector<std::wstring> texts;
    EXPECT_TRUE(XmlDom_visitElementsAt(from, path, [&](XmlNode* element) {
      std::wstring text;
      EXPECT_TRUE(XmlDom_getText(element, text));
      texts.push_back(text);
      return texts.size() < stopAfter;
    }));
    return texts;
  };
  XmlNode* root = nullptr;
  ASSERT_TRUE(XmlDom_selectNode(doc, L"/x", &root));
  // Covers absolute paths from the document, an absolute path from an inner node, which must still
  // start at the top, and relative paths from the root element. The path /y/d matches nothing and
  // must give an empty list, not a failure.
  const struct {
    XmlNode* from;
    const char* path;
  } cases[] = {{doc, "/x/d/l/label"}, {doc, "/x/d/l"}, {doc, "/x"}, {doc, "/y/d"}, {root, "/x/d/l/label"},
               {root, "d/l/label"}, {root, "other/l/label"}};
  for (const auto& c : cases) {
    const std::wstring xpath = plat::fromUtf8(c.path);
    EXPECT_EQ(visited(c.from, c.path), selected(c.from, xpath)) << c.path;
  }
  // The loop above would pass if both calls were wrong in the same way, so the result is also
  // fixed by hand: neither the namespaced labels nor the one from the entity may appear.
  EXPECT_EQ(visited(doc, "/x/d/l/label"), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
  EXPECT_EQ(visited(doc, "/x/d/l/label", 2), (std::vector<std::wstring>{L"1", L"2"}));
  // Paths with an empty step are refused: no step at all, a lone slash, a double slash in the
  // middle and a slash at the end.
  for (const char* bad : {"", "/", "/x//label", "x/"})
    EXPECT_FALSE(XmlDom_visitElementsAt(doc, bad, [](XmlNode*) { return true; })) << bad;
  EXPECT_FALSE(XmlDom_visitElementsAt(nullptr, "/x", [](XmlNode*) { return true; }));
  XmlDom_releaseNode(&root);
  XmlDom_releaseDoc(&doc);
}

// XmlDom_scanFile must read what a loader reads from the document: presence
// and first text at paths, and the records' children as XmlDom_visitChildren
// gives them; files that need the tree are refused.
TEST(XmlDomVisit, FlatScanReadsWhatTheDocumentHolds) {
  vkt_test::TempDir dir;
  // Fills the result fields of flat (root, isPresent, text) from the loaded tree and returns the
  // records as nested lists. The caller must have set the paths in present, texts and records
  // first.
  auto throughTheTree = [](const std::wstring& file, XmlDom_FlatFile& flat) {
    std::wstring error;
    XmlDoc* doc = XmlDom_loadFile(file, 1, &error);
    EXPECT_NE(doc, nullptr) << plat::toUtf8(error);
    XmlNode* top = nullptr;
    std::wstring name;
    EXPECT_TRUE(XmlDom_selectNode(doc, L"/*", &top) && XmlDom_getNodeName(top, name));
    XmlDom_releaseNode(&top);
    flat.root = plat::toUtf8(name);
    flat.isPresent.clear();
    for (const std::string& path : flat.present) {
      bool any = false;
      // The assignment sets any and its negation returns false, so the visit ends at the first
      // element found.
      XmlDom_visitElementsAt(doc, path, [&](XmlNode*) { return !(any = true); });
      flat.isPresent.push_back(any);
    }
    flat.text.clear();
    for (const std::string& path : flat.texts) {
      // Stays without a value when the path has no element, which differs from an element without
      // text: in noList the empty code gives an empty string, while /x/missing gives no value.
      std::optional<std::string> text;
      XmlDom_visitElementsAt(doc, path, [&](XmlNode* element) {
        std::wstring wide;
        EXPECT_TRUE(XmlDom_getText(element, wide));
        text = plat::toUtf8(wide);
        // Only the first element at a path counts, so the code holding "second" in the plain file
        // must not replace the first one.
        return false;
      });
      flat.text.push_back(text);
    }
    std::vector<std::vector<std::tuple<std::string, std::string, bool>>> records;
    XmlDom_visitElementsAt(doc, flat.records, [&](XmlNode* record) {
      // The entry is added before the children are visited, so a record without children, such as
      // the empty l, still has its place in the list.
      records.emplace_back();
      XmlDom_visitChildren(record, [&](std::string_view child, std::string_view text, bool markup) {
        // Drops text, comments and CDATA sections between the fields. Processing instructions and
        // prefixed elements stay in, so the scan must report the pi named id and the p:id of the
        // second record as well.
        if (child != "#text" && child != "#comment" && child != "#cdata-section")
          records.back().emplace_back(std::string(child), std::string(text), markup);
        return true;
      });
      return true;
    });
    XmlDom_releaseDoc(&doc);
    return records;
  };
  // Turns the scan's flat arrays into the same nested form. Record r owns the children from
  // recordStart[r] up to, but not including, recordStart[r + 1]: starts of 0, 2, 2 mean two
  // children for the first record and none for the second. Writing r + 1 < size() keeps an empty
  // recordStart from wrapping below zero.
  auto flatRecords = [](const XmlDom_FlatFile& flat) {
    std::vector<std::vector<std::tuple<std::string, std::string, bool>>> records;
    for (std::size_t r = 0; r + 1 < flat.recordStart.size(); ++r) {
      records.emplace_back();
      for (std::size_t c = flat.recordStart[r]; c < flat.recordStart[r + 1]; ++c)
        records.back().emplace_back(std::string(flat.nameOf(flat.children[c])),
                                    std::string(flat.textOf(flat.children[c])), flat.children[c].markup);
    }
    return records;
  };
  const std::string plain =
      "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<x xmlns:p=\"urn:p\">\r\n<d/>\r\n<xdata>\r\n"
      "\t<code> 0x0409 &amp; <![CDATA[<c>]]><!-- no --><?pi no?>&#x65E5;</code>\r\n\t<code>second</code>\r\n"
      "\t<list>\r\n\t\t<l>\r\n\t\t\t<id>A</id>\r\n\t\t\t<string>\\x90\\x00\\x41</string>\r\n\t\t</l>\r\n"
      "\t\t<l><!-- c --><id>B<b>old</b>x</id><string/><p:id>no</p:id><id xmlns=\"urn:q\">D</id><?id pi text?>"
      "<string>&lt;&#10;<![CDATA[cd]]></string></l>\r\n"
      "\t\t<p:l><id>not a record</id></p:l>\r\n\t\t<l/>\r\n\t</list>\r\n\t<list><l><id>E</id></l></list>\r\n"
      "</xdata>\r\n</x>\r\n";
  const std::string noList = "<x><xdata><code></code></xdata></x>";
  // The two bytes in front are the UTF-16 little-endian byte order mark; the rest of the text is
  // encoded to match it.
  const std::string wide = std::string("\xFF\xFE") + plat::toUtf16LEBytes(plat::fromUtf8(
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<x><xdata><code>\xE6\x97\xA5</code><list><l><id>\xC3\xA9</id>"
      "</l></list></xdata></x>\r\n"));
  // Has no XML declaration, and its lone E9 byte is not valid UTF-8, so scan and loader must agree
  // on how such bytes are read.
  const std::string cp1252 = "<x><xdata><code>caf\xE9</code><list><l><id>\xE9</id></l></list></xdata></x>";
  XmlDom_FlatFile flat;  // one for every file, as a loader keeps it
  for (const std::string& bytes : {plain, noList, wide, cp1252}) {
    const std::wstring file = dir.write(L"f.xml", bytes);
    XmlDom_FlatFile expected;
    // The paths are set on both objects, but expected is new for each file while flat is reused.
    // Anything left over from the file before, such as the records of plain when noList is
    // scanned, shows up as a difference.
    for (XmlDom_FlatFile* f : {&flat, &expected}) {
      f->present = {"/x/d", "/x/xdata/list", "/x/none"};
      f->texts = {"/x/xdata/code", "/x/missing"};
      f->records = "/x/xdata/list/l";
    }
    ASSERT_TRUE(XmlDom_scanFile(file, flat)) << bytes;
    const auto records = throughTheTree(file, expected);
    EXPECT_EQ(flat.root, expected.root);
    EXPECT_EQ(flat.isPresent, expected.isPresent) << bytes;
    EXPECT_EQ(flat.text, expected.text) << bytes;
    EXPECT_EQ(flatRecords(flat), records) << bytes;
  }
  // A document type is refused with or without an entity, and so are mismatched tags and an empty
  // file.
  for (const std::string& bytes : {std::string("<!DOCTYPE x [<!ENTITY e \"t\">]><x>&e;</x>"),
                                   std::string("<!DOCTYPE x><x/>"), std::string("<x><y></x>"), std::string()}) {
    flat.records = "/x/l";
    EXPECT_FALSE(XmlDom_scanFile(dir.write(L"g.xml", bytes), flat)) << bytes;
  }
  EXPECT_FALSE(XmlDom_scanFile(dir.file(L"missing.xml"), flat));
}

}  // namespace
