// The melody item file: loading the base and customize shapes, writing them
// back byte for byte, the VKT.INI flags, rename and the exports.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "melody_test_support.h"
#include "model/solution/xsolution.h"

namespace xmelodyitem_file_test {

using namespace melody_test;

// Tabs and CRLFs stand exactly as a save must write them, since the round trip compares bytes. The
// first file carries a condition and the second none, so choosing a file and listing the files
// give different answers. The escaped characters in the description make loading unescape them and
// saving escape them again.
const std::string kM1 =
    "\t\t<record>\r\n\t\t\t<id>M1</id>\r\n\t\t\t<file_list>\r\n"
    "\t\t\t\t<file if_compile_option=\"A\">a.mid</file>\r\n\t\t\t\t<file>b.mid</file>\r\n"
    "\t\t\t</file_list>\r\n\t\t\t<text_id>TXT_M1</text_id>\r\n\t\t\t<description>a&lt;b &amp; c</description>\r\n"
    "\t\t\t<ec>false</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t\t<option>FEATURE_X</option>\r\n"
    "\t\t\t</compile_option>\r\n\t\t</record>\r\n";

const std::string kBase = File(List("common", kM1 + Record("M2", "SND\\two.mid"), 5),
                               List("install", Record("I1", "i.mid")), List("theme", Record("T1", "t.mid"), 7));

// Seconds and nanoseconds are joined into one number so that two writes within the same second
// still differ: 2 s and 5 ns give 2000000005.
std::int64_t mtimeNs(const std::wstring& file) {
  struct stat st {};
  ::stat(plat::narrowPath(file).c_str(), &st);
  return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

TEST(MelodyItemFile, BaseFileRoundTripsByteForByteAndAnUnchangedSaveWritesNothing) {
  Tree tree;
  ASSERT_EQ(tree.Load(kBase), VKT_SUCCESS);
  EXPECT_EQ(tree.Ids(), (std::vector<std::wstring>{L"M1", L"M2", L"I1", L"T1"}));
  // The first file's condition does not hold, so the second is the file.
  EXPECT_EQ(tree.Attr(L"M1", Side::Base, L"file"), L"b.mid");
  // GetFileList takes no account of the condition: it gives both names in file order, while the
  // file attribute above gives the one chosen.
  std::vector<std::wstring> files;
  tree.item->GetRecord(L"M1")->GetFileList(Side::Base, files);
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a.mid", L"b.mid"}));
  EXPECT_EQ(tree.Attr(L"M1", Side::Base, L"description"), L"a<b & c");
  EXPECT_EQ(tree.item->GetStartNumber(L"theme"), 7);

  const std::wstring copy = tree.dir.file(L"sol/res/melody/copy.xml");
  ASSERT_EQ(tree.item->_SaveBase(copy), VKT_SUCCESS);
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/copy.xml"), kBase);
  // Taken after the first write and before the second save. A rewrite would put the same bytes
  // there, so the modification time is what tells a skipped write from a repeated one.
  const std::int64_t first = mtimeNs(copy);
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  EXPECT_EQ(mtimeNs(copy), first);

  Tree again;
  ASSERT_EQ(again.Load(kBase), VKT_SUCCESS);
  EXPECT_EQ(again.Attr(L"M1", Side::Base, L"description"), L"a<b & c");
}

// Each row lays one customize record over the same three base records. The second load changes the
// records of the first in place, so each row needs a new tree with the base loaded before the
// delta.
TEST(MelodyItemFile, CustomizeRecordsMergeMoveDisableOrAreKeptAsTheirFlagsSay) {
  const std::string base = File(List("common", Record("M1", "1.mid") + Record("M2", "2.mid") + Record("M5", "5.mid")));
  // `first` is the record's opening line, which holds the flag and the anchor. The media is d.mid
  // in each delta, so a value of d.mid came from the customize file and 2.mid or 5.mid from the
  // base.
  auto delta = [](const std::string& first, const std::string& id) {
    return File(List("common", Record(id, "d.mid", "true", first)), List("install"), List("theme"), true);
  };
  struct Case {
    std::string delta;
    VKT_RESULT result;
    // The order after the merge. With base M1, M2, M5, a delta for M5 anchored at M1 gives M1, M5,
    // M2. An anchor that is not found sends M1 to the end, giving M2, M5, M1, and the load still
    // succeeds with a message.
    std::vector<std::wstring> order;
    std::wstring message;
  } cases[] = {
      {delta("\t\t<record flag=\"delta\" insert_after=\"M1\">\r\n", "M5"), VKT_SUCCESS, {L"M1", L"M5", L"M2"}, {}},
      {delta("\t\t<record flag=\"delta\" insert_after=\"x\">\r\n", "M1"), VKT_SUCCESS, {L"M2", L"M5", L"M1"},
       L"[Error][ring]: : Cannot find insert after ID x for M1.\r\n"},
      {delta("\t\t<record flag=\"disable\">\r\n", "M2"), VKT_SUCCESS, {L"M1", L"M2", L"M5"}, {}},
      {delta("\t\t<record flag=\"DISABLE\">\r\n", "M2"), VKT_SUCCESS, {L"M1", L"M2", L"M5"}, {}},
      // A melody the customer project added itself comes back after the
      // base records; a switched-off one whose base is gone is kept unread.
      {delta("\t\t<record flag=\"delta\">\r\n", "M9"), VKT_SUCCESS, {L"M1", L"M2", L"M5", L"M9"}, {}},
      {delta("\t\t<record flag=\"disable\">\r\n", "M9"), VKT_SUCCESS, {L"M1", L"M2", L"M5"},
       L"[Error][ring]: : Load customize resource M9 fail! Logic error!\r\n"},
      {delta("\t\t<record flag=\"delta\">\r\n", "B000000DUMMY_ID_COMMON"), VKT_SUCCESS, {L"M1", L"M2", L"M5"}, {}},
  };
  for (const Case& c : cases) {
    Tree tree({}, true);
    ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
    vkt_test::UiMessages messages;
    EXPECT_EQ(tree.Load(c.delta, L"ring_delta.xml"), c.result) << c.delta;
    EXPECT_EQ(tree.Ids(), c.order) << c.delta;
    if (!c.message.empty()) {
      EXPECT_TRUE(messages.Has(c.message)) << c.delta;
    }
  }
  // What the table does not show: the moved record keeps its anchor, a
  // disabled record keeps its base values, an added melody has no base
  // values, "DISABLE" is a delta.
  Tree tree({}, true);
  ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(delta("\t\t<record flag=\"delta\" insert_after=\"M1\">\r\n", "M5"), L"d.xml"), VKT_SUCCESS);
  EXPECT_EQ(tree.item->GetRecord(L"M5")->GetInsertAfter(), L"M1");
  EXPECT_EQ(tree.Attr(L"M5", Side::Active, L"file"), L"d.mid");
  Tree off({}, true);
  ASSERT_EQ(off.Load(base), VKT_SUCCESS);
  ASSERT_EQ(off.Load(delta("\t\t<record flag=\"disable\">\r\n", "M2"), L"d.xml"), VKT_SUCCESS);
  EXPECT_TRUE(off.item->GetRecord(L"M2")->IsDisabled());
  // The disabling record names d.mid too, but its value is not taken: the active side still
  // answers the base's 2.mid.
  EXPECT_EQ(off.Attr(L"M2", Side::Active, L"file"), L"2.mid");
  Tree added({}, true);
  ASSERT_EQ(added.Load(base), VKT_SUCCESS);
  ASSERT_EQ(added.Load(delta("\t\t<record flag=\"delta\">\r\n", "M9"), L"d.xml"), VKT_SUCCESS);
  EXPECT_FALSE(added.item->GetRecord(L"M9")->HasBase());
  EXPECT_EQ(added.Attr(L"M9", Side::Delta, L"file"), L"d.mid");
  EXPECT_FALSE(added.item->HasUnloadedParts());
  Tree upper({}, true);
  ASSERT_EQ(upper.Load(base), VKT_SUCCESS);
  ASSERT_EQ(upper.Load(delta("\t\t<record flag=\"DISABLE\">\r\n", "M2"), L"d.xml"), VKT_SUCCESS);
  // The flag is compared with its case, so DISABLE does not switch the record off.
  EXPECT_FALSE(upper.item->GetRecord(L"M2")->IsDisabled());
  EXPECT_TRUE(upper.item->GetRecord(L"M2")->HasDelta());
}

// The walk over the record lists is shared with the image item: a list
// without its "start" or "type" stops the load naming what is missing, and a
// list of a type the melody item does not know fails the load.
TEST(MelodyItemFile, ARecordListWithoutItsAttributesOrOfAnUnknownTypeFailsTheLoadSayingWhy) {
  const std::string records = Record("M1", "1.mid");
  // The first two lists are written by hand to leave out one attribute each, because List supplies
  // both.
  const struct {
    std::string list;
    std::wstring message;
  } cases[] = {
      {"\t<record_list type=\"common\">\r\n" + records + "\t</record_list>\r\n",
       L"A <record_list> has no \"start\" attribute."},
      {"\t<record_list start=\"0\">\r\n" + records + "\t</record_list>\r\n",
       L"A <record_list> has no \"type\" attribute."},
      {List("ringtone", records), L"Invalid melody type: ringtone"},
  };
  for (const auto& c : cases) {
    Tree tree;
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(tree.Load(File(c.list)))) << c.list;
    EXPECT_TRUE(messages.Has(c.message)) << c.list;
  }
  // The same record in a well-formed list loads, so the failures above come from the list tag and
  // not from the record.
  Tree tree;
  ASSERT_EQ(tree.Load(File(List("common", records, 5))), VKT_SUCCESS);
  EXPECT_EQ(tree.Ids(), std::vector<std::wstring>{L"M1"});
}

// The steps build on each other: the base is loaded, an empty customize file is created and loaded
// over it, one record is changed, and the save writes to the file loaded last.
TEST(MelodyItemFile, CustomizeFileRoundTripsWithItsPlaceholders) {
  const std::string base = File(List("common", Record("M1", "1.mid") + Record("M2", "2.mid")));
  Tree tree({}, true);
  ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
  const std::wstring empty = tree.dir.file(L"sol/dprj/ring.xml");
  plat::createDirectories(tree.dir.file(L"sol/dprj"));
  ASSERT_TRUE(tree.item->CreateEmptyDelta(empty));
  ASSERT_EQ(tree.item->Load(empty), VKT_SUCCESS);
  // The temporary vector lives until the end of the full expression, so the pointer from data() is
  // valid during the call; the count 1 matches its one entry.
  ASSERT_EQ(tree.item->SyncRecords(std::vector{Entry(9, L"M2", L"TXT_X", L"2")}.data(), 1), VKT_SUCCESS);
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  const std::string written = tree.dir.read(L"sol/dprj/ring.xml");
  EXPECT_NE(written.find("\t\t<record flag=\"delta\" insert_after=\"\">\r\n\t\t\t<id>M2</id>\r\n"), std::string::npos);
  EXPECT_NE(written.find("<text_id>TXT_X</text_id>"), std::string::npos);
  EXPECT_NE(written.find("\t\t\t<id>Z000000DUMMY_ID_THEME</id>\r\n\t\t\t<path></path>\r\n\t\t\t\t\t\t<file></file>\r\n"),
            std::string::npos);

  Tree reread({}, true);
  ASSERT_EQ(reread.Load(base), VKT_SUCCESS);
  // The path named `empty` by now holds the saved record for M2 besides the placeholders.
  ASSERT_EQ(reread.item->Load(empty), VKT_SUCCESS);
  EXPECT_EQ(reread.Attr(L"M2", Side::Delta, L"text_id"), L"TXT_X");
  // The placeholders do not appear as records, and the empty insert_after leaves M2 in its base
  // position.
  EXPECT_EQ(reread.Ids(), (std::vector<std::wstring>{L"M1", L"M2"}));
  const std::wstring again = reread.dir.file(L"again.xml");
  ASSERT_EQ(reread.item->_SaveDelta(again), VKT_SUCCESS);
  EXPECT_EQ(reread.dir.read(L"again.xml"), written);
}

// The two flags have opposite defaults. NULL_RES is on when it is missing, empty or 1, and off for
// 0 and 01. SORT_RESOURCE is on for exactly 1: a quoted value with a leading blank, or the word
// true, leaves it off.
TEST(MelodyItemFile, FlagsComeFromTheIniAsTheirRulesSay) {
  struct Case {
    std::string ini;
    bool nullRes;
    bool sort;
  } cases[] = {
      {"[FEATURE]\r\n", true, false},
      {"[BUILD]\r\nNULL_RES=\r\n", true, false},
      {"[BUILD]\r\nNULL_RES=1\r\n[FEATURE]\r\nSORT_RESOURCE=1\r\n", true, true},
      {"[BUILD]\r\nNULL_RES=0\r\n[FEATURE]\r\nSORT_RESOURCE=\" 1\"\r\n", false, false},
      {"[BUILD]\r\nNULL_RES=01\r\n[FEATURE]\r\nSORT_RESOURCE=true\r\n", false, false},
  };
  for (const Case& c : cases) {
    Tree tree(c.ini);
    EXPECT_EQ(tree.item->IsNullResEnabled(), c.nullRes) << c.ini;
    EXPECT_EQ(tree.item->IsSortResource(), c.sort) << c.ini;
  }
  Tree sorted("[FEATURE]\r\nSORT_RESOURCE=1\r\n");
  ASSERT_EQ(sorted.Load(File(List("common", Record("B", "b.mid") + Record("a", "a.mid") + Record("A", "c.mid")))),
            VKT_SUCCESS);
  // The sort goes by character code, so capitals come before small letters: A is 65, B is 66 and a
  // is 97.
  EXPECT_EQ(sorted.Ids(), (std::vector<std::wstring>{L"A", L"B", L"a"}));
}

TEST(MelodyItemFile, RenameMovesTheFileAndNeverReplacesAnother) {
  Tree tree;
  ASSERT_EQ(tree.Load(kBase, L"old.xml"), VKT_SUCCESS);
  ASSERT_EQ(tree.item->Rename(L"new"), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(tree.media(L"old.xml")));
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/new.xml"), kBase);
  EXPECT_EQ(tree.item->GetFullName(), L"\\Solution\\default\\Common\\melody\\new");
  EXPECT_EQ(tree.item->GetDisplayName(), L"new");

  tree.dir.write(L"sol/res/melody/taken.xml", "other");
  // One name is taken on disk, one is the parent folder and one holds a separator. The three run
  // on the same item, so a refusal that still changed the name would show in the full name checked
  // after it.
  for (const std::wstring name : {L"taken", L"..", L"a/b"}) {
    EXPECT_EQ(tree.item->Rename(name), VKT_ERR_UNSUCCESSFUL) << name;
    EXPECT_EQ(tree.item->GetFullName(), L"\\Solution\\default\\Common\\melody\\new");
  }
  EXPECT_EQ(tree.dir.read(L"sol/res/melody/taken.xml"), "other");
  EXPECT_EQ(tree.item->New(L"x", L"y"), VKT_ERR_UNSUCCESSFUL);
}

TEST(MelodyItemFile, BaseExportCopiesEachRecordsMediaBesideTheExportedProject) {
  Tree tree({}, true);
  tree.dir.write(L"sol/res/melody/shared.mid", "mid");
  ASSERT_EQ(tree.Load(File(List("common", Record("R1", "shared.mid") + Record("R2", "shared.mid") +
                                              Record("R3", "shared.mid")))),
            VKT_SUCCESS);
  // The customize file switches R3 off, and the base export must then leave that record out
  // altogether.
  ASSERT_EQ(tree.Load(File(List("common", Record("R3", "", "false", "\t\t<record flag=\"disable\">\r\n")),
                           List("install"), List("theme"), true),
                      L"ring_delta.xml"),
            VKT_SUCCESS);
  const std::wstring root = tree.dir.file(L"out/base");
  ASSERT_EQ(tree.item->ExportBase(root), VKT_SUCCESS);
  const std::string exported = tree.dir.read(L"out/base/project/melody/ring_delta.xml");
  // Each record gets a folder named after its ID, so R1 and R2 can both bring a shared.mid without
  // one copy replacing the other. The path in the file is the one below base_Res/melody.
  EXPECT_NE(exported.find("\t\t\t\t\t\t<file>R1\\shared.mid</file>\r\n"), std::string::npos);
  EXPECT_EQ(exported.find("R3"), std::string::npos);
  EXPECT_EQ(tree.dir.read(L"out/base_Res/melody/R1/shared.mid"), "mid");
  EXPECT_EQ(tree.dir.read(L"out/base_Res/melody/R2/shared.mid"), "mid");

  // The exported project finds every media file of its records.
  core_test::TestNode root2{1, 0, L"\\Solution"};
  core_test::TestNode* project = root2.Add(L"default")->Add(L"Common");
  // The folder is relative to the context's base folder: from out/project, one step up and into
  // base_Res gives out/base_Res, where the export put the media.
  project->SetBaseFolder(L"..\\base_Res");
  _VKT_FILE_CONTEXT context{};
  plat::copyToField(context.baseFolder, 1024, tree.dir.file(L"out/project"));
  auto* item = new CXMelodyItem(L"\\Solution\\default\\Common\\melody\\ring", &context);
  project->Add(L"melody", VKT_CATE_MELODY)->AddChild(item, L"ring");
  ASSERT_EQ(item->Load(tree.dir.file(L"out/base/project/melody/ring_delta.xml")), VKT_SUCCESS);
  std::wstring found;
  for (const std::wstring id : {L"R1", L"R2"})
    EXPECT_EQ(item->GetMediaFullFileName(Side::Base, id, found), VKT_SUCCESS) << id;
}

TEST(MelodyItemFile, TW3ExportKeepsRecordsMarkedTrueInAnyCase) {
  Tree tree;
  // The mode is static and outlives a test, so it is set here instead of relying on what ran
  // before.
  CXSolution::SetTW3Mode(false);
  ASSERT_EQ(tree.Load(File(List("common", Record("A", "a.mid", "TRUE") + Record("B", "b.mid", "false") +
                                              Record("C", "c.mid", "true")))),
            VKT_SUCCESS);
  ASSERT_EQ(tree.item->ExportTW3Delta(tree.dir.file(L"out/tw3")), VKT_SUCCESS);
  const std::string text = tree.dir.read(L"out/tw3/project/melody/ring.xml");
  EXPECT_NE(text.find("<id>A</id>"), std::string::npos);
  EXPECT_EQ(text.find("<id>B</id>"), std::string::npos);
  // Unlike the base export, this one writes the media name without a record folder in front.
  EXPECT_NE(text.find("<id>C</id>\r\n\t\t\t\t\t\t<file>c.mid</file>"), std::string::npos);
  EXPECT_NE(text.find("<ec>true</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<xdelta>"), std::string::npos);
}

TEST(MelodyItemFile, EmptyCustomizeFileHoldsTheSeventyEightPlaceholders) {
  Tree tree;
  vkt_test::UiMessages messages;
  const std::wstring file = tree.dir.file(L"new_delta.xml");
  ASSERT_TRUE(tree.item->CreateEmptyDelta(file));
  const std::string text = tree.dir.read(L"new_delta.xml");
  std::size_t count = 0;
  // The search leaves out the leading letter because the placeholder IDs differ in it, as in
  // B000000DUMMY_ID_COMMON and Z000000DUMMY_ID_THEME.
  for (std::size_t at = text.find("000000DUMMY_ID"); at != std::string::npos; at = text.find("000000DUMMY_ID", at + 1))
    ++count;
  EXPECT_EQ(count, 78u);
  EXPECT_TRUE(messages.Has(L": Create customize item " + file + L" file.\r\n"));
}

}  // namespace xmelodyitem_file_test
