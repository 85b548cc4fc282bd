// The heap settings a program restarts itself with: added after what the
// user set, left alone when the user chose a heap setting or preloads a
// library, and the user's
// own environment back in the start that carries them, so that what the
// program runs sees it unchanged.
#include "platform/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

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

TEST(HeapSettings, AreAddedAfterTheUsersOwnUnlessTheUserChoseAHeapSettingOrAPreload) {
  const std::string ours = *plat::heapTunables(nullptr);
  EXPECT_NE(ours.find("glibc.malloc.hugetlb=1"), std::string::npos);
  EXPECT_EQ(plat::heapTunables(""), ours);
  EXPECT_EQ(plat::heapTunables("glibc.rtld.nns=2"), "glibc.rtld.nns=2:" + ours);
  EXPECT_EQ(plat::heapTunables("glibc.malloc.check=0"), std::nullopt);
  EXPECT_EQ(plat::heapTunables("glibc.rtld.nns=2:glibc.malloc.arena_max=1"), std::nullopt);
  // A preloaded library (a memory checker's, another allocator).
  EXPECT_EQ(plat::heapTunables(nullptr, "/usr/lib/x86_64-linux-gnu/valgrind/vgpreload_core-amd64-linux.so"),
            std::nullopt);
  EXPECT_EQ(plat::heapTunables(nullptr, ""), ours);
}

TEST(HeapSettings, TheRestartCarriesThemAndTheRestartedProgramSeesTheUsersEnvironment) {
  const KeptEnv kept;
  const std::optional<std::string> users[] = {std::nullopt, std::string("glibc.rtld.nns=2")};
  for (const std::optional<std::string>& user : users) {
    SCOPED_TRACE(user.value_or("(unset)"));
    setEnv("GLIBC_TUNABLES", user);
    ::unsetenv("VKT_HEAP_RESTART");
    char name[] = "vkt";
    char* argv[] = {name, nullptr};
    int starts = 0;
    std::optional<std::string> carried, mark;
    // A restart that fails (the exec returns): on as before.
    plat::restartWithHeapSettings(argv, [&](char** args) {
      ++starts;
      EXPECT_EQ(args, argv);
      carried = env("GLIBC_TUNABLES");
      mark = env("VKT_HEAP_RESTART");
    });
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(carried, plat::heapTunables(user ? user->c_str() : nullptr));
    EXPECT_EQ(env("GLIBC_TUNABLES"), user);
    EXPECT_EQ(env("VKT_HEAP_RESTART"), std::nullopt);

    // The start that carries them: no further restart, the user's own back.
    setEnv("GLIBC_TUNABLES", carried);
    setEnv("VKT_HEAP_RESTART", mark);
    plat::restartWithHeapSettings(argv, [&](char**) { ++starts; });
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(env("GLIBC_TUNABLES"), user);
    EXPECT_EQ(env("VKT_HEAP_RESTART"), std::nullopt);
  }
  // A heap setting of the user's own: no restart.
  ::setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2", 1);
  char name[] = "vkt";
  char* argv[] = {name, nullptr};
  bool restarted = false;
  plat::restartWithHeapSettings(argv, [&](char**) { restarted = true; });
  EXPECT_FALSE(restarted);
  EXPECT_EQ(env("GLIBC_TUNABLES"), "glibc.malloc.arena_max=2");
  // Under a tool that preloads a library: no restart either.
  ::unsetenv("GLIBC_TUNABLES");
  ::setenv("LD_PRELOAD", "libchecker.so", 1);
  plat::restartWithHeapSettings(argv, [&](char**) { restarted = true; });
  EXPECT_FALSE(restarted);
  EXPECT_EQ(env("GLIBC_TUNABLES"), std::nullopt);
}

}  // namespace
