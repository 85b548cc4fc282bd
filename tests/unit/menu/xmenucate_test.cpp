// The menu category: the soft-key table in its file and through its
// commands, the label header build and clean, and the next-phase files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_menu_plmn.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "libcommon/xmldom.h"
#include "model/menu/xmenucate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

const std::wstring kCate = L"\\Solution\\system\\global\\menu";

// The AP and the name are what the label ID is made from; the other attributes are fixed filler
// that the tests here do not vary.
std::string node(const std::string& name, const std::string& ap) {
  return "<node name=\"" + name + "\" skl=\"OK\" skm=\"\" skr=\"Back\" textid=\"\" ap=\"" + ap +
         "\" lock=\"false\" lockinfo=\"\"></node>\r\n";
}
std::string itemFile(const std::string& nodes) {
  return "<xmenu>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" + nodes + "</xdata>\r\n</xmenu>\r\n";
}
// `skfun` is the text of the entire soft-key list, so passing nothing makes a file without the
// list. The result also serves as the expected bytes after a save, so its line ends and missing
// indentation must match what Save writes.
std::string cateFile(const std::string& skfun, const std::vector<std::string>& items) {
  std::string text = "<xmenu_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n" + skfun + "<item_list>\r\n";
  for (const std::string& item : items) text += "<item>" + item + "</item>\r\n";
  return text + "</item_list>\r\n</xdata>\r\n</xmenu_cate>\r\n";
}
const std::string kSoftKeys =
    "<skfun_list>\r\n<skfun value=\"1\">OK</skfun>\r\n<skfun value=\"2\">Back</skfun>\r\n</skfun_list>\r\n";

class MenuCateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both contexts are cleared before their fields are filled, so the folders a test does not set
    // are empty strings and not leftover memory.
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    std::memset(build.get(), 0, sizeof *build);
    // The three output folders differ, so a test can tell which of them a build wrote to or a
    // clean emptied.
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    plat::copyToField(build->dataSectionFolder, 512, dir.file(L"src"));
    plat::copyToField(build->dataFolder, 512, dir.file(L"hdr"));
    // The build fills the markers in this template. Without the file it fails, as one of the tests
    // below checks by removing it.
    dir.write(L"Template/zel_menulabel_H.tmp",
              "/* ####HEADER_FILE_NAME#### ####VKT_VERSION####;####VKT_FILE_GENTIME####*/\r\n"
              "#define N ####VKT_MENU_LABEL_NUM####\r\nenum {\r\n####VKT_MENU_LABEL_ENUM####\r\n};\r\n");
  }
  // The mode is static, so a test that turned it on would otherwise change the tests that run
  // after it.
  void TearDown() override { CXSolution::SetTW3Mode(false); }
  // The category file with the soft keys and the items (name, file text).
  std::unique_ptr<CXMenuCate> load(const std::string& skfun,
                                   const std::vector<std::pair<std::string, std::string>>& items,
                                   VKT_RESULT expected = VKT_SUCCESS) {
    std::vector<std::string> names;
    for (const auto& [name, text] : items) {
      // The item files are on disk before the category is loaded. An item's name in the category
      // file is its file name without the extension.
      dir.write(L"prj/project/menu/" + plat::fromUtf8(name) + L".xml", text);
      names.push_back(name);
    }
    file = dir.write(L"prj/project/menu.xml", cateFile(skfun, names));
    auto cate = std::make_unique<CXMenuCate>(kCate.c_str(), &context);
    // This has to be an EXPECT: the ASSERT macros return without a value, which does not compile
    // in a function that returns the category.
    EXPECT_EQ(cate->Load(file), expected);
    return cate;
  }
  std::wstring buildError() {
    std::wstring text;
    // The error text is read through a static function and not from the category, so a test asks
    // for it right after the build that failed.
    CXResBase::GetBuildErrorText(text);
    return text;
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::wstring file;
  vkt_test::UiMessages messages;
};

TEST_F(MenuCateTest, TheFirstSoftKeyOfANameLoadsAndTheOthersAreKeptInPlace) {
  // Of the four entries two load: the first OK and Back. The second OK repeats a name and the last
  // one has no value, so both are kept unread, each with its own message.
  const std::string table =
      "<skfun_list>\r\n<skfun value=\"1\">OK</skfun>\r\n<skfun value=\"9\">OK</skfun>\r\n"
      "<skfun value=\"a&amp;b\">Back</skfun>\r\n<skfun>NoValue</skfun>\r\n</skfun_list>\r\n";
  auto cate = load(table, {});
  std::vector<std::wstring> names;
  ASSERT_EQ(MenuCate_getSKFunNameList(cate.get(), kCate, names), VKT_SUCCESS);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"OK", L"Back"}));
  std::wstring value;
  // The value is 1 from the first OK, not 9 from the repeated one.
  ASSERT_EQ(cate->GetSKFunValue(L"OK", value, 512), VKT_SUCCESS);
  EXPECT_EQ(value, L"1");
  EXPECT_EQ(cate->GetSKFunValue(L"NoValue", value, 512), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"Duplicate soft key function OK in " + file));
  EXPECT_TRUE(messages.Has(L"A soft key function in " + file + L" has no name or value."));
  // The entries that did not load are written back where they stood, and a
  // build of the category is refused while they are there.
  EXPECT_FALSE(cate->GetUnloadedItems().empty());
  auto request = vkt_test::makeRequest(VKT_CMD_MENUCATE_BUILD, kCate);
  // The command carries the whole build context as raw bytes in its arguments.
  std::memcpy(request->args, build.get(), sizeof(_VKT_BUILD_CONTEXT));
  EXPECT_EQ(cate->ExcueteCMD(request.get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"did not load; the category is not built."));
  EXPECT_FALSE(plat::exists(dir.file(L"cus/zel_menulabel.h")));
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  // The file equals the input byte for byte, so the two unread entries stand where they were and
  // the ampersand in the value is escaped again.
  EXPECT_EQ(dir.read(L"prj/project/menu.xml"), cateFile(table, {}));
}

TEST_F(MenuCateTest, AnEmptySoftKeyTableIsWrittenAndLoadsAgain) {
  auto cate = load(kSoftKeys, {});
  // Setting no keys must still write the opening and closing list tags. A save that dropped the
  // empty list would produce a file that cannot be loaded again, as the last load here shows.
  ASSERT_EQ(MenuCate_setSKFunList(cate.get(), kCate, {}), VKT_SUCCESS);
  ASSERT_EQ(cate->Save(nullptr), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"prj/project/menu.xml"), cateFile("<skfun_list>\r\n</skfun_list>\r\n", {}));
  auto again = std::make_unique<CXMenuCate>(kCate.c_str(), &context);
  EXPECT_EQ(again->Load(file), VKT_SUCCESS);
  // A file without the list still does not load.
  load("", {}, VKT_ERR_UNSUCCESSFUL);
}

TEST_F(MenuCateTest, SetSoftKeysKeepsTheFirstPlaceAndTheLastValue) {
  auto cate = load(kSoftKeys, {});
  std::vector<_VKT_MENU_SKINFO> list(3);
  // A is given as 1 and later as 3, with B between them. The result is A with 3, then B: the place
  // of the first and the value of the last. Loading a file treats a repeated name the other way
  // and keeps the first value.
  const wchar_t* entries[3][2] = {{L"A", L"1"}, {L"B", L"2"}, {L"A", L"3"}};
  for (std::size_t i = 0; i < 3; ++i) {
    plat::copyToField(list[i].name, 256, entries[i][0]);
    plat::copyToField(list[i].value, 256, entries[i][1]);
  }
  ASSERT_EQ(MenuCate_setSKFunList(cate.get(), kCate, list), VKT_SUCCESS);
  std::vector<_VKT_MENU_SKINFO> back;
  ASSERT_EQ(MenuCate_getSKFunList(cate.get(), kCate, back), VKT_SUCCESS);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(plat::fromField(back[0].name, 256), L"A");
  EXPECT_EQ(plat::fromField(back[0].value, 256), L"3");
  // A short reply answers the bytes needed.
  auto request = vkt_test::makeRequest(VKT_CMD_MENUCATE_GET_SK_LIST, kCate);
  std::vector<std::uint8_t> reply(4096);
  // An entry is two fields of 256 characters, 1024 bytes in all. Two entries plus 40 more bytes
  // need 2088, so a size of 2087 is one byte short. The size needed is still written to the reply
  // header.
  EXPECT_EQ(cate->ExcueteCMD(request.get(), reply.data(), 2 * 1024 + 39), VKT_ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(vktReplyHeader(reply.data())->bytesNeeded, 2 * 1024 + 40u);
}

// ----- the label header ------------------------------------------------------------------------------

TEST_F(MenuCateTest, TheHeaderNumbersEveryNodeOfEveryItemInChildOrder) {
  // The empty item in the middle shows that the numbers run on across items: the first item takes
  // 0 and 1, the second none, and the third 2 to 4, which makes the count 5.
  auto cate = load(kSoftKeys, {{"a", itemFile(node("Main Menu", "MAIN") + node("Settings", "MAIN"))},
                               {"b", itemFile("")},
                               {"c", itemFile(node("Shot", "Camera") + node("Film", "Camera") + node("x", "Game"))}});
  ASSERT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  // The last entry has no comma. The time marker turns into a single blank, so the header holds no
  // time and an unchanged build gives the same bytes.
  const std::string header =
      "/* zel_menulabel.h 0.5.6.9a; */\r\n#define N 5\r\nenum {\r\n"
      "MNU_MAIN_MAIN_MENU=0,\r\nMNU_MAIN_SETTINGS=1,\r\nMNU_CAMERA_SHOT=2,\r\nMNU_CAMERA_FILM=3,\r\nMNU_GAME_X=4\r\n};"
      "\r\n";
  EXPECT_EQ(dir.read(L"cus/zel_menulabel.h"), header);
  EXPECT_EQ(dir.read(L"src/zel_menulabel.h"), header);
  EXPECT_TRUE(messages.Has(dir.file(L"src/zel_menulabel.h")));

  // Unchanged: nothing written, nothing posted.
  const auto before = vkt_test::snapshot(dir.path());
  // A new capture is needed because the fixture's messages already hold the header's path from the
  // first build.
  vkt_test::UiMessages quiet;
  ASSERT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});
  EXPECT_FALSE(quiet.Has(L"zel_menulabel.h"));

  // A removed target copy comes back; clean removes it where the build put it.
  plat::removeFile(dir.file(L"src/zel_menulabel.h"));
  // The copy in the first folder is still up to date here, so the build has to look at each target
  // on its own to notice the missing one.
  ASSERT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"src/zel_menulabel.h"), header);
  // This build did not write the file; the test puts it there to show that a clean removes it too.
  dir.write(L"cus/zel_menu_data.c", "old");
  ASSERT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  for (const wchar_t* gone : {L"src/zel_menulabel.h", L"cus/zel_menulabel.h", L"cus/zel_menu_data.c"})
    EXPECT_FALSE(plat::exists(dir.file(gone))) << plat::toUtf8(gone);
}

TEST_F(MenuCateTest, AMissingTemplateOrADuplicateIDFailsTheBuildAndWritesNoHeader) {
  // Main and main differ as names but both give MNU_MAIN_MAIN. They sit in different items, so the
  // check has to span the whole category.
  auto dup = load(kSoftKeys, {{"a", itemFile(node("Main", "MAIN"))}, {"b", itemFile(node("main", "MAIN"))}});
  EXPECT_EQ(dup->BuildAll(build.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(buildError(), L"[Menu]: [menu] Duplicate menu ID: MNU_MAIN_MAIN");
  EXPECT_FALSE(plat::exists(dir.file(L"cus/zel_menulabel.h")));
  EXPECT_FALSE(plat::exists(dir.file(L"src/zel_menulabel.h")));

  // This menu has no repeated ID, so the failure that follows can come from the removed template
  // alone.
  auto cate = load(kSoftKeys, {{"a", itemFile(node("Main", "MAIN"))}});
  plat::removeFile(dir.file(L"Template/zel_menulabel_H.tmp"));
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(buildError(),
            L"[Menu]: [menu] Load template file " + dir.file(L"Template/zel_menulabel_H.tmp") + L" failed!");
  EXPECT_FALSE(plat::exists(dir.file(L"src/zel_menulabel.h")));
}

TEST_F(MenuCateTest, TW3ModeBuildsAndCleansNothing) {
  auto cate = load(kSoftKeys, {{"a", itemFile(node("Main", "MAIN"))}});
  // The old header gives the clean something it would remove in normal mode, so leaving it alone
  // is a real result.
  dir.write(L"src/zel_menulabel.h", "old");
  CXSolution::SetTW3Mode(true);
  const auto before = vkt_test::snapshot(dir.path());
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  EXPECT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});
}

// ----- next phase ----------------------------------------------------------------------------------------

TEST_F(MenuCateTest, NextPhaseListsTheFirstItemsApsAndWritesItsMenuFiles) {
  // MAIN comes twice in the first item but is listed once, in order of first appearance, which
  // gives MAIN and IDLE. The second item's AP gets neither an entry nor a file.
  auto cate = load(kSoftKeys, {{"menu1", itemFile(node("A", "MAIN") + node("B", "IDLE") + node("C", "MAIN"))},
                               {"menu2", itemFile(node("D", "Other"))}});
  ASSERT_EQ(cate->ConvertToNextPhase(L""), VKT_SUCCESS);
  const std::string text = dir.read(L"prj/project/menu.xml.phase6");
  const std::string items = "\t\t\t<item>MAIN</item>\r\n\t\t\t<item>IDLE</item>\r\n";
  // rfind with position 0 can match at the start alone, so 0 means the text begins with this
  // prefix. The part between the prefix and the ending is not compared.
  EXPECT_EQ(
      text.rfind("<xmenu_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xbase>\r\n\t\t<select_list uniq_id=\"true\">\r\n" +
                     items + "\t\t</select_list>\r\n\t</xbase>\r\n\t<xdata>\r\n\t\t<include_file_list>\n",
                 0),
      0u);
  const std::string end =
      "\t\t</meta_data_list>\n\t\t<skfun_list>\r\n\t\t\t<skfun value=\"1\">OK</skfun>\r\n"
      "\t\t\t<skfun value=\"2\">Back</skfun>\r\n\t\t</skfun_list>\r\n\t\t<item_list>\r\n" +
      items + "\t\t</item_list>\r\n\t</xdata>\r\n</xmenu_cate>\r\n";
  // Without this check a shorter text would make the unsigned subtraction wrap around, and substr
  // would throw.
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  // Parsing the whole text covers the middle that was not compared: it must at least be
  // well-formed XML.
  XmlDoc* doc = XmlDom_loadMemory(text, 1, nullptr);
  EXPECT_NE(doc, nullptr);
  XmlDom_releaseDoc(&doc);
  // Nodes are gathered by AP: C stands after the IDLE node in the item but goes into the same file
  // as A.
  EXPECT_NE(dir.read(L"prj/project/menu/MAIN.xml").find("name=\"C\""), std::string::npos);
  EXPECT_TRUE(plat::exists(dir.file(L"prj/project/menu/IDLE.xml")));
  EXPECT_FALSE(plat::exists(dir.file(L"prj/project/menu/Other.xml")));
  // The category itself is unchanged.
  EXPECT_EQ(dir.read(L"prj/project/menu.xml"), cateFile(kSoftKeys, {"menu1", "menu2"}));
}

TEST_F(MenuCateTest, NextPhaseWithoutItemsWritesEmptyListsAndABadApWritesNothing) {
  auto empty = load("<skfun_list>\r\n</skfun_list>\r\n", {});
  ASSERT_EQ(empty->ConvertToNextPhase(L""), VKT_SUCCESS);
  const std::string text = dir.read(L"prj/project/menu.xml.phase6");
  EXPECT_NE(text.find("\t\t<select_list uniq_id=\"true\">\r\n\t\t</select_list>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t<skfun_list>\r\n\t\t</skfun_list>\r\n\t\t<item_list>\r\n\t\t</item_list>\r\n"),
            std::string::npos);
  std::wstring report;
  EXPECT_EQ(empty->GenReport(report), VKT_ERR_UNSUCCESSFUL);

  // The output of the first half is removed so that a file written by the second conversion would
  // show up as new.
  plat::removeFile(dir.file(L"prj/project/menu.xml.phase6"));
  // The second AP would become a file name leading out of the menu folder. The first AP is usable,
  // so the names have to be checked before anything is written, or MAIN.xml would already be
  // there.
  auto bad = load(kSoftKeys, {{"menu1", itemFile(node("A", "MAIN") + node("B", "..\\x"))}});
  // Taken after the load, since the load helper itself writes the test's files.
  const auto before = vkt_test::treeContents(dir.path());
  EXPECT_EQ(bad->ConvertToNextPhase(L""), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(vkt_test::treeContents(dir.path()), before);
}

// ----- the example solution ----------------------------------------------------------------------------

class MenuDemo : public vkt_test::ExampleSolutionTest {
 protected:
  const std::wstring global = L"\\Solution\\system\\global";
};

TEST_F(MenuDemo, TheGlobalMenuLoadsSavesUnchangedAndBuildsItsLabelHeader) {
  std::vector<std::wstring> keys;
  ASSERT_EQ(MenuCate_getSKFunNameList(solution, global + L"\\menu", keys), VKT_SUCCESS);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"SK_OK", L"SK_BACK"}));
  std::vector<std::wstring> aps;
  ASSERT_EQ(MenuItem_getAPList(solution, global + L"\\menu\\main_menu", aps), VKT_SUCCESS);
  EXPECT_EQ(aps, std::vector<std::wstring>{L"Camera"});

  // The save runs over the whole solution, and nothing was edited, so no file may differ
  // afterwards.
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(context.get(), 0, sizeof *context);
  context->buildFlag = 1;
  context->link = 1;
  plat::copyToField(context->nodePath, 260, global);
  vkt_test::UiMessages capture;
  // The lambda runs just when the assertion fails. It joins the build error with the captured
  // messages, so the capture has to exist before the build starts.
  ASSERT_EQ(Project_BuildAll(solution, *context), VKT_SUCCESS) << [&] {
    std::wstring all;
    CXResBase::GetBuildErrorText(all);
    for (const auto& line : capture.lines) all += L"\n" + line;
    return plat::toUtf8(all);
  }();
  // The test left the folders in the build context empty, so the header's place is asked from the
  // project itself.
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(global.c_str()));
  ASSERT_NE(project, nullptr);
  std::string header;
  ASSERT_TRUE(plat::readFile(project->GetOutputFolders().dataSectionFolder + L"/zel_menulabel.h", header));
  // The numbers run from 0 without a gap across both APs, and the last entry again has no comma.
  EXPECT_NE(header.find("MNU_MAIN_MAIN=0,\r\nMNU_MAIN_PHONE_BOOK=1,\r\nMNU_MAIN_SETTINGS=2,\r\n"
                        "MNU_CAMERA_CAMERA=3,\r\nMNU_CAMERA_TAKE_PHOTO=4\r\n"),
            std::string::npos)
      << header;

  // The project's next-phase command writes beside the category file.
  auto request = vkt_test::makeRequest(VKT_PRJ_CONVERT_NEXT_PHASE, global);
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(solution->ExcueteCMD(request.get(), reply.data(), 65536), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(dir.file(L"demo/system/global_Res/menu.xml.phase6")));
  EXPECT_TRUE(plat::exists(dir.file(L"demo/system/global_Res/menu/MAIN.xml")));
  EXPECT_TRUE(plat::exists(dir.file(L"demo/system/global_Res/menu/Camera.xml")));
}

}  // namespace
