// Forwarding header: the solution-folder fixture, the request builder and the
// UI-message recorder live in tests/support (namespace vkt_test). This header
// goes once the parallel branches have landed; new code includes
// support/solution_dir.h, support/requests.h and support/ui_messages.h.
#pragma once

#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace sol_test {

using vkt_test::changedFiles;
using vkt_test::FileStamp;
using vkt_test::makeRequest;
using vkt_test::replyText;
using vkt_test::setArgText;
using vkt_test::snapshot;
using vkt_test::treeContents;
using vkt_test::SolutionDir;

// The recorder under its old spelling (lines(), contains()).
struct MessageCapture : vkt_test::UiMessages {
  const std::vector<std::wstring>& lines() const { return UiMessages::lines; }
  bool contains(const std::wstring& text) const { return Has(text); }
};

}  // namespace sol_test
