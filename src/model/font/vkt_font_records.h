// The records of the engine-data items and categories (IME, handwriting, DRU
// font, third party) that
// cross the command interface: the item data records, the data-array pair
// of their pair arrays and the engine vendor. The layouts are fixed and
// checked here; the client's record header includes this one.
//
// The item data records carry heap arrays (source files, data-array pairs,
// languages) as native pointers, so they grow on a 64-bit build: fields
// before the first pointer keep their offsets, the rest move by 4 bytes per
// pointer before them. Arrays in a reply are allocated by the handler with
// vktAllocReplyArray and belong to the receiver; arrays in a request stay the
// sender's, and a handler copies what it keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#pragma pack(push, 4)

// One element of a data-array pair array: a source file and one data-array
// name that it holds.
struct _VKT_DATAARRAY_PAIR {
  WCHAR source[1024];
  WCHAR dataArray[1024];
};

struct _VKT_IME_ITEMDATA {
  WCHAR name[260];         // the new item's short name (new-item command)
  WCHAR displayName[260];  // the new item's display name (first 255 used)
  WCHAR vendor[256];
  WCHAR lang_type[256];
  WCHAR description[1024];
  WCHAR folder[1024];  // new item: its `path`; get: the absolute source folder
  WCHAR (*sources)[1024];
  std::uint32_t sourceCount;
  _VKT_DATAARRAY_PAIR* pairs;
  std::uint32_t pairCount;
};

struct _VKT_HANDWRITING_ITEMDATA {
  WCHAR name[260];
  WCHAR displayName[260];
  WCHAR vendor[256];
  WCHAR description[1024];
  WCHAR folder[1024];
  WCHAR (*languages)[1024];
  std::uint32_t languageCount;
  WCHAR (*sources)[1024];
  std::uint32_t sourceCount;
  _VKT_DATAARRAY_PAIR* pairs;
  std::uint32_t pairCount;
};

// The data record of a font item (commands 0x0505000A and 0x0505000B). The
// numeric texts are hexadecimal as the user interface writes them ("0x%02x").
struct _VKT_FONT_DATA {
  WCHAR Version[32];  // header texts: never in the item file
  WCHAR Release[32];
  WCHAR Id[32];
  WCHAR format[32];  // 1 fixed width, 0x11 proportional
  WCHAR width[32];
  WCHAR height[32];
  WCHAR row_start[32];
  WCHAR row_cont_num[32];
  WCHAR ascent[32];
  WCHAR xheight[32];
  WCHAR space_width[32];
  WCHAR FRFile[256];   // the font's file name, no folder
  WCHAR Path[1024];    // its folder relative to the fonts folder (".", ".\sub")
  WCHAR Description[1024];
  std::uint8_t ec;     // built in TW3 mode
  std::uint8_t pad;
};

// The record the new-font command creates an item from.
struct _VKT_FONT_NEWITEM {
  WCHAR name[260];  // the item's short name
  WCHAR id[256];    // becomes the display name
  std::uint8_t unused[8];
  WCHAR format[32];
  WCHAR width[32];
  WCHAR height[32];
  WCHAR row_start[32];
  WCHAR row_cont_num[32];
  WCHAR source[256];  // full path of the chosen font file
  WCHAR ascent[32];
  WCHAR xheight[32];
  WCHAR space_width[32];
};

// One engine vendor of the IME and handwriting categories.
struct _VKT_VENDOR_INFO {
  WCHAR code[32];
  WCHAR name[1024];
  WCHAR id[256];  // the list key
};

// The DRU font item record (new-item, get-data and set-data commands).
struct _VKT_DRUFONT_ITEMDATA {
  WCHAR name[260];  // the new item's name (new-item command)
  WCHAR folder[512];  // the DRU source folder, native, ending in "/"
  WCHAR language[256];  // the item's first language
  WCHAR width[256];
  WCHAR height[256];
  WCHAR (*sources)[1024];
  std::uint32_t sourceCount;
  _VKT_DATAARRAY_PAIR* pairs;
  std::uint32_t pairCount;
};

// The third party item record (new-item, get-data and set-data commands).
struct _VKT_THIRD_ITEMDATA {
  WCHAR id[256];
  WCHAR source[512];  // the source file: the third party folder + "/" + its file
  WCHAR description[1024];
  WCHAR (*options)[1024];
  std::uint32_t optionCount;
};

#pragma pack(pop)

// The longest font type name, in UTF-16 units: the font category refuses a
// longer one by name, and the Font Type Manager's Add asks the same.
inline constexpr std::size_t kVktFontTypeNameUnits = 255;

namespace vkt::records {
inline constexpr std::size_t kGrowth = sizeof(void*) - 4;  // per pointer
}

static_assert(sizeof(_VKT_FONT_DATA) == 5314);
static_assert(offsetof(_VKT_FONT_DATA, format) == 192);
static_assert(offsetof(_VKT_FONT_DATA, space_width) == 640);
static_assert(offsetof(_VKT_FONT_DATA, FRFile) == 704);
static_assert(offsetof(_VKT_FONT_DATA, Path) == 1216);
static_assert(offsetof(_VKT_FONT_DATA, Description) == 3264);
static_assert(offsetof(_VKT_FONT_DATA, ec) == 5312);
static_assert(sizeof(_VKT_FONT_NEWITEM) == 2064);
static_assert(offsetof(_VKT_FONT_NEWITEM, id) == 520);
static_assert(offsetof(_VKT_FONT_NEWITEM, format) == 1040);
static_assert(offsetof(_VKT_FONT_NEWITEM, source) == 1360);
static_assert(offsetof(_VKT_FONT_NEWITEM, ascent) == 1872);
static_assert(offsetof(_VKT_FONT_NEWITEM, space_width) == 2000);

static_assert(sizeof(_VKT_DATAARRAY_PAIR) == 4096);
static_assert(offsetof(_VKT_DATAARRAY_PAIR, dataArray) == 2048);

static_assert(offsetof(_VKT_IME_ITEMDATA, displayName) == 520);
static_assert(offsetof(_VKT_IME_ITEMDATA, vendor) == 1040);
static_assert(offsetof(_VKT_IME_ITEMDATA, lang_type) == 1552);
static_assert(offsetof(_VKT_IME_ITEMDATA, description) == 2064);
static_assert(offsetof(_VKT_IME_ITEMDATA, folder) == 4112);
static_assert(offsetof(_VKT_IME_ITEMDATA, sources) == 6160);
static_assert(offsetof(_VKT_IME_ITEMDATA, sourceCount) == 6164 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_IME_ITEMDATA, pairs) == 6168 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_IME_ITEMDATA, pairCount) == 6172 + 2 * vkt::records::kGrowth);
static_assert(sizeof(_VKT_IME_ITEMDATA) == 6176 + 2 * vkt::records::kGrowth);

static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, displayName) == 520);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, vendor) == 1040);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, description) == 1552);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, folder) == 3600);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, languages) == 5648);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, languageCount) == 5652 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, sources) == 5656 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, sourceCount) == 5660 + 2 * vkt::records::kGrowth);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, pairs) == 5664 + 2 * vkt::records::kGrowth);
static_assert(offsetof(_VKT_HANDWRITING_ITEMDATA, pairCount) == 5668 + 3 * vkt::records::kGrowth);
static_assert(sizeof(_VKT_HANDWRITING_ITEMDATA) == 5672 + 3 * vkt::records::kGrowth);
// The handwriting new-item command carries its record in an argument area of
// the IME record's size.
static_assert(sizeof(_VKT_HANDWRITING_ITEMDATA) <= sizeof(_VKT_IME_ITEMDATA));

static_assert(sizeof(_VKT_VENDOR_INFO) == 2624);
static_assert(offsetof(_VKT_VENDOR_INFO, name) == 64);
static_assert(offsetof(_VKT_VENDOR_INFO, id) == 2112);

static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, folder) == 520);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, language) == 1544);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, width) == 2056);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, height) == 2568);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, sources) == 3080);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, sourceCount) == 3084 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, pairs) == 3088 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, pairCount) == 3092 + 2 * vkt::records::kGrowth);
static_assert(sizeof(_VKT_DRUFONT_ITEMDATA) == 3096 + 2 * vkt::records::kGrowth);

static_assert(offsetof(_VKT_THIRD_ITEMDATA, source) == 512);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, description) == 1536);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, options) == 3584);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, optionCount) == 3588 + vkt::records::kGrowth);
static_assert(sizeof(_VKT_THIRD_ITEMDATA) == 3592 + vkt::records::kGrowth);
