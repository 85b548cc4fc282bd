// Build All through the console build tool (a stand-in that records its
// arguments) and the solution clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "libcommon/client_state.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

namespace fs = std::filesystem;
using vkt_test::makeRequest;

// The console path is relative and resolves against the folder that holds VKT.INI, so SetUp has to
// put the script at tools/console_build.sh there.
const std::string kConsoleIni =
    "[FEATURE]\r\nDEFAULT_L_RULE=0\r\n[VKT2]\r\nVKT2_BUILD=1\r\nVKT2_CONSOLE=.\\tools\\console_build.sh\r\n";

// Splits at line feeds. A closing line feed adds no empty entry: "-build\n-d\n" gives two strings,
// and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Answers 2 (cancel) to the first line that holds `trigger`.
struct CancelOn {
  std::wstring trigger;
  std::vector<std::wstring> lines;
  // `context` is the CancelOn given at registration, so that object must outlive it. The line is
  // stored before it is answered, which puts the cancelled line in `lines` too.
  static std::uint32_t callback(std::uint32_t, _VKT_UI_MESSAGE* message, void* context) {
    auto* self = static_cast<CancelOn*>(context);
    const std::wstring text = plat::fromField(message->text, 16384);
    self->lines.push_back(text);
    return text.find(self->trigger) != std::wstring::npos ? 2 : 1;
  }
};

class SolutionBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // A blank in the solution's path shows that it stays one argument.
    vkt_test::copyExampleSolution(plat::toUtf8(folder.file(L"my demo")));
    fs::create_directories(plat::toUtf8(folder.file(L"tools")));
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/console_build.sh"),
                  plat::toUtf8(folder.file(L"tools/console_build.sh")));
    ASSERT_EQ(solution.Open(solutionFile()), VKT_SUCCESS);
  }
  std::wstring solutionFile() const { return folder.file(L"my demo/demo.xml"); }
  // The request itself is addressed to the solution root. The node to build travels only in the
  // context, whose bytes are laid over the request's arguments.
  VKT_RESULT send(std::uint32_t word, const std::wstring& nodePath = L"\\Solution") {
    auto request = makeRequest(word, L"\\Solution");
    _VKT_BUILD_CONTEXT context{};
    context.buildFlag = 1;
    context.link = 1;
    plat::copyToField(context.nodePath, 260, nodePath);
    std::memcpy(request->args, &context, sizeof(context));
    return solution.ExcueteCMD(request.get(), reply.data(), reply.size());
  }
  // The record has one argument a line, so a path with a blank must come back as a single entry.
  // No record file means the tool was not started, and the answer is empty.
  std::vector<std::string> consoleArgs() const {
    if (!plat::exists(folder.file(L"tools/console_args.txt"))) return {};
    return lines(folder.read(L"tools/console_args.txt"));
  }

  // Declared before `solution`, so the folder still exists while the solution is destroyed.
  vkt_test::SolutionDir folder{kConsoleIni};
  CXSolution solution;
  // The size needs parentheses; in braces 65536 would be taken as an element.
  std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(65536);
};

TEST_F(SolutionBuild, ConsoleGetsSeparateArgumentsAndTheProjectOfTheNode) {
  const std::string file = plat::toUtf8(solutionFile());
  // A node below a project selects that project, so the "lang" category adds nothing to the
  // arguments. A group or the root selects no project, and -ap is left out.
  const struct {
    const wchar_t* node;
    std::vector<std::string> args;
  } cases[] = {
      // A name one group holds: the project's name alone.
      {L"\\Solution\\default\\Phone\\lang", {"-build", "-Project", file, "-d", "-ap", "Phone"}},
      {L"\\Solution\\system\\global", {"-build", "-Project", file, "-d", "-ap", "global"}},
      // "Common" is in two groups: the group of the node goes with it.
      {L"\\Solution\\default\\Common\\lang", {"-build", "-Project", file, "-d", "-ap", "Common", "-group", "default"}},
      {L"\\Solution\\Gold\\Common", {"-build", "-Project", file, "-d", "-ap", "Common", "-group", "Gold"}},
      {L"\\Solution\\default", {"-build", "-Project", file, "-d"}},
      {L"\\Solution", {"-build", "-Project", file, "-d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.node));
    // A new recorder for each case, so a line from the previous build cannot satisfy the checks.
    vkt_test::UiMessages messages;
    EXPECT_EQ(send(VKT_SOL_BUILD_ALL, c.node), VKT_SUCCESS);
    // Compares the whole record, which therefore has to hold the latest run only: the second case
    // expects 6 entries, not 12.
    EXPECT_EQ(consoleArgs(), c.args);
    EXPECT_TRUE(messages.Has(L"console: building"));
    EXPECT_TRUE(messages.Has(L"Build time end: "));
  }
}

TEST_F(SolutionBuild, WithoutTheSwitchNothingRuns) {
  for (const std::string switchLine : {"", "VKT2_BUILD=0\r\n"}) {
    // The solution is already open here, so the switch has to be read when the build starts. A
    // missing switch counts as 0.
    folder.write(L"VKT.INI", "[VKT2]\r\n" + switchLine + "VKT2_CONSOLE=.\\tools\\console_build.sh\r\n");
    vkt_test::UiMessages messages;
    EXPECT_EQ(send(VKT_SOL_BUILD_ALL, L"\\Solution\\default\\Common\\lang"), VKT_ERR_NOT_SUPPORTED);
    EXPECT_TRUE(messages.Has(
        L"Not support VKT build. Please switch back to VKT2. (.\\tools\\VKT\\VKT.INI [VKT2_BUILD=1])"));
    EXPECT_FALSE(plat::exists(folder.file(L"tools/console_args.txt")));
  }
}

TEST_F(SolutionBuild, ToolFailures) {
  {
    folder.write(L"VKT.INI", "[VKT2]\r\nVKT2_BUILD=1\r\nVKT2_CONSOLE=.\\tools\\VKTConsole.exe\r\n");
    vkt_test::UiMessages messages;
    EXPECT_EQ(send(VKT_SOL_BUILD_ALL), VKT_ERR_UNSUCCESSFUL);
    // The message gives the resolved path, although the INI names the tool relative to its own
    // folder.
    EXPECT_TRUE(messages.Has(L"VKTConsole.exe does not exist:" + folder.file(L"tools/VKTConsole.exe")));
  }
  {
    // Brings back the tool that exists, so that the failure below comes from its exit code of 3
    // alone.
    folder.write(L"VKT.INI", kConsoleIni);
    folder.write(L"tools/console_exit", "3");
    vkt_test::UiMessages messages;
    EXPECT_EQ(send(VKT_SOL_BUILD_ALL), VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(messages.Has(L"Execute VKTConsole.exe error."));
    // The closing time line belongs to successful builds; a failed one must not look finished.
    EXPECT_FALSE(messages.Has(L"Build time end: "));
  }
}

TEST_F(SolutionBuild, CancelWhileTheToolRunsIsACancel) {
  CancelOn cancel{L"console: building", {}};
  Client_setUICallback(&CancelOn::callback, &cancel);
  const VKT_RESULT result = send(VKT_SOL_BUILD_ALL, L"\\Solution\\default\\Common\\lang");
  // Cleared before the checks, because the registration points at the local `cancel`.
  Client_clearUICallback();
  EXPECT_EQ(result, VKT_ERR_USER_CANCEL);
  for (const auto& line : cancel.lines) EXPECT_EQ(line.find(L"Build time"), std::wstring::npos);
}

TEST_F(SolutionBuild, CleanRemovesTheSolutionOutputs) {
  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject());
  ASSERT_NE(global, nullptr);
  const CXProject::OutputFolders out = global->GetOutputFolders();
  // The group's output folder lies directly below the solution-level one, so its parent is where
  // the second copies of the outputs go.
  const std::wstring solutionLevel = fs::path(plat::toUtf8(out.groupCusFolder)).parent_path().wstring();
  const std::vector<std::wstring> removed = {
      out.dataFolder + L"/res_group_data.h",  solutionLevel + L"/res_group_data.h",
      out.dataFolder + L"/res_format.h",      solutionLevel + L"/LP_Default.cus",
      out.cusFolder + L"/LP_Default.cus",     solutionLevel + L"/VKT_AUTOMAX.CUS",
      out.cusFolder + L"/VKT_AUTOMAX.CUS",    folder.file(L"build.ini"),
  };
  // Shares a folder with files that are removed, which shows that the clean goes by file name and
  // does not empty the folder.
  const std::wstring kept = out.cusFolder + L"/other.cus";
  for (const auto& file : removed) {
    // No build ran before, so the output folders may not exist yet.
    plat::createDirectories(fs::path(plat::toUtf8(file)).parent_path().wstring());
    ASSERT_TRUE(plat::writeFileAtomic(file, "x"));
  }
  ASSERT_TRUE(plat::writeFileAtomic(kept, "x"));
  // A read-only output has to go as well. The attribute is set after the file is written.
  plat::setReadOnly(out.dataFolder + L"/res_format.h", true);

  ASSERT_EQ(send(VKT_SOL_CLEAN), VKT_SUCCESS);
  for (const auto& file : removed) EXPECT_FALSE(plat::exists(file)) << plat::toUtf8(file);
  EXPECT_TRUE(plat::exists(kept));
}

TEST_F(SolutionBuild, SizeReportCleansAndBuildsOncePerPack) {
  // A second language pack beside the one the example already enables, which makes two builds for
  // a report.
  folder.write(L"my demo/lang_pack/demo/SECOND.ini", "[Build]\r\nCUS_File=SECOND\r\n");
  auto enable = makeRequest(VKT_SOL_ENABLE_LANGPACK);
  vkt_test::setArgText(*enable, L"SECOND");
  ASSERT_EQ(solution.ExcueteCMD(enable.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(send(VKT_MAKE_CMD(1, 0, VKT_SOL_REPORT_CUS_SIZE)), VKT_SUCCESS);
  EXPECT_EQ(folder.read(L"tools/console_runs.txt"), "run\nrun\n");
  // A failing build does not stop the other packs, but the report fails.
  plat::removeFile(folder.file(L"tools/console_runs.txt"));
  // Both builds now fail with 1. The record was removed first, as these runs would otherwise bring
  // it to four lines.
  folder.write(L"tools/console_exit", "1");
  EXPECT_EQ(send(VKT_MAKE_CMD(1, 0, VKT_SOL_REPORT_CUS_SIZE)), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(folder.read(L"tools/console_runs.txt"), "run\nrun\n");
}

TEST(SolutionClean, WithoutSystemGroupCleansNothing) {
  vkt_test::SolutionDir folder;
  // The group list is empty: the solution still opens, but there is no global project to take
  // output folders from.
  folder.write(L"s/s.xml",
               "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n<xbase>\r\n<res_base>.</res_base>\r\n"
               "</xbase>\r\n<xdata>\r\n<res_group_list>\r\n</res_group_list>\r\n</xdata>\r\n</xsolution>\r\n");
  folder.write(L"build.ini", "x");
  CXSolution solution;
  ASSERT_EQ(solution.Open(folder.file(L"s/s.xml")), VKT_SUCCESS);
  auto request = makeRequest(VKT_SOL_CLEAN);
  std::vector<std::uint8_t> reply(65536);
  EXPECT_EQ(solution.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_ERR_UNSUCCESSFUL);
  // build.ini lies outside any group, yet it stays: the clean gives up before it deletes anything.
  EXPECT_TRUE(plat::exists(folder.file(L"build.ini")));
}

}  // namespace
