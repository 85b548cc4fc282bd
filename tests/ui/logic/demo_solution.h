// The example solution copied into a temporary folder that is also the
// program folder (with a VKT.INI), opened through the shell's solution handle.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"

namespace vkt_ui_test {

inline std::wstring copyDemo(const vkt_test::TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path to = fs::path(plat::toUtf8(dir.path())) / "demo";
  vkt_test::copyExampleSolution(to);
  return plat::fromUtf8((to / "demo.xml").string());
}

// A fixture with the example solution open; `read` gives a file of the
// copy by its path relative to the solution's folder.
class OpenDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    file = copyDemo(dir);
    ASSERT_EQ(Solution_open(vkt::ui::CreateSolutionHandle(), file), VKT_SUCCESS);
  }
  void TearDown() override { vkt::ui::ReleaseSolutionHandle(); }
  std::string read(const std::filesystem::path& rel) const {
    std::ifstream in(std::filesystem::path(plat::toUtf8(file)).parent_path() / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  std::wstring file;
};

// The example open beside a copy of the program's own files, with the
// language codes loaded from them, as the studio starts: the fixture of the
// editors' documents. `reopen` opens the copy again as it now stands on disk.
class ProgramDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(std::filesystem::path(plat::toUtf8(dir.path())));
    LangCode_load();
    solution = copyDemo(dir);
    ASSERT_EQ(Solution_open(vkt::ui::CreateSolutionHandle(), solution), VKT_SUCCESS);
  }
  void TearDown() override {
    vkt::ui::ReleaseSolutionHandle();
    LangCode_clear();
  }
  void reopen() {
    vkt::ui::ReleaseSolutionHandle();
    ASSERT_EQ(Solution_open(vkt::ui::CreateSolutionHandle(), solution), VKT_SUCCESS);
  }
  // The copy's folder.
  std::filesystem::path demo() const { return std::filesystem::path(plat::toUtf8(solution)).parent_path(); }
  static std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope programDir{dir.path()};
  std::wstring solution;
};

}  // namespace vkt_ui_test
