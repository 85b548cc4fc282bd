// The records that carry labels, layouts and change lists between the string
// editors and the string-table model (the category's commands 0x0402xxxx and
// the language item's 0x0502xxxx). The change-list entry has no pointer and
// keeps the system's exact layout; the label and layout records carry list
// pointers, which are native pointers here, so those two records grow on a
// 64-bit build (their reply sizes use sizeof).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Label actions of a change list (category and items).
inline constexpr std::uint32_t VKT_LANG_ACT_ADD_BEFORE = 1;
inline constexpr std::uint32_t VKT_LANG_ACT_ADD_AFTER = 2;
inline constexpr std::uint32_t VKT_LANG_ACT_REMOVE = 3;
inline constexpr std::uint32_t VKT_LANG_ACT_ENABLE = 4;
inline constexpr std::uint32_t VKT_LANG_ACT_DISABLE = 5;
inline constexpr std::uint32_t VKT_LANG_ACT_RENAME = 6;
inline constexpr std::uint32_t VKT_LANG_ACT_DESCRIPTION = 7;
inline constexpr std::uint32_t VKT_LANG_ACT_SET_STRING = 8;
inline constexpr std::uint32_t VKT_LANG_ACT_SET_REFERENCE = 9;
inline constexpr std::uint32_t VKT_LANG_ACT_CLEAR_PARAMS = 10;
inline constexpr std::uint32_t VKT_LANG_ACT_ADD_PARAM = 11;
inline constexpr std::uint32_t VKT_LANG_ACT_ADD_OPTION = 12;
inline constexpr std::uint32_t VKT_LANG_ACT_REMOVE_OPTION = 13;
inline constexpr std::uint32_t VKT_LANG_ACT_CLEAR_TRANSLATION = 15;
// Layout actions.
inline constexpr std::uint32_t VKT_LANG_ACT_LAYOUT_SET = 16;
inline constexpr std::uint32_t VKT_LANG_ACT_LAYOUT_DELETE = 17;
inline constexpr std::uint32_t VKT_LANG_ACT_LAYOUT_RENAME = 18;
inline constexpr std::uint32_t VKT_LANG_ACT_LAYOUT_FONT = 19;
inline constexpr std::uint32_t VKT_LANG_ACT_ROW_ADD = 20;
inline constexpr std::uint32_t VKT_LANG_ACT_ROW_REMOVE = 21;
inline constexpr std::uint32_t VKT_LANG_ACT_ROW_REPLACE = 22;

// Units of the text field of a change-list entry (a string of 4,096 UTF-16
// units as escape text and its terminator).
inline constexpr std::size_t VKT_LANG_TEXT_UNITS = 32781;

#pragma pack(push, 4)

// One label as the editors see it.
struct _VKT_LANG_LABELINFO {
  WCHAR id[256];
  std::uint8_t disabled;
  std::uint8_t reserved;
  WCHAR refId[256];
  WCHAR baseDescription[256];
  WCHAR deltaDescription[256];
  std::uint16_t reserved2;
  WCHAR (*baseOptions)[1024];   // malloc'ed, owned by the receiver; null when the count is 0
  WCHAR (*deltaOptions)[1024];
  std::uint32_t baseOptionCount;
  std::uint32_t deltaOptionCount;
};

// One text layout.
struct _VKT_LANGLAYOUT_RECORD {
  WCHAR name[256];
  WCHAR baseFont[256];
  WCHAR deltaFont[256];
  std::uint32_t baseRowCount;
  std::int32_t* baseRowWidths;  // new[], owned by the receiver; null when the count is 0
  std::uint32_t deltaRowCount;
  std::int32_t* deltaRowWidths;
};

// One entry of a change list.
struct _VKT_LANG_SYNCINFO {
  std::uint32_t action;
  std::uint32_t layoutSide;
  WCHAR id[256];
  WCHAR text[VKT_LANG_TEXT_UNITS];
  WCHAR text2[256];
  WCHAR labelSide[256];  // its first unit is the side number
  std::uint16_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(_VKT_LANG_SYNCINFO) == 67108);
static_assert(offsetof(_VKT_LANG_SYNCINFO, layoutSide) == 4);
static_assert(offsetof(_VKT_LANG_SYNCINFO, id) == 8);
static_assert(offsetof(_VKT_LANG_SYNCINFO, text) == 520);
static_assert(offsetof(_VKT_LANG_SYNCINFO, text2) == 66082);
static_assert(offsetof(_VKT_LANG_SYNCINFO, labelSide) == 66594);

// The fields before the pointers keep the system's offsets.
static_assert(offsetof(_VKT_LANG_LABELINFO, disabled) == 512);
static_assert(offsetof(_VKT_LANG_LABELINFO, refId) == 514);
static_assert(offsetof(_VKT_LANG_LABELINFO, baseDescription) == 1026);
static_assert(offsetof(_VKT_LANG_LABELINFO, deltaDescription) == 1538);
static_assert(offsetof(_VKT_LANG_LABELINFO, baseOptions) == 2052);
static_assert(offsetof(_VKT_LANG_LABELINFO, baseOptionCount) == 2052 + 2 * sizeof(void*));
static_assert(offsetof(_VKT_LANGLAYOUT_RECORD, baseFont) == 512);
static_assert(offsetof(_VKT_LANGLAYOUT_RECORD, deltaFont) == 1024);
static_assert(offsetof(_VKT_LANGLAYOUT_RECORD, baseRowCount) == 1536);
static_assert(offsetof(_VKT_LANGLAYOUT_RECORD, baseRowWidths) == 1540);
