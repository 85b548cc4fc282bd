// The layout-string renderer: sample parameters, glyphs, words and rows.
#include "model/core/layout_renderer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "libcommon/comm_text.h"
#include "model/core/vkt_node_paths.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::atomic<ILayoutQueries*> g_queries{nullptr};

// A hexadecimal field of the font data block: blanks, an optional "0x", then
// digits up to the first other character. Nothing readable gives 0.
std::uint32_t parseHex(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) i += 2;
  std::uint32_t value = 0;
  for (; i < text.size(); ++i) {
    wchar_t c = text[i];
    std::uint32_t digit;
    if (c >= L'0' && c <= L'9') digit = std::uint32_t(c - L'0');
    else if (c >= L'a' && c <= L'f') digit = std::uint32_t(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F') digit = std::uint32_t(c - L'A' + 10);
    else break;
    if (value > 0x0FFFFFFF) return 0;  // absurd: treat as unreadable
    value = value * 16 + digit;
  }
  return value;
}

std::wstring pathOr(const wchar_t* path, std::wstring_view fallback) {
  return path != nullptr ? std::wstring(path) : std::wstring(fallback);
}

// The glyph sheet beside the BDF file: the last ".bdf" (else ".BDF") becomes ".bmp".
bool sheetPathOf(const std::wstring& bdf, std::wstring& sheet) {
  std::size_t pos = bdf.rfind(L".bdf");
  if (pos == std::wstring::npos) pos = bdf.rfind(L".BDF");
  if (pos == std::wstring::npos) return false;
  sheet = bdf;
  sheet.replace(pos, 4, L".bmp");
  return true;
}

// Ideographs and full-width forms: a line may break between any two.
bool breaksAnywhere(wchar_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFFF);
}

// ----- Thai clusters (WTT 2.0 classes) -----

int thaiClass(wchar_t c) {
  if (c < 0x0E01 || c > 0x0E5B) return 0;
  if (c == 0x0E2F || (c >= 0x0E3B && c <= 0x0E3F) || c == 0x0E46 || c >= 0x0E4F) return 1;
  if (c <= 0x0E23 || c == 0x0E25 || (c >= 0x0E27 && c <= 0x0E2E)) return 2;
  if (c >= 0x0E40 && c <= 0x0E44) return 3;
  if (c == 0x0E30 || c == 0x0E32 || c == 0x0E33) return 4;
  if (c == 0x0E45) return 5;
  if (c == 0x0E24 || c == 0x0E26) return 6;
  if (c == 0x0E38) return 7;
  if (c == 0x0E39) return 8;
  if (c == 0x0E3A) return 9;
  if (c >= 0x0E48 && c <= 0x0E4B) return 10;
  if (c == 0x0E4C || c == 0x0E4D) return 11;
  if (c == 0x0E47) return 12;
  if (c == 0x0E4E) return 13;
  if (c == 0x0E34) return 14;
  if (c == 0x0E31 || c == 0x0E36) return 15;
  return 16;  // U+0E35, U+0E37
}

bool thaiCombines(wchar_t previous, wchar_t next) {
  const int p = thaiClass(previous);
  const int n = thaiClass(next);
  if (p == 0 || n == 0) return false;
  if (p == 2) return n >= 7 && n <= 16;
  if (p == 7 || p == 14) return n == 10 || n == 11;
  if (p == 8 || p == 15) return n == 10;
  if (p == 16) return n == 10 || n == 12;
  return false;
}

// Length of the Thai cluster at `text` within `count` characters: a Thai
// character and up to four more, each combining with the one before it.
std::size_t thaiClusterLength(const wchar_t* text, std::size_t count) {
  if (count == 0 || thaiClass(text[0]) == 0) return 0;
  std::size_t length = 1;
  while (length < count && length < 5 && thaiCombines(text[length - 1], text[length])) ++length;
  return length;
}

// ----- format specifiers of the sample parameters -----

// The specifiers that take a sample parameter, longest first.
constexpr const wchar_t* kSpecifiers[] = {L"%02d", L"%.2f", L"%d"};

std::size_t specifierAt(const std::wstring& text, std::size_t pos) {
  for (const wchar_t* specifier : kSpecifiers) {
    const std::wstring_view s(specifier);
    if (text.compare(pos, s.size(), s) == 0) return s.size();
  }
  return 0;
}

}  // namespace

void commSetLayoutQueries(ILayoutQueries* queries) { g_queries.store(queries); }
ILayoutQueries* commGetLayoutQueries() { return g_queries.load(); }

bool commIsThaiCombining(wchar_t previous, wchar_t next, wchar_t& out) {
  out = previous;
  const wchar_t pair[2] = {previous, next};
  return thaiClusterLength(pair, 2) == 2;
}

bool commIsImageBlank(const VktImage& image) {
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    const std::uint8_t* p = image.GetRow(y);
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x, p += 3)
      if (p[0] != 255 && p[1] != 255 && p[2] != 255) return false;
  }
  return true;
}

bool commFormatStringParams(const std::wstring& labelId, const std::wstring& text,
                            std::wstring& out, int tableKind, const wchar_t* langCatePath) {
  ILayoutQueries* q = commGetLayoutQueries();
  std::vector<std::wstring> params;
  if (q == nullptr || !q->GetStringParams(pathOr(langCatePath, VKT_PATH_GLOBAL_LANG), labelId, tableKind, params))
    return false;

  // The parameters are put in by our own code: the text (a translator's)
  // is never used as a format, so a "%s" or "%n" of its own stays literal.
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::size_t n = specifierAt(text, i)) {
      ++count;
      i += n - 1;
    }
  }
  if (count != params.size()) {
    out = plat::cutUtf16(text, 1023);
    return true;
  }
  if (params.size() > 8) return false;

  std::wstring result;
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t n = specifierAt(text, i)) {
      result += params[next++];
      i += n;
    } else {
      result += text[i++];
    }
  }
  out = plat::cutUtf16(result, 1023);
  return true;
}

namespace {

// The first font item of `category` that supports `fontType`, whose sheet
// holds `code` and that `take` accepts (given its path); false when the
// queries are missing or no item is taken. A sheet holds `rowCount` rows of
// 256 codes from its first high byte: the end is outside.
template <class Take>
bool takeFontSheet(const std::wstring& category, const std::wstring& fontType, unsigned code, Take&& take) {
  ILayoutQueries* q = commGetLayoutQueries();
  std::vector<std::wstring> items;
  if (q == nullptr || !q->GetSupportFonts(category, fontType, items)) return false;
  for (const std::wstring& item : items) {
    const std::wstring path = category + L"\\" + item;
    VktFontBlockTexts block;
    if (!q->GetFontDataBlock(path, block)) continue;
    const std::uint64_t first = std::uint64_t(parseHex(block.firstHighByte)) * 256;
    const std::uint64_t end = first + std::uint64_t(parseHex(block.rowCount)) * 256;
    if (code >= first && code < end && take(path)) return true;
  }
  return false;
}

}  // namespace

bool commFindGlyphFontItem(const std::wstring& fontType, unsigned code, std::wstring& fontItemPath,
                           const wchar_t* fontCatePath) {
  fontItemPath.clear();
  return takeFontSheet(pathOr(fontCatePath, VKT_PATH_GLOBAL_FONT), fontType, code, [&](const std::wstring& path) {
    fontItemPath = path;
    return true;
  });
}

bool commGetGlyphImage(const std::wstring& fontItemPath, unsigned code, VktImage& image) {
  ILayoutQueries* q = commGetLayoutQueries();
  VktFontBlockTexts block;
  if (q == nullptr || !q->GetFontDataBlock(fontItemPath, block)) return false;
  const std::int64_t cellWidth = parseHex(block.cellWidth);
  const std::int64_t cellHeight = parseHex(block.cellHeight);
  const std::int64_t firstHigh = parseHex(block.firstHighByte);
  const std::int64_t high = std::int64_t(code >> 8);
  if (cellWidth <= 0 || cellHeight <= 0 || high < firstHigh) return false;
  const std::int64_t left = cellWidth * std::int64_t(code & 0xFF);
  const std::int64_t top = (high - firstHigh) * cellHeight;

  std::wstring bdf, sheetPath;
  if (!q->GetFontFullPath(fontItemPath, bdf) || !sheetPathOf(bdf, sheetPath)) return false;
  VktImage sheet;
  if (!sheet.Decode(sheetPath, VKT_IMAGE_FORMAT_BMP)) return false;
  VktImage glyph;
  if (!sheet.Crop(left, top, left + cellWidth, top + cellHeight, glyph)) return false;

  if (code == 32) {
    // A blank is half a cell wide.
    if (!glyph.Resample(std::max<std::uint32_t>(1, glyph.GetWidth() / 2), glyph.GetHeight(),
                        VKT_RESAMPLE_NEAREST))
      return false;
  } else if (plat::equalsNoCase(block.kind, L"0x11")) {
    // Proportional: the glyph ends two columns after its rightmost ink
    // (pure black); a glyph without ink keeps two columns.
    std::int64_t rightmost = 0;
    for (std::uint32_t y = 0; y < glyph.GetHeight(); ++y) {
      const std::uint8_t* p = glyph.GetRow(y);
      for (std::uint32_t x = 0; x < glyph.GetWidth(); ++x)
        if (p[x * 3] == 0 && p[x * 3 + 1] == 0 && p[x * 3 + 2] == 0)
          rightmost = std::max<std::int64_t>(rightmost, x);
    }
    const std::int64_t width = std::min<std::int64_t>(rightmost + 2, glyph.GetWidth());
    if (!glyph.Crop(0, 0, width, glyph.GetHeight(), glyph)) return false;
  }
  image = std::move(glyph);
  return true;
}

bool commGetCombiningGlyph(const std::wstring& fontType, unsigned code, std::wstring& fontItemPath,
                           VktImage& image) {
  fontItemPath.clear();
  return takeFontSheet(std::wstring(VKT_PATH_GLOBAL_FONT), fontType, code, [&](const std::wstring& path) {
    VktImage glyph;
    if (!commGetGlyphImage(path, code, glyph) || commIsImageBlank(glyph)) return false;
    fontItemPath = path;
    image = std::move(glyph);
    return true;
  });
}

namespace {

// The glyphs side by side on white: the word's image; its width, or -1 when
// it is wider than an image may be.
int composeWord(const std::vector<VktImage>& glyphs, VktImage& image) {
  std::int64_t width = 0;
  std::uint32_t height = 0;
  for (const VktImage& g : glyphs) {
    width += g.GetWidth();
    height = std::max(height, g.GetHeight());
  }
  if (width > std::int64_t(kVktImageMaxSide)) return -1;
  VktImage result;
  if (!result.Create(std::uint32_t(width), height, 24, kVktWhite)) return -1;
  std::int64_t x = 0;
  for (const VktImage& g : glyphs) {
    result.Mix(g, VKT_MIX_COPY, x, 0);
    x += g.GetWidth();
  }
  image = std::move(result);
  return int(width);
}

// A word in the font type's sheets, or with `fallback` when one is given.
int drawWord(const std::wstring& fontType, const std::wstring& word, VktImage& image,
             IFallbackGlyphs* fallback) {
  if (fallback == nullptr) return commDrawWordImage(fontType, word, image);
  if (word.empty()) return 0;
  std::vector<VktImage> glyphs(word.size());
  for (std::size_t k = 0; k < word.size(); ++k)
    if (!fallback->GetGlyph(unsigned(word[k]), glyphs[k])) return -1;
  return composeWord(glyphs, image);
}

}  // namespace

int commDrawWordImage(const std::wstring& fontType, const std::wstring& word, VktImage& image,
                      const wchar_t* fontCatePath) {
  if (word.empty()) return 0;
  std::vector<VktImage> glyphs;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const wchar_t c = word[k];
    const unsigned code = unsigned(c);
    wchar_t previous;
    if (k > 0 && !glyphs.empty() && commIsThaiCombining(word[k - 1], c, previous)) {
      // A Thai mark joins the glyph before it, aligned to its right edge.
      std::wstring item;
      VktImage mark;
      if (!commGetCombiningGlyph(fontType, code, item, mark)) return -1;
      VktImage& base = glyphs.back();
      base.Mix(mark, VKT_MIX_DARKEN, std::int64_t(base.GetWidth()) - std::int64_t(mark.GetWidth()), 0);
      continue;
    }
    std::wstring item;
    VktImage glyph;
    if (!commFindGlyphFontItem(fontType, code, item, fontCatePath) ||
        !commGetGlyphImage(item, code, glyph))
      return -1;
    glyphs.push_back(std::move(glyph));
  }
  return composeWord(glyphs, image);
}

bool commFontTypeHasSheet(const std::wstring& fontType, const wchar_t* fontCatePath) {
  ILayoutQueries* q = commGetLayoutQueries();
  const std::wstring category = pathOr(fontCatePath, VKT_PATH_GLOBAL_FONT);
  std::vector<std::wstring> items;
  if (q == nullptr || !q->GetSupportFonts(category, fontType, items)) return false;
  for (const std::wstring& item : items) {
    std::wstring bdf, sheet;
    if (q->GetFontFullPath(category + L"\\" + item, bdf) && sheetPathOf(bdf, sheet) && plat::isRegularFile(sheet))
      return true;
  }
  return false;
}

bool commDrawLayoutString(const std::wstring& layoutName, const std::wstring& text,
                          std::vector<int>& rowWidths, std::vector<int>& usedWidths,
                          VktImage& image, const wchar_t* langCatePath, IFallbackGlyphs* fallback,
                          bool* drewWithFallback) {
  if (drewWithFallback != nullptr) *drewWithFallback = false;
  ILayoutQueries* q = commGetLayoutQueries();
  const std::wstring langCate = pathOr(langCatePath, VKT_PATH_GLOBAL_LANG);
  std::wstring fontType;
  std::vector<std::wstring> rowTexts;
  if (q == nullptr || !q->GetLayoutFont(langCate, layoutName, fontType) ||
      !q->GetLayoutRows(langCate, layoutName, rowTexts))
    return false;
  const std::size_t firstRow = rowWidths.size();
  int widest = 0;
  for (const std::wstring& row : rowTexts) {
    rowWidths.push_back(static_cast<int>(std::clamp<std::int64_t>(commLeadingDecimalW(row), -0x7FFFFFFF, 0x7FFFFFFF)));
    widest = std::max(widest, rowWidths.back());
  }
  const std::size_t rows = rowTexts.size();
  // A font type that the phone draws from no sheet is measured with the
  // caller's glyphs, when it has some.
  IFallbackGlyphs* glyphs = fallback != nullptr && !commFontTypeHasSheet(fontType) ? fallback : nullptr;
  if (drewWithFallback != nullptr) *drewWithFallback = glyphs != nullptr;

  VktImage blank;
  const int blankWidth = drawWord(fontType, L" ", blank, glyphs);
  if (blankWidth < 0) return false;
  const std::int64_t lineHeight = blank.GetHeight();
  if (widest <= 0 || rows == 0 || lineHeight * std::int64_t(rows) > std::int64_t(kVktImageMaxSide) ||
      !image.Create(std::uint32_t(widest), std::uint32_t(lineHeight * std::int64_t(rows)), 24,
                    kVktWhite))
    return false;

  static const std::wstring kBreak = L"\\n";
  const std::size_t n = text.size();
  const std::size_t firstUsed = usedWidths.size();
  std::size_t cursor = 0;
  bool allDrawn = true;
  for (std::size_t i = 0; i < rows && cursor < n && allDrawn; ++i) {
    const int rowWidth = rowWidths[firstRow + i];
    // Rows count from the top; the image's rows count from the bottom.
    const std::int64_t yOffset = std::int64_t(rows - i - 1) * lineHeight;
    std::int64_t x = 0;
    for (;;) {
      const std::size_t blankPos = text.find(L' ', cursor);
      const std::size_t breakPos = text.find(kBreak, cursor);
      const std::size_t limit = breaksAnywhere(text[cursor]) ? cursor + 1 : n;
      std::size_t end;
      int gap = blankWidth;
      bool endedByBlank = false;
      if (blankPos < breakPos && blankPos < limit) {
        end = blankPos;
        endedByBlank = true;
      } else if (breakPos < blankPos && breakPos < limit) {
        end = breakPos;
      } else {
        end = limit;
        gap = 0;
      }
      std::wstring word = text.substr(cursor, end - cursor);
      bool rowBreak = false;
      if (word.empty()) {
        word = L" ";
        rowBreak = text.compare(cursor, kBreak.size(), kBreak) == 0;
      }
      VktImage wordImage;
      const int wordWidth = drawWord(fontType, word, wordImage, glyphs);
      if (wordWidth < 0) {
        // A word that cannot be drawn cannot be judged to fit.
        allDrawn = false;
        break;
      }
      if (x + wordWidth + gap > rowWidth || rowBreak) {
        if (i == rows - 1) {
          // The last row takes the whole rest, overflowing it.
          VktImage rest;
          const int restWidth = drawWord(fontType, text.substr(cursor), rest, glyphs);
          if (restWidth < 0) {
            allDrawn = false;
          } else {
            image.Mix(rest, VKT_MIX_COPY, x, yOffset);
            x += restWidth;
          }
          cursor = n;
        } else if (rowBreak) {
          cursor += kBreak.size();
        }
        usedWidths.push_back(int(x));
        break;
      }
      image.Mix(wordImage, VKT_MIX_COPY, x, yOffset);
      x += wordWidth + gap;
      cursor = end + (endedByBlank ? 1 : 0);
      if (cursor >= n) {
        usedWidths.push_back(int(x));
        break;
      }
    }
  }

  bool fits = allDrawn;
  for (std::size_t j = firstUsed; j < usedWidths.size(); ++j)
    if (usedWidths[j] > rowWidths[firstRow + (j - firstUsed)]) fits = false;
  return fits;
}
