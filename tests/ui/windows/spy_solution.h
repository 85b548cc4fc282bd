// The example solution behind a root that notes every command the studio
// sends it (word and node path) and lets a test refuse or answer chosen ones:
// the window tests of the workspace's commands check what reached the model.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/solution/xsolution.h"
#include "platform/text.h"

namespace vkt_ui_test {

constexpr std::uint32_t cmdWord(std::uint32_t level, std::uint32_t type, std::uint32_t code) {
  return VKT_MAKE_CMD(level, type, code);
}

class SpySolution : public CXSolution {
 public:
  struct Seen {
    std::uint32_t word;
    std::wstring path;
    std::wstring text1, text2;  // the first two inline texts (fields of `textUnits`)
  };
  std::vector<Seen> seen;
  // Answers instead of the model when it gives a value.
  std::function<std::optional<VKT_RESULT>(const _VKT_CMD_REQUEST&)> answer;
  // Runs after the model answered: may change the reply and answers the
  // result the caller gets.
  std::function<VKT_RESULT(const _VKT_CMD_REQUEST&, void* reply, std::uint32_t size, VKT_RESULT result)> after;
  std::size_t textUnits = 260;

  VKT_RESULT ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) override {
    Seen s{request->command, plat::fromField(request->nodePath, 260), {}, {}};
    const auto* args = reinterpret_cast<const WCHAR*>(request->args);
    s.text1 = plat::fromField(args, textUnits);
    s.text2 = plat::fromField(args + textUnits, textUnits);
    seen.push_back(s);
    if (answer) {
      if (auto r = answer(*request)) return *r;
    }
    const VKT_RESULT r = CXSolution::ExcueteCMD(request, reply, replySize);
    return after ? after(*request, reply, replySize, r) : r;
  }

  std::vector<std::wstring> pathsOf(std::uint32_t word) const {
    std::vector<std::wstring> out;
    for (const auto& s : seen)
      if (s.word == word) out.push_back(s.path);
    return out;
  }
  const Seen* last(std::uint32_t word) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->word == word) return &*it;
    return nullptr;
  }
};

}  // namespace vkt_ui_test
