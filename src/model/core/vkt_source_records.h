// The record a source-file item (a theme item, a view-definition item)
// answers for one of its records through the client interface. Both kinds
// share its head; they differ only in the bytes after it. Byte layouts are
// fixed (pack 4) and checked below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#pragma pack(push, 4)

// One record: its ID and its source and header files made absolute, per
// side (a theme record's source file, a view definition's media file),
// then `TailBytes` bytes the kind keeps free.
template <std::size_t TailBytes>
struct VktSourceItemInfo {
  WCHAR id[256];
  WCHAR baseFile[512];     // base source or media file; empty without a base "path"
  WCHAR baseHeader[512];   // base header file; empty without a base "hpath"
  WCHAR deltaFile[512];    // customize source or media file; empty without customize data
  WCHAR deltaHeader[512];  // customize header file
  WCHAR insertAfter[256];  // theme records never get one
  std::uint8_t disabled;   // 1 when the customize side switched the record off (never for a theme record)
  std::uint8_t reserved[TailBytes];
};

#pragma pack(pop)

// The head is the same for every tail.
static_assert(offsetof(VktSourceItemInfo<1>, baseFile) == 512);
static_assert(offsetof(VktSourceItemInfo<1>, baseHeader) == 1536);
static_assert(offsetof(VktSourceItemInfo<1>, deltaFile) == 2560);
static_assert(offsetof(VktSourceItemInfo<1>, deltaHeader) == 3584);
static_assert(offsetof(VktSourceItemInfo<1>, insertAfter) == 4608);
static_assert(offsetof(VktSourceItemInfo<1>, disabled) == 5120);
