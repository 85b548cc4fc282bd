// A new string table's file is written when the table is made, so the
// category's file names it from then on: no save the user declines later can
// leave a table file that nothing lists. When the category's file cannot be
// written, the new table and its file are taken back.
#include <gtest/gtest.h>

#include <string>

#include "client/client.h"
#include "client/client_calls_lang.h"
#include "client/client_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace {

const std::wstring kLang = L"\\Solution\\system\\global\\lang";

class NewTableListed : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    root = Solution_rootNode(solution);
  }
  void TearDown() override {
    plat::setWriteFaultForTesting({});
    if (solution) Solution_close(&solution);
  }
  vkt_test::SolutionDir dir;
  CXSolutionRoot* solution = nullptr;
  CXResBase* root = nullptr;
};

TEST_F(NewTableListed, TheCategoryFileListsTheNewTableAtOnce) {
  const std::string line = "<item type=\"common\" native=\"false\">FRENCH</item>";
  ASSERT_EQ(dir.read(L"demo/system/global_Res/lang.xml").find(line), std::string::npos);
  ASSERT_EQ(LangCate_newItemCommon(root, kLang, L"FRENCH", L"0x040C"), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(dir.file(L"demo/system/global_Res/lang/FRENCH.xml")));
  EXPECT_NE(dir.read(L"demo/system/global_Res/lang.xml").find(line), std::string::npos);

  // Opened again without a save, the solution has the table.
  Solution_close(&solution);
  solution = Solution_createRoot();
  ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  std::wstring code;
  ASSERT_EQ(LangItem_getLangCode(Solution_rootNode(solution), kLang + L"\\FRENCH", code), VKT_SUCCESS);
  EXPECT_EQ(code, L"0x040C");
}

TEST_F(NewTableListed, ACategoryFileThatCannotBeWrittenTakesTheNewTableBack) {
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"global_Res/lang.xml"); });
  EXPECT_TRUE(VKT_FAILED(LangCate_newItemCommon(root, kLang, L"FRENCH", L"0x040C")));
  plat::setWriteFaultForTesting({});
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))).empty());
  std::wstring file;
  EXPECT_TRUE(VKT_FAILED(LangItem_getFilePath(root, kLang + L"\\FRENCH", file)));
  // Nothing is left in the way of a second try.
  EXPECT_EQ(LangCate_newItemCommon(root, kLang, L"FRENCH", L"0x040C"), VKT_SUCCESS);
}

}  // namespace
