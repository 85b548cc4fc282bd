// The VDD item: its file in both forms (placeholder records, disabled and
// added records), and the editor's commands driven through the client calls
// on a copy of the example solution, whose global project gives the vdf folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "client/client.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/core/xsolution_root.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// The result serves both as input and as expected output, so its tabs and CRLF line ends have to
// match what BuildFileText writes. The opening argument replaces the whole first line, which is
// how a caller adds a flag and an anchor. The option list is always empty; a test that needs an
// option sends a change for it.
std::string vddRecord(const std::string& id, const std::string& path, const std::string& file,
                   const std::string& opening = "\t\t<record>", const std::string& hpath = "",
                   const std::string& hfile = "") {
  return opening + "\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>" + path + "</path>\r\n\t\t\t<file>" + file +
         "</file>\r\n\t\t\t<hpath>" + hpath + "</hpath>\r\n\t\t\t<hfile>" + hfile +
         "</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

// With delta set, an empty xdelta element goes between header and data, which makes the frame of a
// customize file. Tests compare the whole text with a saved file, so every byte counts.
std::string vddItemFile(const std::string& records, bool delta = false) {
  return std::string("<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd>\r\n<xheader>\r\n</xheader>\r\n") +
         (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n\t<record_list>\r\n" + records +
         "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
}

// The search goes on one character behind the start of each match, so overlapping matches count as
// well: "aa" is found three times in "aaaa". The record openings counted here cannot overlap
// themselves.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++count;
  return count;
}

// A change entry as the editor sends it: the side's number in the first unit
// of text3 (0 for a change of no side), or `number` as it stands.
_VKT_VDD_SYNCINFO change(std::uint32_t action, const std::wstring& id, const std::wstring& text,
                         std::optional<Side> side, std::optional<int> number = std::nullopt) {
  // Starts with all fields zero, so whatever a command does not use is empty in the entry.
  _VKT_VDD_SYNCINFO entry{};
  entry.action = action;
  plat::copyToField(entry.id, 256, id);
  plat::copyToField(entry.text1, 256, text);
  // A given number wins over the side: no side with 9 sends 9, while no side alone sends 0.
  entry.text3[0] = static_cast<WCHAR>(number.value_or(SideNumber(side)));
  return entry;
}

// ----- the item file ---------------------------------------------------------------------------

class VddItemFile : public ::testing::Test {
 protected:
  // These tests run an item without a solution. The context supplies the two folders it works
  // with, prj for the base and cust for the customize side, both inside the test's own folder.
  void SetUp() override {
    // The context is a member without an initialiser, so its bytes are undefined until they are
    // cleared here; the two folders must be filled in afterwards.
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    plat::copyToField(context.deltaFolder, 1024, dir.file(L"cust"));
    // The customize save writes a studio solution from the shipped template.
    std::string frame;
    plat::readFile(plat::fromUtf8(VKT_SOURCE_DIR) + L"/resources/Template/pavo_studio_sln_exp.tmp", frame);
    dir.write(L"Template/pavo_studio_sln_exp.tmp", frame);
  }
  // The setting is made through a free function and does not end with the fixture, so it is put
  // back to false for the tests that follow.
  void TearDown() override { Client_setStopOnError(false); }
  // Writes the text as the base file and loads it into a new item. A customize file goes on top
  // through a second Load() on the same item, which the tests call themselves. The check is an
  // EXPECT because an ASSERT can stand only in a function that returns void.
  std::unique_ptr<CXVDDItem> load(const std::string& base) {
    auto item = std::make_unique<CXVDDItem>(L"\\Solution\\default\\Common\\vdd\\v", &context);
    EXPECT_EQ(item->Load(dir.write(L"prj/project/vdd/v.xml", base)), VKT_SUCCESS);
    return item;
  }
  // The item keeps no folder of its own in these tests: its files are found through context, which
  // points into dir. Each test writes below this folder, so none sees the files of another.
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
  _VKT_FILE_CONTEXT context;
};

TEST_F(VddItemFile, ACustomizeSaveCarriesTheTwentySixPlaceholdersThatNoLoadKeeps) {
  auto item = load(vddItemFile(vddRecord("X", "m", "x.vdf")));
  const std::wstring delta = dir.file(L"prj/project/vdd/v_delta.xml");
  ASSERT_TRUE(item->CreateEmptyDelta(delta));
  const std::string text = dir.read(L"prj/project/vdd/v_delta.xml");
  // The two counts belong together: 26 records have the dummy form, and there are 26 records in
  // all, so the base record X is not among them.
  EXPECT_EQ(countOf(text, "\t\t<record flag=\"delta\" insert_after=\"\">\r\n"), 26u);
  EXPECT_EQ(countOf(text, "\t\t<record"), 26u);
  // Checks the two ends of the series, one ID for each letter from A to Z, which gives the 26.
  EXPECT_NE(text.find("<id>A000000DUMMY_ID</id>"), std::string::npos);
  EXPECT_NE(text.find("<id>Z000000DUMMY_ID</id>"), std::string::npos);
  // The studio solution goes beside the context's customize folder, to cust_Res, even though the
  // customize file itself was written below prj.
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"cust_Res/vdf/pavostudio.pavosln")));
  // A new item loads the base and then the customize file, as opening would. Its order list holds
  // X alone, so the dummies were read without becoming records.
  CXVDDItem again(L"\\Solution\\default\\Common\\vdd\\v", &context);
  ASSERT_EQ(again.Load(dir.file(L"prj/project/vdd/v.xml")), VKT_SUCCESS);
  ASSERT_EQ(again.Load(delta), VKT_SUCCESS);
  EXPECT_EQ(again.GetOrderList(), (std::deque<std::wstring>{L"X"}));
}

TEST_F(VddItemFile, ADisabledRecordIsListedOnlyInBaseModeAndWrittenEmptyInTheCustomizeFile) {
  auto item = load(vddItemFile(vddRecord("B", "", "b.vdf") + vddRecord("X", "m", "x.vdf")));
  // The customize record carries the ID and nothing else. It switches X off but does not remove
  // its base data, which is why Side::Base still lists it.
  const std::wstring delta =
      dir.write(L"cust/v.xml", vddItemFile(vddRecord("X", "", "", "\t\t<record flag=\"disable\">"), true));
  ASSERT_EQ(item->Load(delta), VKT_SUCCESS);
  std::vector<std::wstring> ids;
  ASSERT_EQ(item->GetRecordIDList(Side::Base, ids), VKT_SUCCESS);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"B", L"X"}));
  // Emptied so that the next check does not depend on whether the call appends to the list or
  // replaces it.
  ids.clear();
  ASSERT_EQ(item->GetRecordIDList(Side::Active, ids), VKT_SUCCESS);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"B"}));
  // The base form leaves X out although its base data is still held. The customize form below
  // writes it with the disable flag and empty fields: folder m and x.vdf are not repeated there.
  EXPECT_EQ(item->BuildFileText(false), vddItemFile(vddRecord("B", "", "b.vdf")));
  const std::string text = item->BuildFileText(true);
  EXPECT_NE(text.find(vddRecord("X", "", "", "\t\t<record flag=\"disable\">")), std::string::npos) << text;
}

TEST_F(VddItemFile, ACustomizeRecordAddsAfterItsAnchorOrReportsAMissingAnchor) {
  auto item = load(vddItemFile(vddRecord("a", "", "a.vdf") + vddRecord("c", "", "c.vdf")));
  // Record b names the existing a as its anchor, while d names one that does not exist. The load
  // succeeds all the same: b lands between a and c, and d is reported and put at the end.
  const std::wstring delta = dir.write(
      L"cust/v.xml", vddItemFile(vddRecord("b", "", "b.vdf", "\t\t<record flag=\"delta\" insert_after=\"a\">") +
                                  vddRecord("d", "", "d.vdf", "\t\t<record flag=\"delta\" insert_after=\"none\">"),
                              true));
  ASSERT_EQ(item->Load(delta), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"[Error][v]: : Cannot find insert after ID none for d.\r\n"));
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"a", L"b", L"c", L"d"}));
  const std::string text = item->BuildFileText(true);
  // The anchor is written back with the added record, so the next load can put b in the same
  // place.
  EXPECT_NE(text.find(vddRecord("b", "", "b.vdf", "\t\t<record flag=\"delta\" insert_after=\"a\">")), std::string::npos);
  // Added records have no base data: the base file keeps its two.
  EXPECT_EQ(item->BuildFileText(false), vddItemFile(vddRecord("a", "", "a.vdf") + vddRecord("c", "", "c.vdf")));
}

// A record that does not load is kept as read and written back after the
// record it followed, in the base and the customize form: a second record of
// an ID, a second customize record of an ID, and one switching off a record
// the base lacks. The item then counts as not loaded for a build.
TEST_F(VddItemFile, RecordsThatDoNotLoadAreKeptInPlaceInBothForms) {
  const std::string base = vddItemFile(vddRecord("a", "", "a.vdf") + vddRecord("a", "", "again.vdf") + vddRecord("c", "", "c.vdf"));
  auto item = load(base);
  EXPECT_TRUE(messages.Has(L"Duplicate resource a."));
  EXPECT_TRUE(item->HasUnloadedParts());
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"a", L"c"}));
  // The order list has a only once, yet the text equals the input byte for byte, with the record
  // for again.vdf still between a and c.
  EXPECT_EQ(item->BuildFileText(false), base);

  // A second item is needed because the first one already counts as having unloaded parts; this
  // one starts without them and gets them from the customize file alone.
  auto fresh = load(vddItemFile(vddRecord("a", "", "a.vdf") + vddRecord("c", "", "c.vdf")));
  EXPECT_FALSE(fresh->HasUnloadedParts());
  // An empty anchor on an ID that the base has is a change of that record and not an addition.
  // This first change of c is accepted; the second is refused as a duplicate.
  const std::string changed = vddRecord("c", "", "c2.vdf", "\t\t<record flag=\"delta\" insert_after=\"\">");
  const std::string twice = vddRecord("c", "", "c3.vdf", "\t\t<record flag=\"delta\" insert_after=\"\">");
  const std::string missing = vddRecord("gone", "", "", "\t\t<record flag=\"disable\">");
  ASSERT_EQ(fresh->Load(dir.write(L"cust/v.xml", vddItemFile(changed + twice + missing, true))), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"Duplicate delta resource c."));
  EXPECT_TRUE(messages.Has(L"Cannot find disabled record gone."));
  EXPECT_TRUE(fresh->HasUnloadedParts());
  const std::string text = fresh->BuildFileText(true);
  // The three records are searched for as one run, so the refused ones must follow the accepted
  // change directly and in the order in which they were read.
  EXPECT_NE(text.find(changed + twice + missing), std::string::npos) << text;
}

TEST_F(VddItemFile, EnableAfterDisableDropsCustomizeFilesButKeepsFolders) {
  auto item = load(vddItemFile(vddRecord("a", "m", "a.vdf", "\t\t<record>", ".\\h", "a.h")));
  // The entries are applied in the order of the list: 8 sets a header, 10 adds an option, 5
  // disables and 4 enables. The first two put values on the customize side, so that there is
  // something to drop when the record comes back.
  ASSERT_EQ(VDDItem_syncRecord(
                item.get(), item->GetFullName(),
                {change(8, L"a", dir.file(L"cust/inc/n.h"), Side::Delta), change(10, L"a", L"OPT", Side::Delta),
                 change(5, L"a", L"", Side::Delta), change(4, L"a", L"", Side::Delta)}),
            VKT_SUCCESS);
  CXVDDRecord* record = item->GetRecord(L"a");
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->IsDisabled());
  // The header n.h was split into a file name and a folder. Enabling drops the file name and the
  // option from the customize side, while the folder in hpath stays.
  EXPECT_EQ(record->GetAttributes(Side::Delta).count(L"hfile"), 0u);
  EXPECT_EQ(record->GetCompileOptionCount(Side::Delta), 0u);
  EXPECT_EQ(record->GetAttributes(Side::Delta).count(L"hpath"), 1u);
}

// Disable, enable and rename carry no side (0) and still apply; a header or
// an option whose number names no side sets nothing, and an add or a delete
// with such a number is refused.
TEST_F(VddItemFile, ChangesOfNoSideApplyAndANumberNamingNoSideSetsNothing) {
  auto item = load(vddItemFile(vddRecord("a", "m", "a.vdf", "\t\t<record>", ".\\h", "a.h")));
  const std::wstring path = item->GetFullName();
  // The number 9 names no side, so the header and the option are passed over without failing the
  // list. The other three entries carry 0 and take effect, which is why the record is found below
  // under its new ID b.
  ASSERT_EQ(VDDItem_syncRecord(item.get(), path,
                               {change(8, L"a", dir.file(L"cust/inc/n.h"), std::nullopt, 9),
                                change(10, L"a", L"OPT", std::nullopt, 9), change(5, L"a", L"", std::nullopt),
                                change(4, L"a", L"", std::nullopt), change(6, L"a", L"b", std::nullopt)}),
            VKT_SUCCESS);
  const CXVDDRecord* record = item->GetRecord(L"b");
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->IsDisabled());
  EXPECT_EQ(record->GetCompileOptionCount(Side::Both), 0u);
  // The base side keeps the hfile a.h it was loaded with, so its count is 1; the customize side
  // must have got none from the header entry.
  for (Side side : {Side::Base, Side::Delta})
    EXPECT_EQ(record->GetAttributes(side).count(L"hfile"), side == Side::Base ? 1u : 0u);
  // Adding with 2 and deleting with 3 have to know their side, so here a number that names none
  // fails the call. The order list below shows that c was not added and b was not removed.
  EXPECT_EQ(VDDItem_syncRecord(item.get(), path, {change(2, L"b", L"c", std::nullopt, 9)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(VDDItem_syncRecord(item.get(), path, {change(3, L"b", L"", std::nullopt)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"b"}));
}

TEST_F(VddItemFile, ChangesMatchIdsOfExactlyTheirCaseAndKeepEveryIdOnce) {
  // Two IDs that differ only in case are two records. Deleting b must therefore leave B, where a
  // comparison without case could hit the wrong one.
  auto item = load(vddItemFile(vddRecord("B", "", "B.vdf") + vddRecord("b", "", "b.vdf")));
  const std::wstring path = item->GetFullName();
  ASSERT_EQ(VDDItem_syncRecord(item.get(), path, {change(3, L"b", L"", Side::Base)}), VKT_SUCCESS);
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"B"}));
  EXPECT_NE(item->GetRecord(L"B"), nullptr);
  // A move to no anchor and a change to a taken ID fail and change nothing.
  ASSERT_EQ(VDDItem_syncRecord(item.get(), path, {change(2, L"B", L"c", Side::Base)}), VKT_SUCCESS);
  // Command 9 moves a record behind the one named in the text, and none does not exist. Command 6
  // renames, and c was taken by the add just before.
  EXPECT_EQ(VDDItem_syncRecord(item.get(), path, {change(9, L"B", L"none", Side::Base)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(VDDItem_syncRecord(item.get(), path, {change(6, L"B", L"c", Side::Base)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"B", L"c"}));
  // A change list stops at its first failing entry.
  EXPECT_EQ(VDDItem_syncRecord(item.get(), path,
                               {change(1, L"B", L"a", Side::Base), change(4, L"missing", L"", Side::Base),
                                change(1, L"", L"z", Side::Base)}),
            VKT_ERR_UNSUCCESSFUL);
  // Command 1 puts the new record before the named one, so a comes first. That entry stays in
  // force although the list failed at the second one: nothing is rolled back, and z is not added
  // because its entry was never reached.
  EXPECT_EQ(item->GetOrderList(), (std::deque<std::wstring>{L"a", L"B", L"c"}));
  std::vector<std::wstring> ids;
  // The client's list call gives the same IDs in the same order as the item itself.
  ASSERT_EQ(VDDItem_getList(item.get(), path, ids), VKT_SUCCESS);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"a", L"B", L"c"}));
}


// ----- commands on the example solution ----------------------------------------------------------

class VddDemo : public ::testing::Test {
 protected:
  // Takes a whole item file, not just its records, and writes it before the solution is opened so
  // that the load finds it. The tests therefore start from known bytes and can compare a saved
  // file with them.
  void open(const std::string& item) {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    dir.write(L"demo/default/Common/project/vdd/vdf_list.xml", item);
    solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override {
    // Null until open() has made the root, so a test that stops earlier has nothing to close.
    if (solution) Solution_close(&solution);
  }
  // The struct is both question and answer: the ID goes in, and the call fills the rest in place.
  // A failed call is reported, but the struct is still returned.
  _VKT_VDD_RECORD get(const std::wstring& id) {
    _VKT_VDD_RECORD info{};
    plat::copyToField(info.id, 256, id);
    EXPECT_EQ(VDDItem_getRecord(solution, kItem, info), VKT_SUCCESS);
    return info;
  }
  static constexpr const wchar_t* kItem = L"\\Solution\\default\\Common\\vdd\\vdf_list";
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
};

TEST_F(VddDemo, TheMediaNameOfARecordSetsItsFolderAndFileBackUnchanged) {
  open(vddItemFile(vddRecord("V", "sub\\deep", "x.vdf")));
  const std::wstring media = plat::fromField(get(L"V").baseFile, 512);
  // The name has two slashes after vdf and keeps the backslash inside the record's path. Sent back
  // unchanged with command 7, it must be split into the same folder and file again, or the saved
  // text would differ from the opened one.
  EXPECT_NE(media.find(L"/vdf//sub\\deep/x.vdf"), std::wstring::npos) << plat::toUtf8(media);
  ASSERT_EQ(VDDItem_syncRecord(solution, kItem, {change(7, L"V", media, Side::Base)}), VKT_SUCCESS);
  ASSERT_EQ(VDDItem_save(solution, kItem), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"demo/default/Common/project/vdd/vdf_list.xml"), vddItemFile(vddRecord("V", "sub\\deep", "x.vdf")));
}

TEST_F(VddDemo, AMediaFileGoesOnlyWithTheNextSaveAndNeverFromOutsideTheVdfFolder) {
  open(vddItemFile(vddRecord("E", "..\\..", "victim.vdf") + vddRecord("V", "m", "x.vdf")));
  std::wstring media = plat::fromField(get(L"V").baseFile, 512);
  // Cuts the name behind the folder: the 4 is the length of "/vdf", so the double slash and
  // everything after it fall away.
  const std::wstring vdf = media.substr(0, media.find(L"/vdf//") + 4);
  const std::wstring target = vdf + L"/m/x.vdf";
  // This is the file that record E names: two levels above vdf, as its path ..\.. says. It is
  // created so that a wrong deletion would show.
  const std::wstring outside = vdf + L"/../../victim.vdf";
  // Has to come before both writes. The second path also runs through vdf, so that folder must
  // exist before the two steps up can be followed.
  plat::createDirectories(vdf + L"/m");
  ASSERT_TRUE(plat::writeFileAtomic(target, "v"));
  ASSERT_TRUE(plat::writeFileAtomic(outside, "keep"));
  // The record whose folder leads out is refused at open and kept as read:
  // no command reaches it.
  EXPECT_TRUE(messages.Has(L"Record E of ")) << "the open names the record";
  EXPECT_NE(VDDItem_syncRecord(solution, kItem, {change(3, L"E", L"", Side::Base)}), VKT_SUCCESS);
  ASSERT_EQ(VDDItem_syncRecord(solution, kItem, {change(3, L"V", L"", Side::Base)}), VKT_SUCCESS);
  // The command removed the record from the item only; its media file is deleted by the save that
  // follows.
  EXPECT_TRUE(plat::exists(target));
  ASSERT_EQ(VDDItem_save(solution, kItem), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(target));
  EXPECT_TRUE(plat::exists(outside));
  std::vector<std::wstring> ids;
  ASSERT_EQ(VDDItem_getList(solution, kItem, ids), VKT_SUCCESS);
  // V was deleted and E never became a record, so nothing is left to list, even though E is kept
  // as text.
  EXPECT_TRUE(ids.empty());
}

TEST_F(VddDemo, AnEmptyItemNeedsFortyBytesForItsList) {
  open(vddItemFile(""));
  // Sends the command as a raw request instead of using the client call, because the size of the
  // reply buffer is what this test is about.
  auto request = vkt_test::makeRequest(0x05070004, kItem);
  // Exactly as large as the size passed with it, so a reply that needed more room for an empty
  // list could not succeed.
  std::vector<std::uint8_t> reply(40);
  EXPECT_EQ(solution->ExcueteCMD(request.get(), reply.data(), 40), VKT_SUCCESS);
  // Copied out of the buffer rather than read through a cast pointer, which would have to respect
  // the alignment and aliasing rules of the language.
  _VKT_CMD_REPLY header;
  std::memcpy(&header, reply.data(), sizeof header);
  EXPECT_EQ(header.recordCount, 0u);
}

}  // namespace
