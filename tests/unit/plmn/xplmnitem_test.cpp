// The PLMN item: its file round trip with escaped names, the editor's
// commands through the client calls, the operator table bytes and the
// report.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_solution.h"
#include "libcommon/comm_files.h"
#include "libcommon/langcode.h"
#include "model/plmn/xplmncate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/hex_bytes.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

// Local names have to be in this escaped form to be accepted by the table build; plain text there
// is an error, as the "plain local name" case shows.
std::wstring escape(const std::wstring& text) {
  std::wstring out;
  commEncodeEscapeStringW(text, out);
  return out;
}

// One local name set as the tests write it. Left out, it is three empty strings, which is how an
// unused set looks in an entry.
struct Set {
  std::wstring code, longName, shortName;
};

_VKT_PLMN_ITEMINFO entry(const std::wstring& mcc, const std::wstring& mnc, const std::wstring& longName,
                         const std::wstring& shortName, Set set0 = {}, Set set1 = {}) {
  // Zeroed as a whole, because the tests compare entries with memcmp, which also sees the bytes
  // behind the end of each text.
  _VKT_PLMN_ITEMINFO e{};
  plat::copyToField(e.country_init, 32, L"Country " + mcc);
  plat::copyToField(e.mcc, 32, mcc);
  plat::copyToField(e.mnc, 32, mnc);
  plat::copyToField(e.ename_long, 256, longName);
  plat::copyToField(e.ename_short, 32, shortName);
  // The position in this array is the index in local_info, so set1 can be filled while set 0 stays
  // empty.
  const Set sets[2] = {set0, set1};
  for (int i = 0; i < 2; ++i) {
    plat::copyToField(e.local_info[i].code_iso639, 32, sets[i].code);
    plat::copyToField(e.local_info[i].lname_long, 256, sets[i].longName);
    plat::copyToField(e.local_info[i].lname_short, 256, sets[i].shortName);
  }
  return e;
}

using vkt_test::hexBytes;

// ----- through the client calls, on a copy of the example solution ------------------------------------

class PlmnItemCalls : public ::testing::Test {
 protected:
  // Works on a copy, since the tests save into the solution and add files to it.
  void SetUp() override {
    vkt_test::copyExampleSolution(plat::toUtf8(folder.file(L"demo")));
    root = Solution_create();
    ASSERT_EQ(Solution_open(root, folder.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override { Solution_close(&root); }
  vkt_test::SolutionDir folder;
  CXSolutionRoot* root = nullptr;
  const std::wstring item = L"\\Solution\\system\\global\\plmn\\PLMN_00";
};

// Follows one item through the client calls, the raw command and a saved file, comparing whole
// entries at each stage. The later steps rely on the three entries set near the start.
TEST_F(PlmnItemCalls, SetGetSaveAndTheReplySizeRule) {
  std::vector<_VKT_PLMN_ITEMINFO> entries;
  ASSERT_EQ(PLMNItem_getItemAll(root, item, entries), VKT_SUCCESS);
  ASSERT_EQ(entries.size(), 2u);  // as the example ships it
  EXPECT_EQ(plat::fromField(entries[0].ename_long, 256), L"China Mobile");
  // The shipped local names are stored in escaped form, the same form that escape() gives.
  EXPECT_TRUE(commIsEscapeStringW(plat::fromField(entries[0].local_info[0].lname_long, 256)));

  // One entry with markup characters and just set 0, one without sets, and one with just set 1, so
  // that a mix-up of the two sets or of the rows would show.
  const std::vector<_VKT_PLMN_ITEMINFO> three = {
      entry(L"001", L"01", L"A&B <\"x\">", L"AB", {L"0x04", escape(L"\u4e2d"), escape(L"")}),
      entry(L"002", L"02", L"Second", L"S"), entry(L"003", L"03", L"Third", L"T", {}, {L"11", escape(L"x"), escape(L"y")})};
  ASSERT_EQ(PLMNItem_setItemAll(root, item, three), VKT_SUCCESS);
  std::vector<_VKT_PLMN_ITEMINFO> back;
  ASSERT_EQ(PLMNItem_getItemAll(root, item, back), VKT_SUCCESS);
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&back[i], &three[i], sizeof three[i]), 0) << i;

  // The raw command: the reply must hold n x 2,944 + 40 bytes.
  auto get = makeRequest(VKT_CMD_PLMNITEM_GET_ALL, item);
  // Three entries need 3 x 2,944 + 40 = 8,872 bytes. One byte less is refused, yet the header
  // still gives the size needed and the count, so a caller can ask again with a large enough
  // buffer.
  for (std::uint32_t size : {8871u, 8872u}) {
    std::vector<std::uint8_t> reply(size);
    const VKT_RESULT r = root->ExcueteCMD(get.get(), reply.data(), size);
    EXPECT_EQ(r, size == 8871 ? VKT_ERR_BUFFER_TOO_SMALL : VKT_SUCCESS) << size;
    EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, 8872u);
    EXPECT_EQ(vktReplyHeader(reply.data())->recordCount, 3u);
  }

  // Saved and loaded again: every field back, the names escaped in the file.
  ASSERT_EQ(PLMNItem_save(root, item), VKT_SUCCESS);
  const std::string file = folder.read(L"demo/system/global_Res/plmn/PLMN_00.xml");
  EXPECT_NE(file.find("<ename_long>A&amp;B &lt;&quot;x&quot;&gt;</ename_long>"), std::string::npos) << file;
  // A separate item without a file context: the load is given the full path, and nothing from the
  // open solution can stand in for what the file lacks.
  CXPLMNItem again(item.c_str(), nullptr);
  ASSERT_EQ(again.Load(folder.file(L"demo/system/global_Res/plmn/PLMN_00.xml")), VKT_SUCCESS);
  ASSERT_EQ(again.Entries().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&again.Entries()[i], &three[i], sizeof three[i]), 0);

  // An empty set: count 0, 40 bytes needed.
  ASSERT_EQ(PLMNItem_setItemAll(root, item, {}), VKT_SUCCESS);
  // Room for the header alone is enough once the set is empty. The request is the one used above,
  // sent again.
  std::vector<std::uint8_t> reply(40);
  EXPECT_EQ(root->ExcueteCMD(get.get(), reply.data(), 40), VKT_SUCCESS);
  EXPECT_EQ(vktReplyHeader(reply.data())->recordCount, 0u);
  EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, 40u);
}

TEST_F(PlmnItemCalls, CategoryMoveAndSaveWriteTheNewOrder) {
  // A second item beside the shipped one.
  const std::wstring plmn = L"\\Solution\\system\\global\\plmn";
  // The new item gets the content of the shipped one; its file name is what sets it apart.
  folder.write(L"demo/system/global_Res/plmn/PLMN_01.xml", folder.read(L"demo/system/global_Res/plmn/PLMN_00.xml"));
  std::string cate = folder.read(L"demo/system/global_Res/plmn.xml");
  // A replacement of zero characters is an insertion, here just before the end of the list, so
  // PLMN_01 starts out last.
  cate.replace(cate.find("</item_list>"), 0, "<item>PLMN_01</item>\r\n");
  folder.write(L"demo/system/global_Res/plmn.xml", cate);
  // The open solution read the list before it was edited; opening it anew brings the second item
  // in.
  Solution_close(&root);
  root = Solution_create();
  ASSERT_EQ(Solution_open(root, folder.file(L"demo/demo.xml")), VKT_SUCCESS);
  ASSERT_TRUE(PLMNCate_moveItem(root, plmn, plmn + L"\\PLMN_01", L""));
  ASSERT_EQ(PLMNCate_save(root, plmn), VKT_SUCCESS);
  const std::string text = folder.read(L"demo/system/global_Res/plmn.xml");
  // Text positions in the saved file stand for the order: PLMN_01, listed last before, must now
  // come ahead of PLMN_00.
  EXPECT_LT(text.find("<item>PLMN_01</item>"), text.find("<item>PLMN_00</item>")) << text;
}

// ----- file ---------------------------------------------------------------------------------------------

class PlmnItemFile : public ::testing::Test {
 protected:
  // The item holds a pointer to the fixture's context, so it must not outlive the test.
  CXPLMNItem makeItem() { return CXPLMNItem(L"\\Solution\\system\\global\\plmn\\ops", &context); }
  // Fills an item through its command, as the editor does. The request carries the address of the
  // entries and their count. Some callers pass a temporary list that is gone after this call, so
  // the item must have its own copy by the time the command returns.
  void set(CXPLMNItem& item, const std::vector<_VKT_PLMN_ITEMINFO>& entries) {
    auto request = makeRequest(VKT_CMD_PLMNITEM_SET_ALL, item.GetFullName());
    request->argCount = static_cast<std::uint32_t>(entries.size());
    vktSetArgPointer(*request, entries.data());
    ASSERT_EQ(item.ExcueteCMD(request.get(), nullptr, 0), VKT_SUCCESS);
  }
  // The base folder is where the item's files and the report go, the cus folder where its table
  // goes. Both are made here, as the tests write to them directly.
  void SetUp() override {
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    std::memset(build.get(), 0, sizeof *build);
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    fs::create_directories(plat::toUtf8(dir.file(L"cus")));
    fs::create_directories(plat::toUtf8(dir.file(L"prj")));
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
};

TEST_F(PlmnItemFile, NamesWithMarkupAndAccentsSurviveASaveAndLoad) {
  CXPLMNItem item(L"\\Solution\\system\\global\\plmn\\ops", &context);
  _VKT_PLMN_ITEMINFO e = entry(L"362", L"51", L"A&B <\"x\">", L"Tab\there");
  // Replaces the country text set by entry() with one that has a letter outside ASCII, which the
  // file must show as the reference &#231;.
  plat::copyToField(e.country_init, 32, L"Cura\u00e7ao");
  set(item, {e});
  const std::wstring file = dir.file(L"prj/ops.xml");
  ASSERT_EQ(item.Save(file.c_str()), VKT_SUCCESS);
  // The good file is kept as text; each damaged version below is made from it by one replacement.
  const std::string text = dir.read(L"prj/ops.xml");
  for (const char* part : {"<country_init>Cura&#231;ao</country_init>", "A&amp;B &lt;&quot;x&quot;&gt;",
                           "<ename_short>Tab&#9;here</ename_short>", "<local_info code_iso639=\"\">"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  CXPLMNItem again(L"\\Solution\\system\\global\\plmn\\ops", &context);
  ASSERT_EQ(again.Load(file), VKT_SUCCESS);
  ASSERT_EQ(again.Entries().size(), 1u);
  // Compares the whole entry, so a lost character or a leftover byte in a field that is not named
  // here would show as well.
  EXPECT_EQ(std::memcmp(&again.Entries()[0], &e, sizeof e), 0);

  // A missing version fails the load; a row that cannot be read (a missing
  // element, a value longer than its field, a third local name) is kept as
  // read: the item loads without it and its save writes the file back.
  struct Damage {
    // The first occurrence of `from` in the good file becomes `to`; `load` is the result expected
    // for the file so damaged.
    std::string from, to;
    VKT_RESULT load;
  };
  // The 40 digits exceed the 32 characters of the field, and the added local name is one more than
  // the two an entry has room for. Just the version makes the load itself fail.
  for (const Damage& d : {Damage{"<version>1.0</version>", "<version>1.1</version>", VKT_ERR_UNSUCCESSFUL},
                          Damage{"<mnc>51</mnc>", "", VKT_SUCCESS},
                          Damage{"<mnc>51</mnc>", "<mnc>" + std::string(40, '5') + "</mnc>", VKT_SUCCESS},
                          Damage{"\t\t\t</local_info_list>",
                                 "\t\t\t\t<local_info code_iso639=\"\">\r\n\t\t\t\t\t<lname_long></lname_long>\r\n"
                                 "\t\t\t\t\t<lname_short></lname_short>\r\n\t\t\t\t</local_info>\r\n"
                                 "\t\t\t</local_info_list>",
                                 VKT_SUCCESS}}) {
    SCOPED_TRACE(d.from + " -> " + d.to);
    std::string broken = text;
    broken.replace(broken.find(d.from), d.from.size(), d.to);
    dir.write(L"prj/bad.xml", broken);
    CXPLMNItem bad(L"\\Solution\\system\\global\\plmn\\bad", &context);
    ASSERT_EQ(bad.Load(dir.file(L"prj/bad.xml")), d.load);
    if (d.load != VKT_SUCCESS) continue;
    // The file has a single row, so once it is set aside no entry remains, and HasUnloadedParts is
    // the sign that something was kept.
    EXPECT_TRUE(bad.Entries().empty());
    EXPECT_TRUE(bad.HasUnloadedParts());
    // Without a path the item saves to its own file, which the context's base folder and the
    // item's name make prj/bad.xml, the file just loaded.
    ASSERT_EQ(bad.Save(nullptr), VKT_SUCCESS);
    // The kept row is its markup as the parser gives it back: a character
    // reference in a text comes back as the character it stands for.
    std::string expected = broken;
    // Quotes and tabs need no escape in element text and come back as plain characters, while
    // &amp;, &lt; and &gt; have to stay. The search goes on from the place of the last replacement
    // until no reference is left.
    for (const auto& [reference, character] :
         std::vector<std::pair<std::string, std::string>>{{"&quot;", "\""}, {"&#9;", "\t"}})
      for (std::size_t at = expected.find(reference); at != std::string::npos; at = expected.find(reference, at))
        expected.replace(at, reference.size(), character);
    // The row that could not be read must survive the save byte for byte, apart from those
    // references.
    EXPECT_EQ(dir.read(L"prj/bad.xml"), expected);
  }
}

// ----- operator table ----------------------------------------------------------------------------------

TEST_F(PlmnItemFile, OperatorTableBytes) {
  // Four characters before escaping: A, a backslash, n and B. The table holds three, 41 00 0A 00
  // 42 00 behind the count 03, since the pair becomes one line feed.
  const std::wstring backslashN = escape(L"A\\nB");
  struct Case {
    const char* name;
    std::vector<_VKT_PLMN_ITEMINFO> entries;
    VKT_RESULT result;
    std::string bytes;        // whole table, hexadecimal
    std::wstring errorPart;   // in the build error text
  };
  // Names in the sets are counted in 16-bit units, the others in single bytes. A set without a
  // language is one zero byte with no names after it. A language takes one byte, the low one:
  // 0x123 is stored as 23. An entry with one bad language or one plain local name fails the whole
  // table.
  const std::vector<Case> cases = {
      {"no entries", {}, VKT_SUCCESS, "00 00 00 00", L""},
      {"two plain entries",
       {entry(L"460", L"01", L"ABC", L"D"), entry(L"001", L"001", L"E", L"")},
       VKT_SUCCESS,
       "02 00 00 00 CC 01 01 00 00 00 00 00 01 00 01 00 08 00 00 00 03 41 42 43 01 44 00 00 01 45 00 00 00",
       L""},
      {"backslash n is a line feed",
       {entry(L"1", L"2", L"", L"", {L"0x123", backslashN, escape(L"")})},
       VKT_SUCCESS,
       "01 00 00 00 01 00 02 00 00 00 00 00 00 00 23 03 41 00 0A 00 42 00 00 00",
       L""},
      {"x11 is 0x11", {entry(L"1", L"2", L"", L"", {}, {L"x11", escape(L""), escape(L"")})}, VKT_SUCCESS,
       "01 00 00 00 01 00 02 00 00 00 00 00 00 00 00 11 00 00", L""},
      {"bad language", {entry(L"1", L"2", L"", L"", {L"1g", escape(L""), escape(L"")})}, VKT_ERR_UNSUCCESSFUL, "",
       L""},
      {"plain local name", {entry(L"460", L"07", L"", L"", {L"0x04", L"plain", escape(L"")})}, VKT_ERR_UNSUCCESSFUL,
       "", L"MCC: 460, MNC: 07: Not support non-unicode string plain."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error text is shared by all resources, so what an earlier case left there is cleared
    // before this one.
    CXResBase::SetBuildErrorText(nullptr);
    CXPLMNItem item = makeItem();
    set(item, c.entries);
    const std::wstring table = item.TableFile(build.get());
    // An old table is put in place so that both outcomes can be seen: a success must replace it, a
    // failure must leave no file.
    dir.write(L"cus/ops.cus", "old");
    vkt_test::UiMessages messages;
    // A successful build reports that it rebuilt the table, while the case list just says success;
    // a failure code is passed on as it is.
    EXPECT_EQ(item.GenCus(build.get(), nullptr), c.result == VKT_SUCCESS ? VKT_SUCCESS_REBUILT : c.result);
    std::string bytes;
    if (c.result == VKT_SUCCESS) {
      ASSERT_TRUE(plat::readFile(table, bytes));
      EXPECT_EQ(hexBytes(bytes), c.bytes);
    } else {
      EXPECT_FALSE(plat::exists(table));  // no half-written table stays
    }
    std::wstring error;
    CXResBase::GetBuildErrorText(error);
    // Checked just for the cases that name a text; the message has to tell the entry by its two
    // codes, as the table may hold many.
    if (!c.errorPart.empty()) {
      EXPECT_NE(error.find(c.errorPart), std::wstring::npos) << plat::toUtf8(error);
    }
  }
}

TEST_F(PlmnItemFile, ADataAreaBeyondTheSixteenBitOffsetsFailsTheLink) {
  CXPLMNItem item = makeItem();
  // A name of 255 characters is the longest that fits its field with the terminator. Each entry
  // then needs 1 + 255 + 1 + 2 = 259 bytes of data, so the last of the 260 would begin at 259 x
  // 259 = 67,081, past the 65,535 a 16-bit offset can hold.
  std::vector<_VKT_PLMN_ITEMINFO> entries(260, entry(L"1", L"1", std::wstring(255, L'n'), L""));
  set(item, entries);
  CXResBase::SetBuildErrorText(nullptr);
  vkt_test::UiMessages messages;
  EXPECT_EQ(item.GenCus(build.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(item.TableFile(build.get())));
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_NE(error.find(L"[PLMN Table]:"), std::wstring::npos);
  // The message has to state the limit, so the user can see that the table is too large.
  EXPECT_NE(error.find(L"65535"), std::wstring::npos) << plat::toUtf8(error);
}

TEST_F(PlmnItemFile, SearchReportsTheNameAndEveryMatchingField) {
  struct Sink : XSearch::IXSearchOutput {
    // Keeps the text of each hit and drops the path, which would be the same item each time.
    void Output(const std::wstring& path, const std::wstring& text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;
  } sink;
  CXPLMNItem item(L"\\Solution\\system\\global\\plmn\\ops", &context);
  set(item, {entry(L"460", L"01", L"opsA", L"x", {}, {L"ops", escape(L""), escape(L"")})});
  // The hits are the item's own name, the long name opsA, which merely contains the text, and the
  // language of the second set, reported with index 1. The return value is the number of lines put
  // out.
  EXPECT_EQ(item.Search(L"ops", &sink, false, false, 0), 3);
  EXPECT_EQ(sink.lines, (std::vector<std::wstring>{L"Object name = ops", L"Info->ENameL = opsA",
                                                   L"Info->Local info list[1]->CodeISO639 = ops"}));
}

// ----- report ------------------------------------------------------------------------------------------

TEST_F(PlmnItemFile, ReportIsUtf16WithEscapedCellsAndLanguageCodes) {
  // The language code file has to be in the folder before LangCode_load is called, as the report
  // takes its language names from there.
  for (const char* file : {"VKT_Language_Code.INI"})
    fs::copy_file(fs::path(VKT_SOURCE_DIR) / "resources" / file, plat::toUtf8(dir.file(plat::fromUtf8(file))));
  LangCode_load();
  CXPLMNItem item = makeItem();
  set(item, {entry(L"1", L"1", L"a<b", L"s", {L"0x0409", escape(L"\u00e9"), escape(L"x")}),
             entry(L"2", L"2", L"c", L"d", {L"0x9999", escape(L""), escape(L"")})});
  std::wstring file;
  ASSERT_EQ(item.GenReport(file), VKT_SUCCESS);
  // The report is named after the category that holds the item and not after the item, whose name
  // is ops; its path is handed back to the caller.
  EXPECT_EQ(file, dir.file(L"prj/plmn.html"));
  std::string bytes;
  ASSERT_TRUE(plat::readFile(file, bytes));
  ASSERT_GE(bytes.size(), 2u);
  // FF FE is the byte order mark of little-endian UTF-16. It is taken off before decoding so that
  // the text starts with the markup.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::wstring text = plat::fromUtf16LEBytes(bytes.substr(2));
  EXPECT_EQ(text.substr(0, 7), L"<html>\n");
  EXPECT_NE(text.find(L"<td>a&lt;b</td>\n"), std::wstring::npos);
  // The code 0x0409 appears as its language name, and the local names appear decoded, no longer in
  // their escaped form.
  EXPECT_NE(text.find(L"<td>ENGLISH</td>\n<td>a&lt;b</td>\n<td>s</td>\n<td>\u00e9</td>\n<td>x</td>\n"),
            std::wstring::npos);
  // 0x9999 has no name in the language table, so its cell stays empty and the row is still
  // written.
  EXPECT_NE(text.find(L"<td>2</td>\n<td></td>\n<td>c</td>\n"), std::wstring::npos) << plat::toUtf8(text);
  // The loaded codes are not tied to the fixture, so they are released by hand.
  LangCode_clear();
}

}  // namespace
