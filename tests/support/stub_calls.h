// The calls a stand-in program of tests/tools logged to the file that
// VKT_STUB_LOG names: each call's arguments one to a line, an empty line
// after each call.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_test {

// The calls logged in `log`, each as its arguments; the file is removed,
// so the next read holds only the calls made after this one.
inline std::vector<std::vector<std::wstring>> takeStubCalls(const std::wstring& log) {
  std::vector<std::vector<std::wstring>> calls;
  std::string text;
  plat::readFile(log, text);
  std::istringstream in(text);
  std::vector<std::wstring> call;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      calls.push_back(call);
      call.clear();
    } else {
      call.push_back(plat::fromUtf8(line));
    }
  }
  plat::removeFile(log);
  return calls;
}

}  // namespace vkt_test
