// Where the studio's saves, moves and exports land, on the example solution
// opened through the client, with the program folder apart: a save whose file
// leads, through a link or a customer project's base, into a folder beside
// the solution named like it in another case, or out through a link before a
// "..", or into a group or project folder swapped for a link after the open
// or after the command that made it, is refused by name and the files there
// keep every byte; a String ID base and an export target the user chose
// outside the solution are written, with the folders they need made, and a
// String ID base that cannot take the tables leaves everything as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_media.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/media/vkt_media_sync.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

class BoundaryRoads : public ::testing::Test {
 public:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.file(L"prog")));
    LangCode_load();
    vkt_test::copyExampleSolution(plat::toUtf8(root));
  }
  void TearDown() override {
    if (solution) Solution_close(&solution);
    plat::setWriteFaultForTesting(nullptr);
    LangCode_clear();
  }
  void open() {
    solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, root + L"/demo.xml"), VKT_SUCCESS);
  }
  std::string path(const std::wstring& relative) const { return plat::toUtf8(dir.file(relative)); }
  // The folder `from` of the temporary folder copied to `to`.
  void copyTree(const std::wstring& from, const std::wstring& to) const {
    fs::create_directories(fs::path(path(to)).parent_path());
    fs::copy(path(from), path(to), fs::copy_options::recursive);
  }
  void replaceIn(const std::wstring& relative, const std::string& from, const std::string& to) const {
    std::string text = dir.read(relative);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    dir.write(relative, text.replace(at, from.size(), to));
  }
  // An option added to the base side of the main theme record, seen
  // through `project`, and the theme item saved.
  VKT_RESULT editTheme(const std::wstring& project) const {
    _VKT_THEME_SYNCINFO change{};
    change.action = 10;
    plat::copyToField(change.id, 256, L"RS_DEMO_MAIN");
    plat::copyToField(change.value, 1024, L"OPT_EDITED");
    change.text3[0] = 1;  // the base side
    const std::wstring item = project + L"\\theme\\rs_list";
    EXPECT_FALSE(VKT_FAILED(ThemeItem_syncRecord(solution, item, L"default", std::vector{change})));
    return ThemeItem_save(solution, item);
  }
  // Gold's own logo described anew, and Gold's image item saved.
  VKT_RESULT editGoldImage() const {
    _VKT_IMAGE_SYNCINFO change{};
    change.action = SYNC_SET_DESCRIPTION;
    plat::copyToField(change.id, 256, L"IMG_LOGO");
    plat::copyToField(change.text1, 256, L"Edited logo");
    plat::copyToField(change.text3, 256, L"2");  // the customize side
    const std::wstring item = L"\\Solution\\Gold\\Common\\image\\image_list";
    EXPECT_EQ(ImageItem_syncRecord(solution, item, std::vector{change}), VKT_SUCCESS);
    return ImageItem_save(solution, item);
  }

  vkt_test::SolutionDir dir;
  vkt_test::ProgramDirScope program{dir.file(L"prog")};
  std::wstring root = dir.file(L"demo");
  CXSolutionRoot* solution = nullptr;
};

TEST_F(BoundaryRoads, ASaveThatLeadsOutOfTheSolutionIsRefusedByName) {
  const std::string gold = "<base>..\\..\\default\\Common\\Common.xml<";
  struct Road {
    const char* what;
    std::function<void(BoundaryRoads&)> layOut;     // before the open
    std::function<void(BoundaryRoads&)> afterOpen;  // before the change
    std::function<VKT_RESULT(BoundaryRoads&)> change;
    const wchar_t* victims;  // the folder beside the solution that must keep every byte
  };
  const std::vector<Road> roads = {
      {"an item's file linked into a folder beside the solution named in another case",
       [](BoundaryRoads& t) {
         t.copyTree(L"demo/default", L"DEMO/default");
         const std::wstring item = L"demo/default/Common/project/theme/rs_list.xml";
         fs::remove(t.path(item));
         fs::create_symlink("../../../../../DEMO/default/Common/project/theme/rs_list.xml", t.path(item));
       },
       nullptr, [](BoundaryRoads& t) { return t.editTheme(L"\\Solution\\default\\Common"); }, L"DEMO"},
      {"a customer project whose base climbs into that folder",
       [&](BoundaryRoads& t) {
         t.copyTree(L"demo/default", L"DEMO/default");
         t.replaceIn(L"demo/Gold/Common/Common.xml", gold, "<base>..\\..\\..\\DEMO\\default\\Common\\Common.xml<");
       },
       nullptr, [](BoundaryRoads& t) { return t.editTheme(L"\\Solution\\Gold\\Common"); }, L"DEMO"},
      {"a customer project whose base climbs back out of a link to outside",
       [&](BoundaryRoads& t) {
         t.copyTree(L"demo/default", L"outside/default");
         fs::create_directories(t.path(L"outside/deep"));
         fs::create_directory_symlink(t.path(L"outside/deep"), t.path(L"demo/lnk"));
         t.replaceIn(L"demo/Gold/Common/Common.xml", gold,
                     "<base>" + plat::toUtf8(t.root) + "/lnk/../default/Common/Common.xml<");
       },
       nullptr, [](BoundaryRoads& t) { return t.editTheme(L"\\Solution\\Gold\\Common"); }, L"outside"},
      {"a group folder swapped for a link to outside after the open", nullptr,
       [](BoundaryRoads& t) {
         fs::create_directories(t.path(L"outside"));
         fs::rename(t.path(L"demo/Gold"), t.path(L"outside/Gold"));
         fs::create_directory_symlink(t.path(L"outside/Gold"), t.path(L"demo/Gold"));
       },
       [](BoundaryRoads& t) { return t.editGoldImage(); }, L"outside"},
      {"a project folder a command made after the open, swapped for a link to outside before the next command", nullptr,
       [](BoundaryRoads& t) {
         ASSERT_EQ(ResGroup_NewAP(t.solution, L"\\Solution\\default", L"TourAP"), VKT_SUCCESS);
         fs::create_directories(t.path(L"outside"));
         fs::rename(t.path(L"demo/default/TourAP"), t.path(L"outside/TourAP"));
         fs::create_directory_symlink(t.path(L"outside/TourAP"), t.path(L"demo/default/TourAP"));
       },
       [](BoundaryRoads& t) {
         const std::wstring project = L"\\Solution\\default\\TourAP";
         EXPECT_EQ(Project_AddCompileOption(t.solution, project, Side::Base, L"TOUR_OPTION"), VKT_SUCCESS);
         return Base_save(t.solution, project);
       },
       L"outside"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    plat::removeTree(root);
    for (const wchar_t* folder : {L"DEMO", L"outside"}) plat::removeTree(dir.file(folder));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    if (road.layOut) road.layOut(*this);
    vkt_test::UiMessages messages;
    open();
    if (road.afterOpen) road.afterOpen(*this);
    const auto victims = vkt_test::treeContents(dir.file(road.victims));
    ASSERT_FALSE(victims.empty());
    EXPECT_TRUE(VKT_FAILED(road.change(*this)));
    EXPECT_TRUE(messages.Has(L"lies outside the solution's folder " + root)) << plat::toUtf8(messages.lines.back());
    Solution_close(&solution);
    EXPECT_EQ(vkt_test::changedContents(victims, vkt_test::treeContents(dir.file(road.victims))),
              std::vector<std::string>{});
  }
}

// Inside the solution the same edits are saved: the roads above are refused
// for where they lead, not for what they are.
TEST_F(BoundaryRoads, TheSameEditsInsideAreSaved) {
  open();
  const std::string before = dir.read(L"demo/default/Common/project/theme/rs_list.xml");
  EXPECT_EQ(editTheme(L"\\Solution\\Gold\\Common"), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"demo/default/Common/project/theme/rs_list.xml"), before);
  EXPECT_EQ(editGoldImage(), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"demo/Gold/Common/project/image/image_list.xml").find("Edited logo"), std::string::npos);
}

const std::vector<std::string> kStringTableFiles = {"system/global_Res/lang.xml", "system/global_Res/lang/ENGLISH.xml",
                                                    "system/global_Res/lang/CHINESE.xml",
                                                    "system/global_Res/lang/LANGUAGE_NT.xml"};

TEST_F(BoundaryRoads, AStringIdBaseChosenOutsideTakesTheTables) {
  open();
  const auto before = vkt_test::treeContents(root);
  const std::wstring chosen = dir.file(L"chosen/ids");
  ASSERT_EQ(Solution_setStringIDBase(solution, chosen), VKT_SUCCESS);
  std::wstring stored;
  ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
  EXPECT_EQ(stored, chosen);
  for (const std::string& table : kStringTableFiles) {
    EXPECT_EQ(dir.read(L"chosen/ids/" + plat::fromUtf8(table)), before.at(table)) << table;
    EXPECT_FALSE(plat::exists(root + L"/" + plat::fromUtf8(table))) << table;
  }
}

// The folder the tables already lie in, chosen through a link to it: the
// tables stay, the same bytes (a move onto itself would remove the only copy).
TEST_F(BoundaryRoads, AStringIdBaseChosenAsTheSameFolderByAnotherNameKeepsTheTables) {
  open();
  const auto before = vkt_test::treeContents(root);
  fs::create_directory_symlink(plat::toUtf8(root), plat::toUtf8(dir.file(L"alias")));
  EXPECT_EQ(Solution_setStringIDBase(solution, dir.file(L"alias")), VKT_SUCCESS);
  for (const std::string& table : kStringTableFiles)
    EXPECT_EQ(dir.read(L"demo/" + plat::fromUtf8(table)), before.at(table)) << table;
}

TEST_F(BoundaryRoads, AStringIdBaseThatCannotTakeTheTablesLeavesEverythingAsItWas) {
  open();
  // The category's file is the last to move: every item moved before it
  // goes back.
  const std::wstring blocked = dir.file(L"chosen/ids/system/global_Res/lang.xml");
  plat::setWriteFaultForTesting([blocked](std::wstring_view path) { return path == blocked; });
  const auto before = vkt_test::treeContents(root);
  vkt_test::UiMessages messages;
  EXPECT_EQ(Solution_setStringIDBase(solution, dir.file(L"chosen/ids")), VKT_ERR_UNSUCCESSFUL);
  std::wstring stored;
  ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
  EXPECT_EQ(stored, root);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
  EXPECT_FALSE(plat::exists(dir.file(L"chosen")));
  // Saved and opened again, the tables load where they were.
  plat::setWriteFaultForTesting(nullptr);
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  Solution_close(&solution);
  open();
  const CXResBase* english = Solution_rootNode(solution)->FindNode(L"\\Solution\\system\\global\\lang\\ENGLISH");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->GetFilePath(Side::Base), root + L"/system/global_Res/lang/ENGLISH.xml");
}

TEST_F(BoundaryRoads, AnExportTargetWhoseParentsAreMissingGetsThem) {
  open();
  vkt_test::UiMessages messages;
  ASSERT_EQ(Project_exportBaseProject(solution, dir.file(L"exports/a/b/global2")), VKT_SUCCESS)
      << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"exports/a/b/global2/global2.xml")));
  EXPECT_FALSE(messages.Has(L"lies outside"));
}

}  // namespace
