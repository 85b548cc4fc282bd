// The example solution copied into a temporary folder that is also the
// program folder (with a VKT.INI), opened through the shell's solution handle.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace vkt_ui_test
