// The project link: the 8-byte header with its block count, the blocks
// with their padding, the build-information block of the global project,
// and that a failing link never damages the file it would replace.
#include <gtest/gtest.h>

#include "model/solution/xcategory_factory.h"
#include "project_build_support.h"
#include "project_test_support.h"

namespace {

using pbuild_test::makeContext;
using pbuild_test::RecordingCate;

// Takes ints so that byte values above 127 can stand in a brace list without narrowing errors.
// Zero bytes survive because the string grows by push_back and is never read as a C string.
std::string bytesOf(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetContextFile(fx.sol + L"/default/P/P.xml");
    project.SetBaseFile(fx.sol + L"/default/P/P.xml");
    folder = fx.sol + L"/out";
    plat::createDirectories(folder);
  }
  std::string linked(const std::wstring& name = L"P.CUS") { return fx.read(L"out/" + name); }
  // A failed ASSERT here leaves only this helper, not the calling test, which then goes on with
  // the alignment it had.
  void setting(const std::string& text) {
    ASSERT_EQ(project._LoadxBaseProjectSetting(fx.write(L"default/P/setting.ini", text)), VKT_SUCCESS);
  }

  // Must stay ahead of project, which takes the address of its context: members are destroyed in
  // reverse, so the context outlives the project.
  prj_test::SolutionFixture fx;
  CXProject project{2, L"\\Solution\\default\\P", &fx.context};
  std::wstring folder;
};

// Byte 5 is the block count. It is 1 here although no block follows: the build information is
// counted even in a project that does not write it.
TEST_F(LinkTest, ProjectWithoutCategoriesIsTheHeaderAlone) {
  auto context = makeContext(folder);
  ASSERT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
  EXPECT_EQ(linked(), bytesOf({0x57, 0x43, 0x01, 0x00, 0x02, 0x01, 0x00, 0x00}));
}

// The stored length is the part's size rounded up to a multiple of the alignment, 4 unless the
// setting file says otherwise: 19 becomes 20, or 24 with SIZE=8, while 0 and 8 already fit and
// gain nothing.
TEST_F(LinkTest, BlockLengthIsPaddedToTheAlignment) {
  struct Case {
    std::string ini;
    std::size_t size;
    std::uint32_t length;
  };
  const Case cases[] = {{"", 19, 20}, {"[CUS_ALIGNMENT]\r\nSIZE=8\r\n", 19, 24}, {"", 0, 0}, {"", 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini + std::to_string(c.size));
    setting(c.ini);
    auto context = makeContext(folder);
    auto* plmn = new RecordingCate(project, VKT_CATE_PLMN, nullptr, c.size);
    project.AttachCategory(plmn);
    // Link reads the part from disk, so the category has to be built into the folder first.
    plmn->BuildAll(context.get(), nullptr);
    ASSERT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
    const std::string file = linked();
    ASSERT_EQ(file.size(), 8 + 16 + c.length);
    EXPECT_EQ(static_cast<unsigned char>(file[5]), 2);  // one category + build information
    // The block starts right after the 8-byte file header. Its own header takes 16 bytes, with the
    // block kind, 9 for PLMN, at offset 6.
    EXPECT_EQ(file.substr(8, 8), bytesOf({0x57, 0x43, 16, 0, 0, 0, 9, 0}));
    std::uint32_t length = 0;
    // The length stands 12 bytes into the block, at 8 + 12 = 20, and memcpy reads it in the host's
    // byte order. It includes the padding, which the last check expects to be zero bytes.
    std::memcpy(&length, file.data() + 20, 4);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(file.substr(24, c.size), std::string(c.size, 'x'));
    EXPECT_EQ(file.substr(24 + c.size), std::string(c.length - c.size, '\0'));
    // The project lives through all rounds, so this category must go before the next round
    // attaches another of the same type.
    project.RemoveCategory(plmn->GetFullName());
  }
}

// Neither category is built, and the link still succeeds: a kind without a block needs no part on
// disk.
TEST_F(LinkTest, BlocklessKindsCountButWriteNoBlock) {
  auto context = makeContext(folder);
  project.AttachCategory(new RecordingCate(project, VKT_CATE_MENU, nullptr));
  project.AttachCategory(new RecordingCate(project, VKT_CATE_SETTING, nullptr));
  ASSERT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
  // The count the firmware reads: two categories plus the build information.
  EXPECT_EQ(linked(), bytesOf({0x57, 0x43, 0x01, 0x00, 0x02, 0x03, 0x00, 0x00}));
}

// The kind rows' link column is what the link writes: with a category of
// every kind, the blocks stand in the rows' order with the rows' kinds.
TEST_F(LinkTest, EveryKindWritesTheBlockOfItsRowInTheRowsOrder) {
  auto context = makeContext(folder);
  for (const XCateKind& kind : XCateKinds()) {
    auto* category = new RecordingCate(project, kind.type, nullptr, 4);
    project.AttachCategory(category);
    category->BuildAll(context.get(), nullptr);
  }
  ASSERT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
  const std::string file = linked();
  std::vector<int> written;
  // Steps from block to block by 16 header bytes plus the stored length. With 4-byte parts the
  // blocks start at 8, 28, 48 and so on; the condition stops the walk before it reads past the
  // last whole header.
  for (std::size_t at = 8; at + 16 <= file.size();) {
    written.push_back(static_cast<unsigned char>(file[at + 6]));
    std::uint32_t length = 0;
    std::memcpy(&length, file.data() + at + 12, 4);
    at += 16 + length;
  }
  // Comparing with the table shows that the link follows it; the literal list further down also
  // catches a change to the table itself.
  std::vector<int> rows;
  for (const XCateKind* kind : XCateLinkOrder()) rows.push_back(kind->link.block);
  EXPECT_EQ(written, rows);
  // The firmware's order: boot, melody, string table, view definitions,
  // PLMN, font, IME, handwriting, third party, theme (no image block).
  EXPECT_EQ(written, (std::vector<int>{14, 6, 4, 7, 9, 11, 12, 13, 15, 10}));
}

TEST_F(LinkTest, FailingLinkLeavesThePreviousFileWhole) {
  auto context = makeContext(folder);
  auto* plmn = new RecordingCate(project, VKT_CATE_PLMN, nullptr, 5);
  project.AttachCategory(plmn);
  plmn->BuildAll(context.get(), nullptr);
  ASSERT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
  const std::string good = linked();

  prj_test::Capture capture;
  // The built part is still on disk, so this failure comes from the context alone.
  context->link = 0;
  EXPECT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(linked(), good);

  // Set to 1 again so that the removed part is what makes the second link fail.
  context->link = 1;
  plat::removeFile(folder + L"/plmn.cus");
  EXPECT_EQ(project.Link(context.get(), nullptr, nullptr), VKT_ERR_UNSUCCESSFUL);
  // A missing part names its category and asks for the build first.
  EXPECT_TRUE(capture.saw(L"The plmn category's " + folder + L"/plmn.cus is missing: build the project before linking it."));
  EXPECT_EQ(linked(), good);
}

// With a pack name the link leaves two equal files, and the out parameter names the pack's file,
// not the title's.
TEST_F(LinkTest, PackNameIsWrittenAndCopiedToTheTitle) {
  auto context = makeContext(folder);
  std::wstring out;
  ASSERT_EQ(project.Link(context.get(), L"LP_A", &out), VKT_SUCCESS);
  EXPECT_EQ(out, folder + L"/LP_A.CUS");
  EXPECT_EQ(linked(L"LP_A.CUS"), linked(L"P.CUS"));
}

// Each byte's hex digits are parsed as octal up to the first digit that is not octal: 0x17 gives
// 15, 0x1A gives 1, 0x9F gives 0. The decimal time digits go the same way, so 17:09:59 gives 15, 0
// and 5. Byte 9 is the sum of those three, 20, and leaves the address out, which is why a null
// address does not change it.
TEST(BuildInfo, AddressAndTimeDigitsAreReadInBaseEight) {
  const std::uint8_t address[6] = {0x17, 0x1A, 0x9F, 0x00, 0x77, 0x80};
  std::tm time{};
  time.tm_hour = 17;
  time.tm_min = 9;
  time.tm_sec = 59;
  const auto info = CXProject::MakeBuildInfo(address, time);
  const std::array<std::uint8_t, 19> expected = {15, 1, 0, 0, 63, 0, 15, 0, 5, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(info, expected);
  const auto none = CXProject::MakeBuildInfo(nullptr, time);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(none[9], 20);
}

TEST(BuildInfo, GlobalProjectWritesTheInjectedStampAndWarnsWithoutAdapter) {
  prj_test::SolutionFixture fx;
  CXProject global{0, L"\\Solution\\system\\global", &fx.context};
  global.SetContextFile(fx.sol + L"/system/global/global.xml");
  global.SetBaseFile(fx.sol + L"/system/global/global.xml");
  std::tm time{};
  time.tm_hour = 10;
  time.tm_min = 20;
  time.tm_sec = 30;
  // The sources are static and so shared by every project in the process. An address source that
  // fails costs only a warning: the link succeeds and the six address bytes stay zero.
  CXProject::SetBuildInfoSourcesForTesting(
      [](std::array<std::uint8_t, 6>& a, std::wstring& error) {
        error = L"No adapter (NIC) information exists for the local computer.";
        return false;
      },
      [time] { return time; });
  prj_test::Capture capture;
  auto context = makeContext(fx.sol + L"/out");
  ASSERT_EQ(global.Link(context.get(), nullptr, nullptr), VKT_SUCCESS);
  CXProject::SetBuildInfoSourcesForTesting({}, {});
  EXPECT_TRUE(capture.saw(L"No adapter (NIC) information exists for the local computer."));
  const std::string file = fx.read(L"out/global.CUS");
  // The 19 bytes of build information are padded to 20 by the default alignment of 4.
  ASSERT_EQ(file.size(), 8u + 16 + 20);
  EXPECT_EQ(file.substr(8, 8), bytesOf({0x57, 0x43, 16, 0, 0, 0, 3, 0}));
  // 10:20:30 read as octal digits gives 8, 16 and 24, and their sum is 48.
  EXPECT_EQ(file.substr(24, 10), bytesOf({0, 0, 0, 0, 0, 0, 8, 16, 24, 48}));
}

}  // namespace
