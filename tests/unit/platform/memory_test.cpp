// The advice on large blocks changes nothing a program can see: any block,
// aligned or not, large or small, keeps what is written into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>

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
