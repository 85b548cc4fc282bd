#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/lock.h"
#include "platform/text.h"
#include "platform/workers.h"
#include "support/other_user.h"
#include "support/process_probe.h"
#include "support/temp_dir.h"

namespace {

using Args = std::vector<std::wstring>;

std::wstring tool(const std::wstring& name) { return vkt_test::toolPath(name); }
using vkt_test::processGone;


// Waits (bounded) for a process killed elsewhere to disappear.
bool eventuallyGone(int pid) {
  for (int i = 0; i < 200; ++i) {
    if (processGone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

std::string makeExecutable(const vkt_test::TempDir& dir, const std::wstring& relative,
                           const std::string& script, bool executable = true) {
  std::wstring path = dir.write(relative, script);
  std::string narrow = plat::toUtf8(path);
  ::chmod(narrow.c_str(), executable ? 0755 : 0644);
  return narrow;
}

// --- command-line splitting -------------------------------------------------

struct SplitCase {
  std::wstring line;
  Args expected;
};

TEST(SplitWindowsCommandLine, FollowsTheStartUpCodeRules) {
  const std::vector<SplitCase> cases = {
      {L"", {}},
      {L"   \t ", {}},
      {L"prog a b", {L"prog", L"a", L"b"}},
      {L"  prog \t a   b  ", {L"prog", L"a", L"b"}},
      {L"\"C:\\Program Files\\x.exe\" arg", {L"C:\\Program Files\\x.exe", L"arg"}},
      {L"C:\\dir\\p.exe x", {L"C:\\dir\\p.exe", L"x"}},
      {L"\"p\"rog x", {L"prog", L"x"}},
      {L"p \"a b\" c", {L"p", L"a b", L"c"}},
      {L"p a\"b c\"d", {L"p", L"ab cd"}},
      {L"p a\\\\b", {L"p", L"a\\\\b"}},                 // backslashes not before a quote
      {L"p a\\\"b", {L"p", L"a\"b"}},                   // 1 backslash + quote: literal quote
      {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},           // 2 backslashes + quote: 1 + toggle
      {L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},             // 3 backslashes + quote: 1 + literal
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},               // "" inside quotes
      {L"p \"a\"\"\"b\"", {L"p", L"a\"b"}},     // "" then a closing quote
      {L"p \"a\"\"\"\"b\"", {L"p", L"a\"\"b"}},
      {L"p \"\"", {L"p", L""}},
      {L"p \"\" x", {L"p", L"", L"x"}},
      {L"p \"unterminated arg", {L"p", L"unterminated arg"}},
      {L"p \\\\server\\share\\", {L"p", L"\\\\server\\share\\"}},
      {L"p \"dir\\\\\" next", {L"p", L"dir\\", L"next"}},
      {L"p ; rm -rf / $(id)", {L"p", L";", L"rm", L"-rf", L"/", L"$(id)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::splitWindowsCommandLine(c.line), c.expected) << plat::toUtf8(c.line);
  }
}

TEST(SplitWindowsCommandLine, JoinSplitsBackToTheSameArguments) {
  const std::vector<Args> vectors = {
      {L"prog"},
      {L"/opt/my tools/conv", L"a b", L"", L"plain"},
      {L"p", L"tab\there", L"quote\"in", L"trail\\", L"trail space\\", L"\\\\server\\x\\"},
      {L"p", L"\\\"", L"\"\"", L"a\\\\\"b"},
  };
  for (const auto& v : vectors) {
    std::wstring line = plat::joinWindowsCommandLine(v);
    EXPECT_EQ(plat::splitWindowsCommandLine(line), v) << plat::toUtf8(line);
  }
}

// --- program lookup -----------------------------------------------------------

TEST(ResolveProgram, FindsProgramsAsTheSystemNamesThem) {
  vkt_test::TempDir dir;
  makeExecutable(dir, L"bin/Tool", "#!/bin/sh\n");
  makeExecutable(dir, L"plain.txt", "text", false);
  const std::wstring base = dir.path();
  const std::wstring tool = base + L"/bin/Tool";

  EXPECT_EQ(plat::resolveProgram(L"bin/Tool", base), tool);
  EXPECT_EQ(plat::resolveProgram(L"bin\\Tool", base), tool);        // stored "\" form
  EXPECT_EQ(plat::resolveProgram(L"bin\\Tool.exe", base), tool);    // ".exe" not found: "X"
  EXPECT_EQ(plat::resolveProgram(L"BIN/tool.EXE", base), tool);     // case-insensitive match
  EXPECT_EQ(plat::resolveProgram(tool + L".exe", L"/nowhere"), tool);
  EXPECT_EQ(plat::resolveProgram(L"./plain.txt", base), base + L"/./plain.txt");
  EXPECT_FALSE(plat::resolveProgram(L"bin/Missing", base));
  EXPECT_FALSE(plat::resolveProgram(L"C:\\tools\\conv.exe", base));
  EXPECT_FALSE(plat::resolveProgram(L"", base));

  // Bare names go through PATH.
  auto sh = plat::resolveProgram(L"sh");
  ASSERT_TRUE(sh);
  EXPECT_EQ(sh->back(), L'h');
  EXPECT_EQ(plat::resolveProgram(L"sh.exe"), sh);
  EXPECT_FALSE(plat::resolveProgram(L"no-such-program-vkt"));
}

TEST(EnvironmentWithOverlay, SetsReplacesAndRemovesWithoutTouchingOurOwn) {
  ASSERT_NE(std::getenv("PATH"), nullptr);
  const std::string ownPath = std::getenv("PATH");
  auto env = plat::environmentWithOverlay({L"VKT_A=1", L"PATH=/x", L"VKT_A=2", L"HOME", L"VKT_EMPTY="});
  auto count = [&](const std::string& prefix) {
    return std::count_if(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("VKT_A="), 1);
  EXPECT_NE(std::find(env.begin(), env.end(), "VKT_A=2"), env.end());
  EXPECT_EQ(count("PATH="), 1);
  EXPECT_NE(std::find(env.begin(), env.end(), "PATH=/x"), env.end());
  EXPECT_EQ(count("HOME="), 0);
  EXPECT_NE(std::find(env.begin(), env.end(), "VKT_EMPTY="), env.end());
  EXPECT_EQ(std::getenv("PATH"), ownPath);
  EXPECT_EQ(std::getenv("VKT_A"), nullptr);
}

// --- running children -----------------------------------------------------------

TEST(Process, CollectsJoinedOutputAndExitCode) {
  plat::Process p;
  ASSERT_TRUE(p.start({L"/bin/sh", L"-c", L"printf out; printf err >&2; read x; printf \"[$x]\"; exit 7"}));
  ASSERT_TRUE(p.wait());
  EXPECT_TRUE(p.hasEnded());
  EXPECT_EQ(p.exitCode(), 7);
  EXPECT_EQ(p.output(), "outerr[]");  // stdin is /dev/null: read ends at once
}

TEST(Process, PassesEnvironmentOverlayAndWorkingFolder) {
  vkt_test::TempDir dir;
  plat::ProcessOptions options;
  options.environment = {L"VKT_SOLUTION_PATH=/s p/ä"};
  options.workingFolder = dir.path();
  plat::Process p;
  ASSERT_TRUE(p.start({L"/bin/sh", L"-c", L"printf '%s|' \"$VKT_SOLUTION_PATH\"; pwd -P"}, options));
  ASSERT_TRUE(p.wait());
  char real[PATH_MAX];
  ASSERT_NE(::realpath(plat::toUtf8(dir.path()).c_str(), real), nullptr);
  EXPECT_EQ(p.output(), std::string("/s p/\xC3\xA4|") + real + "\n");
  EXPECT_EQ(std::getenv("VKT_SOLUTION_PATH"), nullptr);
}

TEST(Process, RelativeProgramIsFoundFromTheBaseFolder) {
  vkt_test::TempDir dir;
  makeExecutable(dir, L"tools/hello", "#!/bin/sh\nprintf hello\n");
  plat::ProcessOptions options;
  options.baseFolder = dir.path();
  plat::Process p;
  ASSERT_TRUE(p.start({L"tools\\hello.exe"}, options));
  ASSERT_TRUE(p.wait());
  EXPECT_EQ(p.output(), "hello");
  EXPECT_EQ(p.exitCode(), 0);
}

TEST(Process, ProgramThatCannotStartFailsAtOnce) {
  vkt_test::TempDir dir;
  makeExecutable(dir, L"notexec.sh", "#!/bin/sh\n", false);
  {
    plat::Process p;
    EXPECT_FALSE(p.start({L"/no/such/program"}));
    EXPECT_EQ(p.startError(), ENOENT);
    EXPECT_FALSE(p.wait(0));
    EXPECT_EQ(p.exitCode(), -1);
  }
  {
    plat::Process p;
    EXPECT_FALSE(p.start({dir.path() + L"/notexec.sh"}));
    EXPECT_EQ(p.startError(), EACCES);
  }
  {
    plat::Process p;
    plat::ProcessOptions options;
    options.workingFolder = dir.path() + L"/missing-folder";
    EXPECT_FALSE(p.start({L"/bin/sh", L"-c", L"exit 0"}, options));
  }
}

TEST(Process, ChattyChildNeverBlocks) {
  plat::Process p;
  ASSERT_TRUE(p.start({tool(L"child_print_chars.sh"), L"3000000", L"0", L"z"}));
  ASSERT_TRUE(p.wait());
  EXPECT_EQ(p.exitCode(), 0);
  std::string out = p.output();
  EXPECT_EQ(out.size(), 3000000u);
  EXPECT_EQ(out.find_first_not_of('z'), std::string::npos);
}

TEST(Process, ExitCodeComesFromTheChildNotThePipe) {
  {
    // A grandchild keeps the pipe open after the child has ended.
    plat::Process p;
    ASSERT_TRUE(p.start({tool(L"child_leave_grandchild.sh")}));
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.exitCode(), 0);
    int grandchild = std::atoi(p.output().c_str());
    ASSERT_GT(grandchild, 0);
    EXPECT_FALSE(processGone(grandchild));
    ::kill(grandchild, SIGKILL);
  }
  {
    // The child closes its output and runs on.
    plat::Process p;
    ASSERT_TRUE(p.start({tool(L"child_close_output.sh"), L"3"}));
    ASSERT_TRUE(p.wait());
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_EQ(p.output(), "before\n");
  }
}

TEST(Process, KillEndsTheChildAndWhatItStarted) {
  plat::Process p;
  ASSERT_TRUE(p.start({L"/bin/sh", L"-c", L"sleep 30 & echo $!; wait"}));
  for (int i = 0; i < 400 && p.output().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_FALSE(p.hasEnded());
  p.kill();
  ASSERT_TRUE(p.wait());
  EXPECT_EQ(p.exitCode(), 128 + SIGKILL);
  int grandchild = std::atoi(p.output().c_str());
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(eventuallyGone(grandchild));
}

TEST(Process, DestroyingARunningProcessKillsAndReapsIt) {
  vkt_test::TempDir dir;
  int pid = -1;
  {
    plat::Process p;
    ASSERT_TRUE(p.start({tool(L"child_sleep.sh"), dir.file(L"pid")}));
    pid = p.pid();
    EXPECT_FALSE(p.wait(100));
    p.stop();  // the reader ends; the child is left running until destruction
    EXPECT_FALSE(processGone(pid));
  }
  EXPECT_TRUE(processGone(pid));
}

// A save that replaces the file under its name while the lock is held
// (another file lands there) does not let another holder in, nor does a
// spelling of the name through a link, and the refusal names this process;
// the lock is free again once let go.
TEST(ExclusiveLock, AFileReplacedUnderItsNameStaysLocked) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"solution.xml", "<x/>");
  const std::wstring link = dir.file(L"link.xml");
  ASSERT_EQ(::symlink(plat::toUtf8(file).c_str(), plat::toUtf8(link).c_str()), 0);
  using State = plat::ExclusiveLock::State;
  {
    const plat::ExclusiveLock holder(file);
    ASSERT_EQ(holder.state(), State::kHeld);
    ASSERT_TRUE(plat::writeFileAtomic(file, "<y/>"));
    const plat::ExclusiveLock refused(file);
    EXPECT_EQ(refused.state(), State::kBusy);
    EXPECT_EQ(refused.holder().pid, ::getpid());
    EXPECT_EQ(plat::ExclusiveLock(link).state(), State::kBusy);
    // Another file in the same folder is another lock.
    EXPECT_EQ(plat::ExclusiveLock(dir.write(L"other.xml", "<x/>")).state(), State::kHeld);
  }
  EXPECT_EQ(plat::ExclusiveLock(file).state(), State::kHeld);
}

// Who gets a shared lock's descriptor: the children the holding thread
// starts, and those helper threads start while they work for it; not a
// user's own program (a hook), not another thread's child, not a child of
// a lock that is not shared. The child gets it as its only descriptor
// beside its standard three (not one this process opened without
// close-at-exec). Whoever got it, the lock ends with its holder at once.
TEST(ExclusiveLock, OnlyTheHoldersOwnChildrenGetASharedLock) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"solution.xml", "<x/>");
  const std::string go = plat::toUtf8(dir.file(L"go"));
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  const int stray = ::open(plat::toUtf8(file).c_str(), O_RDONLY);
  ASSERT_GE(stray, 0);
  char real[PATH_MAX];
  ASSERT_NE(::realpath(plat::toUtf8(file).c_str(), real), nullptr);
  using Children = plat::ExclusiveLock::Children;
  using State = plat::ExclusiveLock::State;
  enum class From { kThisThread, kUserProgram, kOtherThread, kHelpers };
  struct Case {
    const char* what;
    Children children;
    From from;
    bool getsIt;
  };
  const Case cases[] = {
      {"shared, this thread", Children::kShare, From::kThisThread, true},
      {"shared, helpers working for this thread", Children::kShare, From::kHelpers, true},
      {"shared, a user's program", Children::kShare, From::kUserProgram, false},
      {"shared, another thread", Children::kShare, From::kOtherThread, false},
      {"left", Children::kLeave, From::kThisThread, false},
  };
  // The child says what it holds, then waits until the test writes "go".
  auto start = [&](plat::Process& child, bool userProgram) {
    plat::ProcessOptions options;
    options.userProgram = userProgram;
    return child.start(
        {L"/bin/sh", L"-c", L"ls /proc/$$/fd; readlink /proc/$$/fd/3; printf '.'; read x < \"$0\"", plat::fromUtf8(go)},
        options);
  };
  auto said = [](const plat::Process& child) {
    for (int i = 0; i < 400 && child.output().find('.') == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string text = child.output();
    if (!text.empty()) text.pop_back();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<plat::Process> children(c.from == From::kHelpers ? 2 : 1);
    {
      const plat::ExclusiveLock holder(file, c.children);
      ASSERT_EQ(holder.state(), State::kHeld);
      if (c.from == From::kOtherThread) {
        std::thread([&] { EXPECT_TRUE(start(children[0], false)); }).join();
      } else if (c.from == From::kHelpers) {
        // Both tasks wait for each other: they run on two threads.
        std::atomic<int> begun{0};
        std::vector<std::thread::id> ran(2);
        plat::runOnWorkers(2, 2, [&](std::size_t k) {
          ++begun;
          for (int i = 0; i < 2000 && begun.load() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          ran[k] = std::this_thread::get_id();
          EXPECT_TRUE(start(children[k], false));
        });
        EXPECT_NE(ran[0], ran[1]);
      } else {
        ASSERT_TRUE(start(children[0], c.from == From::kUserProgram));
      }
      for (const plat::Process& child : children)
        EXPECT_EQ(said(child), c.getsIt ? std::string("0\n1\n2\n3\n") + real : std::string("0\n1\n2"));
    }
    EXPECT_EQ(plat::ExclusiveLock(file).state(), State::kHeld);
    // One writer for every child: each reads its line while it is open.
    std::ofstream writer(go);
    for (std::size_t k = 0; k < children.size(); ++k) writer << "go\n" << std::flush;
    for (plat::Process& child : children) EXPECT_TRUE(child.wait());
  }
  ::close(stray);
}

// A holder that is killed cannot end its lock: the children it shared it
// with keep it while they run, and a refusal names the one that holds it
// and says its taker ended; once it has ended the lock is free.
TEST(ExclusiveLock, AKilledHolderLeavesTheLockToItsChildrenThatStillRun) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"solution.xml", "<x/>");
  const std::string go = plat::toUtf8(dir.file(L"go"));
  const std::string childPid = plat::toUtf8(dir.file(L"child.pid"));
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // The holder: takes the lock, starts its child, and is killed once the
    // child said it runs.
    const plat::ExclusiveLock lock(file, plat::ExclusiveLock::Children::kShare);
    plat::Process child;
    if (lock.state() != plat::ExclusiveLock::State::kHeld ||
        !child.start({L"/bin/sh", L"-c", L"echo $$ > \"$1.tmp\"; mv \"$1.tmp\" \"$1\"; read x < \"$0\"",
                      plat::fromUtf8(go), plat::fromUtf8(childPid)}))
      ::_exit(1);
    while (::access(childPid.c_str(), F_OK) != 0) ::usleep(10000);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFSIGNALED(status));
  const int child = std::atoi(dir.read(L"child.pid").c_str());
  ASSERT_GT(child, 0);
  {
    const plat::ExclusiveLock refused(file);
    EXPECT_EQ(refused.state(), plat::ExclusiveLock::State::kBusy);
    EXPECT_EQ(refused.holder().pid, child);
    EXPECT_TRUE(refused.holder().takerEnded);
    EXPECT_EQ(refused.holder().program, L"sh");
  }
  std::ofstream(go) << "go\n";
  EXPECT_TRUE(eventuallyGone(child));
  EXPECT_EQ(plat::ExclusiveLock(file).state(), plat::ExclusiveLock::State::kHeld);
}

// A user's program (a hook) carries the watch: what it leaves running is
// seen at the end, and holds no lock; once that has ended nothing is seen.
TEST(ExclusiveLock, WhatAUsersProgramLeftRunningIsSeen) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"solution.xml", "<x/>");
  const std::string go = plat::toUtf8(dir.file(L"go"));
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  const plat::ExclusiveLock lock(file, plat::ExclusiveLock::Children::kShare);
  ASSERT_EQ(lock.state(), plat::ExclusiveLock::State::kHeld);
  plat::ProcessOptions options;
  options.userProgram = true;
  {
    plat::UserProgramWatch watch;
    plat::Process hook;
    ASSERT_TRUE(hook.start({L"/bin/sh", L"-c", L"true"}, options));
    ASSERT_TRUE(hook.wait());
    EXPECT_FALSE(watch.leftRunning());
  }
  plat::UserProgramWatch watch;
  plat::Process hook;
  ASSERT_TRUE(
      hook.start({L"/bin/sh", L"-c", L"readlink /proc/$$/fd/3; (read x < \"$0\") &", plat::fromUtf8(go)}, options));
  ASSERT_TRUE(hook.wait());
  EXPECT_EQ(hook.output().rfind("pipe:", 0), 0u) << hook.output();
  EXPECT_TRUE(watch.leftRunning());
  std::ofstream(go) << "go\n";
  bool seen = true;
  for (int i = 0; i < 400 && (seen = watch.leftRunning()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_FALSE(seen);
}

// Another user's program that binds the lock's name (listening or not)
// does not keep this user's lock out; one that holds the lock on the file
// itself does, and the refusal names it and its user.
TEST(ExclusiveLock, AnotherUsersProgramIsNoHolderOfTheNameAndIsNamedWhereItHoldsTheFile) {
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"solution.xml", "<x/>");
  using State = plat::ExclusiveLock::State;
  for (const bool listening : {false, true}) {
    SCOPED_TRACE(listening ? "listening" : "bound");
    const vkt_test::OtherUsersProgram squatter(
        [&] { return vkt_test::bindAbstractName(plat::lockNameOf(file), listening); });
    if (!squatter.started()) GTEST_SKIP() << "no other user can be had here (not root)";
    EXPECT_EQ(plat::ExclusiveLock(file).state(), State::kHeld);
  }
  const int fd = ::open(plat::toUtf8(file).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    const vkt_test::OtherUsersProgram holder([&] { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; });
    ASSERT_TRUE(holder.started());
    ::close(fd);
    const plat::ExclusiveLock refused(file);
    EXPECT_EQ(refused.state(), State::kBusy);
    EXPECT_EQ(refused.holder().pid, holder.pid());
    EXPECT_EQ(refused.holder().otherUser, L"nobody");
    EXPECT_NE(refused.holder().describe().find(L"user nobody"), std::wstring::npos);
  }
  EXPECT_EQ(plat::ExclusiveLock(file).state(), State::kHeld);
}

}  // namespace
