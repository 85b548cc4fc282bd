// An exclusive lock between processes, as the kernel keeps it.
#pragma once

#include <string>
#include <string_view>

#include "platform/noncopyable.h"

namespace plat {

// An exclusive advisory lock (flock) on a file or folder that exists, asked
// for once, without waiting, and on its name on this machine (a socket
// bound to an abstract address made from its real path), so a file a save
// replaced under its name since the lock was taken is still locked. The
// kernel lets both go when the last descriptor of each closes, however its
// holders end, so a holder that is killed leaves no lock of its own behind.
// A file replaced under its name while the lock is asked for is asked for
// again: the lock is on the file the name holds.
class ExclusiveLock : private NonCopyable {
 public:
  enum class State { kHeld, kBusy, kFailed };
  // Whether the programs this process starts while it holds the lock hold
  // it with it. kLeave: the descriptors are closed at exec, no child keeps
  // them. kShare: every child started through Process while the lock is
  // held inherits its descriptors (the file's, then the name's), the only
  // ones beside its standard three it gets, and passes them on to what it
  // starts: the lock stays held until this object is gone and every such
  // program has ended, also when this process is killed first.
  enum class Children { kLeave, kShare };
  explicit ExclusiveLock(std::wstring_view path, Children children = Children::kLeave);
  ~ExclusiveLock();
  State state() const { return state_; }
  // Why the lock could not be asked for (kFailed): the system's error text.
  const std::wstring& failure() const { return failure_; }

 private:
  int fd_ = -1;
  int nameFd_ = -1;
  bool shared_ = false;
  State state_ = State::kFailed;
  std::wstring failure_;
};

// Every lock asked for from now on is refused as a file system that keeps
// no such locks refuses it, with the error `error` (0: none is refused).
void setLockFaultForTesting(int error);

}  // namespace plat
