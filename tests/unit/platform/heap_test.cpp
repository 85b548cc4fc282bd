// The heap settings: set in the process unless the caller chose heap
// settings of its own, and the console's second start for huge pages: taken
// only from a first start of the program's own image with no preloaded
// library and no heap setting of the caller's, a mark in the caller's
// environment never taken for the restart's, and the caller's own
// GLIBC_TUNABLES back in the restarted start.
#include "platform/heap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Action = plat::HeapStartDecision::Action;

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

TEST(HeapStart, TheDecisionTable) {
  const char* ours = "glibc.malloc.hugetlb=1";
  struct Row {
    const char* what;
    plat::HeapStartFacts facts;
    plat::HeapStartDecision expected;
  } rows[] = {
      {"a first start", {nullptr, nullptr, nullptr, false, true}, {Action::kRestart, ours, "-"}},
      {"an empty GLIBC_TUNABLES", {"", nullptr, nullptr, false, true}, {Action::kRestart, ours, "="}},
      {"tunables of the caller's that choose no heap setting",
       {"glibc.rtld.nns=2", nullptr, nullptr, false, true},
       {Action::kRestart, std::string("glibc.rtld.nns=2:") + ours, "=glibc.rtld.nns=2"}},
      {"a heap setting of the caller's", {"glibc.malloc.arena_max=2", nullptr, nullptr, false, true}, {}},
      {"a heap setting after others", {"glibc.rtld.nns=2:glibc.malloc.check=0", nullptr, nullptr, false, true}, {}},
      {"a preloaded library", {nullptr, "libchecker.so", nullptr, false, true}, {}},
      {"an empty LD_PRELOAD", {nullptr, "", nullptr, false, true}, {Action::kRestart, ours, "-"}},
      // Run through the dynamic loader by hand: /proc/self/exe is the loader.
      {"another image at /proc/self/exe", {nullptr, nullptr, nullptr, false, false}, {}},
      // A mark the caller's environment holds: a first start all the same,
      // the caller's tunables kept in the new mark.
      {"a forged mark of an unset GLIBC_TUNABLES", {"glibc.rtld.nns=2", nullptr, "-", false, true},
       {Action::kRestart, std::string("glibc.rtld.nns=2:") + ours, "=glibc.rtld.nns=2"}},
      {"a forged mark of other tunables", {nullptr, nullptr, "=glibc.rtld.nns=4", false, true},
       {Action::kRestart, ours, "-"}},
      {"a forged mark with a preload", {nullptr, "libchecker.so", "-", false, true}, {}},
      // The restarted start: the caller's value back, never a restart again.
      {"the restart of an unset GLIBC_TUNABLES", {ours, nullptr, "-", true, true}, {Action::kRestore, std::nullopt, ""}},
      {"the restart of an empty one", {ours, nullptr, "=", true, true}, {Action::kRestore, "", ""}},
      {"the restart of the caller's tunables",
       {"glibc.rtld.nns=2:glibc.malloc.hugetlb=1", nullptr, "=glibc.rtld.nns=2", true, true},
       {Action::kRestore, "glibc.rtld.nns=2", ""}},
      {"a start by itself without a mark", {nullptr, nullptr, nullptr, true, true}, {}},
      {"a start by itself with a mark it cannot read", {"x", nullptr, "x", true, true}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const plat::HeapStartDecision got = plat::decideHeapStart(row.facts);
    EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(row.expected.action));
    EXPECT_EQ(got.tunables, row.expected.tunables);
    EXPECT_EQ(got.mark, row.expected.mark);
  }
}

// Puts the variables back as the test found them (no library preloaded
// meanwhile).
struct KeptEnv {
  std::optional<std::string> tunables = env("GLIBC_TUNABLES"), mark = env("VKT_HEAP_RESTART"),
                             preload = env("LD_PRELOAD");
  KeptEnv() { ::unsetenv("LD_PRELOAD"); }
  ~KeptEnv() {
    setEnv("GLIBC_TUNABLES", tunables);
    setEnv("VKT_HEAP_RESTART", mark);
    setEnv("LD_PRELOAD", preload);
  }
};

// This test program is a first start of its own image: the restart is
// asked for, carrying the settings and the mark; when the exec fails the
// program goes on with the caller's environment as it was, a mark of the
// caller's included.
TEST(HeapStart, ARestartThatFailsLeavesTheCallersEnvironment) {
  const KeptEnv kept;
  const struct {
    std::optional<std::string> tunables, mark;
  } callers[] = {{std::nullopt, std::nullopt}, {"glibc.rtld.nns=2", std::nullopt}, {std::nullopt, "=forged"}};
  for (const auto& caller : callers) {
    SCOPED_TRACE(caller.tunables.value_or("(unset)") + " " + caller.mark.value_or("(no mark)"));
    setEnv("GLIBC_TUNABLES", caller.tunables);
    setEnv("VKT_HEAP_RESTART", caller.mark);
    char name[] = "vktconsole";
    char* argv[] = {name, nullptr};
    int starts = 0;
    std::optional<std::string> carried, mark;
    plat::restartWithHeapSettings(argv, [&](char** args) {
      ++starts;
      EXPECT_EQ(args, argv);
      carried = env("GLIBC_TUNABLES");
      mark = env("VKT_HEAP_RESTART");
    });
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(carried, caller.tunables ? *caller.tunables + ":glibc.malloc.hugetlb=1" : "glibc.malloc.hugetlb=1");
    EXPECT_EQ(mark, caller.tunables ? "=" + *caller.tunables : "-");
    EXPECT_EQ(env("GLIBC_TUNABLES"), caller.tunables);
    EXPECT_EQ(env("VKT_HEAP_RESTART"), caller.mark);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// Whether a block of `bytes` is mapped of its own rather than taken from the
// heap (the library's default threshold is 128 KiB; the settings take
// blocks of up to 32 MiB from the heap).
bool mappedOfItsOwn(std::size_t bytes) {
  const std::size_t before = ::mallinfo2().hblks;
  void* volatile block = std::malloc(bytes);
  const bool mapped = ::mallinfo2().hblks > before;
  std::free(block);
  return mapped;
}

// Each row in a fresh process (the test program started again), so the
// heap starts with the library's defaults: the settings reach the heap
// unless the caller's tunables chose heap settings of their own.
TEST(HeapSettings, ReachTheHeapUnlessTheCallerChoseItsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* tunables;  // set in the fresh process before the settings
    bool applied;
  } rows[] = {{nullptr, true}, {"glibc.rtld.nns=2", true}, {"glibc.malloc.arena_max=2", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tunables ? row.tunables : "(unset)");
    EXPECT_EXIT(
        {
          setEnv("GLIBC_TUNABLES", row.tunables ? std::optional<std::string>(row.tunables) : std::nullopt);
          plat::applyHeapSettings();
          std::exit(mappedOfItsOwn(std::size_t{4} << 20) ? 1 : 0);
        },
        ::testing::ExitedWithCode(row.applied ? 0 : 1), "");
  }
}
#endif

}  // namespace
