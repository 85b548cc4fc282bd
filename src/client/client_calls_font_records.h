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

#include "model/font/vkt_font_records.h"
#include "platform/types.h"

#pragma pack(push, 4)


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

struct _VKT_THIRD_ITEMDATA {
  WCHAR id[256];
  WCHAR source[512];  // absolute path of the source file
  WCHAR description[1024];
  WCHAR (*options)[1024];
  std::uint32_t optionCount;
};

#pragma pack(pop)

// The font data block of a font item is the model's record.
using _VKT_FONT_DATABLOCK = _VKT_FONT_DATA;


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
