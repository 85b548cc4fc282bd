// The example's customer project Gold\Common has no RS or VDF category file
// of its own: it reads default\Common's Themes.xml and VDFs.xml into copies
// of its own. A list changed through either copy reaches the shared file at
// Save All, and stays there through later saves: the copy nobody changed
// never lays its old text over the file.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

class SharedBaseCateSave : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override {
    if (solution) Solution_close(&solution);
  }
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
};

TEST_F(SharedBaseCateSave, AnEditThroughEitherCopyOfASharedCategoryFileIsKept) {
  using Setter = VKT_RESULT (*)(CXResBase*, std::wstring_view, const std::deque<std::wstring>&);
  struct Case {
    const char* what;
    Setter set;
    const wchar_t* editedCate;  // the copy the edit goes through
    const wchar_t* file;        // the file both copies read
    const wchar_t* value;
  } cases[] = {
      {"RS, default's copy", &ThemeCate_setIncPath, L"\\Solution\\default\\Common\\theme",
       L"demo/default/Common/project/Themes.xml", L"rs_inc1"},
      {"RS, Gold's copy", &ThemeCate_setIncPath, L"\\Solution\\Gold\\Common\\theme",
       L"demo/default/Common/project/Themes.xml", L"rs_inc2"},
      {"VDF, default's copy", &VDDCate_setIncPath, L"\\Solution\\default\\Common\\vdd",
       L"demo/default/Common/project/VDFs.xml", L"vdf_inc1"},
  };
  CXResBase* root = Solution_rootNode(solution);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = dir.read(c.file);
    const std::deque<std::wstring> paths{c.value};
    ASSERT_EQ(c.set(root, c.editedCate, paths), VKT_SUCCESS);
    const std::string item = "\t\t<item>" + plat::toUtf8(paths.front()) + "</item>\r\n";
    // Twice: a second Save All must not put the other copy's text back.
    for (int save = 0; save < 2; ++save) {
      ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
      const std::string after = dir.read(c.file);
      EXPECT_NE(after.find("\t<incpath_list>\r\n" + item + "\t</incpath_list>"), std::string::npos) << after;
      std::string expected = before;
      expected.insert(expected.find("\t<incpath_list>\r\n") + 17, item);
      EXPECT_EQ(after, expected);
    }
    // Back to the empty list for the next row.
    ASSERT_EQ(c.set(root, c.editedCate, {}), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
    EXPECT_EQ(dir.read(c.file), before);
  }
}

}  // namespace
