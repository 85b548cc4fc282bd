// The example holds every file its records name, whichever records its
// compile options let into the build: with no option defined, with each one
// alone, and with the guards taken off every record (as a user does in the
// editors), every resource group builds as the console builds it. The view-definition
// parser, an outside program the example does not ship, is the stand-in of
// the tests' tools, so the records it serves build too.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_build_context.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// Every model file of the example whose records carry option guards.
std::vector<fs::path> modelFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  return files;
}

const std::vector<std::string> kOptions = {"DEMO_FEATURE", "DEMO_EXTRA", "DEMO_EXTRA_TUNES", "VKT_DEMO_VDF_PARSER"};

struct OptionCase {
  std::string name;
  std::vector<std::string> defined;
  bool unguarded = false;
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class ExampleOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ExampleOptions, EveryGroupBuilds) {
  const OptionCase& c = GetParam();
  vkt_test::SolutionDir dir;
  const fs::path program = plat::toUtf8(dir.path());
  vkt_test::copyProgramFiles(program);
  vkt_test::copyViewDefinitionTools(program);
  const fs::path root = program / "demo";
  vkt_test::copyExampleSolution(root);
  std::string rte;
  for (const std::string& option : c.defined) rte += "\"" + option + "\"\r\n";
  dir.write(L"demo/system/global/demo_options.rte", rte);
  if (c.unguarded) {
    for (const fs::path& file : modelFiles(root)) {
      const std::wstring relative = plat::fromUtf8(fs::relative(file, program).string());
      std::string text = dir.read(relative);
      for (const std::string& option : kOptions)
        for (std::size_t at; (at = text.find("<option>" + option + "</option>")) != std::string::npos;)
          text.erase(at, option.size() + 17);
      dir.write(relative, text);
    }
  }

  LangCode_load();
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = Solution_create();
  ASSERT_EQ(Solution_open(solution, plat::fromUtf8((root / "demo.xml").string())), VKT_SUCCESS);
  std::vector<std::wstring> groups;
  ASSERT_EQ(Solution_getChildrenName(Solution_rootNode(solution), groups), VKT_SUCCESS);
  EXPECT_EQ(groups.size(), 3u);
  for (const std::wstring& group : groups) {
    _VKT_BUILD_CONTEXT context;
    Client_fillBuildContext(context, L"\\Solution\\" + group);
    const VKT_RESULT built = ResGroup_BuildAll(Solution_rootNode(solution), context);
    EXPECT_TRUE(built == VKT_SUCCESS || built == VKT_SUCCESS_REBUILT)
        << plat::toUtf8(group) << ": " << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  }
  Solution_close(&solution);
  LangCode_clear();
}

std::vector<OptionCase> optionCases() {
  std::vector<OptionCase> cases = {{"NothingDefined", {}}, {"NoRecordGuarded", {}, true}};
  for (const std::string& option : kOptions) cases.push_back({option + "_Alone", {option}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExampleOptions, ::testing::ValuesIn(optionCases()),
                         [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

}  // namespace
