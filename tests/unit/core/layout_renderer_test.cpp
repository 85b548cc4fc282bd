// The layout-string renderer against a fake provider and glyph sheets of
// 8 x 16 cells generated with the imaging kit.
#include "model/core/layout_renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace {

constexpr int kCellW = 8;
constexpr int kCellH = 16;
const std::wstring kFontCate = L"\\Solution\\system\\global\\font";
const std::wstring kLangCate = L"\\Solution\\system\\global\\lang";

// Answers only for the global categories, so a wrong category path shows.
class FakeQueries : public ILayoutQueries {
 public:
  std::map<std::wstring, std::pair<std::wstring, std::vector<std::wstring>>> layouts;
  std::map<std::pair<std::wstring, int>, std::vector<std::wstring>> params;
  std::map<std::wstring, std::vector<std::wstring>> fontTypes;
  std::map<std::wstring, VktFontBlockTexts> blocks;  // by item path
  std::map<std::wstring, std::wstring> bdfPaths;     // by item path

  bool GetLayoutFont(const std::wstring& cate, const std::wstring& layout, std::wstring& font) override {
    auto it = layouts.find(layout);
    if (cate != kLangCate || it == layouts.end()) return false;
    font = it->second.first;
    return true;
  }
  bool GetLayoutRows(const std::wstring& cate, const std::wstring& layout,
                     std::vector<std::wstring>& rows) override {
    auto it = layouts.find(layout);
    if (cate != kLangCate || it == layouts.end()) return false;
    rows = it->second.second;
    return true;
  }
  bool GetStringParams(const std::wstring& cate, const std::wstring& label, int kind,
                       std::vector<std::wstring>& out) override {
    auto it = params.find({label, kind == 1 ? 1 : 2});
    if (cate != kLangCate || it == params.end()) return false;
    out = it->second;
    return true;
  }
  bool GetSupportFonts(const std::wstring& cate, const std::wstring& type,
                       std::vector<std::wstring>& items) override {
    auto it = fontTypes.find(type);
    if (cate != kFontCate || it == fontTypes.end()) return false;
    items = it->second;
    return true;
  }
  bool GetFontDataBlock(const std::wstring& item, VktFontBlockTexts& block) override {
    auto it = blocks.find(item);
    if (it == blocks.end()) return false;
    block = it->second;
    return true;
  }
  bool GetFontFullPath(const std::wstring& item, std::wstring& bdf) override {
    auto it = bdfPaths.find(item);
    if (it == bdfPaths.end()) return false;
    bdf = it->second;
    return true;
  }
};

// Ink of a cell: columns [colFrom, colTo) of lines [lineFrom, lineTo) from the cell's top.
void ink(VktImage& sheet, int cell, int sheetRow, int colFrom, int colTo, int lineFrom = 0,
         int lineTo = kCellH) {
  for (int line = lineFrom; line < lineTo; ++line)
    for (int col = colFrom; col < colTo; ++col)
      sheet.SetPixelColor(cell * kCellW + col, sheet.GetHeight() - 1 - (sheetRow * kCellH + line),
                          kVktBlack);
}

// The ink of a printable ASCII glyph ends at column code % 6.
int lastInkColumn(wchar_t c) { return int(c) % 6; }

class LayoutRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Latin: codes 0-255. The sheet has a second row of full ink that the
    // item does not own (it declares one row).
    VktImage latin;
    ASSERT_TRUE(latin.Create(256 * kCellW, 2 * kCellH));
    for (int c = 33; c < 127; ++c) ink(latin, c, 0, 0, lastInkColumn(wchar_t(c)) + 1);
    for (int c = 0; c < 256; ++c) ink(latin, c, 1, 0, kCellW);
    AddItem(L"Latin", L"0x10", L"0", L"1", latin, L"main");
    fonts_.fontTypes[L"prop"] = {L"Prop"};
    AddItem(L"Prop", L"0x11", L"0", L"1", latin, L"");

    // Ext: codes 0x100-0x1FF, ink in column 0 only.
    VktImage ext;
    ASSERT_TRUE(ext.Create(256 * kCellW, kCellH));
    for (int c = 0; c < 256; ++c) ink(ext, c, 0, 0, 1);
    AddItem(L"Ext", L"0x10", L"0x1", L"1", ext, L"main");

    // Thai: KO KAI with ink in columns 0-3; MAI EK a mark in column 6 of the top lines.
    VktImage thai;
    ASSERT_TRUE(thai.Create(256 * kCellW, kCellH));
    ink(thai, 0x01, 0, 0, 4);
    ink(thai, 0x48, 0, 6, 7, 0, 3);
    AddItem(L"Thai", L"0x10", L"0E", L"1", thai, L"main");

    // CJK ideographs U+4E00-U+4EFF: full cells.
    VktImage cjk;
    ASSERT_TRUE(cjk.Create(256 * kCellW, kCellH));
    for (int c = 0; c < 256; ++c) ink(cjk, c, 0, 1, 7);
    AddItem(L"Cjk", L"0x10", L"0x4E", L"0x1", cjk, L"main");

    commSetLayoutQueries(&fonts_);
  }
  void TearDown() override { commSetLayoutQueries(nullptr); }

  void AddItem(const std::wstring& name, const std::wstring& kind, const std::wstring& firstHigh,
               const std::wstring& rows, const VktImage& sheet, const std::wstring& type) {
    const std::wstring path = kFontCate + L"\\" + name;
    fonts_.blocks[path] = {kind, L"0x8", L"0x10", firstHigh, rows};
    fonts_.bdfPaths[path] = dir_.file(name + L".bdf");
    ASSERT_TRUE(sheet.Save(dir_.file(name + L".bmp"), VKT_IMAGE_FORMAT_BMP));
    if (!type.empty()) fonts_.fontTypes[type].push_back(name);
  }

  void AddLayout(const std::wstring& name, std::vector<std::wstring> rows,
                 const std::wstring& font = L"main") {
    fonts_.layouts[name] = {font, std::move(rows)};
  }

  // True when the pixel at column x, line from the top of the image is ink.
  static bool InkAt(const VktImage& image, int x, int lineFromTop) {
    return image.GetPixelColor(x, image.GetHeight() - 1 - lineFromTop) == kVktBlack;
  }

  vkt_test::TempDir dir_;
  FakeQueries fonts_;
};

TEST_F(LayoutRendererTest, GlyphRangesEndBeforeTheNextRowOfCodes) {
  std::wstring item;
  EXPECT_TRUE(commFindGlyphFontItem(L"main", 0xFF, item));
  EXPECT_EQ(item, kFontCate + L"\\Latin");
  // 0x100 is outside Latin's single row even though its sheet has a second row.
  EXPECT_TRUE(commFindGlyphFontItem(L"main", 0x100, item));
  EXPECT_EQ(item, kFontCate + L"\\Ext");
  VktImage glyph;
  ASSERT_TRUE(commGetGlyphImage(item, 0x100, glyph));
  EXPECT_TRUE(InkAt(glyph, 0, 5));
  EXPECT_FALSE(InkAt(glyph, 1, 5));

  EXPECT_FALSE(commFindGlyphFontItem(L"main", 0x0400, item));
  EXPECT_TRUE(item.empty());
  EXPECT_FALSE(commFindGlyphFontItem(L"nosuch", L'a', item));
  EXPECT_FALSE(commGetGlyphImage(kFontCate + L"\\Ext", L'a', glyph));  // below its first high byte
}

TEST_F(LayoutRendererTest, WordWidthsAndMissingGlyphs) {
  VktImage word;
  EXPECT_EQ(commDrawWordImage(L"main", L"", word), 0);
  EXPECT_FALSE(word.IsValid());
  ASSERT_EQ(commDrawWordImage(L"main", L"ab", word), 2 * kCellW);
  EXPECT_EQ(word.GetHeight(), unsigned(kCellH));
  EXPECT_TRUE(InkAt(word, kCellW + lastInkColumn(L'b'), 0));
  EXPECT_FALSE(InkAt(word, kCellW + lastInkColumn(L'b') + 1, 0));
  EXPECT_EQ(commDrawWordImage(L"main", L" ", word), kCellW / 2);
  EXPECT_EQ(commDrawWordImage(L"main", L"a\u0400", word), -1);
}

TEST_F(LayoutRendererTest, ProportionalFontNarrowsGlyphsToInkPlusTwo) {
  VktImage word;
  const int expected = lastInkColumn(L'a') + 2 + lastInkColumn(L'd') + 2;
  ASSERT_EQ(commDrawWordImage(L"prop", L"ad", word), expected);
  EXPECT_TRUE(InkAt(word, lastInkColumn(L'a') + 2, 0));  // 'd' starts right after 'a'
  EXPECT_EQ(commDrawWordImage(L"prop", L" ", word), kCellW / 2);

  // The kind is compared without regard to case.
  fonts_.blocks[kFontCate + L"\\Prop"].kind = L"0X11";
  EXPECT_EQ(commDrawWordImage(L"prop", L"ad", word), expected);
}

TEST_F(LayoutRendererTest, ThaiToneMarkJoinsItsConsonantInOneCell) {
  VktImage word;
  ASSERT_EQ(commDrawWordImage(L"main", L"\u0E01\u0E48", word), kCellW);
  EXPECT_TRUE(InkAt(word, 0, 10));   // the consonant
  EXPECT_TRUE(InkAt(word, 6, 1));    // the mark
  EXPECT_FALSE(InkAt(word, 6, 10));
  EXPECT_EQ(commDrawWordImage(L"main", L"\u0E01\u0E48a", word), 2 * kCellW);
  // A mark without a consonant before it takes its own cell.
  EXPECT_EQ(commDrawWordImage(L"main", L"a\u0E48", word), 2 * kCellW);
}

TEST(ThaiClusters, PairsThatCombine) {
  struct Case {
    wchar_t previous, next;
    bool combines;
  };
  const Case cases[] = {
      {0x0E01, 0x0E48, true},   // consonant + tone
      {0x0E01, 0x0E38, true},   // consonant + below vowel
      {0x0E01, 0x0E01, false},  // two consonants
      {0x0E38, 0x0E48, true},   // below vowel 1 + tone
      {0x0E39, 0x0E4C, false},  // below vowel 2 takes only a tone
      {0x0E35, 0x0E47, true},   // above vowel 3 + above diacritic 2
      {0x0E40, 0x0E48, false},  // leading vowel
      {L'a', 0x0E48, false},
      {0x0E01, 0x0E5C, false},  // past the Thai block
  };
  for (const Case& c : cases) {
    wchar_t out = 0;
    EXPECT_EQ(commIsThaiCombining(c.previous, c.next, out), c.combines)
        << std::hex << int(c.previous) << " " << int(c.next);
    EXPECT_EQ(out, c.previous);
  }
}

TEST_F(LayoutRendererTest, CombiningGlyphNeedsInk) {
  std::wstring item;
  VktImage glyph;
  EXPECT_TRUE(commGetCombiningGlyph(L"main", 0x0E48, item, glyph));
  EXPECT_EQ(item, kFontCate + L"\\Thai");
  EXPECT_FALSE(commGetCombiningGlyph(L"main", 0x0E49, item, glyph));  // blank cell
  EXPECT_TRUE(item.empty());
  EXPECT_TRUE(commIsImageBlank(VktImage()));
  VktImage grey;
  ASSERT_TRUE(grey.Create(2, 2, 24, kVktWhite));
  grey.SetPixelColor(1, 1, {254, 255, 0});  // one channel at 255: not ink
  EXPECT_TRUE(commIsImageBlank(grey));
  grey.SetPixelColor(1, 1, {254, 254, 0});
  EXPECT_FALSE(commIsImageBlank(grey));
}

struct LayoutCase {
  const char* name;
  std::vector<std::wstring> rows;
  std::wstring text;
  bool fits;
  std::vector<int> used;
};

TEST_F(LayoutRendererTest, WrapsWordsIntoRows) {
  // Words of two letters are 16 wide, a blank 4.
  const std::vector<LayoutCase> cases = {
      {"third_word_wraps", {L"40", L"40", L"40"}, L"ab cd ef", true, {40, 16}},
      {"break_forces_a_row", {L"100", L"100"}, L"ab\\ncd", true, {20, 16}},
      {"too_long_overflows_last_row", {L"40", L"40"}, L"ab cd ef gh ij", false, {40, 56}},
      {"ideographs_wrap_anywhere", {L"24", L"24", L"24"}, L"\u4E00\u4E01\u4E02\u4E03\u4E04", true, {24, 16}},
      {"latin_wraps_only_at_blanks", {L"24", L"24", L"24"}, L"abcde", false, {0, 0, 40}},
      {"missing_glyph_does_not_fit", {L"100", L"100"}, L"ab \u0400", false, {}},
      {"empty_text", {L"40"}, L"", true, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddLayout(L"L", c.rows);
    std::vector<int> rowWidths, used;
    VktImage image;
    EXPECT_EQ(commDrawLayoutString(L"L", c.text, rowWidths, used, image), c.fits);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(rowWidths.size(), c.rows.size());
    EXPECT_EQ(image.GetHeight(), c.rows.size() * kCellH);
  }
}

TEST_F(LayoutRendererTest, DrawsEachRowAtItsLine) {
  AddLayout(L"L", {L"40", L"40", L"40"});
  std::vector<int> rowWidths, used;
  VktImage image;
  ASSERT_TRUE(commDrawLayoutString(L"L", L"ab cd ef", rowWidths, used, image));
  EXPECT_EQ(rowWidths, (std::vector<int>{40, 40, 40}));
  ASSERT_EQ(image.GetWidth(), 40u);
  ASSERT_EQ(image.GetHeight(), 48u);
  EXPECT_TRUE(InkAt(image, 0, 0));                 // 'a', top row
  EXPECT_TRUE(InkAt(image, 20, 0));                // 'c' after "ab" and a blank
  EXPECT_FALSE(InkAt(image, 17, 0));               // the blank
  EXPECT_TRUE(InkAt(image, 0, kCellH));            // 'e' on the second row
  for (int x = 0; x < 40; ++x) EXPECT_FALSE(InkAt(image, x, 2 * kCellH + 3)) << x;

  std::vector<int> none;
  EXPECT_FALSE(commDrawLayoutString(L"nosuch", L"ab", rowWidths, none, image));
  EXPECT_FALSE(commDrawLayoutString(L"L", L"ab", rowWidths, none, image, L"\\Solution\\other"));
}

struct FormatCase {
  const char* name;
  std::vector<std::wstring> params;
  std::wstring text;
  bool ok;
  std::wstring out;
};

TEST_F(LayoutRendererTest, FormatStringParams) {
  const std::vector<std::wstring> nine = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
  const std::vector<FormatCase> cases = {
      {"in_order", {L"5", L"x", L"3.14"}, L"Got %d of %02d at %.2f", true, L"Got 5 of x at 3.14"},
      {"more_specifiers_than_params", {L"1"}, L"%d and %d", true, L"%d and %d"},
      {"nine_params", nine, L"%d%d%d%d%d%d%d%d%d", false, L""},
      {"text_specifiers_stay_literal", {L"7"}, L"%s %n %x %d 100%", true, L"%s %n %x 7 100%"},
      {"param_text_is_not_a_format", {L"%s%n"}, L"[%d]", true, L"[%s%n]"},
      {"uncounted_s_only", {L"a"}, L"%s", true, L"%s"},
      {"no_params", {}, L"plain %", true, L"plain %"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    fonts_.params[{L"LBL", 1}] = c.params;
    std::wstring out;
    EXPECT_EQ(commFormatStringParams(L"LBL", c.text, out, 1), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.out);
    }
  }
  // The table kind chooses the table; an unknown label fails.
  fonts_.params[{L"LBL", 1}] = {L"common"};
  fonts_.params[{L"LBL", 2}] = {L"nt"};
  std::wstring out;
  ASSERT_TRUE(commFormatStringParams(L"LBL", L"%d", out, 0));
  EXPECT_EQ(out, L"nt");
  EXPECT_FALSE(commFormatStringParams(L"none", L"%d", out, 1));
}

// Glyphs of the caller: every code 6 wide with ink in its first column, the
// blank 3 wide; `missing` has none.
class FakeFallback : public IFallbackGlyphs {
 public:
  wchar_t missing = 0;
  bool GetGlyph(unsigned code, VktImage& glyph) override {
    if (code == unsigned(missing)) return false;
    if (!glyph.Create(code == 32 ? 3 : 6, 10, 24, kVktWhite)) return false;
    if (code != 32)
      for (std::uint32_t y = 0; y < 10; ++y) glyph.SetPixelColor(0, y, kVktBlack);
    return true;
  }
};

TEST_F(LayoutRendererTest, ALayoutWhoseFontHasNoSheetIsDrawnWithTheCallersGlyphsOnly) {
  // The type "phone" holds a font drawn by the phone (no sheet beside it).
  fonts_.fontTypes[L"phone"] = {L"Engine"};
  fonts_.blocks[kFontCate + L"\\Engine"] = {L"", L"0x8", L"0x10", L"", L""};
  fonts_.bdfPaths[kFontCate + L"\\Engine"] = dir_.file(L"Engine.ftg");
  EXPECT_FALSE(commFontTypeHasSheet(L"phone"));
  EXPECT_TRUE(commFontTypeHasSheet(L"main"));
  EXPECT_FALSE(commFontTypeHasSheet(L"nosuch"));

  FakeFallback fallback;
  struct Case {
    const char* name;
    std::wstring font, text;
    bool withFallback, fits, drewWithFallback;
    std::vector<int> used;
    std::uint32_t height;
  };
  const std::vector<Case> cases = {
      {"no_sheet_no_fallback_no_answer", L"phone", L"ab", false, false, false, {}, 0},
      {"no_sheet_measured_with_fallback", L"phone", L"ab cd", true, true, true, {27}, 10},
      {"over_long_with_fallback", L"phone", L"abcdefg", true, false, true, {42}, 10},
      {"sheet_font_keeps_its_own_glyphs", L"main", L"ab", true, true, false, {16}, kCellH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLayout(L"L", {L"40"}, c.font);
    std::vector<int> rowWidths, used;
    VktImage image;
    bool drew = true;
    EXPECT_EQ(commDrawLayoutString(L"L", c.text, rowWidths, used, image, nullptr,
                                   c.withFallback ? &fallback : nullptr, &drew),
              c.fits);
    EXPECT_EQ(drew, c.drewWithFallback);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(image.GetHeight(), c.height);
  }
  // A character the fallback cannot draw cannot be judged to fit.
  fallback.missing = L'b';
  AddLayout(L"L", {L"40"}, L"phone");
  std::vector<int> rowWidths, used;
  VktImage image;
  EXPECT_FALSE(commDrawLayoutString(L"L", L"abc", rowWidths, used, image, nullptr, &fallback));
}

}  // namespace
