// A recording root in front of a real solution: every request is recorded
// (RecordingRoot::sent) and then answered by the real tree, except the ones
// a test makes fail. UI tests thus run the real model and still read what
// each control sent, and inject write faults where they need them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/recording_root.h"

namespace vkt_test {

class ForwardingRoot : public RecordingRoot {
 public:
  // Opens `solutionFile` into a model root of its own; Opened() tells.
  explicit ForwardingRoot(const std::wstring& solutionFile);
  ~ForwardingRoot() override;
  bool Opened() const { return target_ != nullptr; }
  // Requests for which this answers true get VKT_ERR_UNSUCCESSFUL unanswered.
  std::function<bool(const _VKT_CMD_REQUEST&)> fail;
  // The node paths of the sent requests whose command code (the low 16 bits
  // of the word) is `code`, in order.
  std::vector<std::wstring> pathsOf(std::uint32_t code) const;
  // The command codes of every sent request, in order.
  std::vector<std::uint32_t> codes() const;
  // Forgets what was sent so far.
  void clearSent() { sent.clear(); }

 private:
  CXSolutionRoot* target_ = nullptr;
};

}  // namespace vkt_test
