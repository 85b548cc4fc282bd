// The example solution copied into a temporary program folder (with the
// shipped VKT.INI and templates) and opened through the client, for the
// model tests that drive it as the studio does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace vkt_test {

class ExampleSolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    LangCode_load();
    open();
  }
  void TearDown() override {
    if (solution) Solution_close(&solution);
    CXSolution::SetTW3Mode(false);
    LangCode_clear();
  }
  // Opens the copy (again).
  void open() {
    if (solution) Solution_close(&solution);
    solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* solution = nullptr;
};

// A copy of the example solution in the folder `root` (whose program
// folder is set up by the caller): a file of it, a fresh copy, the copy
// opened through the client (null, and `answer`, when that fails).
inline std::wstring exampleCopyFile(const std::wstring& root, const std::wstring& relative) {
  return root + L"/" + relative;
}
inline void freshExampleCopy(const std::wstring& root) {
  plat::removeTree(root);
  vkt_test::copyExampleSolution(plat::toUtf8(root));
}
inline CXSolutionRoot* openExampleCopy(const std::wstring& root, VKT_RESULT& answer) {
  CXSolutionRoot* opened = Solution_create();
  answer = Solution_open(opened, exampleCopyFile(root, L"demo.xml"));
  if (answer == VKT_SUCCESS) return opened;
  Solution_close(&opened);
  return nullptr;
}

// The example solution copied afresh (freshCopy) into a temporary program
// folder, for the tests that change its files and open it again and again.
class ExampleCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
    root = dir.path() + L"/demo";
  }
  void TearDown() override { LangCode_clear(); }
  std::wstring at(const std::wstring& relative) const { return exampleCopyFile(root, relative); }
  void freshCopy() { freshExampleCopy(root); }
  // The copy opened through the client; null (and `answer`) when it fails.
  CXSolutionRoot* open(VKT_RESULT& answer) { return openExampleCopy(root, answer); }

  vkt_test::SolutionDir dir;
  std::wstring root;
};

}  // namespace vkt_test
