// Heap arrays inside the item records of the image, melody, font and engine
// categories (compile options, source files, data-array pairs, languages).
//
// Ownership: an array that a handler puts into a reply record belongs to the
// receiver, which releases it with vktFreeReplyArray; the handler allocates
// it with vktAllocReplyArray. An array that a sender puts into a request
// stays the sender's: it is freed by the sender after the send, whatever the
// routing answered, and a handler copies what it keeps.
#pragma once

#include <cstddef>
#include <cstdlib>

// A zeroed block of count x recordSize bytes; null for a count of 0 or when
// the memory cannot be had.
inline void* vktAllocReplyArray(std::size_t count, std::size_t recordSize) {
  if (count == 0 || recordSize == 0) return nullptr;
  return std::calloc(count, recordSize);
}
inline void vktFreeReplyArray(void* array) { std::free(array); }
