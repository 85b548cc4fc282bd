// The global project of the example builds its generated programs (the IME
// and handwriting data arrays, the settings generator) from a solution
// folder whose name holds a double quote, a line break or a single quote:
// no path is written into the text of a generated program, where an
// #include line could not name it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

TEST(EngineDataFolderNames, TheGlobalProjectBuildsInAFolderOfAnyName) {
  for (const std::string name : {"a \"quoted\" folder", "a folder\nof two lines", "a 'single' quote"}) {
    SCOPED_TRACE(name);
    vkt_test::SolutionDir dir;
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
    const std::wstring root = dir.file(plat::fromUtf8(name) + L"/demo");
    std::filesystem::create_directories(plat::toUtf8(dir.file(plat::fromUtf8(name))));
    vkt_test::copyExampleSolution(plat::toUtf8(root));
    CXSolutionRoot* solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, root + L"/demo.xml"), VKT_SUCCESS);
    {
      vkt_test::UiMessages messages;
      EXPECT_EQ(Project_BuildAll(solution, vkt_test::buildContext(L"\\Solution\\system\\global")), VKT_SUCCESS)
          << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
    }
    auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
    ASSERT_NE(project, nullptr);
    const std::wstring cus = project->GetOutputFolders().projectCusFolder;
    EXPECT_EQ(cus.rfind(root, 0), 0u) << plat::toUtf8(cus);
    for (const wchar_t* built : {L"/IME_00.bin", L"/HW_00.bin", L"/RAI/demo"})
      EXPECT_TRUE(plat::isRegularFile(cus + built)) << plat::toUtf8(built);
    Solution_close(&solution);
    LangCode_clear();
  }
}

}  // namespace
