#include "platform/heap.h"

#include <malloc.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace plat {

namespace {

// The heap grows 16 MiB at a time, and up to 64 MiB of free room at its top
// is kept for the next growth instead of being given back and faulted in
// again. Blocks of up to 32 MiB come from the heap too: any heap setting
// stops the library from raising its threshold for mapping a block of its
// own (128 KiB at the start) as large blocks come and go, and below it every
// file read whole or text made whole would be a fresh mapping, faulted in
// and zeroed page by page each time. 32 MiB is the highest the library
// would raise it to.
constexpr int kTopPad = 16 << 20;
constexpr int kTrimThreshold = 64 << 20;
constexpr int kMmapThreshold = 32 << 20;

// Huge pages wherever a step of the heap covers whole ones.
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";

// The path the restart runs, and the mark it leaves for the restarted start:
// "=" and the caller's GLIBC_TUNABLES, or "-" when the caller had none.
constexpr const char* kSelfExe = "/proc/self/exe";
constexpr const char* kRestartMark = "VKT_HEAP_RESTART";

bool startedBySelf() {
  const auto* name = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  return name != nullptr && std::strcmp(name, kSelfExe) == 0;
}

// Whether /proc/self/exe names the file this code was mapped from: the
// mapping of /proc/self/maps that holds this function against the link.
bool exeIsOwnImage() {
  char link[4096];
  const ssize_t length = ::readlink(kSelfExe, link, sizeof link - 1);
  if (length <= 0) return false;
  const std::string_view exe(link, static_cast<std::size_t>(length));
  const auto here = reinterpret_cast<std::uintptr_t>(&exeIsOwnImage);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // "start-end perms offset dev inode   path"
    unsigned long long start = 0, end = 0;
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &pathAt) != 2 || pathAt == 0) continue;
    if (here < start || here >= end) continue;
    return std::string_view(line).substr(static_cast<std::size_t>(pathAt)) == exe;
  }
  return false;
}

void restoreEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

}  // namespace

bool callerChoseHeapSettings(const char* tunables) {
  return tunables != nullptr && std::string_view(tunables).find("glibc.malloc.") != std::string_view::npos;
}

void applyHeapSettings() {
  if (callerChoseHeapSettings(std::getenv("GLIBC_TUNABLES"))) return;
  ::mallopt(M_TOP_PAD, kTopPad);
  ::mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

HeapStartDecision decideHeapStart(const HeapStartFacts& facts) {
  HeapStartDecision decision;
  if (facts.startedBySelf) {
    const std::string_view mark = facts.mark ? facts.mark : "";
    if (mark == "-" || (!mark.empty() && mark[0] == '=')) {
      decision.action = HeapStartDecision::Action::kRestore;
      if (mark != "-") decision.tunables = std::string(mark.substr(1));
    }
    return decision;
  }
  if ((facts.preload != nullptr && *facts.preload != '\0') || callerChoseHeapSettings(facts.tunables) ||
      !facts.exeIsOwnImage) {
    return decision;
  }
  const bool present = facts.tunables != nullptr && *facts.tunables != '\0';
  decision.action = HeapStartDecision::Action::kRestart;
  decision.tunables = present ? std::string(facts.tunables) + ":" + kHugePages : std::string(kHugePages);
  decision.mark = facts.tunables ? std::string("=") + facts.tunables : std::string("-");
  return decision;
}

void restartWithHeapSettings(char** argv, const std::function<void(char**)>& exec) {
  if (argv == nullptr || argv[0] == nullptr) return;
  HeapStartFacts facts;
  facts.tunables = std::getenv("GLIBC_TUNABLES");
  facts.preload = std::getenv("LD_PRELOAD");
  facts.mark = std::getenv(kRestartMark);
  facts.startedBySelf = startedBySelf();
  // Read only when it can matter: a restart is still possible.
  facts.exeIsOwnImage = !facts.startedBySelf && exeIsOwnImage();
  const HeapStartDecision decision = decideHeapStart(facts);
  if (decision.action == HeapStartDecision::Action::kRestore) {
    restoreEnv("GLIBC_TUNABLES", decision.tunables);
    ::unsetenv(kRestartMark);
    return;
  }
  if (decision.action != HeapStartDecision::Action::kRestart) return;
  const std::optional<std::string> callerTunables =
      facts.tunables ? std::optional<std::string>(facts.tunables) : std::nullopt;
  const std::optional<std::string> callerMark = facts.mark ? std::optional<std::string>(facts.mark) : std::nullopt;
  if (::setenv(kRestartMark, decision.mark.c_str(), 1) == 0 &&
      ::setenv("GLIBC_TUNABLES", decision.tunables->c_str(), 1) == 0) {
    if (exec)
      exec(argv);
    else
      ::execv(kSelfExe, argv);
  }
  // Not restarted: on without huge pages, the environment as it was.
  restoreEnv("GLIBC_TUNABLES", callerTunables);
  restoreEnv(kRestartMark, callerMark);
}

}  // namespace plat
