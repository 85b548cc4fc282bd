// The glyph side of the font editor without windows: the kind of a font's
// source file, the font-row bitmap beside a BDF source and its conversion by
// the outside converter, the row and glyph texts, the band of one character
// row, the search of the glyph texts, the merge of a one-glyph bitmap into a
// cell, and the bounding box of a BDF file.
//
// A font-row bitmap holds, per character row, a band of h pixel lines of 256
// cells of w pixels (cell i of row r is character r x 256 + i); the bands are
// stacked from the top, the first one holding the starting row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/imagekit.h"

namespace vkt::ui {

enum class FontSourceKind { None, Bdf, Ftg, Vux, TrueType, Fnt, Bitmap };

// From the text after the last "." of the file name, letter case ignored;
// None when the name holds no ".".
FontSourceKind FontSourceKindOf(const std::wstring& fileName);
// The kinds that have glyphs to show.
inline bool HasGlyphPreview(FontSourceKind kind) { return kind == FontSourceKind::Bdf || kind == FontSourceKind::Bitmap; }
// The one line the preview shows instead of glyphs for a kind without them.
std::wstring NoGlyphPreviewText(FontSourceKind kind);

// The font's full path with its last ".bdf", else its last ".BDF", made
// ".bmp"; other paths stay as they are.
std::wstring FontBitmapPathOf(const std::wstring& fontFullPath);

// "0x%02x" of start + i for i below count.
std::vector<std::wstring> FontRowTexts(int rowStart, int rowCount);
// "0x%04x" of row x 256 + i for the 256 glyphs of the row.
std::vector<std::wstring> GlyphTexts(int row);

// ----- conversion of BDF sources ------------------------------------------------------------------

enum class BdfConversion { UpToDate, Converted, Failed };
// Runs "<program folder>/Ostrel.exe -f <BDF>" when the bitmap is missing,
// empty or older than the BDF file, and deletes the ".map" and ".wid" files
// it leaves beside the BDF file.
BdfConversion ConvertBdfToBitmap(const std::wstring& bdfPath, const std::wstring& bitmapPath);

// ----- reading and merging ------------------------------------------------------------------------

// Decodes the font-row bitmap and moves the band of `row` to its top lines
// (the other lines keep their pixels). A row outside the bitmap's bands
// leaves the image as decoded. False with the message (caption "Message").
bool LoadFontRowImage(const std::wstring& bitmapPath, int row, int rowStart, int height, VktImage& out,
                      std::wstring& error);

// Writes the whole file; the merge writes through it (tests replace it).
using FontFileWriter = std::function<bool(std::wstring_view path, std::string_view bytes)>;

struct GlyphMerge {
  std::wstring sourcePath;  // the one-glyph bitmap
  std::wstring bitmapPath;  // the font-row bitmap
  std::wstring widthText, heightText;  // the font's data block texts
  int cell = 0;  // the glyph's column
  int band = 0;  // the band's index from the top
};
// Covers the cell with the source's pixels and writes the font-row bitmap in
// the bit depth and palette it had; the other bytes of the file stay. On
// failure the file is unchanged and `error` holds the message.
bool MergeGlyph(const GlyphMerge& merge, std::wstring& error, const FontFileWriter& writer = {});

// ----- BDF ---------------------------------------------------------------------------------------

struct BdfBox {
  int width = 0, height = 0, xOffset = 0, yOffset = 0;
};
// The FONTBOUNDINGBOX line of a BDF file. False with an error text when the
// file cannot be opened, false with an empty text when it has no such line.
bool ReadBDFBoundingBox(const std::wstring& path, BdfBox& box, std::wstring& error);

}  // namespace vkt::ui
