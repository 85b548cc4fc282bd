// The imaging kit: BMP decoding of every depth and layout from tiny
// hand-built files, refusal of malformed files, encoding, crop, resampling
// and mixing.
#include "libcommon/imagekit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

constexpr VktRgb K{0, 0, 0};
constexpr VktRgb W{255, 255, 255};
constexpr VktRgb R{255, 0, 0};
constexpr VktRgb G{0, 255, 0};
constexpr VktRgb B{0, 0, 255};

// Low byte first, as BMP stores its numbers: 0x7C00 is appended as 0x00 0x7C.
void put16(std::string& s, std::uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
// Overwrites four bytes in place and never grows the string, so at + 3 must lie inside it.
void set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A BMP file put together field by field, independent of the kit's encoder.
struct BmpSpec {
  // The size also selects the layout: 12 gives the short core header, 52 or more puts the masks
  // inside the header, and other values are filled like the 40-byte one.
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  // A negative height marks rows stored from the top down.
  std::int32_t height = 1;
  std::uint16_t bpp = 24;
  std::uint32_t compression = 0;
  // Zero stands for the full palette of the depth, so a shorter palette must give its length here.
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> masks;  // inside a header of 52+ bytes, else after it
  std::vector<VktRgb> palette;
  std::string bits;
  std::int64_t offBits = -1;  // -1: right after the palette
};

std::string buildBmp(const BmpSpec& spec) {
  // Filled as a full 40-byte header and cut to the declared size, so a
  // malformed short header (20 bytes) still gets the fields it has.
  std::string header(std::max<std::uint32_t>(spec.headerSize, 40), '\0');
  // The declared size is written as given, even when it is not a valid one, so the decoder sees
  // the bad value.
  set32(header, 0, spec.headerSize);
  if (spec.headerSize == 12) {
    // The core header has 16-bit sizes at 4 and 6, then the plane count and the depth at 8 and 10.
    // Only the low byte of the depth is needed.
    header[4] = char(spec.width & 0xFF);
    header[5] = char((spec.width >> 8) & 0xFF);
    header[6] = char(spec.height & 0xFF);
    header[7] = char((spec.height >> 8) & 0xFF);
    header[8] = 1;
    header[10] = char(spec.bpp);
  } else {
    set32(header, 4, std::uint32_t(spec.width));
    // A negative height is stored in two's complement: -2 becomes 0xFFFFFFFE.
    set32(header, 8, std::uint32_t(spec.height));
    header[12] = 1;
    header[14] = char(spec.bpp & 0xFF);
    header[15] = char(spec.bpp >> 8);
    set32(header, 16, spec.compression);
    set32(header, 32, spec.colorsUsed);
  }
  std::string extra;
  if (spec.headerSize >= 52) {
    // The masks start at byte 40, four bytes each, so the header must be at least 40 + 4 * count
    // long: 52 for three masks and 56 with an alpha mask.
    for (std::size_t i = 0; i < spec.masks.size(); ++i) set32(header, 40 + 4 * i, spec.masks[i]);
  } else {
    for (std::uint32_t m : spec.masks) put32(extra, m);
  }
  // The cut comes after all the fields are set. Doing it earlier would leave set32() writing past
  // the end of a short header.
  header.resize(spec.headerSize);
  // Entries are stored blue first, with a fourth byte of padding except after a core header.
  for (const VktRgb& c : spec.palette) {
    extra.push_back(char(c.b));
    extra.push_back(char(c.g));
    extra.push_back(char(c.r));
    if (spec.headerSize != 12) extra.push_back('\0');
  }
  // The usual offset is the 14-byte file header plus the info header and whatever follows it. A
  // 1-bit picture with two colours gets 14 + 40 + 8 = 62.
  const std::uint32_t off = spec.offBits >= 0 ? std::uint32_t(spec.offBits)
                                              : std::uint32_t(14 + header.size() + extra.size());
  std::string file = "BM";
  // The size field always gives the real length, so a case that moves offBits is wrong in that one
  // field only.
  put32(file, std::uint32_t(14 + header.size() + extra.size() + spec.bits.size()));
  put32(file, 0);
  put32(file, off);
  return file + header + extra + spec.bits;
}

std::string kitBytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

std::string words16(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) put16(s, std::uint16_t(v));
  return s;
}

// The cases below read indices through this palette: 0 is black, 1 red, 2 green and 3 blue.
const std::vector<VktRgb> kPalette4 = {K, R, G, B};

struct DecodeCase {
  const char* name;
  BmpSpec spec;
  // Rows are listed as seen, top line first, while most of the files store the bottom row first.
  // The pixel bytes and these rows therefore usually run in opposite orders.
  std::vector<std::vector<VktRgb>> rowsFromTop;
  std::size_t paletteSize;
};

std::vector<DecodeCase> decodeCases() {
  std::vector<DecodeCase> cases;
  {
    BmpSpec s;  // 1 bit, bottom-up: bottom 101, top 011
    s.width = 3, s.height = 2, s.bpp = 1, s.palette = {K, W};
    // Each row is padded to 4 bytes. 0xA0 is 1010 0000, giving W K W at the bottom, and 0x60 is
    // 0110 0000, giving K W W at the top.
    s.bits = kitBytes({0xA0, 0, 0, 0, 0x60, 0, 0, 0});
    cases.push_back({"bpp1", s, {{K, W, W}, {W, K, W}}, 2});
  }
  {
    BmpSpec s;  // 4 bits with a short palette
    s.width = 3, s.height = 2, s.bpp = 4, s.colorsUsed = 4, s.palette = kPalette4;
    // There are two pixels to a byte, the high half first: 0x12 0x30 reads as 1, 2, 3 and a
    // filler, and 0x03 0x20 as 0, 3, 2.
    s.bits = kitBytes({0x12, 0x30, 0, 0, 0x03, 0x20, 0, 0});
    cases.push_back({"bpp4", s, {{K, B, G}, {R, G, B}}, 4});
  }
  {
    BmpSpec s;  // 8 bits, top-down; index 200 is past the palette: black
    s.width = 3, s.height = -2, s.bpp = 8, s.colorsUsed = 4, s.palette = kPalette4;
    s.bits = kitBytes({1, 2, 3, 0, 3, 200, 1, 0});
    cases.push_back({"bpp8_top_down", s, {{R, G, B}, {B, K, R}}, 4});
  }
  {
    BmpSpec s;  // 16 bits 5-5-5; 16 of 31 scales to 132
    s.width = 2, s.height = 2, s.bpp = 16;
    // The first two words are the bottom row. 0x4210 holds 16 in each five-bit field, and 16 * 255
    // / 31 = 131.6 is rounded to 132.
    s.bits = words16({0x7C00, 0x03E0, 0x001F, 0x4210});
    cases.push_back({"bpp16_555", s, {{B, {132, 132, 132}}, {R, G}}, 0});
  }
  {
    BmpSpec s;  // 16 bits 5-6-5 with masks after the header
    s.width = 2, s.height = 1, s.bpp = 16, s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // 0x8410 holds 16, 32 and 16. Green has six bits here, so it scales by 63: 32 * 255 / 63 =
    // 129.5, which becomes 130 while red and blue become 132.
    s.bits = words16({0xF800, 0x8410});
    cases.push_back({"bpp16_565", s, {{R, {132, 130, 132}}}, 0});
  }
  {
    BmpSpec s;  // 24 bits, rows padded to 4 bytes
    s.width = 1, s.height = 2, s.bpp = 24;
    s.bits = kitBytes({1, 2, 3, 0, 10, 11, 12, 0});
    cases.push_back({"bpp24", s, {{{12, 11, 10}}, {{3, 2, 1}}}, 0});
  }
  {
    BmpSpec s;  // 32 bits, the fourth byte ignored
    s.width = 2, s.height = 1, s.bpp = 32;
    s.bits = kitBytes({0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0});
    cases.push_back({"bpp32", s, {{{0x30, 0x20, 0x10}, {0x60, 0x50, 0x40}}}, 0});
  }
  {
    BmpSpec s;  // 32 bits, masks inside a 56-byte header (R in the low byte)
    s.headerSize = 56, s.width = 1, s.height = 1, s.bpp = 32, s.compression = 3;
    // The masks come in the order red, green, blue, alpha. With red in the low byte the stored
    // bytes are already in RGB order, so a decoder that ignored the masks would swap red and blue.
    s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    s.bits = kitBytes({0x11, 0x22, 0x33, 0x44});
    cases.push_back({"bpp32_bitfields", s, {{{0x11, 0x22, 0x33}}}, 0});
  }
  {
    BmpSpec s;  // RLE8: runs, an absolute run, end of line, delta, end of bitmap
    s.width = 4, s.height = 3, s.bpp = 8, s.compression = 1, s.colorsUsed = 4;
    s.palette = kPalette4;
    // A pair is a count and an index, and a leading 0 is an escape. 0, 3 starts three literal
    // indices, padded with a zero to an even length. 0, 2, 1, 0 moves one pixel right and no lines
    // up. Pixels that are never written, such as the fourth at the bottom, keep index 0, which is
    // black.
    s.bits = kitBytes({3, 1, 0, 0,                    // bottom: R R R (K)
                    0, 3, 2, 3, 1, 0, 1, 2, 0, 0,  // middle: G B R G
                    0, 2, 1, 0, 2, 3, 0, 1});      // top: (K) B B (K)
    cases.push_back({"rle8", s, {{K, B, B, K}, {G, B, R, G}, {R, R, R, K}}, 4});
  }
  {
    BmpSpec s;  // RLE4: an alternating run and an odd absolute run
    s.width = 4, s.height = 2, s.bpp = 4, s.compression = 2, s.colorsUsed = 4;
    s.palette = kPalette4;
    // 4, 0x12 alternates the two halves: 1, 2, 1, 2. The literal run 0, 3 takes three halves of
    // 0x31 0x20, namely 3, 1, 2, and leaves the last one out. 1, 0x30 then adds a single 3.
    s.bits = kitBytes({4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 1, 0x30, 0, 1});
    cases.push_back({"rle4", s, {{B, R, G, B}, {R, G, R, G}}, 4});
  }
  {
    BmpSpec s;  // 12-byte core header with 3-byte palette entries
    s.headerSize = 12, s.width = 2, s.height = 1, s.bpp = 1, s.palette = {R, B};
    s.bits = kitBytes({0x40, 0, 0, 0});
    cases.push_back({"core_header", s, {{R, B}}, 2});
  }
  return cases;
}

TEST(ImageKitDecode, EveryDepthPixelExact) {
  for (const DecodeCase& c : decodeCases()) {
    SCOPED_TRACE(c.name);
    const std::string file = buildBmp(c.spec);
    VktImage image;
    ASSERT_TRUE(image.Decode(file.data(), file.size(), VKT_IMAGE_FORMAT_BMP));
    ASSERT_TRUE(image.IsValid());
    const std::uint32_t h = std::uint32_t(c.rowsFromTop.size());
    // The size is asserted before the pixels, because the loop takes its bounds from the expected
    // rows and a wrong size would report every pixel.
    ASSERT_EQ(image.GetHeight(), h);
    ASSERT_EQ(image.GetWidth(), c.rowsFromTop[0].size());
    // Truecolour depths (16, 24, 32) report 24, their alpha in its own plane.
    EXPECT_EQ(image.GetBpp(), c.spec.bpp <= 8 ? c.spec.bpp : 24u);
    EXPECT_EQ(image.GetType(), VKT_IMAGE_FORMAT_BMP);
    // An indexed picture must keep its palette at the stored length, 4 entries and not 16 or 256.
    // Truecolour pictures have none.
    EXPECT_EQ(image.GetPalette().size(), c.paletteSize);
    for (std::uint32_t line = 0; line < h; ++line)
      for (std::size_t x = 0; x < c.rowsFromTop[line].size(); ++x)
        EXPECT_EQ(image.GetPixelColor(x, h - 1 - line), c.rowsFromTop[line][x])
            << "x " << x << " line " << line;
  }
}

// Each refusal must also leave the image invalid, so a caller cannot go on with a half-decoded
// picture.
TEST(ImageKitDecode, MalformedFilesAreRefused) {
  BmpSpec good;
  good.width = 2, good.height = 2, good.bpp = 24;
  // Two rows of 6 bytes, each padded to 8, make exactly 16 bytes of pixels.
  good.bits = std::string(16, '\x7F');
  ASSERT_FALSE(buildBmp(good).empty());

  // Changes a copy of the good file's spec, so each case differs from a decodable file only in
  // what its name says.
  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return buildBmp(s);
  };
  // The base for the run-length cases has no pixel bytes. Each case supplies its own.
  BmpSpec rle;
  rle.width = 4, rle.height = 2, rle.bpp = 8, rle.compression = 1, rle.palette = kPalette4;
  rle.colorsUsed = 4;

  struct Case {
    const char* name;
    std::string file;
  };
  const std::string goodFile = buildBmp(good);
  std::string badMagic = goodFile;
  badMagic[0] = 'X';
  std::string headerPastEnd = goodFile;
  // Offset 14 is the first field of the info header, its own size. 4000 is far beyond the end of
  // this small file.
  set32(headerPastEnd, 14, 4000);
  // The lowest 32-bit height has no positive counterpart, so turning its sign before checking it
  // would overflow. The absolute run promises 40 indices and brings two. In rle_no_end the data
  // stops after one of the two lines, without the end-of-bitmap code.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"magic_only", "BM"},
      {"bad_magic", badMagic},
      {"header_cut", goodFile.substr(0, 30)},
      {"pixels_cut", goodFile.substr(0, goodFile.size() - 5)},
      {"huge_width", with([](BmpSpec& s) { s.width = 100000; })},
      {"huge_area", with([](BmpSpec& s) { s.width = 30000, s.height = 30000; })},
      {"zero_width", with([](BmpSpec& s) { s.width = 0; })},
      {"negative_width", with([](BmpSpec& s) { s.width = -2; })},
      {"min_height", with([](BmpSpec& s) { s.height = INT32_MIN; })},
      {"offset_past_end", with([](BmpSpec& s) { s.offBits = 5000; })},
      {"offset_in_header", with([](BmpSpec& s) { s.offBits = 20; })},
      {"header_size_20", with([](BmpSpec& s) { s.headerSize = 20; })},
      {"header_past_end", headerPastEnd},
      {"bpp_7", with([](BmpSpec& s) { s.bpp = 7; })},
      {"unknown_compression", with([](BmpSpec& s) { s.compression = 9; })},
      {"bitfields_24", with([](BmpSpec& s) { s.compression = 3, s.masks = {0xFF0000, 0xFF00, 0xFF}; })},
      {"indexed_without_palette", with([](BmpSpec& s) { s.bpp = 8, s.bits = std::string(8, '\0'); })},
      {"rle8_with_bpp4", [&] { BmpSpec s = rle; s.bpp = 4; s.bits = kitBytes({4, 1, 0, 1}); return buildBmp(s); }()},
      {"rle_top_down", [&] { BmpSpec s = rle; s.height = -2; s.bits = kitBytes({4, 1, 0, 1}); return buildBmp(s); }()},
      {"rle_absolute_cut", [&] { BmpSpec s = rle; s.bits = kitBytes({0, 40, 1, 2}); return buildBmp(s); }()},
      {"rle_delta_cut", [&] { BmpSpec s = rle; s.bits = kitBytes({0, 2, 1}); return buildBmp(s); }()},
      {"rle_no_end", [&] { BmpSpec s = rle; s.bits = kitBytes({4, 1, 0, 0}); return buildBmp(s); }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VktImage image;
    EXPECT_FALSE(image.Decode(c.file.data(), c.file.size(), VKT_IMAGE_FORMAT_BMP));
    EXPECT_FALSE(image.IsValid());
  }
  // The unchanged file must decode as BMP, which shows that the refusals above come from the
  // changes. Asked for as PNG it must fail, so the format argument is not overridden by the
  // contents. The same object can be used again after a failed call.
  VktImage image;
  EXPECT_FALSE(image.Decode(goodFile.data(), goodFile.size(), VKT_IMAGE_FORMAT_PNG));
  EXPECT_TRUE(image.Decode(goodFile.data(), goodFile.size(), VKT_IMAGE_FORMAT_BMP));
}

TEST(ImageKitEncode, WritesBottomUp24BitAndReadsBack) {
  VktImage image;
  ASSERT_TRUE(image.Create(3, 2, 24, W));
  image.SetPixelColor(0, 0, R);  // bottom-left
  image.SetPixelColor(2, 1, {1, 2, 3});
  std::string bmp;
  ASSERT_TRUE(image.Encode(bmp, VKT_IMAGE_FORMAT_BMP));
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Byte 28 is the depth: 14 bytes of file header plus 14 into the info header.
  EXPECT_EQ(std::uint8_t(bmp[28]), 24);
  EXPECT_EQ(bmp.substr(54, 3), kitBytes({0, 0, 255}));      // first row stored is the bottom
  EXPECT_EQ(bmp.substr(63, 3), std::string(3, '\0'));    // padding
  // The second stored row starts at 54 + 12 = 66, and its third pixel 6 bytes later. {1, 2, 3} is
  // written blue first as 3, 2, 1.
  EXPECT_EQ(bmp.substr(66 + 6, 3), kitBytes({3, 2, 1}));

  vkt_test::TempDir dir;
  ASSERT_TRUE(image.Save(dir.file(L"Sheet.bmp"), VKT_IMAGE_FORMAT_BMP));
  VktImage back;
  ASSERT_TRUE(back.Decode(dir.file(L"sheet.BMP"), VKT_IMAGE_FORMAT_BMP));  // found without regard to case
  ASSERT_EQ(back.GetWidth(), 3u);
  ASSERT_EQ(back.GetHeight(), 2u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back.GetPixelColor(x, y), image.GetPixelColor(x, y));
  EXPECT_FALSE(back.Decode(dir.file(L"missing.bmp"), VKT_IMAGE_FORMAT_BMP));
  // An image that was never created has nothing to encode and must answer false.
  EXPECT_FALSE(VktImage().Encode(bmp, VKT_IMAGE_FORMAT_BMP));
}

TEST(ImageKitCreate, RefusesEmptyAndOversizedCanvases) {
  VktImage image;
  EXPECT_FALSE(image.Create(0, 5));
  EXPECT_FALSE(image.Create(kVktImageMaxSide + 1, 1));
  // 20000 x 20000 asks for 400 million pixels, while the line above goes just one past the limit
  // for a side.
  EXPECT_FALSE(image.Create(20000, 20000));
  EXPECT_FALSE(image.Create(2, 2, 12));
  ASSERT_TRUE(image.Create(2, 2, 24, G));
  EXPECT_EQ(image.GetPixelColor(1, 1), G);
  // Reading outside the canvas gives black and does not fail, so a caller cannot tell it from a
  // black pixel.
  EXPECT_EQ(image.GetPixelColor(2, 0), K);  // outside
}

TEST(ImageKitEdit, CropCountsLinesFromTheTop) {
  VktImage image;
  ASSERT_TRUE(image.Create(4, 3, 24, W));
  image.SetPixelColor(1, 2, R);  // top line, column 1
  image.SetPixelColor(2, 1, G);
  VktImage cell;
  ASSERT_TRUE(image.Crop(1, 0, 3, 2, cell));  // columns 1-2, the two top lines
  ASSERT_EQ(cell.GetWidth(), 2u);
  ASSERT_EQ(cell.GetHeight(), 2u);
  EXPECT_EQ(cell.GetPixelColor(0, 1), R);
  EXPECT_EQ(cell.GetPixelColor(1, 0), G);
  EXPECT_EQ(cell.GetPixelColor(0, 0), W);
  EXPECT_FALSE(image.Crop(3, 0, 5, 1, cell));  // past the right edge
  EXPECT_FALSE(image.Crop(1, 1, 1, 2, cell));  // empty
  // Source and target are the same object here, so Crop must finish reading the old pixels before
  // it replaces them.
  ASSERT_TRUE(image.Crop(1, 0, 2, 1, image));  // in place
  EXPECT_EQ(image.GetWidth(), 1u);
  EXPECT_EQ(image.GetPixelColor(0, 0), R);
}

TEST(ImageKitEdit, ResampleNearestAndSmooth) {
  VktImage image;
  ASSERT_TRUE(image.Create(2, 1, 24, K));
  image.SetPixelColor(1, 0, W);
  // Resample changes the image it is called on, so each filter gets its own copy of the two-pixel
  // source.
  VktImage nearest = image;
  ASSERT_TRUE(nearest.Resample(4, 2, VKT_RESAMPLE_NEAREST));
  const std::vector<VktRgb> expectNearest = {K, K, W, W};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(nearest.GetPixelColor(x, y), expectNearest[x]);
  ASSERT_TRUE(nearest.Resample(1, 1, VKT_RESAMPLE_NEAREST));
  EXPECT_EQ(nearest.GetWidth(), 1u);

  VktImage smooth = image;
  ASSERT_TRUE(smooth.Resample(4, 1, VKT_RESAMPLE_SMOOTH));
  // Pixel centres are mapped back to the source at -0.25, 0.25, 0.75 and 1.25. The outer two are
  // held at the edge pixels, and the inner two give 63.75 and 191.25, rounded to 64 and 191.
  const int expectSmooth[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(smooth.GetPixelColor(x, 0).g, expectSmooth[x]) << x;
  EXPECT_FALSE(smooth.Resample(0, 1));
}

TEST(ImageKitEdit, MixCopiesAtAnOffsetAndDarkens) {
  VktImage dst;
  ASSERT_TRUE(dst.Create(4, 4, 24, W));
  VktImage src;
  ASSERT_TRUE(src.Create(2, 2, 24, R));
  src.SetPixelColor(0, 0, W);
  // Only the source's left column fits at x 3. Its white bottom pixel lands at (3, 2) and the red
  // one above it at (3, 3), while (2, 3) keeps its white.
  ASSERT_TRUE(dst.Mix(src, VKT_MIX_COPY, 3, 2));  // half of it falls outside
  EXPECT_EQ(dst.GetPixelColor(3, 2), W);
  EXPECT_EQ(dst.GetPixelColor(3, 3), R);
  EXPECT_EQ(dst.GetPixelColor(2, 3), W);
  // With an offset of -1 in both directions only the source pixel (1, 1) stays inside, and it
  // lands at (0, 0).
  ASSERT_TRUE(dst.Mix(src, VKT_MIX_COPY, -1, -1));
  EXPECT_EQ(dst.GetPixelColor(0, 0), R);

  VktImage ink;
  ASSERT_TRUE(ink.Create(2, 1, 24, W));
  ink.SetPixelColor(0, 0, K);
  VktImage mark;
  ASSERT_TRUE(mark.Create(2, 1, 24, W));
  mark.SetPixelColor(1, 0, {100, 100, 100});
  // The darker value wins in each channel: black against white stays black, and white against 100
  // becomes 100.
  ASSERT_TRUE(ink.Mix(mark, VKT_MIX_DARKEN, 0, 0));
  EXPECT_EQ(ink.GetPixelColor(0, 0), K);  // white of the mark leaves the ink
  EXPECT_EQ(ink.GetPixelColor(1, 0), (VktRgb{100, 100, 100}));
  // An unknown mixing mode and an empty source are both refused.
  EXPECT_FALSE(ink.Mix(mark, 5, 0, 0));
  EXPECT_FALSE(ink.Mix(VktImage(), VKT_MIX_COPY, 0, 0));
}

}  // namespace
