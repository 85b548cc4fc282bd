// A customer project made with the studio's own commands over the example
// (Add Theme (Customization) "Silver", then Add AP (Customization) Common):
// its theme and view-definition items get customize files of their own in
// the new project's folder, while the records' sources and headers stay
// where the base project keeps them. The compiler stand-in
// (tests/tools/cc.sh) logs each compile and hands it to the real compiler;
// the parser stand-in stands in for the outside view-definition parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/stub_calls.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

class CustomerProjectSources : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    vkt_test::copyViewDefinitionTools(root);
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/cc.sh"), root / "mycc");
    CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", dir.file(L"mycc"));
    solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    addCustomerCommon(L"Silver");
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}});
  }
  void TearDown() override {
    if (solution) Solution_close(&solution);
    commSetEnvironmentOverlay({});
    CXResBase::SetBuildErrorText(nullptr);
  }
  // Add Theme (Customization) `group`, then Add AP (Customization) Common in it.
  void addCustomerCommon(const std::wstring& group) {
    ASSERT_EQ(Solution_newItem(solution, group), VKT_SUCCESS);
    ASSERT_EQ(ResGroup_NewCustomizationAP(solution, L"\\Solution\\" + group, L"Common"), VKT_SUCCESS);
  }
  std::unique_ptr<_VKT_BUILD_CONTEXT> contextOf(const std::wstring& project, const std::wstring& out) {
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(project));
    plat::copyToField(context->projectCusFolder, 512, dir.file(out));
    plat::copyToField(context->dataFolder, 512, dir.file(out + L"/data"));
    return context;
  }
  // The "-I" arguments of the stand-ins' calls since the last call, one list per call.
  std::vector<std::vector<std::wstring>> includeFolders() {
    std::vector<std::vector<std::wstring>> calls = vkt_test::takeStubCalls(dir.file(L"stub.log"));
    for (std::vector<std::wstring>& call : calls)
      call.erase(std::remove_if(call.begin(), call.end(), [](const std::wstring& a) { return a.rfind(L"-I", 0) != 0; }),
                 call.end());
    return calls;
  }
  std::wstring errorText() {
    std::wstring text;
    CXResBase::GetBuildErrorText(text);
    return text;
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
};

// Both kinds' category and item files of the new project are its own, and
// the base project's nodes keep only their base files, so a second customer
// group made afterwards gets its own files too. The view-definition ones were
// once taken by the base project's nodes as their customize files: the new
// project then refused its category file as the base project's ("[Error]:
// The customize vdd category file ... is the file of
// \Solution\default\Common\vdd"), and the next group got none.
TEST_F(CustomerProjectSources, TheNewProjectsItemFilesAreItsOwnAndTheBaseKeepsItsOwn) {
  addCustomerCommon(L"Bronze");
  EXPECT_FALSE(messages.Has(L"[Error]"));
  struct Case {
    const wchar_t* kind;
    const wchar_t* item;
    const wchar_t* categoryFile;  // below the project's folder
    const wchar_t* itemFile;
  } cases[] = {
      {L"theme", L"rs_list", L"project/Themes.xml", L"project/theme/rs_list.xml"},
      {L"vdd", L"vdf_list", L"project/VDFs.xml", L"project/vdd/vdf_list.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.kind));
    CXResBase* base = CXSolution::GetCategory((L"\\Solution\\default\\Common\\" + std::wstring(c.kind)).c_str());
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->GetChildByName(c.item), nullptr);
    EXPECT_EQ(base->GetFilePath(Side::Delta), L"");
    EXPECT_EQ(base->GetChildByName(c.item)->GetFilePath(Side::Delta), L"");
    for (const std::wstring group : {L"Silver", L"Bronze"}) {
      SCOPED_TRACE(plat::toUtf8(group));
      const std::wstring project = L"\\Solution\\" + group + L"\\Common";
      CXResBase* category = CXSolution::GetCategory((project + L"\\" + c.kind).c_str());
      ASSERT_NE(category, nullptr);
      ASSERT_NE(category->GetChildByName(c.item), nullptr);
      const std::wstring folder = dir.file(L"demo/" + group + L"/Common/");
      EXPECT_TRUE(plat::isSamePath(category->GetFilePath(Side::Delta), folder + c.categoryFile))
          << plat::toUtf8(category->GetFilePath(Side::Delta));
      EXPECT_TRUE(plat::isSamePath(category->GetChildByName(c.item)->GetFilePath(Side::Delta), folder + c.itemFile))
          << plat::toUtf8(category->GetChildByName(c.item)->GetFilePath(Side::Delta));
    }
  }
}

// The theme record's compile searches its folders as the new project's item
// folder names them, then as the base project's does; a project whose theme
// item has no customize file (Gold's Common) compiles as before, each folder
// as the record names it. A second build finds the record's header in the
// base project's folder and builds nothing.
TEST_F(CustomerProjectSources, TheThemeCompileTakesTheBaseProjectsFoldersAfterTheProjectsOwn) {
  std::wstring dataFolder;
  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr));
  ASSERT_NE(global, nullptr);
  global->GetOutDataPath(dataFolder);
  const std::wstring base = dir.file(L"demo/default/Common/rs");
  const std::wstring silver = dir.file(L"demo/Silver/Common/rs");
  struct Case {
    const wchar_t* project;
    const wchar_t* out;
    std::vector<std::wstring> recordFolders;  // "-I" after the data output folder
  } cases[] = {
      {L"\\Solution\\Silver\\Common", L"out/Silver", {L"-I" + silver, L"-I" + silver, L"-I" + base}},
      {L"\\Solution\\Gold\\Common", L"out/Gold", {L"-I" + base, L"-I" + base}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.project));
    const auto context = contextOf(c.project, c.out);
    CXResBase* category = CXSolution::GetCategory((std::wstring(c.project) + L"\\theme").c_str());
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
    std::vector<std::wstring> expected = {L"-I" + dataFolder};
    expected.insert(expected.end(), c.recordFolders.begin(), c.recordFolders.end());
    EXPECT_EQ(includeFolders(), std::vector<std::vector<std::wstring>>{expected});
    EXPECT_TRUE(plat::isRegularFile(plat::fromField(context->projectCusFolder, 512) + L"/THEME/RS_DEMO_MAIN.cus"));

    messages.lines.clear();
    ASSERT_EQ(category->BuildAll(context.get(), nullptr), VKT_SUCCESS) << plat::toUtf8(errorText());
    EXPECT_TRUE(includeFolders().empty());
    EXPECT_TRUE(messages.Has(L"[RS_DEMO_MAIN]: : The file is updated now. No need to build it."));
  }
}

// The view-definition record of the example (guarded by an option the
// example leaves undefined, so built here as one record): the new project's
// generator compiles with the header folder as its item folder names it,
// then as the base project's does, which holds the header; a second build
// finds the header there and builds nothing.
TEST_F(CustomerProjectSources, TheViewDefinitionCompileFindsTheHeaderInTheBaseProjectsFolder) {
  const auto context = contextOf(L"\\Solution\\Silver\\Common", L"out");
  CXResBase* category = CXSolution::GetCategory(L"\\Solution\\Silver\\Common\\vdd");
  ASSERT_NE(category, nullptr);
  auto* item = dynamic_cast<CXVDDItem*>(category->GetChildByName(L"vdf_list"));
  ASSERT_NE(item, nullptr);
  CXResRecord* record = item->GetRecord(L"VDD_DEMO_MAIN");
  ASSERT_NE(record, nullptr);
  item->SetIncudePath({});  // as the category does before a build
  ASSERT_EQ(item->_GenResCus(*record, context.get()), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  std::wstring dataFolder;
  dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr))->GetOutDataPath(dataFolder);
  EXPECT_EQ(includeFolders(),
            (std::vector<std::vector<std::wstring>>{{},
                                                    {L"-I" + dataFolder, L"-I" + dir.file(L"demo/Silver/Common/vdd"),
                                                     L"-I" + dir.file(L"demo/default/Common/vdd")}}));
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/VDD_DEMO_MAIN.cus")));

  messages.lines.clear();
  ASSERT_EQ(item->_GenResCus(*record, context.get()), VKT_SUCCESS) << plat::toUtf8(errorText());
  EXPECT_TRUE(includeFolders().empty());
  EXPECT_TRUE(messages.Has(L"[VDD_DEMO_MAIN]: : The file is updated now. No need to build it."));
}

}  // namespace
