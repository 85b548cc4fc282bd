// Memory for large data: advice for big blocks about to be written once, and
// bulk room for the large tables a model keeps (a string table's records and
// texts), which a virtual machine otherwise pays a page fault per 4 KiB for.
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

// Room for a block of a large table (16-byte aligned, uninitialised; throws
// std::bad_alloc when none is left). Blocks of many tables share regions of
// tens of megabytes that the kernel may back with huge pages, so a table
// that is made of thousands of small blocks costs a few dozen page faults
// instead of one per 4 KiB. A region is unmapped once every block carved
// from it is released (room released before that is not reused, so this is
// for data that lives and goes in large groups, like a loaded file's
// table). Thread-safe.
void* allocateBulk(std::size_t bytes);
// Gives back a block of allocateBulk with the size it was asked for.
void releaseBulk(void* block, std::size_t bytes);

}  // namespace plat
