#include "platform/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/child_activity.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace plat {

namespace {

std::atomic<int> g_lockFault{0};

// The descriptors of the locks held for their holders' children; a lock
// leaves the list and closes its descriptor under the mutex, so a child
// being started never gets a number that closed meanwhile.
std::mutex g_sharedMutex;
std::vector<int> g_shared;

// One try: the lock on the file `name` holds now, checked to be that file
// still once held. False to try again (the name holds another file now).
bool tryLock(const std::string& name, int& fd, ExclusiveLock::State& state, std::wstring& failure) {
  fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    failure = fromNarrow(std::strerror(errno));
    return true;
  }
  int answer = 0;
  if (const int fault = g_lockFault.load(); fault != 0) {
    answer = -1;
    errno = fault;
  } else {
    do {
      answer = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (answer != 0 && errno == EINTR);
  }
  const int error = errno;
  struct stat held {};
  struct stat named {};
  const bool same = answer == 0 && ::fstat(fd, &held) == 0 && ::stat(name.c_str(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino;
  if (same) {
    state = ExclusiveLock::State::kHeld;
    return true;
  }
  ::close(fd);
  fd = -1;
  if (answer == 0) return false;
  if (error == EWOULDBLOCK)
    state = ExclusiveLock::State::kBusy;
  else
    failure = fromNarrow(std::strerror(error));
  return true;
}

}  // namespace

ExclusiveLock::ExclusiveLock(std::wstring_view path, Children children) {
  const std::string name = narrowPath(resolvePath(path));
  bool settled = false;
  for (int tries = 0; tries < 3 && !settled; ++tries) settled = tryLock(name, fd_, state_, failure_);
  if (!settled) failure_ = L"The file was replaced each time its lock was asked for.";
  if (state_ != State::kHeld || children != Children::kShare) return;
  std::lock_guard lock(g_sharedMutex);
  g_shared.push_back(fd_);
  shared_ = true;
}

ExclusiveLock::~ExclusiveLock() {
  if (fd_ < 0) return;
  std::lock_guard lock(g_sharedMutex);
  if (shared_) g_shared.erase(std::remove(g_shared.begin(), g_shared.end(), fd_), g_shared.end());
  ::close(fd_);  // the lock goes with the last descriptor of it
}

void setLockFaultForTesting(int error) { g_lockFault = error; }

namespace detail {

int startSharingLocks(const std::function<int(const std::vector<int>& locks)>& start) {
  std::lock_guard lock(g_sharedMutex);
  return start(g_shared);
}

}  // namespace detail

}  // namespace plat
