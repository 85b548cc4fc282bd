#include "platform/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The name of the file `name` (its real path) taken on this machine: a
// socket bound to an abstract address made from that path, which no other
// process can bind while a descriptor of it is open. A lock on the file
// alone is on what the name held when it was asked for: a save that
// replaces the file under its name would let the next one be taken on the
// new file while the first is still held. -1 with `busy` when another
// holds the name; -1 without it when sockets cannot be had here (the lock
// on the file then stands alone).
int takeName(const std::string& name, bool& busy) {
  busy = false;
  char real[PATH_MAX];
  const std::string path = ::realpath(name.c_str(), real) != nullptr ? std::string(real) : name;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char address[40];
  const int length =
      std::snprintf(address, sizeof address, "vkt-build-lock-%016llx", static_cast<unsigned long long>(hash));
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::memcpy(where.sun_path + 1, address, static_cast<std::size_t>(length));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&where),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(length))) == 0)
    return fd;
  busy = errno == EADDRINUSE;
  ::close(fd);
  return -1;
}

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
  if (g_lockFault.load() == 0) {
    bool busy = false;
    nameFd_ = takeName(name, busy);
    if (busy) {
      state_ = State::kBusy;
      return;
    }
  }
  bool settled = false;
  for (int tries = 0; tries < 3 && !settled; ++tries) settled = tryLock(name, fd_, state_, failure_);
  if (!settled) failure_ = L"The file was replaced each time its lock was asked for.";
  if (state_ != State::kHeld) {
    if (nameFd_ >= 0) ::close(nameFd_);
    nameFd_ = -1;
    return;
  }
  if (children != Children::kShare) return;
  std::lock_guard lock(g_sharedMutex);
  g_shared.push_back(fd_);
  if (nameFd_ >= 0) g_shared.push_back(nameFd_);
  shared_ = true;
}

ExclusiveLock::~ExclusiveLock() {
  if (fd_ < 0 && nameFd_ < 0) return;
  std::lock_guard lock(g_sharedMutex);
  if (shared_)
    g_shared.erase(
        std::remove_if(g_shared.begin(), g_shared.end(), [this](int fd) { return fd == fd_ || fd == nameFd_; }),
        g_shared.end());
  // The lock goes with the last descriptor of each.
  if (fd_ >= 0) ::close(fd_);
  if (nameFd_ >= 0) ::close(nameFd_);
}

void setLockFaultForTesting(int error) { g_lockFault = error; }

namespace detail {

int startSharingLocks(const std::function<int(const std::vector<int>& locks)>& start) {
  std::lock_guard lock(g_sharedMutex);
  return start(g_shared);
}

}  // namespace detail

}  // namespace plat
