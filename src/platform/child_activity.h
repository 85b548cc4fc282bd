// Within the platform: whether a child process runs or ran, for what the
// platform keeps of the file system (a child may write anywhere); and the
// locks a child holds with the process that starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plat::detail {

// A child process was started, or one that was started has ended.
void noteChildStarted();
void noteChildEnded();
// How many children run now, and a number that changes whenever one starts
// or ends.
int childrenRunning();
std::uint64_t childGeneration();

// Runs `start`, which starts one child, with the descriptors of the locks
// held now for their holders' children (ExclusiveLock::Children::kShare):
// the child is to inherit those beside its standard three and nothing
// else. None of them closes before `start` returns; its answer is passed on.
int startSharingLocks(const std::function<int(const std::vector<int>& locks)>& start);

}  // namespace plat::detail
