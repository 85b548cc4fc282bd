// The layout-string renderer: draws a string-table text with the bitmap
// glyphs of its layout's font into an image, row by row with word wrapping,
// and tells whether the text fits its rows. The string-table model uses the
// answer for its length check, the layout editor shows the image.
//
// The answers about layouts, sample parameters and fonts come from the
// string-table and font categories; the renderer reaches them only through
// ILayoutQueries, which the client layer implements and installs with
// commSetLayoutQueries. Without a provider every query fails.
//
// Glyph sheets: the bitmap beside a font item's BDF file (".bdf" replaced by
// ".bmp"), one cell per code: column = low byte, row = high byte - first high
// byte; black ink on white.
#pragma once

#include <string>
#include <vector>

#include "libcommon/imagekit.h"

// The font data block fields the renderer reads, as the hexadecimal texts the
// block holds ("0x11", "10", ...).
struct VktFontBlockTexts {
  std::wstring kind;           // "0x11": proportional
  std::wstring cellWidth;      // glyph cell width in pixels
  std::wstring cellHeight;     // glyph cell height in pixels
  std::wstring firstHighByte;  // first row of 256 codes in the sheet
  std::wstring rowCount;       // number of rows of 256 codes
};

class ILayoutQueries {
 public:
  virtual ~ILayoutQueries() = default;
  // The font type name of a layout of the language category.
  virtual bool GetLayoutFont(const std::wstring& langCatePath, const std::wstring& layout,
                             std::wstring& fontType) = 0;
  // The row texts of a layout (each a decimal width in pixels).
  virtual bool GetLayoutRows(const std::wstring& langCatePath, const std::wstring& layout,
                             std::vector<std::wstring>& rows) = 0;
  // The sample parameters of a label: table kind 1 the common table, else the
  // no-translation table.
  virtual bool GetStringParams(const std::wstring& langCatePath, const std::wstring& labelId,
                               int tableKind, std::vector<std::wstring>& params) = 0;
  // The names of the font items assigned to a font type.
  virtual bool GetSupportFonts(const std::wstring& fontCatePath, const std::wstring& fontType,
                               std::vector<std::wstring>& fontItems) = 0;
  // The data block fields of a font item (its node path).
  virtual bool GetFontDataBlock(const std::wstring& fontItemPath, VktFontBlockTexts& block) = 0;
  // The full path of a font item's BDF file.
  virtual bool GetFontFullPath(const std::wstring& fontItemPath, std::wstring& bdfPath) = 0;
};

// Installs the process-wide provider (null removes it). The caller keeps it
// alive while installed.
void commSetLayoutQueries(ILayoutQueries* queries);
ILayoutQueries* commGetLayoutQueries();

// Glyphs for a font type none of whose fonts has a glyph sheet (FTG, vector
// and TrueType fonts are drawn by the phone's own font engine): a caller with
// a toolkit measures such a layout with a font of its own and says so. The
// renderer uses them only when the caller hands them in.
class IFallbackGlyphs {
 public:
  virtual ~IFallbackGlyphs() = default;
  // The glyph of `code`, ink on white, as wide as its advance; false when
  // there is none.
  virtual bool GetGlyph(unsigned code, VktImage& glyph) = 0;
};


// Fills the label's sample parameters into the text's specifiers ("%d",
// "%02d", "%.2f", in order). When their count differs from the parameter
// count the text is given back unchanged (true). False when the parameters
// cannot be read or there are more than 8. `out` holds at most 1,023 UTF-16
// units. `langCatePath` null: the global language category.
bool commFormatStringParams(const std::wstring& labelId, const std::wstring& text,
                            std::wstring& out, int tableKind,
                            const wchar_t* langCatePath = nullptr);

// Draws the text in the layout's rows. `rowWidths` gets every row's width,
// `usedWidths` the used width of every row drawn. True when every drawn row
// fits and every word could be drawn. The two characters "\n" (backslash, n)
// force a new row. With `fallback`, a layout whose font type has no glyph
// sheet is drawn with its glyphs; `drewWithFallback` then says so.
bool commDrawLayoutString(const std::wstring& layoutName, const std::wstring& text,
                          std::vector<int>& rowWidths, std::vector<int>& usedWidths,
                          VktImage& image, const wchar_t* langCatePath = nullptr,
                          IFallbackGlyphs* fallback = nullptr, bool* drewWithFallback = nullptr);

// True when a font item of the type has its glyph sheet on disk.
bool commFontTypeHasSheet(const std::wstring& fontType, const wchar_t* fontCatePath = nullptr);

// Draws one word with the font type's glyphs. Answers its width in pixels,
// 0 for an empty word (no image made), -1 when a glyph is missing.
int commDrawWordImage(const std::wstring& fontType, const std::wstring& word, VktImage& image,
                      const wchar_t* fontCatePath = nullptr);

// The glyph of `code` from the font item's sheet.
bool commGetGlyphImage(const std::wstring& fontItemPath, unsigned code, VktImage& image);

// The first font item of the type whose code range holds the code.
bool commFindGlyphFontItem(const std::wstring& fontType, unsigned code, std::wstring& fontItemPath,
                           const wchar_t* fontCatePath = nullptr);

// As commFindGlyphFontItem in the global font category, but only an item
// whose glyph for the code holds ink counts; `image` gets that glyph.
bool commGetCombiningGlyph(const std::wstring& fontType, unsigned code, std::wstring& fontItemPath,
                           VktImage& image);

// True when no pixel is ink (a pixel is ink when none of red, green, blue is 255).
bool commIsImageBlank(const VktImage& image);

// True when the two characters form a Thai cluster; `out` is the previous one.
bool commIsThaiCombining(wchar_t previous, wchar_t next, wchar_t& out);
