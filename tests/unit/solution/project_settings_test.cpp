// Project settings: the project-setting INI file, the stored relative
// texts and the compile-option map with its comments.
#include <gtest/gtest.h>

#include "model/solution/xproject.h"
#include "project_test_support.h"

namespace {

// These tests drive one project through its INI settings and check what its getters answer
// afterwards. A test writes files into the temporary solution, loads them with the base or delta
// setting loader and compares the results. For compile options there is a second step: the load
// picks the sources, and the map build then reads them into the defined names and their comments.
// The project is reused within a test, so later loads also show which values are reset and which
// are kept.
class SettingsTest : public ::testing::Test {
 protected:
  // Declared before the project, which is given a pointer to its context, so the context is built
  // first and destroyed last.
  prj_test::SolutionFixture fx;
  CXProject project{2, L"\\Solution\\default\\P", &fx.context};

  // Stored relative texts resolve against this file's folder, so .\data\out means
  // default/P/data/out below the solution.
  void SetUp() override { project.SetContextFile(fx.sol + L"/default/P/P.xml"); }

  // Each call overwrites the same setting.ini, so the returned path leads to the latest text only.
  std::wstring setting(const std::string& text) { return fx.write(L"default/P/setting.ini", text); }
};

TEST_F(SettingsTest, AlignmentPaddingAndSection) {
  struct Case {
    std::string ini;
    int alignment;
    bool padding;
    const wchar_t* section;
  };
  // Only the exact text 8 gives alignment 8; 08 and 16 fall back to 4. Padding is off when the key
  // is missing or exactly 0, while 00 and even no turn it on. An empty section name counts as
  // missing.
  const Case cases[] = {
      {"[CUS_ALIGNMENT]\r\nSIZE=8\r\n", 8, false, L"default_section"},
      {"[CUS_ALIGNMENT]\r\nSIZE=08\r\n", 4, false, L"default_section"},
      {"[CUS_ALIGNMENT]\r\nSIZE=16\r\nIMAGE_ROW_PADDING=0\r\n", 4, false, L"default_section"},
      {"[CUS_ALIGNMENT]\r\nIMAGE_ROW_PADDING=00\r\n", 4, true, L"default_section"},
      {"[CUS_ALIGNMENT]\r\nIMAGE_ROW_PADDING=no\r\n[SECTION]\r\nNAME=prod\r\n", 4, true, L"prod"},
      {"[SECTION]\r\nNAME=\r\n", 4, false, L"default_section"},
  };
  // The rows share one project, so a load must clear what the row before left: the last row
  // expects default_section and no padding right after prod with padding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    EXPECT_EQ(project._LoadxBaseProjectSetting(setting(c.ini)), VKT_SUCCESS);
    EXPECT_EQ(project.GetCUSAlignmentSize(), c.alignment);
    EXPECT_EQ(project.GetImageRowPadding(), c.padding);
    EXPECT_EQ(project.GetSectionName(), c.section);
    EXPECT_EQ(project._LoadxDeltaProjectSetting(setting(c.ini)), VKT_SUCCESS);
    EXPECT_EQ(project.GetCUSAlignmentSize(), c.alignment);
  }
}

TEST_F(SettingsTest, MissingSettingFileResetsAndReports) {
  // A section other than the default is loaded first, so that the reset by the failing load can be
  // seen.
  ASSERT_EQ(project._LoadxBaseProjectSetting(setting("[SECTION]\r\nNAME=prod\r\n")), VKT_SUCCESS);
  prj_test::Capture capture;
  EXPECT_EQ(project._LoadxBaseProjectSetting(fx.sol + L"/none.ini"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(project.GetSectionName(), L"default_section");
  EXPECT_TRUE(capture.saw(L" Load project setting file " + fx.sol + L"/none.ini fail."));
  // Drops the base loader's message, since the delta loader must fail without posting one.
  capture.messages.clear();
  EXPECT_EQ(project._LoadxDeltaProjectSetting(fx.sol + L"/none.ini"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(capture.messages.empty());
}

TEST_F(SettingsTest, RelativeTextsResolveAndAbsoluteTextsStayAsTheyAre) {
  ASSERT_EQ(project.SetOutDataPath(fx.sol + L"/default/P/data/out"), VKT_SUCCESS);
  EXPECT_EQ(project.GetOutDataText(), L".\\data\\out");
  std::wstring out;
  project.GetOutDataPath(out);
  EXPECT_EQ(out, fx.sol + L"/default/P/data/out");
  // No output folder for this was set, so the answer is the default out_cus beside the project
  // file.
  EXPECT_EQ(static_cast<const IXGlobalProject&>(project).GetOutCUSPath(), fx.sol + L"/default/P/out_cus");
  // A path on a Windows drive cannot be made relative: it is stored and
  // answered unchanged.
  ASSERT_EQ(project.SetOutDataPath(L"D:\\elsewhere\\data"), VKT_SUCCESS);
  project.GetOutDataPath(out);
  EXPECT_EQ(out, L"D:\\elsewhere\\data");
}

TEST_F(SettingsTest, DefineHeadersGiveTheDefinedOptions) {
  // The semicolon-separated header names resolve against the program folder, not the project's. A
  // header that is not found is left out of the list with a warning.
  fx.dir.write(L"VKT.INI", "[COMPILER_OPTION]\r\nSWITCH=1\r\nFILE=opts.h;missing.h\r\n");
  fx.dir.write(L"opts.h",
               "#define ONE 1\r\n"
               "#define PAREN (1)\r\n"
               "#define BARE\r\n"
               "#define LAST_BARE\n"
               "#define TABBED\t1\r\n"
               "#define MIXED 1\t// comment\r\n"
               "#define ZERO 0\r\n"
               "#define TWO 2\r\n"
               "#define WORD VALUE\r\n"
               "#define\tTAB_AFTER_DEFINE 1\r\n"
               "  #define INDENTED 1\r\n"
               "#define END_OF_FILE");
  prj_test::Capture capture;
  ASSERT_EQ(project._LoadxBaseProjectSetting(setting("[SECTION]\r\nNAME=s\r\n")), VKT_SUCCESS);
  EXPECT_TRUE(project.GetCompileOptionSwitch());
  EXPECT_EQ(project.GetCompileOptionHeaderFiles(), std::vector<std::wstring>{fx.dir.path() + L"/opts.h"});
  EXPECT_TRUE(capture.saw(L"[Warning]: Can not find compiler option header file (" + fx.dir.path() + L"/missing.h)"));
  ASSERT_EQ(project._BuildMapForComiplerOption(), VKT_SUCCESS);
  std::set<std::wstring> defined(project.GetDefinedCompileOptions().begin(), project.GetDefinedCompileOptions().end());
  // An option is defined by an empty value, 1 or (1), even with a trailing comment or no final
  // line break. Values 0, 2 and VALUE do not define it, nor does a line that is indented or has a
  // tab after #define.
  EXPECT_EQ(defined, (std::set<std::wstring>{L"ONE", L"PAREN", L"BARE", L"LAST_BARE", L"TABBED", L"MIXED",
                                              L"END_OF_FILE"}));
  EXPECT_TRUE(project.IsCompileOptionDefined(L"ONE"));
  EXPECT_FALSE(project.IsCompileOptionDefined(L"ZERO"));
}

TEST_F(SettingsTest, RteFileAndReadme) {
  // The quoted name is taken and the rest of its line ignored; the empty line ends the list, so C
  // is not defined.
  fx.write(L"default/P/rte.txt", "\"A\" x\r\n\"B\"\r\n\r\n\"C\"\r\n");
  fx.write(L"default/P/readme.txt",
           "FOO // outside\r\n"
           "######__MMI_VKT_COMPILER_OPTION_INPUT_START__#####\r\n"
           "FOO // enables foo\r\n"
           "no comment here\r\n"
           "BAR\t//x\n"
           "######__MMI_VKT_COMPILER_OPTION_INPUT_END__#####\r\n"
           "BAZ // after\r\n");
  ASSERT_EQ(project._LoadxBaseProjectSetting(
                setting("[COMPILE_OPTION]\r\nRTE_FILE=rte.txt\r\nRTE_README=readme.txt\r\n")),
            VKT_SUCCESS);
  std::wstring co;
  project.GetCOFullFileName(co);
  EXPECT_EQ(co, fx.sol + L"/default/P/rte.txt");
  ASSERT_EQ(project._BuildMapForComiplerOption(), VKT_SUCCESS);
  std::set<std::wstring> defined(project.GetDefinedCompileOptions().begin(), project.GetDefinedCompileOptions().end());
  EXPECT_EQ(defined, (std::set<std::wstring>{L"A", L"B"}));
  std::map<std::wstring, std::wstring> comments(project.GetOptionComments().begin(), project.GetOptionComments().end());
  // Only lines between the two markers that hold // count. The text after // is kept with its
  // leading space and ends in a bare newline; FOO has a comment although it is not defined.
  EXPECT_EQ(comments, (std::map<std::wstring, std::wstring>{{L"FOO", L" enables foo\n"}, {L"BAR", L"x\n"}}));

  // A compile-option file that cannot be opened fails and keeps the map.
  fx.dir.write(L"sol/default/P/setting.ini", "[COMPILE_OPTION]\r\nRTE_FILE=gone.txt\r\n");
  // Loading succeeds although gone.txt does not exist; the failure comes only when the map is
  // built.
  ASSERT_EQ(project._LoadxBaseProjectSetting(fx.sol + L"/default/P/setting.ini"), VKT_SUCCESS);
  prj_test::Capture capture;
  EXPECT_EQ(project._BuildMapForComiplerOption(), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(capture.saw(L"[Warning]: Can not open RTE file: "));
  // A and B from the earlier build are still there.
  EXPECT_EQ(project.GetDefinedCompileOptions().size(), 2u);
}

}  // namespace
