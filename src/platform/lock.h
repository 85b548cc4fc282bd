// An exclusive lock between processes, as the kernel keeps it.
#pragma once

#include <string>
#include <string_view>

#include "platform/noncopyable.h"

namespace plat {

// An exclusive advisory lock (flock) on a file or folder that exists, asked
// for once, without waiting. It is held while the object lives; the kernel
// lets it go when the process ends however it ends, so a holder that is
// killed leaves no lock behind. The descriptor is closed at exec: a program
// the holder starts (a build's tools) never keeps it.
class ExclusiveLock : private NonCopyable {
 public:
  enum class State { kHeld, kBusy, kFailed };
  explicit ExclusiveLock(std::wstring_view path);
  ~ExclusiveLock();
  State state() const { return state_; }
  // Why the lock could not be asked for (kFailed): the system's error text.
  const std::wstring& failure() const { return failure_; }

 private:
  int fd_ = -1;
  State state_ = State::kFailed;
  std::wstring failure_;
};

}  // namespace plat
