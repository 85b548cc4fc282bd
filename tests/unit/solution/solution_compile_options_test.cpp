// Compile-option conditions in a solution opened for real: the global
// project's option file decides every guard of the builds, with no lookup
// installed by the test. Each case writes its condition into a copy of the
// example (the Phone project, the label TXT_LIL_N_FEATURE and [COMPRESS]
// LANGUAGE_CO), opens it through Solution_open and reads the built files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "libcommon/langcode.h"
#include "model/core/xcompileoption.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/temp_dir.h"

namespace {

std::string readAll(const std::wstring& file) {
  std::string bytes;
  return plat::readFile(file, bytes) ? bytes : std::string();
}

void replaceOnce(const std::wstring& file, const std::string& from, const std::string& to) {
  std::string text = readAll(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << plat::toUtf8(file) << ": " << from;
  text.replace(at, from.size(), to);
  ASSERT_TRUE(plat::writeFileAtomic(file, text));
}

// The RTE file of the global project: one quoted option a line.
std::string rteText(const std::vector<std::string>& options) {
  std::string text;
  for (const std::string& option : options) text += "\"" + option + "\"\r\n";
  return text;
}

// Element text of a model file.
std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

class SolutionCompileOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
  }
  void TearDown() override {
    if (root != nullptr) Solution_close(&root);
    LangCode_clear();
  }

  // A copy of the example under `name`, its global project defining
  // `options` (null: the example's own option file); answers its solution file.
  std::wstring copyDemo(const std::wstring& name, const std::vector<std::string>* options) {
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(name)));
    if (options) dir.write(name + L"/system/global/demo_options.rte", rteText(*options));
    return dir.file(name + L"/demo.xml");
  }

  VKT_RESULT open(const std::wstring& file) {
    CXSolution* solution = Solution_create();
    root = solution;
    return Solution_open(root, file);
  }

  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  CXSolutionRoot* root = nullptr;
};

struct ConditionCase {
  std::string condition;
  std::vector<std::string> defined;
  std::string guard;  // the line before a guarded entry of a generated header
  bool holds;
};

const ConditionCase kConditionCases[] = {
    {"DEMO_FEATURE", {"DEMO_FEATURE"}, "#if defined(DEMO_FEATURE)", true},
    {"DEMO_FEATURE", {}, "/* #if defined(DEMO_FEATURE) */", false},
    {"DEMO_EXTRA", {"DEMO_FEATURE"}, "/* #if defined(DEMO_EXTRA) */", false},
    {"!DEMO_FEATURE", {"DEMO_FEATURE"}, "/* #if !defined(DEMO_FEATURE) */", false},
    {"!DEMO_EXTRA", {"DEMO_FEATURE"}, "#if !defined(DEMO_EXTRA)", true},
    {"DEMO_FEATURE && !DEMO_EXTRA", {"DEMO_FEATURE", "DEMO_OTHER"},
     "#if (defined(DEMO_FEATURE) && !defined(DEMO_EXTRA))", true},
    {"DEMO_EXTRA || DEMO_OTHER", {"DEMO_OTHER"}, "#if (defined(DEMO_EXTRA) || defined(DEMO_OTHER))", true},
};

// A case prints as its condition (in test listings).
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.condition; }

// One case a condition, each an entry of its own: every case builds a copy
// of the example.
class ConditionsOfTheOpenSolution : public SolutionCompileOptions,
                                    public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionsOfTheOpenSolution, FollowTheGlobalProject) {
  const ConditionCase& c = GetParam();
  SCOPED_TRACE(c.condition + (c.defined.empty() ? " / nothing defined" : " / " + c.defined[0]));
  const std::wstring name = L"case";
  const std::wstring file = copyDemo(name, &c.defined);
  // The Phone project and the label TXT_LIL_N_FEATURE each hold the one
  // DEMO_FEATURE option of their file.
  const std::string option = "<option>DEMO_FEATURE</option>";
  for (const wchar_t* model : {L"/default/Phone/Phone.xml", L"/system/global_Res/lang.xml"})
    replaceOnce(dir.file(name + model), option, "<option>" + xmlText(c.condition) + "</option>");
  ASSERT_TRUE(Ini_setString(dir.file(L"VKT.INI"), L"COMPRESS", L"LANGUAGE_CO", plat::fromUtf8(c.condition)));

  vkt_test::UiMessages messages;
  ASSERT_EQ(open(file), VKT_SUCCESS);
  ASSERT_EQ(ResGroup_BuildAll(root, vkt_test::buildContext(L"\\Solution\\default")), VKT_SUCCESS);
  ASSERT_EQ(Project_BuildAll(root, vkt_test::buildContext(L"\\Solution\\system\\global")), VKT_SUCCESS);

  const std::wstring data = dir.file(name + L"/system/global/out_data");
  const std::string apData = readAll(data + L"/default_ap_data.h");
  const std::string closing = c.holds ? "#endif" : "/* #endif */";
  EXPECT_NE(apData.find(c.guard + "\r\nAP_ID_PHONE=1, \r\n" + closing + "\r\n"), std::string::npos) << apData;

  const std::string labels = readAll(data + L"/global_textlabel.h");
  EXPECT_NE(labels.find(c.guard + "\r\n\tTXT_LIL_N_FEATURE="), std::string::npos) << labels;
  EXPECT_NE(labels.find("/* #if defined(DEMO_EXTRA) */\r\n\tTXT_LIL_N_EXTRA="), std::string::npos) << labels;

  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject());
  ASSERT_NE(global, nullptr);
  const std::wstring cus = global->GetOutputFolders().projectCusFolder;
  const std::string english = readAll(cus + L"/ENGLISH.cus");
  EXPECT_EQ(english.find(utf16("Feature")) != std::string::npos, c.holds);
  EXPECT_EQ(english.find(utf16("Extra")), std::string::npos);
  // A holding LANGUAGE_CO links the String Table uncompressed first.
  EXPECT_EQ(plat::isRegularFile(cus + L"/LANGUAGE_NC.CUS"), c.holds);
  EXPECT_TRUE(plat::isRegularFile(cus + L"/LANGUAGE.CUS"));
  ASSERT_EQ(Solution_close(&root), VKT_SUCCESS);
}

// "Case<n>_<condition>", its operators as words.
std::string conditionName(const ::testing::TestParamInfo<ConditionCase>& info) {
  std::string name = "Case" + std::to_string(info.index) + "_";
  for (char c : info.param.condition) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
      name += c;
    else if (c == '!')
      name += "Not";
    else if (c == '&' || c == '|')
      name += name.back() == '_' ? "" : (c == '&' ? "_And_" : "_Or_");
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Each, ConditionsOfTheOpenSolution, ::testing::ValuesIn(kConditionCases), conditionName);

TEST_F(SolutionCompileOptions, EachOpenSolutionAnswersItsOwnOptionsUntilItCloses) {
  const std::vector<std::string> feature{"DEMO_FEATURE"}, other{"DEMO_OTHER"};
  const std::wstring a = copyDemo(L"a", &feature);
  const std::wstring b = copyDemo(L"b", &other);
  const CXCompileOption option;

  ASSERT_EQ(open(a), VKT_SUCCESS);
  EXPECT_TRUE(option.Evaluate(L"DEMO_FEATURE"));
  EXPECT_FALSE(option.Evaluate(L"!DEMO_FEATURE"));
  EXPECT_FALSE(option.Evaluate(L"DEMO_OTHER"));
  ASSERT_EQ(Solution_close(&root), VKT_SUCCESS);
  // Nothing open: no option is defined.
  EXPECT_FALSE(option.Evaluate(L"DEMO_FEATURE"));
  EXPECT_TRUE(option.Evaluate(L"!DEMO_FEATURE"));

  ASSERT_EQ(open(b), VKT_SUCCESS);
  EXPECT_FALSE(option.Evaluate(L"DEMO_FEATURE"));
  EXPECT_TRUE(option.Evaluate(L"DEMO_OTHER"));

  // The solution opened last answers; one that goes away meanwhile changes
  // nothing.
  CXSolutionRoot* earlier = root;
  root = nullptr;
  ASSERT_EQ(open(a), VKT_SUCCESS);
  ASSERT_EQ(Solution_close(&earlier), VKT_SUCCESS);
  EXPECT_TRUE(option.Evaluate(L"DEMO_FEATURE"));
  EXPECT_FALSE(option.Evaluate(L"DEMO_OTHER"));
}

TEST_F(SolutionCompileOptions, AFailedOpenLeavesNoOptionsBehind) {
  const std::wstring a = copyDemo(L"a", nullptr);
  ASSERT_EQ(open(a), VKT_SUCCESS);
  ASSERT_TRUE(CXCompileOption().Evaluate(L"DEMO_FEATURE"));
  ASSERT_EQ(Solution_close(&root), VKT_SUCCESS);
  dir.write(L"broken/demo.xml", "<xsolution>");
  vkt_test::UiMessages messages;
  EXPECT_NE(open(dir.file(L"broken/demo.xml")), VKT_SUCCESS);
  EXPECT_FALSE(CXCompileOption().Evaluate(L"DEMO_FEATURE"));
}

TEST_F(SolutionCompileOptions, TheExampleGuardsOneProjectAndOneLabelLiveAndOneLabelAsAComment) {
  const std::wstring file = copyDemo(L"demo", nullptr);
  vkt_test::UiMessages messages;
  ASSERT_EQ(open(file), VKT_SUCCESS);
  ASSERT_EQ(ResGroup_BuildAll(root, vkt_test::buildContext(L"\\Solution\\default")), VKT_SUCCESS);
  ASSERT_EQ(Project_BuildAll(root, vkt_test::buildContext(L"\\Solution\\system\\global")), VKT_SUCCESS);
  const std::wstring data = dir.file(L"demo/system/global/out_data");
  EXPECT_NE(readAll(data + L"/default_ap_data.h").find("#if defined(DEMO_FEATURE)\r\nAP_ID_PHONE=1, \r\n#endif\r\n"),
            std::string::npos);
  const std::string labels = readAll(data + L"/global_textlabel.h");
  EXPECT_NE(labels.find("#if defined(DEMO_FEATURE)\r\n\tTXT_LIL_N_FEATURE="), std::string::npos) << labels;
  EXPECT_NE(labels.find("/* #if defined(DEMO_EXTRA) */\r\n\tTXT_LIL_N_EXTRA="), std::string::npos) << labels;
}

}  // namespace
