// A value read from a solution file never leads a written, copied or removed
// file out of its folder. Every record field (and item value) of every kind
// that becomes part of such a path is given, in turn, each form that leaves:
// ".." parts with either separator (so many that they climb to the root and
// come down again into a folder beside the solution), both absolute forms, a
// drive letter, and a folder part hidden behind a backslash. Per row: the
// open names the record, field and value; an unchanged Save All writes no
// byte; the build of the owning project is refused and the clean is run;
// and the victim folder beside the solution keeps every byte throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

// A value of a file of the example: the text `from` (found first) is
// replaced by `before` + the leaving value + `after`.
struct ValueSite {
  const char* kind;
  std::wstring file;     // below the solution folder
  std::wstring project;  // the node path of the project that owns it
  std::string from;
  std::string before, after;
  bool name;        // a single name (an ID, an AP, a file name), not a path below a folder
  std::string ext;  // what follows "victim" in the value (".rs": the build makes victim.h ...)
};

const std::vector<ValueSite>& sites() {
  const std::wstring common = L"\\Solution\\default\\Common";
  const std::wstring global = L"\\Solution\\system\\global";
  const std::wstring phone = L"\\Solution\\default\\Phone";
  const std::wstring gold = L"\\Solution\\Gold\\Common";
  const std::wstring theme = L"default/Common/project/theme/rs_list.xml";
  const std::wstring vdd = L"default/Common/project/vdd/vdf_list.xml";
  static const std::vector<ValueSite> list = {
      {"theme id", theme, common, "<id>RS_DEMO_MAIN</id>", "<id>", "</id>", true, ""},
      {"theme path", theme, common, "<path>.\\rs</path>", "<path>", "</path>", false, ""},
      {"theme file", theme, common, "<file>demo_main.rs</file>", "<file>", "</file>", false, ".rs"},
      {"theme hpath", theme, common, "<hpath>.\\rs</hpath>", "<hpath>", "</hpath>", false, ""},
      {"theme hfile", theme, common, "<hfile>demo_main_rs.h</hfile>", "<hfile>", "</hfile>", false, ".h"},
      {"view-definition id", vdd, common, "<id>VDD_DEMO_MAIN</id>", "<id>", "</id>", true, ""},
      {"view-definition path", vdd, common, "<path>main</path>", "<path>", "</path>", false, ""},
      {"view-definition file", vdd, common, "<file>demo_main.vdf</file>", "<file>", "</file>", false, ".vdf"},
      {"view-definition hpath", vdd, common, "<hpath>.\\vdd</hpath>", "<hpath>", "</hpath>", false, ""},
      {"view-definition hfile", vdd, common, "<hfile>demo_main_vdf.h</hfile>", "<hfile>", "</hfile>", false, ".h"},
      {"image id", L"default/Common/project/image/image_list.xml", common, "<id>IMG_SETUP</id>", "<id>", "</id>", true,
       ""},
      {"image file", L"default/Common/project/image/image_list.xml", common, "<file>logo.bmp</file>", "<file>",
       "</file>", false, ".bmp"},
      {"image path", L"default/Common/project/image/image_list.xml", common, "<file_list>", "<path>",
       "</path><file_list>", false, ""},
      {"customize image id", L"Gold/Common/project/image/image_list.xml", gold, "<id>IMG_LOGO</id>", "<id>", "</id>",
       true, ""},
      {"customize image file", L"Gold/Common/project/image/image_list.xml", gold, "<file>gold_logo.png</file>",
       "<file>", "</file>", false, ".png"},
      {"melody id", L"default/Common/project/melody/melody_list.xml", common, "<id>MELODY_HELLO</id>", "<id>", "</id>",
       true, ""},
      {"melody file", L"default/Common/project/melody/melody_list.xml", common, "<file>hello.mid</file>", "<file>",
       "</file>", false, ".mid"},
      {"boot id", L"system/global_Res/boot/boot_list.xml", global, "<id>BOOT_LOGO</id>", "<id>", "</id>", true, ""},
      {"font path", L"system/global_Res/font/FONT_00.xml", global, "<path>.</path>", "<path>", "</path>", false, ""},
      {"font file", L"system/global_Res/font/FONT_00.xml", global, "<file>demo.ftg</file>", "<file>", "</file>", false,
       ".ftg"},
      {"IME path", L"system/global_Res/ime/IME_00.xml", global, "<path>demo_input</path>", "<path>", "</path>", false,
       ""},
      {"IME source", L"system/global_Res/ime/IME_00.xml", global, "file=\"demo_ime.c\"", "file=\"", "\"", false, ".c"},
      {"handwriting path", L"system/global_Res/handwriting/HW_00.xml", global, "<path>demo_ink</path>", "<path>",
       "</path>", false, ""},
      {"handwriting source", L"system/global_Res/handwriting/HW_00.xml", global, "file=\"demo_hw.c\"", "file=\"", "\"",
       false, ".c"},
      {"DRU font source", L"system/global_Res/drufont/DRU_00.xml", global, "file=\"dru_demo.c\"", "file=\"", "\"",
       false, ".c"},
      {"third-party source", L"default/Phone/project/3rd/THIRD_TABLE.xml", phone, "file=\"table.bin\"", "file=\"", "\"",
       false, ".bin"},
      {"menu AP", L"system/global_Res/menu/main_menu.xml", global, "ap=\"Camera\"", "ap=\"", "\"", true, ""},
      {"setting file name", L"system/global_Res/setting/demo.xml", global, "filename=\"demo_cfg.c\"", "filename=\"",
       "\"", true, ".c"},
      {"setting file path", L"system/global_Res/setting/demo.xml", global, "path=\".\"", "path=\"", "\"", false, ""},
  };
  return list;
}

// A site prints as its kind (in test listings).
void PrintTo(const ValueSite& site, std::ostream* os) { *os << site.kind; }

std::wstring backslashed(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'/') c = L'\\';
  return text;
}

std::wstring repeated(const std::wstring& part, int times) {
  std::wstring text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// The first `from` in the file replaced by `to`.
void replaceIn(const std::wstring& file, const std::string& from, const std::string& to) {
  std::string bytes;
  ASSERT_TRUE(plat::readFile(file, bytes)) << plat::toUtf8(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
}

class RecordValuesContained : public vkt_test::ExampleCopyTest {
 protected:
  void SetUp() override {
    ExampleCopyTest::SetUp();
    victims = dir.path() + L"/outside";
  }
  void freshCopy() {
    ExampleCopyTest::freshCopy();
    plat::removeTree(victims);
    ASSERT_TRUE(plat::createDirectories(victims));
    // What a leaving value could name: the value's own file and every name a
    // build or clean derives from it.
    for (const wchar_t* ext : {L"", L".cus", L".h", L".c", L".sh", L".exe", L".rs", L".vdf", L".vdd", L".bmp", L".png",
                               L".mid", L".ftg", L".bin", L".xml", L"_rs.h", L".enc", L".qad"})
      std::ofstream(plat::toUtf8(victims + L"/victim" + ext), std::ios::binary) << "victim bytes " << plat::toUtf8(ext);
  }
  // The leaving forms of a value that ends in `tail` ("victim.rs"): each
  // lands on the victim folder however deep the folder it joins is.
  std::vector<std::wstring> forms(const std::wstring& tail) const {
    const std::wstring victim = victims + L"/" + tail;  // "/tmp/.../outside/victim.rs"
    const std::wstring climb = repeated(L"../", 24) + victim.substr(1);
    return {backslashed(climb),        climb, victim, backslashed(victim), L"C:" + backslashed(victim),
            L"x/" + backslashed(climb)};
  }

  std::wstring victims;
};

// One case a value site, so each kind's walk over the leaving forms is an
// entry of its own (the whole table is long under the sanitizers).
class RecordValueSite : public RecordValuesContained, public ::testing::WithParamInterface<ValueSite> {};

// The site's kind as a test name: letters and digits, words joined by "_".
std::string siteName(const ::testing::TestParamInfo<ValueSite>& info) {
  std::string name;
  for (const char* c = info.param.kind; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

TEST_P(RecordValueSite, NoValueOfItsKindLeadsAFileOutOfItsFolder) {
  const ValueSite& site = GetParam();
  for (const std::wstring& value : forms(L"victim" + plat::fromUtf8(site.ext))) {
    SCOPED_TRACE(std::string(site.kind) + ": " + plat::toUtf8(value));
    freshCopy();
    const auto outside = vkt_test::treeContents(victims);
    std::string bytes;
    ASSERT_TRUE(plat::readFile(at(site.file), bytes));
    const std::size_t found = bytes.find(site.from);
    ASSERT_NE(found, std::string::npos);
    bytes.replace(found, site.from.size(), site.before + plat::toUtf8(value) + site.after);
    ASSERT_TRUE(plat::writeFileAtomic(at(site.file), bytes));
    const auto damaged = vkt_test::treeContents(root);

    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    ASSERT_NE(solution, nullptr) << std::hex << answer;
    bool named = false;
    for (const std::wstring& line : messages.lines)
      named = named || (line.find(L"\"" + value + L"\" leads out of its folder") != std::wstring::npos);
    EXPECT_TRUE(named) << "the open does not name the value; last: "
                       << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());

    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(damaged, vkt_test::treeContents(root)), std::vector<std::string>{});

    const std::size_t before = messages.lines.size();
    EXPECT_NE(Project_BuildAll(solution, vkt_test::buildContext(site.project)), VKT_SUCCESS);
    bool refused = false;
    for (std::size_t i = before; i < messages.lines.size(); ++i)
      refused = refused || messages.lines[i].find(L"did not load") != std::wstring::npos;
    EXPECT_TRUE(refused) << "the build is not refused";
    auto* project = dynamic_cast<CXProject*>(Solution_rootNode(solution)->FindNode(site.project));
    ASSERT_NE(project, nullptr);
    auto context = vkt_test::buildContext(site.project);
    project->Clean(&context);
    Solution_close(&solution);
    EXPECT_EQ(vkt_test::changedContents(outside, vkt_test::treeContents(victims)), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordValueSite, ::testing::ValuesIn(sites()), siteName);

// An item line that can name no item file says why beside "Load item X
// fail!", for each kind of category reader, and so does a value that leads
// out in a category file (not an item's), naming its file, field and value:
// the setting category's file node (whose tree refuses the category), and a
// customize category's item line that climbs (kept, with no base item to
// find). A link after a build that was refused for an item that did not
// load says so, instead of asking for a build that would be refused again.
TEST_F(RecordValuesContained, ARefusedLineOrBuildSaysWhy) {
  struct Line {
    const char* kind;
    std::wstring file;
    std::string from, to;
    std::vector<std::wstring> expect;
    std::string kept;  // what a save keeps of the line in its file, when the open succeeds
    std::vector<std::wstring> whole;  // lines posted one after another, each byte for byte
  };
  const std::vector<Line> lines = {
      {"list kinds", L"default/Common/project/Images.xml", "<item>image_list</item>",
       "<item>image_list</item><item>..\\outside\\victim</item>",
       {L"fail!", L"The item line ..\\outside\\victim names no item file: it holds \"/\" or \"\\\""},
       "<item>..\\outside\\victim</item>", {}},
      {"settings", L"system/global_Res/setting.xml", "<item>demo</item>", "<item>demo</item><item>..</item>",
       {L"fail!", L"The item line .. names no item file: \"..\" names a folder, not a file."},
       "", {}},
      {"string tables", L"system/global_Res/lang.xml", "native=\"false\">CHINESE</item>",
       "native=\"false\">CHINESE</item><item type=\"common\" native=\"false\">C:victim</item>",
       {L"fail!", L"The item line C:victim names no item file: it holds \":\""},
       "", {}},
      {"setting category file node", L"system/global_Res/setting.xml",
       "filename=\"mmi_cfgsrv_common_table.h\" path=\".\"",
       "filename=\"mmi_cfgsrv_common_table.h\" path=\"..\\..\\outside\"",
       {},
       "path=\"..\\..\\outside\"",
       {L"[::Solution::system::global::setting] [Error] Load setting data fail!\r\n",
        L"[::Solution::system::global::setting] [Error] " + at(L"system/global_Res/setting.xml") +
            L": Its file node mmi_cfgsrv_common_table.h: its path \"..\\..\\outside\" leads out of its folder.\r\n"}},
      {"customize image category line", L"Gold/Common/project/Images.xml", "<item>image_list</item>",
       "<item>image_list</item><item>..\\..\\..\\..\\..\\victim</item>",
       {L"Cannot find base item", L"The item line ..\\..\\..\\..\\..\\victim of ",
        L"Images.xml names no item file: it holds \"/\" or \"\\\""},
       "<item>..\\..\\..\\..\\..\\victim</item>", {}},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.kind);
    freshCopy();
    replaceIn(at(line.file), line.from, line.to);
    vkt_test::UiMessages messages;
    VKT_RESULT answer = VKT_SUCCESS;
    CXSolutionRoot* solution = open(answer);
    for (const std::wstring& part : line.expect)
      EXPECT_TRUE(messages.Has(part)) << plat::toUtf8(part) << "; last: "
                                      << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    if (!line.whole.empty()) {
      const auto first = std::find(messages.lines.begin(), messages.lines.end(), line.whole.front());
      ASSERT_NE(first, messages.lines.end()) << plat::toUtf8(line.whole.front());
      const std::vector<std::wstring> seen(first, first + std::min<std::ptrdiff_t>(messages.lines.end() - first,
                                                                                    line.whole.size()));
      EXPECT_EQ(seen, line.whole);
    }
    if (solution && !line.kept.empty()) {
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      std::string after;
      ASSERT_TRUE(plat::readFile(at(line.file), after));
      EXPECT_NE(after.find(line.kept), std::string::npos);
    }
    Solution_close(&solution);
  }

  // The studio links the global project: one of its menu nodes names a
  // file elsewhere, so its build is refused and nothing was built.
  freshCopy();
  std::string menu;
  ASSERT_TRUE(plat::readFile(at(L"system/global_Res/menu/main_menu.xml"), menu));
  menu.replace(menu.find("ap=\"Camera\""), 12, "ap=\"..\\Camera\"");
  ASSERT_TRUE(plat::writeFileAtomic(at(L"system/global_Res/menu/main_menu.xml"), menu));
  vkt_test::UiMessages messages;
  VKT_RESULT answer = VKT_SUCCESS;
  CXSolutionRoot* solution = open(answer);
  ASSERT_NE(solution, nullptr) << std::hex << answer;
  const auto context = vkt_test::buildContext(L"\\Solution\\system\\global");
  EXPECT_NE(Project_BuildAll(solution, context), VKT_SUCCESS);
  const std::size_t before = messages.lines.size();
  EXPECT_NE(Project_Link(solution, context), VKT_SUCCESS);
  bool said = false;
  for (std::size_t i = before; i < messages.lines.size(); ++i) {
    EXPECT_EQ(messages.lines[i].find(L"build the project before linking it"), std::wstring::npos);
    said = said || messages.lines[i].find(
                       L"the build of the project was refused: Item main_menu of the menu "
                       L"category of project global did not load") != std::wstring::npos;
  }
  EXPECT_TRUE(said) << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
  Solution_close(&solution);
}


// The base group's folder lies `depth` folders below the solution (the
// default group moved to ".\d1\...\default"), its project one deeper, and
// the program folder lies apart, so the victims
// beside the solution are no folder of the program's either. Every record
// value that a build, clean or save joins to a folder (an output folder, the
// base project's, the item's, a resource folder) is given the climb that
// lands exactly beside the solution from that folder, and the climb through
// the file-system root. After open, an unchanged Save All, build, clean and
// build of the owning project, the victims keep every byte, and the value
// was named (refused at open, or its write refused where it was made).
class DepthContained : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.file(L"prog")));
    LangCode_load();
    root = dir.file(L"demo");
    victims = dir.file(L"outside");
  }
  void TearDown() override { LangCode_clear(); }

  // The folder of the default group, `depth` folders below the solution
  // (1: the example's own ".\\default").
  static std::wstring groupFolder(int depth) {
    std::wstring folder;
    for (int i = 1; i < depth; ++i) folder += L"d" + std::to_wstring(i) + L"\\";
    return folder + L"default";
  }
  void layOut(int depth) {
    plat::removeTree(root);
    plat::removeTree(victims);
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    vkt_test::addGoldThemeCustomization(dir);
    const std::wstring group = groupFolder(depth);
    base = root + L"/" + plat::toNativeSeparators(group) + L"/";
    if (group != L"default") {
      ASSERT_TRUE(plat::createDirectories(base));
      std::vector<plat::DirEntry> entries;
      ASSERT_TRUE(plat::listDirectory(root + L"/default", entries));
      for (const plat::DirEntry& entry : entries)
        std::filesystem::rename(plat::toUtf8(root + L"/default/" + entry.name), plat::toUtf8(base + entry.name));
      plat::removeTree(root + L"/default");
      const std::string stored = plat::toUtf8(group + L"\\");
      replaceIn(root + L"/demo.xml", "<res_group name=\"default\">.\\default<",
                "<res_group name=\"default\">.\\" + plat::toUtf8(group) + "<");
      replaceIn(root + L"/Gold/Gold.xml", "<base>..\\default\\default.xml<", "<base>..\\" + stored + "default.xml<");
      replaceIn(root + L"/Gold/Common/Common.xml", "<base>..\\..\\default\\Common\\Common.xml<",
                "<base>..\\..\\" + stored + "Common\\Common.xml<");
    }
    // The moved layout as it was laid out: an unchanged save writes none
    // of its files (the group's project file among them).
    {
      CXSolutionRoot* solution = open();
      ASSERT_NE(solution, nullptr);
      const auto laidOut = vkt_test::treeContents(root);
      ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      Solution_close(&solution);
      EXPECT_EQ(vkt_test::changedContents(laidOut, vkt_test::treeContents(root)), std::vector<std::string>{})
          << "depth " << depth;
    }
    ASSERT_TRUE(plat::createDirectories(victims));
    for (const wchar_t* ext : {L"", L".h", L".c", L".sh", L".exe", L".cus", L".rs", L".vdf", L".vdd", L".bmp",
                               L".png", L".mid", L"_rs.h", L".bin"})
      std::ofstream(plat::toUtf8(victims + L"/victim" + ext), std::ios::binary) << "victim bytes " << plat::toUtf8(ext);
  }
  CXSolutionRoot* open() {
    CXSolutionRoot* opened = Solution_create();
    if (Solution_open(opened, root + L"/demo.xml") == VKT_SUCCESS) return opened;
    Solution_close(&opened);
    return nullptr;
  }

  vkt_test::SolutionDir dir;
  vkt_test::ProgramDirScope program{dir.file(L"prog")};
  std::wstring root, victims, base;
};

// One case a depth of the base group's folder, each an entry of its own.
class DepthContainedAt : public DepthContained, public ::testing::WithParamInterface<int> {};

TEST_P(DepthContainedAt, NoValueLeadsOutOfTheBaseProjectAtThisDepth) {
  // Where each value is joined, as a depth below the solution: the base
  // project's folder (`depth`), a folder below it, a fixed folder of Gold,
  // or the build's output folders (`out`: THEME or VDF below the global
  // project's .cus folder, which does not move with the base project).
  struct Site {
    const char* kind;
    const wchar_t* file;  // below the base project's folder, or "demo/..." for Gold's
    const wchar_t* project;
    std::string from, before, after, ext;
    int (*joinDepth)(int depth, int out);
  };
  const std::wstring common = L"\\Solution\\default\\Common";
  const std::wstring gold = L"\\Solution\\Gold\\Common";
  const std::vector<Site> sites = {
      {"theme path", L"Common/project/theme/rs_list.xml", common.c_str(), "<path>.\\rs</path>", "<path>", "</path>", "",
       [](int d, int) { return d; }},
      {"theme file", L"Common/project/theme/rs_list.xml", common.c_str(), "<file>demo_main.rs</file>", "<file>",
       "</file>", ".rs", [](int, int out) { return out; }},
      {"theme hpath", L"Common/project/theme/rs_list.xml", common.c_str(), "<hpath>.\\rs</hpath>", "<hpath>",
       "</hpath>", "", [](int d, int) { return d; }},
      {"theme hfile", L"Common/project/theme/rs_list.xml", common.c_str(), "<hfile>demo_main_rs.h</hfile>", "<hfile>",
       "</hfile>", ".h", [](int d, int) { return d + 1; }},
      {"customize theme path", L"demo/Gold/Common/project/theme/rs_list.xml", gold.c_str(), "<path>.\\rs</path>",
       "<path>", "</path>", "", [](int d, int) { return d; }},
      {"customize theme file", L"demo/Gold/Common/project/theme/rs_list.xml", gold.c_str(),
       "<file>gold_main.rs</file>", "<file>", "</file>", ".rs", [](int, int out) { return out; }},
      {"customize theme hpath", L"demo/Gold/Common/project/theme/rs_list.xml", gold.c_str(), "<hpath>.\\rs</hpath>",
       "<hpath>", "</hpath>", "", [](int, int) { return 2; }},
      {"view-definition path", L"Common/project/vdd/vdf_list.xml", common.c_str(), "<path>main</path>", "<path>",
       "</path>", "", [](int d, int) { return d + 1; }},
      {"view-definition file", L"Common/project/vdd/vdf_list.xml", common.c_str(), "<file>demo_main.vdf</file>",
       "<file>", "</file>", ".vdf", [](int, int out) { return out; }},
      {"image path", L"Common/project/image/image_list.xml", common.c_str(), "<file_list>", "<path>",
       "</path><file_list>", "", [](int d, int) { return d + 1; }},
      {"image file", L"Common/project/image/image_list.xml", common.c_str(), "<file>logo.bmp</file>", "<file>",
       "</file>", ".bmp", [](int d, int) { return d + 1; }},
      {"melody file", L"Common/project/melody/melody_list.xml", common.c_str(), "<file>hello.mid</file>", "<file>",
       "</file>", ".mid", [](int d, int) { return d + 1; }},
      {"customize image file", L"demo/Gold/Common/project/image/image_list.xml", gold.c_str(),
       "<file>gold_logo.png</file>", "<file>", "</file>", ".png", [](int, int) { return 3; }},
  };
  // The THEME and VDF folders lie in the global project's .cus folder:
  // <global>/out_cus/<section>/demo/<group>/<project>/THEME.
  const int out = 8;
  const int depth = GetParam();
  for (const Site& site : sites) {
    const std::wstring victim = victims + L"/victim" + plat::fromUtf8(site.ext);
    std::wstring exact;
    for (int i = 0; i <= site.joinDepth(depth + 1, out); ++i) exact += L"..\\";
    exact += L"outside\\victim" + plat::fromUtf8(site.ext);
    std::wstring throughRoot;
    for (int i = 0; i < 24; ++i) throughRoot += L"..\\";
    throughRoot += backslashed(victim.substr(1));
    // The climb through the root lands on the victim from any depth:
    // the shallowest and the deepest layout try it.
    std::vector<std::wstring> values = {exact};
    if (depth == 1 || depth == 9) values.push_back(throughRoot);
    for (const std::wstring& value : values) {
      SCOPED_TRACE(std::string(site.kind) + " at depth " + std::to_string(depth) + ": " + plat::toUtf8(value));
      layOut(depth);
      const std::wstring file = std::wstring(site.file).rfind(L"demo/", 0) == 0 ? dir.file(site.file) : base + site.file;
      replaceIn(file, site.from, site.before + plat::toUtf8(value) + site.after);
      const auto outside = vkt_test::treeContents(victims);
      const auto damaged = vkt_test::treeContents(root);

      vkt_test::UiMessages messages;
      CXSolutionRoot* solution = open();
      ASSERT_NE(solution, nullptr);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      EXPECT_EQ(vkt_test::changedContents(damaged, vkt_test::treeContents(root)), std::vector<std::string>{});
      const auto context = vkt_test::buildContext(site.project);
      Project_BuildAll(solution, context);
      auto* project = dynamic_cast<CXProject*>(Solution_rootNode(solution)->FindNode(site.project));
      ASSERT_NE(project, nullptr);
      auto cleanContext = context;
      project->Clean(&cleanContext);
      Project_BuildAll(solution, context);
      Solution_close(&solution);
      EXPECT_EQ(vkt_test::changedContents(outside, vkt_test::treeContents(victims)), std::vector<std::string>{});
      EXPECT_TRUE(messages.Has(L"\"" + value + L"\" leads out of its folder") ||
                  messages.Has(L"lies outside the solution's folder"))
          << "neither the open nor a write named the value";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depth, DepthContainedAt, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "d" + std::to_string(info.param); });

// A base record whose source climbs out of its folder and back into its own
// project loads and builds at every depth, as a customize record's does.
TEST_F(DepthContained, ABaseRecordClimbingInsideItsProjectBuilds) {
  for (int depth = 1; depth <= 9; ++depth) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    layOut(depth);
    replaceIn(base + L"Common/project/theme/rs_list.xml", "<path>.\\rs</path>", "<path>..\\Common\\rs</path>");
    vkt_test::UiMessages messages;
    CXSolutionRoot* solution = open();
    ASSERT_NE(solution, nullptr);
    EXPECT_FALSE(messages.Has(L"leads out of its folder"));
    EXPECT_EQ(VKT_FAILED(Project_BuildAll(solution, vkt_test::buildContext(L"\\Solution\\default\\Common"))), false)
        << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    EXPECT_FALSE(messages.Has(L"lies outside the solution's folder"));
    Solution_close(&solution);
  }
}

}  // namespace
