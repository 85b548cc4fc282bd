// What an item that keeps a part it could not load must give, on a copy of
// the example: the open posts a line, an unchanged Save All changes no byte
// of the tree, the build of the owning project is refused with a line naming
// the item as not loaded, and after a reopen a second Save All changes
// nothing either.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "model/core/xsolution_root.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace vkt_test {

// `solutionFile` is opened; `tree` is the folder compared; `message` is part
// of a line the open posts; `item` is part of the build line that refuses
// (with "did not load").
inline void expectKeptAndBuildRefused(const std::wstring& solutionFile, const std::wstring& tree,
                                      const std::wstring& message, const std::wstring& project,
                                      const std::wstring& item) {
  auto open = [&]() {
    CXSolutionRoot* solution = Solution_createRoot();
    if (Solution_open(solution, solutionFile) != VKT_SUCCESS) Solution_close(&solution);
    return solution;
  };
  const auto damaged = treeContents(tree);
  UiMessages messages;
  CXSolutionRoot* solution = open();
  ASSERT_NE(solution, nullptr);
  EXPECT_TRUE(messages.Has(message)) << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_EQ(changedContents(damaged, treeContents(tree)), std::vector<std::string>{});
  const std::size_t before = messages.lines.size();
  EXPECT_NE(Project_BuildAll(solution, buildContext(project)), VKT_SUCCESS);
  bool named = false;
  for (std::size_t i = before; i < messages.lines.size(); ++i)
    named = named || (messages.lines[i].find(item) != std::wstring::npos &&
                      messages.lines[i].find(L"did not load") != std::wstring::npos);
  EXPECT_TRUE(named) << "no build line names the item";
  Solution_close(&solution);

  const auto built = treeContents(tree);
  solution = open();
  ASSERT_NE(solution, nullptr);
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  Solution_close(&solution);
  EXPECT_EQ(changedContents(built, treeContents(tree)), std::vector<std::string>{});
}

}  // namespace vkt_test
