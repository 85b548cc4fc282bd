// Within the platform: whether a child process runs or ran, for what the
// platform keeps of the file system (a child may write anywhere).
#pragma once

#include <cstdint>

namespace plat::detail {

// A child process was started, or one that was started has ended.
void noteChildStarted();
void noteChildEnded();
// How many children run now, and a number that changes whenever one starts
// or ends.
int childrenRunning();
std::uint64_t childGeneration();

}  // namespace plat::detail
