// The boot item's build: record .cus files of every raw format and setting,
// their failures, the link layout, the rebuild decision, the clean and the
// one-item rule; then the example solution's global project.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "model/media/ximagegencus.h"
#include "model/solution/xsolution.h"
#include "support/file_stamps.h"
#include "support/hex_bytes.h"
#include "support/picture_files.h"
#include "support/ui_messages.h"
#include "unit/media/boot_test_support.h"

namespace xbootitem_build_test {

using namespace boot_test;
using vkt_test::hexBytes;
using vkt_test::Rgba;

// Fetches the build error text through a static call, so the text belongs to no particular item
// and has to be read before another build step replaces it. It is turned into UTF-8 so that it can
// be streamed into a gtest message.
std::string buildError() {
  std::wstring text;
  CXResBase::GetBuildErrorText(text);
  return plat::toUtf8(text);
}

// 3 x 2 BMP, top row red, green, blue; bottom row white, black, grey.
std::string bmp3x2(int bpp = 24) {
  // Three pixels a row force row padding: at 2 bytes a pixel a row has 6 bytes and grows to 8 with
  // alignment 4, at 4 bytes a pixel it has 12 and grows to 16 with alignment 8.
  return vkt_test::bmpFile(3, 2, bpp,
                           {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}});
}

// One row of the format table: the settings and alignment the tree is built with, the picture to
// write, the record's raw flag, and the size and leading bytes expected of the record file.
struct RecordCase {
  const char* name;
  std::string ini;
  std::int32_t alignment;
  std::string picture;  // file name below p_Res/boot
  std::string bytes;
  // Empty means that the picture file is copied as it is behind a short header instead of being
  // decoded into raw pixels.
  std::string rdFlag;
  std::size_t size;    // 0: not pinned
  std::string head;    // hex of the first bytes, when pinned
};

// Expected sizes follow two layouts. A copied file has 8 header bytes, then its content, padded to
// a multiple of the alignment. A raw picture has 24 header bytes, with the data length at byte 4,
// the width at 8 and the height at 12, then the pixel rows and, for RGB565_A8, a separate alpha
// plane.
std::vector<RecordCase> recordCases() {
  std::vector<RecordCase> cases;
  // 8 header bytes and 10 of content make 18, padded to 20. The length field keeps the unpadded 10
  // (0A), and the 3 at byte 2 is the media type of a PNG.
  cases.push_back({"png_copy", "", 4, "ten.png", "0123456789", "", 20, "00 00 03 00 0A 00 00 00 30 31"});
  // Two rows of 16 bytes make 32 (20 hex), and with the 24 header bytes 56. Red is stored as 00 00
  // FF 00, that is blue, green, red, alpha, and the fourth pixel of the row is padding that
  // repeats the red one.
  cases.push_back({"argb8888_m8", "", 8, "p.bmp", bmp3x2(), "ARGB8888", 56,
                   "00 00 1A 00 20 00 00 00 03 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 00 FF 00 00 FF 00 00 FF 00 00 00 00 00 FF 00"});
  cases.push_back({"argb4444_m4", "", 4, "p.bmp", bmp3x2(), "ARGB4444", 40, "00 00 1B 00 10 00 00 00"});
  // Without padding a row keeps its 6 bytes, so the data is 12 bytes (0C) and the file 36, against
  // 16 and 40 in the case above.
  cases.push_back({"argb4444_no_padding", "[BOOT_RES]\r\nPADDING=0\r\n", 4, "p.bmp", bmp3x2(), "ARGB4444", 36,
                   "00 00 1B 00 0C 00 00 00"});
  // The length 24 (18 hex) covers both planes: two colour rows of 8 bytes, then two alpha rows of
  // 3 bytes padded to 4.
  cases.push_back({"rgb565_a8_m4", "", 4, "p.bmp", bmp3x2(), "RGB565_A8", 48,
                   "00 00 1C 00 18 00 00 00 03 00 00 00 02 00 00 00 00"});
  // A 2-byte row is padded to 8. The second row starts with blue (0F 00) but is filled with 00 0F,
  // the red of the top left pixel, so the filler is not taken from the row itself.
  cases.push_back({"argb4444_1x2_m8", "", 8, "n.bmp", vkt_test::bmpFile(1, 2, 24, {{255, 0, 0}, {0, 0, 255}}),
                   "ARGB4444", 40,
                   "00 00 1B 00 10 00 00 00 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 "
                   "00 0F 00 0F 00 0F 00 0F 0F 00 00 0F 00 0F 00 0F"});
  // ENDIAN=BIG turns the pixel into alpha, red, green, blue, while the header fields keep their
  // little-endian order.
  cases.push_back({"argb8888_big_endian", "[BOOT_RES]\r\nENDIAN=BIG\r\n", 4, "one.bmp",
                   vkt_test::bmpFile(1, 1, 24, {{1, 2, 3}}), "ARGB8888", 28,
                   "00 00 1A 00 04 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 01 02 03"});
  // The setting is matched by case: "big" is not BIG, so the pixel stays in the little-endian
  // order 03 02 01 00.
  cases.push_back({"argb8888_lower_case_big", "[BOOT_RES]\r\nENDIAN=big\r\n", 4, "one.bmp",
                   vkt_test::bmpFile(1, 1, 24, {{1, 2, 3}}), "ARGB8888", 28,
                   "00 00 1A 00 04 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 03 02 01 00"});
  // White is used because JPEG is lossy and a flat white pixel still decodes to FF FF FF. The
  // alpha byte is 0, as for a BMP without alpha.
  cases.push_back({"jpeg_argb8888", "", 4, "j.jpg", vkt_test::jpegFile(1, 1, {{255, 255, 255}}), "ARGB8888", 28,
                   "00 00 1A 00 04 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 FF FF FF 00"});
  // A palette picture keeps its colours in the 565 plane.
  cases.push_back({"palette_rgb565_a8", "", 4, "pal.bmp",
                   vkt_test::bmpFile(1, 1, 8, {{1, 0, 0}}, {{0, 0, 0}, {255, 255, 255}}), "RGB565_A8", 32,
                   "00 00 1C 00 08 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00"});
  return cases;
}

TEST(BootItemCus, RecordFilesOfEachFormatAndSetting) {
  for (const RecordCase& c : recordCases()) {
    SCOPED_TRACE(c.name);
    // Settings and alignment are given when the tree is constructed, hence a new tree for each
    // case.
    BootTree tree(c.ini, c.alignment);
    tree.dir.write(L"p_Res/boot/" + plat::fromUtf8(c.picture), c.bytes);
    ASSERT_EQ(tree.Load(File(Record("R", c.picture, c.rdFlag))), VKT_SUCCESS);
    const std::wstring out = tree.dir.file(L"R.cus");
    ASSERT_EQ(tree.item->_CreateResCus(*tree.item->GetRecord(L"R"), out), VKT_SUCCESS_REBUILT) << buildError();
    const std::string data = tree.dir.read(L"R.cus");
    EXPECT_EQ(data.size(), c.size);
    // A hex text of n bytes has 3n - 1 characters, two digits a byte and a blank between, so
    // (length + 1) / 3 gives n: 29 characters stand for 10 bytes. An empty head compares nothing.
    EXPECT_EQ(hexBytes(data.substr(0, (c.head.size() + 1) / 3)), c.head);
  }
}

// Checks the filler of both rows in a picture with 4-byte pixels, then the separate alpha plane of
// RGB565_A8 for a picture that carries no alpha.
TEST(BootItemCus, RowPaddingRepeatsTheTopLeftValueAndAlphaPlanesStayZeroWithoutAlpha) {
  BootTree tree("", 8);
  tree.dir.write(L"p_Res/boot/p.bmp", bmp3x2());
  ASSERT_EQ(tree.Load(File(Record("R", "p.bmp", "ARGB8888"))), VKT_SUCCESS);
  ASSERT_EQ(tree.item->_CreateResCus(*tree.item->GetRecord(L"R"), tree.dir.file(L"R.cus")), VKT_SUCCESS_REBUILT);
  const std::string data = tree.dir.read(L"R.cus");
  // The rows start at byte 24 and are 16 bytes apart, and the filler follows the 12 pixel bytes,
  // so it lies at 36 and 52. The second row begins with white, yet its filler is the red of the
  // first row.
  for (std::size_t row = 0; row < 2; ++row)
    EXPECT_EQ(hexBytes(data.substr(24 + row * 16 + 12, 4)), "00 00 FF 00") << row;

  BootTree plain;
  plain.dir.write(L"p_Res/boot/p.bmp", bmp3x2());
  ASSERT_EQ(plain.Load(File(Record("R", "p.bmp", "RGB565_A8"))), VKT_SUCCESS);
  ASSERT_EQ(plain.item->_CreateResCus(*plain.item->GetRecord(L"R"), plain.dir.file(L"R.cus")), VKT_SUCCESS_REBUILT);
  const std::string rgb = plain.dir.read(L"R.cus");
  // The two colour rows of 8 bytes end at 40; the alpha plane behind them is two rows of 4 bytes.
  EXPECT_EQ(rgb.substr(24 + 16, 8), std::string(8, '\0'));
  // The lowest bit of header byte 16 is expected to stay clear for a picture without alpha.
  EXPECT_EQ(rgb[16] & 1, 0);
  // Red is F800, green 07E0 and blue 001F, each stored low byte first.
  EXPECT_EQ(hexBytes(rgb.substr(24, 8)), "00 F8 E0 07 1F 00 00 F8");  // red, green, blue, pad = red
}

// Walks through three points of failure, an unknown raw flag, a picture that can't be decoded and
// a missing picture. Besides the error text it matters that no output stays behind, because the
// link takes whatever record file it finds under the record's name.
TEST(BootItemCus, FailuresSetTheBuildErrorTextAndLeaveNoRecordFile) {
  BootTree tree;
  tree.dir.write(L"p_Res/boot/p.bmp", bmp3x2());
  tree.dir.write(L"p_Res/boot/a.gif", "GIF89a");
  // The flag of LOW differs from a known one in case alone, GIF has a valid flag but a file with
  // nothing behind its signature, and the picture of GONE is never written.
  ASSERT_EQ(tree.Load(File(Record("LOW", "p.bmp", "argb8888") + Record("GIF", "a.gif", "ARGB8888") +
                           Record("GONE", "none.bmp"))),
            VKT_SUCCESS);
  struct Case {
    const wchar_t* id;
    std::string text;
  };
  const std::string gif = plat::toUtf8(tree.dir.file(L"p_Res/boot/a.gif"));
  for (const Case& c : {Case{L"LOW", "[Boot]: [LOW] Raw data flag argb8888 not exist.\r\n"},
                        Case{L"GIF", "[Boot]: [GIF] Can't decode image file " + gif + "\r\n"},
                        Case{L"GONE", "[Boot]: [GONE]: Get media file fail.\r\n"}}) {
    const std::wstring out = tree.dir.file(std::wstring(c.id) + L".cus");
    EXPECT_EQ(tree.item->_CreateResCus(*tree.item->GetRecord(c.id), out), VKT_ERR_UNSUCCESSFUL);
    // The whole text is compared, so the line of the record before must be gone: a new failure
    // replaces the text and does not append to it.
    EXPECT_EQ(buildError(), c.text);
    EXPECT_FALSE(plat::exists(out));
  }
}

TEST(BootItemCus, QubmpFormatTurnsABmpIntoASixteenBitBlockWhateverItsFlag) {
  // The build takes the format from VKT.INI and stores it process-wide, so the code in force
  // before is remembered here and put back at the end for the tests that follow.
  const std::uint8_t saved = GetQubmpFormat();
  BootTree tree("[RESOURCE]\r\nQUBMP_FORMAT=ARGB1555\r\n");
  vkt_test::UiMessages messages;
  tree.dir.write(L"p_Res/boot/one.bmp", vkt_test::bmpFile(1, 1, 24, {{255, 255, 255}}));
  // The record asks for ARGB8888, but the expected block holds a 2-byte pixel: with QUBMP_FORMAT
  // set, the raw flag of a BMP is not followed.
  ASSERT_EQ(tree.Load(File(Record("ONE", "one.bmp", "ARGB8888"))), VKT_SUCCESS);
  const auto context = tree.Context();
  ASSERT_EQ(tree.item->GenCus(context.get(), nullptr), VKT_SUCCESS_REBUILT) << buildError();
  // The leading 10 hex is the length 16, made of 14 bytes before the pixel and its 2 bytes. With
  // the 10 header bytes and 4 padding bytes the file has 30. White comes out as 7FFF because the
  // top bit marks transparent pixels and this one is opaque.
  EXPECT_EQ(hexBytes(tree.dir.read(L"cus/ONE.cus")),
            "10 00 00 00 00 00 00 00 01 00 51 55 01 00 01 00 10 09 0E 00 00 00 00 00 FF 7F 00 00 00 00");
  EXPECT_TRUE(messages.Has(L"[ONE]: : Utilize QUBMP format ARGB1555\r\n"));
  // The setter takes a name while the getter gives a code, so the code is mapped back to its name.
  SetQubmpFormat(saved == VKT_QUBMP_ARGB4444 ? L"ARGB4444" : saved == VKT_QUBMP_ARGB1555 ? L"ARGB1555" : L"RGB565");
}

// Checks the offset table of the linked file. After the first 4 bytes stand a count, one higher
// than the number of records, two zero entries and one entry for each record. An enabled record
// needs its file on disk, a disabled one keeps its slot with FF FF FF FF.
TEST(BootItemLink, LayoutOfEntriesAlignmentAndAbsentRecords) {
  struct Case {
    const char* name;
    std::int32_t alignment;
    std::string records;
    std::vector<std::string> files;  // record files written before the link
    std::size_t size;
    std::string table;  // hex of C and the entries
  };
  const std::string disabled = "\t\t<record>\r\n\t\t\t<id>A</id>\r\n";
  const std::vector<Case> cases = {
      {"empty_m4", 4, "", {}, 28, "01 00 00 00 00 00 00 00 00 00 00 00"},
      {"empty_m8", 8, "", {}, 32, "01 00 00 00 00 00 00 00 00 00 00 00"},
      {"one_record", 4, Record("A", "a.bmp"), {"A"}, 72, "02 00 00 00 00 00 00 00 00 00 00 00 08 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootTree tree("", c.alignment);
    ASSERT_EQ(tree.Load(File(c.records)), VKT_SUCCESS);
    plat::createDirectories(tree.dir.file(L"cus"));
    // The link doesn't look into the record files for a valid header: 40 equal bytes are enough to
    // pin sizes and offsets.
    for (const std::string& id : c.files) tree.dir.write(L"cus/" + plat::fromUtf8(id) + L".cus", std::string(40, 'r'));
    const auto context = tree.Context();
    ASSERT_EQ(tree.item->Link(context.get(), tree.dir.file(L"cus/BOOT.CUS")), VKT_SUCCESS_REBUILT);
    const std::string data = tree.dir.read(L"cus/BOOT.CUS");
    EXPECT_EQ(data.size(), c.size);
    // The comparison starts behind the first 4 bytes. The table text is as long as the case needs:
    // 35 characters are 12 bytes, count and two entries, and one record adds 4 more.
    EXPECT_EQ(hexBytes(data.substr(4, (c.table.size() + 1) / 3)), c.table);
  }

  BootTree tree;
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp") + Record("B", "b.bmp"))), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File("\t\t<record flag=\"disable\">\r\n\t\t\t<id>A</id>\r\n\t\t</record>\r\n", true),
                      L"d/project/boot/Logo_delta.xml"),
            VKT_SUCCESS);
  // No file is written for A. The link must still succeed, since A is disabled by the delta file
  // and its slot is filled without reading anything.
  tree.dir.write(L"cus/B.cus", std::string(40, 'b'));
  const auto context = tree.Context();
  ASSERT_EQ(tree.item->Link(context.get(), tree.dir.file(L"cus/BOOT.CUS")), VKT_SUCCESS_REBUILT);
  // Byte 12 is the second zero entry, byte 16 the slot of the disabled A and byte 20 that of B. B
  // gets offset 8, the same as a first record without A before it, so a disabled record takes no
  // room in the data.
  EXPECT_EQ(hexBytes(tree.dir.read(L"cus/BOOT.CUS").substr(12, 12)), "00 00 00 00 FF FF FF FF 08 00 00 00");

  // B is enabled, so a missing record file is now an error and not an empty slot.
  plat::removeFile(tree.dir.file(L"cus/B.cus"));
  vkt_test::UiMessages messages;
  EXPECT_EQ(tree.item->Link(context.get(), tree.dir.file(L"cus/BOOT.CUS")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Boot]: [B] " + tree.dir.file(L"cus") + L"/B.cus cus file not exist."));
}

// Runs the build in sequence on one tree: first build, a second with nothing to do, a third after
// a picture changed, then the clean-up. Each step relies on the files the one before it left in
// the cus folder.
TEST(BootItemBuild, RebuildsOnlyOnChangeAndCleansItsFiles) {
  BootTree tree;
  tree.dir.write(L"p_Res/boot/p.bmp", bmp3x2());
  tree.dir.write(L"p_Res/boot/q.png", "0123456789");
  ASSERT_EQ(tree.Load(File(Record("P", "p.bmp", "ARGB8888") + Record("Q", "q.png"))), VKT_SUCCESS);
  const auto context = tree.Context();
  ASSERT_EQ(tree.item->GenCus(context.get(), nullptr), VKT_SUCCESS_REBUILT) << buildError();
  for (const wchar_t* name : {L"cus/P.cus", L"cus/Q.cus", L"cus/BOOT.CUS"}) EXPECT_TRUE(plat::exists(tree.dir.file(name)));
  const auto built = plat::modificationTime(tree.dir.file(L"cus/BOOT.CUS"));
  EXPECT_EQ(tree.item->GenCus(context.get(), nullptr), VKT_SUCCESS);
  // The equal time stamp shows that the item file wasn't written again, which the return code
  // alone would not prove.
  EXPECT_EQ(plat::modificationTime(tree.dir.file(L"cus/BOOT.CUS")), built);

  // A changed picture is no stale picture.
  tree.dir.write(L"p_Res/boot/q.png", "0123456789AB");
  // Files written in quick succession can get the same time stamp, so the picture is explicitly
  // made newer than what lies in the cus folder; otherwise the rebuild would depend on the clock's
  // resolution.
  vkt_test::makeNewerThan(tree.dir.file(L"p_Res/boot/q.png"), {tree.dir.file(L"cus")});
  EXPECT_EQ(tree.item->GenCus(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  // 8 header bytes and the 12 bytes of the new picture make 20, already a multiple of four, so
  // nothing is added.
  EXPECT_EQ(tree.dir.read(L"cus/Q.cus").size(), 20u);

  EXPECT_EQ(tree.item->CleanCus(context.get()), VKT_SUCCESS);
  for (const wchar_t* name : {L"cus/P.cus", L"cus/Q.cus", L"cus/BOOT.CUS"}) EXPECT_FALSE(plat::exists(tree.dir.file(name)));

  // A second boot item of the category would overwrite the same item file.
  CXBootItem* second = tree.AddItem(L"Second");
  EXPECT_EQ(second->GenCus(context.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(buildError(), "[Boot]: [Second] Only one boot item of a category can be built.\r\n");
}

// In this mode a record marked TRUE is built from its picture, and an unmarked one is linked from
// the record file already present.
TEST(BootItemBuild, Tw3ModeBuildsClientRecordsAndLinksTheOthersAsTheyAre) {
  BootTree tree;
  tree.dir.write(L"p_Res/boot/a.png", "aaaa");
  tree.dir.write(L"p_Res/boot/b.png", "bbbb");
  ASSERT_EQ(tree.Load(File(Record("A", "a.png", "", "TRUE") + Record("B", "b.png", "", ""))), VKT_SUCCESS);
  // B isn't built in this mode but the link still needs its file, so one is put there beforehand.
  // Its text is no valid record file, which makes it easy to see whether it was replaced.
  tree.dir.write(L"cus/B.cus", "old record file");
  CXSolution::SetTW3Mode(true);
  const auto context = tree.Context();
  // The mode is process-wide, so the result is kept and checked after the mode is switched off
  // again; a failed check then can't leave it on for later tests.
  const VKT_RESULT built = tree.item->GenCus(context.get(), nullptr);
  tree.item->CleanCus(context.get());
  CXSolution::SetTW3Mode(false);
  EXPECT_EQ(built, VKT_SUCCESS_REBUILT) << buildError();
  EXPECT_FALSE(plat::exists(tree.dir.file(L"cus/A.cus")));
  // Neither the build nor the clean-up touched B's file: in this mode the clean-up removes what
  // the mode builds and keeps the rest, which could not be produced again.
  EXPECT_EQ(tree.dir.read(L"cus/B.cus"), "old record file");
}

}  // namespace xbootitem_build_test
