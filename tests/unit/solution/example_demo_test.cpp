// The example solution under examples/demo: it opens through the client
// core, has the tree the example promises, and saves back unchanged.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/client.h"
#include "client/client_solution.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

// Opens a private copy of the example solution and checks both what is loaded and what a save
// writes back. SetUp makes a new copy for each test, so a test may save or edit freely. One test
// goes through the Solution_ calls and compares the tree, the node records and the language packs;
// the other drives CXSolution directly and compares snapshots of the folder around each save. Both
// find nodes through static CXSolution lookups, which need a solution to be open first.
class ExampleDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyExampleSolution(plat::toUtf8(folder.file(L"demo")));
    file = folder.file(L"demo/demo.xml");
  }
  std::vector<std::wstring> childNames(CXResBase& node) {
    std::vector<std::wstring> names;
    node.GetChildNameList(names);
    return names;
  }
  vkt_test::SolutionDir folder;
  std::wstring file;
};

TEST_F(ExampleDemo, OpensWithItsGroupsInLoadOrder) {
  vkt_test::UiMessages messages;
  CXSolution* solution = Solution_create();
  ASSERT_NE(solution, nullptr);
  // Solution_close takes the address of a CXSolutionRoot pointer and nulls it, and the address of
  // a CXSolution pointer would not convert to that, hence this second pointer. The close does not
  // touch the variable solution, so nothing may go through it afterwards.
  CXSolutionRoot* root = solution;
  ASSERT_EQ(Solution_open(root, file), VKT_SUCCESS) << (messages.lines.empty() ? L"" : messages.lines.back());
  EXPECT_EQ(CXSolution::GetSolution(), solution);
  EXPECT_EQ(childNames(*solution), (std::vector<std::wstring>{L"system", L"default", L"Gold"}));
  CXResBase* common = CXSolution::GetProject(L"\\Solution\\default\\Common");
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(childNames(*CXSolution::GetResGroup(L"\\Solution\\default")),
            (std::vector<std::wstring>{L"Common", L"Phone"}));
  ASSERT_NE(CXSolution::GetLangCate(), nullptr);

  // Node information of the customer project and, through the command
  // interface, of the customer group.
  _VKT_NODE_INFO node{};
  CXResBase* delta = CXSolution::GetProject(L"\\Solution\\Gold\\Common");
  ASSERT_NE(delta, nullptr);
  delta->GetNodeInfo(node);
  EXPECT_EQ(node.hasDelta, 1);
  EXPECT_EQ(node.level, VKT_LEVEL_PROJECT);
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(solution->ExcueteCMD(makeRequest(VKT_SOL_GET_CHILD_INFO).get(), reply.data(), reply.size()),
            VKT_SUCCESS);
  // This has to be an assertion: the copy below reads the third record, which is filled only if
  // the reply holds three.
  ASSERT_EQ(vktReplyHeader(reply.data())->recordCount, 3u);
  // Records lie back to back in child order (system, default, Gold), so Gold starts two record
  // sizes in. Copying the bytes out avoids reading a struct in place from a plain byte buffer.
  std::memcpy(&node, vktReplyRecords(reply.data()) + 2 * sizeof(node), sizeof(node));
  EXPECT_EQ(plat::fromField(node.fullName, 260), L"\\Solution\\Gold");
  EXPECT_EQ(node.hasDelta, 1);

  std::vector<std::wstring> packs;
  solution->GetLangPackList(packs);
  EXPECT_EQ(packs, (std::vector<std::wstring>{L"LP_Default"}));
  std::vector<std::wstring> packFiles;
  solution->GetBuildContext(packFiles);
  ASSERT_EQ(packFiles.size(), 1u);
  EXPECT_TRUE(plat::isRegularFile(packFiles[0]));
  EXPECT_EQ(Solution_close(&root), VKT_SUCCESS);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(CXSolution::GetSolution(), nullptr);
}

TEST_F(ExampleDemo, SaveAllRewritesOnlyWhatChanged) {
  CXSolution solution;
  ASSERT_EQ(solution.Open(file), VKT_SUCCESS);
  std::vector<std::uint8_t> reply(65536);
  // Both comparisons that follow use this baseline, so the second would also list anything the
  // first save had touched.
  const auto before = vkt_test::snapshot(folder.file(L"demo"));
  ASSERT_EQ(solution.ExcueteCMD(makeRequest(VKT_SOL_SAVE_ALL).get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(folder.file(L"demo"))), std::vector<std::string>{});

  // One hook argument of the "default" group: only its file changes.
  CXResBase* group = CXSolution::GetResGroup(L"\\Solution\\default");
  ASSERT_NE(group, nullptr);
  // The value holds angle brackets, an ampersand and quotes, which XML must escape, so reading it
  // back below also proves the escaping in both directions.
  ASSERT_EQ(group->SetPrebuildArgs(L"-v <all> & \"more\""), VKT_SUCCESS);
  ASSERT_EQ(solution.ExcueteCMD(makeRequest(VKT_SOL_SAVE_ALL).get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(folder.file(L"demo"))),
            std::vector<std::string>{plat::toUtf8(folder.file(L"demo/default/default.xml"))});

  // Round trip: what was saved loads again to the same tree and bytes.
  const std::string solutionText = solution.BuildFileText();
  CXSolution again;
  ASSERT_EQ(again.Open(file), VKT_SUCCESS);
  EXPECT_EQ(again.BuildFileText(), solutionText);
  std::wstring args;
  CXSolution::GetResGroup(L"\\Solution\\default")->GetPrebuildArgs(args);
  EXPECT_EQ(args, L"-v <all> & \"more\"");
  EXPECT_EQ(childNames(again), (std::vector<std::wstring>{L"system", L"default", L"Gold"}));
  // A new baseline is needed because default.xml now differs from the first snapshot; saving the
  // reloaded solution must leave even that file alone.
  const auto saved = vkt_test::snapshot(folder.file(L"demo"));
  ASSERT_EQ(again.ExcueteCMD(makeRequest(VKT_SOL_SAVE_ALL).get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(saved, vkt_test::snapshot(folder.file(L"demo"))), std::vector<std::string>{});
}

}  // namespace
