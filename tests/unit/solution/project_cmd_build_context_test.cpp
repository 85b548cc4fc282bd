// The project's build commands with the context the studio sends: empty
// output folders are filled as the project's own build fills them, a
// category .cus name that is already absolute is used as it stands, and a
// failing command says why before it answers.
#include <gtest/gtest.h>

#include <functional>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

const std::wstring kGlobal = L"\\Solution\\system\\global";

class ProjectBuildContext : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    root = Solution_create();
    ASSERT_EQ(Solution_open(root, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject());
    ASSERT_NE(global, nullptr);
    cus = global->GetOutputFolders().projectCusFolder;
  }
  void TearDown() override {
    Solution_close(&root);
    LangCode_clear();
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* root = nullptr;
  std::wstring cus;
};

TEST_F(ProjectBuildContext, CommandsWithEmptyFoldersWriteWhereTheProjectBuildWrites) {
  struct Case {
    const char* what;
    std::function<VKT_RESULT(CXSolutionRoot*)> send;
    const wchar_t* written;  // in the project's .cus folder
  } cases[] = {
      {"string-table build",
       [](CXSolutionRoot* r) { return Project_buildCategory(r, VKT_CATE_LANG, vkt_test::buildContext(kGlobal)); },
       L"LANGUAGE.CUS"},
      {"build .cus", [](CXSolutionRoot* r) { return Project_BuildCUS(r, vkt_test::buildContext(kGlobal)); },
       L"ENGLISH.cus"},
      {"link", [](CXSolutionRoot* r) { return Project_Link(r, vkt_test::buildContext(L"")); }, L"global.CUS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_SUCCEEDED(c.send(root)));
    EXPECT_TRUE(plat::isRegularFile(cus + L"/" + c.written));
  }
}

TEST_F(ProjectBuildContext, AnAbsoluteNameIsLinkedAsItStands) {
  // Every category file of the project is built; the String Table then moves.
  {
    vkt_test::UiMessages messages;
    ASSERT_EQ(Project_BuildAll(root, vkt_test::buildContext(kGlobal)), VKT_SUCCESS);
  }
  std::string table;
  ASSERT_TRUE(plat::readFile(cus + L"/LANGUAGE.CUS", table));
  const std::wstring elsewhere = dir.write(L"elsewhere/STRINGS.CUS", table);
  ASSERT_TRUE(plat::removeFile(cus + L"/LANGUAGE.CUS"));

  _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"");
  plat::copyToField(context.languageCusName, 512, elsewhere);
  vkt_test::UiMessages messages;
  ASSERT_EQ(Project_Link(root, context), VKT_SUCCESS);
  std::string linked;
  ASSERT_TRUE(plat::readFile(cus + L"/global.CUS", linked));
  EXPECT_NE(linked.find(table), std::string::npos);
}

TEST_F(ProjectBuildContext, AFailingCommandSaysWhyBeforeItAnswers) {
  struct Case {
    const char* what;
    std::function<VKT_RESULT(CXSolutionRoot*)> send;
    std::wstring reason;
  } cases[] = {
      // The boot block is the first the link takes; no build ran yet.
      {"link without the category file", [](CXSolutionRoot* r) { return Project_Link(r, vkt_test::buildContext(L"")); },
       L"BOOT.CUS is missing: build the project before linking it."},
      {"link without a name for the category",
       [](CXSolutionRoot* r) {
         _VKT_BUILD_CONTEXT context = vkt_test::buildContext(L"");
         context.bootCusName[0] = 0;
         return Project_Link(r, context);
       },
       L"No .cus file name for the boot category"},
      {"a category the project does not have",
       [](CXSolutionRoot* r) { return Project_buildCategory(r, VKT_CATE_IMAGE, vkt_test::buildContext(kGlobal)); },
       L"has no Image category to build"},
      // Font and DRU font have a word of their own that the model refuses.
      {"a font build",
       [](CXSolutionRoot* r) { return Project_buildCategory(r, VKT_CATE_FONT, vkt_test::buildContext(kGlobal)); },
       L"This category build is not supported."},
      {"a DRU font build",
       [](CXSolutionRoot* r) { return Project_buildCategory(r, VKT_CATE_DRUFONT, vkt_test::buildContext(kGlobal)); },
       L"This category build is not supported."},
      {"WPB without a setting category",
       [](CXSolutionRoot* r) {
         // The example's global project has one: take it away first.
         auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject());
         if (CXCategory* setting = global ? global->GetCategory(VKT_CATE_SETTING) : nullptr)
           global->RemoveCategory(setting->GetFullName());
         return Project_buildWPB(r, vkt_test::buildContext(kGlobal));
       },
       L"Please load Setting module for build."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(c.send(root)));
    EXPECT_TRUE(messages.Has(c.reason)) << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  }
}

// A link after a build that failed names that build and what it reported,
// instead of asking for a build that just ran; after a clean it asks for a
// build again, and after a build that passed it links.
TEST_F(ProjectBuildContext, ALinkAfterAFailedBuildNamesIt) {
  // The disk refuses the string table's file: the build stops there.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"/LANGUAGE.CUS"); });
  {
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(Project_BuildAll(root, vkt_test::buildContext(kGlobal))));
  }
  plat::setWriteFaultForTesting(nullptr);
  {
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(Project_Link(root, vkt_test::buildContext(L""))));
    EXPECT_TRUE(messages.Has(L"BOOT.CUS is missing: the last build of project global failed ("))
        << plat::toUtf8(messages.lines.empty() ? L"" : messages.lines.back());
    EXPECT_TRUE(messages.Has(L"LANGUAGE.CUS"));
    EXPECT_TRUE(messages.Has(L"); mend that and build the project again."));
    EXPECT_FALSE(messages.Has(L"build the project before linking it"));
  }
  {
    vkt_test::UiMessages messages;
    ASSERT_EQ(Solution_Clean(root, vkt_test::buildContext(L"\\Solution")), VKT_SUCCESS);
    EXPECT_TRUE(VKT_FAILED(Project_Link(root, vkt_test::buildContext(L""))));
    EXPECT_TRUE(messages.Has(L"BOOT.CUS is missing: build the project before linking it."));
  }
  vkt_test::UiMessages messages;
  ASSERT_EQ(Project_BuildAll(root, vkt_test::buildContext(kGlobal)), VKT_SUCCESS);
  EXPECT_EQ(Project_Link(root, vkt_test::buildContext(L"")), VKT_SUCCESS);
}

}  // namespace
