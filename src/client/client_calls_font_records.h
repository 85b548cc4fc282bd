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

// The font data block of a font item is the model's record.
using _VKT_FONT_DATABLOCK = _VKT_FONT_DATA;

// ----- the user interface's item records -----------------------------------------------------------
// Texts within the widths of the record fields they travel in.
using VktDataArrayMap = std::map<std::wstring, std::deque<std::wstring>>;  // source file -> data arrays

// What every engine-data item lists: its source files and the data arrays
// each of them holds.
struct VktEngineSources {
  std::deque<std::wstring> sources;
  VktDataArrayMap dataArrays;
};

struct _VKT_DRUFONT_ITEMINFO : VktEngineSources {
  std::wstring folder;    // 511 characters
  std::wstring language;  // 255
  std::wstring width;     // 255
  std::wstring height;    // 255
};

struct _VKT_IME_ITEMINFO : VktEngineSources {
  std::wstring vendor;       // 255
  std::wstring lang_type;    // 255
  std::wstring description;  // 1,023
  std::wstring folder;       // 1,023
};

struct _VKT_HANDWRITING_ITEMINFO : VktEngineSources {
  std::wstring vendor;       // 255
  std::wstring description;  // 1,023
  std::wstring folder;       // 1,023
  std::deque<std::wstring> languages;
};

struct _VKT_THIRD_ITEMINFO {
  std::wstring id;           // 255
  std::wstring source;       // 511
  std::wstring description;  // 1,023
  std::deque<std::wstring> compileOptions;
};
