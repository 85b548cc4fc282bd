// The global project of the example builds its generated programs (the IME
// and handwriting data arrays, the settings generator, the view
// definition's generator) from a solution folder of any name. Each program
// includes what it takes in by the full path (`#include "<path>"`); a
// folder whose name holds a double quote or a line break, which an #include
// line cannot name, gives the compiler those files as arguments (or the
// program names the file beside it alone) instead, and the program's text
// holds no part of that folder's name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "model/core/xresbase.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// One case a folder name, each an entry of its own (every case builds the
// global project with the real compiler).
class EngineDataFolderNames : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineDataFolderNames, TheGlobalProjectBuildsInAFolderOfThisName) {
  const std::string& name = GetParam();
  const bool fits = name.find_first_of("\"\n") == std::string::npos;
  vkt_test::SolutionDir dir;
  const fs::path program = plat::toUtf8(dir.path());
  vkt_test::copyProgramFiles(program);
  // The view definition builds too: its parser's stand-in, the generator's
  // own files and the option that lets its record in.
  vkt_test::copyViewDefinitionTools(program);
  // Every compile goes through the compiler's stand-in, which keeps a copy
  // of the program it compiles (the settings and view-definition builds
  // remove theirs after a success) and runs the real compiler.
  fs::create_directories(program / "stub");
  fs::create_directories(program / "kept");
  fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/cc.sh"), program / "stub" / "gcc");
  ::chmod((program / "stub" / "gcc").c_str(), 0755);
  dir.write(L"gnu/setvar.sh", "PATH='" + (program / "stub").string() + "':\"$PATH\"\nexport PATH\n");
  commSetEnvironmentOverlay({{L"VKT_STUB_KEEP", dir.file(L"kept")}});

  LangCode_load();
  const std::wstring root = dir.file(plat::fromUtf8(name) + L"/demo");
  std::filesystem::create_directories(plat::toUtf8(dir.file(plat::fromUtf8(name))));
  vkt_test::copyExampleSolution(plat::toUtf8(root));
  dir.write(plat::fromUtf8(name) + L"/demo/system/global/demo_options.rte", "\"VKT_DEMO_VDF_PARSER\"\r\n");
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", dir.file(L"stub/gcc"));
  CXSolutionRoot* solution = Solution_create();
  ASSERT_EQ(Solution_open(solution, root + L"/demo.xml"), VKT_SUCCESS);
  {
    vkt_test::UiMessages messages;
    EXPECT_EQ(Project_BuildAll(solution, vkt_test::buildContext(L"\\Solution\\system\\global")), VKT_SUCCESS)
        << (messages.lines.empty() ? "" : plat::toUtf8(messages.lines.back()));
  }
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  const std::wstring cus = project->GetOutputFolders().projectCusFolder;
  EXPECT_EQ(cus.rfind(root, 0), 0u) << plat::toUtf8(cus);
  for (const wchar_t* built : {L"/IME_00.bin", L"/HW_00.bin", L"/RAI/demo", L"/VDF/demo_main.vdd"})
    EXPECT_TRUE(plat::isRegularFile(cus + built)) << plat::toUtf8(built);

  // Each generated program and the file it includes by its full path.
  const std::wstring res = root + L"/system/global_Res";
  const std::vector<std::pair<std::wstring, std::wstring>> programs = {
      {L"xiGenBin_demo_ime_keys.c", res + L"/ime/demo_input/demo_ime.c"},
      {L"xiGenBin_demo_ime_words.c", res + L"/ime/demo_input/demo_ime.c"},
      {L"xiGenBin_demo_hw_strokes.c", res + L"/handwriting/demo_ink/demo_hw.c"},
      {L"GenSettingBin.c", root + L"/system/global/demo_cfg.w"},
      {L"vdf_list.c", cus + L"/VDF/demo_main.c"},
  };
  for (const auto& [file, included] : programs) {
    SCOPED_TRACE(plat::toUtf8(file));
    std::string text;
    ASSERT_TRUE(plat::readFile(dir.file(L"kept/" + file), text));
    const std::string line = "#include \"" + plat::toUtf8(included) + "\"";
    if (fits)
      EXPECT_NE(text.find(line), std::string::npos) << text;
    else
      EXPECT_EQ(text.find(plat::toUtf8(dir.file(plat::fromUtf8(name)))), std::string::npos) << text;
  }
  Solution_close(&solution);
  LangCode_clear();
  commSetEnvironmentOverlay({});
}

// The case's folder as a test name.
std::string folderCaseName(const ::testing::TestParamInfo<std::string>& info) {
  const char* const names[] = {"Ordinary", "DoubleQuote", "LineBreak", "SingleQuote"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Names, EngineDataFolderNames,
                         ::testing::Values("an ordinary folder", "a \"quoted\" folder", "a folder\nof two lines",
                                           "a 'single' quote"),
                         folderCaseName);

}  // namespace
