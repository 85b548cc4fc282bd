/*
 * Opens a real solution and installs a script that passes each request on to its root node, unless
 * the test's fail says otherwise.
 */
#include "support/forwarding_root.h"

#include "client/client.h"
#include "client/client_solution.h"

namespace vkt_test {

ForwardingRoot::ForwardingRoot(const std::wstring& solutionFile) {
  CXSolutionRoot* root = Solution_createRoot();
  if (root == nullptr) return;
  if (Solution_open(root, solutionFile) != VKT_SUCCESS) {
    Solution_close(&root);
    return;
  }
  target_ = root;
  script = [this](const _VKT_CMD_REQUEST& request, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
    if (fail && fail(request)) return VKT_ERR_UNSUCCESSFUL;
    // ExcueteCMD gets a pointer to a copy, as the request itself is const here.
    _VKT_CMD_REQUEST copy = request;
    return Solution_rootNode(target_)->ExcueteCMD(&copy, reply, size);
  };
}

ForwardingRoot::~ForwardingRoot() {
  // Dropped before the target closes, because the script reaches the solution through target_.
  script = nullptr;
  if (target_ != nullptr) Solution_close(&target_);
}

std::vector<std::wstring> ForwardingRoot::pathsOf(std::uint32_t code) const {
  std::vector<std::wstring> paths;
  for (const Sent& s : sent) {
    if ((s.word() & 0xFFFF) == code) paths.push_back(s.path());
  }
  return paths;
}

std::vector<std::uint32_t> ForwardingRoot::codes() const {
  std::vector<std::uint32_t> out;
  for (const Sent& s : sent) out.push_back(s.word() & 0xFFFF);
  return out;
}

}  // namespace vkt_test
