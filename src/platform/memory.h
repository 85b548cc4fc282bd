// Memory advice for large blocks that are about to be written once.
#pragma once

#include <cstddef>

namespace plat {

// Blocks from this size up are worth the advice.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// Asks the kernel to back the fresh, not yet written block [data, data +
// bytes) with huge pages where it can: a block of tens of megabytes then
// takes a few dozen page faults on its first write instead of thousands,
// which on a virtual machine cost more than the write itself. Only the
// whole 2 MiB pages inside the block are advised; smaller blocks, and
// systems without the advice, are left as they are. Never fails.
void adviseLargeBlock(void* data, std::size_t bytes);

}  // namespace plat
