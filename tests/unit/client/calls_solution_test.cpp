// The solution, group, project and base calls end to end against the model:
// the example solution opened from a temporary copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/client.h"
#include "client/client_calls_base.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary copy of the example solution, opened in SetUp and closed in
// TearDown. GoogleTest runs TearDown even when an ASSERT in SetUp has failed, so the close also
// follows a failed create or open.
class DemoSolution : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write(L"VKT.INI", "[FEATURE]\r\nSORT_RESOURCE=0\r\n");
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    solution = Solution_create();
    ASSERT_NE(solution, nullptr);
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  }
  void TearDown() override {
    // Solution_close takes the address of a root pointer, and a CXSolution** does not convert to a
    // CXSolutionRoot**, hence the local. Whatever the call writes back lands in this local, and
    // the member solution keeps its old value.
    CXSolutionRoot* root = solution;
    Solution_close(&root);
  }

  vkt_test::TempDir dir;
  // Must stay declared after dir: its initializer reads dir.path(), and members are destroyed in
  // reverse order, so the scope ends before the directory does.
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolution* solution = nullptr;
};

std::vector<std::wstring> names(const std::vector<_VKT_NODE_INFO>& nodes) {
  std::vector<std::wstring> out;
  for (const auto& n : nodes) out.push_back(plat::fromField(n.fullName, 260));
  return out;
}

TEST_F(DemoSolution, ChildrenAndNodeInformation) {
  // The one blank element would show up as a fourth name in the comparison if the call appended
  // instead of replacing.
  std::vector<_VKT_NODE_INFO> groups(1);  // emptied first
  ASSERT_EQ(Base_getChildrenInfo(solution, L"\\Solution", 1, 0, groups), VKT_SUCCESS);
  EXPECT_EQ(names(groups),
            (std::vector<std::wstring>{L"\\Solution\\system", L"\\Solution\\default", L"\\Solution\\Gold"}));

  // The same three groups seen above, with system and default left out.
  std::vector<std::wstring> customer;
  ASSERT_EQ(Solution_getChildrenName_Customer(solution, customer), VKT_SUCCESS);
  EXPECT_EQ(customer, std::vector<std::wstring>{L"Gold"});
  std::vector<std::wstring> projects;
  ASSERT_EQ(ResGroup_getChildrenName(solution, L"\\Solution\\default", projects), VKT_SUCCESS);
  EXPECT_EQ(projects, (std::vector<std::wstring>{L"Common", L"Phone"}));

  _VKT_NODE_INFO info{};
  ASSERT_EQ(Solution_getInfo(solution, info), VKT_SUCCESS);
  EXPECT_EQ(info.level, VKT_LEVEL_SOLUTION);
  ASSERT_EQ(ResGroup_getInfo(solution, L"\\Solution\\Gold", info), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(info.fullName, 260), L"\\Solution\\Gold");
  ASSERT_EQ(Project_getInfo(solution, info, L"\\Solution\\Gold\\Common"), VKT_SUCCESS);
  EXPECT_EQ(info.level, VKT_LEVEL_PROJECT);
  EXPECT_EQ(info.hasDelta, 1);
  ASSERT_EQ(Project_getInfo(solution, info), VKT_SUCCESS);  // the global project
  EXPECT_EQ(plat::fromField(info.fullName, 260), L"\\Solution\\system\\global");

  CXResBase* object = nullptr;
  ASSERT_EQ(Base_getObjectPointer(solution, object, L"\\Solution"), VKT_SUCCESS);
  EXPECT_EQ(object, solution);
}

TEST_F(DemoSolution, SaveAllKeepsAnUnchangedTree) {
  // The text is read before both saves and compared after both, so either one rewriting the file
  // differently fails the test.
  const std::string before = dir.read(L"demo/demo.xml");
  EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  EXPECT_EQ(Base_save(solution, L"\\Solution\\system\\global"), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"demo/demo.xml"), before);
  // A category path gives a word no node of that level answers.
  EXPECT_EQ(Base_save(solution, L"\\Solution\\system\\global\\lang"), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(DemoSolution, FoldersAndContexts) {
  std::wstring folder;
  ASSERT_EQ(Base_getFolder(solution, L"\\Solution\\default", folder), VKT_SUCCESS);
  EXPECT_TRUE(plat::isDirectory(folder)) << folder;

  _VKT_FILE_CONTEXT context{};
  ASSERT_EQ(Base_getContext(solution, context), VKT_SUCCESS);  // the global project
  EXPECT_FALSE(plat::fromField(context.baseTitle, 260).empty());
  // Both structs start zeroed, so bytes that neither call writes still compare equal in the
  // memcmp.
  _VKT_FILE_CONTEXT same{};
  ASSERT_EQ(Project_getContext(solution, same), VKT_SUCCESS);
  EXPECT_EQ(std::memcmp(&context, &same, sizeof context), 0);

  std::wstring langPackDir;
  // The folder name is streamed into the failure message, because the temporary path differs from
  // run to run.
  ASSERT_EQ(Solution_getLangPackDir(solution, Side::Base, langPackDir), VKT_SUCCESS);
  EXPECT_NE(langPackDir.find(L"lang_pack"), std::wstring::npos) << langPackDir;
}

}  // namespace
