// A solution named by a path relative to the working folder (as a console
// user types it) opens, saves unchanged without writing anything and
// reopens: every path the model forms hangs off the solution's folder, so a
// relative name must not make a group's path relative to itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "model/solution/xsolution.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs in `folder` and goes back to the previous working folder on leaving.
class WorkingFolderScope {
 public:
  explicit WorkingFolderScope(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolderScope() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(SolutionRelativeOpen, ARelativeNameOpensSavesNothingAndReopens) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  dir.write(L"VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n");
  const std::wstring root = dir.path() + L"/demo";
  vkt_test::copyExampleSolution(plat::toUtf8(root));
  const auto before = vkt_test::treeContents(root);

  WorkingFolderScope here(fs::path(plat::toUtf8(dir.path())));
  for (const std::wstring name : {L"demo/demo.xml", L"./demo/../demo/demo.xml"}) {
    SCOPED_TRACE(plat::toUtf8(name));
    CXSolutionRoot* solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, name), VKT_SUCCESS);
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    Solution_close(&solution);
    EXPECT_EQ(vkt_test::treeContents(root), before);

    solution = Solution_create();
    EXPECT_EQ(Solution_open(solution, name), VKT_SUCCESS);
    Solution_close(&solution);
  }
}

}  // namespace
