// The imaging kit's codecs: depth, palette, alpha plane and transparent
// colour of tiny files made through the libraries (or byte by byte for the
// small formats), GIF frames and their encoding, and the refusal of
// truncated or oversized files without a crash or a word on standard error.
#include <gtest/gtest.h>
#include <openjpeg.h>
#include <tiffio.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libcommon/imagekit.h"
#include "platform/fs.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace {

using vkt_test::Rgba;

constexpr VktRgb kRed{255, 0, 0};
constexpr VktRgb kBlue{0, 0, 255};

// Each int is cut to one byte, so values from 0 to 255 can be listed plainly. Zero bytes survive
// too, where a C string literal passed to std::string would end at the first one.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int v : list) s.push_back(char(v));
  return s;
}

// The colour at column x of line `line` counted from the top.
VktRgb topPixel(const VktImage& image, std::uint32_t x, std::uint32_t line) {
  return image.GetPixelColor(x, image.GetHeight() - 1 - line);
}

// One fixture file with what decoding it must report. The entries are brace-initialised by
// position, so a field added or moved here shifts the values of all the cases below.
struct KitCase {
  const char* name;
  std::string file;
  int format;
  std::uint32_t bpp;
  std::vector<int> alphaTopRow;  // empty: no alpha plane
  bool transparent;
  VktRgb transparentColour;
  VktRgb firstPixel;  // top-left
};

std::vector<KitCase> kitCases() {
  std::vector<KitCase> cases;
  // Every fourth byte is zero here, and the kit is expected to take that as no alpha at all rather
  // than as a fully transparent picture.
  cases.push_back({"bmp32_zero_fourth_bytes", vkt_test::bmpFile(2, 1, 32, {{1, 2, 3, 0}, {4, 5, 6, 0}}),
                   VKT_IMAGE_FORMAT_BMP, 24, {}, false, {}, {1, 2, 3}});
  // One non-zero fourth byte is enough to make the fourth bytes count as alpha. The second pixel's
  // 0 is then a real value, which gives the row {0x80, 0}.
  cases.push_back({"bmp32_alpha", vkt_test::bmpFile(2, 1, 32, {{1, 2, 3, 0x80}, {4, 5, 6, 0}}),
                   VKT_IMAGE_FORMAT_BMP, 24, {0x80, 0}, false, {}, {1, 2, 3}});
  {
    vkt_test::PngSpec s;  // 1-bit palette, index 0 fully transparent
    s.width = 2, s.colorType = 3, s.bitDepth = 1, s.samples = {0, 1};
    // For a palette picture the trns list holds one alpha value per index, so the result is an
    // alpha plane of {0, 255}. No transparent colour is reported, although index 0 is fully
    // transparent.
    s.palette = {{9, 9, 9}, {200, 100, 50}}, s.trns = {0, 255};
    cases.push_back({"png_palette_trns", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 1, {0, 255}, false, {},
                     {9, 9, 9}});
  }
  {
    vkt_test::PngSpec s;  // RGB with a colour key
    // For RGB the trns list is a single colour instead. It equals the first pixel, and it must
    // come back as the transparent colour without an alpha plane being made.
    s.width = 2, s.samples = {10, 20, 30, 1, 2, 3}, s.trns = {10, 20, 30};
    cases.push_back({"png_rgb_key", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 24, {}, true, {10, 20, 30},
                     {10, 20, 30}});
  }
  {
    vkt_test::PngSpec s;
    s.colorType = 0, s.samples = {77};
    cases.push_back({"png_grey8", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 8, {}, false, {}, {77, 77, 77}});
  }
  {
    vkt_test::PngSpec s;  // 2-bit grey reports 4 bits; level 2 of 3 is 170
    // The key is given as a raw sample, 2, and has to be scaled like the pixels: 2 * 255 / 3 =
    // 170. An unscaled key would never match the decoded picture.
    s.colorType = 0, s.bitDepth = 2, s.samples = {2}, s.trns = {2};
    cases.push_back({"png_grey2_key", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 4, {}, true, {170, 170, 170},
                     {170, 170, 170}});
  }
  {
    vkt_test::PngSpec s;  // 16-bit channels keep their high byte
    // 0x1234 becomes 0x12, 0xFF00 becomes 0xFF and 0x00FF becomes 0, so the low byte is dropped
    // and not rounded in.
    s.bitDepth = 16, s.samples = {0x1234, 0xFF00, 0x00FF};
    cases.push_back({"png_rgb16", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 24, {}, false, {}, {0x12, 0xFF, 0}});
  }
  {
    vkt_test::PngSpec s;
    // The fourth channel moves to the alpha plane as 40, which is why the depth expected is 24 and
    // not 32.
    s.colorType = 6, s.samples = {1, 2, 3, 40};
    cases.push_back({"png_rgba", vkt_test::pngFile(s), VKT_IMAGE_FORMAT_PNG, 24, {40}, false, {}, {1, 2, 3}});
  }
  // JPEG is lossy, so the picture is one flat colour: plain white comes back exactly and can be
  // compared without a tolerance.
  cases.push_back({"jpeg_colour", vkt_test::jpegFile(8, 8, std::vector<Rgba>(64, Rgba{255, 255, 255})),
                   VKT_IMAGE_FORMAT_JPG, 24, {}, false, {}, {255, 255, 255}});
  // WBMP: type 0, 2 x 1, a set bit is white.
  cases.push_back({"wbmp", bytes({0, 0, 2, 1, 0x80}), VKT_IMAGE_FORMAT_WBMP, 1, {}, false, {}, {255, 255, 255}});
  // The comment line between the magic and the size must be skipped. After the maximum 255 exactly
  // one whitespace byte separates the header from the binary samples.
  cases.push_back({"pnm_p6", std::string("P6\n# c\n2 1\n255\n") + bytes({1, 2, 3, 4, 5, 6}), VKT_IMAGE_FORMAT_PNM,
                   24, {}, false, {}, {1, 2, 3}});
  // The maximum is 10, so sample 5 scales to 5 * 255 / 10 = 127.5, and the expected 127 pins the
  // rounding down.
  cases.push_back({"pnm_p2_text", "P2 1 1 10 5", VKT_IMAGE_FORMAT_PNM, 8, {}, false, {}, {127, 127, 127}});
  // Plain bitmaps may write their digits without spaces, so "10" is two pixels and not the number
  // ten. A 1 is black in this format, the reverse of the WBMP case above.
  cases.push_back({"pnm_p1_text", "P1 2 1 10", VKT_IMAGE_FORMAT_PNM, 1, {}, false, {}, {0, 0, 0}});
  // A maximum above 255 means two bytes per sample, high byte first. 0xAB 0xCD is therefore one
  // pixel, and it is reduced to its high byte 0xAB.
  cases.push_back({"pnm_p5_16bit", std::string("P5 1 1 65535\n") + bytes({0xAB, 0xCD}), VKT_IMAGE_FORMAT_PNM, 8,
                   {}, false, {}, {0xAB, 0xAB, 0xAB}});
  // TGA: 2 x 1 true colour, bottom-up, 32 bits with 8 alpha bits.
  cases.push_back({"tga32", bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 8,  //
                                   3, 2, 1, 0x40, 6, 5, 4, 0xFF}),
                   VKT_IMAGE_FORMAT_TGA, 24, {0x40, 0xFF}, false, {}, {1, 2, 3}});
  // TGA: run-length colour-mapped, 2 x 2, top-left origin, one run of 4.
  cases.push_back({"tga_rle_mapped", bytes({0, 1, 9, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0x20,  //
                                            0, 0, 0, 30, 20, 10, 0x83, 1}),
                   VKT_IMAGE_FORMAT_TGA, 8, {}, false, {}, {10, 20, 30}});
  {
    // PCX: 8 bits, one plane, 2 x 1, a run of two index-1 pixels, palette at the end.
    std::string pcx(128, '\0');
    // The size is stored as the last column and row, not as a count: byte 8 is 1 for a width of 2,
    // and the zero at byte 10 gives a height of 1. Byte 2 turns run-length coding on, byte 65 is
    // the number of planes and byte 66 the bytes per line.
    pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[8] = 1, pcx[65] = 1, pcx[66] = 2;
    // The two top bits of 0xC2 mark a run and the low six give its length, 2. The byte after it is
    // the repeated index, 1.
    pcx += bytes({0xC2, 1});
    // This marker byte must stand directly before the 768 palette bytes, because the palette is
    // located from the end of the file.
    pcx += '\x0C';
    std::string palette(768, '\0');
    // Index 1 starts at byte 3, three bytes per entry, so both pixels take the colour {7, 8, 9}.
    palette[3] = 7, palette[4] = 8, palette[5] = 9;
    cases.push_back({"pcx8", pcx + palette, VKT_IMAGE_FORMAT_PCX, 8, {}, false, {}, {7, 8, 9}});
  }
  // Sun raster: 24 bits, 1 x 1, BGR, line padded to 16 bits.
  cases.push_back({"ras24", bytes({0x59, 0xA6, 0x6A, 0x95, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0, 4, 0, 0, 0, 1,
                                   0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 0}),
                   VKT_IMAGE_FORMAT_RAS, 24, {}, false, {}, {1, 2, 3}});
  {
    // Icon: one 2 x 1 24-bit picture whose mask hides the second pixel.
    std::string dib;
    const std::string bmp = vkt_test::bmpFile(2, 1, 24, {{1, 2, 3}, {4, 5, 6}});
    // An icon holds the bitmap without its 14-byte file header: 40 bytes of info header, then one
    // row of 6 bytes padded to 8, then the mask row padded to 4. The mask byte 0x40 is 01000000,
    // so only the second pixel is hidden and the alpha row is {255, 0}.
    dib = bmp.substr(14, 40) + bmp.substr(54, 8) + bytes({0x40, 0, 0, 0});
    // The height in an icon's bitmap header counts the picture rows and the mask rows together, so
    // one line of picture is declared as 2.
    dib[8] = 2;  // double height
    std::string ico = bytes({0, 0, 1, 0, 1, 0, 2, 1, 0, 0, 1, 0, 24, 0});
    // The size goes into a single byte, which holds for the 52 bytes here but only up to 255. The
    // offset 22 is the 6-byte icon header plus one 16-byte directory entry.
    ico += bytes({int(dib.size()), 0, 0, 0, 22, 0, 0, 0});
    cases.push_back({"ico_mask", ico + dib, VKT_IMAGE_FORMAT_ICO, 24, {255, 0}, false, {}, {1, 2, 3}});
  }
  return cases;
}

// Runs every fixture through the same checks, so a new format needs only a new entry in
// kitCases(). An ASSERT that fails leaves the whole test, and the cases after it are not tried.
TEST(ImageKitCodecs, EachFormatReportsDepthAlphaAndTransparentColour) {
  for (const KitCase& c : kitCases()) {
    SCOPED_TRACE(c.name);
    VktImage image;
    ASSERT_TRUE(image.Decode(c.file.data(), c.file.size(), c.format));
    EXPECT_EQ(image.GetType(), c.format);
    EXPECT_EQ(image.GetBpp(), c.bpp);
    EXPECT_EQ(topPixel(image, 0, 0), c.firstPixel);
    EXPECT_EQ(image.HasAlpha(), !c.alphaTopRow.empty());
    for (std::size_t x = 0; x < c.alphaTopRow.size(); ++x)
      EXPECT_EQ(image.GetPixelAlpha(std::int64_t(x), image.GetHeight() - 1), c.alphaTopRow[x]) << "x " << x;
    // Without an alpha plane the answer is 0, not 255. Code that reads alpha must ask HasAlpha()
    // first, or an opaque picture looks fully transparent.
    if (c.alphaTopRow.empty()) {
      EXPECT_EQ(image.GetPixelAlpha(0, 0), 0);
    }
    EXPECT_EQ(image.HasTransparentColor(), c.transparent);
    if (c.transparent) {
      EXPECT_EQ(image.GetTransparentColor(), c.transparentColour);
    }
    // Grey pictures of 8 bits or fewer count as indexed too, so they must carry a palette although
    // their files have none.
    if (c.bpp <= 8) {
      EXPECT_FALSE(image.GetPalette().empty());
    }
    // A still picture counts as one frame and not as zero.
    EXPECT_EQ(image.GetFrameCount(), 1u);
  }
}

// The file stores its top line first while the kit's row 0 is the bottom one, so the decoder has
// to turn the rows over. Red, first in the file, must therefore be found at y 1.
TEST(ImageKitCodecs, RowsCountFromTheBottomForEveryFormat) {
  vkt_test::PngSpec s;
  s.height = 2, s.samples = {255, 0, 0, 0, 0, 255};  // red on top, blue below
  const std::string png = vkt_test::pngFile(s);
  VktImage image;
  ASSERT_TRUE(image.Decode(png.data(), png.size(), VKT_IMAGE_FORMAT_PNG));
  EXPECT_EQ(image.GetPixelColor(0, 0), kBlue);
  EXPECT_EQ(image.GetPixelColor(0, 1), kRed);
}

// A new plane starts at 255 everywhere, so adding one does not change how the picture looks.
// Coordinates outside the picture read as 0 even when a plane exists.
TEST(ImageKitCodecs, AlphaCreateMakesEveryPixelOpaque) {
  VktImage image;
  ASSERT_TRUE(image.Create(2, 2));
  EXPECT_FALSE(image.HasAlpha());
  ASSERT_TRUE(image.AlphaCreate());
  EXPECT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetPixelAlpha(1, 1), 255);
  EXPECT_EQ(image.GetPixelAlpha(2, 0), 0);  // outside
}

std::string twoFrameGif() {
  // Palette: 0 black, 1 red, 2 blue, 3 white. Frame one covers the top-left
  // 3 x 2, frame two the bottom-right 3 x 2 with index 3 transparent.
  return vkt_test::gifFile(4, 4, {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}},
                           {{0, 0, 3, 2, {1, 1, 1, 1, 1, 1}, 10, -1}, {1, 2, 3, 2, {2, 3, 2, 2, 2, 2}, 20, 3}});
}

TEST(ImageKitCodecs, GifFramesAreComposedOntoTheScreenWithTheirDelays) {
  const std::string gif = twoFrameGif();
  VktImage image;
  ASSERT_TRUE(image.Decode(gif.data(), gif.size(), VKT_IMAGE_FORMAT_GIF));
  EXPECT_EQ(image.GetWidth(), 4u);
  EXPECT_EQ(image.GetHeight(), 4u);
  // The 2-bit depth is reported as 4, as for the 2-bit grey PNG.
  EXPECT_EQ(image.GetBpp(), 4u);  // a 4-entry map is stored in 2 bits
  ASSERT_EQ(image.GetFrameCount(), 2u);
  EXPECT_EQ(image.GetFrameDelay(0), 10);
  EXPECT_EQ(image.GetFrameDelay(1), 20);
  EXPECT_FALSE(image.HasAlpha());
  VktImage second;
  ASSERT_TRUE(image.GetFrame(1, second));
  EXPECT_TRUE(second.HasTransparentColor());
  EXPECT_EQ(second.GetTransparentColor(), (VktRgb{255, 255, 255}));
  // Frame two keeps frame one's red where its own pixel is transparent.
  EXPECT_EQ(topPixel(second, 0, 0), kRed);
  EXPECT_EQ(topPixel(second, 1, 2), kBlue);
  EXPECT_EQ(topPixel(second, 2, 2), (VktRgb{0, 0, 0}));  // transparent over the background
  EXPECT_EQ(topPixel(second, 1, 1), kRed);
  // The decoded image itself shows frame one, so the spot that is blue in the second frame is
  // still black here.
  EXPECT_EQ(topPixel(image, 1, 2), (VktRgb{0, 0, 0}));

  // The composed frames are encoded again and compared by pixel, not by byte, since the encoder
  // may cut or order its frames differently from the fixture.
  std::vector<VktImage> frames(2);
  ASSERT_TRUE(image.GetFrame(0, frames[0]));
  frames[1] = second;
  std::string encoded;
  // Delays are matched to frames by position, so the two lists must have the same length and
  // order.
  ASSERT_TRUE(VktImage::EncodeGifFrames(frames, {10, 20}, encoded));
  VktImage again;
  ASSERT_TRUE(again.Decode(encoded.data(), encoded.size(), VKT_IMAGE_FORMAT_GIF));
  ASSERT_EQ(again.GetFrameCount(), 2u);
  EXPECT_EQ(again.GetFrameDelay(0), 10);
  EXPECT_EQ(again.GetFrameDelay(1), 20);
  for (std::uint32_t f = 0; f < 2; ++f) {
    VktImage a, b;
    ASSERT_TRUE(again.GetFrame(f, a));
    ASSERT_TRUE(image.GetFrame(f, b));
    for (std::uint32_t y = 0; y < 4; ++y)
      for (std::uint32_t x = 0; x < 4; ++x) EXPECT_EQ(a.GetPixelColor(x, y), b.GetPixelColor(x, y)) << f << x << y;
  }
}

// 32 x 16 pixels give 512 different colours: red steps by 8 up to 248 and green by 16 up to 240,
// with no wrap. That is more than a GIF colour map can hold, so colours may shift and only the
// size and the frame count are checked.
TEST(ImageKitCodecs, GifEncodingQuantizesOnlyPastTwoHundredFiftySixColours) {
  VktImage many;
  ASSERT_TRUE(many.Create(32, 16));
  for (std::uint32_t y = 0; y < 16; ++y)
    for (std::uint32_t x = 0; x < 32; ++x) many.SetPixelColor(x, y, VktRgb{std::uint8_t(x * 8), std::uint8_t(y * 16), 7});
  std::string gif;
  ASSERT_TRUE(many.Encode(gif, VKT_IMAGE_FORMAT_GIF));
  VktImage back;
  ASSERT_TRUE(back.Decode(gif.data(), gif.size(), VKT_IMAGE_FORMAT_GIF));
  EXPECT_EQ(back.GetWidth(), 32u);
  EXPECT_EQ(back.GetFrameCount(), 1u);

  // Two colours fit the map, so this picture must come back exactly.
  VktImage few;
  ASSERT_TRUE(few.Create(3, 1, 24, VktRgb{1, 2, 3}));
  few.SetPixelColor(2, 0, VktRgb{250, 251, 252});
  // Both the string and the image still hold the first picture. The pixel checks pass only if
  // Encode and Decode replace the old contents instead of adding to them.
  ASSERT_TRUE(few.Encode(gif, VKT_IMAGE_FORMAT_GIF));
  ASSERT_TRUE(back.Decode(gif.data(), gif.size(), VKT_IMAGE_FORMAT_GIF));
  EXPECT_EQ(back.GetPixelColor(0, 0), (VktRgb{1, 2, 3}));
  EXPECT_EQ(back.GetPixelColor(2, 0), (VktRgb{250, 251, 252}));
}

// The library writes to a path, so the file goes through the temporary directory and is returned
// as bytes. Its pixels are (10, 20, 30) and (40, 50, 60), the same as in jp2File, so one set of
// expectations serves both.
std::string tiffFile(const vkt_test::TempDir& dir) {
  const std::string path = plat::narrowPath(dir.file(L"p.tif"));
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  unsigned char row[6] = {10, 20, 30, 40, 50, 60};
  TIFFWriteScanline(tif, row, 0, 0);
  // Closing writes out the directory of tags, so the file must not be read before this call.
  TIFFClose(tif);
  return dir.read(L"p.tif");
}

// A 2 x 1 picture; `tiled` cuts it in tiles of one pixel.
std::string jp2File(const vkt_test::TempDir& dir, bool codestream, bool tiled = false) {
  opj_image_cmptparm_t params[3]{};
  // A step of 1 in both directions means no subsampling, so each component has one sample for
  // every pixel.
  for (auto& p : params) p.dx = p.dy = 1, p.w = 2, p.h = 1, p.prec = 8;
  opj_image_t* image = opj_image_create(3, params, OPJ_CLRSPC_SRGB);
  // Creating the image sizes the components but does not set its extent on the reference grid. The
  // encoder works from that extent, so it has to be filled in by hand.
  image->x1 = 2, image->y1 = 1;
  // The values are grouped by component, so a pixel is read down a column: 10, 20, 30 and then 40,
  // 50, 60.
  const int values[3][2] = {{10, 40}, {20, 50}, {30, 60}};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 2; ++i) image->comps[c].data[i] = values[c][i];
  // The codec alone decides between a bare codestream and the boxed file. The path below ends in
  // .jp2 either way.
  opj_codec_t* codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  opj_cparameters_t cp;
  opj_set_default_encoder_parameters(&cp);
  cp.irreversible = 0;  // lossless
  cp.numresolution = 1;  // a 2 x 1 picture has room for one level only
  cp.tcp_numlayers = 1;
  cp.tcp_rates[0] = 0;
  cp.cp_disto_alloc = 1;
  // One-pixel tiles cut the 2 x 1 picture into two tiles, the smallest file that has more than
  // one.
  if (tiled) cp.tile_size_on = OPJ_TRUE, cp.cp_tdx = cp.cp_tdy = 1;
  opj_setup_encoder(codec, &cp, image);
  // Every call writes to the same name, so a second call in one directory overwrites the first
  // file. This is harmless because the bytes are returned and not the path.
  const std::string path = plat::narrowPath(dir.file(L"p.jp2"));
  opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
  opj_start_compress(codec, image, stream);
  opj_encode(codec, stream);
  opj_end_compress(codec, stream);
  // Destroying the stream closes the file, which has to happen before it is read back.
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  return dir.read(L"p.jp2");
}

TEST(ImageKitCodecs, TiffAndJpeg2000DecodeThroughTheirLibraries) {
  vkt_test::TempDir dir;
  struct Case {
    const char* name;
    std::string file;
    int format;
  };
  const std::vector<Case> cases = {{"tif", tiffFile(dir), VKT_IMAGE_FORMAT_TIF},
                                   {"jp2", jp2File(dir, false), VKT_IMAGE_FORMAT_JP2},
                                   {"j2k", jp2File(dir, true), VKT_IMAGE_FORMAT_J2K},
                                   {"jpc", jp2File(dir, true), VKT_IMAGE_FORMAT_JPC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VktImage image;
    ASSERT_TRUE(image.Decode(c.file.data(), c.file.size(), c.format));
    EXPECT_EQ(image.GetBpp(), 24u);
    EXPECT_EQ(topPixel(image, 0, 0), (VktRgb{10, 20, 30}));
    EXPECT_EQ(topPixel(image, 1, 0), (VktRgb{40, 50, 60}));
  }
}

// A codestream's size marker: the picture's width and height, the tile
// size and the number of components as it declares them.
std::string withDeclaredSize(std::string file, std::uint32_t side, std::uint32_t tile, std::uint16_t components) {
  // The search is for the start-of-codestream marker followed by the size marker. The same pair is
  // also found inside a boxed file, and the offsets below are counted from it.
  const std::size_t siz = file.find("\xFF\x4F\xFF\x51");
  auto be32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = char(v >> (24 - 8 * i));
  };
  // Width and height sit at 8 and 12, the tile's width and height at 24 and 28, all high byte
  // first. Only these declarations change: the coded data still belongs to the 2 x 1 picture.
  be32(siz + 8, side), be32(siz + 12, side), be32(siz + 24, tile), be32(siz + 28, tile);
  // The count takes two bytes, so 5000 is written as 0x13 0x88. No component records are added to
  // match it.
  file[siz + 40] = char(components >> 8), file[siz + 41] = char(components);
  return file;
}

// A file that really has two tiles is decoded first, so the refusals that follow cannot come from
// turning down tiles in general.
TEST(ImageKitCodecs, Jpeg2000TilesDecodeButDeclaredSwarmsAreRefusedBeforeTheLibrary) {
  vkt_test::TempDir dir;
  const std::string tiled = jp2File(dir, true, true);
  VktImage image;
  ASSERT_TRUE(image.Decode(tiled.data(), tiled.size(), VKT_IMAGE_FORMAT_J2K));
  EXPECT_EQ(topPixel(image, 1, 0), (VktRgb{40, 50, 60}));
  // A few bytes declaring tens of thousands of tiny tiles or thousands of
  // components would have the library set each up before reading a sample.
  const std::string plain = jp2File(dir, true);
  struct Case {
    const char* name;
    std::string file;
  };
  // A side of 1000 in tiles of 4 makes 250 * 250 = 62,500 tiles, and 255 * 255 one-pixel tiles
  // make 65,025. Both stay under the 65,535 the format can number, so the count is legal and the
  // decoder needs a limit of its own.
  const std::vector<Case> cases = {
      {"4 x 4 tiles over a million pixels", withDeclaredSize(plain, 1000, 4, 3)},
      {"one-pixel tiles", withDeclaredSize(plain, 255, 1, 3)},
      {"thousands of components", withDeclaredSize(plain, 2, 2, 5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int format : {VKT_IMAGE_FORMAT_J2K, VKT_IMAGE_FORMAT_JPC}) {
      VktImage refused;
      EXPECT_FALSE(refused.Decode(c.file.data(), c.file.size(), format));
      EXPECT_FALSE(refused.IsValid());
    }
  }
}

TEST(ImageKitCodecs, FormatsWithoutADecoderAnswerFalse) {
  const std::string any = "some bytes of a picture";
  for (int format : {VKT_IMAGE_FORMAT_MNG, VKT_IMAGE_FORMAT_WMF, VKT_IMAGE_FORMAT_JBG, VKT_IMAGE_FORMAT_PGX}) {
    VktImage image;
    EXPECT_FALSE(image.Decode(any.data(), any.size(), format)) << format;
    EXPECT_FALSE(image.IsValid());
  }
}

// Raises the width and height fields of a fixture to 40,000 each.
std::string raised(const KitCase& c) {
  std::string s = c.file;
  // 40000 is 0x9C40, so the bytes are 0x40 0x9C here and 0x9C 0x40 in the high-byte-first form
  // below.
  auto le16 = [&](std::size_t at) { s[at] = char(40000 & 0xFF), s[at + 1] = char(40000 >> 8); };
  auto le32 = [&](std::size_t at) { le16(at), s[at + 2] = s[at + 3] = 0; };
  auto be32 = [&](std::size_t at) { s[at] = s[at + 1] = 0, s[at + 2] = char(40000 >> 8), s[at + 3] = char(40000 & 0xFF); };
  switch (c.format) {
    case VKT_IMAGE_FORMAT_BMP: le32(18), le32(22); break;
    case VKT_IMAGE_FORMAT_PNG: be32(16), be32(20); break;  // the CRC no longer matches either
    case VKT_IMAGE_FORMAT_TGA: le16(12), le16(14); break;
    case VKT_IMAGE_FORMAT_PCX: le16(8), le16(10); break;
    case VKT_IMAGE_FORMAT_RAS: be32(4), be32(8); break;
    // The first 22 bytes are the icon header and its directory entry. The change is made in the
    // bitmap header after them, so the directory still gives the small size.
    case VKT_IMAGE_FORMAT_ICO: le32(22 + 4), le32(22 + 8); break;
    case VKT_IMAGE_FORMAT_JPG: {
      // In the frame header the height is at 5 and the width at 7 from the marker, after the
      // length and the precision. Without this marker the file is returned unchanged.
      const std::size_t sof = s.find("\xFF\xC0");
      if (sof != std::string::npos) s[sof + 5] = s[sof + 7] = char(0x9C), s[sof + 6] = s[sof + 8] = char(0x40);
      break;
    }
    // The PNM fixtures have text headers of different lengths, so a new file replaces them all.
    // Its 64 bytes of pixels are far fewer than the header asks for.
    case VKT_IMAGE_FORMAT_PNM: s = "P6 40000 40000 255\n" + std::string(64, 'x'); break;
    // Sizes are stored seven bits to a byte, with the top bit set while more follow. 0x82 0xB8
    // 0x40 is 2 * 16384 + 56 * 128 + 64 = 40000.
    case VKT_IMAGE_FORMAT_WBMP: s = bytes({0, 0, 0x82, 0xB8, 0x40, 0x82, 0xB8, 0x40, 0xFF}); break;
    default: break;
  }
  return s;
}

TEST(ImageKitCodecs, TruncatedAndOversizedFilesFailQuietly) {
  vkt_test::TempDir dir;
  std::vector<KitCase> cases = kitCases();
  // Only the name, the file and the format are used in this test, so the expectations of the added
  // cases are left empty.
  cases.push_back({"gif", twoFrameGif(), VKT_IMAGE_FORMAT_GIF, 0, {}, false, {}, {}});
  cases.push_back({"tif", tiffFile(dir), VKT_IMAGE_FORMAT_TIF, 0, {}, false, {}, {}});
  cases.push_back({"jp2", jp2File(dir, false), VKT_IMAGE_FORMAT_JP2, 0, {}, false, {}, {}});
  std::string gifScreen = twoFrameGif();
  // The logical screen's width is at bytes 6 and 7 and its height at 8 and 9, low byte first,
  // which makes 40000 each.
  gifScreen[6] = gifScreen[8] = char(0x40), gifScreen[7] = gifScreen[9] = char(0x9C);
  for (const KitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture per case ties any output to the file named in the trace. Only EXPECTs may stand
    // between here and GetCapturedStderr(): an ASSERT would return with the capture still running.
    testing::internal::CaptureStderr();
    auto check = [&](const std::string& file) {
      VktImage image;
      // Some formats can still yield a picture from a cut file, so either answer is accepted. What
      // must hold is that IsValid() agrees with it and that the size stays within the limit.
      if (image.Decode(file.data(), file.size(), c.format)) {
        EXPECT_TRUE(image.IsValid());
        EXPECT_LE(std::uint64_t(image.GetWidth()) * image.GetHeight(), kVktImageMaxPixels);
      } else {
        EXPECT_FALSE(image.IsValid());
      }
    };
    // Tries every proper prefix, from the empty string to the file less its last byte.
    for (std::size_t n = 0; n < c.file.size(); ++n) check(c.file.substr(0, n));
    const std::string big = c.format == VKT_IMAGE_FORMAT_GIF ? gifScreen : raised(c);
    VktImage image;
    // This fails only when decoding succeeds with the raised width. A file that raised() returns
    // unchanged may decode at its own size and still pass.
    EXPECT_FALSE(image.Decode(big.data(), big.size(), c.format) && image.GetWidth() == 40000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
