// Code under test: the theme item's load check of record paths
// (CXThemeItem::_ValueClimb over the shared XStaysInFolder).
//
// A customer group's theme record names its sources relative to the base
// project's folder, so its own files are "..\..\Gold\Common\…": such a record
// loads, while a path that climbs out of the solution is refused at open.
#include <gtest/gtest.h>

#include <string>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

TEST(ThemeCustomerPaths, OwnGroupSourcesLoadAndPathsOutOfTheSolutionAreRefused) {
  struct Case {
    const char* path;
    bool refused;
  } cases[] = {
      {"..\\..\\Gold\\Common\\rs", false},
      {"../../Gold/Common/rs", false},
      {"..\\..\\..\\outside", true},
  };
  vkt_test::SolutionDir dir;
  vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
  LangCode_load();
  for (const Case& c : cases) {
    plat::removeTree(dir.file(L"demo"));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    vkt_test::addGoldThemeCustomization(dir);
    dir.write(vkt_test::kGoldThemeItem,
              vkt_test::themeItemFile(
                  vkt_test::themeRecordList(
                      "default", "true",
                      vkt_test::themeRecord("RS_DEMO_MAIN", c.path, "gold_main.rs", ".\\rs", "demo_main_rs.h")),
                  true));
    vkt_test::UiMessages messages;
    CXSolutionRoot* solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS) << c.path;
    EXPECT_EQ(messages.Has(L"leads out of its folder"), c.refused) << c.path;
    Solution_close(&solution);
  }
  LangCode_clear();
}

}  // namespace
