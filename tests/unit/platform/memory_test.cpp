// The advice on large blocks changes nothing a program can see: any block,
// aligned or not, large or small, keeps what is written into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/memory.h"

TEST(AdviseLargeBlock, AnyBlockKeepsItsBytes) {
  const std::size_t large = plat::kLargeBlockBytes * 2 + 12345;
  auto block = std::make_unique<std::uint8_t[]>(large);
  struct Case {
    std::size_t offset, bytes;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 100}, Case{3, plat::kLargeBlockBytes}, Case{7, large - 7}}) {
    plat::adviseLargeBlock(block.get() + c.offset, c.bytes);
    for (std::size_t i = 0; i < c.bytes; i += 4096) block[c.offset + i] = static_cast<std::uint8_t>(i / 4096);
    for (std::size_t i = 0; i < c.bytes; i += 4096) ASSERT_EQ(block[c.offset + i], static_cast<std::uint8_t>(i / 4096));
  }
  plat::adviseLargeBlock(nullptr, large);
}

// Bulk blocks of every size, released in any order while others are taken:
// each is aligned, holds what was written into it (so no two overlap), and
// room keeps coming after whole regions were given back.
TEST(BulkBlocks, NeverOverlapAndKeepTheirBytesThroughReleases) {
  struct Block {
    std::uint8_t* data;
    std::size_t bytes;
    std::uint8_t fill;
  };
  std::vector<Block> held;
  std::uint32_t random = 12345;
  auto next = [&random] { return random = random * 1664525u + 1013904223u; };
  auto take = [&](std::size_t bytes) {
    auto* data = static_cast<std::uint8_t*>(plat::allocateBulk(bytes));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 16, 0u);
    const auto fill = static_cast<std::uint8_t>(held.size() * 7 + 1);
    std::memset(data, fill, bytes);
    held.push_back({data, bytes, fill});
  };
  auto check = [&] {
    for (const Block& b : held)
      for (std::size_t i = 0; i < b.bytes; i += 509) ASSERT_EQ(b.data[i], b.fill) << b.bytes;
  };
  // Small and middle blocks that fill more than one region, and blocks that
  // take regions of their own.
  for (std::size_t size : {1u, 15u, 16u, 4096u, 123457u, 3000000u})
    for (int i = 0; i < 4; ++i) take(size);
  take(std::size_t{9} << 20);
  take(std::size_t{20} << 20);
  check();
  for (int round = 0; round < 60; ++round) {
    if (!held.empty() && next() % 3 != 0) {
      const std::size_t at = next() % held.size();
      plat::releaseBulk(held[at].data, held[at].bytes);
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      take(1 + next() % 2000000);
    }
    check();
  }
  for (const Block& b : held) plat::releaseBulk(b.data, b.bytes);
  plat::releaseBulk(nullptr, 10);
}
