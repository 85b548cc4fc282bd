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

// ----- menu ---------------------------------------------------------------------------
// Texts are zero-terminated inside their field; node handles are the 32-bit
// IDs the menu tree hands out (0 is no node).

// The data of one menu node (the reply of 0x05060002 and the records a menu
// category collects for its label header).
struct _VKT_MENU_NODEDATA {
  std::uint32_t hNode;
  std::uint32_t hParent;  // 0 for the root
  WCHAR name[260];
  WCHAR skl[260];
  WCHAR skm[260];
  WCHAR skr[260];
  WCHAR textid[260];
  WCHAR ap[260];
  WCHAR lockinfo[1024];
  std::uint8_t lock;         // 1 when the node's lock text is exactly "true"
  std::uint8_t hasChildren;  // 1 when the node has a child
  std::uint8_t reserved[2];
  std::uint32_t childCount;
};

// A new node: the first 3,128 bytes of _VKT_MENU_NODEDATA. hNode names the
// node the new one follows (0x0506000C), hParent its parent (0x0506000E).
struct _VKT_MENU_NEWNODE {
  std::uint32_t hNode;
  std::uint32_t hParent;
  WCHAR name[260];
  WCHAR skl[260];
  WCHAR skm[260];
  WCHAR skr[260];
  WCHAR textid[260];
  WCHAR ap[260];
};

// The lock state of one node (request of 0x0506000F, reply of 0x05060010).
struct _VKT_MENU_LOCKINFO {
  std::uint32_t hNode;
  std::uint8_t lock;  // 1 locked, 0 not locked
  std::uint8_t reserved;
  WCHAR lockinfo[1024];
  std::uint8_t reserved2[2];
};

// A move (0x0506000B): the node, the node it is to follow under its new
// parent (a handle of no node, such as 0, makes it the first child), the new
// parent.
struct _VKT_MENU_MOVEINFO {
  std::uint32_t hNode;
  std::uint32_t hAfter;
  std::uint32_t hParent;
};

// The menu model code of one menu node (0x05060015): the node and the
// widget model number (0 to 13).
struct _VKT_MENU_NODECODE {
  std::uint32_t hNode;
  std::uint32_t model;
};

// One soft-key function of a menu category.
struct _VKT_MENU_SKINFO {
  WCHAR name[256];
  WCHAR value[256];
};

#pragma pack(pop)

static_assert(sizeof(_VKT_MENU_NODEDATA) == 5184);
static_assert(offsetof(_VKT_MENU_NODEDATA, name) == 8);
static_assert(offsetof(_VKT_MENU_NODEDATA, skl) == 528);
static_assert(offsetof(_VKT_MENU_NODEDATA, skm) == 1048);
static_assert(offsetof(_VKT_MENU_NODEDATA, skr) == 1568);
static_assert(offsetof(_VKT_MENU_NODEDATA, textid) == 2088);
static_assert(offsetof(_VKT_MENU_NODEDATA, ap) == 2608);
static_assert(offsetof(_VKT_MENU_NODEDATA, lockinfo) == 3128);
static_assert(offsetof(_VKT_MENU_NODEDATA, lock) == 5176);
static_assert(offsetof(_VKT_MENU_NODEDATA, hasChildren) == 5177);
static_assert(offsetof(_VKT_MENU_NODEDATA, childCount) == 5180);
static_assert(sizeof(_VKT_MENU_NEWNODE) == 3128);
static_assert(offsetof(_VKT_MENU_NEWNODE, ap) == 2608);
static_assert(sizeof(_VKT_MENU_LOCKINFO) == 2056);
static_assert(offsetof(_VKT_MENU_LOCKINFO, lock) == 4);
static_assert(offsetof(_VKT_MENU_LOCKINFO, lockinfo) == 6);
static_assert(offsetof(_VKT_MENU_LOCKINFO, reserved2) == 2054);
static_assert(sizeof(_VKT_MENU_MOVEINFO) == 12);
static_assert(sizeof(_VKT_MENU_NODECODE) == 8);
static_assert(sizeof(_VKT_MENU_SKINFO) == 1024);
static_assert(offsetof(_VKT_MENU_SKINFO, value) == 512);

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
