// The C library's heap settings the programs run with. Opening a solution
// makes a few hundred megabytes of small blocks; on a virtual machine each
// fresh 4 KiB page costs a page fault dearer than what is written to it, and
// the C library's default heap grows in steps of 128 KiB that the kernel
// never backs with huge pages. The programs that open solutions therefore
// run with the C library's heap grown in steps of 16 MiB that the kernel may
// back with huge pages (its "hugetlb" setting), and kept rather than given
// back between steps. The C library reads these settings (GLIBC_TUNABLES)
// only when a program starts: a program calls restartWithHeapSettings first
// thing in main, and runs itself once more with them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plat {

// The GLIBC_TUNABLES value to start with, given the present one and
// LD_PRELOAD (each null when unset): the heap settings after what the user
// set. None when the user's value already chooses a heap setting (the
// user's choice stands), or when a library is preloaded: a memory checker
// or another allocator is in play, and a restart would leave a checker
// behind.
std::optional<std::string> heapTunables(const char* present, const char* preload = nullptr);

// Called first in main, before any thread or file: when this start does not
// carry the heap settings yet, the program starts again with them (the same
// executable, arguments and process; `exec` stands for execv of the running
// executable, and returns only when that failed). In the start that carries
// them, the environment is put back as the user had it, so what the program
// starts sees the user's own. Does nothing when heapTunables answers none;
// a failed restart leaves the environment as it was and the
// program goes on with the library's defaults.
void restartWithHeapSettings(char** argv, const std::function<void(char**)>& exec = {});

}  // namespace plat
