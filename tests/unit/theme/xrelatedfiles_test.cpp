// Related files of theme and view-definition builds: the #include chain of
// a record's start file (item form) and of a category's include files
// (category form), found along the include paths.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "libcommon/include_patterns.h"
#include "model/theme/xthemecate.h"
#include "model/theme/xthemeitem.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// An item or category is handed the address of files, which lives in the fixture and so outlasts
// the objects a test builds. The include patterns are compiled before the test body runs and freed
// after it.
class RelatedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    commCompileIncludePatterns();
    std::memset(&files, 0, sizeof files);
    // The project folder is prj below the test folder; a dot path such as .\inc given to an item
    // is expected to resolve to prj/inc.
    plat::copyToField(files.baseFolder, 1024, dir.file(L"prj"));
  }
  void TearDown() override { commFreeIncludePatterns(); }
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
  _VKT_FILE_CONTEXT files;
};

// The result is compared as an ordered list, so the expected rows stand in path order, not in the
// order the chain is walked. In the first row s.c leads to b.h, b.h to a.h and a.h back to b.h;
// the walk has to end and name both headers once.
TEST_F(RelatedFiles, AnItemCollectsTheIncludeChainOfItsStartFileInNameOrder) {
  struct Case {
    const char* name;
    std::map<std::wstring, std::string> tree;  // files below the test folder
    std::vector<std::wstring> paths;           // include paths
    std::vector<std::wstring> expected;        // relative to the test folder
  } cases[] = {
      {"headers that include each other",
       {{L"s.c", "#include \"b.h\"\n"}, {L"inc/a.h", "#include \"b.h\"\n"}, {L"inc/b.h", "#include \"a.h\"\n"}},
       {L"inc"},
       {L"inc/a.h", L"inc/b.h", L"s.c"}},
      {"angle brackets, a blank before the # and empty quotes add nothing",
       {{L"s.c", "#include <c.h>\n #include \"d.h\"\n#include \"\"\n"}, {L"inc/c.h", ""}, {L"inc/d.h", ""}},
       {L"inc"},
       {L"s.c"}},
      {"a name in two include paths comes from the first",
       {{L"s.c", "#include \"e.h\"\n"}, {L"one/e.h", ""}, {L"two/e.h", ""}},
       {L"one", L"two"},
       {L"one/e.h", L"s.c"}},
      {"CR LF lines and a last line without a line feed",
       {{L"s.c", "#include \"f.h\"\r\n#include \"g.h\""}, {L"inc/f.h", "#include\t\"h.h\"\r\n"}, {L"inc/g.h", ""},
        {L"inc/h.h", ""}},
       {L"inc"},
       {L"inc/f.h", L"inc/g.h", L"inc/h.h", L"s.c"}},
      {"a start file that includes nothing", {{L"s.c", "int x;\n"}}, {L"inc"}, {L"s.c"}},
      {"a name no path holds is left out", {{L"s.c", "#include \"gone.h\"\n"}}, {L"inc"}, {L"s.c"}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per row, t0, t1 and so on, keeps the headers of one row out of the include paths of
    // the next.
    const std::wstring root = L"t" + std::to_wstring(round++) + L"/";
    // Some rows also write headers that must not be listed, such as c.h and d.h, so their absence
    // comes from the form of the #include line and not from a missing file.
    for (const auto& [file, text] : c.tree) dir.write(root + file, text);
    CXThemeItem item(L"\\Solution\\default\\Common\\theme\\rs_list", &files);
    std::vector<std::wstring> paths;
    for (const std::wstring& path : c.paths) paths.push_back(dir.file(root + path));
    item.SetIncudePath(paths);
    std::vector<std::wstring> list;
    ASSERT_EQ(item._CollectRelativeFileList(L"s.c", dir.file(root + L"s.c"), list), VKT_SUCCESS);
    std::vector<std::wstring> expected;
    for (const std::wstring& file : c.expected) expected.push_back(dir.file(root + file));
    EXPECT_EQ(list, expected);
  }
}

TEST_F(RelatedFiles, AMissingStartFileFailsAndDotPathsCountFromTheProjectFolder) {
  CXThemeItem item(L"\\Solution\\default\\Common\\theme\\rs_list", &files);
  item.SetIncudePath({L".\\inc"});
  // An entry is there beforehand to show that a failed call empties the list rather than leaving
  // old names in it.
  std::vector<std::wstring> list{L"stale"};
  EXPECT_EQ(item._CollectRelativeFileList(L"s.c", dir.file(L"none.c"), list), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(messages.Has(L"[Error]: Parse file " + dir.file(L"none.c") + L" fail.\r\n"));

  dir.write(L"prj/inc/a.h", "");
  std::wstring found;
  EXPECT_EQ(item._SearchAndCheckFilePath(L"a.h", found), VKT_SUCCESS);
  EXPECT_EQ(found, dir.file(L"prj/inc/a.h"));
}

TEST_F(RelatedFiles, ACategoryResolvesDotPathsInTheThemeOutputFolder) {
  CXThemeCate category(L"\\Solution\\default\\Common\\theme", &files);
  category.IncludePaths() = {L".\\x", dir.file(L"abs")};
  // top.h is found through .\x and other.h through abs; missing.h is in neither folder and is left
  // out without failing the call. sub.h is not named here and enters the list through the #include
  // in top.h.
  category.IncludeFiles() = {L"top.h", L"missing.h", L"other.h"};
  dir.write(L"out/THEME/x/top.h", "#include \"sub.h\"\n");
  dir.write(L"abs/sub.h", "");
  dir.write(L"abs/other.h", "");
  // A file of the same name beside the category file is not taken.
  dir.write(L"prj/x/top.h", "");
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(L"\\Solution\\default\\Common"));
  // The dot path starts at THEME below this folder, so .\x becomes out/THEME/x.
  plat::copyToField(context->projectCusFolder, 512, dir.file(L"out"));
  std::vector<std::wstring> list;
  ASSERT_EQ(category._CollectRelativeFileList(context.get(), list), VKT_SUCCESS);
  EXPECT_EQ(list, (std::vector<std::wstring>{dir.file(L"abs/other.h"), dir.file(L"abs/sub.h"),
                                             dir.file(L"out/THEME/x/top.h")}));
}

TEST_F(RelatedFiles, TheIncludeNameIsTakenBetweenTheFirstQuotes) {
  struct Case {
    std::string line;
    VKT_RESULT result;
    std::wstring name;
  } cases[] = {
      {"#include \"a.h\" // \"b.h\"", VKT_SUCCESS, L"a.h"},
      {"#include \"\"", VKT_ERR_UNSUCCESSFUL, L"kept"},
      {"#include <a.h>", VKT_ERR_UNSUCCESSFUL, L"kept"},
      {"#include \"open", VKT_SUCCESS, L"open"},
  };
  for (const Case& c : cases) {
    // A known value beforehand shows that a line without a usable name leaves the output
    // untouched. An opening quote with no closing one is still accepted, and the name then runs to
    // the end of the line.
    std::wstring name = L"kept";
    EXPECT_EQ(CXThemeItem::_extractIncludeFile(c.line.data(), c.line.size(), name), c.result) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
  }
}

}  // namespace
