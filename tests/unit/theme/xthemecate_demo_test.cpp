// The example solution's theme and VDD categories: they open through the
// client, answer the editors' calls, build with the rest of the project,
// refuse a new item whose file exists, and save back without writing a file.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_calls_vdd_theme.h"
#include "client/client_solution.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

class ThemeDemo : public ::testing::Test {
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

TEST_F(ThemeDemo, TheExampleOpensItsThemeAndViewDefinitionItemsAndSavesThemUnchanged) {
  const std::wstring theme = L"\\Solution\\default\\Common\\theme\\rs_list";
  std::vector<std::wstring> themes;
  ASSERT_EQ(ThemeItem_getThemeList(solution, theme, themes), VKT_SUCCESS);
  EXPECT_EQ(themes, std::vector<std::wstring>{L"default"});
  std::vector<std::wstring> ids;
  ASSERT_EQ(ThemeItem_getRecordList(solution, theme, L"", ids), VKT_SUCCESS);
  EXPECT_EQ(ids, std::vector<std::wstring>{L"RS_DEMO_MAIN"});
  ids.clear();
  ASSERT_EQ(VDDItem_getList(solution, L"\\Solution\\default\\Common\\vdd\\vdf_list", ids), VKT_SUCCESS);
  EXPECT_EQ(ids, std::vector<std::wstring>{L"VDD_DEMO_MAIN"});
  std::deque<std::wstring> paths;
  ASSERT_EQ(ThemeCate_getIncPath(solution, L"\\Solution\\default\\Common\\theme", paths), VKT_SUCCESS);
  EXPECT_TRUE(paths.empty());

  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{})
      << dir.read(L"demo/default/Common/project/Themes.xml");
}

TEST_F(ThemeDemo, ANewItemWhoseFileExistsAnswersExists) {
  const std::wstring cate = L"\\Solution\\default\\Common\\theme";
  EXPECT_EQ(ThemeCate_newItem(solution, cate, L"extra", L"ID", L"a.rs", L"a.h"), VKT_ERR_UNSUCCESSFUL);
  const std::wstring stray = dir.write(L"demo/default/Common/global/theme/extra.xml", "x");
  vkt_test::UiMessages messages;
  EXPECT_EQ(ThemeCate_newItem(solution, cate, L"extra", L"ID", L"a.rs", L"a.h"), VKT_ERR_EXISTS);
  EXPECT_TRUE(messages.Has(L"[Error]: Create " + cate + L"\\extra fail! The file " + stray +
                           L" exists already and is not overwritten."));
  EXPECT_EQ(dir.read(L"demo/default/Common/global/theme/extra.xml"), "x");
}

TEST_F(ThemeDemo, TheProjectBuildsItsThemeDataThroughTheCompilerAndLinksIt) {
  auto request = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(request.get(), 0, sizeof(*request));
  request->command = 0x03000003;
  plat::copyToField(request->nodePath, 260, L"\\Solution\\default\\Common");
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
  std::memset(context.get(), 0, sizeof(*context));
  context->buildFlag = 1;
  context->link = 1;
  plat::copyToField(context->melodyCusName, 512, L"MELODY.CUS");
  std::memcpy(request->args, context.get(), sizeof(*context));
  auto build = [&] {
    const VKT_RESULT built = solution->ExcueteCMD(request.get(), nullptr, 0);
    std::string log;
    for (const auto& line : messages.lines) log += plat::toUtf8(line);
    EXPECT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT) << log;
  };
  build();
  // The view definitions build too: the example's record is guarded by an
  // option the example does not define, so the header counts none.
  EXPECT_TRUE(messages.Has(L"[VDD_DEMO_MAIN]: : Skip Generate cus file. Compile option not match."));
  std::wstring vdfHeader;
  for (const auto& entry : fs::recursive_directory_iterator(plat::toUtf8(dir.file(L"demo"))))
    if (entry.path().filename() == "vdf_data.h") vdfHeader = plat::fromUtf8(entry.path().string());
  ASSERT_FALSE(vdfHeader.empty());
  std::string header;
  ASSERT_TRUE(plat::readFile(vdfHeader, header));
  EXPECT_NE(header.find("#define VKT_VDD_DATA_NUM 0\n"), std::string::npos) << header;
  // The record data file and the item data file pin the 32-bit layout the
  // generated program writes, as the example's RS source declares it.
  std::wstring themeCus;
  for (const auto& entry : fs::recursive_directory_iterator(plat::toUtf8(dir.file(L"demo"))))
    if (entry.path().filename() == "THEME.CUS") themeCus = plat::fromUtf8(entry.path().string());
  ASSERT_FALSE(themeCus.empty());
  std::string golden;
  ASSERT_TRUE(plat::readFile(vkt_test::fixturesDir() + L"/theme/demo_THEME.CUS", golden));
  std::string built;
  ASSERT_TRUE(plat::readFile(themeCus, built));
  EXPECT_EQ(built, golden);

  // Nothing changed: the record is up to date and the item data file stays.
  messages.lines.clear();
  const auto before = vkt_test::snapshot(dir.file(L"demo"));
  build();
  EXPECT_TRUE(messages.Has(L"[RS_DEMO_MAIN]: : The file is updated now."));
  for (const std::string& changed : vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))))
    EXPECT_EQ(changed.find("THEME"), std::string::npos) << changed;
}

// The customer project Gold\Common has no RS or VDF category file of its
// own: it reads default\Common's Themes.xml and VDFs.xml into copies of its
// own. A list changed through either copy reaches the shared file at Save
// All and stays there through later saves: the copy nobody changed never
// lays its old text over the file.
TEST_F(ThemeDemo, AnEditThroughEitherCopyOfASharedCategoryFileIsKept) {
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
    // Sent to the copy itself, past its customer project, which would give
    // the edit a customize file of its own: a copy of a shared file still
    // takes what a base editor's follow-up hands it.
    CXResBase* copy = root->FindNode(c.editedCate);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(c.set(copy, c.editedCate, paths), VKT_SUCCESS);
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
    ASSERT_EQ(c.set(copy, c.editedCate, {}), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
    EXPECT_EQ(dir.read(c.file), before);
  }
}

}  // namespace
