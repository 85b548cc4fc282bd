#include "platform/memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// Leak checking does not look inside anonymous mappings: records kept in
// bulk room would make every heap block they alone point to look leaked.
// The regions are handed to it as roots while they are mapped.
#if defined(__SANITIZE_ADDRESS__)
#define VKT_BULK_LEAK_ROOTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VKT_BULK_LEAK_ROOTS 1
#endif
#endif
#ifdef VKT_BULK_LEAK_ROOTS
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

namespace {

constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;

void adviseHuge(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t last = (start + bytes) & ~(kHuge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// A mapping of whole huge pages, aligned to them (mapped one huge page
// longer and trimmed), so that every part of it can take huge pages.
char* mapAligned(std::size_t bytes) {
  void* raw = ::mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHuge - 1) & ~(kHuge - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + bytes + kHuge;
  if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
  adviseHuge(reinterpret_cast<void*>(aligned), bytes);
#ifdef VKT_BULK_LEAK_ROOTS
  __lsan_register_root_region(reinterpret_cast<void*>(aligned), bytes);
#endif
  return reinterpret_cast<char*>(aligned);
}

// Blocks up to a quarter of a region are carved from the current region;
// larger ones get a mapping of their own (a region of one block).
constexpr std::size_t kRegionBytes = std::size_t{32} << 20;

struct Region {
  char* base = nullptr;
  std::size_t size = 0;  // mapped
  std::size_t used = 0;  // carved so far
  std::size_t live = 0;  // carved and not released
};

struct Bulk {
  std::mutex mutex;
  std::vector<Region> regions;  // the current region last
};

Bulk& bulk() {
  static Bulk* state = new Bulk;  // never destroyed: blocks may be released at exit
  return *state;
}

std::size_t rounded(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) + 15) & ~std::size_t{15}; }

}  // namespace

void adviseLargeBlock(void* data, std::size_t bytes) {
  if (data == nullptr || bytes < kLargeBlockBytes) return;
  adviseHuge(data, bytes);
}

void* allocateBulk(std::size_t bytes) {
  const std::size_t size = rounded(bytes);
  Bulk& state = bulk();
  std::lock_guard lock(state.mutex);
  if (size > kRegionBytes / 4) {
    // Its own region, kept before the current one (which stays last) and
    // never carved further.
    const std::size_t mapped = (size + kHuge - 1) & ~(kHuge - 1);
    const Region own{mapAligned(mapped), mapped, mapped, size};
    state.regions.insert(state.regions.empty() ? state.regions.end() : state.regions.end() - 1, own);
    return own.base;
  }
  if (state.regions.empty() || state.regions.back().size - state.regions.back().used < size) {
    Region fresh{mapAligned(kRegionBytes), kRegionBytes, 0, 0};
    state.regions.push_back(fresh);
  }
  Region& current = state.regions.back();
  char* block = current.base + current.used;
  current.used += size;
  current.live += size;
  return block;
}

void releaseBulk(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  const std::size_t size = rounded(bytes);
  Bulk& state = bulk();
  std::lock_guard lock(state.mutex);
  auto* at = static_cast<char*>(block);
  for (std::size_t i = 0; i < state.regions.size(); ++i) {
    Region& region = state.regions[i];
    if (at < region.base || at >= region.base + region.size) continue;
    region.live -= std::min(region.live, size);
    if (region.live > 0) return;
    // Nothing of it is held any more (the current region too: the next
    // block maps a fresh one, so a closed table leaves nothing resident).
#ifdef VKT_BULK_LEAK_ROOTS
    __lsan_unregister_root_region(region.base, region.size);
#endif
    ::munmap(region.base, region.size);
    state.regions.erase(state.regions.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace plat
