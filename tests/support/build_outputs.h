// Every file a build writes below a copy of the example's output folders
// (system/global/out_cus and out_data), by relative path, so two roads of
// one build can be compared byte for byte.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_test {

inline std::map<std::string, std::string> buildOutputs(const std::filesystem::path& solutionFolder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  const fs::path root = solutionFolder / "system" / "global";
  for (const char* folder : {"out_cus", "out_data"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string bytes;
      plat::readFile(plat::fromUtf8(entry.path().string()), bytes);
      files[fs::relative(entry.path(), root).string()] = bytes;
    }
  }
  return files;
}

}  // namespace vkt_test
