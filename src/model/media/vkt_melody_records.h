// The records the melody item exchanges with its editors through the client
// interface: one melody record of a query reply, and one entry of a change
// list. Byte layouts are fixed (pack 4); the option pointer is a native one,
// so the reply record grows by its extra bytes on 64-bit and the reply sizes
// follow sizeof.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/media/vkt_media_sync.h"
#include "platform/types.h"

#pragma pack(push, 4)

// One melody record as the item answers it for a mode (1 base, 2 delta,
// 3 active). The option block is allocated by the item with malloc/calloc
// and belongs to the receiver, who frees it with free.
struct _VKT_MELODY_ITEMINFO {
  WCHAR id[256];
  std::uint8_t disabled;     // 1 when switched off by the customize side
  WCHAR file[512];           // full path of the media file for the mode
  WCHAR text_id[256];
  WCHAR description[1024];
  WCHAR (*options)[1024];    // compile options of the mode
  std::uint32_t optionCount;
  std::uint32_t type;        // 1 common, 2 install, 3 theme, 4 not set
  std::uint8_t ec;           // 1 when "ec" is "true" (case ignored)
};
// The client's earlier name of the record.
using _VKT_MELODY_ITEMDATA = _VKT_MELODY_ITEMINFO;

// One change of the melody editor's change list.
struct _VKT_MELODY_SYNCINFO {
  std::uint32_t action;  // 1 to 14
  WCHAR id[256];         // the record; for adds the anchor
  WCHAR value[256];      // the action's value
  WCHAR reserved[256];   // sent empty
  WCHAR mode[256];       // "1" base, "2" delta
};

#pragma pack(pop)

// Before the option pointer the reply record keeps the system's offsets; the
// pointer is a native one, so what follows moves by its extra 4 bytes.
inline constexpr std::size_t VKT_POINTER_GROWTH = sizeof(void*) - 4;
static_assert(offsetof(_VKT_MELODY_ITEMINFO, disabled) == 512);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, file) == 514);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, text_id) == 1538);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, description) == 2050);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, options) == 4100);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, optionCount) == 4104 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, type) == 4108 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_MELODY_ITEMINFO, ec) == 4112 + VKT_POINTER_GROWTH);
static_assert(sizeof(_VKT_MELODY_ITEMINFO) == 4116 + VKT_POINTER_GROWTH);
static_assert(sizeof(_VKT_MELODY_SYNCINFO) == 2052);
static_assert(offsetof(_VKT_MELODY_SYNCINFO, id) == 4);
static_assert(offsetof(_VKT_MELODY_SYNCINFO, value) == 516);
static_assert(offsetof(_VKT_MELODY_SYNCINFO, reserved) == 1028);
static_assert(offsetof(_VKT_MELODY_SYNCINFO, mode) == 1540);
