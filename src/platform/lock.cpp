#include "platform/lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_activity.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace plat {

namespace detail {

// What the children a thread starts inherit beside their standard three:
// the locks shared with them, and for a user's own program the watch of
// what it leaves running. A lock or watch leaves it and closes its
// descriptor under the mutex, so a child being started never gets a number
// that closed meanwhile.
struct ChildInheritance {
  std::mutex mutex;
  std::vector<int> locks;
  int watch = -1;
};

}  // namespace detail

namespace {

std::atomic<int> g_lockFault{0};

thread_local std::shared_ptr<detail::ChildInheritance> t_inheritance;

std::shared_ptr<detail::ChildInheritance> thisThreadsInheritance() {
  if (!t_inheritance) t_inheritance = std::make_shared<detail::ChildInheritance>();
  return t_inheritance;
}

// Called under the inheritance's mutex once something left it: a thread
// that shares nothing any more carries nothing to its helpers.
void forgetIfEmpty(const std::shared_ptr<detail::ChildInheritance>& inheritance) {
  if (inheritance->locks.empty() && inheritance->watch < 0 && t_inheritance == inheritance) t_inheritance.reset();
}

std::string realName(const std::string& name) {
  char real[PATH_MAX];
  return ::realpath(name.c_str(), real) != nullptr ? std::string(real) : name;
}

// The abstract address of the name `real` (a real path).
std::string addressName(const std::string& real) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : real) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char address[40];
  std::snprintf(address, sizeof address, "vkt-build-lock-%016llx", static_cast<unsigned long long>(hash));
  return address;
}

std::string readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The kernel's name of a file in its lock lines: "MAJ:MIN:INODE".
std::string lockKey(const struct stat& st) {
  char key[64];
  std::snprintf(key, sizeof key, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return key;
}

// The exclusive flock lines of one descriptor's /proc fdinfo text: each
// line's file key. "lock:\t1: FLOCK  ADVISORY  WRITE 28741 fe:00:10954050 0 EOF".
std::vector<std::string> flockKeys(const std::string& fdinfo) {
  std::vector<std::string> keys;
  std::istringstream lines(fdinfo);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("lock:", 0) != 0 || line.find(" FLOCK ") == std::string::npos ||
        line.find(" WRITE ") == std::string::npos)
      continue;
    std::istringstream words(line.substr(line.find(" WRITE ") + 7));
    std::string pid, key;
    if (words >> pid >> key) keys.push_back(key);
  }
  return keys;
}

std::vector<int> processes() {
  std::vector<int> pids;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return pids;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid > 0 && *end == '\0') pids.push_back(static_cast<int>(pid));
  }
  ::closedir(proc);
  std::sort(pids.begin(), pids.end());
  return pids;
}

// Calls `seen(fd, key)` for every exclusive flock a descriptor of `pid`
// holds (nothing where its descriptors cannot be read); stops at true.
template <typename Seen>
bool eachFlockOf(int pid, Seen seen) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fdinfo";
  DIR* fds = ::opendir(folder.c_str());
  if (fds == nullptr) return false;
  bool stopped = false;
  while (const dirent* entry = ::readdir(fds)) {
    if (entry->d_name[0] == '.') continue;
    for (const std::string& key : flockKeys(readSmallFile(folder + "/" + entry->d_name)))
      if (seen(std::atoi(entry->d_name), key)) {
        stopped = true;
        break;
      }
    if (stopped) break;
  }
  ::closedir(fds);
  return stopped;
}

bool holdsFlock(int pid, const std::string& key) {
  return eachFlockOf(pid, [&](int, const std::string& held) { return held == key; });
}

// The process that took the lock on `key`, as the kernel's lock list says
// (it may have ended since, its descriptor living on in its children).
int takerOf(const std::string& key) {
  std::istringstream lines(readSmallFile("/proc/locks"));
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(" WRITE ");
    if (line.find(" FLOCK ") == std::string::npos || at == std::string::npos) continue;
    std::istringstream words(line.substr(at + 7));
    int pid = 0;
    std::string held;
    if (words >> pid >> held && held == key) return pid;
  }
  return 0;
}

// What holds the flock on `key`: its taker where that still holds it, else
// the first process this user may look into that does (a child that
// inherited it), else the taker as the kernel names it where it still runs.
// `takerEnded` when the one found is not its taker, which has ended.
int flockHolder(const std::string& key, bool& takerEnded) {
  const int taker = takerOf(key);
  const bool takerRuns = taker > 0 && (::kill(taker, 0) == 0 || errno == EPERM);
  takerEnded = false;
  if (takerRuns && holdsFlock(taker, key)) return taker;
  for (const int pid : processes())
    if (pid != taker && holdsFlock(pid, key)) {
      takerEnded = !takerRuns;
      return pid;
    }
  return takerRuns ? taker : 0;
}

LockHolder describeHolder(int pid) {
  LockHolder holder;
  if (pid <= 0) return holder;
  holder.pid = pid;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::string program = readSmallFile(proc + "/comm");
  while (!program.empty() && program.back() == '\n') program.pop_back();
  // A program that started itself again through /proc/self/exe is named
  // "exe" there: its file tells its name.
  char file[PATH_MAX];
  const ssize_t length = program == "exe" ? ::readlink((proc + "/exe").c_str(), file, sizeof file - 1) : -1;
  if (length > 0) {
    const std::string path(file, static_cast<std::size_t>(length));
    program = path.substr(path.find_last_of('/') + 1);
  }
  holder.program = fromNarrow(program);
  struct stat st {};
  if (::stat(proc.c_str(), &st) == 0 && st.st_uid != ::geteuid()) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    holder.otherUser = ::getpwuid_r(st.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
                           ? fromNarrow(found->pw_name)
                           : std::to_wstring(st.st_uid);
  }
  eachFlockOf(pid, [&](int fd, const std::string&) {
    char target[PATH_MAX];
    const std::string link = proc + "/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0) holder.lockedFiles.push_back(widePath(std::string(target, static_cast<std::size_t>(length))));
    return false;
  });
  return holder;
}

sockaddr_un addressOf(const std::string& name, socklen_t& length) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::memcpy(where.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return where;
}

// The name of the file `name` taken on this machine: a socket bound to the
// abstract address lockNameOf gives, listening so that the next one asking
// can see who holds it. A lock on the file alone is on what the name held
// when it was asked for: a save that replaces the file under its name would
// let the next one be taken on the new file while the first is still held.
// -1 with `busy` (and the holder's process) when a lock of this user's
// holds the name; -1 without it when the name cannot be had here, or
// another program holds it that is not such a lock (the lock on the file
// then stands alone).
int takeName(const std::string& name, bool& busy, int& holder) {
  busy = false;
  socklen_t length = 0;
  const sockaddr_un where = addressOf(addressName(realName(name)), length);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0 && ::listen(fd, SOMAXCONN) == 0) return fd;
  const bool taken = errno == EADDRINUSE;
  ::close(fd);
  if (!taken) return -1;
  // A lock listens, and the kernel tells its credentials as they were when
  // it began to listen: another user's program, or one that does not listen
  // (or lets none in), is no lock of this user's.
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::connect(probe, reinterpret_cast<const sockaddr*>(&where), length) == 0 &&
      ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid()) {
    busy = true;
    holder = peer.pid;
  }
  ::close(probe);
  return -1;
}

// One try: the lock on the file `name` holds now, checked to be that file
// still once held. False to try again (the name holds another file now).
bool tryLock(const std::string& name, int& fd, ExclusiveLock::State& state, std::wstring& failure, int& holder,
             bool& takerEnded) {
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
  const bool opened = ::fstat(fd, &held) == 0;
  const bool same = answer == 0 && opened && ::stat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino;
  if (same) {
    state = ExclusiveLock::State::kHeld;
    return true;
  }
  ::close(fd);
  fd = -1;
  if (answer == 0) return false;
  if (error == EWOULDBLOCK) {
    state = ExclusiveLock::State::kBusy;
    if (opened) holder = flockHolder(lockKey(held), takerEnded);
  } else {
    failure = fromNarrow(std::strerror(error));
  }
  return true;
}

// Ends a lock at once for every holder of its descriptor, then closes it.
void release(int fd) {
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

}  // namespace

std::wstring LockHolder::describe() const {
  if (pid <= 0) return {};
  std::wstring text = L"process " + std::to_wstring(pid);
  if (!program.empty()) text += L", " + program;
  if (!otherUser.empty()) text += L", user " + otherUser;
  return text;
}

std::string lockNameOf(std::wstring_view path) { return addressName(realName(narrowPath(resolvePath(path)))); }

ExclusiveLock::ExclusiveLock(std::wstring_view path, Children children) {
  const std::string name = narrowPath(resolvePath(path));
  int holder = 0;
  bool takerEnded = false;
  if (g_lockFault.load() == 0) {
    bool busy = false;
    nameFd_ = takeName(name, busy, holder);
    if (busy) {
      state_ = State::kBusy;
      holder_ = describeHolder(holder);
      return;
    }
  }
  bool settled = false;
  for (int tries = 0; tries < 3 && !settled; ++tries) {
    state_ = State::kFailed;
    settled = tryLock(name, fd_, state_, failure_, holder, takerEnded);
    // Busy with no holder to be found: the last may have ended meanwhile.
    if (settled && state_ == State::kBusy && holder == 0 && tries == 0) settled = false;
  }
  if (!settled) failure_ = L"The file was replaced each time its lock was asked for.";
  if (state_ != State::kHeld) {
    if (state_ == State::kBusy) {
      holder_ = describeHolder(holder);
      holder_.takerEnded = takerEnded;
    }
    if (nameFd_ >= 0) ::close(nameFd_);
    nameFd_ = -1;
    return;
  }
  if (children != Children::kShare) return;
  shared_ = thisThreadsInheritance();
  std::lock_guard lock(shared_->mutex);
  shared_->locks.push_back(fd_);
}

ExclusiveLock::~ExclusiveLock() {
  if (nameFd_ >= 0) ::close(nameFd_);
  if (fd_ < 0) return;
  if (!shared_) {
    release(fd_);
    return;
  }
  std::lock_guard lock(shared_->mutex);
  shared_->locks.erase(std::remove(shared_->locks.begin(), shared_->locks.end(), fd_), shared_->locks.end());
  release(fd_);
  forgetIfEmpty(shared_);
}

UserProgramWatch::UserProgramWatch() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  readFd_ = ends[0];
  writeFd_ = ends[1];
  scope_ = thisThreadsInheritance();
  std::lock_guard lock(scope_->mutex);
  scope_->watch = writeFd_;
}

UserProgramWatch::~UserProgramWatch() {
  leftRunning();
  if (readFd_ >= 0) ::close(readFd_);
}

bool UserProgramWatch::leftRunning() {
  if (writeFd_ >= 0) {
    std::lock_guard lock(scope_->mutex);
    if (scope_->watch == writeFd_) scope_->watch = -1;
    ::close(writeFd_);
    writeFd_ = -1;
    forgetIfEmpty(scope_);
  }
  if (readFd_ < 0) return false;
  // The pipe hangs up once no program holds its writing end any more.
  pollfd end{readFd_, POLLIN, 0};
  return ::poll(&end, 1, 0) == 0 || (end.revents & POLLHUP) == 0;
}

void setLockFaultForTesting(int error) { g_lockFault = error; }

namespace detail {

int startSharingLocks(const std::function<int(const std::vector<int>& inherited)>& start, bool userProgram) {
  const std::shared_ptr<ChildInheritance> inheritance = t_inheritance;
  if (!inheritance) return start({});
  std::lock_guard lock(inheritance->mutex);
  if (!userProgram) return start(inheritance->locks);
  return start(inheritance->watch >= 0 ? std::vector<int>{inheritance->watch} : std::vector<int>{});
}

std::shared_ptr<ChildInheritance> childInheritanceOfThisThread() { return t_inheritance; }

CarryChildInheritance::CarryChildInheritance(std::shared_ptr<ChildInheritance> inheritance)
    : previous_(std::move(t_inheritance)) {
  t_inheritance = std::move(inheritance);
}

CarryChildInheritance::~CarryChildInheritance() { t_inheritance = std::move(previous_); }

}  // namespace detail

}  // namespace plat
