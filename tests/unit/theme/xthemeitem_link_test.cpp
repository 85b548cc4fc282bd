// The theme item link: record data files gathered into the item data file,
// byte for byte, the size pass, the entry rule of records whose options do
// not hold, and the failures that leave the item data file unwritten.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "model/theme/xthemeitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/hex_bytes.h"
#include "support/solution_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

using vkt_test::hexBytes;

// A record data file: key, the 4 bytes the linker fills, the window table and
// each window's bytes with their S mod 4 padding.
std::string recordData(std::uint16_t key, const std::vector<std::pair<std::uint16_t, std::string>>& windows) {
  std::string out;
  // Writes the low byte first, so put(10, 4) gives 0A 00 00 00.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(key, 2);
  put(0, 4);
  // The key, the filled field and this count take 8 bytes and each table entry 6, so one window of
  // ten bytes makes a file of 8 + 6 + 10 + 2 = 26 bytes.
  put(static_cast<std::uint32_t>(windows.size()), 2);
  for (const auto& [windowKey, bytes] : windows) {
    put(windowKey, 2);
    put(static_cast<std::uint32_t>(bytes.size()), 4);
  }
  // A second loop, since the whole table stands before the first window's bytes. The padding is
  // the size mod 4, not the gap to the next multiple of 4: a window of 3 bytes gets 3 zeros, one
  // of 1 byte gets 1 and one of 4 gets none.
  for (const auto& [windowKey, bytes] : windows) out += bytes + std::string(bytes.size() % 4, '\0');
  return out;
}

// Fixture for linking one item in a folder of its own. load() writes and loads the item file, a
// test then puts record data files into out/THEME under their record IDs, and Link() joins them.
// The item gets files by address, so files is declared before it and outlives it.
class ThemeLink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&files, 0, sizeof files);
    plat::copyToField(files.baseFolder, 1024, dir.file(L"prj"));
    context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(L"\\Solution\\default\\Common"));
    plat::copyToField(context->projectCusFolder, 512, dir.file(L"out"));
  }
  void load(const std::string& lists, bool customize = false) {
    const std::wstring file = dir.write(L"prj/project/theme/rs_list.xml", vkt_test::themeItemFile(lists));
    item = std::make_unique<CXThemeItem>(L"\\Solution\\default\\Common\\theme\\rs_list", &files);
    ASSERT_EQ(item->Load(file), VKT_SUCCESS);
    // Naming a customize file is enough for the entry rule to treat the item as a customize item;
    // the file holds no lists and is not loaded.
    if (customize) item->SetDeltaFile(dir.write(L"cust/project/theme/rs_list.xml", vkt_test::themeItemFile("", true)));
  }
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
  _VKT_FILE_CONTEXT files;
  std::unique_ptr<_VKT_BUILD_CONTEXT> context;
  std::unique_ptr<CXThemeItem> item;
};

TEST_F(ThemeLink, TheItemDataFileFollowsTheRecordDataFilesAndTheEntryRule) {
  const std::string one = vkt_test::themeRecordList("default", "true", vkt_test::themeRecord("A", ".\\rs", "a.rs"));
  const std::string optioned = vkt_test::themeRecordList(
      "default", "true", vkt_test::themeRecord("A", ".\\rs", "a.rs", "", "", {"NOT_DEFINED_OPTION"}));
  struct Case {
    const char* name;
    std::string lists;
    bool customize;
    std::uint32_t word8;
    // The size pass's total, which leaves out the zero bytes put before the window data: 38 in the
    // first case against 40 bytes written.
    std::uint32_t counted;
    // When the options fail, a customize item keeps the record's key with FF FF FF FF as its
    // offset, 4 + 6 + 2 + 6 = 18 bytes. In a base item, or with the context word set, the record
    // is dropped and the group's count is 0, which makes 12.
    std::string expected;
  } cases[] = {
      // One window of 10 bytes: 2 zero bytes put the data at offset 28.
      {"one record", one, false, 0, 38,
       "01 00 00 00 01 00 04 00 00 00 01 00 01 01 04 00 00 00 01 00 01 00 06 00 00 00 00 00 "
       "01 02 03 04 05 06 07 08 09 0A 00 00"},
      {"no groups", "", false, 0, 4, "00 00 00 00"},
      {"options fail in a customize item", optioned, true, 0, 18,
       "01 00 00 00 01 00 04 00 00 00 01 00 01 01 FF FF FF FF"},
      {"options fail in a base item", optioned, false, 0, 12, "01 00 00 00 01 00 04 00 00 00 00 00"},
      {"options fail with the context word set", optioned, true, 1, 12, "01 00 00 00 01 00 04 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.lists, c.customize);
    context->defaultProjects = c.word8;
    // The data file is there in every case, so a record missing from the output was left out by
    // its options and not for want of data.
    dir.write(L"out/THEME/A.cus", recordData(0x0101, {{1, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A"}}));
    std::uint32_t total = 0;
    std::uint32_t records = 0;
    std::vector<std::uint32_t> counts;
    ASSERT_EQ(item->_getAllResCusSize(context.get(), total, records, counts), VKT_SUCCESS);
    EXPECT_EQ(total, c.counted);
    ASSERT_EQ(item->Link(context.get(), dir.file(L"out/THEME.CUS")), VKT_SUCCESS_REBUILT);
    EXPECT_EQ(hexBytes(dir.read(L"out/THEME.CUS")), c.expected);
  }
}

TEST_F(ThemeLink, WindowsOfTwoRecordsAndOddSizesPointAtTheirFirstBytes) {
  // The group "night" has no records and build "false", and still gets its entry in the group
  // table.
  load(vkt_test::themeRecordList("default", "true",
                                 vkt_test::themeRecord("A", "", "a.rs") + vkt_test::themeRecord("B", "", "b.rs")) +
       vkt_test::themeRecordList("night", "false", ""));
  dir.write(L"out/THEME/A.cus", recordData(0x0A0A, {{1, "\x11\x12\x13"}}));
  dir.write(L"out/THEME/B.cus", recordData(0x0B0B, {{2, "\x21\x22"}, {3, "\x31"}}));
  ASSERT_EQ(item->Link(context.get(), dir.file(L"out/THEME.CUS")), VKT_SUCCESS_REBUILT);
  // Groups "default" then "night"; the window data starts at 52 (no zero
  // bytes); A's window takes 3 + 3 bytes, B's 2 + 2 and 1 + 1; the empty
  // group's block is its count alone.
  EXPECT_EQ(hexBytes(dir.read(L"out/THEME.CUS")),
            "02 00 00 00 "
            "01 00 0A 00 00 00 02 00 34 00 00 00 "
            "02 00 0A 0A 0A 00 00 00 0B 0B 0C 00 00 00 "
            "01 00 01 00 12 00 00 00 "
            "02 00 02 00 10 00 00 00 03 00 0E 00 00 00 "
            "11 12 13 00 00 00 21 22 00 00 31 00 "
            "00 00");
}

TEST_F(ThemeLink, FailuresPostTheirLineAndWriteNothing) {
  load(vkt_test::themeRecordList("default", "true", vkt_test::themeRecord("A", "", "a.rs")));
  // A missing record data file fails the size pass.
  EXPECT_EQ(item->Link(context.get(), dir.file(L"out/THEME.CUS")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[A]: File " + dir.file(L"out/THEME/A.cus") + L" not exist.\r\n"));
  EXPECT_FALSE(plat::exists(dir.file(L"out/THEME.CUS")));

  // A data file that grows between the passes.
  dir.write(L"out/THEME/A.cus", recordData(0x0101, {{1, "\x01\x02"}}));
  std::uint32_t total = 0;
  std::uint32_t records = 0;
  std::vector<std::uint32_t> counts;
  ASSERT_EQ(item->_getAllResCusSize(context.get(), total, records, counts), VKT_SUCCESS);
  // The window grows from 2 + 2 to 6 + 2 bytes, 4 more than the size pass counted.
  dir.write(L"out/THEME/A.cus", recordData(0x0101, {{1, "\x01\x02\x03\x04\x05\x06"}}));
  std::string bytes;
  std::uint32_t length = total;
  EXPECT_EQ(item->_FillResCusData(context.get(), bytes, length, counts), VKT_ERR_LENGTH_MISMATCH);

  // A data file shorter than the windows it announces.
  dir.write(L"out/THEME/A.cus", recordData(0x0101, {{1, "\x01\x02\x03\x04"}}).substr(0, 16));
  // The 16 bytes kept are the 8 of the head, the 6 of the table entry and 2 of the 4 window bytes
  // announced.
  EXPECT_EQ(item->Link(context.get(), dir.file(L"out/THEME.CUS")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[RS]:rs_list, fill cus data fail while linking.\r\n"));
  EXPECT_FALSE(plat::exists(dir.file(L"out/THEME.CUS")));

  // No file name.
  EXPECT_EQ(item->Link(context.get(), L""), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[RS]: [rs_list]: Null file name for link.");
  // The error text belongs to the class and not to the item, so it would outlast this test.
  CXResBase::SetBuildErrorText(nullptr);
}

TEST_F(ThemeLink, TheSizeLineReportsTheFirstRecordsDataFile) {
  load(vkt_test::themeRecordList("b", "true", vkt_test::themeRecord("Z", "", "z.rs")) +
       vkt_test::themeRecordList("a", "true", vkt_test::themeRecord("Y", "", "y.rs") +
                                                  vkt_test::themeRecord("X", "", "x.rs")));
  dir.write(L"out/THEME/X.cus", std::string(7, 'x'));
  dir.write(L"out/THEME/Y.cus", std::string(9, 'y'));
  std::ostringstream stream;
  EXPECT_EQ(item->GenReportCusSize(stream, dir.file(L"out")), VKT_SUCCESS);
  // The 7 is the size of X.cus: theme "a" goes before "b" although the file lists it later, and X
  // goes before Y within it. One line stands for the whole item.
  EXPECT_EQ(stream.str(), "default,Common,rs,rs_list,7\n");
}

}  // namespace
