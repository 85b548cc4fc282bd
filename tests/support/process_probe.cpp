/*
 * Builds the paths of helper programs and reads a process's state from Linux's /proc.
 */
#include "support/process_probe.h"

#include <fstream>

#include "support/temp_dir.h"

namespace vkt_test {

std::wstring toolPath(const std::wstring& name) { return toolsDir() + L"/" + name; }

bool processGone(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  // The command name may itself contain ")", so the last one ends it; the state letter follows one
  // space later.
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

}  // namespace vkt_test
