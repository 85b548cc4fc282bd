// The PLMN category build: the item tables joined into the data file, the
// relink rules, TW3 mode, clean, an empty category, and the example
// solution's build linking the data file as its PLMN block.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "model/plmn/xplmncate.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/cus_blocks.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// Starts from zeroed fields, so both local name sets stay empty. The codes are fixed and the two
// names vary, which lets a test choose the size of the table an item yields.
_VKT_PLMN_ITEMINFO entry(const std::wstring& longName, const std::wstring& shortName) {
  _VKT_PLMN_ITEMINFO e{};
  plat::copyToField(e.mcc, 32, L"1");
  plat::copyToField(e.mnc, 32, L"2");
  plat::copyToField(e.ename_long, 256, longName);
  plat::copyToField(e.ename_short, 32, shortName);
  return e;
}

// Builds a category straight from files in a temporary folder, without a solution around it. The
// category keeps to two contexts: the file context with the base folder, which it gets as a
// pointer and which therefore has to outlive it, and the build context with the output folders,
// passed on each build or clean.
class PlmnCateBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
    std::memset(build.get(), 0, sizeof *build);
    plat::copyToField(build->projectCusFolder, 512, dir.file(L"cus"));
    plat::copyToField(build->dataSectionFolder, 512, dir.file(L"src"));
    plat::copyToField(build->plmnCusName, 512, L"PLMN.CUS");
  }
  // The mode is static state of CXSolution; left on, it would reach the tests that follow.
  void TearDown() override { CXSolution::SetTW3Mode(false); }
  // A category file listing the items, each item with the given entries.
  std::unique_ptr<CXPLMNCate> load(const std::vector<std::pair<std::wstring, std::vector<_VKT_PLMN_ITEMINFO>>>& items) {
    // Each item file is produced by the item class itself: the entries go in through the set
    // command and BuildFileText gives the markup. The request carries just the address of the
    // entries, so they must stay alive until the command has returned.
    std::string list;
    for (const auto& [name, entries] : items) {
      CXPLMNItem item((L"\\x\\" + name).c_str(), nullptr);
      auto request = vkt_test::makeRequest(VKT_CMD_PLMNITEM_SET_ALL, item.GetFullName());
      request->argCount = static_cast<std::uint32_t>(entries.size());
      vktSetArgPointer(*request, entries.data());
      item.ExcueteCMD(request.get(), nullptr, 0);
      dir.write(L"prj/project/plmn/" + name + L".xml", item.BuildFileText());
      list += "<item>" + plat::toUtf8(name) + "</item>\r\n";
    }
    const std::wstring file = dir.write(
        L"prj/project/plmn.xml", "<xplmn_cate>\r\n<xdata>\r\n<item_list>\r\n" + list + "</item_list>\r\n</xdata>\r\n</xplmn_cate>\r\n");
    auto cate = std::make_unique<CXPLMNCate>(L"\\Solution\\system\\global\\plmn", &context);
    // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and this method
    // has to return the category.
    EXPECT_EQ(cate->Load(file), VKT_SUCCESS);
    return cate;
  }
  std::string read(const std::wstring& relative) {
    std::string bytes;
    plat::readFile(dir.file(relative), bytes);
    return bytes;
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context;
  std::unique_ptr<_VKT_BUILD_CONTEXT> build = std::make_unique<_VKT_BUILD_CONTEXT>();
  vkt_test::UiMessages messages;
};

TEST_F(PlmnCateBuild, JoinsTheItemTablesAndRelinksOnlyWhatChanged) {
  // Tables of 20 and 34 bytes: one entry each, data records of 8 and 22 bytes.
  auto cate = load({{L"a", {entry(L"ABC", L"D")}}, {L"b", {entry(L"ABCDEFGHIJKLMNOPQ", L"D")}}});
  // The first build finds no tables and reports VKT_SUCCESS_REBUILT. A table is a 4-byte count, 8
  // bytes per entry and the data: 4 + 8 + 8 = 20 for the first item, 4 + 8 + 22 = 34 for the
  // second, whose long name has 17 letters.
  ASSERT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS_REBUILT);
  ASSERT_EQ(read(L"cus/a.cus").size(), 20u);
  ASSERT_EQ(read(L"cus/b.cus").size(), 34u);
  // The tables are joined whole, each with its own count, in the order of the item list.
  EXPECT_EQ(read(L"cus/PLMN.CUS"), read(L"cus/a.cus") + read(L"cus/b.cus"));

  const auto before = vkt_test::snapshot(dir.file(L"cus"));
  // With nothing changed the result is plain VKT_SUCCESS, and the snapshots prove that no output
  // was touched.
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"cus"))), std::vector<std::string>{});

  // A deleted table is built again and the category relinks.
  plat::removeFile(dir.file(L"cus/b.cus"));
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS_REBUILT);
  // Both tables again, 20 + 34 bytes, though just one of them was missing.
  EXPECT_EQ(read(L"cus/PLMN.CUS").size(), 54u);

  // The category command builds with the context of the request.
  auto request = vkt_test::makeRequest(VKT_CMD_PLMNCATE_BUILD, cate->GetFullName());
  // The whole build context travels by value in the argument area of the request. The output is up
  // to date at this point, so the command has nothing to rebuild.
  std::memcpy(request->args, build.get(), sizeof *build);
  EXPECT_EQ(cate->ExcueteCMD(request.get(), nullptr, 0), VKT_SUCCESS);

  // Clean removes the tables, the data file and the old generated source.
  dir.write(L"src/zel_plmndata.c", "x");
  EXPECT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  for (const wchar_t* gone : {L"cus/a.cus", L"cus/b.cus", L"cus/PLMN.CUS", L"src/zel_plmndata.c"})
    EXPECT_FALSE(plat::exists(dir.file(gone))) << plat::toUtf8(gone);
}

TEST_F(PlmnCateBuild, AFailingItemStopsTheBuildAndKeepsTheDataFile) {
  _VKT_PLMN_ITEMINFO bad = entry(L"x", L"y");
  // A set with a language needs its names in escaped form; the plain text given here makes the
  // table build of this item fail.
  plat::copyToField(bad.local_info[0].code_iso639, 32, L"0x04");
  plat::copyToField(bad.local_info[0].lname_long, 256, L"plain");
  // The good item comes first, so the failure strikes after one table could already be built.
  auto cate = load({{L"a", {entry(L"ABC", L"D")}}, {L"b", {bad}}});
  // Known content, so that a data file rewritten or removed by the failed build would be noticed.
  dir.write(L"cus/PLMN.CUS", "previous");
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  // The error text is static state of CXResBase. The category's own message, with its name in
  // brackets, is what the caller finds there.
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[PLMN Table]: [plmn]: Build item failed.");
  EXPECT_EQ(read(L"cus/PLMN.CUS"), "previous");
}

TEST_F(PlmnCateBuild, TW3ModeWritesAndCleansNothing) {
  auto cate = load({{L"a", {entry(L"ABC", L"D")}}});
  dir.write(L"cus/keep.txt", "x");
  // A table with content that an ordinary build would replace and an ordinary clean would remove;
  // both have to leave it alone in this mode.
  dir.write(L"cus/a.cus", "old");
  CXSolution::SetTW3Mode(true);
  const auto before = vkt_test::snapshot(dir.dir().path());
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS);
  EXPECT_EQ(cate->CleanCus(build.get()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.dir().path())), std::vector<std::string>{});
}

TEST_F(PlmnCateBuild, ACategoryWithoutItemsWritesAnEmptyDataFile) {
  auto cate = load({});
  EXPECT_EQ(cate->BuildAll(build.get(), nullptr), VKT_SUCCESS_REBUILT);
  // read() drops the result of readFile, so an empty string alone would not prove that the file
  // was written.
  ASSERT_TRUE(plat::isRegularFile(dir.file(L"cus/PLMN.CUS")));
  EXPECT_EQ(read(L"cus/PLMN.CUS"), "");
  std::wstring report;
  // Unlike the build, the report counts a category without items as a failure.
  EXPECT_EQ(cate->GenReport(report), VKT_ERR_UNSUCCESSFUL);
}

// ----- the example solution ----------------------------------------------------------------------------

class PlmnDemoBuild : public ::testing::Test {
 protected:
  // The example solution is copied because the test edits and builds it. The program files have to
  // be in place before the language codes are loaded.
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    LangCode_load();
  }
  // An ASSERT that leaves the test early skips the close at the end of its round, so a solution
  // still open is closed here.
  void TearDown() override {
    if (solution) Solution_close(&solution);
    LangCode_clear();
  }
  // Leaves the folder fields of the context zero: the build starts from the node path of the
  // project, and the test asks the project for its output folder afterwards.
  VKT_RESULT build() {
    auto context = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(context.get(), 0, sizeof *context);
    context->buildFlag = 1;
    context->link = 1;
    plat::copyToField(context->nodePath, 260, L"\\Solution\\system\\global");
    plat::copyToField(context->languageCusName, 512, L"LANGUAGE.CUS");
    plat::copyToField(context->plmnCusName, 512, L"PLMN.CUS");
    return Project_BuildAll(solution, *context);
  }
  vkt_test::TempDir dir;
  // Comes after the folder, whose path it takes, and is therefore destroyed before it.
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* solution = nullptr;
};

// Both rounds work on the same copy: the first leaves the solution's files as shipped, the second
// takes the one item out of the category file before opening.
TEST_F(PlmnDemoBuild, TheGlobalProjectLinksItsOperatorTablesAsThePlmnBlock) {
  struct Case {
    const char* name;
    bool emptied;
  };
  for (const Case& c : {Case{"as shipped", false}, Case{"without items", true}}) {
    SCOPED_TRACE(c.name);
    if (c.emptied) {
      std::string cate = dir.read(L"demo/system/global_Res/plmn.xml");
      // Removes the line with its CR LF. If the item were not found, erase would throw on the npos
      // position and the test would fail at once.
      cate.erase(cate.find("<item>PLMN_00</item>\r\n"), std::strlen("<item>PLMN_00</item>\r\n"));
      dir.write(L"demo/system/global_Res/plmn.xml", cate);
    }
    solution = Solution_create();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    // Saving a solution that was just opened must not alter a byte of its files.
    const auto before = vkt_test::snapshot(dir.file(L"demo"));
    ASSERT_EQ(Solution_saveAll(solution, L"\\Solution"), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"demo"))), std::vector<std::string>{});

    ASSERT_EQ(build(), VKT_SUCCESS);
    auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
    ASSERT_NE(project, nullptr);
    // Copied out of the project, since the path is still needed after the solution has been
    // closed.
    const std::wstring cus = project->GetOutputFolders().projectCusFolder;
    std::string data, linked;
    ASSERT_TRUE(plat::readFile(cus + L"/PLMN.CUS", data));
    ASSERT_TRUE(plat::readFile(cus + L"/LP_DEFAULT.CUS", linked));
    const auto plmn = vkt_test::linkedBlock(linked, 9);
    ASSERT_TRUE(plmn.has_value());
    // The linked block may be longer than the data file, so the file must be its beginning and the
    // remainder nothing but zero bytes.
    EXPECT_EQ(plmn->substr(0, data.size()), data);
    EXPECT_EQ(plmn->find_first_not_of('\0', data.size()), std::string::npos);
    if (c.emptied) {
      EXPECT_TRUE(data.empty());
    } else {
      // Two operators; the first names its set-0 language 0x04.
      ASSERT_GE(data.size(), 20u);
      EXPECT_EQ(data.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    }
    Solution_close(&solution);
    // Takes the tables and linked files of this round away, so that the next one cannot pass on
    // old output.
    fs::remove_all(plat::toUtf8(cus));
  }
}

}  // namespace
