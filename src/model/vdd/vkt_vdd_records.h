// The records the VDD item exchanges with the view-definition editor through
// the client interface: one record of the one-record reply and one entry of
// the change list. Byte layouts are fixed (pack 4) and checked below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/core/vkt_source_records.h"
#include "platform/types.h"

#pragma pack(push, 4)

// One view definition record as the item answers it.
using _VKT_VDD_ITEMINFO = VktSourceItemInfo<513>;
// The client's earlier name of the record.
using _VKT_VDD_RECORD = _VKT_VDD_ITEMINFO;

// One change of the view-definition editor.
struct _VKT_VDD_SYNCINFO {
  std::uint32_t action;  // 1 to 11
  WCHAR id[256];         // the record ID; the anchor for adds
  WCHAR text1[256];      // the new ID, file name, anchor or option
  WCHAR text2[256];      // not read
  WCHAR text3[256];      // its first unit is the side: 1 base, 2 customize
};

#pragma pack(pop)

static_assert(sizeof(_VKT_VDD_ITEMINFO) == 5634);
static_assert(sizeof(_VKT_VDD_SYNCINFO) == 2052);
static_assert(offsetof(_VKT_VDD_SYNCINFO, id) == 4);
static_assert(offsetof(_VKT_VDD_SYNCINFO, text1) == 516);
static_assert(offsetof(_VKT_VDD_SYNCINFO, text2) == 1028);
static_assert(offsetof(_VKT_VDD_SYNCINFO, text3) == 1540);
