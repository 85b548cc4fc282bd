// The boot item's files: ID order, the single file child, the delta file
// with its placeholders, disabled and moved records, the record-ID lists,
// media types and the picture lookup.
#include <gtest/gtest.h>

#include "support/ui_messages.h"
#include "unit/media/boot_test_support.h"

namespace xbootitem_test {

using namespace boot_test;

// IDs are ordered by character code, so the upper-case B (42 hex) comes before a (61 hex), and b
// and B are two separate records. The record c has its file as a direct child instead of in a
// list.
TEST(BootItemFile, RecordsStandInIdOrderAndASingleFileIsWrittenBackInItsList) {
  BootTree tree;
  const std::string single = "\t\t<record>\r\n\t\t\t<id>c</id>\r\n\t\t\t<file>c.bmp</file>\r\n\t\t</record>\r\n";
  ASSERT_EQ(tree.Load(File(Record("b", "b.bmp") + Record("a", "a.bmp", "ARGB8888") + single + Record("B", "x.png"))),
            VKT_SUCCESS);
  EXPECT_EQ(tree.Ids(), (std::vector<std::wstring>{L"B", L"a", L"b", L"c"}));
  const std::wstring copy = tree.dir.file(L"p/project/boot/Copy.xml");
  // Saving under another name leaves the loaded file alone and lets the whole written text be
  // compared.
  ASSERT_EQ(tree.item->_SaveBase(copy), VKT_SUCCESS);
  // The record c is expected in the same form as the others: what its short input left out is
  // written as empty elements, so loading and saving brings older or shorter records to one shape.
  const std::string expected =
      File(Record("B", "x.png") + Record("a", "a.bmp", "ARGB8888") + Record("b", "b.bmp") + Record("c", "c.bmp"));
  EXPECT_EQ(tree.dir.read(L"p/project/boot/Copy.xml"), expected);
}

// A new delta file is filled with one placeholder for each letter from A to Z. They are there for
// the file's sake: loading it back must neither add records nor mark the existing one as changed.
TEST(BootItemFile, EmptyDeltaFileHoldsTheTwentySixPlaceholdersAndReadsBackUnchanged) {
  BootTree tree;
  vkt_test::UiMessages messages;
  ASSERT_EQ(tree.Load(File(Record("LOGO", "logo.bmp"))), VKT_SUCCESS);
  const std::wstring file = tree.dir.file(L"d/project/boot/Logo_delta.xml");
  // The target folder is made first, since the file is to be written into it.
  plat::createDirectories(tree.dir.file(L"d/project/boot"));
  ASSERT_TRUE(tree.item->CreateEmptyDelta(file));
  const std::string text = tree.dir.read(L"d/project/boot/Logo_delta.xml");
  EXPECT_NE(text.find("<xdelta>\r\n</xdelta>\r\n<xdata>\r\n\t<record_list type=\"img\">\r\n"
                      "\t\t<record flag=\"delta\" insert_after=\"\">\r\n\t\t\t<id>A000000DUMMY_ID_COMMON</id>\r\n"
                      "\t\t\t\t\t\t<file></file>\r\n\t\t\t<description></description>\r\n\t\t\t<compile_option>\r\n"
                      "\t\t\t</compile_option>\r\n\t\t</record>\r\n"),
            std::string::npos)
      << text;
  std::size_t count = 0;
  // The searched text leaves out the leading letter, so it matches each placeholder once whatever
  // its letter.
  for (std::size_t at = text.find("000000DUMMY_ID"); at != std::string::npos; at = text.find("000000DUMMY_ID", at + 1))
    ++count;
  EXPECT_EQ(count, 26u);
  // Compares the positions of the last two letters, so the order is checked at the end of the file
  // as well as at its start.
  EXPECT_LT(text.find("Y000000DUMMY"), text.find("Z000000DUMMY"));
  EXPECT_TRUE(messages.Has(L": Create delta item " + file + L" file.\r\n"));
  ASSERT_EQ(tree.item->Load(file), VKT_SUCCESS);
  // The base record stays the only one: the placeholder IDs match no base record, but unlike other
  // unknown IDs they are not kept as records of the item.
  EXPECT_EQ(tree.Ids(), std::vector<std::wstring>{L"LOGO"});
  EXPECT_FALSE(tree.item->GetRecord(L"LOGO")->HasDelta());

  // A failed write is no created file: false and nothing reported.
  tree.dir.write(L"blocker", "x");
  // The lines of the successful creation above are dropped, or the search for the message would
  // find the earlier one.
  messages.lines.clear();
  // blocker is a regular file, so nothing can be created below it; this fails on any platform and
  // with any user rights.
  EXPECT_FALSE(tree.item->CreateEmptyDelta(tree.dir.file(L"blocker/new.xml")));
  EXPECT_FALSE(messages.Has(L"Create delta item"));
}

// A delta record can change a base record, disable it, or name an ID the base doesn't have. The
// first part shows how the first two affect the ID lists and both writers, the second part that an
// unknown ID survives a load and a save.
TEST(BootItemFile, DeltaRecordsDisableMoveOrAreKeptOnUnknownIds) {
  BootTree tree;
  vkt_test::UiMessages messages;
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp") + Record("B", "b.bmp") + Record("C", "c.bmp"))), VKT_SUCCESS);
  const std::string deltaRecords =
      Record("A", "a2.bmp", "", "false", "\t\t<record flag=\"delta\" insert_after=\"B\">\r\n") +
      "\t\t<record flag=\"disable\">\r\n\t\t\t<id>C</id>\r\n\t\t</record>\r\n";
  ASSERT_EQ(tree.Load(File(deltaRecords, true), L"d/project/boot/Logo_delta.xml"), VKT_SUCCESS);
  // insert_after="B" doesn't move A in the record list, and the disabled C is still in it; the
  // attribute is kept for the writer, which has to put it back into the delta file.
  EXPECT_EQ(tree.Ids(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  std::vector<std::wstring> ids;
  tree.item->GetImageRecordIDList(Side::Active, 0, ids, false);
  // The active side leaves out C, which the delta disables, while the base side below still lists
  // it.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"A", L"B"}));
  // The vector is emptied before each call, so every comparison sees the result of one call.
  ids.clear();
  tree.item->GetImageRecordIDList(Side::Base, 0, ids, false);
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"A", L"B", L"C"}));
  ids.clear();
  tree.item->GetImageRecordIDList(Side::Base, 1, ids, false);
  EXPECT_TRUE(ids.empty());
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  const std::string delta = tree.dir.read(L"d/project/boot/Logo_delta.xml");
  EXPECT_NE(delta.find("<record flag=\"delta\" insert_after=\"B\">\r\n\t\t\t<id>A</id>"), std::string::npos) << delta;
  EXPECT_NE(delta.find("<record flag=\"disable\">\r\n\t\t\t<id>C</id>"), std::string::npos);
  // The base writer leaves the disabled record out.
  ASSERT_EQ(tree.item->_SaveBase(tree.dir.file(L"p/project/boot/base_copy.xml")), VKT_SUCCESS);
  const std::string base = tree.dir.read(L"p/project/boot/base_copy.xml");
  // The presence of A is checked too, so the missing C can't be explained by an empty or failed
  // output.
  EXPECT_NE(base.find("<id>A</id>"), std::string::npos);
  EXPECT_EQ(base.find("<id>C</id>"), std::string::npos);

  // A delta record of an unknown ID is reported and kept as read: the item
  // loads, the save writes it back, and the item counts as not fully loaded.
  BootTree other;
  ASSERT_EQ(other.Load(File(Record("A", "a.bmp"))), VKT_SUCCESS);
  vkt_test::UiMessages otherMessages;
  const std::string unknown = File(Record("Q", "q.bmp", "", "false", "\t\t<record flag=\"delta\" insert_after=\"\">\r\n"), true);
  EXPECT_EQ(other.Load(unknown, L"d/project/boot/Logo_delta.xml"), VKT_SUCCESS);
  EXPECT_TRUE(otherMessages.Has(L"[Error][Logo]: : Load delta resource Q fail! Logic error!\r\n"));
  EXPECT_TRUE(other.item->HasUnloadedParts());
  // The record isn't reachable by its ID: it is kept aside for the writer and doesn't become part
  // of the item's records.
  EXPECT_EQ(other.item->GetRecord(L"Q"), nullptr);
  ASSERT_EQ(other.item->Save(), VKT_SUCCESS);
  // The search uses the complete record text, so the record must come back character for
  // character, including its flag and its empty insert_after.
  EXPECT_NE(other.dir.read(L"d/project/boot/Logo_delta.xml").find(Record("Q", "q.bmp", "", "false", "\t\t<record flag=\"delta\" insert_after=\"\">\r\n")),
            std::string::npos);
}

// A list of an unknown type is a success with no records, whereas a list without a type attribute
// makes the whole load fail.
TEST(BootItemFile, ListsOfAnotherTypeAreSkippedAndAListWithoutTypeFails) {
  BootTree tree;
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp"), false, "other")), VKT_SUCCESS);
  EXPECT_TRUE(tree.Ids().empty());
  // The text is put together by hand because the File helper writes a type attribute.
  const std::string untyped = kHead + "<xdata>\r\n\t<record_list>\r\n" + Record("A", "a.bmp") +
                              "\t</record_list>\r\n</xdata>\r\n</xboot>\r\n";
  BootTree second;
  EXPECT_EQ(second.Load(untyped), VKT_ERR_UNSUCCESSFUL);
}

// The first part pins the type codes, the second the lookup of a picture on disk.
TEST(BootItemMedia, TypesByExtensionAndTheBasePictureStandsInForAMissingDeltaOne) {
  struct Case {
    const wchar_t* name;
    VKT_RESULT result;
    std::uint16_t kind;
  };
  // The extension is compared without regard to case, and an unknown one such as tga succeeds with
  // type 0. A name without extension is an error; the last case has a dot in a folder name, which
  // must not be taken for the start of one.
  for (const Case& c : {Case{L"logo.PNG", VKT_SUCCESS, 3}, Case{L"logo.tga", VKT_SUCCESS, 0},
                        Case{L"logo.bmp", VKT_SUCCESS, 1}, Case{L"logo.jpg", VKT_SUCCESS, 4},
                        Case{L"logo", VKT_ERR_LOAD_FILE, 0}, Case{L"/tmp/sol.v2/boot/logo", VKT_ERR_LOAD_FILE, 0}}) {
    // Starts at a value that no case expects, so a result of 0 proves that the call stored it,
    // also when it fails.
    std::uint16_t kind = 99;
    EXPECT_EQ(CXBootItem::GetMediaType(c.name, kind), c.result) << plat::toUtf8(c.name);
    EXPECT_EQ(kind, c.kind) << plat::toUtf8(c.name);
  }
  BootTree tree;
  tree.dir.write(L"p_Res/boot/a.bmp", "base");
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp") + Record("UP", "..\\escape.bmp"))), VKT_SUCCESS);
  // The empty delta file gives the item a delta side without a picture of its own, so the active
  // lookup has to fall back to the base folder.
  ASSERT_EQ(tree.Load(File("", true), L"d/project/boot/Logo_delta.xml"), VKT_SUCCESS);
  std::wstring found;
  ASSERT_EQ(tree.item->GetMediaFullFileName(Side::Active, L"A", found), VKT_SUCCESS);
  EXPECT_EQ(found, tree.dir.file(L"p_Res/boot/a.bmp"));
  // The file is really placed where "..\escape.bmp" would lead from the boot folder, so the
  // refusal below is due to the path leaving that folder and not to a missing file.
  tree.dir.write(L"p_Res/escape.bmp", "outside");
  EXPECT_NE(tree.item->GetMediaFullFileName(Side::Active, L"UP", found), VKT_SUCCESS);
}

}  // namespace xbootitem_test
