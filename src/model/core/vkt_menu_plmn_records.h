// The records of the menu and PLMN subsystem that cross the command
// interface unchanged (the PLMN editor and the menu editor copy them byte for
// byte), so their layouts are fixed and checked here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#pragma pack(push, 4)

// One local-name set of an operator entry. `code_iso639` is the language as
// hexadecimal text (empty: the set carries no names); the names are escape
// text ("\x90", length, UTF-16 units).
struct _VKT_PLMN_LOCALINFO {
  WCHAR code_iso639[32];
  WCHAR lname_long[256];
  WCHAR lname_short[256];
};

// One operator entry of a PLMN item.
struct _VKT_PLMN_ITEMINFO {
  WCHAR country_init[32];
  WCHAR mcc[32];  // decimal text
  WCHAR mnc[32];  // decimal text
  WCHAR ename_long[256];
  WCHAR ename_short[32];
  _VKT_PLMN_LOCALINFO local_info[2];
};

#pragma pack(pop)

static_assert(sizeof(_VKT_PLMN_LOCALINFO) == 1088);
static_assert(offsetof(_VKT_PLMN_LOCALINFO, code_iso639) == 0);
static_assert(offsetof(_VKT_PLMN_LOCALINFO, lname_long) == 64);
static_assert(offsetof(_VKT_PLMN_LOCALINFO, lname_short) == 576);
static_assert(sizeof(_VKT_PLMN_ITEMINFO) == 2944);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, country_init) == 0);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, mcc) == 64);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, mnc) == 128);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, ename_long) == 192);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, ename_short) == 704);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, local_info) == 768);
static_assert(offsetof(_VKT_PLMN_ITEMINFO, local_info) + sizeof(_VKT_PLMN_LOCALINFO) == 1856);
