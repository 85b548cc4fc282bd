// The image item: its files and order, the type map, the record replies,
// change lists with their media files, and rename.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "libcommon/comm_image_group.h"
#include "model/media/ximageitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/media/image_test_support.h"

namespace ximageitem_test {

using namespace image_test;

// Builds one change for Sync. The struct is zeroed first, so fields not set here stay empty, and
// the side defaults to "1", the base side; "2" stands for the delta side.
_VKT_IMAGE_SYNCINFO Entry(std::uint32_t action, const std::wstring& id, const std::wstring& value,
                          const std::wstring& side = L"1") {
  _VKT_IMAGE_SYNCINFO e{};
  e.action = action;
  plat::copyToField(e.id, 256, id);
  plat::copyToField(e.text1, 256, value);
  plat::copyToField(e.text3, 256, side);
  return e;
}

// Each record in these replies carries an options block that the receiver has to release with
// free, which accepts null as well. The record is copied out with memcpy because the byte buffer
// promises no alignment for the struct. Call it only on replies made of _VKT_IMAGE_RECORDINFO, and
// once per reply, or the same block is freed twice.
void FreeOptions(std::vector<std::uint8_t>& reply) {
  for (std::uint64_t i = 0; i < vktReplyHeader(reply.data())->recordCount; ++i) {
    _VKT_IMAGE_RECORDINFO info;
    std::memcpy(&info, vktReplyRecords(reply.data()) + i * sizeof(info), sizeof(info));
    std::free(info.options);
  }
}

// The source uses a form the item reads but does not write. Loading folds the path element into
// the file names in upper case, so common and a.bmp become COMMON\a.bmp, and saving drops the
// empty if_compile_option and adds text_id, ec and compile_option with their defaults. Escaped
// characters in the description must survive the round trip.
TEST(ImageItemFile, BaseFileIsWrittenInItsOwnFormAndAnUnchangedSaveWritesNothing) {
  ImageTree tree;
  const std::string source = File(List(
      "common", 0,
      "\t\t<record>\r\n\t\t\t<id>LOGO</id>\r\n\t\t\t<path>common</path>\r\n\t\t\t<file_list>\r\n"
      "\t\t\t\t<file if_compile_option=\"FEATURE_X\">a.bmp</file>\r\n\t\t\t\t<file>b.bmp</file>\r\n"
      "\t\t\t\t<file if_compile_option=\"\">c.bmp</file>\r\n\t\t\t</file_list>\r\n"
      "\t\t\t<description>a &lt; b &amp; c</description>\r\n\t\t</record>\r\n"));
  ASSERT_EQ(tree.Load(source), VKT_SUCCESS);
  // The record's single file value is the first entry without a compile option: a.bmp is tied to
  // FEATURE_X, so b.bmp is taken, ahead of c.bmp.
  EXPECT_EQ(tree.Attr(L"LOGO", Side::Base, L"file"), L"COMMON\\b.bmp");
  const std::string expected = File(List(
      "common", 0,
      "\t\t<record>\r\n\t\t\t<id>LOGO</id>\r\n\t\t\t<file_list>\r\n"
      "\t\t\t\t<file if_compile_option=\"FEATURE_X\">COMMON\\a.bmp</file>\r\n\t\t\t\t<file>COMMON\\b.bmp</file>\r\n"
      "\t\t\t\t<file>COMMON\\c.bmp</file>\r\n\t\t\t</file_list>\r\n\t\t\t<text_id></text_id>\r\n"
      "\t\t\t<description>a &lt; b &amp; c</description>\r\n\t\t\t<ec>false</ec>\r\n"
      "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n"));
  const std::wstring copy = tree.dir.file(L"p/project/image/Copy.xml");
  ASSERT_EQ(tree.item->_SaveBase(copy), VKT_SUCCESS);
  EXPECT_EQ(tree.dir.read(L"p/project/image/Copy.xml"), expected);
  // The time is taken after the first write, so a second write of identical text would still show
  // up as a changed time.
  const auto time = plat::modificationTime(copy);
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  EXPECT_EQ(plat::modificationTime(copy), time);
}

// The base file holds b, a, B and the delta puts b after B. Without sorting, that gives a, B, b.
// With sorting, code units decide, B (66), a (97), b (98), and the anchor has no effect. With
// GROUP=1 as well, b stands directly behind its anchor in the otherwise sorted list.
TEST(ImageItemFile, OrderFollowsTheSortAndGroupSettings) {
  struct Case {
    std::string ini;
    std::vector<std::wstring> order;
  } cases[] = {
      {"[FEATURE]\r\n", {L"a", L"B", L"b"}},
      {"[FEATURE]\r\nSORT_RESOURCE=1\r\n", {L"B", L"a", L"b"}},
      {"[FEATURE]\r\nSORT_RESOURCE=1\r\n[IMAGE]\r\nGROUP=1\r\n", {L"B", L"b", L"a"}},
  };
  for (const Case& c : cases) {
    // The settings are handed over when the tree is built, so each case needs a tree of its own.
    ImageTree tree(c.ini);
    ASSERT_EQ(tree.Load(File(List("common", 0, Record("b", "b.bmp") + Record("a", "a.bmp") + Record("B", "c.bmp")))),
              VKT_SUCCESS);
    ASSERT_EQ(tree.Load(File(List("common", 0, Record("b", "d.bmp", "\t\t<record flag=\"delta\" insert_after=\"B\">\r\n")),
                             true),
                        L"d/project/image/Main.xml"),
              VKT_SUCCESS);
    EXPECT_EQ(tree.Ids(), c.order) << c.ini;
  }
}

// Two outcomes are told apart. Three lists that all start at 0 are given new codes with a message
// and the load succeeds, while common at 0 and menu at 50 make the load fail.
TEST(ImageItemFile, StartCodesAreFixedUpOrRefused) {
  ImageTree tree;
  vkt_test::UiMessages messages;
  ASSERT_EQ(tree.Load(File(List("common", 0) + List("theme", 0) + List("install", 0))), VKT_SUCCESS);
  EXPECT_EQ(tree.item->GetTypeMap(), (CXImageItem::TypeMap{{L"common", 0}, {L"install", 3000}, {L"theme", 4000}}));
  EXPECT_TRUE(messages.Has(L"and change the start code values! "));
  // The new codes exist only in memory after the load. The save has to carry them into the file,
  // or the next load would meet the same clash.
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  EXPECT_NE(tree.dir.read(L"p/project/image/Main.xml").find("<record_list type=\"theme\" start=\"4000\">"),
            std::string::npos);

  // With 100 codes to a type, common covers 0 to 99 and menu's 50 falls inside. The refused load
  // must leave the type map empty, not half filled.
  ImageTree overlap;
  EXPECT_EQ(overlap.Load(File(List("common", 0) + List("menu", 50))), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(overlap.item->GetTypeMap().empty());
}

// The walk over the record lists is shared with the melody item: a list
// without its "start" stops the load naming what is missing; the records of
// every other list load.
TEST(ImageItemFile, ARecordListWithoutItsStartFailsTheLoadAndEveryOtherListLoadsItsRecords) {
  // The list is written out by hand because List takes a start code, and this case needs the
  // attribute to be absent.
  ImageTree broken;
  vkt_test::UiMessages messages;
  EXPECT_EQ(broken.Load(File("\t<record_list type=\"common\">\r\n\t</record_list>\r\n")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"A <record_list> has no \"start\" attribute."));

  // The counterpart with two complete lists shows that the walk goes on past the first list: B is
  // found only if the second one was read too.
  ImageTree tree;
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp")) + List("theme", 4000, Record("B", "b.bmp")))),
            VKT_SUCCESS);
  EXPECT_EQ(tree.item->GetTypeMap(), (CXImageItem::TypeMap{{L"common", 0}, {L"theme", 4000}}));
  EXPECT_NE(tree.item->GetRecord(L"A"), nullptr);
  EXPECT_NE(tree.item->GetRecord(L"B"), nullptr);
}

// The delta disables B. The plain list still counts it and gives 3, while the base and active
// replies leave it out and give 2.
TEST(ImageItemCommands, RepliesListTheRecordsOfEachMode) {
  ImageTree tree;
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp") + Record("B", "b.bmp") + Record("C", "c.bmp")))),
            VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("B", "b.bmp", kDisable)), true), L"d/project/image/Main.xml"),
            VKT_SUCCESS);
  // Fetches one reply and returns its record count. The record replies own option blocks that must
  // be freed here; the plain list reply is not read as _VKT_IMAGE_RECORDINFO, so FreeOptions must
  // not touch it.
  auto count = [&](std::uint32_t word) {
    std::vector<std::uint8_t> reply(65536);
    EXPECT_EQ(tree.Command(word, reply), VKT_SUCCESS);
    const auto n = vktReplyHeader(reply.data())->recordCount;
    if (word != VKT_CMD_IMAGEITEM_RECORD_LIST) FreeOptions(reply);
    return n;
  };
  EXPECT_EQ(count(VKT_CMD_IMAGEITEM_RECORD_LIST), 3u);
  EXPECT_EQ(count(VKT_CMD_IMAGEITEM_RECORDS_BASE), 2u);
  EXPECT_EQ(count(VKT_CMD_IMAGEITEM_RECORDS_ACTIVE), 2u);
  std::vector<std::uint8_t> big(65536);
  // Asking for the disabled B by name fails instead of returning an empty record. The next two
  // command words are refused in the same way.
  EXPECT_EQ(tree.Command(VKT_CMD_IMAGEITEM_RECORD_ACTIVE, big, L"B"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.Command(0x05030001, big), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.Command(0x05030002, big), VKT_ERR_UNSUCCESSFUL);

  // Two active records, A and C, plus 40 bytes make up the whole reply. The item must accept a
  // buffer of exactly this size and refuse one that is a single byte shorter.
  const std::size_t exact = 2 * sizeof(_VKT_IMAGE_RECORDINFO) + 40;
  std::vector<std::uint8_t> fits(exact);
  ASSERT_EQ(tree.Command(VKT_CMD_IMAGEITEM_RECORDS_ACTIVE, fits), VKT_SUCCESS);
  _VKT_IMAGE_RECORDINFO info;
  std::memcpy(&info, vktReplyRecords(fits.data()), sizeof(info));
  EXPECT_EQ(plat::fromField(info.typeName, 256), L"common");
  EXPECT_EQ(info.type, 4u);
  FreeOptions(fits);
  std::vector<std::uint8_t> shorter(exact - 1);
  EXPECT_EQ(tree.Command(VKT_CMD_IMAGEITEM_RECORDS_ACTIVE, shorter), VKT_ERR_BUFFER_TOO_SMALL);
  // The header is filled in even when the reply does not fit, so a caller can allocate bytesNeeded
  // and ask again.
  EXPECT_EQ(vktReplyHeader(shorter.data())->bytesNeeded, exact);
  // Room for one record alone is too little, as the 40 extra bytes count for a single-record reply
  // as well.
  std::vector<std::uint8_t> small(sizeof(_VKT_IMAGE_RECORDINFO));
  EXPECT_EQ(tree.Command(VKT_CMD_IMAGEITEM_RECORD_BASE, small, L"A"), VKT_ERR_BUFFER_TOO_SMALL);
}

// Sends one type-map command with its list argument.
template <typename Entry>
VKT_RESULT TypeCommand(ImageTree& tree, std::uint32_t word, const std::vector<Entry>& entries) {
  // The request holds only a pointer to the entries and their count, so the vector must live until
  // ExcueteCMD returns. Here it belongs to the caller and outlasts the call.
  auto request = core_test::MakeRequest(word, tree.item->GetFullName());
  request->argCount = static_cast<std::uint32_t>(entries.size());
  vktSetArgPointer(*request, entries.data());
  std::vector<std::uint8_t> reply(65536);
  return tree.item->ExcueteCMD(request.get(), reply.data(), 65536);
}

// The zeroed struct leaves the remaining fields empty; the type commands in these tests need just
// the name and the start code.
_VKT_IMAGE_TYPEINFO Type(const std::wstring& name, std::uint32_t start) {
  _VKT_IMAGE_TYPEINFO t{};
  plat::copyToField(t.typeName, 256, name);
  t.startCode = start;
  return t;
}

// The group size is the number of codes reserved for a type from its start code on. The test first
// checks how that size is read, then how adding and renaming types respects it.
TEST(ImageItemTypes, RangesMayNotOverlapAndRenamesReachEverySide) {
  struct GroupCase {
    const char* ini;
    std::int64_t size;
  } groups[] = {{"[IMAGE]\r\nGROUP=50\r\n", 50}, {"[IMAGE]\r\nGROUP=1\r\n", 1}, {"[IMAGE]\r\nGROUP=0\r\n", 100},
                {"[IMAGE]\r\nGROUP=\r\n", 100},  {"[IMAGE]\r\nGROUP=abc\r\n", 100}, {"[FEATURE]\r\n", 100}};
  // Zero, an empty value, text that is no number and a missing section all fall back to 100, while
  // 1 and 50 are taken as given.
  for (const GroupCase& g : groups) {
    // commImageTypeGroupSize takes no argument, so the tree has to be alive during the call for
    // its settings to apply.
    ImageTree tree(g.ini);
    EXPECT_EQ(commImageTypeGroupSize(), g.size) << g.ini;
  }

  ImageTree tree;
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp")) + List("install", 1000, Record("I", "i.bmp")))),
            VKT_SUCCESS);
  // Adding a name that exists moves its start code instead of failing: common goes from 0 to 300.
  EXPECT_EQ(TypeCommand(tree, VKT_CMD_IMAGEITEM_ADD_TYPES, std::vector{Type(L"common", 300)}), VKT_SUCCESS);
  EXPECT_EQ(tree.item->_getStartCode(L"common"), 300);
  // The range of common is now 300 to 399, so menu at 350 is refused. Nothing of it may remain,
  // and -1 is the answer for an unknown type.
  EXPECT_EQ(TypeCommand(tree, VKT_CMD_IMAGEITEM_ADD_TYPES, std::vector{Type(L"menu", 350)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.item->_getStartCode(L"menu"), -1);
  // Changing the settings file under a living tree does not change the group size. With 50, menu
  // at 1050 would be free, but install still covers 1000 to 1099 and the add is refused; 1150 lies
  // beyond that range.
  tree.dir.write(L"VKT.INI", "[IMAGE]\r\nGROUP=50\r\n");
  EXPECT_EQ(TypeCommand(tree, VKT_CMD_IMAGEITEM_ADD_TYPES, std::vector{Type(L"menu", 1050)}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(TypeCommand(tree, VKT_CMD_IMAGEITEM_ADD_TYPES, std::vector{Type(L"menu", 1150)}), VKT_SUCCESS);

  // Renaming a type renames it on both sides of every record: A took
  // "install" on both sides, and stays in the renamed list after a reload.
  ASSERT_EQ(tree.Sync({Entry(8, L"A", L"install", L"2")}), VKT_SUCCESS);
  // The update carries the old and the new name together with the start code, here left at 1000.
  // The records refer to their type by name, so the rename has to reach A's delta side too.
  _VKT_IMAGE_TYPEUPDATE update{};
  plat::copyToField(update.oldTypeName, 256, L"install");
  plat::copyToField(update.newTypeName, 256, L"setup");
  update.startCode = 1000;
  ASSERT_EQ(TypeCommand(tree, VKT_CMD_IMAGEITEM_UPDATE_TYPE, std::vector{update}), VKT_SUCCESS);
  EXPECT_EQ(tree.item->GetRecord(L"A")->GetDeltaType(), L"setup");
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  // A fresh tree reads only the saved base file, so finding setup there proves that both the list
  // name and A's place in it were written, not just changed in memory.
  ImageTree again;
  ASSERT_EQ(again.Load(tree.dir.read(L"p/project/image/Main.xml")), VKT_SUCCESS);
  EXPECT_EQ(again.item->GetRecord(L"A")->GetType(Side::Active), L"setup");
  EXPECT_EQ(again.item->_getStartCode(L"setup"), 1000);

  std::vector<WCHAR> name(256);
  plat::copyToField(name.data(), 256, L"setup");
  EXPECT_EQ(TypeCommand(again, VKT_CMD_IMAGEITEM_DELETE_TYPE, std::vector<WCHAR>(name)), VKT_ERR_UNSUCCESSFUL);
}

// A list of changes either applies as a whole or leaves the item as it was. The table checks the
// order of the IDs afterwards, which also shows where a renamed or moved record lands.
TEST(ImageItemSync, ChangeListsApplyAllOrNothing) {
  const std::string base = File(List("common", 0, Record("A1", "a.bmp") + Record("B1", "b.bmp") + Record("C1", "c.bmp") +
                                                      Record("X", "x.bmp")));
  // Action 6 sets a new ID and refiles the record by code unit: B2 goes between B1 and C1, while
  // a1 goes behind C1 because a (97) follows C (67). Action 12 moves a record behind an anchor
  // that is found regardless of case; an unknown anchor changes nothing and still succeeds. In the
  // last case the first entry adds N, and the failure at "missing" must take it out again.
  struct Case {
    const char* name;
    std::vector<_VKT_IMAGE_SYNCINFO> list;
    VKT_RESULT result;
    std::vector<std::wstring> order;
  } cases[] = {
      {"set ID to B2", {Entry(6, L"X", L"B2")}, VKT_SUCCESS, {L"A1", L"B1", L"B2", L"C1"}},
      {"set ID to a1", {Entry(6, L"X", L"a1")}, VKT_SUCCESS, {L"A1", L"B1", L"C1", L"a1"}},
      {"set ID onto another", {Entry(6, L"X", L"B1")}, VKT_ERR_UNSUCCESSFUL, {L"A1", L"B1", L"C1", L"X"}},
      {"move after an unknown anchor", {Entry(12, L"A1", L"zz")}, VKT_SUCCESS, {L"A1", L"B1", L"C1", L"X"}},
      {"move after c1", {Entry(12, L"A1", L"c1")}, VKT_SUCCESS, {L"B1", L"C1", L"A1", L"X"}},
      {"fails at the third entry",
       {Entry(2, L"A1", L"N", L"1"), Entry(9, L"N", L"TXT"), Entry(9, L"missing", L"T"), Entry(9, L"A1", L"T")},
       VKT_ERR_UNSUCCESSFUL,
       {L"A1", L"B1", L"C1", L"X"}},
  };
  // Each case starts from a newly loaded base, so the changes of one cannot alter the order
  // expected by the next.
  for (const Case& c : cases) {
    ImageTree tree;
    ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
    EXPECT_EQ(tree.Sync(c.list), c.result) << c.name;
    EXPECT_EQ(tree.Ids(), c.order) << c.name;
  }

  ImageTree tree;
  ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("B1", "d.bmp", kDelta)), true), L"d/project/image/Main.xml"),
            VKT_SUCCESS);
  // The value is set directly on the delta side, outside any change list, to see whether the
  // following actions keep it.
  tree.item->GetRecord(L"B1")->SetAttribute(Side::Delta, L"rd_flag", L"RGB565");
  ASSERT_EQ(tree.Sync({Entry(5, L"B1", L""), Entry(4, L"B1", L"")}), VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"B1", Side::Delta, L"rd_flag"), L"RGB565");
  EXPECT_EQ(tree.Attr(L"B1", Side::Delta, L"ec"), L"false");
  // Action 3 with side "2" removes only the delta side. The record itself stays, and its base file
  // b.bmp is untouched.
  ASSERT_EQ(tree.Sync({Entry(3, L"B1", L"", L"2")}), VKT_SUCCESS);
  EXPECT_FALSE(tree.item->GetRecord(L"B1")->HasDelta());
  EXPECT_EQ(tree.Attr(L"B1", Side::Base, L"file"), L"b.bmp");
}

// The side of a change arrives as the number in its third text; a number
// that names no side may set no side's value, while the changes that need no
// side (enable, disable) still apply with an empty text.
TEST(ImageItemSync, ASideNumberThatNamesNoSideChangesNoSide) {
  // Neither record has a text ID, description or option, so a value that slips through to either
  // side is visible at the end.
  const std::string base = File(List("common", 0, Record("A1", "a.bmp") + Record("B1", "b.bmp")));
  ImageTree tree;
  ASSERT_EQ(tree.Load(base), VKT_SUCCESS);
  // The numbers cover zero, one too high, a negative one and text that is no number. Adding a
  // record or setting a file fails outright, whereas the three changes in the last list report
  // success and must still write nothing.
  for (const wchar_t* number : {L"0", L"5", L"-1", L"x"}) {
    EXPECT_EQ(tree.Sync({Entry(SYNC_ADD_AFTER, L"A1", L"N", number)}), VKT_ERR_UNSUCCESSFUL) << plat::toUtf8(number);
    EXPECT_EQ(tree.Sync({Entry(SYNC_SET_FILE, L"B1", L"x.bmp", number)}), VKT_ERR_UNSUCCESSFUL);
    ASSERT_EQ(
        tree.Sync({Entry(SYNC_SET_TEXT_ID, L"B1", L"TXT_X", number), Entry(SYNC_ADD_OPTION, L"B1", L"OPT", number),
                   Entry(SYNC_SET_DESCRIPTION, L"B1", L"text", number)}),
        VKT_SUCCESS);
  }
  EXPECT_EQ(tree.Ids(), (std::vector<std::wstring>{L"A1", L"B1"}));
  // No delta file is loaded, so the delta side answers with the base value b.bmp. Both sides are
  // read because a wrong side number could have landed on either.
  for (Side side : {Side::Base, Side::Delta}) {
    EXPECT_EQ(tree.Attr(L"B1", side, L"text_id"), L"");
    EXPECT_EQ(tree.Attr(L"B1", side, L"description"), L"");
    EXPECT_EQ(tree.Attr(L"B1", side, L"file"), L"b.bmp");
  }
  EXPECT_EQ(tree.item->GetRecord(L"B1")->GetCompileOptionCount(Side::Both), 0u);

  // Disabling works with an empty side text, and a valid side in the same list still sets its
  // value, so the check does not block ordinary changes.
  ASSERT_EQ(tree.Sync({Entry(SYNC_DISABLE, L"B1", L"", L""), Entry(SYNC_SET_TEXT_ID, L"A1", L"TXT_A", L"1")}),
            VKT_SUCCESS);
  EXPECT_TRUE(tree.item->GetRecord(L"B1")->IsDisabled());
  EXPECT_EQ(tree.Attr(L"A1", Side::Base, L"text_id"), L"TXT_A");
}

// The four records cover a replaced file, a first file for a record whose picture was missing, and
// a file shared by two records of which one is deleted.
TEST(ImageItemSync, MediaFilesAreCopiedInAndKeptWhileNamed) {
  ImageTree tree;
  tree.dir.write(L"p_Res/image/logo.bmp", "bmp");
  tree.dir.write(L"p_Res/image/shared.bmp", "shared");
  tree.dir.write(L"pick/logo.png", "png");
  tree.dir.write(L"pick/outside.bmp", "outside");
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("L", "logo.bmp") + Record("S1", "shared.bmp") +
                                                 Record("S2", "shared.bmp") + Record("N", "none.bmp")))),
            VKT_SUCCESS);
  // Action 7 receives a full path. The file is copied into the item's media folder and the record
  // keeps only the bare name, so pick/logo.png becomes logo.png.
  ASSERT_EQ(tree.Sync({Entry(7, L"L", tree.dir.file(L"pick/logo.png")),
                       Entry(7, L"N", tree.dir.file(L"pick/outside.bmp")), Entry(3, L"S1", L"")}),
            VKT_SUCCESS);
  EXPECT_EQ(tree.Attr(L"L", Side::Base, L"file"), L"logo.png");
  EXPECT_EQ(tree.dir.read(L"p_Res/image/logo.png"), "png");
  // The former logo.bmp stays on disk although L now names logo.png.
  EXPECT_TRUE(plat::exists(tree.dir.file(L"p_Res/image/logo.bmp")));
  EXPECT_EQ(tree.Attr(L"N", Side::Base, L"file"), L"outside.bmp");
  EXPECT_EQ(tree.dir.read(L"p_Res/image/outside.bmp"), "outside");
  // S1 is gone, but S2 still names shared.bmp, so deleting the record must not delete the file.
  EXPECT_TRUE(plat::exists(tree.dir.file(L"p_Res/image/shared.bmp")));
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);

  // A delta add with its file, saved and read again, stands after its anchor.
  ASSERT_EQ(tree.Load(File(List("common", 0), true), L"d/project/image/Main.xml"), VKT_SUCCESS);
  // This picture already lies in the delta's own media folder, so the record can name it where it
  // is.
  tree.dir.write(L"d_Res/image/new.bmp", "new");
  // The entries run in order: NEW has to be added before its file and type can be set. All three
  // use side "2", which keeps the record out of the base file.
  ASSERT_EQ(tree.Sync({Entry(2, L"L", L"NEW", L"2"), Entry(7, L"NEW", tree.dir.file(L"d_Res/image/new.bmp"), L"2"),
                       Entry(8, L"NEW", L"common", L"2")}),
            VKT_SUCCESS);
  ASSERT_EQ(tree.item->Save(), VKT_SUCCESS);
  // The saved texts are copied into a second tree and loaded base first, then delta, because NEW
  // is placed relative to L from the base. S1 is missing from the result, as it was deleted before
  // the save.
  ImageTree again;
  again.dir.write(L"p/project/image/Main.xml", tree.dir.read(L"p/project/image/Main.xml"));
  ASSERT_EQ(again.item->Load(again.dir.file(L"p/project/image/Main.xml")), VKT_SUCCESS);
  ASSERT_EQ(again.Load(tree.dir.read(L"d/project/image/Main.xml"), L"d/project/image/Main.xml"), VKT_SUCCESS);
  EXPECT_EQ(again.Ids(), (std::vector<std::wstring>{L"L", L"NEW", L"S2", L"N"}));
}

// A rename moves the XML file along with the name. When it is refused, both the item's name and
// the file already at the target must be unchanged.
TEST(ImageItemFile, RenameNeverReplacesAFile) {
  ImageTree tree;
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp")))), VKT_SUCCESS);
  ASSERT_EQ(tree.item->Rename(L"Icons"), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(tree.dir.file(L"p/project/image/Icons.xml")));
  EXPECT_FALSE(plat::exists(tree.dir.file(L"p/project/image/Main.xml")));
  tree.dir.write(L"p/project/image/Taken.xml", "x");
  // Taken is refused because such a file exists, and .. because it would name a folder instead of
  // a file.
  for (const std::wstring name : {L"Taken", L".."}) {
    EXPECT_EQ(tree.item->Rename(name), VKT_ERR_UNSUCCESSFUL);
    EXPECT_EQ(tree.item->GetName(), L"Icons");
  }
  EXPECT_EQ(tree.dir.read(L"p/project/image/Taken.xml"), "x");
}

}  // namespace ximageitem_test
