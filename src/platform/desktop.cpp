#include "platform/desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace plat {

namespace {

// How long an opener may take before it counts as showing the file: the
// desktop's openers hand the file on and end at once, the generic one of
// xdg-open runs the viewer itself and ends with it.
constexpr auto kOpenerPatience = std::chrono::seconds(3);

// The opener's error output: a file already deleted, so nothing is left
// behind whatever the opener starts.
int unnamedFile() {
  std::string name = tempDir() + "/vkt-opener-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

std::string firstLine(int fd) {
  std::string text(4096, '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// Starts the opener in a session of its own with no input, no standard
// output and its errors into `errFd`; the process id, or -1.
pid_t spawnOpener(const std::vector<std::string>& argv, int errFd) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  int err = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!err) err = posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (!err) err = errFd >= 0 ? posix_spawn_file_actions_adddup2(&actions, errFd, 2)
                             : posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  sigset_t mask;
  sigemptyset(&mask);
  if (!err) err = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (!err) err = posix_spawnattr_setsigdefault(&attr, &defaults);
  if (!err) err = posix_spawnattr_setsigmask(&attr, &mask);
  std::vector<char*> args;
  std::vector<std::string> copy = argv;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> env = environmentWithOverlay({});
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (!err) err = posix_spawn(&pid, copy[0].c_str(), &actions, &attr, args.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return err ? -1 : pid;
}

// The exit code once the opener has ended within the patience, else nullopt
// (it goes on alone and a thread of its own reaps it).
std::optional<int> waitForOpener(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + kOpenerPatience;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return std::nullopt;
}

}  // namespace

std::wstring openInDefaultProgram(std::wstring_view path) {
  struct Opener {
    const wchar_t* program;
    const char* verb;  // nullptr: the file is the only argument
  };
  for (const Opener& opener : {Opener{L"xdg-open", nullptr}, Opener{L"gio", "open"}}) {
    const std::optional<std::wstring> program = resolveProgram(opener.program);
    if (!program) continue;
    std::vector<std::string> argv{narrowPath(*program)};
    if (opener.verb != nullptr) argv.emplace_back(opener.verb);
    argv.push_back(narrowPath(std::wstring(path)));
    const int errFd = unnamedFile();
    const pid_t pid = spawnOpener(argv, errFd);
    std::wstring why;
    if (pid < 0) {
      why = std::wstring(opener.program) + L" could not be started";
    } else if (const std::optional<int> code = waitForOpener(pid); code && *code != 0) {
      const std::string said = errFd >= 0 ? firstLine(errFd) : std::string();
      why = std::wstring(opener.program) + L" could not open it (exit code " + std::to_wstring(*code) + L")" +
            (said.empty() ? std::wstring() : L": " + fromUtf8(said));
    }
    if (errFd >= 0) ::close(errFd);
    return why;
  }
  return L"no program opens files here: neither xdg-open nor gio is installed";
}

}  // namespace plat
