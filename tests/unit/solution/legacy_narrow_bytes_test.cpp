// A model file whose bytes are not valid UTF-8 (an overlong form, a
// surrogate, a cut sequence, a Latin-1 byte under the "ascii" declaration)
// is still read as Windows-1252, as older files need, but the open says so
// once for the file, naming it and its first invalid byte; an unchanged
// save leaves it byte for byte, and a save of a change writes those
// characters as references. (Such files used to be read in silence and
// rewritten by the first unchanged save.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_media.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/core/xsolution_root.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

class LegacyNarrowBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
  }
  void TearDown() override { LangCode_clear(); }
  CXSolutionRoot* open() {
    CXSolutionRoot* solution = Solution_createRoot();
    if (Solution_open(solution, dir.file(L"demo/demo.xml")) == VKT_SUCCESS) return solution;
    Solution_close(&solution);
    return nullptr;
  }
  // The lines of the open that name the file as read as Windows-1252.
  static std::vector<std::wstring> notices(const vkt_test::UiMessages& messages, const std::wstring& leaf) {
    std::vector<std::wstring> found;
    for (const std::wstring& line : messages.lines)
      if (line.find(L"Windows-1252") != std::wstring::npos && line.find(leaf) != std::wstring::npos)
        found.push_back(line);
    return found;
  }
  vkt_test::SolutionDir dir;
};

TEST_F(LegacyNarrowBytes, AreNamedOnceAtOpenAndKeptByAnUnchangedSave) {
  struct Case {
    const char* what;
    std::string bytes;  // put into the description of the first image record
  };
  const std::vector<Case> cases = {
      {"an overlong slash", "\xC0\xAF"},
      {"a surrogate", "\xED\xA0\x80"},
      {"a cut sequence", "\xE2\x82"},
      {"a Latin-1 letter", "caf\xE9"},
  };
  const std::wstring file = L"demo/default/Common/project/image/image_list.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::removeTree(dir.file(L"demo"));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    std::string bytes = dir.read(file);
    const std::size_t at = bytes.find("Start-up logo");
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at, c.bytes);
    dir.write(file, bytes);
    std::size_t offset = at;
    while (static_cast<unsigned char>(bytes[offset]) < 0x80) ++offset;
    const auto before = vkt_test::treeContents(dir.file(L"demo"));

    for (int round = 0; round < 2; ++round) {
      vkt_test::UiMessages messages;
      CXSolutionRoot* solution = open();
      ASSERT_NE(solution, nullptr);
      // Once per file and open, though the file is parsed more than once.
      const std::vector<std::wstring> lines = notices(messages, L"image_list.xml");
      ASSERT_EQ(lines.size(), 1u) << "round " << round;
      EXPECT_NE(lines[0].find(L"byte offset " + std::to_wstring(offset)), std::wstring::npos) << plat::toUtf8(lines[0]);
      EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
      Solution_close(&solution);
      EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))),
                std::vector<std::string>{});
    }
  }
}

// An edit of the item writes the whole file again: the characters read as
// Windows-1252 become references beside the edit, nothing else moves.
TEST_F(LegacyNarrowBytes, ASaveOfAChangeWritesTheCharactersAsReferences) {
  vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
  const std::wstring file = L"demo/default/Common/project/image/image_list.xml";
  std::string bytes = dir.read(file);
  bytes.replace(bytes.find("Start-up logo"), 13, "Caf\xE9 logo");
  dir.write(file, bytes);

  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = open();
  ASSERT_NE(solution, nullptr);
  EXPECT_EQ(notices(messages, L"image_list.xml").size(), 1u);
  EXPECT_TRUE(notices(messages, L"melody_list.xml").empty());
  const std::wstring item = L"\\Solution\\default\\Common\\image\\image_list";
  _VKT_IMAGE_SYNCINFO change{};
  change.action = 10;
  plat::copyToField(change.id, 256, L"IMG_SETUP");
  plat::copyToField(change.text1, 256, L"Edited picture");
  plat::copyToField(change.text3, 256, L"1");  // the base side
  ASSERT_EQ(ImageItem_syncRecord(solution, item, std::vector{change}), VKT_SUCCESS);
  EXPECT_EQ(ImageItem_save(solution, item), VKT_SUCCESS);
  Solution_close(&solution);

  std::string expected = bytes;
  expected.replace(expected.find("Caf\xE9"), 4, "Caf&#233;");
  expected.replace(expected.find("Installed picture"), 17, "Edited picture");
  EXPECT_EQ(dir.read(file), expected);
}

}  // namespace
