// The records the image item exchanges with its editor through the client
// interface: one image record of a query reply, one change-list entry, one
// type-map entry and the type-map update. Byte layouts are fixed (pack 4);
// the option pointer is a native one, so the reply record grows by its extra
// bytes on 64-bit and the reply sizes follow sizeof.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/media/vkt_melody_records.h"  // VKT_POINTER_GROWTH
#include "platform/types.h"

#pragma pack(push, 4)

// One image record as the item answers it for a mode (1 base, 2 delta,
// 3 active). The option block is allocated by the item with calloc and
// belongs to the receiver, who frees it with free.
struct _VKT_IMAGE_RECORDINFO {
  WCHAR id[256];
  std::uint8_t disabled;
  WCHAR file[512];           // full path of the media file for the mode
  WCHAR text_id[256];
  WCHAR description[1024];
  WCHAR (*options)[1024];
  std::uint32_t optionCount;
  std::uint32_t type;        // always 4: image records are typed by name
  WCHAR typeName[256];
  std::uint8_t ec;           // 1 when "ec" is "true" (case ignored)
  WCHAR rd_flag[256];        // the convert format
};
// The client's earlier name of the record.
using _VKT_IMAGE_ITEMDATA = _VKT_IMAGE_RECORDINFO;

// One change of the image editor's change list: the record ID, then the
// action's second, third and fourth texts (the value, unused, the side).
struct _VKT_IMAGE_SYNCINFO {
  std::uint32_t action;  // 1 to 15
  WCHAR id[256];
  WCHAR text1[256];
  WCHAR text2[256];
  WCHAR text3[256];
};

// One entry of an image item's type map.
struct _VKT_IMAGE_TYPEINFO {
  WCHAR typeName[256];
  std::uint32_t startCode;
};

// The change of one type-map entry.
struct _VKT_IMAGE_TYPEUPDATE {
  WCHAR oldTypeName[256];
  WCHAR newTypeName[256];
  std::uint32_t startCode;
};

#pragma pack(pop)

static_assert(offsetof(_VKT_IMAGE_RECORDINFO, file) == 514);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, options) == 4100);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, optionCount) == 4104 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, type) == 4108 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, typeName) == 4112 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, ec) == 4624 + VKT_POINTER_GROWTH);
static_assert(offsetof(_VKT_IMAGE_RECORDINFO, rd_flag) == 4626 + VKT_POINTER_GROWTH);
static_assert(sizeof(_VKT_IMAGE_RECORDINFO) == 5140 + VKT_POINTER_GROWTH);
static_assert(sizeof(_VKT_IMAGE_SYNCINFO) == 2052);
static_assert(offsetof(_VKT_IMAGE_SYNCINFO, text1) == 516);
static_assert(offsetof(_VKT_IMAGE_SYNCINFO, text3) == 1540);
static_assert(sizeof(_VKT_IMAGE_TYPEINFO) == 516);
static_assert(offsetof(_VKT_IMAGE_TYPEINFO, startCode) == 512);
static_assert(sizeof(_VKT_IMAGE_TYPEUPDATE) == 1028);
static_assert(offsetof(_VKT_IMAGE_TYPEUPDATE, newTypeName) == 512);
static_assert(offsetof(_VKT_IMAGE_TYPEUPDATE, startCode) == 1024);
