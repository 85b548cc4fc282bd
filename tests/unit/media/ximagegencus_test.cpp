// The picture-to-.cus converters: the copy block and its padding, the
// 16-bit picture block of a BMP in each pixel format (the ARGB4444 dither
// included), the process-wide format code and the error lines.
#include "model/media/ximagegencus.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fs.h"
#include "support/hex_bytes.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

using vkt_test::hexBytes;
using vkt_test::Rgba;

// Puts the process-wide format back after a test changes it.
struct FormatScope {
  // Read when the scope is constructed, so the scope has to be declared before the first
  // SetQubmpFormat of a test.
  std::uint8_t saved = GetQubmpFormat();
  ~FormatScope() {
    SetQubmpFormat(saved == VKT_QUBMP_ARGB4444   ? L"ARGB4444"
                   : saved == VKT_QUBMP_ARGB1555 ? L"ARGB1555"
                                                 : L"RGB565");
  }
};

// Runs one conversion and checks its result code. On success the reported total must equal the
// buffer's length; on failure the total is left unchecked, since it can still hold the size worked
// out before the failure.
std::string convert(CXImageGenCus& gen, const std::wstring& file, VKT_RESULT expected = VKT_SUCCESS) {
  std::string buffer;
  std::uint64_t total = 0;
  EXPECT_EQ(gen.ConvertImageToCus(file, buffer, total), expected);
  EXPECT_EQ(total, expected == VKT_SUCCESS ? buffer.size() : total);
  return buffer;
}

// The padding is 4 minus the content size modulo 4 and so is never 0: 12 bytes get 4 and 13 get 3,
// which makes 26 with the 10 header bytes in both cases.
TEST(ImageGenCus, CopiesTheFileBehindTheHeaderWithOneToFourPaddingBytes) {
  vkt_test::TempDir dir;
  vkt_test::UiMessages messages;
  for (std::size_t size : {12u, 13u}) {
    CXImageGenCus gen;
    gen.SetHeaderInfo(0x01020304, 7);
    const std::string body(size, 'x');
    const std::string out = convert(gen, dir.write(L"f.bin", body));
    ASSERT_EQ(out.size(), 26u) << size;
    // The header is the unpadded content length in 4 bytes, the first value of SetHeaderInfo in 4
    // and the second in 2, each with the low byte first.
    EXPECT_EQ(hexBytes(out.substr(0, 10)), size == 12 ? "0C 00 00 00 04 03 02 01 07 00" : "0D 00 00 00 04 03 02 01 07 00");
    EXPECT_EQ(out.substr(10, size), body);
    EXPECT_EQ(out.substr(10 + size), std::string(16 - size, '\0'));
  }
  // A successful copy reports nothing.
  EXPECT_TRUE(messages.lines.empty());
}

// The expected blocks are the same apart from the format code at byte 17 and the pixel. The length
// 16 is 14 bytes before the pixel and its 2 bytes; being a multiple of 4 it still gets 4 padding
// bytes.
TEST(BmpGenCus, WhitePixelInEachFormat) {
  FormatScope scope;
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"w.bmp", vkt_test::bmpFile(1, 1, 24, {{255, 255, 255}}));
  struct Case {
    const wchar_t* format;
    const char* code;
    const char* pixel;
  };
  // Opaque white is FFFF in RGB565 and ARGB4444 but 7FFF in ARGB1555, where the top bit is clear
  // for an opaque pixel. The second format text also shows that a name is found inside a longer
  // text.
  for (const Case& c : {Case{L"RGB565", "08", "FF FF"}, Case{L"xARGB1555RGB565", "09", "FF 7F"},
                        Case{L"ARGB4444", "0A", "FF FF"}}) {
    SCOPED_TRACE(plat::narrowPath(c.format));
    ASSERT_TRUE(SetQubmpFormat(c.format));
    CXBmpGenCus gen;
    gen.SetName(L"ID");
    gen.SetHeaderInfo(0, 1);
    const std::string out = convert(gen, file);
    EXPECT_EQ(hexBytes(out), std::string("10 00 00 00 00 00 00 00 01 00 51 55 01 00 01 00 10 ") + c.code +
                                 " 0E 00 00 00 00 00 " + c.pixel + " 00 00 00 00");
  }
}

TEST(BmpGenCus, Argb4444IsDitheredCountingRowsFromTheBottom) {
  FormatScope scope;
  vkt_test::TempDir dir;
  // 1 x 4 of grey 2: level 2 is raised at positions 12 and 14 only, that is
  // x = 0 at y = 3 (p = 0 + 4 * 3); the top row (y = 3) comes first.
  const std::wstring file = dir.write(L"g.bmp", vkt_test::bmpFile(1, 4, 24, std::vector<Rgba>(4, Rgba{2, 2, 2})));
  ASSERT_TRUE(SetQubmpFormat(L"ARGB4444"));
  CXBmpGenCus gen;
  const std::string out = convert(gen, file);
  // The content is 14 bytes and four 2-byte pixels, 22 in all, so 2 padding bytes follow: 10 + 22
  // + 2 = 34.
  ASSERT_EQ(out.size(), 34u);
  // The pixels start at byte 24. At the raised position grey 2 becomes 12 hex, whose upper half is
  // 1, giving F111; the other three keep 2, whose upper half is 0, giving F000.
  EXPECT_EQ(hexBytes(out.substr(24, 8)), "11 F1 00 F0 00 F0 00 F0");
}

TEST(BmpGenCus, PackPixelTruncatesAndMarksTransparentPixels) {
  // An alpha of 127 is below the middle and counts as transparent, which sets the top bit; 128 in
  // the next line counts as opaque and leaves it clear.
  EXPECT_EQ(CXBmpGenCus::PackPixel(VKT_QUBMP_ARGB1555, 127, 255, 255, 255), 0xFFFF);
  EXPECT_EQ(CXBmpGenCus::PackPixel(VKT_QUBMP_ARGB1555, 128, 0, 0, 0), 0x0000);
  // The low bits are cut off, not rounded: 0F >> 3 is 1 for red and blue and 07 >> 2 is 1 for
  // green, so the pixel is 0800 + 0020 + 0001 = 0821.
  EXPECT_EQ(CXBmpGenCus::PackPixel(VKT_QUBMP_RGB565, 0, 0x0F, 0x07, 0x0F), 0x0821);
  // The upper four bits of alpha, red, green and blue become the four hex digits, in that order.
  EXPECT_EQ(CXBmpGenCus::PackPixel(VKT_QUBMP_ARGB4444, 0x1F, 0x2F, 0x3F, 0x4F), 0x1234);
  // Red 0x08 at a raised position of level 8 becomes 0x18: red level 1.
  std::uint8_t r = 0x08, g = 0, b = 0;
  CXBmpGenCus::DitherPixel(VKT_QUBMP_ARGB4444, 1, 0, r, g, b);  // p = 1
  EXPECT_EQ(r, 0x18);
  // DitherPixel changes its arguments in place, so red is set anew before each call.
  r = 0x08;
  CXBmpGenCus::DitherPixel(VKT_QUBMP_ARGB4444, 0, 0, r, g, b);  // p = 0: never
  EXPECT_EQ(r, 0x08);
  r = 0xFF;
  CXBmpGenCus::DitherPixel(VKT_QUBMP_ARGB4444, 1, 1, r, g, b);  // capped
  // Raising FF must not wrap around to a dark value.
  EXPECT_EQ(r, 0xFF);
  r = 0x08;
  // The same position that raised the value for ARGB4444 leaves it alone here: RGB565 isn't
  // dithered.
  CXBmpGenCus::DitherPixel(VKT_QUBMP_RGB565, 1, 0, r, g, b);
  EXPECT_EQ(r, 0x08);
}

// The format text is searched for known names, by case. When none is found the setter answers
// false and the code set before stays in force; when several are found one of them wins, here
// ARGB1555 over RGB565 and ARGB4444 over ARGB1555.
TEST(BmpGenCus, FormatTextSelectsTheFirstKnownNameAndKeepsTheCodeOtherwise) {
  FormatScope scope;
  EXPECT_TRUE(SetQubmpFormat(L"xARGB1555RGB565"));
  EXPECT_EQ(GetQubmpFormat(), VKT_QUBMP_ARGB1555);
  EXPECT_FALSE(SetQubmpFormat(L"argb4444"));
  EXPECT_EQ(GetQubmpFormat(), VKT_QUBMP_ARGB1555);
  EXPECT_TRUE(SetQubmpFormat(L"ARGB4444 ARGB1555"));
  EXPECT_EQ(GetQubmpFormat(), VKT_QUBMP_ARGB4444);
}

TEST(BmpGenCus, AlphaOfA32BitPictureReachesTheTransparencyBit) {
  FormatScope scope;
  vkt_test::TempDir dir;
  const std::wstring file = dir.write(L"a.bmp", vkt_test::bmpFile(2, 1, 32, {{255, 255, 255, 127}, {0, 0, 0, 255}}));
  ASSERT_TRUE(SetQubmpFormat(L"ARGB1555"));
  CXBmpGenCus gen;
  const std::string out = convert(gen, file);
  ASSERT_EQ(out.size(), 30u);  // N = 18, P = 2
  // The white pixel has alpha 127 and gets the top bit (FFFF); the black one is opaque and stays
  // 0000. If the alpha were ignored, white would come out as 7FFF.
  EXPECT_EQ(hexBytes(out.substr(24, 4)), "FF FF 00 00");
}

// A valid PNG is no input for the BMP converter. The user's answer to the error message decides
// the result code: 2 cancels, 1 gives the ordinary failure.
TEST(BmpGenCus, PicturesItCannotReadFailWithOneErrorLine) {
  vkt_test::TempDir dir;
  vkt_test::PngSpec spec;
  spec.samples = {1, 2, 3};
  const std::wstring png = dir.write(L"p.png", vkt_test::pngFile(spec));
  for (std::uint32_t answer : {1u, 2u}) {
    vkt_test::UiMessages messages;
    // Set before the conversion, because the message is answered while the conversion runs.
    messages.answer = answer;
    CXBmpGenCus gen;
    gen.SetName(L"ID");
    const std::string out = convert(gen, png, answer == 2 ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, 1u);
    EXPECT_EQ(messages.entries[0].severity, 3u);
    // The line says "not exist" even though the file is there: a picture that can't be read is
    // reported in the same words.
    EXPECT_EQ(messages.entries[0].text, L"[Image]: [ID] File " + png + L" not exist.\r\n");
  }
}

// A copy converter whose file disappears between sizing and filling.
struct VanishingGen : CXImageGenCus {
  // The size is taken from the real file first and the file removed afterwards, so sizing succeeds
  // and the failure falls into the filling step that follows it.
  VKT_RESULT GetCusSize(const std::wstring& file, std::uint64_t* total, std::uint64_t* data) override {
    const VKT_RESULT r = CXImageGenCus::GetCusSize(file, total, data);
    plat::removeFile(file);
    return r;
  }
};

TEST(ImageGenCus, AFailedFillSendsItsLineTwice) {
  vkt_test::TempDir dir;
  vkt_test::UiMessages messages;
  VanishingGen gen;
  gen.SetName(L"N");
  const std::wstring file = dir.write(L"gone.bin", "abc");
  std::string buffer;
  std::uint64_t total = 0;
  EXPECT_EQ(gen.ConvertImageToCus(file, buffer, total), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(buffer.empty());
  // The total from the sizing step is kept, 10 header bytes, 3 of content and 1 of padding, while
  // the buffer is given back empty. A caller therefore has to go by the result code, not by the
  // total.
  EXPECT_EQ(total, 14u);
  const std::wstring line = L"[Image]: [N] Can't open " + file + L".\r\n";
  // One failed fill gives two identical lines, and the exact comparison pins both their number and
  // their text.
  EXPECT_EQ(messages.lines, (std::vector<std::wstring>{line, line}));
}

}  // namespace
