// The records of the font and engine-data categories (font, DRU font, IME,
// handwriting, third party) that travel in command requests and replies,
// and the user interface's item records that the client calls fill.
//
// The item data records carry heap arrays (source files, data-array pairs,
// languages, compile options) as native pointers, so they grow on a 64-bit
// build: fields before the first pointer keep the system's offsets, the rest
// move by 4 bytes per pointer before them. Arrays in a reply belong to the
// receiver (client_calls_arrays.h); arrays in a request stay the sender's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/types.h"

#pragma pack(push, 4)

// The record FontCate_NewItem creates an item from (the item name in its
// first field); its fields belong to the font model.
struct _VKT_FONT_NEWITEM {
  std::uint8_t data[2064];
};

// The font data block of a font item; its fields belong to the font model.
struct _VKT_FONT_DATABLOCK {
  std::uint8_t data[5314];
};

// One element of a data-array pair array: a source file and one data-array
// name that it holds.
struct _VKT_DATAARRAY_PAIR {
  WCHAR source[1024];
  WCHAR dataArray[1024];
};

struct _VKT_DRUFONT_ITEMDATA {
  WCHAR name[260];  // the new item's name (new-item command)
  WCHAR folder[512];  // folder of the source files, absolute, ending in "\"
  WCHAR language[256];  // the item's first language
  WCHAR width[256];
  WCHAR height[256];
  WCHAR (*sources)[1024];
  std::uint32_t sourceCount;
  _VKT_DATAARRAY_PAIR* pairs;
  std::uint32_t pairCount;
};

struct _VKT_IME_ITEMDATA {
  WCHAR name[260];  // the new item's name (new-item command)
  std::uint8_t reserved[520];
  WCHAR vendor[256];
  WCHAR lang_type[256];
  WCHAR description[1024];
  WCHAR folder[1024];
  WCHAR (*sources)[1024];
  std::uint32_t sourceCount;
  _VKT_DATAARRAY_PAIR* pairs;
  std::uint32_t pairCount;
};

struct _VKT_HANDWRITING_ITEMDATA {
  std::uint8_t reserved[1040];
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

struct _VKT_THIRD_ITEMDATA {
  WCHAR id[256];
  WCHAR source[512];  // absolute path of the source file
  WCHAR description[1024];
  WCHAR (*options)[1024];
  std::uint32_t optionCount;
};

// One engine vendor of the IME and handwriting categories.
struct _VKT_VENDOR_INFO {
  WCHAR code[32];
  WCHAR name[1024];
  WCHAR id[256];  // the list key
};

#pragma pack(pop)

namespace vkt::records {
inline constexpr std::size_t kGrowth = sizeof(void*) - 4;  // per pointer
}

static_assert(sizeof(_VKT_FONT_NEWITEM) == 2064);
static_assert(sizeof(_VKT_FONT_DATABLOCK) == 5314);
static_assert(sizeof(_VKT_DATAARRAY_PAIR) == 4096);
static_assert(offsetof(_VKT_DATAARRAY_PAIR, dataArray) == 2048);

static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, folder) == 520);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, language) == 1544);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, width) == 2056);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, height) == 2568);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, sources) == 3080);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, sourceCount) == 3084 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, pairs) == 3088 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_DRUFONT_ITEMDATA, pairCount) == 3092 + 2 * vkt::records::kGrowth);
static_assert(sizeof(_VKT_DRUFONT_ITEMDATA) == 3096 + 2 * vkt::records::kGrowth);

static_assert(offsetof(_VKT_IME_ITEMDATA, vendor) == 1040);
static_assert(offsetof(_VKT_IME_ITEMDATA, lang_type) == 1552);
static_assert(offsetof(_VKT_IME_ITEMDATA, description) == 2064);
static_assert(offsetof(_VKT_IME_ITEMDATA, folder) == 4112);
static_assert(offsetof(_VKT_IME_ITEMDATA, sources) == 6160);
static_assert(offsetof(_VKT_IME_ITEMDATA, sourceCount) == 6164 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_IME_ITEMDATA, pairs) == 6168 + vkt::records::kGrowth);
static_assert(offsetof(_VKT_IME_ITEMDATA, pairCount) == 6172 + 2 * vkt::records::kGrowth);
static_assert(sizeof(_VKT_IME_ITEMDATA) == 6176 + 2 * vkt::records::kGrowth);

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

static_assert(offsetof(_VKT_THIRD_ITEMDATA, source) == 512);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, description) == 1536);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, options) == 3584);
static_assert(offsetof(_VKT_THIRD_ITEMDATA, optionCount) == 3588 + vkt::records::kGrowth);
static_assert(sizeof(_VKT_THIRD_ITEMDATA) == 3592 + vkt::records::kGrowth);

static_assert(sizeof(_VKT_VENDOR_INFO) == 2624);
static_assert(offsetof(_VKT_VENDOR_INFO, name) == 64);
static_assert(offsetof(_VKT_VENDOR_INFO, id) == 2112);

// ----- the user interface's item records -----------------------------------------------------------
// Texts within the widths of the record fields they travel in.
using VktDataArrayMap = std::map<std::wstring, std::deque<std::wstring>>;  // source file -> data arrays

struct _VKT_DRUFONT_ITEMINFO {
  std::wstring folder;    // 511 characters
  std::wstring language;  // 255
  std::wstring width;     // 255
  std::wstring height;    // 255
  std::deque<std::wstring> sources;
  VktDataArrayMap dataArrays;
};

struct _VKT_IME_ITEMINFO {
  std::wstring vendor;       // 255
  std::wstring lang_type;    // 255
  std::wstring description;  // 1,023
  std::wstring folder;       // 1,023
  std::deque<std::wstring> sources;
  VktDataArrayMap dataArrays;
};

struct _VKT_HANDWRITING_ITEMINFO {
  std::wstring vendor;       // 255
  std::wstring description;  // 1,023
  std::wstring folder;       // 1,023
  std::deque<std::wstring> languages;
  std::deque<std::wstring> sources;
  VktDataArrayMap dataArrays;
};

struct _VKT_THIRD_ITEMINFO {
  std::wstring id;           // 255
  std::wstring source;       // 511
  std::wstring description;  // 1,023
  std::deque<std::wstring> compileOptions;
};
