// Child processes: the one way the system starts an outside program.
//
// A child is started directly with posix_spawn from an argument vector; no
// shell ever sees the arguments, so a file name can never run a command. Its
// standard output and standard error are joined in one pipe that a reader
// thread drains while the child runs (a chatty child never blocks on a full
// pipe); its standard input is /dev/null. Its environment is this process's
// own environment with an overlay applied: the process's own environment is
// never changed (setenv races with other threads that read it).
//
// The exit code comes from waitpid on the child itself, never from the state
// of the pipe: a grandchild that keeps the pipe open, or a child that closes
// its output early, does not hide the code. Output the child wrote before it
// ended is always collected; what a grandchild writes after that is not.
//
// The system's one-string command lines are split by the rules a Windows
// program's start-up code uses (splitWindowsCommandLine), so stored command
// texts keep their meaning.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/noncopyable.h"

namespace plat {

// The time limit that never runs out (the value of an infinite Win32 wait).
inline constexpr std::uint32_t kWaitInfinite = 0xFFFFFFFFu;

// Splits a command line the way a Windows program's start-up code splits it:
// - arguments are separated by spaces and tabs outside quotes;
// - 2n backslashes before a quote give n backslashes and the quote toggles
//   quoting; 2n+1 backslashes before a quote give n backslashes and a literal
//   quote; backslashes not followed by a quote are literal;
// - "" inside quotes is a literal quote (quoting goes on);
// - the first word (the program) knows no backslash escapes: quotes only
//   toggle quoting there.
// Leading white space before the program is skipped.
std::vector<std::wstring> splitWindowsCommandLine(std::wstring_view commandLine);

// The inverse: joins arguments into one command line that
// splitWindowsCommandLine splits back into the same vector (an argument is
// quoted only when it needs to be). Used to measure and log argument vectors.
std::wstring joinWindowsCommandLine(const std::vector<std::wstring>& argv);

// The file a program name stands for, or nullopt when there is none:
// - "\" counts as "/";
// - a name with a folder part is taken as is when absolute, else relative to
//   `baseFolder` (the current folder when empty); a name whose exact case is
//   missing matches case-insensitively, one component at a time;
// - a bare name is looked up in the folders of PATH and must be executable;
// - a name "X.exe" (any case) that is not found is looked up as "X".
std::optional<std::wstring> resolveProgram(std::wstring_view program, std::wstring_view baseFolder = {});

// This process's environment with `overlay` applied: an entry "NAME=value"
// sets NAME (replacing an inherited value), an entry "NAME" without "="
// removes it. Later entries win. Texts are UTF-8.
std::vector<std::string> environmentWithOverlay(const std::vector<std::wstring>& overlay);

struct ProcessOptions {
  // Applied on top of this process's environment (see environmentWithOverlay).
  std::vector<std::wstring> environment;
  // The child's current folder; empty: this process's current folder.
  std::wstring workingFolder;
  // Where a relative program name with a folder part is looked up; empty:
  // the working folder, else this process's current folder.
  std::wstring baseFolder;
  // A program of the user's own (a hook): it gets no lock shared with this
  // thread's children (what it leaves running in the background would hold
  // it long after the work it was started for), only the descriptor of the
  // UserProgramWatch this thread has.
  bool userProgram = false;
};

// One child process. Not copyable; one start per object.
//
// Destroying a Process whose child still runs kills the child's process group
// and reaps it, so no child outlives its owner unnoticed and no zombie is
// left behind.
class Process : private NonCopyable {
 public:
  // Receives each chunk of output as it is read, on the reader thread.
  using OutputSink = std::function<void(std::string_view chunk)>;

  Process();
  ~Process();

  // Starts argv[0] (resolved by resolveProgram) with argv as its arguments.
  // Answers false at once when the program cannot be found or started;
  // startError() then tells why (an errno value: ENOENT when not found).
  // Without a sink the output is collected and read with output().
  // The child runs in a process group of its own, so kill() reaches the
  // programs it started too.
  bool start(const std::vector<std::wstring>& argv, const ProcessOptions& options = {},
             OutputSink sink = {});
  int startError() const { return startError_; }

  // Waits until the child has ended and the output it wrote has been read.
  // False when the time limit ran out first (or when nothing was started).
  bool wait(std::uint32_t timeoutMs = kWaitInfinite);
  // True once the child has ended and its output has been read.
  bool hasEnded() const;
  // The child's exit status; 128 + the signal number when a signal ended it;
  // -1 until it has ended.
  int exitCode() const;

  // Kills the child and every process of its group (SIGKILL). The reader
  // then sees the end as usual; wait() to collect it.
  void kill();
  // Ends the reader thread and closes the pipe. A child that still runs is
  // left running (it is killed when the Process is destroyed).
  void stop();

  // The output collected so far (only when start had no sink).
  std::string output() const;
  int pid() const { return pid_; }

 private:
  void readerLoop();
  bool drain(char* buffer, std::size_t maxReads);  // false at end of file or error
  bool tryReap(bool block);                        // true when the child has ended
  void closeFds();

  int pid_ = -1;
  int outFd_ = -1;
  int pidFd_ = -1;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  int startError_ = 0;
  OutputSink sink_;
  std::thread reader_;
  std::atomic<bool> stopRequested_{false};

  mutable std::mutex mutex_;
  std::condition_variable readerDoneCv_;
  bool readerDone_ = true;
  bool reaped_ = false;
  int exitCode_ = -1;
  std::string output_;
};

}  // namespace plat
