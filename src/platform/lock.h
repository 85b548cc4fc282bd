// An exclusive lock between processes, as the kernel keeps it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/noncopyable.h"

namespace plat {

namespace detail {
struct ChildInheritance;
}

// What holds a lock that was refused, as far as this process can see it:
// the process (0 when none could be found: another user's program this
// user may not look into, a file system that keeps its locks elsewhere),
// its program's name, its user's name when that is not this process's
// user, and the files it holds an exclusive lock on (where it can be read).
struct LockHolder {
  int pid = 0;
  std::wstring program;
  std::wstring otherUser;
  std::vector<std::wstring> lockedFiles;
  // It did not take the lock: it holds it from the process that did, which
  // has ended (a program a killed holder shared it with).
  bool takerEnded = false;
  // "process 123, vktconsole" ("…, user nobody" for another user's);
  // empty when no process is known.
  std::wstring describe() const;
};

// An exclusive advisory lock (flock) on a file or folder that exists, asked
// for once, without waiting, and on its name on this machine (a socket
// bound to an abstract address made from its real path), so a file a save
// replaced under its name since the lock was taken is still locked. Any
// local program may bind any such address: a name counts as held only when
// the program bound to it answers as a lock of this user's (it listens and
// its credentials name this user); a name another user's program took does
// not keep this one out, the lock on the file alone then stands.
//
// The lock ends when this object goes, at once, whatever programs it was
// shared with still run. A holder that is killed (and cannot end it) leaves
// it to the programs it shared it with that still run, until they end; one
// that shared it with none leaves nothing behind. A file replaced under its
// name while the lock is asked for is asked for again: the lock is on the
// file the name holds.
class ExclusiveLock : private NonCopyable {
 public:
  enum class State { kHeld, kBusy, kFailed };
  // Whether the programs this process starts while it holds the lock hold
  // it with it. kLeave: no child gets its descriptors. kShare: the children
  // this thread starts through Process while the lock is held (and those
  // that helper threads start while they work for it, plat::runOnWorkers
  // and plat::TasksApart) inherit the lock's file descriptor, the only ones
  // beside their standard three they get, and pass it on to what they
  // start; a user's own program (ProcessOptions::userProgram: a hook) and
  // the children of every other thread get none. The name's descriptor
  // stays with this process.
  enum class Children { kLeave, kShare };
  explicit ExclusiveLock(std::wstring_view path, Children children = Children::kLeave);
  ~ExclusiveLock();
  State state() const { return state_; }
  // Why the lock could not be asked for (kFailed): the system's error text.
  const std::wstring& failure() const { return failure_; }
  // What holds it (kBusy).
  const LockHolder& holder() const { return holder_; }

 private:
  int fd_ = -1;
  int nameFd_ = -1;
  std::shared_ptr<detail::ChildInheritance> shared_;
  State state_ = State::kFailed;
  std::wstring failure_;
  LockHolder holder_;
};

// While it lives, the user's own programs (ProcessOptions::userProgram: a
// hook) that this thread starts carry a descriptor of it, and so does every
// program they start. A program they left running (a server a hook starts
// in the background) is seen at the end; it holds no lock.
class UserProgramWatch : private NonCopyable {
 public:
  UserProgramWatch();
  ~UserProgramWatch();
  // Ends the watch: whether a program started by the user's programs it
  // watched still runs (one that closed every descriptor it was given is
  // not seen).
  bool leftRunning();

 private:
  int readFd_ = -1;
  int writeFd_ = -1;
  std::shared_ptr<detail::ChildInheritance> scope_;
};

// The abstract socket address (without its leading zero byte) a lock on
// `path` binds on this machine.
std::string lockNameOf(std::wstring_view path);

// Every lock asked for from now on is refused as a file system that keeps
// no such locks refuses it, with the error `error` (0: none is refused).
void setLockFaultForTesting(int error);

}  // namespace plat
