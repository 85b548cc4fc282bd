// The IME and handwriting categories: the vendor table in the category file
// and through its commands, the two category data files byte by byte, the
// vendor header, the writing language of the first engine and the size line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "libcommon/langcode.h"
#include "model/font/xhandwritingcate.h"
#include "model/font/ximecate.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/hex_bytes.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::hexBytes;

// Describes one engine for load(): the item file is written from name, vendor and arrays, and data
// stands in for the output of an item build.
struct Engine {
  std::string name;
  std::string vendor;
  std::vector<std::string> arrays;
  std::string data;  // the item data file; none when empty
};

// Lets a category be loaded and built without a solution or a real item build. SetUp points the
// context at the folders prj, cus and inc under the temporary folder; load() then writes the item
// files, their ready-made .bin files and the category file, and returns the loaded category. The
// tests call the category directly and read the results back from cus and inc.
class EngineCategories : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
    // Both records are plain data and are zeroed before their fields are set. The categories are
    // given the address of context, so it lives in the fixture and outlasts the ones a test
    // creates.
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    plat::copyToField(context.baseTitle, 260, L"prj");
    std::memset(build.get(), 0, sizeof *build);
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    plat::copyToField(build->dataFolder, 512, dir.file(L"inc"));
    plat::copyToField(build->imeCusName, 512, L"IME.CUS");
    plat::copyToField(build->hwCusName, 512, L"HW.CUS");
  }
  void TearDown() override {
    // TW3 mode is static, shared by the whole process. Resetting it here keeps a test that stops
    // halfway with the mode on from changing the tests after it.
    CXSolution::SetTW3Mode(false);
    LangCode_clear();
  }
  // A category file of the kind listing the engines, with the vendor block.
  template <class Cate>
  std::unique_ptr<Cate> load(const std::vector<Engine>& engines, const std::string& vendors = "") {
    // The two kinds differ only in root tag, folder and item layout, so one flag picks the texts.
    // Loading an IME engine named a writes prj/ime/a.xml, cus/a.bin if it has data, and
    // prj/ime.xml listing it.
    const bool ime = std::is_same_v<Cate, CXIMECate>;
    const std::string root = ime ? "xime_cate" : "xhandwriting_cate";
    const std::wstring folder = ime ? L"ime" : L"handwriting";
    std::string list;
    for (const Engine& e : engines) {
      // Every engine gets the one source s.c; only the number and names of its arrays vary, since
      // the data file stores the array count.
      std::string sources = "<source_list><source file=\"s.c\"><data_list>";
      for (const std::string& a : e.arrays) sources += "<data>" + a + "</data>";
      sources += "</data_list></source></source_list>";
      const std::string text =
          ime ? "<xime><xdata><vendor>" + e.vendor + "</vendor><lang_type>0x0409</lang_type><description/><path/>" +
                    sources + "</xdata></xime>"
              : "<xhandwriting><xdata><vendor>" + e.vendor + "</vendor><description/><path/><lang_list/>" + sources +
                    "</xdata></xhandwriting>";
      const std::wstring name = plat::fromUtf8(e.name);
      dir.write(L"prj/" + folder + L"/" + name + L".xml", text);
      // An engine with empty data gets no .bin file at all, rather than an empty one.
      if (!e.data.empty()) dir.write(L"cus/" + name + L".bin", e.data);
      list += "<item>" + e.name + "</item>";
    }
    // The category file is written last, when the item files it lists are already there for Load
    // to read.
    const std::wstring file = dir.write(L"prj/" + folder + L".xml", "<" + root + "><xdata>" + vendors +
                                                                        "<item_list>" + list + "</item_list></xdata></" +
                                                                        root + ">");
    auto cate = std::make_unique<Cate>((L"\\Solution\\system\\global\\" + folder).c_str(), &context);
    // An EXPECT is used because gtest's ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_EQ(cate->Load(file), VKT_SUCCESS);
    return cate;
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  vkt_test::UiMessages messages;
};

// ----- vendor table -----------------------------------------------------------------------------------

std::vector<_VKT_VENDOR_INFO> getVendors(CXResBase& cate, VKT_RESULT expect = VKT_SUCCESS) {
  std::vector<std::uint8_t> reply(65536);
  // The shift binds tighter than the bitwise or after it, so the kind goes into the upper half and
  // the command number into the lower: a type of 0x12 would give 0x0412000C.
  const std::uint32_t word = (0x0400u | cate.GetCateType()) << 16 | 0x000C;  // the kind's get
  auto request = vkt_test::makeRequest(word, cate.GetFullName());
  EXPECT_EQ(cate.ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size())), expect);
  // The reply buffer starts zeroed, so a command that writes nothing gives a count of 0 and an
  // empty result.
  std::vector<_VKT_VENDOR_INFO> out(vktReplyHeader(reply.data())->recordCount);
  if (!out.empty()) std::memcpy(out.data(), vktReplyRecords(reply.data()), out.size() * sizeof(_VKT_VENDOR_INFO));
  return out;
}

TEST_F(EngineCategories, TheVendorTableLoadsSavesAndAnswersItsCommands) {
  auto cate = load<CXIMECate>({});
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  // The loaded file had no vendor_list. The save writes an empty one, and it stands before the
  // item list.
  EXPECT_NE(dir.read(L"prj/ime.xml").find("\t<xdata>\r\n\t\t<vendor_list>\r\n\t\t</vendor_list>\r\n\t\t<item_list>\r\n"),
            std::string::npos);

  // An empty set: the get needs the header only.
  auto set = vkt_test::makeRequest(VKT_CMD_IMECATE_SET_VENDORS, cate->GetFullName());
  ASSERT_EQ(cate->ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);
  // One byte short of the 40 that a reply without vendors takes. The refused call still fills in
  // bytesNeeded, which is how a caller learns what size to come back with.
  std::vector<std::uint8_t> small(39);
  auto get = vkt_test::makeRequest(VKT_CMD_IMECATE_GET_VENDORS, cate->GetFullName());
  EXPECT_EQ(cate->ExcueteCMD(get.get(), small.data(), 39), VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(small.data())->bytesNeeded, 40u);
  EXPECT_TRUE(getVendors(*cate).empty());

  // Two records of one ID come back as two with the second's texts, save as
  // two lines and load back as one vendor.
  _VKT_VENDOR_INFO records[2] = {};
  const wchar_t* texts[2][2] = {{L"0x01", L"First"}, {L"0x02", L"Second"}};
  for (int i = 0; i < 2; ++i) {
    plat::copyToField(records[i].code, 32, texts[i][0]);
    plat::copyToField(records[i].name, 1024, texts[i][1]);
    plat::copyToField(records[i].id, 256, L"V_ONE");
  }
  set->argCount = 2;
  // The request carries only the address of the records, so they must stay alive until the command
  // has run. The count and the pointer have to be set together, as the same request was used above
  // for the empty set.
  vktSetArgPointer(*set, records);
  ASSERT_EQ(cate->ExcueteCMD(set.get(), nullptr, 0), VKT_SUCCESS);
  const auto both = getVendors(*cate);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(plat::fromField(both[0].name, 1024), L"Second");
  EXPECT_EQ(plat::fromField(both[0].code, 32), L"0x02");
  auto save = vkt_test::makeRequest(VKT_CMD_IMECATE_SAVE, cate->GetFullName());
  ASSERT_EQ(cate->ExcueteCMD(save.get(), nullptr, 0), VKT_SUCCESS);
  const std::string line = "\t\t\t<vendor name=\"Second\" code=\"0x02\">V_ONE</vendor>\r\n";
  // The line is searched for doubled, so the two equal entries must follow each other directly.
  EXPECT_NE(dir.read(L"prj/ime.xml").find(line + line), std::string::npos);
  // A second object reads the saved file, which shows what the file holds and not what cate still
  // has in memory.
  CXIMECate again(L"\\Solution\\system\\global\\ime", &context);
  ASSERT_EQ(again.Load(dir.file(L"prj/ime.xml")), VKT_SUCCESS);
  EXPECT_EQ(again.VendorTable().Ids(), std::vector<std::wstring>{L"V_ONE"});

  // A hand-edited code longer than the field comes back clipped; a vendor
  // without a code fails the load.
  auto edited = load<CXHandwritingCate>(
      {}, "<vendor_list><vendor name=\"N\" code=\"" + std::string(40, 'C') + "\">ID</vendor></vendor_list>");
  const auto clipped = getVendors(*edited);
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(plat::fromField(clipped[0].code, 32), std::wstring(31, L'C'));
  CXHandwritingCate bad(L"\\Solution\\system\\global\\handwriting", &context);
  EXPECT_EQ(bad.Load(dir.write(L"bad.xml", "<xhandwriting_cate><xdata><vendor_list><vendor name=\"N\">ID</vendor>"
                                           "</vendor_list><item_list/></xdata></xhandwriting_cate>")),
            VKT_ERR_UNSUCCESSFUL);
}

// ----- IME data file ----------------------------------------------------------------------------------

TEST_F(EngineCategories, TheImeDataFileGroupsTheEnginesByVendorCode) {
  // The engines are listed as a, b, c but written as b, a, c: vendor 0x01 comes first, and within
  // 0x02 the list order stays. The data offsets follow that order: b at 0 with 2 bytes, a at 2
  // with 3 bytes, c at 5. The data itself ends the file as BB, AAA, C.
  auto cate = load<CXIMECate>({{"a", "0x02", {"x"}, "AAA"}, {"b", "0x01", {"x", "y"}, "BB"}, {"c", "0x02", {"x"}, "C"}});
  // The language name as stored: a 16-bit count of 8, then the seven letters of English and a
  // closing zero, each in 16 bits.
  const std::string english = " 08 00 45 00 6E 00 67 00 6C 00 69 00 73 00 68 00 00 00";
  struct Case {
    const char* name;
    // The engines to write. A name followed by :N switches that engine off but keeps its place.
    std::vector<std::wstring> list;
    std::string expected;
  };
  // With c switched off its entry stays, so the second vendor still counts two engines. The entry
  // has array count 0 instead of 1, its offset is still 5, and its byte 43 is missing at the end.
  // An empty list still gives a file, of two zero bytes.
  const std::vector<Case> cases = {
      {"all enabled",
       {L"a", L"b", L"c"},
       "02 01 00 01 09 04 01 00 00 00 00 00 00 00 01 02 09 04 02 00 01 00 0A 00 00 00 "
       "00 00 09 00" + english + " 02 00 00 00 00 00 "
       "00 00 09 00" + english + " 01 00 02 00 00 00 "
       "01 00 09 00" + english + " 01 00 05 00 00 00 "
       "42 42 41 41 41 43"},
      {"c switched off",
       {L"a", L"b", L"c:N"},
       "02 01 00 01 09 04 01 00 00 00 00 00 00 00 01 02 09 04 02 00 01 00 0A 00 00 00 "
       "00 00 09 00" + english + " 02 00 00 00 00 00 "
       "00 00 09 00" + english + " 01 00 02 00 00 00 "
       "01 00 09 00" + english + " 00 00 05 00 00 00 "
       "42 42 41 41 41"},
      {"empty list", {}, "00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one category and one output file, so an ASSERT is needed: after a failed
    // write the read below could compare the result of the case before.
    ASSERT_EQ(cate->_WriteCus(build.get(), L"ENGLISH", c.list), VKT_SUCCESS);
    EXPECT_EQ(hexBytes(dir.read(L"cus/IME.CUS")), c.expected);
  }
  // A writing language outside the table leaves no data file.
  EXPECT_EQ(cate->_WriteCus(build.get(), L"NO_SUCH_LANGUAGE", {L"a"}), VKT_ERR_UNSUCCESSFUL);
  // The last case left an IME.CUS behind, so its absence now means that the failing call removed
  // it.
  EXPECT_FALSE(plat::exists(dir.file(L"cus/IME.CUS")));
  // Codes sort as texts: "0x0B" before "0x0a".
  auto codes = load<CXIMECate>({{"p", "0x0a", {}, "P"}, {"q", "0x0B", {}, "Q"}});
  // A capital B is 0x42 and a small a is 0x61, so q leads. The bytes are the vendor count 02, the
  // first vendor's code 0B, then its entry with index 00 and code 0B. Sorted by value the start
  // would be 02 0A 00 0A.
  ASSERT_EQ(codes->_WriteCus(build.get(), L"ENGLISH", {L"p", L"q"}), VKT_SUCCESS);
  EXPECT_EQ(hexBytes(dir.read(L"cus/IME.CUS").substr(0, 4)), "02 0B 00 0B");
}

TEST_F(EngineCategories, TheHandwritingDataFileNumbersTheEnginesAcrossTheTable) {
  // Each entry has eight bytes: index, vendor, 16-bit array count and 32-bit data offset. h1 gives
  // 00 03 with one array at 0, h2 gives 01 03 with two at 2, and h3 gives 02 03 with none at 5.
  // After the two leading bytes and the 24 of the entries follow the six data bytes.
  auto cate = load<CXHandwritingCate>(
      {{"h1", "0x03", {"x"}, "11"}, {"h2", "0x03", {"x", "y"}, "222"}, {"h3", "0x03", {}, "3"}});
  const std::vector<std::wstring> list = {L"h1", L"h2", L"h3"};
  ASSERT_EQ(cate->_WriteCus(build.get(), list), VKT_SUCCESS);
  EXPECT_EQ(hexBytes(dir.read(L"cus/HW.CUS")),
            "01 03 00 03 01 00 00 00 00 00 01 03 02 00 02 00 00 00 02 03 00 00 05 00 00 00 31 31 32 32 32 33");
  // A listed engine without its data file fails and leaves no data file.
  plat::removeFile(dir.file(L"cus/h2.bin"));
  EXPECT_EQ(cate->_WriteCus(build.get(), list), VKT_ERR_UNSUCCESSFUL);
  // The first write succeeded, so an old HW.CUS was there. The failure must take it away, or a
  // later link could pick up data that no longer fits the items.
  EXPECT_FALSE(plat::exists(dir.file(L"cus/HW.CUS")));
  EXPECT_TRUE(messages.Has(L"Cannot find file " + dir.file(L"cus/h2.bin")));
}

// ----- header, writing language, size line ------------------------------------------------------------

TEST_F(EngineCategories, TheHeaderIsCopiedOnlyWhenItChanged) {
  auto cate = load<CXIMECate>({}, "<vendor_list><vendor name=\"A\" code=\"0x01\">V_A</vendor></vendor_list>");
  // An empty list of engines is enough here: the header is made from the vendor table, not from
  // the engines.
  const std::vector<std::wstring> none;
  ASSERT_EQ(cate->BuildAll(build.get(), L"ENGLISH", &none), VKT_SUCCESS);
  const std::string header = dir.read(L"inc/prj_ime_vendor.h");
  // The header exists twice with the same bytes, one copy in the cus folder and one in the include
  // folder.
  EXPECT_EQ(header, dir.read(L"cus/prj_ime_vendor.h"));
  EXPECT_NE(header.find("V_A, \r\n"), std::string::npos);
  EXPECT_NE(header.find("IME_VENDOR_NUM 1\r\n"), std::string::npos);
  EXPECT_TRUE(messages.Has(dir.file(L"inc/prj_ime_vendor.h")));

  const auto before = vkt_test::snapshot(dir.file(L"inc"));
  // The messages of the first build stay in the list, so the loop below starts at this index and
  // looks only at those of the second build.
  const std::size_t posted = messages.lines.size();
  ASSERT_EQ(cate->BuildAll(build.get(), L"ENGLISH", &none), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"inc"))), std::vector<std::string>{});
  for (std::size_t i = posted; i < messages.lines.size(); ++i)
    EXPECT_EQ(messages.lines[i].find(L"prj_ime_vendor.h"), std::wstring::npos);

  // TW3 mode writes no header; clean removes both copies and the data file.
  ASSERT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  for (const wchar_t* gone : {L"inc/prj_ime_vendor.h", L"cus/prj_ime_vendor.h", L"cus/IME.CUS"})
    EXPECT_FALSE(plat::exists(dir.file(gone))) << plat::toUtf8(gone);
  CXSolution::SetTW3Mode(true);
  ASSERT_EQ(cate->BuildAll(build.get(), L"ENGLISH", &none), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(dir.file(L"inc/prj_ime_vendor.h")));
  EXPECT_FALSE(plat::exists(dir.file(L"cus/prj_ime_vendor.h")));
  // The mode suppresses the header alone; the data file is still written.
  EXPECT_TRUE(plat::exists(dir.file(L"cus/IME.CUS")));
  CXSolution::SetTW3Mode(false);

  // Without its template the build stops before the data file.
  plat::removeFile(dir.file(L"cus/IME.CUS"));
  plat::removeFile(dir.file(L"Template/ime_vendor_H.tmp"));
  EXPECT_EQ(cate->BuildAll(build.get(), L"ENGLISH", &none), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  // The error text is read through a static call, so it is not tied to the object that failed.
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[IME]: [ime] Load template file " + dir.file(L"Template") + L"/ime_vendor_H.tmp failed!");
  EXPECT_FALSE(plat::exists(dir.file(L"cus/IME.CUS")));
}

TEST_F(EngineCategories, TheFirstEngineGivesTheWritingLanguageAndTheSizeLineMeasuresTheDataFile) {
  std::wstring code = L"kept";
  // Without an engine the call returns false and leaves the caller's text as it was.
  EXPECT_FALSE(load<CXIMECate>({})->GetFirstItemLangCode(code));
  EXPECT_EQ(code, L"kept");
  auto cate = load<CXIMECate>({{"a", "0x01", {"x"}, "AAAA"}});
  EXPECT_TRUE(cate->GetFirstItemLangCode(code));
  // The load helper gives every IME engine the type 0x0409, which comes back here as the name from
  // the language table.
  EXPECT_EQ(code, L"ENGLISH");

  // The files are written by hand with 7 and 5 bytes and no build runs, so the number at the end
  // of each line can only be the length of the file found in that folder.
  dir.write(L"cus/IME.CUS", std::string(7, 'x'));
  dir.write(L"cus/HW.CUS", std::string(5, 'x'));
  std::ostringstream ime, hw;
  ASSERT_EQ(cate->GenReportCusSize(ime, dir.file(L"cus")), VKT_SUCCESS);
  ASSERT_EQ(load<CXHandwritingCate>({})->GenReportCusSize(hw, dir.file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(ime.str(), "system,global,IME,ime,7\n");
  EXPECT_EQ(hw.str(), "system,global,Handwriting,handwriting,5\n");
}

}  // namespace
