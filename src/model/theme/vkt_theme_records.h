// The records the theme item exchanges with the theme editor through the
// client interface: one record of the one-record reply and one entry of the
// change list. Byte layouts are fixed (pack 4) and checked below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/core/vkt_source_records.h"
#include "platform/types.h"

#pragma pack(push, 4)

// One theme record as the item answers it.
using _VKT_THEME_ITEMINFO = VktSourceItemInfo<1>;
// The client's earlier name of the record.
using _VKT_THEME_RECORD = _VKT_THEME_ITEMINFO;

// One change of the theme editor. The entry never leaves the process: the
// value is long enough for an absolute file name (actions 7 and 8) or an
// option text (10 and 11), which the original kept in a string object.
struct _VKT_THEME_SYNCINFO {
  std::uint32_t action;  // 1, 2 add; 3 delete; 7 source; 8 header; 10, 11 options
  WCHAR id[256];         // the record ID (not read for adds)
  WCHAR value[1024];     // the new ID, an absolute file name or an option text
  WCHAR text2[256];      // not read
  WCHAR text3[256];      // its first unit is the side: 1 base, 2 customize
};

#pragma pack(pop)

static_assert(sizeof(_VKT_THEME_ITEMINFO) == 5122);
static_assert(sizeof(_VKT_THEME_SYNCINFO) == 3588);
static_assert(offsetof(_VKT_THEME_SYNCINFO, id) == 4);
static_assert(offsetof(_VKT_THEME_SYNCINFO, value) == 516);
static_assert(offsetof(_VKT_THEME_SYNCINFO, text2) == 2564);
static_assert(offsetof(_VKT_THEME_SYNCINFO, text3) == 3076);
