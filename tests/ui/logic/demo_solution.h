// The example solution copied into a temporary folder that is also the
// program folder (with a VKT.INI), opened through the shell's solution handle.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "libcommon/client_state.h"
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

}  // namespace vkt_ui_test
