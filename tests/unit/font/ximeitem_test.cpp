// The IME and handwriting items: their files (order kept, what is skipped,
// what fails a load), creation, the get and set commands with their arrays,
// the search labels, and the item build after the sources were reordered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "libcommon/comm_process.h"
#include "model/font/xhandwritingitem.h"
#include "model/font/ximeitem.h"
#include "model/core/xsearch.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/hex_bytes.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

namespace fs = std::filesystem;

// Items whose source folder is a folder of the test.
template <class Base>
class Item : public Base {
 public:
  // The items get no file context, so the test supplies the source folder itself.
  Item(const std::wstring& fullName, std::wstring folder) : Base(fullName.c_str(), nullptr), folder_(std::move(folder)) {}
  // Replaces the base's way of finding the folder. An empty folder makes it return false with the
  // argument untouched, which suits the tests that never need the sources.
  bool SourceFolder(std::wstring& folder) override {
    if (folder_.empty()) return false;
    folder = folder_;
    return true;
  }

 private:
  std::wstring folder_;
};
using ImeItem = Item<CXIMEItem>;
using HwItem = Item<CXHandwritingItem>;

// Collects the hit texts in the order they are reported. The first argument is dropped, so the
// tests compare only label and text.
struct Hits : XSearch::IXSearchOutput {
  std::vector<std::wstring> lines;
  void Output(const std::wstring&, const std::wstring& text) override { lines.push_back(text); }
};

// Gives an IME item file in exactly the layout that Save writes, with its tabs and CRLF line ends,
// so a saved file can be compared as a whole. The sources text is pasted in as it is, which also
// lets a test put in broken entries.
std::string imeFile(const std::string& sources) {
  return "<xime>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<vendor>0x01</vendor>\r\n"
         "\t\t<lang_type>0x0409</lang_type>\r\n\t\t<description>Keypad</description>\r\n\t\t<path></path>\r\n"
         "\t\t<source_list>\r\n" +
         sources + "\t\t</source_list>\r\n\t</xdata>\r\n</xime>";
}

// Gives one source entry indented to fit into imeFile. Empty names are written too, as empty
// elements, for the tests of what a load skips.
std::string source(const std::string& file, const std::vector<std::string>& arrays) {
  std::string text = "\t\t\t<source file=\"" + file + "\">\r\n\t\t\t\t<data_list>\r\n";
  for (const std::string& a : arrays) text += "\t\t\t\t\t<data>" + a + "</data>\r\n";
  return text + "\t\t\t\t</data_list>\r\n\t\t\t</source>\r\n";
}

class EngineItems : public ::testing::Test {
 protected:
  vkt_test::SolutionDir dir;
};

TEST_F(EngineItems, AnImeFileKeepsItsSourceOrderThroughASaveAndSkipsEmptyEntries) {
  // Two kinds of empty entry are mixed in: an empty array name inside b.c, and a source with an
  // empty file name, whose array x has to go with it. The order b.c before a.c shows that nothing
  // is sorted by name.
  const std::string text = imeFile(source("b.c", {"b1", "", "b2"}) + source("", {"x"}) + source("a.c", {"a1"}));
  ImeItem item(L"\\S\\g\\p\\ime\\IME_00", L"");
  ASSERT_EQ(item.Load(dir.write(L"IME_00.xml", text)), VKT_SUCCESS);
  EXPECT_EQ(item.Sources(), (std::vector<std::wstring>{L"b.c", L"a.c"}));
  // DataList runs through the sources in their order and gives the arrays of each, here b1 and b2
  // from b.c and then a1 from a.c.
  EXPECT_EQ(item.DataList(), (std::vector<std::wstring>{L"b1", L"b2", L"a1"}));
  EXPECT_EQ(item.GetLangType(), L"0x0409");
  ASSERT_EQ(item.Save(nullptr), VKT_SUCCESS);
  // The save goes to the file the item was loaded from. The skipped entries are gone from it and
  // the rest is unchanged.
  EXPECT_EQ(dir.read(L"IME_00.xml"), imeFile(source("b.c", {"b1", "b2"}) + source("a.c", {"a1"})));

  struct Case {
    const char* name;
    std::string text;
  };
  // A missing file attribute fails the load, although an empty one is only skipped as above. In
  // the third case just the lang_type is left out, so that is what makes it fail.
  for (const Case& c : {Case{"source without data_list", imeFile("\t\t\t<source file=\"a.c\">\r\n\t\t\t</source>\r\n")},
                        Case{"source without file", imeFile("\t\t\t<source>\r\n\t\t\t</source>\r\n")},
                        Case{"no lang_type", "<xime><xdata><vendor/><description/><path/></xdata></xime>"},
                        Case{"not XML", "<xime>"}}) {
    SCOPED_TRACE(c.name);
    ImeItem bad(L"\\S\\g\\p\\ime\\bad", L"");
    EXPECT_EQ(bad.Load(dir.write(L"bad.xml", c.text)), VKT_ERR_UNSUCCESSFUL);
  }
}

TEST_F(EngineItems, TheHandwritingLanguagesKeepTheirOrderAndAnEmptyLanguageFailsTheLoad) {
  // Builds a handwriting file around the given languages, with one source h.c that has a single
  // array. An empty data text gives an empty array name.
  auto file = [](const std::string& langs, const std::string& data) {
    return "<xhandwriting>\r\n\t<xdata>\r\n\t\t<vendor>0x02</vendor>\r\n\t\t<description></description>\r\n"
           "\t\t<path></path>\r\n\t\t<lang_list>\r\n" +
           langs + "\t\t</lang_list>\r\n\t\t<source_list>\r\n" + source("h.c", {data}) +
           "\t\t</source_list>\r\n\t</xdata>\r\n</xhandwriting>";
  };
  HwItem item(L"\\S\\g\\p\\handwriting\\HW", L"");
  ASSERT_EQ(item.Load(dir.write(L"HW.xml", file("<lang>en</lang><lang>fr</lang><lang>en</lang>", ""))), VKT_SUCCESS);
  // The second en is kept: the languages are a list in file order, not a set.
  EXPECT_EQ(item.Languages(), (std::vector<std::wstring>{L"en", L"fr", L"en"}));
  // The empty array name is skipped here as it is in an IME file, so the source stays without
  // arrays and the load succeeds.
  EXPECT_EQ(item.DataList(), std::vector<std::wstring>{});
  ASSERT_EQ(item.Save(nullptr), VKT_SUCCESS);
  // The languages were loaded from one line and are saved one to a line.
  EXPECT_NE(dir.read(L"HW.xml").find("\t\t<lang_list>\r\n\t\t\t<lang>en</lang>\r\n\t\t\t<lang>fr</lang>\r\n\t\t\t<lang>en</lang>\r\n"),
            std::string::npos);
  HwItem bad(L"\\S\\g\\p\\handwriting\\bad", L"");
  // An empty language is treated more strictly than an empty array name: it fails the whole load,
  // even with a good one before it.
  EXPECT_EQ(bad.Load(dir.write(L"bad.xml", file("<lang>en</lang><lang></lang>", "d"))), VKT_ERR_UNSUCCESSFUL);
}

// Runs both kinds through the same three cases. The IME item has no languages, so the case without
// one must fail for handwriting only.
TEST_F(EngineItems, CreateNeedsASourceAndForHandwritingALanguage) {
  WCHAR sources[1][1024] = {};
  plat::copyToField(sources[0], 1024, L"v.c");
  WCHAR languages[1][1024] = {};
  plat::copyToField(languages[0], 1024, L"ENGLISH");
  struct Case {
    const char* name;
    bool withSource;
    bool withLanguage;
    VKT_RESULT result;
  };
  for (const Case& c : {Case{"complete", true, true, VKT_SUCCESS}, Case{"no source", false, true, VKT_ERR_UNSUCCESSFUL},
                        Case{"no language", true, false, VKT_ERR_UNSUCCESSFUL}}) {
    SCOPED_TRACE(c.name);
    // The cases write to the same two paths. Without this the file of the first case would still
    // be there and the checks for a missing file would fail.
    fs::remove_all(plat::toUtf8(dir.file(L"new")));
    auto ime = std::make_unique<_VKT_IME_ITEMDATA>();
    std::memset(ime.get(), 0, sizeof *ime);
    plat::copyToField(ime->vendor, 256, L"0x01");
    plat::copyToField(ime->folder, 1024, L"sub");
    ime->sources = c.withSource ? sources : nullptr;
    ime->sourceCount = c.withSource ? 1 : 0;
    auto hw = std::make_unique<_VKT_HANDWRITING_ITEMDATA>();
    std::memset(hw.get(), 0, sizeof *hw);
    // Both records point to the same source rows, which the test owns and keeps alive for all
    // cases. The handwriting vendor stays empty, and the complete case still succeeds.
    hw->sources = ime->sources;
    hw->sourceCount = ime->sourceCount;
    hw->languages = c.withLanguage ? languages : nullptr;
    hw->languageCount = c.withLanguage ? 1 : 0;
    ImeItem imeItem(L"\\S\\g\\p\\ime\\n", L"");
    HwItem hwItem(L"\\S\\g\\p\\handwriting\\n", L"");
    const VKT_RESULT imeResult = imeItem.Create(dir.file(L"new/ime.xml"), ime.get());
    EXPECT_EQ(hwItem.Create(dir.file(L"new/hw.xml"), hw.get()), c.result);
    // The file must exist exactly when Create succeeded, so a refused Create may not leave one
    // behind.
    EXPECT_EQ(plat::exists(dir.file(L"new/hw.xml")), c.result == VKT_SUCCESS);
    // For the IME item the source alone decides, in the file check here and in the result below.
    EXPECT_EQ(plat::exists(dir.file(L"new/ime.xml")), c.withSource);
    EXPECT_EQ(imeResult, c.withSource ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL);
    if (c.result == VKT_SUCCESS) {
      EXPECT_EQ(imeItem.GetPath(), L"sub");
      EXPECT_EQ(hwItem.Languages(), std::vector<std::wstring>{L"ENGLISH"});
      EXPECT_NE(dir.read(L"new/ime.xml").find("<path>sub</path>"), std::string::npos);
    }
  }
}

TEST_F(EngineItems, GetAndSetExchangeTheArraysAndATooSmallReplyAsksForMore) {
  ImeItem item(L"\\S\\g\\p\\ime\\IME_00", dir.file(L"res"));
  ASSERT_EQ(item.Load(dir.write(L"IME_00.xml", imeFile(source("a.c", {"a1", "a2"})))), VKT_SUCCESS);

  // Too small for the record. The refused call still writes the header, and its bytesNeeded is
  // what a caller allocates for the second try.
  std::vector<std::uint8_t> small(100);
  auto get = vkt_test::makeRequest(VKT_CMD_IMEITEM_GET_DATA, item.GetFullName());
  EXPECT_EQ(item.ExcueteCMD(get.get(), small.data(), static_cast<std::uint32_t>(small.size())),
            VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(small.data())->bytesNeeded, sizeof(_VKT_IME_ITEMDATA) + 32);

  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(item.ExcueteCMD(get.get(), reply.data(), static_cast<std::uint32_t>(reply.size())), VKT_SUCCESS);
  auto record = std::make_unique<_VKT_IME_ITEMDATA>();
  // The record is copied out of the byte buffer, which then no longer matters. Its array pointers
  // lead to separate memory.
  std::memcpy(record.get(), vktReplyRecords(reply.data()), sizeof *record);
  // The item's path is empty in the file, so the folder ends after the category part.
  EXPECT_EQ(plat::fromField(record->folder, 1024), dir.file(L"res") + L"/ime/");
  // There is one pair for each array, not for each source: a.c with a1 and a2 gives two pairs,
  // each naming its source.
  ASSERT_EQ(record->pairCount, 2u);
  EXPECT_EQ(plat::fromField(record->pairs[1].dataArray, 1024), L"a2");
  // The get hands these arrays to the caller, who has to release them with free, once for each
  // array.
  std::free(record->sources);
  std::free(record->pairs);

  // Two sources and three pairs, one naming neither: two map entries; the
  // vendor of the record is not taken.
  WCHAR sources[2][1024] = {};
  plat::copyToField(sources[0], 1024, L"b.c");
  plat::copyToField(sources[1], 1024, L"a.c");
  _VKT_DATAARRAY_PAIR pairs[3] = {};
  // The pairs come in another order than the sources, and c.c is not among the sources, so y is
  // dropped. The list then follows the sources: b.c gives z first and a.c gives x.
  const wchar_t* names[3][2] = {{L"a.c", L"x"}, {L"c.c", L"y"}, {L"b.c", L"z"}};
  for (int i = 0; i < 3; ++i) {
    plat::copyToField(pairs[i].source, 1024, names[i][0]);
    plat::copyToField(pairs[i].dataArray, 1024, names[i][1]);
  }
  auto set = vkt_test::makeRequest(VKT_CMD_IMEITEM_SET_DATA, item.GetFullName());
  // The record is filled in place in the request's argument area. It holds only pointers to
  // sources and pairs, so both must live until the command has run.
  auto& in = *reinterpret_cast<_VKT_IME_ITEMDATA*>(set->args);
  plat::copyToField(in.vendor, 256, L"0x09");
  plat::copyToField(in.description, 1024, L"New");
  in.sources = sources;
  in.sourceCount = 2;
  in.pairs = pairs;
  in.pairCount = 3;
  ASSERT_EQ(item.ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);
  // The old entry of a.c, with a1 and a2, is replaced and not added to.
  EXPECT_EQ(item.DataMap().size(), 2u);
  EXPECT_EQ(item.DataList(), (std::vector<std::wstring>{L"z", L"x"}));
  EXPECT_EQ(item.GetVendor(), L"0x01");
  EXPECT_EQ(item.GetDescription(), L"New");

  // A command word the item does not know has to end in an error, even with a reply buffer that is
  // large enough.
  auto unknown = vkt_test::makeRequest(0x05090001, item.GetFullName());
  EXPECT_EQ(item.ExcueteCMD(unknown.get(), reply.data(), 65536), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(EngineItems, TheSearchReportsEveryTextUnderItsLabel) {
  HwItem item(L"\\S\\g\\p\\handwriting\\HW", L"");
  ASSERT_EQ(item.Load(dir.write(L"HW.xml",
                                "<xhandwriting><xdata><vendor>0xKEY</vendor><description>d</description><path>p</path>"
                                "<lang_list><lang>key_lang</lang></lang_list><source_list>" +
                                    source("key.c", {"a", "key_array"}) + "</source_list></xdata></xhandwriting>")),
            VKT_SUCCESS);
  Hits hits;
  // The first hit, 0xKEY, shows that with these flags the case of the letters is ignored. The
  // return value is the number of hits. The description d, the path p and the array a do not match
  // and give no line.
  EXPECT_EQ(item.Search(L"key", &hits, false, false, 0), 4);
  // Hits in the sources come before those in the languages, although the file lists the languages
  // first. An array hit names its source file in the label.
  EXPECT_EQ(hits.lines, (std::vector<std::wstring>{L"Description = 0xKEY", L"In source file list : key.c",
                                                   L"Data in source file `key.c` : key_array",
                                                   L"In language list : key_lang"}));
}

// The item build after the sources were swapped by command: kept pieces carry
// the index of their new place.
TEST_F(EngineItems, ABuildAfterReorderingNumbersThePiecesInTheNewOrder) {
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(build.get(), 0, sizeof *build);
  plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
  dir.write(L"res/ime/a.c", "char aa[1] = {1};\n");
  dir.write(L"res/ime/b.c", "char bb[1] = {2};\n");
  ImeItem item(L"\\S\\g\\p\\ime\\IME_00", dir.file(L"res"));
  const std::wstring file = dir.write(L"IME_00.xml", imeFile(source("a.c", {"aa"}) + source("b.c", {"bb"})));
  ASSERT_EQ(item.Load(file), VKT_SUCCESS);
  // The two sources and the item file are dated back, so that the output of the first build is
  // newer than all its inputs.
  for (const std::wstring& f : {dir.file(L"res/ime/a.c"), dir.file(L"res/ime/b.c"), file}) vkt_test::makeOld(f);
  ASSERT_EQ(item.GenCus(build.get(), nullptr), VKT_SUCCESS);
  // Each piece has seven bytes here: the index, a zero, the length 1 in four bytes and the one
  // data byte. a.c is first with index 0 and data 01, b.c second with index 1 and data 02.
  EXPECT_EQ(vkt_test::hexBytes(dir.read(L"cus/IME_00.bin")), "00 00 01 00 00 00 01 01 00 01 00 00 00 02");

  // Only the order of the sources changes. The pairs stay in the old order with a.c first, so the
  // new numbering can only come from the sources.
  WCHAR sources[2][1024] = {};
  plat::copyToField(sources[0], 1024, L"b.c");
  plat::copyToField(sources[1], 1024, L"a.c");
  _VKT_DATAARRAY_PAIR pairs[2] = {};
  plat::copyToField(pairs[0].source, 1024, L"a.c");
  plat::copyToField(pairs[0].dataArray, 1024, L"aa");
  plat::copyToField(pairs[1].source, 1024, L"b.c");
  plat::copyToField(pairs[1].dataArray, 1024, L"bb");
  auto set = vkt_test::makeRequest(VKT_CMD_IMEITEM_SET_DATA, item.GetFullName());
  auto& in = *reinterpret_cast<_VKT_IME_ITEMDATA*>(set->args);
  in.sources = sources;
  in.sourceCount = 2;
  in.pairs = pairs;
  in.pairCount = 2;
  ASSERT_EQ(item.ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);
  // The set changes the item in memory, and this save brings the new order into the file. The
  // unnamed request lives until the end of the whole statement, long enough for the command.
  ASSERT_EQ(item.ExcueteCMD(vkt_test::makeRequest(VKT_CMD_IMEITEM_SAVE, item.GetFullName()).get(), nullptr, 0),
            VKT_SUCCESS);
  // The item file has to count as newer than the output in cus for the build to notice the change.
  // Its date is set outright, because a save so soon after the build might carry the same time.
  // The two .c files keep their old dates.
  vkt_test::makeNewerThan(file, {dir.file(L"cus")});
  ASSERT_EQ(item.GenCus(build.get(), nullptr), VKT_SUCCESS);
  // The data bytes have changed places while the index bytes still run 0, 1: b.c now leads with 02
  // and a.c follows with 01. A piece reused with its old index would show 01 in front.
  EXPECT_EQ(vkt_test::hexBytes(dir.read(L"cus/IME_00.bin")), "00 00 01 00 00 00 02 01 00 01 00 00 00 01");
}

}  // namespace
