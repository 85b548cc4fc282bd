// The font editors without windows: the glyph arithmetic, BDF and FTG
// readers, the conversion through the stand-in converter, the merge of one
// glyph, the format and language rules of the font item, the Font Type
// Manager's document and checks, and the new-font record, on a copy of the
// example solution.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/imagekit.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/font_docs.h"
#include "ui/logic/font_glyphs.h"
#include "ui/logic/font_new_record.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

// Model paths separate their levels with backslashes. The tests append an item name to reach one
// font, or "_gone" to get a category that does not exist.
const std::wstring kFontCate = L"\\Solution\\system\\global\\font";
const std::wstring kFont00 = kFontCate + L"\\FONT_00";

// A 24-bit BMP of w x h pixels, white with the pixel (x, y from the top) black.
std::wstring writeGlyph(const vkt_test::TempDir& dir, const std::wstring& name, int w, int h, int x, int y) {
  VktImage image;
  image.Create(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
  // Image rows count from the bottom, so the row is flipped: y 5 from the top of a 16-pixel glyph
  // is image row 10.
  image.SetPixelColor(x, h - 1 - y, kVktBlack);
  const std::wstring path = dir.file(name);
  image.Save(path, VKT_IMAGE_FORMAT_BMP);
  return path;
}

// The box line goes in exactly as passed, so a test can write its keyword in lower case or put
// another line in its place to get a font without a bounding box.
std::wstring writeBdf(const vkt_test::TempDir& dir, const std::wstring& name, const std::string& box) {
  return dir.write(name, "STARTFONT 2.1\nFONT demo\n" + box + "\nCHARS 0\nENDFONT\n");
}

// ----- glyph arithmetic and readers ---------------------------------------------------------------

TEST(FontGlyphs, KindsPathsRowsAndGlyphTexts) {
  struct Case {
    std::wstring file;
    FontSourceKind kind;
  };
  // The kind follows the text after the last dot, whatever its case: a.B.FTG is an FTG source, and
  // a name without a dot has no kind.
  for (const Case& c : std::vector<Case>{{L"a.bdf", FontSourceKind::Bdf},  {L"a.B.FTG", FontSourceKind::Ftg},
                                         {L"a.vux", FontSourceKind::Vux},  {L"a.TTF", FontSourceKind::TrueType},
                                         {L"a.fnt", FontSourceKind::Fnt},  {L"a.BMP", FontSourceKind::Bitmap},
                                         {L"noext", FontSourceKind::None}}) {
    EXPECT_EQ(FontSourceKindOf(c.file), c.kind) << plat::toUtf8(c.file);
    // Every kind without glyphs has a line that says why; the kinds with glyphs have none.
    EXPECT_EQ(NoGlyphPreviewText(c.kind).empty(), HasGlyphPreview(c.kind) || c.kind == FontSourceKind::None)
        << plat::toUtf8(c.file);
  }
  // Only the ending is replaced, so an earlier ".bdf" inside the name survives. The ending matches
  // as .bdf or .BDF; the mixed-case a.Bdf comes back unchanged.
  EXPECT_EQ(FontBitmapPathOf(L"/f/x/A.BDF"), L"/f/x/A.bmp");
  EXPECT_EQ(FontBitmapPathOf(L"/f/a.bdf.x.bdf"), L"/f/a.bdf.x.bmp");
  EXPECT_EQ(FontBitmapPathOf(L"/f/a.Bdf"), L"/f/a.Bdf");
  EXPECT_EQ(FontRowTexts(0x20, 3), (std::vector<std::wstring>{L"0x20", L"0x21", L"0x22"}));
  // The row is the high byte of the character code and the cell the low byte: row 0x21 runs from
  // 0x2100 to 0x21ff, 256 cells.
  const std::vector<std::wstring> glyphs = GlyphTexts(0x21);
  ASSERT_EQ(glyphs.size(), 256u);
  EXPECT_EQ(glyphs.front(), L"0x2100");
  EXPECT_EQ(glyphs.back(), L"0x21ff");
}

TEST(FontGlyphs, BdfBoxAndFtgHeader) {
  vkt_test::TempDir dir;
  BdfBox box;
  std::wstring error;
  // The keyword is matched without regard to case, and the offsets are signed.
  ASSERT_TRUE(ReadBDFBoundingBox(writeBdf(dir, L"a.bdf", "fontboundingbox 8 16 0 -2"), box, error));
  EXPECT_EQ(box.width, 8);
  EXPECT_EQ(box.height, 16);
  EXPECT_EQ(box.xOffset, 0);
  EXPECT_EQ(box.yOffset, -2);
  // A readable file without a box fails with an empty error, while a missing file and an empty
  // path each give a text. Callers can therefore tell "nothing to say" from a failure worth
  // showing.
  EXPECT_FALSE(ReadBDFBoundingBox(writeBdf(dir, L"b.bdf", "SIZE 16 75 75"), box, error));
  EXPECT_EQ(error, L"");
  EXPECT_FALSE(ReadBDFBoundingBox(dir.file(L"none.bdf"), box, error));
  EXPECT_EQ(error, L"Cannot find BDF file " + dir.file(L"none.bdf"));
  EXPECT_FALSE(ReadBDFBoundingBox(L"", box, error));
  EXPECT_EQ(error, L"Null BDF file!");

  std::string header = "FoNt";
  for (std::uint32_t word : {1u, 2u, 24u, 24u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) {
    // Each word is written with its most significant byte first, so 24 becomes the bytes 00 00 00
    // 18. Four letters and twelve words make a header of 52 bytes.
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((word >> shift) & 0xFF);
  }
  // Word 3 starts at byte 12: the words after "FoNt" are 1, 2, 24 and 24.
  std::uint32_t w = 0, h = 0;
  ASSERT_TRUE(ReadFtgHeader(dir.write(L"a.ftg", header), w, h));
  EXPECT_EQ(w, 24u);
  EXPECT_EQ(h, 24u);
  // The same words behind "FONT" are refused: the four leading letters must match in case as well.
  EXPECT_FALSE(ReadFtgHeader(dir.write(L"b.ftg", "FONT" + header.substr(4)), w, h));
  NewFontFile file;
  NewItemRefusal refusal;
  ASSERT_TRUE(ReadNewFontFile(dir.file(L"a.ftg"), file, refusal));
  // Sizes for a new font are written with four hex digits, so the 24 from the header appears as
  // 0x0018.
  EXPECT_EQ(file.width, L"0x0018");
  EXPECT_EQ(file.height, L"0x0018");
  EXPECT_FALSE(file.startRowEditable);
  EXPECT_FALSE(file.spacingEnabled);
  EXPECT_FALSE(ReadNewFontFile(dir.file(L"b.ftg"), file, refusal));
  // As with the box reader, a file of the wrong form fails without a text, and only the missing
  // file below gets one.
  EXPECT_FALSE(refusal);
  EXPECT_FALSE(ReadNewFontFile(dir.file(L"none.bdf"), file, refusal));
  EXPECT_EQ(refusal.text, L"Cannot find BDF file " + dir.file(L"none.bdf"));
  ASSERT_TRUE(ReadNewFontFile(dir.write(L"two.dots.bdf", "FONTBOUNDINGBOX 8 16 0 -2\n"), file, refusal));
  // The proposed id is the file name without its last extension, so dots inside the name stay. The
  // bounding box line alone is enough for the reader.
  EXPECT_EQ(file.id, L"two.dots");
  EXPECT_EQ(file.width, L"0x0008");
  EXPECT_EQ(file.startRow, L"0x0000");
}

// ----- conversion and merge --------------------------------------------------------------------------

class FontConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script gets the converter's name in the temporary folder, which programDir has already
    // made the program folder by the time SetUp runs. It needs the execute bit to be started.
    fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / "ostrel.sh", plat::toUtf8(dir.file(L"Ostrel")));
    ::chmod(plat::toUtf8(dir.file(L"Ostrel")).c_str(), 0755);
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}});
  }
  // An empty overlay takes back the variables set here, so that a test which runs later does not
  // inherit the log path or the forced failure.
  void TearDown() override { commSetEnvironmentOverlay({}); }
  // The folder must be declared before programDir, whose initializer uses its path; it is then
  // also destroyed after it.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope programDir{dir.path()};
};

TEST_F(FontConversion, BdfRunsTheConverterOnlyWhenTheBitmapIsOlder) {
  // The blank in the folder name is deliberate input: the log below must show the whole path on
  // one line, as a single argument.
  const std::wstring bdf = writeBdf(dir, L"my font/A.BDF", "FONTBOUNDINGBOX 8 16 0 -2");
  const std::wstring bmp = FontBitmapPathOf(bdf);
  EXPECT_EQ(ConvertBdfToBitmap(bdf, bmp), BdfConversion::Converted);
  EXPECT_EQ(dir.read(L"stub.log"), "-f\n" + plat::toUtf8(bdf) + "\n\n");
  EXPECT_TRUE(plat::isRegularFile(bmp));
  // The bitmap is the only product that may remain beside the font; no .map or .wid file is left
  // there.
  EXPECT_FALSE(plat::exists(dir.file(L"my font/A.map")));
  EXPECT_FALSE(plat::exists(dir.file(L"my font/A.wid")));
  // The bitmap is now newer: nothing runs.
  EXPECT_EQ(ConvertBdfToBitmap(bdf, bmp), BdfConversion::UpToDate);
  // The log still holds exactly one run, which shows that the second call did not start the
  // converter.
  EXPECT_EQ(dir.read(L"stub.log"), "-f\n" + plat::toUtf8(bdf) + "\n\n");
  // A failing converter shows nothing.
  plat::removeFile(bmp);
  // The bitmap was removed just before, so a conversion is due again. With it in place the answer
  // would be UpToDate and the failure would never be reached.
  commSetEnvironmentOverlay({{L"VKT_STUB_FAIL", L"1"}});
  EXPECT_EQ(ConvertBdfToBitmap(bdf, bmp), BdfConversion::Failed);
}

TEST_F(FontConversion, MergeCoversOneCellAndKeepsTheBitmapOnFailure) {
  const std::wstring bdf = writeBdf(dir, L"A.bdf", "FONTBOUNDINGBOX 8 16 0 -2");
  const std::wstring bmp = FontBitmapPathOf(bdf);
  ASSERT_EQ(ConvertBdfToBitmap(bdf, bmp), BdfConversion::Converted);
  const std::string before = dir.read(L"A.bmp");
  VktImage old;
  ASSERT_TRUE(old.Decode(bmp, VKT_IMAGE_FORMAT_BMP));
  // The font bitmap has one bit per pixel while the glyphs written here have 24, so the merge has
  // to bring the glyph to the depth of its target.
  ASSERT_EQ(old.GetBpp(), 1u);

  // The first glyph is 9 pixels wide against a cell of 0x08. The steps below change only
  // sourcePath, so each refusal comes from the source image and not from the target or the cell,
  // 0x41.
  GlyphMerge m{writeGlyph(dir, L"wide.bmp", 9, 16, 0, 0), bmp, L"0x08", L"0x10", 0x41, 0};
  std::wstring error;
  EXPECT_FALSE(MergeGlyph(m, error));
  EXPECT_EQ(error, L"Character width miss match! The character width of font is 0x08.");
  m.sourcePath = writeGlyph(dir, L"tall.bmp", 8, 15, 0, 0);
  EXPECT_FALSE(MergeGlyph(m, error));
  EXPECT_EQ(error, L"Character height miss match! The character height of font is 0x10.");
  m.sourcePath = dir.file(L"none.bmp");
  EXPECT_FALSE(MergeGlyph(m, error));
  EXPECT_EQ(error, L"Cannot find file " + m.sourcePath);
  m.sourcePath = dir.write(L"bad.bmp", "not a bitmap");
  EXPECT_FALSE(MergeGlyph(m, error));
  EXPECT_EQ(error, L"Decode file " + m.sourcePath + L" fail!");
  // An encode or write failure leaves the old bitmap.
  m.sourcePath = writeGlyph(dir, L"glyph.bmp", 8, 16, 3, 5);
  // The optional last argument replaces the step that writes the file. Returning false simulates a
  // failed write after the glyph has passed its checks, and the bitmap must then be byte for byte
  // what it was.
  EXPECT_FALSE(MergeGlyph(m, error, [](std::wstring_view, std::string_view) { return false; }));
  EXPECT_EQ(error, L"Write file " + bmp + L" fail!");
  EXPECT_EQ(dir.read(L"A.bmp"), before);

  ASSERT_TRUE(MergeGlyph(m, error)) << plat::toUtf8(error);
  VktImage merged;
  ASSERT_TRUE(merged.Decode(bmp, VKT_IMAGE_FORMAT_BMP));
  EXPECT_EQ(merged.GetBpp(), 1u);
  // Same dimensions and same depth give the same file size; a merge that saved at the glyph's
  // depth would make the file grow.
  EXPECT_EQ(dir.read(L"A.bmp").size(), before.size());
  // Compares all 2048 x 16 pixels with y counted from the top, hence the 15 - y. Cell 0x41 is the
  // 65th after the first and covers x 520 to 527, so the glyph's black pixel (3, 5) lands at x
  // 523. Inside the cell the old content must be gone, and outside it each pixel must equal the
  // old image. ASSERT stops at the first difference instead of reporting thousands.
  for (std::int64_t y = 0; y < 16; ++y) {
    for (std::int64_t x = 0; x < 2048; ++x) {
      const bool inCell = x >= 0x41 * 8 && x < 0x42 * 8;
      const VktRgb want = inCell ? (x == 0x41 * 8 + 3 && y == 5 ? kVktBlack : kVktWhite) : old.GetPixelColor(x, 15 - y);
      ASSERT_EQ(merged.GetPixelColor(x, 15 - y), want) << x << "," << y;
    }
  }
}

TEST_F(FontConversion, RowBandMovesToTheTopAndRowsOutsideKeepTheImage) {
  // Three bands of 2 x 4 cells; band i is filled with grey level 10 x i.
  VktImage image;
  // The width is 256 cells of 2 pixels and the height three bands of 4.
  image.Create(512, 12);
  for (std::int64_t y = 0; y < 12; ++y) {
    for (std::int64_t x = 0; x < 512; ++x) {
      // The integer division picks the band: y 5 from the top is in band 1 and gets grey 10.
      const auto g = static_cast<std::uint8_t>(10 * (y / 4));
      image.SetPixelColor(x, 11 - y, {g, g, g});
    }
  }
  const std::wstring path = dir.file(L"rows.bmp");
  ASSERT_TRUE(image.Save(path, VKT_IMAGE_FORMAT_BMP));
  VktImage out;
  std::wstring error;
  struct Case {
    int row;
    std::uint8_t top;
  };
  // With first row 0x20 and cells 4 high, row 0x22 is band 2 and brings grey 20 to the top. Rows
  // 0x1f and 0x23 lie just before and just after the three bands, so the top keeps the grey 0 of
  // band 0.
  for (const Case& c : std::vector<Case>{{0x22, 20}, {0x21, 10}, {0x20, 0}, {0x1f, 0}, {0x23, 0}}) {
    ASSERT_TRUE(LoadFontRowImage(path, c.row, 0x20, 4, out, error));
    // Row 11 is the top line of the image and row 0 the bottom one. The output image is reused
    // between cases, yet a band moved for one row must not show up in the next.
    EXPECT_EQ(out.GetPixelColor(0, 11).r, c.top) << c.row;
    EXPECT_EQ(out.GetPixelColor(0, 0).r, 20) << c.row;  // the last band stays
  }
  EXPECT_FALSE(LoadFontRowImage(dir.file(L"none.bmp"), 0, 0, 4, out, error));
  EXPECT_EQ(error, L"Cannot find file " + dir.file(L"none.bmp"));
  EXPECT_FALSE(LoadFontRowImage(dir.write(L"bad.bmp", "x"), 0, 0, 4, out, error));
  EXPECT_EQ(error, L"Cannot decode file " + dir.file(L"bad.bmp"));
}

// ----- format and item rules ---------------------------------------------------------------------------

TEST(FontItemRules, FormatTextsAndTheirButtons) {
  struct Case {
    std::wstring text;
    bool fixed, proportional, autoBlank;
  };
  // In the valid texts the first digit tells proportional (1) from fixed (0), and the second tells
  // whether auto blank is off (1) or on (2): 0x12 is proportional with auto blank. The texts 0xf0,
  // 0x00 and the empty one set none of the three.
  for (const Case& c : std::vector<Case>{{L"0x12", false, true, true},
                                         {L"0x11", false, true, false},
                                         {L"0x01", true, false, false},
                                         {L"0x02", true, false, true},
                                         {L"0xf0", false, false, false},
                                         {L"0x00", false, false, false},
                                         {L"", false, false, false}}) {
    const FontFormat f = ParseFontFormat(c.text);
    EXPECT_EQ(f.fixed, c.fixed) << plat::toUtf8(c.text);
    EXPECT_EQ(f.proportional, c.proportional) << plat::toUtf8(c.text);
    EXPECT_EQ(f.autoBlank, c.autoBlank) << plat::toUtf8(c.text);
  }
  EXPECT_EQ(FontFormatText(false, true, true), L"0x12");
  EXPECT_EQ(FontFormatText(true, false, true), L"0x02");
  EXPECT_EQ(FontFormatText(true, false, false), L"0x01");
  // Without a spacing the auto blank flag is lost: the text is 0xf0 although the flag is set, and
  // parsing 0xf0 gives it back as off.
  EXPECT_EQ(FontFormatText(false, false, true), L"0xf0");
}

// ----- on the example solution --------------------------------------------------------------------------

class FontDemo : public vkt_ui_test::ProgramDemo {
 protected:
  // Holds the font sources and bitmaps. The neighbouring folder "font" holds the XML file of each
  // font item, so the two names must not be mixed up.
  std::wstring fontsFolder() const { return dir.file(L"demo/system/global_Res/fonts"); }
  // A font-row image of one row of 8 x 16 cells in the fonts folder.
  std::wstring rowImage(const std::wstring& name, int width = 2048, int height = 16) {
    // The default width is 256 cells of 8 pixels. A height of 48 gives three rows of 16.
    VktImage image;
    image.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    const std::wstring path = fontsFolder() + L"/" + name;
    image.Save(path, VKT_IMAGE_FORMAT_BMP);
    return path;
  }
  // Runs the complete creation of a fixed 8 x 16 font against the open solution. An empty refusal
  // converts to false, so ASSERT_FALSE around this call means that the font was created. The node
  // and file it reports are not looked at.
  NewItemRefusal create(const std::wstring& name, const std::wstring& path, FontSourceKind kind) {
    NewFontInput in;
    in.kind = kind;
    in.name = in.id = name;
    in.path = path;
    in.language = L"ENGLISH";
    in.width = 8;
    in.height = 16;
    in.fixed = true;
    std::wstring node, file;
    return CreateFontItem(GetSolutionHandle(), in, node, file);
  }
};

TEST_F(FontDemo, TheFontItemLoadsEditsAndSaves) {
  FontItemDoc doc;
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), kFont00));
  EXPECT_EQ(doc.EditMode(), Side::Base);
  EXPECT_EQ(doc.Languages(), (std::deque<std::wstring>{L"ENGLISH"}));
  EXPECT_EQ(doc.FontTypes(), (std::deque<std::wstring>{L"main"}));
  EXPECT_EQ(doc.RemoveLanguage(L"ENGLISH", 1), L"Can not remove last one language!");
  // Languages are compared without case, so "english" is the ENGLISH already present and the
  // document stays clean. In the next call only CHINESE is new, which is enough to mark it
  // modified.
  doc.AddLanguages({L"english"});
  EXPECT_FALSE(doc.IsModified());
  doc.AddLanguages({L"CHINESE", L"english"});
  EXPECT_TRUE(doc.IsModified());
  // The empty format checks neither button and stays empty until one is.
  doc.CollectProperties(L"Changed", false, false, false, false);
  EXPECT_EQ(doc.Field(doc.DataBlock().format, 32), L"");
  doc.CollectProperties(L"Changed", true, false, true, false);
  // Fixed without auto blank gives 0x01. The third flag, though set, is not auto blank, which
  // would have made it 0x02.
  EXPECT_EQ(doc.Field(doc.DataBlock().format, 32), L"0x01");
  // The Font Type Manager's refresh keeps the modified state as it was.
  EXPECT_TRUE(doc.RefreshFontTypes({{L"FONT_00", {L"main", L"extra"}}}));
  EXPECT_EQ(doc.FontTypes(), (std::deque<std::wstring>{L"main", L"extra"}));
  EXPECT_TRUE(doc.IsModified());
  // A map without an entry for this font is no refresh and answers false.
  EXPECT_FALSE(doc.RefreshFontTypes({{L"OTHER", {}}}));
  ASSERT_TRUE(doc.Save(GetSolutionHandle()));
  EXPECT_FALSE(doc.IsModified());
  // Repeats the refresh from the clean state. Together with the one above, this shows that it
  // neither sets nor clears the modified mark.
  doc.SetModified(false);
  EXPECT_TRUE(doc.RefreshFontTypes({{L"FONT_00", {L"main"}}}));
  EXPECT_FALSE(doc.IsModified());

  const std::string file = dir.read(L"demo/system/global_Res/font/FONT_00.xml");
  EXPECT_NE(file.find("<lang>CHINESE</lang>"), std::string::npos);
  EXPECT_NE(file.find("<description>Changed</description>"), std::string::npos);
  EXPECT_NE(file.find("<ec>true</ec>"), std::string::npos);
  // A second document reads the item back from the solution, so the check does not rest on what
  // the first one still holds in memory.
  FontItemDoc again;
  ASSERT_TRUE(again.Load(GetSolutionHandle(), kFont00));
  EXPECT_EQ(again.Field(again.DataBlock().format, 32), L"0x01");
  EXPECT_EQ(again.FontBitmapPath(GetSolutionHandle()), fontsFolder() + L"/demo.ftg");
}

TEST_F(FontDemo, TheFontTypeManagerChecksAndSaves) {
  ASSERT_FALSE(create(L"ROW_A", rowImage(L"row_a.bmp"), FontSourceKind::Bitmap));
  ASSERT_FALSE(create(L"ROW_B", rowImage(L"row_b.bmp"), FontSourceKind::Bitmap));
  // Three letters of text are enough here because a TrueType source is not decoded on creation,
  // unlike a Font-Row image. The record gets no sizes, which makes VEC the unsized font that the
  // assignment rules below need.
  ASSERT_FALSE(create(L"VEC", dir.write(L"demo/system/global_Res/fonts/vec.ttf", "ttf"), FontSourceKind::TrueType));
  FontCateDoc doc(ReadFontEditMode(GetSolutionHandle()));
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), kFontCate));
  EXPECT_TRUE(doc.Editable());
  ASSERT_NE(doc.FindFont(L"VEC"), nullptr);
  EXPECT_TRUE(doc.FindFont(L"VEC")->Unsized());
  EXPECT_EQ(doc.FindFont(L"ROW_A")->firstRow, L"0x00");
  EXPECT_EQ(doc.FindFont(L"ROW_A")->lastRow, L"0x01");
  EXPECT_EQ(doc.FindFont(L"FONT_00")->width, L"0x08");

  struct Case {
    std::wstring typed, message, id;
  };
  // The rows depend on their order: the first is accepted and added, and only then is "ab_1" a
  // duplicate, compared without case. Outer blanks are trimmed, and the id is handed back even
  // when it is refused.
  const std::vector<Case> cases = {
      {L"  Ab_1  ", L"", L"Ab_1"},
      {L"ab_1", L"This Font Type ID has been used!", L"ab_1"},
      {L"a-b", L"Font Type ID only contains [A-Z,a-z,0-9,'_'].", L"a-b"},
      {L"a b", L"Font Type ID only contains [A-Z,a-z,0-9,'_'].", L"a b"},
      {L"\u00e9", L"Font Type ID only contains [A-Z,a-z,0-9,'_'].", L"\u00e9"},
      {L"   ", L"Font Type ID can not be empty!", L""},
      {L"_", L"", L"_"},
  };
  for (const Case& c : cases) {
    std::wstring id;
    const FontTypeMessage m = doc.CheckNewType(c.typed, id);
    EXPECT_EQ(m.text, c.message) << plat::toUtf8(c.typed);
    EXPECT_EQ(id, c.id);
    // Adding each accepted id at once is what the duplicate row relies on, and it leaves the two
    // new types behind "main" for the steps below.
    if (!m) doc.AddFontType(id);
  }
  EXPECT_EQ(doc.GetFontTypeList(), (std::deque<std::wstring>{L"main", L"Ab_1", L"_"}));

  // A type does not mix sized and unsized fonts: "main" already holds FONT_00, which has a width,
  // so the unsized VEC is refused.
  EXPECT_EQ(doc.CheckAssign(L"main", L"VEC").text, L"Invalid font type for VEC.");
  EXPECT_EQ(doc.CheckAssign(L"main", L"FONT_00").text, L"This Font has been assigned to current Font Type already!");
  // The first font of an empty type decides: "_" takes the unsized one.
  EXPECT_FALSE(doc.CheckAssign(L"_", L"VEC"));
  doc.AssignFont(L"_", L"VEC");
  EXPECT_EQ(doc.CheckAssign(L"_", L"ROW_A").text, L"Invalid font type for ROW_A.");
  for (const wchar_t* font : {L"ROW_A", L"ROW_B", L"FONT_00"}) {
    EXPECT_FALSE(doc.CheckAssign(L"Ab_1", font));
    doc.AssignFont(L"Ab_1", font);
  }
  // Only fonts that would be left without a type are listed. FONT_00 is in Ab_1 too, but it also
  // has "main" and so does not block the removal.
  EXPECT_EQ(doc.CheckRemove(L"Ab_1").text,
            L"This font type is the only one for the following font:\nROW_A\nROW_B\n\nThus you can not remove it!");
  // The checks only answer and change nothing: "main" passes because FONT_00 also has Ab_1, and it
  // is still in the list afterwards.
  EXPECT_FALSE(doc.CheckRemove(L"main"));
  EXPECT_EQ(doc.CheckUnassign(L"Ab_1", L"ROW_A").text,
            L"One font must have at least one font type!\nROW_A only have Ab_1.\nThus remove action is failed.");
  EXPECT_FALSE(doc.CheckUnassign(L"main", L"FONT_00"));

  // Moves as the grid's drop reports them.
  EXPECT_TRUE(doc.MoveFontType(0, 2));
  // The target is a place in the list as it was before the move: "main" goes in front of the item
  // then at index 2, so it ends at index 1 and "_" stays last.
  EXPECT_EQ(doc.GetFontTypeList(), (std::deque<std::wstring>{L"Ab_1", L"main", L"_"}));
  EXPECT_TRUE(doc.MoveFontType(2, 0));
  EXPECT_EQ(doc.GetFontTypeList(), (std::deque<std::wstring>{L"_", L"Ab_1", L"main"}));
  // Both arguments must be indexes of the present list. With three types, 3 is already outside,
  // and so is -1.
  EXPECT_FALSE(doc.MoveFontType(0, 3));
  EXPECT_FALSE(doc.MoveFontType(-1, 0));

  FontTypeMap refreshed;
  // The callback receives the types of each font, the map that a font item's RefreshFontTypes
  // takes, so open items can follow the change.
  ASSERT_TRUE(doc.Save(GetSolutionHandle(), [&](const FontTypeMap& m) { refreshed = m; }));
  // A font's types come in the order of the type list, not in the order of assignment: FONT_00 had
  // "main" first, but Ab_1 now stands before it.
  EXPECT_EQ(refreshed[L"FONT_00"], (std::deque<std::wstring>{L"Ab_1", L"main"}));
  EXPECT_EQ(refreshed[L"VEC"], (std::deque<std::wstring>{L"_"}));
  FontCateDoc again(Side::Base);
  ASSERT_TRUE(again.Load(GetSolutionHandle(), kFontCate));
  EXPECT_EQ(again.GetFontTypeList(), (std::deque<std::wstring>{L"_", L"Ab_1", L"main"}));
  // The fonts inside a type keep the order in which they were assigned.
  EXPECT_EQ(again.FontsOf(L"Ab_1"), (std::deque<std::wstring>{L"ROW_A", L"ROW_B", L"FONT_00"}));
  const std::string file = dir.read(L"demo/system/global_Res/font.xml");
  EXPECT_NE(file.find("<type name=\"Ab_1\">"), std::string::npos);

  // A category the model does not know fails the save (nothing is sent
  // while clean).
  FontCateDoc lost(Side::Base);
  EXPECT_FALSE(lost.Load(GetSolutionHandle(), kFontCate + L"_gone"));
  // The failed load leaves a clean document, and saving a clean one succeeds without reaching the
  // model. Adding a type marks it modified, so the next save does reach the model and fails there.
  EXPECT_TRUE(lost.Save(GetSolutionHandle(), {}));
  lost.AddFontType(L"X");
  EXPECT_FALSE(lost.Save(GetSolutionHandle(), {}));
}

TEST_F(FontDemo, NewFontRecordsAndTheirRefusals) {
  NewFontInput in;
  in.name = in.id = L"ROWS";
  in.width = 8;
  in.height = 16;
  in.fixed = true;
  _VKT_FONT_NEWITEM r{};
  const auto text = [](const WCHAR* field) { return plat::fromField(field, 32); };
  // The row count comes from the image: 48 pixels at 16 per cell give 3 rows, written 0x03. The
  // width fits because 256 cells of 8 make 2048.
  ASSERT_FALSE(BuildNewFontRecord(in, 2048, 48, r));
  EXPECT_EQ(text(r.row_cont_num), L"0x03");
  EXPECT_EQ(text(r.width), L"0x08");
  EXPECT_EQ(text(r.height), L"0x10");
  EXPECT_EQ(text(r.format), L"0x01");
  EXPECT_EQ(text(r.ascent), L"0x00");
  struct Case {
    int imageWidth, width, height, startRow;
    std::wstring message;
  };
  // Each row breaks one rule. 2048 / 256 is 8 and not 9; 48 is not a multiple of 10; a height of 0
  // must be refused before anything is divided by it; 2050 is not a multiple of 256, which is the
  // image's own fault and gets its own text; and 0x100 is one past the last row, 0xFF.
  for (const Case& c : std::vector<Case>{{2048, 9, 16, 0, L"Error font width !"},
                                         {2048, 8, 10, 0, L"Error font height !"},
                                         {2048, 8, 0, 0, L"Error font height !"},
                                         {2050, 8, 16, 0, L"Improper width of Font-Row image!"},
                                         {2048, 8, 16, 0x100, L"Out of range! Please input starting-row from 0x00 to 0xFF."}}) {
    NewFontInput bad = in;
    bad.width = c.width;
    bad.height = c.height;
    bad.startRow = c.startRow;
    EXPECT_EQ(BuildNewFontRecord(bad, c.imageWidth, 48, r).text, c.message) << c.width << "x" << c.height;
  }
  // BDF: 256 rows from 0x00 and format 0 whatever spacing is checked.
  NewFontInput bdf = in;
  // The copy still has fixed set, so both spacings are on, and neither reaches the format. The
  // image size is 0 x 0 because a BDF has no Font-Row image to measure; width and height come from
  // the input.
  bdf.kind = FontSourceKind::Bdf;
  bdf.proportional = true;
  ASSERT_FALSE(BuildNewFontRecord(bdf, 0, 0, r));
  EXPECT_EQ(text(r.row_start), L"0x00");
  EXPECT_EQ(text(r.row_cont_num), L"0x100");
  EXPECT_EQ(text(r.format), L"0x00");
  EXPECT_EQ(text(r.width), L"0x08");
  NewFontInput ttf = in;
  ttf.kind = FontSourceKind::TrueType;
  ASSERT_FALSE(BuildNewFontRecord(ttf, 0, 0, r));
  // The input still says 8 x 16, but a TrueType record leaves its sizes and rows empty.
  for (const WCHAR* f : {r.width, r.height, r.row_start, r.row_cont_num}) EXPECT_EQ(text(f), L"");
  EXPECT_EQ(text(r.format), L"0x00");

  // The whole OK on the example.
  EXPECT_EQ(create(L"FONT_00", rowImage(L"x.bmp"), FontSourceKind::Bitmap).text,
            L"Invalid name or existed resource file!");
  // An empty name gets the same refusal as one already taken by another font.
  EXPECT_EQ(create(L"", rowImage(L"x.bmp"), FontSourceKind::Bitmap).text, L"Invalid name or existed resource file!");
  EXPECT_EQ(create(L"MISSING", fontsFolder() + L"/none.bmp", FontSourceKind::Bitmap).text,
            L"Load Font-Row image failed!");
  // A file that exists but cannot be decoded is told apart from a missing one by its text.
  EXPECT_EQ(create(L"BAD", dir.write(L"demo/system/global_Res/fonts/bad.bmp", "x"), FontSourceKind::Bitmap).text,
            L"Invalid Font-Row image!");
  ASSERT_FALSE(create(L"ROWS", rowImage(L"rows.bmp", 2048, 48), FontSourceKind::Bitmap));
  FontItemDoc doc;
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), kFontCate + L"\\ROWS"));
  // The count of 3 comes from the 48-pixel image and is read back through the solution, so it has
  // passed from the record into the model.
  EXPECT_EQ(doc.Field(doc.DataBlock().row_cont_num, 32), L"0x03");
  EXPECT_EQ(doc.Languages(), (std::deque<std::wstring>{L"ENGLISH"}));
  EXPECT_EQ(doc.FontBitmapPath(GetSolutionHandle()), fontsFolder() + L"/rows.bmp");
}

}  // namespace
