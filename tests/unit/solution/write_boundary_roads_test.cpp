// Where the studio's saves, moves and exports land, on the example solution
// opened through the client, with the program folder apart: a save whose file
// leads, through a link or a customer project's base, into a folder beside
// the solution named like it in another case, or out through a link before a
// "..", or into a group or project folder swapped for a link after the open
// or after the command that made it, is refused by name and the files there
// keep every byte; a String ID base and an export target the user chose
// outside the solution are written, with the folders they need made, the
// string tables below that base by every save, also after a reopen, until
// the base is chosen back, the new base written into the solution file
// alone and the tables' new places into the project files alone (the
// solution's and the projects' other values not saved yet wait for Save
// Solution, a table no save listed yet too); and a String ID base that
// cannot take the tables, or whose solution or project file cannot take
// it, leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_media.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_unsaved.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/core/xsave_probe.h"
#include "model/core/xshared_file.h"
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
  // through `project`, and the theme item saved; the change's refusal.
  VKT_RESULT editTheme(const std::wstring& project) const {
    _VKT_THEME_SYNCINFO change{};
    change.action = 10;
    plat::copyToField(change.id, 256, L"RS_DEMO_MAIN");
    plat::copyToField(change.value, 1024, L"OPT_EDITED");
    change.text3[0] = 1;  // the base side
    const std::wstring item = project + L"\\theme\\rs_list";
    if (const VKT_RESULT sent = ThemeItem_syncRecord(solution, item, L"default", std::vector{change}); VKT_FAILED(sent))
      return sent;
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

  // The node at `path` holds values of its own that its file does not: its
  // save would write the file (what the nodes below it hold is theirs).
  bool ownUnsaved(const std::wstring& path) const {
    CXResBase* node = Solution_rootNode(solution)->FindNode(path);
    EXPECT_NE(node, nullptr) << plat::toUtf8(path);
    if (node == nullptr) return false;
    for (const XSaveProbe::Seen& seen : XSharedFile::Look(*node))
      if (seen.node == node && seen.changed) return true;
    return false;
  }
  bool solutionUnsaved() const { return ownUnsaved(L"\\Solution"); }
  // A label added to the string table `table` on the side (1 base, 2
  // customize), with a description, the way the String ID Manager sends it.
  VKT_RESULT addLabel(const std::wstring& table, const std::wstring& id, const std::wstring& description,
                      std::uint16_t side) const {
    std::deque<_VKT_LANG_SYNCINFO> label(2);
    label[0].action = VKT_LANG_ACT_ADD_BEFORE;
    plat::copyToField(label[0].text, VKT_LANG_TEXT_UNITS, id);
    label[1].action = VKT_LANG_ACT_DESCRIPTION;
    plat::copyToField(label[1].id, 256, id);
    plat::copyToField(label[1].text, VKT_LANG_TEXT_UNITS, description);
    for (_VKT_LANG_SYNCINFO& change : label) change.labelSide[0] = change.layoutSide = side;
    return LangCate_syncLangCommonAll(solution, table, label);
  }
  // Values of a project's own file not saved yet: a compile option on the
  // side of its file, and a hook's argument.
  void editProject(const std::wstring& project, Side side) const {
    ASSERT_EQ(Project_AddCompileOption(solution, project, side, L"MOVE_KEEPS_ME"), VKT_SUCCESS);
    ASSERT_EQ(Base_setPrebuildArgs(solution, project, L"--kept"), VKT_SUCCESS);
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
    // What the refusal says when it is not the boundary's line: a customer
    // project never writes its base records, wherever they lie.
    std::wstring says = {};
  };
  const std::wstring baseRecord =
      L"Cannot change the record RS_DEMO_MAIN of \\Solution\\Gold\\Common\\theme\\rs_list on its base side";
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
       nullptr, [](BoundaryRoads& t) { return t.editTheme(L"\\Solution\\Gold\\Common"); }, L"DEMO", baseRecord},
      {"a customer project whose base climbs back out of a link to outside",
       [&](BoundaryRoads& t) {
         t.copyTree(L"demo/default", L"outside/default");
         fs::create_directories(t.path(L"outside/deep"));
         fs::create_directory_symlink(t.path(L"outside/deep"), t.path(L"demo/lnk"));
         t.replaceIn(L"demo/Gold/Common/Common.xml", gold,
                     "<base>" + plat::toUtf8(t.root) + "/lnk/../default/Common/Common.xml<");
       },
       nullptr, [](BoundaryRoads& t) { return t.editTheme(L"\\Solution\\Gold\\Common"); }, L"outside",
       baseRecord},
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
    EXPECT_TRUE(messages.Has(road.says.empty() ? L"lies outside the solution's folder " + root : road.says))
        << plat::toUtf8(messages.lines.back());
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
  EXPECT_EQ(editTheme(L"\\Solution\\default\\Common"), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"demo/default/Common/project/theme/rs_list.xml"), before);
  EXPECT_EQ(editGoldImage(), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"demo/Gold/Common/project/image/image_list.xml").find("Edited logo"), std::string::npos);
}

const std::vector<std::string> kStringTableFiles = {"system/global_Res/lang.xml", "system/global_Res/lang/ENGLISH.xml",
                                                    "system/global_Res/lang/CHINESE.xml",
                                                    "system/global_Res/lang/LANGUAGE_NT.xml"};

// The tables move as their files lie, byte for byte, with what no save of
// the studio writes (a comment) and a string sent but not saved yet.
TEST_F(BoundaryRoads, AStringIdBaseChosenOutsideTakesTheTables) {
  replaceIn(L"demo/system/global_Res/lang/CHINESE.xml", "<xdata>", "<!-- kept by hand -->\r\n<xdata>");
  open();
  ASSERT_EQ(LangItem_setStringByLabel(solution, L"\\Solution\\system\\global\\lang\\ENGLISH", L"TXT_LIL_N_OK",
                                      L"\\x90\\x00\\x01\\x00\\x41"),
            VKT_SUCCESS);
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
  // The string is saved there by the next save, without a question.
  vkt_test::UiMessages messages;
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"chosen/ids/system/global_Res/lang/ENGLISH.xml").find("\\x90\\x00\\x01\\x00\\x41<"),
            std::string::npos);
  EXPECT_EQ(dir.read(L"chosen/ids/system/global_Res/lang/CHINESE.xml"),
            before.at("system/global_Res/lang/CHINESE.xml"));
  EXPECT_FALSE(messages.Has(L"another program"));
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

// A string of ENGLISH changed the way the string editor sends it; saved by
// the editor's own save, or left for Save Solution.
VKT_RESULT changeHello(CXSolutionRoot* solution, const std::wstring& text, bool editorSave) {
  const std::wstring table = L"\\Solution\\system\\global\\lang\\ENGLISH";
  _VKT_LANG_SYNCINFO change{};
  change.action = VKT_LANG_ACT_SET_STRING;
  change.layoutSide = 1;
  plat::copyToField(change.id, 256, L"TXT_LIL_N_HELLO");
  plat::copyToField(change.text, VKT_LANG_TEXT_UNITS, text);
  change.labelSide[0] = 1;
  if (const VKT_RESULT sent = LangItem_syncLangItem(solution, table, std::deque{change}); sent != VKT_SUCCESS)
    return sent;
  return editorSave ? LangItem_save(solution, table) : Solution_saveAll(solution);
}

// The String ID base set the way the Solution Setting dialog's OK sets it:
// the folder, then the solution saved.
VKT_RESULT setStringIdBase(CXSolutionRoot* solution, const std::wstring& folder) {
  const VKT_RESULT set = Solution_setStringIDBase(solution, folder);
  return set == VKT_SUCCESS ? Base_save(solution, L"\\Solution") : set;
}

// Out to a folder beside the solution, edited there by the editor's save and
// by Save Solution, opened again and edited, and back: at every step the
// tables lie where the base says and the solution finds them there, the
// other copies are gone and no string is lost.
TEST_F(BoundaryRoads, AStringIdBaseOutsideIsWrittenThereAndBack) {
  open();
  const auto before = vkt_test::treeContents(root);
  const std::wstring chosen = dir.file(L"chosen/ids");
  vkt_test::UiMessages messages;
  const auto tablesIn = [&](const std::wstring& folder, const std::wstring& gone, const std::string& hello) {
    std::wstring stored;
    ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
    EXPECT_EQ(stored, folder);
    for (const std::string& table : kStringTableFiles) {
      EXPECT_TRUE(plat::isRegularFile(folder + L"/" + plat::fromUtf8(table))) << table;
      EXPECT_FALSE(plat::exists(gone + L"/" + plat::fromUtf8(table))) << table;
    }
    const std::string english = dir.read(folder.substr(dir.path().size() + 1) + L"/system/global_Res/lang/ENGLISH.xml");
    EXPECT_NE(english.find(hello), std::string::npos) << english;
    const CXResBase* node = Solution_rootNode(solution)->FindNode(L"\\Solution\\system\\global\\lang\\ENGLISH");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetFilePath(Side::Base), folder + L"/system/global_Res/lang/ENGLISH.xml");
  };

  ASSERT_EQ(setStringIdBase(solution, chosen), VKT_SUCCESS);
  tablesIn(chosen, root, "\\x48\\x00\\x65");
  EXPECT_EQ(changeHello(solution, L"\\x90\\x00\\x01\\x00\\x41", true), VKT_SUCCESS);
  tablesIn(chosen, root, "\\x90\\x00\\x01\\x00\\x41<");
  EXPECT_EQ(changeHello(solution, L"\\x90\\x00\\x01\\x00\\x42", false), VKT_SUCCESS);
  tablesIn(chosen, root, "\\x90\\x00\\x01\\x00\\x42<");

  Solution_close(&solution);
  open();
  tablesIn(chosen, root, "\\x90\\x00\\x01\\x00\\x42<");
  EXPECT_EQ(changeHello(solution, L"\\x90\\x00\\x01\\x00\\x43", true), VKT_SUCCESS);
  tablesIn(chosen, root, "\\x90\\x00\\x01\\x00\\x43<");

  ASSERT_EQ(setStringIdBase(solution, root), VKT_SUCCESS);
  tablesIn(root, chosen, "\\x90\\x00\\x01\\x00\\x43<");
  EXPECT_FALSE(messages.Has(L"lies outside")) << plat::toUtf8(messages.lines.back());
  Solution_close(&solution);
  open();
  tablesIn(root, chosen, "\\x90\\x00\\x01\\x00\\x43<");
  // Back where it began, only the edited table differs.
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)),
            std::vector<std::string>{"system/global_Res/lang/ENGLISH.xml"});
}

// A move that took the tables writes the new base into the solution file
// with the project files that name them: the solution closed without
// another save (a later step of the dialog refused, the close answered No)
// opens with the base where the tables are, and saves there.
TEST_F(BoundaryRoads, AStringIdBaseMovedIsInTheSolutionFileAtOnce) {
  open();
  const std::wstring chosen = dir.file(L"chosen/ids");
  ASSERT_EQ(Solution_setStringIDBase(solution, chosen), VKT_SUCCESS);
  Solution_close(&solution);
  open();
  std::wstring stored;
  ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
  EXPECT_EQ(stored, chosen);
  vkt_test::UiMessages messages;
  EXPECT_EQ(changeHello(solution, L"\\x90\\x00\\x01\\x00\\x41", true), VKT_SUCCESS);
  EXPECT_FALSE(messages.Has(L"lies outside"));
  EXPECT_NE(dir.read(L"chosen/ids/system/global_Res/lang/ENGLISH.xml").find("\\x90\\x00\\x01\\x00\\x41<"),
            std::string::npos);
}

// Values of the solution's own that are not saved yet (what the Solution
// Setting dialog sends before its save: a hook's argument, the theme
// categories; a theme pack) stay unsaved when the String ID base moves: the
// solution file takes the new base alone, every other byte as it lay (a
// comment no save writes too). Save Solution then writes them without a
// question about another program; with nothing else changed, that save
// leaves the file as the move wrote it.
TEST_F(BoundaryRoads, AStringIdBaseMovedWritesTheBaseAloneIntoTheSolutionFile) {
  const std::wstring chosen = dir.file(L"chosen/ids");
  const std::string base = "<string_id_base>.</string_id_base>";
  const std::string moved = "<string_id_base>..\\chosen\\ids</string_id_base>";
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited ? "other values changed" : "nothing else changed");
    plat::removeTree(root);
    plat::removeTree(dir.file(L"chosen"));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    replaceIn(L"demo/demo.xml", "<xbase>", "<!-- kept by hand -->\r\n<xbase>");
    open();
    ASSERT_FALSE(solutionUnsaved());
    if (edited) {
      ASSERT_EQ(Base_setPreloadArgs(solution, L"\\Solution", L"--fresh"), VKT_SUCCESS);
      ASSERT_EQ(Solution_setThemeCategory(solution, {L"Main", L"Night"}), VKT_SUCCESS);
      ASSERT_EQ(Solution_AddThemePack(solution, {{L"false", L"Night.zip"}}), VKT_SUCCESS);
    }
    std::string expected = dir.read(L"demo/demo.xml");
    const std::size_t at = expected.find(base);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, base.size(), moved);
    vkt_test::UiMessages messages;
    ASSERT_EQ(Solution_setStringIDBase(solution, chosen), VKT_SUCCESS);
    EXPECT_EQ(dir.read(L"demo/demo.xml"), expected);
    EXPECT_EQ(solutionUnsaved(), edited);
    const auto written = plat::fileStamp(root + L"/demo.xml");

    ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_FALSE(messages.Has(L"another program"));
    EXPECT_FALSE(solutionUnsaved());
    const std::string saved = dir.read(L"demo/demo.xml");
    if (edited) {
      for (const char* value : {"<args>--fresh</args>", "<name>Main</name>", "<name>Night</name>", ">Night.zip</pack>"})
        EXPECT_NE(saved.find(value), std::string::npos) << value;
      EXPECT_NE(saved.find(moved), std::string::npos);
    } else {
      EXPECT_EQ(saved, expected);
      EXPECT_EQ(plat::fileStamp(root + L"/demo.xml"), written);
    }
    Solution_close(&solution);
    open();
    std::wstring stored, args;
    ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
    EXPECT_EQ(stored, chosen);
    ASSERT_EQ(Base_getPreloadArgs(solution, L"\\Solution", args), VKT_SUCCESS);
    EXPECT_EQ(args, edited ? L"--fresh" : L"");
    Solution_close(&solution);
  }
}

// Values of a project's own that are not saved yet (a compile option, a
// hook's argument) stay unsaved when the String ID base moves the table the
// project names: its file takes the table's new place alone, every other
// byte as it lay (a comment no save writes too). Save Solution then writes
// them without a question about another program, and the solution opens
// with them and the table at its new place; with nothing else changed, that
// save leaves the file as the move wrote it. The table's category file moves
// as it lay too, a label added to it but not saved yet left for that save.
// A base project, and a customer project whose customize table moves with
// its base project's.
TEST_F(BoundaryRoads, AStringIdBaseMovedWritesTheTablesPlaceAloneIntoTheProjectFile) {
  const std::wstring chosen = dir.file(L"chosen/ids");
  const struct {
    const char* what;
    std::wstring project, file;  // the node, and its file below the solution's folder
    Side side;                   // of its file
    std::string line, moved;     // the table's line before the move and after
    std::wstring table;          // the category's file below the String ID base
  } rows[] = {
      {"a base project", L"\\Solution\\system\\global", L"system/global/global.xml", Side::Base,
       "<category type=\"lang\">..\\global_Res\\lang</category>",
       "<category type=\"lang\">..\\..\\..\\chosen\\ids\\system\\global_Res\\lang</category>",
       L"system/global_Res/lang.xml"},
      {"a customer project", L"\\Solution\\Gold\\Common", L"Gold/Common/Common.xml", Side::Delta,
       "<category type=\"lang\">.\\project\\Languages</category>",
       "<category type=\"lang\">..\\..\\..\\chosen\\ids\\Gold\\Common\\project\\Languages</category>",
       L"Gold/Common/project/Languages.xml"},
  };
  for (const auto& row : rows) {
    const std::wstring file = L"demo/" + row.file;
    for (const bool edited : {true, false}) {
      SCOPED_TRACE(std::string(row.what) + (edited ? ", other values changed" : ", nothing else changed"));
      plat::removeTree(root);
      plat::removeTree(dir.file(L"chosen"));
      vkt_test::copyExampleSolution(plat::toUtf8(root));
      if (row.side == Side::Delta) {
        open();
        _VKT_NODE_INFO info{};
        ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
        ASSERT_EQ(Project_CreateCate(solution, row.project, L"lang", info), VKT_SUCCESS);
        ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
        Solution_close(&solution);
      }
      replaceIn(file, "<xdata>", "<!-- kept by hand -->\r\n<xdata>");
      open();
      ASSERT_FALSE(ownUnsaved(row.project));
      const std::wstring table = row.project + L"\\lang";
      if (edited) {
        editProject(row.project, row.side);
        ASSERT_EQ(addLabel(table, L"TXT_MOVE_KEEPS_ME", L"Kept", row.side == Side::Delta ? 2 : 1), VKT_SUCCESS);
      }
      const std::string category = dir.read(L"demo/" + row.table);
      std::string expected = dir.read(file);
      const std::size_t at = expected.find(row.line);
      ASSERT_NE(at, std::string::npos);
      expected.replace(at, row.line.size(), row.moved);
      vkt_test::UiMessages messages;
      ASSERT_EQ(Solution_setStringIDBase(solution, chosen), VKT_SUCCESS);
      EXPECT_EQ(dir.read(file), expected);
      EXPECT_EQ(ownUnsaved(row.project), edited);
      EXPECT_EQ(dir.read(L"chosen/ids/" + row.table), category);
      EXPECT_EQ(ownUnsaved(table), edited);
      const auto written = plat::fileStamp(dir.file(file));

      ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_FALSE(messages.Has(L"another program"));
      EXPECT_FALSE(ownUnsaved(row.project));
      const std::string saved = dir.read(file);
      if (edited) {
        for (const std::string& value :
             {std::string("<option>MOVE_KEEPS_ME</option>"), std::string("<args>--kept</args>"), row.moved})
          EXPECT_NE(saved.find(value), std::string::npos) << value;
        EXPECT_NE(dir.read(L"chosen/ids/" + row.table).find("<id>TXT_MOVE_KEEPS_ME</id>"), std::string::npos);
      } else {
        EXPECT_EQ(saved, expected);
        EXPECT_EQ(plat::fileStamp(dir.file(file)), written);
      }
      Solution_close(&solution);
      open();
      std::vector<std::wstring> options;
      ASSERT_EQ(Project_GetCompileOptions(solution, row.project, row.side, options), VKT_SUCCESS);
      EXPECT_EQ(std::find(options.begin(), options.end(), L"MOVE_KEEPS_ME") != options.end(), edited);
      std::wstring args;
      ASSERT_EQ(Base_getPrebuildArgs(solution, row.project, args), VKT_SUCCESS);
      EXPECT_EQ(args, edited ? L"--kept" : L"");
      const CXResBase* node = Solution_rootNode(solution)->FindNode(table);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->GetFilePath(row.side), chosen + L"/" + row.table);
      Solution_close(&solution);
    }
  }
}

// A string table a command made, which no project file lists until the
// project is saved, moves with the String ID base and stays unlisted: Save
// Solution lists it at its new place, where the solution opens it; a close
// without that save takes it back there, leaving nothing no file lists.
TEST_F(BoundaryRoads, AStringIdBaseTakesANewTableNoSaveListedYet) {
  const std::wstring chosen = dir.file(L"chosen/ids");
  const std::wstring project = L"\\Solution\\default\\Common";
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved after the move" : "closed without a save");
    plat::removeTree(root);
    plat::removeTree(dir.file(L"chosen"));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    open();
    _VKT_NODE_INFO info{};
    ASSERT_EQ(Project_CreateCate(solution, project, L"lang", info), VKT_SUCCESS);
    const std::string file = dir.read(L"demo/default/Common/Common.xml");
    ASSERT_EQ(file.find("Languages"), std::string::npos);
    ASSERT_EQ(Solution_setStringIDBase(solution, chosen), VKT_SUCCESS);
    EXPECT_EQ(dir.read(L"demo/default/Common/Common.xml"), file);
    EXPECT_TRUE(ownUnsaved(project));
    EXPECT_TRUE(plat::isRegularFile(chosen + L"/default/Common/project/Languages.xml"));
    EXPECT_FALSE(plat::exists(root + L"/default/Common/project/Languages.xml"));
    if (saved) {
      ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    }
    Solution_close(&solution);
    EXPECT_EQ(plat::exists(chosen + L"/default"), saved);
    EXPECT_FALSE(plat::exists(root + L"/default/Common/project/Languages.xml"));
    open();
    const CXResBase* table = Solution_rootNode(solution)->FindNode(project + L"\\lang");
    EXPECT_EQ(table != nullptr, saved);
    if (table != nullptr) {
      EXPECT_EQ(table->GetFilePath(Side::Base), chosen + L"/default/Common/project/Languages.xml");
    }
    Solution_close(&solution);
  }
}

// A move whose solution file, or the file of the project that names the
// table, cannot take the table's new place is taken back whole: the tables,
// the project files and the solution file keep every byte, the base stays,
// and the values not saved yet stay in the solution and the project,
// unsaved.
TEST_F(BoundaryRoads, AStringIdBaseTheSolutionOrAProjectFileCannotTakeLeavesEverythingAsItWas) {
  const std::wstring chosen = dir.file(L"chosen/ids");
  const std::wstring project = L"\\Solution\\system\\global";
  enum Fault { kUnwritable, kUnreadable, kLinked, kFolder };
  const std::wstring linked = L": a link was put in its place since it was read, and it is not written through.";
  const struct {
    const char* what;
    std::wstring file;  // below the solution's folder
    Fault fault;
    std::string unreadable;  // what another program left there
    std::wstring why;        // the end of the line that names the file
  } cases[] = {
      {"the solution file cannot be written", L"demo.xml", kUnwritable, "", L"fail! It is read-only."},
      {"another program left a solution file that does not read as one", L"demo.xml", kUnreadable,
       "<xsolution>\r\n<xbase>\r\n", L": it cannot be read as the solution's file."},
      {"another program put a link to another file in the solution file's place", L"demo.xml", kLinked, "", linked},
      {"another program put a folder in the solution file's place", L"demo.xml", kFolder, "", L": it is a folder."},
      {"the project file cannot be written", L"system/global/global.xml", kUnwritable, "", L"fail! It is read-only."},
      {"another program left a project file that does not read as one", L"system/global/global.xml", kUnreadable,
       "<xproject>\r\n<xdata>\r\n<category type=\"lang\">..\\global_Res\\lang</category>\r\n",
       L": it cannot be read as the project's file."},
      {"another program put a link to another file in the project file's place", L"system/global/global.xml", kLinked,
       "", linked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring file = root + L"/" + c.file;
    plat::removeTree(root);
    plat::removeTree(dir.file(L"chosen"));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    open();
    ASSERT_EQ(Base_setPreloadArgs(solution, L"\\Solution", L"--fresh"), VKT_SUCCESS);
    editProject(project, Side::Base);
    switch (c.fault) {
      case kUnwritable: plat::setWriteFaultForTesting([file](std::wstring_view path) { return path == file; }); break;
      case kUnreadable: dir.write(L"demo/" + c.file, c.unreadable); break;
      case kLinked:
        dir.write(L"elsewhere.xml", dir.read(L"demo/" + c.file));
        fs::remove(plat::toUtf8(file));
        fs::create_symlink(path(L"elsewhere.xml"), plat::toUtf8(file));
        break;
      case kFolder:
        fs::remove(plat::toUtf8(file));
        fs::create_directory(plat::toUtf8(file));
        break;
    }
    const auto before = vkt_test::treeContents(root);
    const std::string other = c.fault == kLinked ? dir.read(L"elsewhere.xml") : "";
    vkt_test::UiMessages messages;
    EXPECT_EQ(Solution_setStringIDBase(solution, chosen), VKT_ERR_UNSUCCESSFUL);
    plat::setWriteFaultForTesting(nullptr);
    EXPECT_TRUE(messages.Has(file + L" " + c.why) || messages.Has(file + c.why)) << [&] {
      std::string all;
      for (const auto& l : messages.lines) all += plat::toUtf8(l) + "\n";
      return all;
    }();
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(root)), std::vector<std::string>{});
    if (!other.empty()) {
      EXPECT_EQ(dir.read(L"elsewhere.xml"), other);
    }
    EXPECT_FALSE(plat::exists(dir.file(L"chosen")));
    std::wstring stored;
    ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
    EXPECT_EQ(stored, root);
    EXPECT_TRUE(solutionUnsaved());
    EXPECT_TRUE(ownUnsaved(project));
    Solution_close(&solution);
    plat::removeTree(dir.file(L"elsewhere.xml"));
  }
}

// A customer project's string table, customize files over its base
// project's table: both move, the customize nodes' base files with them; the
// solution opens them there, and a customize label and a new table are
// written there.
TEST_F(BoundaryRoads, AStringIdBaseTakesACustomerTableWithItsBase) {
  open();
  const std::wstring defaultLang = L"\\Solution\\default\\Common\\lang";
  const std::wstring goldLang = L"\\Solution\\Gold\\Common\\lang";
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Project_CreateCate(solution, L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  const std::wstring chosen = dir.file(L"chosen/ids");
  // Every file of the customer's table and of its base lies below the base.
  const auto below = [&](const std::wstring& folder) {
    const CXResBase* gold = Solution_rootNode(solution)->FindNode(goldLang);
    ASSERT_NE(gold, nullptr);
    std::vector<const CXResBase*> nodes = {gold};
    for (const CXResBase* item : gold->GetChildren()) nodes.push_back(item);
    ASSERT_EQ(nodes.size(), 4u);
    for (const CXResBase* node : nodes)
      for (const Side side : {Side::Base, Side::Delta}) {
        const std::wstring file = node->GetFilePath(side);
        EXPECT_EQ(file.rfind(folder + (side == Side::Base ? L"/default/" : L"/Gold/"), 0), 0u) << plat::toUtf8(file);
        EXPECT_TRUE(plat::isRegularFile(file)) << plat::toUtf8(file);
      }
  };
  below(root);
  vkt_test::UiMessages messages;
  ASSERT_EQ(setStringIdBase(solution, chosen), VKT_SUCCESS);
  below(chosen);
  for (const wchar_t* gone : {L"/default/Common/project/Languages.xml", L"/Gold/Common/project/Languages.xml",
                              L"/default/Common/project/lang/ENGLISH.xml", L"/Gold/Common/project/lang/ENGLISH.xml"})
    EXPECT_FALSE(plat::exists(root + gone)) << plat::toUtf8(gone);

  Solution_close(&solution);
  open();
  below(chosen);
  // A label of the customer's own, saved by the String ID Manager's road.
  ASSERT_EQ(addLabel(goldLang, L"TXT_GOLD_TOUR", L"Gold's tour", 2), VKT_SUCCESS);
  ASSERT_EQ(LangCate_saveAll(solution, goldLang), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"chosen/ids/Gold/Common/project/Languages.xml").find("TXT_GOLD_TOUR"), std::string::npos);
  ASSERT_EQ(LangCate_newItemCommon(solution, defaultLang, L"FRENCH", L"0x040C"), VKT_SUCCESS);
  EXPECT_TRUE(plat::isRegularFile(chosen + L"/default/Common/project/lang/FRENCH.xml"));
  EXPECT_FALSE(messages.Has(L"lies outside"));
}

// A move of the String ID base, out of the solution's folder or back into
// it, that cannot take place: it is refused, or taken back whole, before the
// base changes; the line names the file, and a copy that could not be taken
// back is named too and nothing else changed.
TEST_F(BoundaryRoads, AStringIdBaseThatCannotTakeTheTablesLeavesEverythingAsItWas) {
  const std::wstring chosen = dir.file(L"chosen/ids");
  const std::wstring table = L"/system/global_Res/lang/ENGLISH.xml";
  const std::wstring category = L"/system/global_Res/lang.xml";
  struct Case {
    const char* what;
    bool outside;  // the tables lie in the chosen folder and move back
    std::function<void(const std::wstring& target)> layOut;
    std::function<bool(std::wstring_view path, const std::wstring& target)> fault;
    std::wstring named;               // below the target
    std::vector<std::string> stayed;  // below the target: a copy a failed take-back left
  };
  // The chosen folder is not there before the first move.
  const auto contents = [](const std::wstring& folder) {
    return plat::exists(folder) ? vkt_test::treeContents(folder) : std::map<std::string, std::string>{};
  };
  const auto categoryFails = [category](std::wstring_view path, const std::wstring& target) {
    // The category's file is the last to be copied: every table before it goes again.
    return path == target + category;
  };
  const std::function<void(const std::wstring&)> strayTable = [&](const std::wstring& target) {
    dir.write(target.substr(dir.path().size() + 1) + table, "not a table");
  };
  const std::vector<Case> cases = {
      {"out: the category's file cannot be written there", false, nullptr, categoryFails, category, {}},
      {"out: a file of a table's name lies there already", false, strayTable, nullptr, table, {}},
      {"back: the category's file cannot be written there", true, nullptr, categoryFails, category, {}},
      {"back: a file of a table's name lies there already", true, strayTable, nullptr, table, {}},
      {"back: and a table written there cannot be removed again",
       true,
       nullptr,
       [&](std::wstring_view path, const std::wstring& target) {
         return categoryFails(path, target) || (path == target + table && fs::exists(plat::toUtf8(target + table)));
       },
       table,
       {"system/global_Res/lang/ENGLISH.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::removeTree(root);
    plat::removeTree(dir.file(L"chosen"));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    open();
    if (c.outside) {
      ASSERT_EQ(setStringIdBase(solution, chosen), VKT_SUCCESS);
    }
    const std::wstring from = c.outside ? chosen : root;
    const std::wstring target = c.outside ? root : chosen;
    if (c.layOut) c.layOut(target);
    if (c.fault) plat::setWriteFaultForTesting([&c, target](std::wstring_view path) { return c.fault(path, target); });
    const auto beforeFrom = vkt_test::treeContents(from);
    const auto beforeTarget = contents(target);
    vkt_test::UiMessages messages;
    EXPECT_EQ(Solution_setStringIDBase(solution, target), VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(messages.Has(target + c.named)) << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    std::wstring stored;
    ASSERT_EQ(Solution_getStringIDBase(solution, stored), VKT_SUCCESS);
    EXPECT_EQ(stored, from);
    EXPECT_EQ(vkt_test::changedContents(beforeFrom, vkt_test::treeContents(from)), std::vector<std::string>{});
    EXPECT_EQ(vkt_test::changedContents(beforeTarget, contents(target)), c.stayed);
    // The folders made on the way to a chosen folder go again too.
    EXPECT_EQ(plat::exists(dir.file(L"chosen")), c.outside || c.layOut != nullptr);
    // Saved and opened again, the tables load where they were.
    plat::setWriteFaultForTesting(nullptr);
    ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    Solution_close(&solution);
    open();
    const CXResBase* english = Solution_rootNode(solution)->FindNode(L"\\Solution\\system\\global\\lang\\ENGLISH");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->GetFilePath(Side::Base), from + table);
    Solution_close(&solution);
  }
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
