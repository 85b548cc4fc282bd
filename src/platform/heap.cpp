#include "platform/heap.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace plat {

namespace {

// The heap grows 16 MiB at a time, huge pages wherever a step covers whole
// ones, and up to 64 MiB of free room at its top is kept for the next
// growth instead of being given back and faulted in again. Blocks of up to
// 32 MiB come from the heap too: any heap setting stops the library from
// raising its threshold for mapping a block of its own (128 KiB at the
// start) as large blocks come and go, and below it every file read whole or
// text made whole would be a fresh mapping, faulted in and zeroed page by
// page each time. 32 MiB is the highest the library would raise it to.
constexpr const char* kHeapTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=16777216:glibc.malloc.trim_threshold=67108864"
    ":glibc.malloc.mmap_threshold=33554432";

// Set for the second start only: the user's GLIBC_TUNABLES after "=", or "-"
// when it was unset.
constexpr const char* kRestartMark = "VKT_HEAP_RESTART";

}  // namespace

std::optional<std::string> heapTunables(const char* present, const char* preload) {
  if (preload != nullptr && *preload != '\0') return std::nullopt;
  if (present == nullptr || *present == '\0') return std::string(kHeapTunables);
  if (std::string_view(present).find("glibc.malloc.") != std::string_view::npos) return std::nullopt;
  return std::string(present) + ":" + kHeapTunables;
}

void restartWithHeapSettings(char** argv, const std::function<void(char**)>& exec) {
  if (const char* mark = std::getenv(kRestartMark)) {
    // The start with the settings: the environment as the user had it.
    if (mark[0] == '=')
      ::setenv("GLIBC_TUNABLES", mark + 1, 1);
    else
      ::unsetenv("GLIBC_TUNABLES");
    ::unsetenv(kRestartMark);
    return;
  }
  const char* present = std::getenv("GLIBC_TUNABLES");
  const std::optional<std::string> tunables = heapTunables(present, std::getenv("LD_PRELOAD"));
  if (!tunables || argv == nullptr || argv[0] == nullptr) return;
  const std::string mark = present ? std::string("=") + present : std::string("-");
  const std::string kept = present ? present : "";
  if (::setenv(kRestartMark, mark.c_str(), 1) != 0) return;
  if (::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) {
    ::unsetenv(kRestartMark);
    return;
  }
  if (exec)
    exec(argv);
  else
    ::execv("/proc/self/exe", argv);
  // Not restarted: on with the defaults, the environment as it was.
  ::unsetenv(kRestartMark);
  if (present)
    ::setenv("GLIBC_TUNABLES", kept.c_str(), 1);
  else
    ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace plat
