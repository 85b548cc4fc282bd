// The markup outside a reader's known element paths: the flat scan and the
// tree give the same paths (a string table item takes the one its load
// used), and markup of the known paths alone gives none. What the writer
// writes in no file (a comment, a processing instruction, a CDATA section,
// text in an element whose text no reader reads) is named too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libcommon/xmldom.h"
#include "support/temp_dir.h"

namespace {

struct UnknownMarkupCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> unknown;  // sorted, as the tree gives them
};

TEST(XmlDomUnknownMarkup, TheScanAndTheTreeNameWhatNoKnownPathHolds) {
  const std::vector<std::string> known = {"/x/xheader", "/x/xdata/code", "/x/xdata/list/l/id", "/x/xdata/list/l/s"};
  const std::vector<std::string> values = {"/x/xdata/code", "/x/xdata/list/l/id", "/x/xdata/list/l/s"};
  const std::string head = "<x><xheader/><xdata><code>c</code><list>";
  const std::string tail = "</list></xdata></x>";
  const std::vector<UnknownMarkupCase> cases = {
      {"nothing unknown", head + "<l><id>A</id><s>a</s></l>" + tail, {}},
      {"an element in a record, its subtree named once",
       head + "<l><id>A</id><note><b>keep</b></note><s>a</s></l><l><id>B</id><note/></l>" + tail,
       {"/x/xdata/list/l/note"}},
      {"attributes on the root and on a record",
       "<x v=\"1\"><xdata><list><l note=\"keep\"><id>A</id></l><l note=\"2\" p:q=\"3\" "
       "xmlns:p=\"u\"/></list></xdata></x>",
       {"/x/@v", "/x/xdata/list/l/@note", "/x/xdata/list/l/@p:q"}},
      {"an element beside the data", head + tail.substr(0, 7) + "<extra>e</extra></xdata></x>", {"/x/xdata/extra"}},
      {"markup inside a text", head + "<l><id>A</id><s>a<b>b</b></s></l>" + tail, {"/x/xdata/list/l/s/b"}},
      {"comments and processing instructions, in and before the document",
       "<?keep a?><!--c--><x><xheader><!--h--></xheader><xdata><code>c</code><list><l><?note b?><id>A</id></l>"
       "</list></xdata></x>",
       {"/#comment", "/?keep", "/x/xdata/list/l/?note", "/x/xheader/#comment"}},
      {"CDATA, also where a reader reads the text",
       head + "<l><id><![CDATA[A]]></id><s>a</s></l>" + tail, {"/x/xdata/list/l/id/#cdata-section"}},
      {"text where no reader reads any", "<x><xheader>note</xheader><xdata><code>c</code><list>text<l><id>A</id>"
       "<s>a</s></l>" + tail,
       {"/x/xdata/list/#text", "/x/xheader/#text"}},
  };
  vkt_test::TempDir dir;
  XmlDom_FlatFile flat;  // one for every file, as a loader keeps it
  for (const UnknownMarkupCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring file = dir.write(L"f.xml", c.bytes);
    flat.known = known;
    flat.values = values;
    flat.records = "/x/xdata/list/l";
    ASSERT_TRUE(XmlDom_scanFile(file, flat));
    std::vector<std::string> scanned = flat.unknown;
    std::sort(scanned.begin(), scanned.end());
    EXPECT_EQ(scanned, c.unknown);
    XmlDoc* doc = XmlDom_loadFile(file, 1, nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(XmlDom_unknownMarkupPaths(doc, known, values), c.unknown);
    XmlDom_releaseDoc(&doc);
  }
  // A document type sends the scan to the tree, which names it.
  XmlDoc* typed = XmlDom_loadFile(dir.write(L"t.xml", "<!DOCTYPE x [<!ENTITY e \"A\">]>" + head +
                                                          "<l><id>&e;</id><s>a</s></l>" + tail),
                                  1, nullptr);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(XmlDom_unknownMarkupPaths(typed, known, values), std::vector<std::string>{"/!DOCTYPE"});
  XmlDom_releaseDoc(&typed);
  EXPECT_FALSE(XmlDom_scanFile(dir.file(L"t.xml"), flat));
  // Without known paths the scan checks nothing.
  flat.known.clear();
  ASSERT_TRUE(XmlDom_scanFile(dir.write(L"g.xml", cases[1].bytes), flat));
  EXPECT_TRUE(flat.unknown.empty());
}

}  // namespace
