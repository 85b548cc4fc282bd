// The new-font dialog without windows: what a chosen source file fills in
// (the size of a BDF box or an FTG header, which inputs stay editable), the
// checks of OK, the new-font record, and the creation of the item with its
// language.
#pragma once

#include <string>

#include "client/client_calls_font.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/font_glyphs.h"

class CXSolutionRoot;

namespace vkt::ui {

// An FTG file starts "FoNt" followed by big-endian 32-bit words; word 3 is
// the glyph width, word 4 its height. False when unreadable or not FTG.
bool ReadFtgHeader(const std::wstring& path, std::uint32_t& width, std::uint32_t& height);

// What the browse button puts into the dialog.
struct NewFontFile {
  FontSourceKind kind = FontSourceKind::Bitmap;
  std::wstring id;        // the file name up to its last "."
  std::wstring startRow;  // the starting-row edit's text
  bool startRowEditable = false;
  bool spacingEnabled = false;  // "Fixed" and "Proportational"
  bool sizeEditable = false;
  bool sizeFilled = false;  // the width and height edits take the texts below
  std::wstring width, height;
};
// False when the browse ends without a change (a path without ".", an FTG
// file without its header, an unreadable BDF box: then `refusal` holds the
// box's error text, caption "Error").
bool ReadNewFontFile(const std::wstring& path, NewFontFile& out, NewItemRefusal& refusal);

// The dialog's inputs at OK.
struct NewFontInput {
  FontSourceKind kind = FontSourceKind::Bitmap;
  std::wstring name, id, path, language;
  int startRow = 0, width = 0, height = 0;  // the spins' positions
  bool fixed = false, proportional = false, autoBlank = false;
};

// The record of the inputs after the checks of a font-row image (whose size
// the caller read): the refusal of the first failed check, or the record.
NewItemRefusal BuildNewFontRecord(const NewFontInput& in, int imageWidth, int imageHeight, _VKT_FONT_NEWITEM& record);

// The whole OK: name and ID checks against the global font category, the
// font-row image read and checked, the record, the item created and its
// language set. `node` and `file` name the created item.
NewItemRefusal CreateFontItem(CXSolutionRoot* root, const NewFontInput& in, std::wstring& node, std::wstring& file);

}  // namespace vkt::ui
