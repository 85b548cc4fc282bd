// The model file frame, VKT.INI values, messages to the user interface,
// dependencies and modification checks, search and the .cus size counter.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "xresbase_test_node.h"

using namespace core_test;

namespace {

// Compares node addresses, not names. The tree below holds two image items called i1, and a check
// by name could take one for the other.
bool Has(const std::vector<CXResBase*>& list, const CXResBase* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

// ----- file frame --------------------------------------------------------------------------

class FrameTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir exists before scope takes its path and before
  // node gets its context file. The recorder ui is built last and destroyed first, so it is
  // listening for the whole body of each test.
  FrameTest() : scope(dir.path()), node(3, 0, L"\\Solution\\system\\global") {
    node.SetContextFile(dir.file(L"global.xml"));
  }
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope;
  TestNode node;
  vkt_test::UiMessages ui;
};

TEST_F(FrameTest, NodeWithoutHooksWritesEmptySections) {
  // TestNode::SaveFile assembles this text: the frame comes from the node itself and the four hook
  // sections from _AppendHookContent. A section without texts is still written, with empty cmd and
  // args elements.
  ASSERT_EQ(node.Save(dir.file(L"global.xml").c_str()), VKT_SUCCESS);
  // The comparison is exact to the byte, so tabs and CRLF line ends are part of the format.
  // Nothing stands between the declaration and xproject, nor inside xheader, because the comment
  // and header helpers add no text for this node.
  EXPECT_EQ(dir.read(L"global.xml"),
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n"
            "<xproject>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xbase>\r\n"
            "\t<preload>\r\n\t\t<cmd></cmd>\r\n\t\t<args></args>\r\n\t</preload>\r\n"
            "\t<postload>\r\n\t\t<cmd></cmd>\r\n\t\t<args></args>\r\n\t</postload>\r\n"
            "\t<prebuild>\r\n\t\t<cmd></cmd>\r\n\t\t<args></args>\r\n\t</prebuild>\r\n"
            "\t<postbuild>\r\n\t\t<cmd></cmd>\r\n\t\t<args></args>\r\n\t</postbuild>\r\n"
            "\t</xbase>\r\n</xproject>\r\n");
}

TEST_F(FrameTest, UnchangedNodeIsNotRewritten) {
  const std::wstring file = dir.file(L"global.xml");
  // The first save has no earlier content to match, so it counts as one write. The later calls
  // pass no path and go to the file the node already knows.
  ASSERT_EQ(node.Save(file.c_str()), VKT_SUCCESS);
  // Put the modification time far in the past, so any rewrite would show.
  struct utimbuf old {};
  old.actime = old.modtime = 946684800;  // 2000-01-01
  ASSERT_EQ(utime(plat::narrowPath(file).c_str(), &old), 0);
  ASSERT_EQ(node.Save(), VKT_SUCCESS);
  // Two separate proofs that nothing was written: SaveFile returns before raising writes when
  // _IsFileChanged says no, and the time on disk still holds the value planted with utime. The
  // counter alone would miss a write made by some other route.
  EXPECT_EQ(node.writes, 1);
  EXPECT_EQ(plat::modificationTime(file), 946684800);
  // A change is written.
  node.SetPreloadArgs(L"-v");
  // The new argument text alters the assembled file, so _IsFileChanged answers yes and writes goes
  // from 1 to 2. The real clock then replaces the planted time, which is why a plain inequality is
  // enough.
  ASSERT_EQ(node.Save(), VKT_SUCCESS);
  EXPECT_EQ(node.writes, 2);
  EXPECT_NE(plat::modificationTime(file), 946684800);
}

TEST_F(FrameTest, SaveWritesOnlyTheCurrentFile) {
  node.SetBaseFile(dir.file(L"base.xml"));
  node.SetDeltaFile(dir.file(L"delta.xml"));
  // Neither file exists yet and both names are set. The delta file is the current one as soon as
  // it has a name, so it alone appears on disk and the base file must stay uncreated.
  ASSERT_EQ(node.Save(), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(dir.file(L"delta.xml")));
  EXPECT_FALSE(plat::exists(dir.file(L"base.xml")));
}

TEST_F(FrameTest, HookTextsRoundTrip) {
  // The script has to exist before the load below, since loading checks that hook files are there.
  // With run.sh in place, the D: path is left as the single source of an error message.
  dir.write(L"run.sh", "#!/bin/sh\n");
  node.SetRawHookCommand(CXResBase::kPreload, Side::Base, L".\\run.sh");
  node.SetRawHookArgs(CXResBase::kPreload, Side::Base, L"caf\u00e9 & <x> \U0001F600");
  node.SetRawHookCommand(CXResBase::kPostbuild, Side::Base, L"D:\\tools\\post.bat");
  ASSERT_EQ(node.Save(dir.file(L"global.xml").c_str()), VKT_SUCCESS);
  const std::string bytes = dir.read(L"global.xml");
  // The output is declared as ascii, so other characters become decimal references: U+00E9 is 233
  // and U+1F600 is 128512. The second one is a single reference for the whole character, not two
  // for a surrogate pair.
  EXPECT_NE(bytes.find("<args>caf&#233; &amp; &lt;x&gt; &#128512;</args>"), std::string::npos);
  // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
  // the test for below 128.
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));

  // A fresh node is used so that the texts can only come from the file, not from what the first
  // node still holds in memory.
  TestNode loaded(3, 0, L"\\Solution\\system\\global");
  loaded.SetContextFile(dir.file(L"global.xml"));
  ASSERT_EQ(loaded.Load(dir.file(L"global.xml")), VKT_SUCCESS);
  EXPECT_EQ(loaded.GetRawHookCommand(CXResBase::kPreload, Side::Base), L".\\run.sh");
  EXPECT_EQ(loaded.GetRawHookArgs(CXResBase::kPreload, Side::Base), L"caf\u00e9 & <x> \U0001F600");
  EXPECT_EQ(loaded.GetRawHookCommand(CXResBase::kPostbuild, Side::Base), L"D:\\tools\\post.bat");
  // The drive path does not exist here: one error line, loading goes on.
  ASSERT_EQ(ui.entries.size(), 1u);
  EXPECT_EQ(ui.entries[0].kind, 0u);
  EXPECT_EQ(ui.entries[0].severity, 3u);
  EXPECT_NE(ui.entries[0].text.find(L": File D:\\tools\\post.bat not exists."), std::wstring::npos);
}

TEST_F(FrameTest, MissingHookFileStopsLoadingOnlyWithStopOnError) {
  // The missing command sits in the preload section and the marker text in postbuild, the last
  // section written. Whether the marker arrives therefore tells if loading went on past the error.
  node.SetRawHookCommand(CXResBase::kPreload, Side::Base, L"missing.bat");
  node.SetRawHookArgs(CXResBase::kPostbuild, Side::Base, L"later");
  ASSERT_EQ(node.Save(dir.file(L"global.xml").c_str()), VKT_SUCCESS);
  for (bool stop : {false, true}) {
    Client_setStopOnError(stop);
    TestNode loaded(3, 0, L"\\Solution\\system\\global");
    loaded.SetContextFile(dir.file(L"global.xml"));
    // With stop false the load succeeds and the marker is read. With stop true the load fails at
    // the preload command, and the postbuild arguments stay empty.
    EXPECT_EQ(VKT_SUCCEEDED(loaded.Load(dir.file(L"global.xml"))), !stop);
    EXPECT_EQ(loaded.GetRawHookArgs(CXResBase::kPostbuild, Side::Base), stop ? L"" : L"later");
  }
  // The switch is process-wide client state, not a member of the node. Left on, it would make
  // later tests fail at their first missing hook file.
  Client_setStopOnError(false);
}

TEST_F(FrameTest, UnreadableFileIsReported) {
  dir.write(L"bad.xml", "<xnode>");
  // The element is never closed, so the text does not parse. The probe reports that as
  // VKT_ERR_LOAD_FILE, while Load turns the same cause into VKT_ERR_UNSUCCESSFUL, so callers
  // cannot compare the two codes with each other.
  EXPECT_EQ(node._CheckFileType(dir.file(L"bad.xml")), VKT_ERR_LOAD_FILE);
  EXPECT_EQ(node.Load(dir.file(L"bad.xml")), VKT_ERR_UNSUCCESSFUL);
  ASSERT_FALSE(ui.entries.empty());
  EXPECT_NE(ui.entries[0].text.find(L"[Error] Load item file " + dir.file(L"bad.xml") + L" fail!\r\n"),
            std::wstring::npos);
  dir.write(L"prj.xml", "<?xml version=\"1.0\"?><xproject><xbase/></xproject>");
  // The answer depends on the element below xproject: xbase gives YES and xdelta gives NO.
  // SaveFile of the test node picks between the same two names.
  EXPECT_EQ(node._CheckFileType(dir.file(L"prj.xml")), VKT_SUCCESS_YES);
  dir.write(L"delta.xml", "<?xml version=\"1.0\"?><xproject><xdelta/></xproject>");
  EXPECT_EQ(node._CheckFileType(dir.file(L"delta.xml")), VKT_SUCCESS_NO);
}

TEST_F(FrameTest, WriteFailureIsReported) {
  // The callback answers true for every path, so the write of global.xml fails without touching
  // file permissions.
  plat::setWriteFaultForTesting([](std::wstring_view) { return true; });
  EXPECT_EQ(node.Save(dir.file(L"global.xml").c_str()), VKT_ERR_UNSUCCESSFUL);
  // Taken out before the ASSERT below, which leaves the function when it fails. A fault still
  // installed then would break the writes of every test that follows.
  plat::setWriteFaultForTesting(nullptr);
  ASSERT_EQ(ui.entries.size(), 1u);
  EXPECT_EQ(ui.entries[0].kind, 3u);
  EXPECT_EQ(ui.entries[0].text,
            L"[::Solution::system::global] Write file " + dir.file(L"global.xml") + L" fail! It is read-only.\r\n");
}

TEST_F(FrameTest, IniValues) {
  std::wstring value = L"keep";
  // With null as the first argument the values come from VKT.INI in the program directory, which
  // scope points at dir. The first read comes before that file is written.
  EXPECT_EQ(CXResBase::ReadIniValue(nullptr, L"LANG", L"WCCODE", value), VKT_ERR_UNSUCCESSFUL);  // no file
  dir.write(L"VKT.INI", "[LANG]\r\nWCCODE=0\r\nEMPTY=\r\nLONG=" + std::string(300, 'x') + "\r\n");
  EXPECT_EQ(CXResBase::ReadIniValue(nullptr, L"LANG", L"WCCODE", value), VKT_SUCCESS);
  EXPECT_EQ(value, L"0");
  // A key with an empty value counts as a failure, and the output keeps its earlier content, here
  // the 0 read just before. A caller can thus preset a default and ignore the result.
  EXPECT_EQ(CXResBase::ReadIniValue(nullptr, L"LANG", L"EMPTY", value), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(value, L"0");
  // A long value is cut without an error: of the 300 characters written, the first 259 come back
  // and the result is still success.
  EXPECT_EQ(CXResBase::ReadIniValue(nullptr, L"LANG", L"LONG", value), VKT_SUCCESS);
  EXPECT_EQ(value, std::wstring(259, L'x'));
  // The file has no TW3 section yet, so the write has to create both the section and the key
  // before the read can find them.
  EXPECT_EQ(CXResBase::WriteIniValue(nullptr, L"TW3", L"PRODUCT", L"P1"), VKT_SUCCESS);
  EXPECT_EQ(CXResBase::ReadIniValue(nullptr, L"TW3", L"PRODUCT", value), VKT_SUCCESS);
  EXPECT_EQ(value, L"P1");
}

// ----- messages ------------------------------------------------------------------------------

TEST(OutputMessage, PrefixSeverityAndCancel) {
  TestNode node(3, 0, L"\\Solution\\system\\global");
  {
    // The recorder lives in this inner block so that its callback is gone for the last call of the
    // test, which needs a node with nobody listening.
    vkt_test::UiMessages ui;
    EXPECT_EQ(node.OutputMessage(1, 3, L"T", true), VKT_SUCCESS);
    EXPECT_EQ(node.OutputMessage(0, 1, L"Loading /x\\y\\file.xml", false), VKT_SUCCESS);
    EXPECT_EQ(node.OutputMessage(0, 1, L"Loading", false), VKT_SUCCESS);
    ASSERT_EQ(ui.entries.size(), 3u);
    EXPECT_EQ(ui.entries[0].kind, 1u);
    EXPECT_EQ(ui.entries[0].severity, 3u);
    EXPECT_EQ(ui.entries[0].text, L"[::Solution::system::global] T\r\n");
    // A loading status that carries a path is reduced to the file name after the last separator
    // and gets no prefix. The same status without a path keeps its text and is prefixed like other
    // messages.
    EXPECT_EQ(ui.entries[1].text, L"file.xml");
    EXPECT_EQ(ui.entries[2].text, L"[::Solution::system::global] Loading");
    // The recorder's answer is what the user interface returns to the node. The value 2 makes
    // OutputMessage report a cancel, which callers must tell apart from success.
    ui.answer = 2;
    EXPECT_EQ(node.OutputMessage(1, 2, L"T", false), VKT_ERR_USER_CANCEL);
  }
  // Without a callback every message goes through.
  EXPECT_EQ(node.OutputMessage(1, 3, L"T", true), VKT_SUCCESS);
}

// The message pane shows one line per information or error message: a text
// that brings its line end once got a second one (a blank line after every
// build line), and an error without one ran into the next message.
TEST(OutputMessage, AnInformationOrErrorLineEndsExactlyOnce) {
  TestNode node(3, 0, L"\\Solution\\system\\global");
  // Severities 2 and 3 end with one line end whatever addLineEnd says, and a lone line feed is
  // kept as it is rather than widened to CRLF. Severity 1 follows the flag, so a status text can
  // stay without a line end.
  struct Case {
    std::uint32_t severity;
    const wchar_t* text;
    bool addLineEnd;
    const wchar_t* shown;
  } cases[] = {
      {2, L"a.h\r\n", true, L"[::Solution::system::global] a.h\r\n"},
      {2, L"a.h\n", true, L"[::Solution::system::global] a.h\n"},
      {3, L"Load failed", false, L"[::Solution::system::global] Load failed\r\n"},
      {3, L": Generate cus x file.\r\n", false, L"[::Solution::system::global] : Generate cus x file.\r\n"},
      {1, L"status", true, L"[::Solution::system::global] status\r\n"},
      {1, L"status", false, L"[::Solution::system::global] status"},
  };
  for (const Case& c : cases) {
    // A new recorder for each row keeps the count at one, so entries[0] is the message of this
    // row.
    vkt_test::UiMessages ui;
    node.OutputMessage(1, c.severity, c.text, c.addLineEnd);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, c.shown) << c.severity << " " << plat::toUtf8(c.text);
  }
}

TEST(OutputMessage, LongTextIsCut) {
  TestNode node(1, 0, L"\\Solution");
  vkt_test::UiMessages ui;
  node.OutputMessage(1, 3, std::wstring(20000, L'a'), true);
  ASSERT_EQ(ui.entries.size(), 1u);
  // The limit applies to the text as shown, not to the caller's argument: 20000 letters go in and
  // 16383 characters reach the recorder.
  EXPECT_EQ(ui.entries[0].text.size(), 16383u);
}

// ----- dependencies --------------------------------------------------------------------------

class DependencyTest : public ::testing::Test {
 protected:
  // Builds system/global, default/Common and cust with the projects A and B. The last argument of
  // Add is the kind, and together with the positions in the tree it gives the linking pass the
  // chain B, A, Common, global that the tests expect.
  DependencyTest() : solution(1, 0, L"\\Solution") {
    global = solution.Add(L"system", 0, 0)->Add(L"global", 0, 0);
    deflt = solution.Add(L"default", 0, 1);
    common = deflt->Add(L"Common", 0, 1);
    TestNode* cust = solution.Add(L"cust", 0, 2);
    a = cust->Add(L"A", 0, 1);
    b = cust->Add(L"B", 0, 2);
    // The order of this list is used by index later on: langs[0] belongs to global, langs[1] to
    // Common, langs[2] to A and langs[3] to B.
    for (TestNode* p : {global, common, a, b}) langs.push_back(p->Add(L"lang", VKT_CATE_LANG));
    globalImage = global->Add(L"image", VKT_CATE_IMAGE)->Add(L"i1", VKT_CATE_IMAGE);
    bImage = b->Add(L"image", VKT_CATE_IMAGE)->Add(L"i1", VKT_CATE_IMAGE);
    bFont = b->Add(L"font", VKT_CATE_FONT)->Add(L"f1", VKT_CATE_FONT);
  }
  TestNode solution;
  TestNode *global, *deflt, *common, *a, *b, *globalImage, *bImage, *bFont;
  std::vector<TestNode*> langs;
};

TEST_F(DependencyTest, PassLinksProjectsAndItems) {
  ASSERT_TRUE(solution.LinkDependencies());
  EXPECT_EQ(deflt->GetReferences(), (std::vector<CXResBase*>{global}));
  EXPECT_EQ(common->GetReferences(), (std::vector<CXResBase*>{global}));
  EXPECT_EQ(a->GetReferences(), (std::vector<CXResBase*>{common}));
  EXPECT_EQ(b->GetReferences(), (std::vector<CXResBase*>{a}));
  EXPECT_TRUE(global->GetReferences().empty());
  // An image item refers to the language nodes of global, of Common and of its own project. A's
  // language node, langs[2], is absent although B itself refers to A. The font item gets no
  // references at all.
  EXPECT_EQ(bImage->GetReferences(), (std::vector<CXResBase*>{langs[0], langs[1], langs[3]}));
  EXPECT_EQ(globalImage->GetReferences(), (std::vector<CXResBase*>{langs[0]}));
  EXPECT_TRUE(bFont->GetReferences().empty());
  EXPECT_TRUE(Has(global->GetReferrers(), common));
  EXPECT_TRUE(Has(langs[3]->GetReferrers(), bImage));

  // The sum covers references and referrers, so a second pass that appended a link again on either
  // side would raise it. The pass must be repeatable without growing the lists.
  const auto before = b->GetReferences().size() + bImage->GetReferences().size() + global->GetReferrers().size();
  ASSERT_TRUE(solution.LinkDependencies());
  EXPECT_EQ(b->GetReferences().size() + bImage->GetReferences().size() + global->GetReferrers().size(), before);
  // The pass is run from the top of the tree; asked of an inner node, it answers false.
  EXPECT_FALSE(global->LinkDependencies());
}

TEST_F(DependencyTest, DestroyedNodeLeavesNoLinks) {
  solution.LinkDependencies();
  // The delete is saved in the category's file.
  vkt_test::TempDir dir;
  static_cast<CXResBase*>(bImage->GetParent())->SetBaseFile(dir.file(L"image.xml"));
  auto request = vkt_test::makeRequest(VKT_MAKE_CMD(4, VKT_CATE_IMAGE, VKT_BASE_DELETE_ITEM), L"\\Solution\\cust\\B\\image\\i1");
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(solution.ExcueteCMD(request.get(), reply.data(), 65536), VKT_SUCCESS);
  // The command has removed the node, so bImage serves as a bare address here and must not be
  // dereferenced. It was the one referrer of B's language node, hence the empty list in the next
  // check.
  EXPECT_FALSE(Has(langs[3]->GetReferrers(), bImage));
  EXPECT_TRUE(langs[3]->GetReferrers().empty());
}

TEST_F(DependencyTest, ModificationChecks) {
  vkt_test::TempDir dir;
  const std::wstring target = dir.write(L"out/target.cus", "t");
  const std::wstring source = dir.write(L"src/a.bmp", "a");
  struct utimbuf t {};
  // The target is 100 seconds older than the source. Fixed times make the comparisons independent
  // of how fast the test runs and of the clock's resolution.
  t.actime = t.modtime = 1000000000;
  utime(plat::narrowPath(target).c_str(), &t);
  t.actime = t.modtime = 1000000100;
  utime(plat::narrowPath(source).c_str(), &t);

  // All these nodes, and the category nodes below, share the older file. Nothing is then newer
  // than 1000000000, and one node can be changed later to show the effect alone.
  for (TestNode* n : {global, deflt, common, a, b, globalImage, bImage, bFont}) n->SetBaseFile(target);
  for (TestNode* n : langs) n->SetBaseFile(target);
  for (CXResBase* n : {globalImage->GetParent(), bImage->GetParent(), bFont->GetParent()})
    static_cast<TestNode*>(n)->SetBaseFile(target);
  solution.LinkDependencies();
  _VKT_BUILD_CONTEXT context{};
  // A file with exactly the reference time is not newer. A missing reference time counts as
  // modified, so an output that does not exist yet gets built.
  EXPECT_FALSE(b->IsModifiedSince(1000000000, &context));
  EXPECT_TRUE(b->IsModifiedSince(VKT_FILE_TIME_MISSING, &context));
  // A newer language file of "global" makes B's image item (and B) modified.
  langs[0]->SetBaseFile(source);
  EXPECT_TRUE(bImage->IsModifiedSince(1000000000, &context));
  EXPECT_TRUE(b->IsModifiedSince(1000000000, &context));

  _VKT_FILE_CONTEXT parent{};
  plat::copyToField(parent.baseFolder, 1024, dir.file(L"src"));
  plat::copyToField(parent.deltaFolder, 1024, dir.file(L"out"));
  TestNode item(5, VKT_CATE_IMAGE, L"\\Solution\\system\\global\\image\\x");
  item.SetParentContext(&parent);
  // The item has no delta file, so the name resolves to src/a.bmp, which is 100 seconds newer than
  // the target. An empty list is not newer, a missing target makes any listed file newer, and a
  // file compared with itself is not newer.
  EXPECT_EQ(item._compareRelativeFileMTime({L".\\a.bmp"}, target), VKT_SUCCESS_NEWER);
  EXPECT_EQ(item._compareRelativeFileMTime({}, target), VKT_SUCCESS_NOT_NEWER);
  EXPECT_EQ(item._compareRelativeFileMTime({L".\\a.bmp"}, dir.file(L"missing.cus")), VKT_SUCCESS_NEWER);
  EXPECT_EQ(item._compareRelativeFileMTime({target}, target), VKT_SUCCESS_NOT_NEWER);

  // Names resolve against the base folder without a delta file, the delta folder with one.
  std::wstring missing = L"unchanged";
  EXPECT_EQ(item.FileIsExist({L".\\a.bmp"}, missing), VKT_SUCCESS);
  EXPECT_EQ(missing, L"unchanged");
  // Two of the three names are missing, but the output holds just the first of them, as a full
  // path. On success, as in the call above, it is left untouched.
  EXPECT_EQ(item.FileIsExist({L".\\a.bmp", L".\\b.bmp", L".\\c.bmp"}, missing), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(missing, dir.file(L"src/b.bmp"));
  // Naming a delta file is enough to switch the folder from src to out, so target.cus is now found
  // and a.bmp is not.
  item.SetDeltaFile(L"/delta.xml");
  EXPECT_EQ(item.FileIsExist({L".\\target.cus"}, missing), VKT_SUCCESS);
  EXPECT_EQ(item.FileIsExist({L".\\a.bmp"}, missing), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(missing, dir.file(L"out/a.bmp"));
}

// ----- search and .cus size counter -----------------------------------------------------------

struct Hits : XSearch::IXSearchOutput {
  std::vector<std::pair<std::wstring, std::wstring>> hits;
  void Output(const std::wstring& path, const std::wstring& text) override { hits.emplace_back(path, text); }
};

TEST(Search, DepthCaseAndWholeWord) {
  TestNode root(1, 0, L"\\Solution");
  // The names differ in case, in extra letters and in depth. Ignoring case, all four nodes below
  // the root match; matching case drops LOGO, whole word drops mylogo_big, and both together leave
  // the two nodes named logo.
  TestNode* group = root.Add(L"logo");
  group->Add(L"LOGO");
  group->Add(L"mylogo_big");
  group->Add(L"other")->Add(L"logo");
  struct Case {
    bool matchCase, wholeWord;
    int depth;
    int count;
  } cases[] = {
      {false, false, 0, 0},   // the root only
      {false, false, 1, 1},   // root and group
      {false, false, 2, 3},   // + LOGO, mylogo_big
      {false, false, -1, 4},  // whole tree
      {true, false, -1, 3},
      {false, true, -1, 3},
      {true, true, -1, 2},
  };
  for (const Case& c : cases) {
    Hits hits;
    EXPECT_EQ(root.Search(L"logo", &hits, c.matchCase, c.wholeWord, c.depth), c.count)
        << c.matchCase << c.wholeWord << c.depth;
    EXPECT_EQ(hits.hits.size(), static_cast<std::size_t>(c.count));
  }
  Hits hits;
  // Depth 0 covers the node the search starts from, so the group finds itself and not the logo
  // below other. The hit carries the full name of the node as its path.
  group->Search(L"logo", &hits, true, true, 0);
  ASSERT_EQ(hits.hits.size(), 1u);
  EXPECT_EQ(hits.hits[0].first, L"\\Solution\\logo");
  EXPECT_EQ(hits.hits[0].second, L"Object name = logo");
}

TEST(FindNodeOfFile, FilesAreMatchedAsTheFileSystemFindsThemAndFollowTheirNode) {
  vkt_test::TempDir dir;
  dir.write(L"Group/a.xml", "a");
  dir.write(L"Group/b.xml", "b");
  TestNode root(1, 0, L"\\Solution");
  TestNode* group = root.Add(L"Group");
  TestNode* item = group->Add(L"a");
  TestNode* other = group->Add(L"b");
  // Both files exist on disk, while the delta file set below does not. The lookup has to match it
  // by its spelling alone, ignoring case in folder and file names.
  item->SetBaseFile(dir.file(L"Group/a.xml"));
  other->SetBaseFile(dir.file(L"Group/b.xml"));
  other->SetDeltaFile(dir.file(L"Group/new/b.xml"));  // not there yet

  // Each spelling of a file names its node, from any node of the tree; the
  // second round answers from what the first resolved.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(other->FindNodeOfFile(dir.file(L"group/A.XML")), item);
    EXPECT_EQ(root.FindNodeOfFile(dir.file(L"Group/./x/../a.xml")), item);
    EXPECT_EQ(root.FindNodeOfFile(dir.file(L"GROUP/NEW/B.xml")), other);
    EXPECT_EQ(root.FindNodeOfFile(dir.file(L"Group/c.xml")), nullptr);
    EXPECT_EQ(root.FindNodeOfFile(L""), nullptr);
  }
  // A file set anew is resolved anew; the old one names nothing.
  item->SetBaseFile(dir.file(L"Group/c.xml"));
  EXPECT_EQ(root.FindNodeOfFile(dir.file(L"Group/a.xml")), nullptr);
  EXPECT_EQ(root.FindNodeOfFile(dir.file(L"group/c.xml")), item);
  // A file made after it was set, in another case, is still its node's.
  dir.write(L"Group/NEW/B.XML", "b");
  EXPECT_EQ(root.FindNodeOfFile(dir.file(L"Group/NEW/B.XML")), other);
  // An empty name takes the delta file away from the node. The file itself is still on disk, yet
  // it belongs to nobody now.
  other->SetDeltaFile(L"");
  EXPECT_EQ(root.FindNodeOfFile(dir.file(L"Group/NEW/B.XML")), nullptr);
}

TEST(CusSize, CounterFile) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  EXPECT_EQ(CXResBase::_GetCusSizeFileName(), dir.path() + L"/cussize.txt");
  EXPECT_EQ(CXResBase::_GetCusSize(), 0);
  EXPECT_EQ(CXResBase::_GetCusFileName(), L"");
  CXResBase::_AddCusSize(100);
  CXResBase::_AddCusSize(28);
  EXPECT_EQ(CXResBase::_GetCusSize(), 128);
  // The counter is reset to 0 next to a second section. Adding 100 and 28 must reach 128 and leave
  // the CUS_FILE name as it was, so the update may not rewrite the file from the size alone.
  dir.write(L"cussize.txt", "[CUS_SIZE]\r\nSIZE=0\r\n[CUS_FILE]\r\nNAME=VKT_AUTOMAX.CUS\r\n");
  CXResBase::_AddCusSize(100);
  CXResBase::_AddCusSize(28);
  EXPECT_NE(dir.read(L"cussize.txt").find("SIZE=128"), std::string::npos);
  EXPECT_EQ(CXResBase::_GetCusFileName(), L"VKT_AUTOMAX.CUS");
}

}  // namespace
