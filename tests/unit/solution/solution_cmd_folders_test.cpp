// The folder settings of the solution (resource base with the folder move,
// RS setting file, String ID base with the re-rooted tree) and the rows of
// the command table that answer nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libcommon/comm_paths.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

class SolutionFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyExampleSolution(plat::toUtf8(root()));
    folder.write(L"demo/theme_pack/demo/p.ini", "[THEME]\r\n");
    ASSERT_EQ(solution->Open(root() + L"/demo.xml"), VKT_SUCCESS);
  }
  std::wstring root() const { return folder.file(L"demo"); }
  VKT_RESULT send(std::uint32_t code, const std::wstring& text = L"") {
    auto request = makeRequest(VKT_MAKE_CMD(1, 0, code));
    vkt_test::setArgText(*request, text);
    return solution->ExcueteCMD(request.get(), reply.data(), reply.size());
  }
  // Every node down to the string-table category holds the solution's
  // relative root with one "..\" per level below it (string-table items move
  // their files to the new root instead, which their own tests cover; the
  // other categories keep none).
  void expectRooted(const CXResBase& node, const std::wstring& base, int depth) {
    if (node.GetLevel() > VKT_LEVEL_CATEGORY) return;
    if (node.GetLevel() == VKT_LEVEL_CATEGORY && node.GetCateType() != VKT_CATE_LANG) return;
    std::wstring expected;
    for (int i = 0; i < depth; ++i) expected += L"..\\";
    EXPECT_EQ(node.GetRelativeRoot(), expected + base) << plat::toUtf8(node.GetFullName());
    for (const CXResBase* child : node.GetChildren()) expectRooted(*child, base, depth + 1);
  }

  vkt_test::SolutionDir folder;
  std::unique_ptr<CXSolution> solution = std::make_unique<CXSolution>();
  std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(65536);
};

TEST_F(SolutionFolders, NewResourceBaseMovesTheFoldersAndReloads) {
  ASSERT_EQ(send(VKT_SOL_SET_RES_BASE, root() + L"/res"), VKT_SUCCESS);
  EXPECT_EQ(solution->GetResBaseFolder(), root() + L"/res");
  EXPECT_TRUE(plat::isRegularFile(root() + L"/res/lang_pack/demo/LP_Default.ini"));
  EXPECT_TRUE(plat::isRegularFile(root() + L"/res/theme_pack/demo/p.ini"));
  EXPECT_FALSE(plat::exists(root() + L"/lang_pack/demo/LP_Default.ini"));

  // The groups take their folders from the new base.
  auto* system = CXSolution::GetResGroup(L"\\Solution\\system");
  auto* gold = CXSolution::GetResGroup(L"\\Solution\\Gold");
  ASSERT_TRUE(system && gold);
  std::wstring resolved;
  ASSERT_TRUE(commMakeAbsolutePathW(root(), system->GetRelativeFolder(Side::Base).substr(3), resolved, 1024));
  EXPECT_EQ(resolved, root() + L"/res/system");
  ASSERT_TRUE(commMakeAbsolutePathW(root(), gold->GetRelativeFolder(Side::Base).substr(3), resolved, 1024));
  EXPECT_EQ(resolved, root() + L"/res/default");
  ASSERT_TRUE(commMakeAbsolutePathW(root(), gold->GetRelativeFolder(Side::Delta).substr(3), resolved, 1024));
  EXPECT_EQ(resolved, root() + L"/res/Gold");

  auto save = makeRequest(VKT_SOL_SAVE_ALL);
  ASSERT_EQ(solution->ExcueteCMD(save.get(), reply.data(), reply.size()), VKT_SUCCESS);
  solution = std::make_unique<CXSolution>();
  ASSERT_EQ(solution->Open(root() + L"/demo.xml"), VKT_SUCCESS);
  EXPECT_EQ(solution->GetResBaseFolder(), root() + L"/res");
  EXPECT_NE(CXSolution::GetResGroup(L"\\Solution\\Gold"), nullptr);
  EXPECT_EQ(solution->GetLangPackFolder(), root() + L"/res/lang_pack/demo");
}

TEST_F(SolutionFolders, RefusedResourceBasesChangeNothing) {
  const auto before = vkt_test::snapshot(root());
  EXPECT_EQ(send(VKT_SOL_SET_RES_BASE, root()), VKT_SUCCESS);  // the current folder
  EXPECT_EQ(send(VKT_SOL_SET_RES_BASE, root() + L"/"), VKT_SUCCESS);
  const std::wstring refused[] = {
      L"",                                   // nothing
      L"res",                                // not absolute
      L"C:\\res",                            // a drive form names nothing here
      root() + L"/demo.xml/res",             // a file is in the way
      root() + L"/lang_pack/inner",          // inside a folder the move takes along
      root() + L"/system/global_Res/inner",  // inside a group's folder
  };
  for (const auto& target : refused) {
    SCOPED_TRACE(plat::toUtf8(target));
    EXPECT_EQ(send(VKT_SOL_SET_RES_BASE, target), VKT_ERR_UNSUCCESSFUL);
    EXPECT_EQ(solution->GetResBase(), L".");
  }
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(root())).empty());
  EXPECT_FALSE(plat::exists(root() + L"/lang_pack/inner"));
}

// The string tables move below the folder chosen, each to the place it had
// below the solution's folder, and nothing is written outside that folder
// but the project files that name them; the solution opens them there
// again. (They used to land one folder above the one chosen, below a
// folder named after the solution's, outside the test's own folder.)
TEST_F(SolutionFolders, StringIDBaseReRootsTheTree) {
  ASSERT_EQ(send(VKT_SOL_GET_STRING_ID_BASE), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), root());

  const fs::path above = fs::path(plat::toUtf8(folder.path())).parent_path();
  const bool aboveHadIds = fs::exists(above / "ids");
  const auto before = vkt_test::treeContents(folder.path());
  ASSERT_EQ(send(VKT_SOL_SET_STRING_ID_BASE, folder.file(L"ids")), VKT_SUCCESS);
  EXPECT_EQ(solution->GetStringIDBase(), L"..\\ids");
  expectRooted(*solution, L"..\\ids", 0);
  ASSERT_EQ(send(VKT_SOL_GET_STRING_ID_BASE), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), folder.file(L"ids"));

  const std::vector<std::string> tables = {"system/global_Res/lang.xml", "system/global_Res/lang/ENGLISH.xml",
                                           "system/global_Res/lang/CHINESE.xml",
                                           "system/global_Res/lang/LANGUAGE_NT.xml"};
  for (const std::string& table : tables) {
    EXPECT_EQ(folder.read(L"ids/" + plat::fromUtf8(table)), before.at("demo/" + table)) << table;
    EXPECT_FALSE(plat::exists(root() + L"/" + plat::fromUtf8(table))) << table;
  }
  // Outside the folder chosen only the project file that names the tables
  // changed, and the solution file that names the new base.
  std::vector<std::string> outside;
  for (const std::string& path : vkt_test::changedContents(before, vkt_test::treeContents(folder.path())))
    if (path.rfind("ids", 0) != 0 && path.rfind("demo/system/global_Res/lang", 0) != 0) outside.push_back(path);
  EXPECT_EQ(outside, (std::vector<std::string>{"demo/demo.xml", "demo/system/global/global.xml"}));
  EXPECT_NE(folder.read(L"demo/demo.xml").find("<string_id_base>..\\ids</string_id_base>"), std::string::npos);
  EXPECT_EQ(fs::exists(above / "ids"), aboveHadIds);

  EXPECT_EQ(send(VKT_SOL_SET_STRING_ID_BASE, L"ids"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(solution->GetStringIDBase(), L"..\\ids");

  // Saved and opened again, the string tables load from their new place.
  auto save = makeRequest(VKT_SOL_SAVE_ALL);
  ASSERT_EQ(solution->ExcueteCMD(save.get(), reply.data(), reply.size()), VKT_SUCCESS);
  solution = std::make_unique<CXSolution>();
  ASSERT_EQ(solution->Open(root() + L"/demo.xml"), VKT_SUCCESS);
  EXPECT_EQ(solution->GetStringIDBase(), L"..\\ids");
  const CXResBase* english = solution->FindNode(L"\\Solution\\system\\global\\lang\\ENGLISH");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->GetFilePath(Side::Base), folder.file(L"ids/system/global_Res/lang/ENGLISH.xml"));
}

// A file another program makes where a string table moves, at the very
// moment the table's copy lands there, is never replaced: the move is
// refused naming it, the file keeps its bytes, the tables stay where they
// were and nothing of the move is left but that file (and its folders).
TEST_F(SolutionFolders, AFileMadeWhereAStringTableMovesStaysAndNothingMoves) {
  const std::wstring taken = folder.file(L"ids/system/global_Res/lang/ENGLISH.xml");
  const std::wstring base = solution->GetStringIDBase();
  const auto before = vkt_test::treeContents(folder.path());
  vkt_test::UiMessages messages;
  plat::setBeforeLandingForTesting([&](std::wstring_view landing) {
    if (plat::isSamePath(landing, taken) && !plat::exists(taken))
      std::ofstream(plat::narrowPath(taken), std::ios::binary) << "theirs";
  });
  EXPECT_EQ(send(VKT_SOL_SET_STRING_ID_BASE, folder.file(L"ids")), VKT_ERR_UNSUCCESSFUL);
  plat::setBeforeLandingForTesting(nullptr);
  EXPECT_TRUE(messages.Has(L"[Error]: The file " + taken + L" is there already"));
  EXPECT_EQ(folder.read(L"ids/system/global_Res/lang/ENGLISH.xml"), "theirs");
  EXPECT_EQ(solution->GetStringIDBase(), base);
  std::vector<std::string> changed;
  for (const std::string& path : vkt_test::changedContents(before, vkt_test::treeContents(folder.path())))
    if (path != "ids/system/global_Res/lang/ENGLISH.xml" && path.back() != '/') changed.push_back(path);
  EXPECT_EQ(changed, std::vector<std::string>{});
  const CXResBase* english = solution->FindNode(L"\\Solution\\system\\global\\lang\\ENGLISH");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->GetFilePath(Side::Base), root() + L"/system/global_Res/lang/ENGLISH.xml");
}

TEST_F(SolutionFolders, RSSettingFile) {
  ASSERT_EQ(send(VKT_SOL_SET_RS_SETTING, root() + L"/cfg/rs.ini"), VKT_SUCCESS);
  EXPECT_EQ(solution->GetGlobalRSSetting(), L".\\cfg\\rs.ini");
  ASSERT_EQ(send(VKT_SOL_GET_RS_SETTING), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), root() + L"/cfg/rs.ini");
  EXPECT_EQ(send(VKT_SOL_SET_RS_SETTING, L"cfg\\rs.ini"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(solution->GetGlobalRSSetting(), L".\\cfg\\rs.ini");
}

TEST_F(SolutionFolders, UnknownRowsAnswerUnsuccessful) {
  for (std::uint32_t code : {0x8017u, 0x8022u, 0xFFFFu, 0x001Fu, 0x1234u})
    EXPECT_EQ(send(code), VKT_ERR_UNSUCCESSFUL) << std::hex << code;
}

}  // namespace
