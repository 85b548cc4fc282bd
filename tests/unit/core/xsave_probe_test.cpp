// What the open read, noted by file for its dry save (XOpenReads): the
// fingerprint of the bytes a model read took, also once another program
// wrote the file since (in place or through a new file) or removed it: what
// the node read is what a save compares the file with.
#include "model/core/xsave_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "libcommon/xmldom.h"
#include "model/core/xmodel_xml.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

const std::string kBytes = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<root><a>1</a></root>\r\n";

// Reads the file as an open does: a tree load, or the flat scan.
void readAsTheOpen(const std::wstring& file, bool flat) {
  if (flat) {
    XmlDom_FlatFile scan;
    scan.records = "/root/a";
    EXPECT_TRUE(XScanModelFile(file, scan, nullptr));
    return;
  }
  XmlDoc* doc = XLoadModelFile(file, 1, nullptr, nullptr);
  ASSERT_NE(doc, nullptr);
  XmlDom_releaseDoc(&doc);
}

TEST(XOpenReads, AnswersWhatTheOpenReadWhateverTheFileHoldsNow) {
  struct Case {
    const char* what;
    bool flat;
    void (*change)(const std::wstring& file);
  };
  const Case cases[] = {
      {"nothing changes (tree load)", false, nullptr},
      {"nothing changes (flat scan)", true, nullptr},
      {"rewritten through a new file, same size", false,
       [](const std::wstring& file) {
         std::string other = kBytes;
         other[other.find('1')] = '2';
         ASSERT_TRUE(plat::writeFileAtomic(file, other));
       }},
      {"written in place by another program", true,
       [](const std::wstring& file) {
         std::ofstream out(plat::narrowPath(file), std::ios::binary | std::ios::app);
         out << "<!-- added -->\r\n";
       }},
      {"removed", false, [](const std::wstring& file) { ASSERT_TRUE(plat::removeFile(file)); }},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    TempDir dir;
    const std::wstring file = dir.write(L"item.xml", kBytes);
    {
      const XOpenReads::Scope open;
      readAsTheOpen(file, one.flat);
      if (one.change) one.change(file);
      const std::optional<XFileFingerprint> held = XOpenReads::Held(file);
      ASSERT_TRUE(held);
      EXPECT_EQ(*held, XFileFingerprint::of(kBytes));
      EXPECT_FALSE(XOpenReads::Held(dir.file(L"other.xml")));
    }
    // Outside an open nothing is noted or kept.
    EXPECT_FALSE(XOpenReads::Held(file));
    readAsTheOpen(dir.write(L"later.xml", kBytes), one.flat);
    EXPECT_FALSE(XOpenReads::Held(dir.file(L"later.xml")));
  }
}

}  // namespace
