// The theme item keeps what it could not load: on a copy of the example, with
// a customize theme category of the Gold project made by code, each record
// that does not load (in the base or the customize item file) is posted,
// written back byte for byte by two unchanged saves with a reopen between
// them, and the build of the project that holds it is refused naming the
// item. (The item used to drop such a record at the next save and the build
// answered success.)
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/kept_item_check.h"
#include "support/solution_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

const std::wstring kBaseItem = L"demo/default/Common/project/theme/rs_list.xml";
const std::wstring kGoldItem = vkt_test::kGoldThemeItem;

class ThemeKeptRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
    freshCopy();
  }
  void freshCopy() {
    plat::removeTree(dir.file(L"demo"));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    vkt_test::addGoldThemeCustomization(dir);
  }
  void TearDown() override { LangCode_clear(); }
  CXSolutionRoot* open() {
    CXSolutionRoot* solution = Solution_createRoot();
    if (Solution_open(solution, dir.file(L"demo/demo.xml")) == VKT_SUCCESS) return solution;
    Solution_close(&solution);
    return nullptr;
  }
  vkt_test::SolutionDir dir;
};

TEST_F(ThemeKeptRecords, TheGoldCustomizationMadeForTheseTestsOpensAndSavesUnchanged) {
  vkt_test::UiMessages messages;
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  CXSolutionRoot* solution = open();
  ASSERT_NE(solution, nullptr);
  EXPECT_FALSE(messages.Has(L"[Error]"));
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  Solution_close(&solution);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))), std::vector<std::string>{});
}

TEST_F(ThemeKeptRecords, ARecordThatDoesNotLoadIsKeptByteForByteAndRefusesTheBuildOfItsProject) {
  using vkt_test::themeRecord;
  const std::string baseRecord = themeRecord("RS_DEMO_MAIN", ".\\rs", "demo_main.rs", ".\\rs", "demo_main_rs.h");
  const std::string goldRecord = themeRecord("RS_DEMO_MAIN", ".\\rs", "gold_main.rs", ".\\rs", "demo_main_rs.h");
  struct Case {
    const char* what;
    std::wstring file;  // the item file damaged
    std::string after;  // the damage is inserted after this text
    std::string inserted;
    std::wstring message;  // a line the open posts
    std::wstring project;  // whose build is refused
  };
  const std::wstring base = L"\\Solution\\default\\Common";
  const std::wstring gold = L"\\Solution\\Gold\\Common";
  const std::vector<Case> cases = {
      {"a second record of an ID, identical", kBaseItem, baseRecord, baseRecord,
       L"[Error][rs_list]: : Duplicate resource RS_DEMO_MAIN.", base},
      {"a second record of an ID, with other values", kBaseItem, baseRecord,
       themeRecord("RS_DEMO_MAIN", ".\\rs", "other_main.rs", ".\\rs", "other_main_rs.h", {"OPT_OTHER"}),
       L"[Error][rs_list]: : Duplicate resource RS_DEMO_MAIN.", base},
      {"a record without an ID", kBaseItem, baseRecord, themeRecord("", ".\\rs", "nameless.rs"),
       L"[Error][rs_list]: : Resource without ID", base},
      {"a customize record whose base record is gone", kGoldItem, goldRecord,
       themeRecord("RS_GONE", ".\\rs", "gone.rs", ".\\rs", "gone_rs.h"),
       L"[Error][rs_list]: : Can not find rs resource RS_GONE.", gold},
      {"a second customize record of an ID", kGoldItem, goldRecord,
       themeRecord("RS_DEMO_MAIN", ".\\rs", "second.rs", ".\\rs", "demo_main_rs.h"),
       L"[Error][rs_list]: : Duplicate customization rs RS_DEMO_MAIN.", gold},
      {"a customize record list whose theme is gone", kGoldItem, "\t</record_list>\r\n",
       vkt_test::themeRecordList("night", "false", themeRecord("RS_DEMO_MAIN", "", "night.rs")),
       L"[Error][rs_list]: : Can not find theme resource night.", gold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    std::string bytes = dir.read(c.file);
    const std::size_t at = bytes.find(c.after);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + c.after.size(), c.inserted);
    dir.write(c.file, bytes);
    vkt_test::expectKeptAndBuildRefused(dir.file(L"demo/demo.xml"), dir.file(L"demo"), c.message, c.project,
                                        L"Item rs_list of the theme category");
    EXPECT_EQ(dir.read(c.file), bytes);
  }
}

}  // namespace
