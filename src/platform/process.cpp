#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/child_activity.h"
#include "platform/fs.h"
#include "platform/text.h"

extern char** environ;

namespace plat {

// --- command lines --------------------------------------------------------------

namespace {

bool processIsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<std::wstring> splitWindowsCommandLine(std::wstring_view line) {
  std::vector<std::wstring> args;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && processIsBlank(line[i])) ++i;
  if (i == n) return args;

  // The program: quotes toggle quoting, backslashes are plain characters.
  {
    std::wstring program;
    bool inQuote = false;
    while (i < n && (inQuote || !processIsBlank(line[i]))) {
      if (line[i] == L'"')
        inQuote = !inQuote;
      else
        program += line[i];
      ++i;
    }
    args.push_back(std::move(program));
  }

  for (;;) {
    while (i < n && processIsBlank(line[i])) ++i;
    if (i == n) break;
    std::wstring arg;
    bool inQuote = false;
    for (;;) {
      std::size_t slashes = 0;
      while (i < n && line[i] == L'\\') {
        ++i;
        ++slashes;
      }
      bool copy = true;
      if (i < n && line[i] == L'"') {
        if (slashes % 2 == 0) {
          if (inQuote && i + 1 < n && line[i + 1] == L'"') {
            ++i;  // "" inside quotes: a literal quote, quoting goes on
          } else {
            copy = false;
            inQuote = !inQuote;
          }
        }
        slashes /= 2;
      }
      arg.append(slashes, L'\\');
      if (i == n || (!inQuote && processIsBlank(line[i]))) break;
      if (copy) arg += line[i];
      ++i;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::wstring joinWindowsCommandLine(const std::vector<std::wstring>& argv) {
  std::wstring out;
  for (std::size_t k = 0; k < argv.size(); ++k) {
    const std::wstring& arg = argv[k];
    if (k > 0) out += L' ';
    if (k == 0) {
      // The program knows no escapes: quote it when it holds blanks (a quote
      // inside a program name cannot be expressed and is dropped).
      std::wstring name;
      for (wchar_t c : arg)
        if (c != L'"') name += c;
      if (name.empty() || name.find_first_of(L" \t") != std::wstring::npos)
        out += L'"' + name + L'"';
      else
        out += name;
      continue;
    }
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
      out += arg;
      continue;
    }
    out += L'"';
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
      if (c == L'\\') {
        ++slashes;
        continue;
      }
      if (c == L'"')
        out.append(slashes * 2 + 1, L'\\');
      else
        out.append(slashes, L'\\');
      slashes = 0;
      out += c;
    }
    out.append(slashes * 2, L'\\');
    out += L'"';
  }
  return out;
}

// --- program lookup ---------------------------------------------------------------

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool isRegular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::wstring currentFolder() {
  std::string buf(4096, '\0');
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return L".";
    buf.resize(buf.size() * 2);
  }
  return widePath(buf.c_str());
}

std::wstring joinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring out(folder);
  if (out.empty()) out = L".";
  if (out.back() != L'/') out += L'/';
  out += name;
  return out;
}

// "X.exe" first, then "X" when the name ends in ".exe" (any case).
std::vector<std::wstring> nameCandidates(const std::wstring& name) {
  std::vector<std::wstring> out{name};
  if (name.size() > 4 && equalsNoCase(std::wstring_view(name).substr(name.size() - 4), L".exe")) {
    std::wstring bare = name.substr(0, name.size() - 4);
    if (!bare.empty() && bare.back() != L'/') out.push_back(bare);
  }
  return out;
}

}  // namespace

std::optional<std::wstring> resolveProgram(std::wstring_view program, std::wstring_view baseFolder) {
  if (program.empty()) return std::nullopt;
  const std::wstring name = toNativeSeparators(program);
  const auto candidates = nameCandidates(name);

  if (name.find(L'/') != std::wstring::npos) {
    for (const std::wstring& c : candidates) {
      std::wstring full;
      if (c.front() == L'/')
        full = c;
      else if (isAbsolutePath(c))
        continue;  // a Windows drive form never exists here
      else
        full = joinPath(baseFolder.empty() ? std::wstring_view(currentFolder()) : baseFolder, c);
      // A file without the execute bit is still "the program": starting it
      // then fails with a clear reason instead of "not found".
      if (isRegular(narrowPath(full))) return full;
      if (auto found = findExisting(full); found && isRegular(narrowPath(*found))) return *found;
    }
    return std::nullopt;
  }

  const char* pathEnv = std::getenv("PATH");
  std::string path = pathEnv && *pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::wstring> folders;
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = path.find(':', start);
    std::string folder = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    folders.push_back(folder.empty() ? L"." : widePath(folder));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  for (const std::wstring& c : candidates) {
    for (const std::wstring& folder : folders) {
      std::wstring full = joinPath(folder, c);
      if (isExecutableFile(narrowPath(full))) return full;
    }
  }
  return std::nullopt;
}

std::vector<std::string> environmentWithOverlay(const std::vector<std::wstring>& overlay) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
  for (const std::wstring& entry : overlay) {
    std::string text = toUtf8(entry);
    std::size_t eq = text.find('=');
    std::string name = text.substr(0, eq);
    if (name.empty()) continue;
    std::erase_if(env, [&](const std::string& e) {
      return e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=';
    });
    if (eq != std::string::npos) env.push_back(std::move(text));
  }
  return env;
}

// --- Process ------------------------------------------------------------------------

Process::Process() = default;

Process::~Process() {
  stop();
  std::lock_guard<std::mutex> lock(mutex_);
  if (pid_ > 0 && !reaped_) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  if (pid_ > 0) detail::noteChildEnded();
}

namespace {

// posix_spawn's objects, released on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  bool haveActions = false;
  bool haveAttr = false;
  ~SpawnSetup() {
    if (haveActions) posix_spawn_file_actions_destroy(&actions);
    if (haveAttr) posix_spawnattr_destroy(&attr);
  }
};

// The child's descriptors: standard input /dev/null, standard output and
// standard error `out`, then the inherited ones `locks` (the locks shared
// with the thread's children, or a user's program's watch) at 3, 4, ..., and no
// other (a descriptor this process opened without close-at-exec stays
// here). The locks are first moved above every descriptor named here, so no
// move overwrites one still to be moved.
int addChildDescriptors(posix_spawn_file_actions_t& actions, int out, const std::vector<int>& locks) {
  const int count = static_cast<int>(locks.size());
  int above = std::max(out, 2 + count);
  for (int fd : locks) above = std::max(above, fd);
  ++above;
  int err = 0;
  for (int k = 0; k < count && !err; ++k) err = posix_spawn_file_actions_adddup2(&actions, locks[k], above + k);
  if (!err) err = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!err) err = posix_spawn_file_actions_adddup2(&actions, out, 1);
  if (!err) err = posix_spawn_file_actions_adddup2(&actions, out, 2);
  for (int k = 0; k < count && !err; ++k) {
    err = posix_spawn_file_actions_adddup2(&actions, above + k, 3 + k);
    if (!err) err = posix_spawn_file_actions_addclose(&actions, above + k);
  }
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
  if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3 + count);
#endif
  return err;
}

}  // namespace

bool Process::start(const std::vector<std::wstring>& argv, const ProcessOptions& options, OutputSink sink) {
  if (pid_ > 0 || argv.empty()) {
    startError_ = EINVAL;
    return false;
  }
  startError_ = 0;

  std::wstring base = options.baseFolder.empty() ? options.workingFolder : options.baseFolder;
  std::optional<std::wstring> program = resolveProgram(argv[0], base);
  if (!program) {
    startError_ = ENOENT;
    return false;
  }

  std::vector<std::string> args;
  args.reserve(argv.size());
  for (const std::wstring& a : argv) args.push_back(toUtf8(a));
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);

  std::vector<std::string> env = environmentWithOverlay(options.environment);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int outPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0) {
    startError_ = errno;
    return false;
  }
  int stopPipe[2];
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    startError_ = errno;
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return false;
  }
  // Only the parent's end reads without blocking; the child's end stays blocking.
  ::fcntl(outPipe[0], F_SETFL, ::fcntl(outPipe[0], F_GETFL) | O_NONBLOCK);

  auto fail = [&](int err) {
    startError_ = err;
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
    return false;
  };

  SpawnSetup setup;
  if (int err = posix_spawn_file_actions_init(&setup.actions)) return fail(err);
  setup.haveActions = true;
  if (int err = posix_spawnattr_init(&setup.attr)) return fail(err);
  setup.haveAttr = true;

  std::string workDir;
  if (!options.workingFolder.empty()) workDir = narrowPath(toNativeSeparators(options.workingFolder));

  // A process group of its own (so a time limit reaches grandchildren too),
  // default signal handling and an empty signal mask whatever this process
  // has set up (an ignored SIGPIPE would otherwise be inherited).
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2})
    sigaddset(&defaults, sig);
  sigset_t mask;
  sigemptyset(&mask);
  int err =
      posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (!err) err = posix_spawnattr_setpgroup(&setup.attr, 0);
  if (!err) err = posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  if (!err) err = posix_spawnattr_setsigmask(&setup.attr, &mask);
  if (err) return fail(err);

  std::string programPath = narrowPath(*program);
  pid_t pid = -1;
  err = detail::startSharingLocks(
      [&](const std::vector<int>& inherited) {
        int failed = addChildDescriptors(setup.actions, outPipe[1], inherited);
        if (!failed && !workDir.empty()) failed = posix_spawn_file_actions_addchdir_np(&setup.actions, workDir.c_str());
        if (failed) return failed;
        return posix_spawn(&pid, programPath.c_str(), &setup.actions, &setup.attr, argp.data(), envp.data());
      },
      options.userProgram);
  if (err) {
    pid_ = -1;
    return fail(err);
  }
  ::close(outPipe[1]);

  pid_ = pid;
  detail::noteChildStarted();
  outFd_ = outPipe[0];
  stopRead_ = stopPipe[0];
  stopWrite_ = stopPipe[1];
#ifdef SYS_pidfd_open
  pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidFd_ >= 0) ::fcntl(pidFd_, F_SETFD, FD_CLOEXEC);
#endif
  sink_ = std::move(sink);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    readerDone_ = false;
    reaped_ = false;
    exitCode_ = -1;
  }
  stopRequested_ = false;
  reader_ = std::thread([this] { readerLoop(); });
  return true;
}

bool Process::drain(char* buffer, std::size_t maxReads) {
  for (std::size_t k = 0; k < maxReads; ++k) {
    ssize_t got = ::read(outFd_, buffer, 65536);
    if (got > 0) {
      std::string_view chunk(buffer, static_cast<std::size_t>(got));
      if (sink_) {
        sink_(chunk);
      } else {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(chunk);
      }
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
  return true;
}

bool Process::tryReap(bool block) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (reaped_) return true;
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  if (r < 0) {
    // Someone else reaped it (SIGCHLD ignored): the code is lost.
    reaped_ = true;
    exitCode_ = -1;
    return true;
  }
  reaped_ = true;
  if (WIFEXITED(status))
    exitCode_ = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    exitCode_ = 128 + WTERMSIG(status);
  else
    exitCode_ = -1;
  return true;
}

void Process::readerLoop() {
  std::vector<char> buffer(65536);
  bool pipeOpen = true;
  while (!stopRequested_) {
    pollfd fds[3];
    nfds_t count = 0;
    int pipeIndex = -1;
    if (pipeOpen) {
      pipeIndex = static_cast<int>(count);
      fds[count++] = {outFd_, POLLIN, 0};
    }
    const nfds_t stopIndex = count;
    fds[count++] = {stopRead_, POLLIN, 0};
    if (pidFd_ >= 0) fds[count++] = {pidFd_, POLLIN, 0};
    // Without a pidfd the end of the child is noticed by polling every 50 ms.
    int r = ::poll(fds, count, pidFd_ >= 0 ? -1 : 50);
    if (r < 0 && errno != EINTR) ::usleep(50000);
    if (r > 0 && fds[stopIndex].revents) break;
    // A bounded number of reads per round keeps a flood from starving the checks.
    if (pipeOpen && r > 0 && fds[pipeIndex].revents) pipeOpen = drain(buffer.data(), 16);
    if (tryReap(false)) {
      // Everything the child wrote is in the pipe now; take it without waiting
      // for an end of file that a grandchild holding the pipe may never give.
      if (pipeOpen) drain(buffer.data(), 4096);
      break;
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  readerDone_ = true;
  readerDoneCv_.notify_all();
}

bool Process::wait(std::uint32_t timeoutMs) {
  if (pid_ <= 0) return false;
  using Clock = std::chrono::steady_clock;
  const bool infinite = timeoutMs == kWaitInfinite;
  const auto deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : timeoutMs);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (infinite) {
      readerDoneCv_.wait(lock, [this] { return readerDone_; });
    } else if (!readerDoneCv_.wait_until(lock, deadline, [this] { return readerDone_; })) {
      return false;
    }
    if (reaped_) return true;
  }
  // The reader was stopped before the child ended: wait for the child alone.
  for (;;) {
    if (tryReap(false)) return true;
    if (!infinite && Clock::now() >= deadline) return false;
    ::usleep(10000);
  }
}

bool Process::hasEnded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pid_ > 0 && reaped_ && readerDone_;
}

int Process::exitCode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return exitCode_;
}

void Process::kill() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Never signal after the child was reaped: its number may belong to another
  // process by then.
  if (pid_ <= 0 || reaped_) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
}

void Process::stop() {
  if (reader_.joinable()) {
    stopRequested_ = true;
    if (stopWrite_ >= 0) {
      char byte = 1;
      [[maybe_unused]] ssize_t ignored = ::write(stopWrite_, &byte, 1);
    }
    reader_.join();
  }
  closeFds();
}

void Process::closeFds() {
  for (int* fd : {&outFd_, &pidFd_, &stopRead_, &stopWrite_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

std::string Process::output() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

}  // namespace plat
