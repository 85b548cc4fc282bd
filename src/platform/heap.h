// The C library's heap settings the programs run with. Opening a solution
// or building it makes a few hundred megabytes of small blocks; on a virtual
// machine each fresh 4 KiB page costs a page fault dearer than what is
// written to it, and the C library's default heap grows in steps of 128 KiB
// and gives its top back as soon as 128 KiB of it are free.
//
// Every program that opens or builds solutions calls applyHeapSettings first
// thing in main: the heap grows in steps of 16 MiB and keeps up to 64 MiB of
// free room at its top, set in the process (mallopt).
//
// The console build tool and the studio also ask the kernel for huge pages
// under their heap (the library's "hugetlb" setting, which it reads only when
// a program starts): restartWithHeapSettings runs the program once more with
// it. The second start costs the console some 30 ms of processor time; a
// console build of 10,000 IDs takes about a seventh less with the huge pages
// (3.8 instead of 4.4 s). The studio's program is a small one that loads the
// studio and its toolkit's libraries only after the second start
// (ui/studio_entry.h), so the second start costs its window no time this
// machine tells apart, where the studio linked whole paid 0.13 to 0.26 s for
// it; the studio's open of every kind at 20,000 IDs takes 0.40 s instead of
// 0.46 s with the huge pages.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plat {

// Whether the caller's GLIBC_TUNABLES (null when unset) chooses a heap
// setting of its own: the caller's choice then stands, and the program sets
// none and does not restart.
bool callerChoseHeapSettings(const char* tunables);

// The heap settings above, unless the caller's GLIBC_TUNABLES chose heap
// settings of its own. Called first in main, before any thread starts.
void applyHeapSettings();

// What a start knows when it decides on the second start.
struct HeapStartFacts {
  const char* tunables = nullptr;  // GLIBC_TUNABLES as the start found it, null when unset
  const char* preload = nullptr;   // LD_PRELOAD, null when unset
  const char* mark = nullptr;      // the restart mark variable, null when unset
  // The kernel started this image by the path "/proc/self/exe": the only
  // way a process reaches it is to run its own image again, which only the
  // restart does. A mark without it is the caller's, and means nothing.
  bool startedBySelf = false;
  // /proc/self/exe is the file this code runs from; it is not when the
  // program was started through the dynamic loader by hand (the loader is
  // the process's image then), and a restart would run the loader alone.
  bool exeIsOwnImage = false;
};

// What the start does: nothing; restart with `tunables` as GLIBC_TUNABLES
// and `mark` as the mark; or, in the restarted start, put the caller's
// GLIBC_TUNABLES back (`tunables`, none: unset) and drop the mark.
struct HeapStartDecision {
  enum class Action { kNone, kRestart, kRestore };
  Action action = Action::kNone;
  std::optional<std::string> tunables;
  std::string mark;
  bool operator==(const HeapStartDecision&) const = default;
};

// The decision from the facts. A restart happens only from a first start
// (never from a restarted one: no loop), only when the caller neither chose
// a heap setting nor preloads a library (a memory checker or another
// allocator is in play, and a restart would leave a checker behind), and
// only when /proc/self/exe is the program's own image. The restarted start
// restores the caller's GLIBC_TUNABLES from the mark, so what the program
// runs sees the caller's own.
HeapStartDecision decideHeapStart(const HeapStartFacts& facts);

// The facts of this process (its environment, auxiliary vector and
// /proc/self), then the decision carried out. Called in main before any
// thread starts or file opens (the studio answers its options first, so
// they never start it twice): `exec` stands for execv of /proc/self/exe with argv
// and returns only when that failed; the environment is then as it was, and
// the program goes on without huge pages.
void restartWithHeapSettings(char** argv, const std::function<void(char**)>& exec = {});

}  // namespace plat
