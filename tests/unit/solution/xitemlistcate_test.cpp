// The item-list frame: the category file in its layouts, loading the listed
// items with their messages and the stop-on-error rule, saving only what
// changed, moving items, new items by command and the unknown-command answer.
// Over the PLMN category (flat file with the first line) and a small kind of
// this test with the indented layout.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "libcommon/client_state.h"
#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/plmn/xplmncate.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

// Runs the item-list frame through CXPLMNCate and the local TestCate against real files. The
// fixture points the context's base folder at prj, and each test writes a category file and item
// files below it, loads them, sends commands or saves, then compares return codes, child names and
// file bytes. Log output is read in two forms: UiMessages keeps whole printed lines, g_log the
// bare message texts. The log callbacks, the print switch and the stop-on-error setting outlive a
// test, so TearDown puts them back.
const std::string kEmptyPlmnItem =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xplmn>\r\n<xheader>\r\n</xheader>\r\n<xdoc>\r\n"
    "\t<version>1.0</version>\r\n</xdoc>\r\n<xdata>\r\n\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</xplmn>\r\n";

// An item of the test kind: its file holds "ok" to load.
class TestItem : public CXItemListItem {
 public:
  TestItem(const std::wstring& fullName, _VKT_FILE_CONTEXT* context)
      : CXItemListItem(VKT_CATE_3RD, fullName.c_str(), context) {}
  // The same word stands in the XListKind that TestCate passes, and the indented test puts its
  // item files in project/test/.
  const wchar_t* ItemFolder() const override { return L"test"; }
  VKT_RESULT Load(const std::wstring& file) override {
    std::string bytes;
    // Just the two bytes "ok" load: a missing or empty file, or one with a line end after the
    // text, fails. The base file is set after this check, so a failed load leaves it as it was.
    if (!plat::readFile(file, bytes) || bytes != "ok") return VKT_ERR_UNSUCCESSFUL;
    SetBaseFile(file);
    return VKT_SUCCESS;
  }
  // The argument is ignored: the target is m_baseFile, so Load or Create must have set it first.
  VKT_RESULT Save(const wchar_t*) override { return _SaveActive(m_baseFile, L""); }
  VKT_RESULT _SaveActive(const std::wstring& target, const std::wstring&) override {
    return _WriteFile(target, "ok", true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT Create(const std::wstring& file, const void*) override {
    // Has to come before Save, which takes its target from the base file and gets only a null
    // here.
    SetBaseFile(file);
    commCreateDirectoryW(file);
    return Save(nullptr);
  }
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) override {
    return XUnknownCMD(request, L"TestItem");
  }
};

class TestCate : public CXItemListCate {
 public:
  TestCate(const std::wstring& fullName, _VKT_FILE_CONTEXT* context)
      : CXItemListCate(VKT_CATE_3RD, XListKind{L"test", L"TestCate", false}, fullName.c_str(), context) {}
  const wchar_t* RootElement() const override { return L"xroot"; }
  // Selects the tabbed file form, one tab more for each level, which the indented test compares
  // byte for byte.
  Layout FileLayout() const override { return Layout::kIndented; }
  std::size_t NewItemRecordSize() const override { return 520; }
  CXItemListItem* _CreateItemObject(const std::wstring& fullName, const std::wstring&) override {
    return new TestItem(fullName, GetParentContext());
  }
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t size) override {
    // This command word is the one the indented test sends; any other word falls through to the
    // unknown-command answer.
    if (request->command == 0x040D0003) return _NewItemCMD(request, reply, size);
    return XUnknownCMD(request, L"TestCate");
  }
};

// Filled by collect and cleared in SetUp only, so within one test it gathers the messages of all
// cases of a table.
std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  // A null message is kept as an empty string, because a std::wstring must not be built from a
  // null pointer.
  g_log.push_back(message ? message : L"");
}

class ItemListFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context member has no initializer, so its fields hold indeterminate values until they
    // are zeroed here. The base folder must be copied in after this.
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    g_log.clear();
    commLog_setCallbacks(acceptAll, collect);
    commLog_setPrintEnabled(true);
  }
  void TearDown() override {
    Client_setStopOnError(false);
    // Printing goes off before the callbacks are cleared, the reverse of SetUp, so printing is not
    // left on without them.
    commLog_setPrintEnabled(false);
    commLog_setCallbacks(nullptr, nullptr);
  }
  // The PLMN category file listing `items` (flat, with the first line).
  std::wstring writePlmnCategory(const std::vector<std::string>& items) {
    // Item texts go in unescaped, so a name with & or < would break the XML; the indented test
    // writes its own file for such a name.
    std::string text = "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xplmn_cate>\r\n<xheader>\r\n</xheader>\r\n"
                       "<xdata>\r\n<item_list>\r\n";
    for (const std::string& item : items) text += "<item>" + item + "</item>\r\n";
    text += "</item_list>\r\n</xdata>\r\n</xplmn_cate>\r\n";
    return dir.write(L"prj/project/plmn.xml", text);
  }
  void writePlmnItem(const std::string& stem, const std::string& text = kEmptyPlmnItem) {
    dir.write(L"prj/project/plmn/" + plat::fromUtf8(stem) + L".xml", text);
  }
  std::vector<std::wstring> names(const CXResBase& node) {
    std::vector<std::wstring> list;
    node.GetChildNameList(list);
    return list;
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context;
};

// ----- loading ----------------------------------------------------------------------------------------

TEST_F(ItemListFrame, LoadKeepsGoodItemsReportsBadOnesAndStopsAtTheFirstWhenAsked) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    std::vector<std::string> files;  // item files that exist (loadable)
    bool stopOnError;
    VKT_RESULT result;
    std::vector<std::wstring> children;
    std::vector<std::wstring> errors;  // the frame's error lines, in order
  };
  // The two "x" rows differ only in the stop flag. x has no file: without the flag the load goes
  // on and ends with a and b and success; with it the load fails and keeps a, and b, though
  // loadable, is not reached.
  const std::vector<Case> cases = {
      {"dotted text is name, key and stem", {"abc.def"}, {"abc.def"}, false, VKT_SUCCESS, {L"abc.def"}, {}},
      {"duplicate", {"a", "a"}, {"a"}, false, VKT_SUCCESS, {L"a"}, {L"[Error]: Duplicate item a.\r\n"}},
      {"failing item, go on", {"a", "x", "b"}, {"a", "b"}, false, VKT_SUCCESS, {L"a", L"b"},
       {L"[Error]: Load item x fail!\r\n"}},
      {"failing item, stop", {"a", "x", "b"}, {"a", "b"}, true, VKT_ERR_UNSUCCESSFUL, {L"a"},
       {L"[Error]: Load item x fail!\r\n"}},
      {"name leading outside", {"..", "a"}, {"a"}, false, VKT_SUCCESS, {L"a"},
       {L"[Error]: Load item .. fail!\r\nThe item line .. names no item file: \"..\" names a folder, not a "
        L"file.\r\n"}},
      {"empty list", {}, {}, false, VKT_SUCCESS, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the item files of the case before, which could otherwise make a
    // listed name load.
    fs::remove_all(plat::toUtf8(dir.file(L"prj")));
    const std::wstring file = writePlmnCategory(c.listed);
    for (const std::string& stem : c.files) writePlmnItem(stem);
    // A file beside the item folder that ".." would reach.
    dir.write(L"prj/project/plmn/...xml", kEmptyPlmnItem);
    Client_setStopOnError(c.stopOnError);
    vkt_test::UiMessages messages;
    CXPLMNCate cate(L"\\Solution\\system\\global\\plmn", &context);
    EXPECT_EQ(cate.Load(file), c.result);
    EXPECT_EQ(names(cate), c.children);
    std::vector<std::wstring> errors;
    // A printed line has a prefix ending in "] " before the "[Error]: " mark. The cut falls after
    // the first "] ", so "[prefix] [Error]: Duplicate item a." becomes "[Error]: Duplicate item
    // a.". A message with two text lines stays one entry, as the ".." row expects.
    for (const std::wstring& line : messages.lines)
      if (line.find(L"] [Error]: ") != std::wstring::npos) errors.push_back(line.substr(line.find(L"] ") + 2));
    EXPECT_EQ(errors, c.errors);
  }
  // The callback gets the text without prefix, mark or line end, so the bare sentence is looked
  // for.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), L"Load item x fail!"), g_log.end());
}

TEST_F(ItemListFrame, ACategoryFileThatDoesNotParseFailsWithTheParsersReason) {
  // Both elements are left unclosed, so the text is not well-formed XML.
  const std::wstring file = dir.write(L"prj/project/plmn.xml", "<xplmn_cate><xdata>");
  vkt_test::UiMessages messages;
  CXPLMNCate cate(L"\\Solution\\system\\global\\plmn", &context);
  EXPECT_EQ(cate.Load(file), VKT_ERR_UNSUCCESSFUL);
  // This message has no colon after [Error], unlike the item errors, and names the file by its
  // full path.
  EXPECT_TRUE(messages.Has(L"[Error] Load category file " + file + L" fail!\r\n"));
}

// ----- saving ------------------------------------------------------------------------------------------

TEST_F(ItemListFrame, UnchangedSaveWritesNothingAndAMoveReordersTheList) {
  const std::wstring file = writePlmnCategory({"a", "b"});
  writePlmnItem("a");
  writePlmnItem("b");
  CXPLMNCate cate(L"\\Solution\\system\\global\\plmn", &context);
  ASSERT_EQ(cate.Load(file), VKT_SUCCESS);
  // Taken after the load, so only what the save command does can show up as a difference.
  const auto before = vkt_test::snapshot(dir.file(L"prj"));
  ASSERT_EQ(cate.ExcueteCMD(makeRequest(VKT_CMD_PLMNCATE_SAVE, cate.GetFullName()).get(), nullptr, 0), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"prj"))), std::vector<std::string>{});

  auto move = makeRequest(VKT_CMD_PLMNCATE_MOVE, cate.GetFullName());
  // The item to move is named by its full node path, not by its bare name. It is second in the
  // list, and one move puts it ahead of a.
  plat::copyToField(vktArgText(*move), 260, cate.GetFullName() + L"\\b");
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(cate.ExcueteCMD(move.get(), reply.data(), reply.size()), VKT_SUCCESS);
  ASSERT_EQ(cate.Save(nullptr), VKT_SUCCESS);
  const std::string text = dir.read(L"prj/project/plmn.xml");
  // Comparing the whole file also holds the layout fixed: first line present, no indentation, CR
  // LF line ends.
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xplmn_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
            "<item_list>\r\n<item>b</item>\r\n<item>a</item>\r\n</item_list>\r\n</xdata>\r\n</xplmn_cate>\r\n");
}

TEST_F(ItemListFrame, IndentedLayoutEscapedNamesAndNewItems) {
  // There is no XML declaration, so the bytes C3 A9 are read as UTF-8, the XML default, and give
  // é. With &amp; resolved, the name and the file stem are both "R&D é".
  const std::wstring file = dir.write(
      L"prj/project/t.xml",
      "<xroot>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n\t\t\t<item>a</item>\r\n"
      "\t\t\t<item>R&amp;D \xC3\xA9</item>\r\n\t\t</item_list>\r\n\t</xdata>\r\n</xroot>\r\n");
  dir.write(L"prj/project/test/a.xml", "ok");
  dir.write(L"prj/project/test/R&D \u00e9.xml", "ok");
  TestCate cate(L"\\Solution\\system\\global\\3rd", &context);
  ASSERT_EQ(cate.Load(file), VKT_SUCCESS);
  EXPECT_EQ(names(cate), (std::vector<std::wstring>{L"a", L"R&D \u00e9"}));

  // New items: an existing name (any case) and an invalid one are refused
  // before anything is written.
  struct Case {
    std::wstring name;
    VKT_RESULT result;
  };
  // The rows run in order on one category. "A" collides with the loaded a, "x/y" holds a path
  // separator, and only c joins the list, at its end.
  for (const Case& c : std::vector<Case>{{L"A", VKT_ERR_EXISTS}, {L"x/y", VKT_ERR_UNSUCCESSFUL}, {L"c", VKT_SUCCESS}}) {
    auto request = makeRequest(0x040D0003, cate.GetFullName());
    plat::copyToField(vktArgText(*request), 260, c.name);
    EXPECT_EQ(cate.ExcueteCMD(request.get(), nullptr, 0), c.result);
  }
  EXPECT_EQ(dir.read(L"prj/project/test/a.xml"), "ok");
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"prj/project/test/c.xml")));
  // Taking "x/y" as a path would have needed a folder x, so its absence shows that nothing was
  // made for the refused name.
  EXPECT_FALSE(plat::exists(dir.file(L"prj/project/test/x")));

  ASSERT_EQ(cate.Save(nullptr), VKT_SUCCESS);
  // é goes out as the reference &#233; (E9 hex is 14 * 16 + 9 = 233), so the saved file is plain
  // ASCII although the loaded one was not.
  EXPECT_EQ(dir.read(L"prj/project/t.xml"),
            "<xroot>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n\t\t\t<item>a</item>\r\n"
            "\t\t\t<item>R&amp;D &#233;</item>\r\n\t\t\t<item>c</item>\r\n\t\t</item_list>\r\n\t</xdata>\r\n"
            "</xroot>\r\n");
  // A second category object reads the saved file, which shows that the reference and the new item
  // come back as the same names.
  TestCate again(L"\\Solution\\system\\global\\3rd", &context);
  ASSERT_EQ(again.Load(file), VKT_SUCCESS);
  EXPECT_EQ(names(again), names(cate));
}

TEST_F(ItemListFrame, ExportWritesTheCategoryAndEveryItemUnderTheExportFolder) {
  const std::wstring file = writePlmnCategory({"a", "b"});
  writePlmnItem("a");
  writePlmnItem("b");
  CXPLMNCate cate(L"\\Solution\\system\\global\\plmn", &context);
  ASSERT_EQ(cate.Load(file), VKT_SUCCESS);
  ASSERT_EQ(cate.ExportBase(dir.file(L"out")), VKT_SUCCESS);
  // Paths below prj are kept below out, and the category file is copied with the same bytes.
  EXPECT_EQ(dir.read(L"out/project/plmn.xml"), dir.read(L"prj/project/plmn.xml"));
  // b is the last item listed, so its file shows that the export goes past the first one.
  EXPECT_EQ(dir.read(L"out/project/plmn/b.xml"), kEmptyPlmnItem);
}

TEST_F(ItemListFrame, ACommandWordNoHandlerTakesIsLoggedAndRefused) {
  // Nothing is loaded here: an unknown command word is refused even by a category without a file.
  CXPLMNCate cate(L"\\Solution\\system\\global\\plmn", &context);
  EXPECT_EQ(cate.ExcueteCMD(makeRequest(0x04010002, cate.GetFullName()).get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
  // The logged number drops the leading zero: 0x04010002 appears as 0x4010002.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), L"unknown CMD ID=0x4010002"), g_log.end());
}

}  // namespace
