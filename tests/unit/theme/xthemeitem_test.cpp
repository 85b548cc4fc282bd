// The theme item: its file in both forms, the load messages, and the
// editor's commands driven through the client calls.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "client/client.h"
#include "client/client_calls_vdd_theme.h"
#include "libcommon/client_state.h"
#include "model/theme/xthemeitem.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

std::string record(const std::string& id, const std::string& path, const std::string& file,
                   const std::string& hpath = "", const std::string& hfile = "",
                   const std::vector<std::string>& options = {}) {
  return vkt_test::themeRecord(id, path, file, hpath, hfile, options);
}
std::string itemFile(const std::string& lists, bool delta = false) { return vkt_test::themeItemFile(lists, delta); }
std::string recordList(const std::string& theme, const std::string& build, const std::string& records) {
  return vkt_test::themeRecordList(theme, build, records);
}

// Builds one entry of a change list. The value initialisation zeroes whatever is not set here.
// Depending on the action, the tests name an existing record in id or pass a new ID, a source file
// or an option in value, which has room for 1024 characters.
_VKT_THEME_SYNCINFO change(std::uint32_t action, const std::wstring& id, const std::wstring& value, int mode) {
  _VKT_THEME_SYNCINFO entry{};
  entry.action = action;
  plat::copyToField(entry.id, 256, id);
  plat::copyToField(entry.value, 1024, value);
  entry.text3[0] = static_cast<WCHAR>(mode);
  return entry;
}

// Fixture around one item, "rs_list". load() writes its text to the same path each time and puts a
// new item in place of the last, so a test may load more than once; messages of earlier loads stay
// collected. Changes go through the ThemeItem client calls, and results are read back through
// these or as the text the item would write.
class ThemeItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
  }
  // Stopping on errors is a setting of the client and not of the item, so it is put back here even
  // when the test that turns it on fails early.
  void TearDown() override { Client_setStopOnError(false); }
  // Loads the item file text as the item "rs_list".
  VKT_RESULT load(const std::string& text) {
    file = dir.write(L"prj/project/theme/rs_list.xml", text);
    item = std::make_unique<CXThemeItem>(kPath, &context);
    // The result goes back to the test instead of being asserted, since some tests expect the load
    // to fail.
    return item->Load(file);
  }
  std::vector<std::wstring> ids(const std::wstring& theme) {
    std::vector<std::wstring> list;
    EXPECT_EQ(ThemeItem_getRecordList(item.get(), kPath, theme, list), VKT_SUCCESS);
    return list;
  }
  static constexpr const wchar_t* kPath = L"\\Solution\\default\\Common\\theme\\rs_list";
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
  _VKT_FILE_CONTEXT context;
  std::wstring file;
  std::unique_ptr<CXThemeItem> item;
};

TEST_F(ThemeItemTest, LoadSortsTheRecordsAndASaveKeepsThemeBuildAndValues) {
  // The options stand in reverse order and the ampersand is escaped, so the save below shows that
  // options are sorted and that the escape is written again.
  const std::string a = record("a", ".\\sub", "a&amp;b.rs", ".\\inc", "a.h", {"OPT_B", "OPT_A"});
  ASSERT_EQ(load(itemFile(recordList("night", "false", record("b", "", "b.rs") + record("B", "", "B.rs") + a))),
            VKT_SUCCESS);
  // The order goes by character code, capitals first: B is 0x42, a is 0x61 and b is 0x62. An order
  // blind to case would put a first.
  EXPECT_EQ(ids(L"night"), (std::vector<std::wstring>{L"B", L"a", L"b"}));
  ASSERT_EQ(ThemeItem_save(item.get(), kPath), VKT_SUCCESS);
  const std::string saved = dir.read(L"prj/project/theme/rs_list.xml");
  EXPECT_EQ(saved, itemFile(recordList("night", "false",
                                       record("B", "", "B.rs") +
                                           record("a", ".\\sub", "a&amp;b.rs", ".\\inc", "a.h", {"OPT_A", "OPT_B"}) +
                                           record("b", "", "b.rs"))));
  // Reloading gives equal records: a second item writes the same bytes.
  CXThemeItem again(kPath, &context);
  // The file now holds the saved text, already in order, so loading and writing it must change
  // nothing.
  ASSERT_EQ(again.Load(file), VKT_SUCCESS);
  EXPECT_EQ(again.BuildFileText(CXThemeItem::Form::kBase), saved);
  _VKT_THEME_RECORD info{};
  // The ID goes in through the same structure that the answer comes back in.
  plat::copyToField(info.id, 256, L"a");
  ASSERT_EQ(ThemeItem_getRecord(&again, kPath, L"night", info), VKT_SUCCESS);
  // The stored path .\sub is taken below the base folder prj with its backslash turned into a
  // slash, and the escaped ampersand is read as a plain one.
  EXPECT_EQ(plat::fromField(info.baseFile, 512), dir.file(L"prj/sub/a&b.rs"));
  EXPECT_EQ(plat::fromField(info.baseHeader, 512), dir.file(L"prj/inc/a.h"));
}

// A second record of an ID is kept as read and written back after the record
// it repeats (in a file out of ID order too, so the next load takes the same
// one of the two); the item then does not build.
TEST_F(ThemeItemTest, ADuplicateIdIsReportedAndKeptAsReadUnlessLoadingStopsOnErrors) {
  const std::string second = record("a", "", "second.rs");
  const std::string text = itemFile(recordList("default", "true", record("a", "", "first.rs") + second));
  ASSERT_EQ(load(text), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"[Error][rs_list]: : Duplicate resource a.\r\n"));
  // The load answers success, so only the message and this flag tell that a record was not taken
  // in.
  EXPECT_TRUE(item->HasUnloadedParts());
  EXPECT_EQ(item->BuildFileText(CXThemeItem::Form::kBase), text);
  // Here the IDs come as z, b, z. Sorting moves b to the front, and the repeated z still has to
  // land behind the first one.
  ASSERT_EQ(load(itemFile(recordList("default", "true",
                                     record("z", "", "z.rs") + record("b", "", "b.rs") + record("z", "", "again.rs")))),
            VKT_SUCCESS);
  EXPECT_EQ(item->BuildFileText(CXThemeItem::Form::kBase),
            itemFile(recordList("default", "true",
                                record("b", "", "b.rs") + record("z", "", "z.rs") + record("z", "", "again.rs"))));
  // With this setting on, the very text that loaded above is refused.
  Client_setStopOnError(true);
  EXPECT_EQ(load(text), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(ThemeItemTest, ARecordWithoutHeaderFileFailsTheLoad) {
  // The hpath element is present though empty, while the hfile element is absent altogether.
  // Unlike a duplicate ID, this fails the load without the stop setting being turned on.
  const std::string broken = "\t\t<record>\r\n\t\t\t<id>x</id>\r\n\t\t\t<path></path>\r\n\t\t\t<file>x.rs</file>\r\n"
                             "\t\t\t<hpath></hpath>\r\n\t\t</record>\r\n";
  EXPECT_EQ(load(itemFile(recordList("default", "true", broken))), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(ThemeItemTest, EachThemeKeepsItsNameOnSaveAndAThemeReadTwiceMerges) {
  // The second "default" list brings one new record, b, and one ID that is already taken, a.
  ASSERT_EQ(load(itemFile(recordList("default", "true", record("a", "", "a.rs")) +
                          recordList("night", "false", record("n", "", "n.rs")) +
                          recordList("default", "true", record("b", "", "b.rs") + record("a", "", "again.rs")))),
            VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"Duplicate resource a."));
  std::vector<std::wstring> themes;
  ASSERT_EQ(ThemeItem_getThemeList(item.get(), kPath, themes), VKT_SUCCESS);
  // Both lists of "default" count as one theme, which keeps the place of the first.
  EXPECT_EQ(themes, (std::vector<std::wstring>{L"default", L"night"}));
  // An empty theme name lists the themes in list order, not name order.
  EXPECT_EQ(ids(L""), (std::vector<std::wstring>{L"a", L"b", L"n"}));
  // The second "a" is kept and written back after the record it followed.
  EXPECT_EQ(item->BuildFileText(CXThemeItem::Form::kBase),
            itemFile(recordList("default", "true",
                                record("a", "", "a.rs") + record("b", "", "b.rs") + record("a", "", "again.rs")) +
                     recordList("night", "false", record("n", "", "n.rs"))));
}

TEST_F(ThemeItemTest, ACustomizeFileOverlaysValuesAndSavesOnlyCustomizedRecords) {
  ASSERT_EQ(load(itemFile(recordList("night", "false", record("a", ".\\rs", "a.rs", ".\\h", "a.h") +
                                                           record("b", ".\\rs", "b.rs")))),
            VKT_SUCCESS);
  // The customize file changes a, says nothing of b, and names a record zz and a theme "other"
  // that the base does not have.
  const std::wstring delta =
      dir.write(L"cust/project/theme/rs_list.xml",
                itemFile(recordList("night", "true",
                                    "\t\t<record>\r\n\t\t\t<id>a</id>\r\n\t\t\t<path>.\\c</path>\r\n"
                                    "\t\t\t<file>c.rs</file>\r\n\t\t\t<hpath></hpath>\r\n\t\t\t<hfile>a.h</hfile>\r\n"
                                    "\t\t</record>\r\n" +
                                        record("zz", "", "zz.rs")) +
                             recordList("other", "true", ""),
                         true));
  // A second Load on the same item lays the customize file over the base. The base has to be
  // loaded first, since the customize records are looked up in it and those without a match are
  // reported.
  ASSERT_EQ(item->Load(delta), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"[Error][rs_list]: : Can not find rs resource zz.\r\n"));
  EXPECT_TRUE(messages.Has(L"[Error][rs_list]: : Can not find theme resource other.\r\n"));
  // With a customize file loaded, Save writes that file. Record b has no values of its own there
  // and is not written, and the empty hpath of a stays empty instead of taking the base's .\h.
  ASSERT_EQ(item->Save(), VKT_SUCCESS);
  // The record without its base and the list without its theme are kept as read.
  EXPECT_EQ(dir.read(L"cust/project/theme/rs_list.xml"),
            itemFile(recordList("night", "true", record("a", ".\\c", "c.rs", "", "a.h") + record("zz", "", "zz.rs")) +
                         recordList("other", "true", ""),
                     true));
  EXPECT_TRUE(item->HasUnloadedParts());
  // The base file is left as it was.
  EXPECT_NE(dir.read(L"prj/project/theme/rs_list.xml").find("build=\"false\""), std::string::npos);
}

TEST_F(ThemeItemTest, ListRepliesWriteTheirCountAndAskForTheSizeTheyNeed) {
  ASSERT_EQ(load(itemFile(recordList("default", "true",
                                     record("a", "", "a.rs") + record("b", "", "b.rs") + record("c", "", "c.rs")))),
            VKT_SUCCESS);
  auto request = vkt_test::makeRequest(0x050B0004, kPath);
  std::vector<std::uint8_t> reply(40);
  EXPECT_EQ(item->ExcueteCMD(request.get(), reply.data(), 40), VKT_ERR_BUFFER_TOO_SMALL);
  _VKT_CMD_REPLY header;
  // The size and the count are filled in although the call fails, so a caller can read them from
  // the header, make the buffer large enough and ask again.
  std::memcpy(&header, reply.data(), sizeof header);
  EXPECT_EQ(header.bytesNeeded, 6184u);
  EXPECT_EQ(header.recordCount, 3u);
  // An absent ID answers success with every field empty.
  _VKT_THEME_RECORD info{};
  plat::copyToField(info.id, 256, L"missing");
  ASSERT_EQ(ThemeItem_getRecord(item.get(), kPath, L"default", info), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(info.id, 256), L"");
  EXPECT_EQ(plat::fromField(info.baseFile, 512), L"");
  // An unknown theme is an error, unlike an unknown ID in a known theme.
  EXPECT_EQ(ThemeItem_getRecord(item.get(), kPath, L"none", info), VKT_ERR_UNSUCCESSFUL);
  // The word 0x050B0001 is no command of the item.
  auto unknown = vkt_test::makeRequest(0x050B0001, kPath);
  EXPECT_EQ(item->ExcueteCMD(unknown.get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(ThemeItemTest, AChangeListStopsAtItsFirstFailingEntry) {
  ASSERT_EQ(load(itemFile(recordList("default", "true", record("a", "", "a.rs")))), VKT_SUCCESS);
  // The entries run in order: n1 is added, removing the absent ID fails, and n2 is not reached.
  EXPECT_EQ(ThemeItem_syncRecord(item.get(), kPath, L"default",
                                 {change(1, L"", L"n1", 1), change(3, L"missing", L"", 1), change(1, L"", L"n2", 1)}),
            VKT_ERR_UNSUCCESSFUL);
  // Nothing is rolled back: n1, added before the failure, stays.
  EXPECT_EQ(ids(L"default"), (std::vector<std::wstring>{L"a", L"n1"}));
}

TEST_F(ThemeItemTest, ChangesSetSourcesOptionsAndAddOnlyNewIds) {
  ASSERT_EQ(load(itemFile(recordList("default", "true", record("a", ".\\rs", "a.rs")))), VKT_SUCCESS);
  const std::wstring option(600, L'X');
  // The entries give a a new source, add an ID that exists already, give a an option and add
  // "fresh". The second one changes nothing and yet does not stop the list.
  ASSERT_EQ(ThemeItem_syncRecord(item.get(), kPath, L"default",
                                 {change(7, L"a", dir.file(L"prj/sub/a.rs"), 1), change(1, L"", L"a", 1),
                                  change(10, L"a", option, 1), change(1, L"", L"fresh", 1)}),
            VKT_SUCCESS);
  EXPECT_EQ(ids(L"default"), (std::vector<std::wstring>{L"a", L"fresh"}));
  std::string text = item->BuildFileText(CXThemeItem::Form::kBase);
  // The full path below prj is stored as a path relative to the base folder, with the file name
  // apart.
  EXPECT_NE(text.find("<path>.\\sub</path>\r\n\t\t\t<file>a.rs</file>"), std::string::npos) << text;
  // The option travels whole: longer than the value field the client once had.
  std::deque<std::wstring> options;
  ASSERT_EQ(ThemeItem_getRecordCO(item.get(), kPath, Side::Base, L"default", L"a", options), VKT_SUCCESS);
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0], option);
  // A new theme gets its group under its own name, built.
  ASSERT_EQ(ThemeItem_syncRecord(item.get(), kPath, L"dark", {change(2, L"", L"d", 1)}), VKT_SUCCESS);
  text = item->BuildFileText(CXThemeItem::Form::kBase);
  EXPECT_NE(text.find("<record_list theme=\"dark\" build=\"true\">"), std::string::npos) << text;
}

TEST_F(ThemeItemTest, ADeleteRemovesTheIdOfExactlyThatCase) {
  ASSERT_EQ(load(itemFile(recordList("default", "true", record("B", "", "B.rs") + record("b", "", "b.rs")))),
            VKT_SUCCESS);
  // Two IDs that differ only in case are two records, and the delete must not take the first that
  // matches loosely.
  ASSERT_EQ(ThemeItem_syncRecord(item.get(), kPath, L"default", {change(3, L"b", L"", 1)}), VKT_SUCCESS);
  EXPECT_EQ(ids(L"default"), (std::vector<std::wstring>{L"B"}));
  _VKT_THEME_RECORD info{};
  plat::copyToField(info.id, 256, L"B");
  // The lookup keeps to the case as well: it finds the record that was left.
  ASSERT_EQ(ThemeItem_getRecord(item.get(), kPath, L"default", info), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(info.id, 256), L"B");
}

}  // namespace
