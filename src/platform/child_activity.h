// Within the platform: whether a child process runs or ran, for what the
// platform keeps of the file system (a child may write anywhere); and the
// locks a child holds with the process that starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat::detail {

// A child process was started, or one that was started has ended.
void noteChildStarted();
void noteChildEnded();
// How many children run now, and a number that changes whenever one starts
// or ends.
int childrenRunning();
std::uint64_t childGeneration();

// Runs `start`, which starts one child, with the descriptors this thread's
// children inherit now: the locks shared with them
// (ExclusiveLock::Children::kShare), or for a user's own program the
// UserProgramWatch's. The child is to inherit those beside its standard
// three and nothing else. None of them closes before `start` returns; its
// answer is passed on.
int startSharingLocks(const std::function<int(const std::vector<int>& inherited)>& start, bool userProgram);

// What this thread's children inherit (null: nothing), and while a
// CarryChildInheritance lives, the same for a helper thread working for it.
struct ChildInheritance;
std::shared_ptr<ChildInheritance> childInheritanceOfThisThread();
class CarryChildInheritance {
 public:
  explicit CarryChildInheritance(std::shared_ptr<ChildInheritance> inheritance);
  ~CarryChildInheritance();
  CarryChildInheritance(const CarryChildInheritance&) = delete;
  CarryChildInheritance& operator=(const CarryChildInheritance&) = delete;

 private:
  std::shared_ptr<ChildInheritance> previous_;
};

}  // namespace plat::detail
