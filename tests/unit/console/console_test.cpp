// The console build tool run in this process on copies of the example: its
// command lines, exit codes, last lines, the log file, and that a usage error
// writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "console/console_build.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/lock.h"
#include "platform/text.h"
#include "support/other_user.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> filesBelow(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) out.insert(fs::relative(entry.path(), root).string());
  return out;
}

std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const std::size_t cut = t.rfind('\n');
  return cut == std::string::npos ? t : t.substr(cut + 1);
}

class ConsoleBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(program());
    scope_ = std::make_unique<vkt_test::ProgramDirScope>(dir_.path());
    vkt::console::clearStop();
  }
  void TearDown() override {
    vkt::console::clearStop();
    scope_.reset();
    LangCode_load();
  }
  fs::path program() const { return plat::toUtf8(dir_.path()); }
  fs::path freshDemo() {
    const fs::path demo = program() / ("demo" + std::to_string(++copies_));
    vkt_test::copyExampleSolution(demo);
    return demo;
  }
  int run(const std::vector<std::string>& args) {
    out_.str({});
    err_.str({});
    return vkt::console::run(args, out_, err_);
  }

  vkt_test::TempDir dir_;
  std::unique_ptr<vkt_test::ProgramDirScope> scope_;
  int copies_ = 0;
  std::ostringstream out_, err_;
};

TEST_F(ConsoleBuild, CommandLinesAnswerTheirExitCodeAndLastLine) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // "SOL" stands for the copy's solution file
    std::function<void(const fs::path& demo, const fs::path& program)> fault;
    int exitCode;
    // The last line of standard output (success and build failure); for exit
    // code 2 all of standard error where it is one line (a line that names
    // what the solution lacks; "SOL" as above), else a part of it (followed
    // by the usage).
    const char* last;
    bool writes;            // the build writes outputs and a log file
  } cases[] = {
      {"the whole solution", {"-build", "-Project", "SOL", "-d"}, nullptr, 0, "Build succeeded !", true},
      {"options in any order and case", {"-D", "-ap", "Phone", "-PROJECT", "SOL", "-BUILD"}, nullptr, 0,
       "Build succeeded !", true},
      {"the global project", {"-build", "-Project", "SOL", "-ap", "global"}, nullptr, 0, "Build succeeded !", true},
      {"a project no group holds", {"-build", "-Project", "SOL", "-d", "-ap", "Nowhere"}, nullptr, 2,
       "vktconsole: no resource group holds a project \"Nowhere\"\n", false},
      {"a project two groups hold", {"-build", "-Project", "SOL", "-ap", "Common"}, nullptr, 2,
       "vktconsole: the project \"Common\" is in more than one resource group (default, Gold): name one with -group\n",
       false},
      {"a project two groups hold, in the group named", {"-build", "-Project", "SOL", "-ap", "Common", "-GROUP", "Gold"},
       nullptr, 0, "Build succeeded !", true},
      {"a group the solution lacks", {"-build", "-Project", "SOL", "-ap", "Common", "-group", "Silver"}, nullptr, 2,
       "vktconsole: the solution has no resource group \"Silver\"\n", false},
      {"a group that lacks the project", {"-build", "-Project", "SOL", "-ap", "Phone", "-group", "Gold"}, nullptr, 2,
       "vktconsole: the resource group \"Gold\" holds no project \"Phone\"\n", false},
      {"a missing solution file", {"-build", "-Project", "missing/demo.xml", "-d"}, nullptr, 2,
       "vktconsole: the solution file \"missing/demo.xml\" does not exist\n", false},
      {"an unknown option", {"-build", "-Project", "SOL", "-x"}, nullptr, 2, "unknown argument \"-x\"", false},
      {"no -build", {"-Project", "SOL"}, nullptr, 2, "-build is missing", false},
      {"-group without -ap", {"-build", "-Project", "SOL", "-group", "Gold"}, nullptr, 2, "-ap is missing", false},
      {"-group without a name", {"-build", "-Project", "SOL", "-ap", "Common", "-group"}, nullptr, 2,
       "-group needs a resource group name", false},
      {"a damaged group file",
       {"-build", "-Project", "SOL"},
       [](const fs::path& demo, const fs::path&) { std::ofstream(demo / "Gold" / "Gold.xml") << "<xres_group><broken"; },
       2, "vktconsole: the solution \"SOL\" does not open (see the lines above)\n", false},
      {"a build failure (a template is missing)",
       {"-build", "-Project", "SOL"},
       [](const fs::path&, const fs::path& program) { fs::remove(program / "Template" / "zel_textlabel_H.tmp"); },
       1, "Build failed !", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::copyProgramFiles(program());
    const fs::path demo = freshDemo();
    if (c.fault) c.fault(demo, program());
    const std::set<std::string> before = filesBelow(demo);
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "SOL") a = (demo / "demo.xml").string();
    }
    EXPECT_EQ(run(args), c.exitCode) << out_.str() << err_.str();
    if (c.exitCode == 2 && std::string_view(c.last).rfind("vktconsole: ", 0) == 0) {
      std::string line = c.last;
      if (const std::size_t at = line.find("\"SOL\""); at != std::string::npos)
        line.replace(at + 1, 3, (demo / "demo.xml").string());
      EXPECT_EQ(err_.str(), line);
    } else if (c.exitCode == 2) {
      EXPECT_NE(err_.str().find(c.last), std::string::npos) << err_.str();
      EXPECT_NE(err_.str().find("usage: vktconsole"), std::string::npos);
    } else {
      EXPECT_EQ(lastLine(out_.str()), c.last) << out_.str();
    }
    const std::set<std::string> after = filesBelow(demo);
    if (!c.writes) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(after.count("proj/build"), 1u);
    std::size_t logs = 0;
    for (const std::string& f : after) {
      if (f.rfind("proj/build/VKT2Console", 0) == 0) ++logs;
    }
    EXPECT_EQ(logs, 1u);
  }
}

TEST_F(ConsoleBuild, DetailShowsEveryPaneLineAndTheLogHoldsThemAll) {
  const fs::path demo = freshDemo();
  const std::string sol = (demo / "demo.xml").string();
  ASSERT_EQ(run({"-build", "-Project", sol, "-ap", "Phone"}), 0) << out_.str();
  const std::string quiet = out_.str();
  // Without -d: no line of a successful build but the result.
  EXPECT_EQ(quiet, "Build succeeded !\n");
  ASSERT_EQ(run({"-build", "-Project", sol, "-ap", "Phone", "-d"}), 0);
  const std::string detailed = out_.str();
  EXPECT_NE(detailed.find("====== Build project \\Solution\\default\\Phone ======"), std::string::npos);
  EXPECT_NE(detailed.find("Loading "), std::string::npos);
  EXPECT_EQ(detailed.find('\r'), std::string::npos);

  // Two runs on one day: _00 and _01, each with every line of its run.
  std::vector<fs::path> logs;
  for (const auto& e : fs::directory_iterator(demo / "proj" / "build")) logs.push_back(e.path());
  std::sort(logs.begin(), logs.end());
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].filename().string().find("_00.log"), std::string::npos);
  EXPECT_NE(logs[1].filename().string().find("_01.log"), std::string::npos);
  std::string second;
  plat::readFile(plat::fromUtf8(logs[1].string()), second);
  EXPECT_NE(second.find("====== Build project"), std::string::npos);
  EXPECT_EQ(lastLine(second), "Build succeeded !");
  std::string first;
  plat::readFile(plat::fromUtf8(logs[0].string()), first);
  // The first build wrote the project's files and said so.
  EXPECT_NE(first.find("[::Solution::default::Phone"), std::string::npos);
}

// Of the two projects named "Common", -group picks the one built (the
// studio names the group of the node its user chose).
TEST_F(ConsoleBuild, TheGroupNamedPicksWhichOfTwoProjectsOfOneNameIsBuilt) {
  const fs::path demo = freshDemo();
  const std::string sol = (demo / "demo.xml").string();
  for (const auto& [group, other] : {std::pair{"default", "Gold"}, std::pair{"Gold", "default"}}) {
    SCOPED_TRACE(group);
    ASSERT_EQ(run({"-build", "-Project", sol, "-d", "-ap", "Common", "-group", group}), 0) << out_.str() << err_.str();
    const std::string lines = out_.str();
    EXPECT_NE(lines.find("====== Build project \\Solution\\" + std::string(group) + "\\Common ======"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("[::Solution::" + std::string(group) + "::Common"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("[::Solution::" + std::string(other) + "::Common"), std::string::npos) << lines;
  }
}

// A usage error writes nothing, also when the open before it wrote files:
// here the customer project Gold\Common has a string table whose customize
// file does not list ENGLISH, whose customize item file every open writes.
// The run whose -ap names no project takes it back; a run that builds keeps
// it.
TEST_F(ConsoleBuild, AUsageErrorTakesBackWhatTheOpenWrote) {
  const fs::path demo = freshDemo();
  const std::wstring sol = plat::fromUtf8((demo / "demo.xml").string());
  {
    CXSolutionRoot* root = Solution_createRoot();
    ASSERT_EQ(Solution_open(root, sol), VKT_SUCCESS);
    _VKT_NODE_INFO info{};
    for (const wchar_t* project : {L"\\Solution\\default\\Common", L"\\Solution\\Gold\\Common"})
      ASSERT_EQ(Project_CreateCate(Solution_rootNode(root), project, L"lang", info), VKT_SUCCESS);
    ASSERT_EQ(Solution_saveAll(Solution_rootNode(root)), VKT_SUCCESS);
    Solution_close(&root);
  }
  // The customize category file no longer lists ENGLISH, whose file is gone.
  const fs::path english = demo / "Gold" / "Common" / "project" / "lang" / "ENGLISH.xml";
  const std::wstring category = plat::fromUtf8((demo / "Gold" / "Common" / "project" / "Languages.xml").string());
  std::string text;
  ASSERT_TRUE(plat::readFile(category, text));
  const std::string line = "\t\t<item type=\"common\" native=\"true\">ENGLISH</item>\n";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  text.erase(text.find(line), line.size());
  ASSERT_TRUE(plat::writeFileAtomic(category, text));
  ASSERT_TRUE(fs::remove(english));
  const auto before = vkt_test::snapshot(plat::fromUtf8(demo.string()));

  EXPECT_EQ(run({"-build", "-Project", (demo / "demo.xml").string(), "-ap", "NOPE"}), vkt::console::kExitUsage) << err_.str();
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(plat::fromUtf8(demo.string()))),
            std::vector<std::string>{});

  EXPECT_EQ(run({"-build", "-Project", (demo / "demo.xml").string(), "-ap", "Phone"}), vkt::console::kExitSuccess) << out_.str();
  EXPECT_TRUE(fs::exists(english));
}

// Where the file system keeps no lock, the build runs unguarded and says so
// first: another build of the file is not kept out.
TEST_F(ConsoleBuild, ABuildThatCannotTakeItsLockSaysSoAndRuns) {
  const fs::path demo = freshDemo();
  const std::string sol = (demo / "demo.xml").string();
  plat::setLockFaultForTesting(ENOLCK);
  const int answer = run({"-build", "-Project", sol, "-ap", "Phone"});
  plat::setLockFaultForTesting(0);
  EXPECT_EQ(answer, vkt::console::kExitSuccess) << out_.str() << err_.str();
  EXPECT_EQ(err_.str(), "vktconsole: warning: No build lock could be taken on " + sol + " (" + std::strerror(ENOLCK) +
                            "): another build of it is not kept out.\n");
  EXPECT_EQ(lastLine(out_.str()), "Build succeeded !");
}

// Another user's program bound to the lock names of the solution file and
// of its folder (listening, as a build's lock does) keeps no build out.
TEST_F(ConsoleBuild, ALockNameAnotherUserBoundKeepsNoBuildOut) {
  const fs::path demo = freshDemo();
  const std::string sol = (demo / "demo.xml").string();
  const vkt_test::OtherUsersProgram squatter([&] {
    return vkt_test::bindAbstractName(plat::lockNameOf(plat::fromUtf8(sol)), true) &&
           vkt_test::bindAbstractName(plat::lockNameOf(plat::fromUtf8(demo.string())), true);
  });
  if (!squatter.started()) GTEST_SKIP() << "no other user can be had here (not root)";
  EXPECT_EQ(run({"-build", "-Project", sol, "-ap", "Phone"}), vkt::console::kExitSuccess) << out_.str() << err_.str();
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(lastLine(out_.str()), "Build succeeded !");
}

TEST_F(ConsoleBuild, AStopRequestEndsTheRunWith130) {
  const fs::path demo = freshDemo();
  vkt::console::requestStop();
  EXPECT_EQ(run({"-build", "-Project", (demo / "demo.xml").string()}), vkt::console::kExitStopped);
  EXPECT_EQ(lastLine(out_.str()), "Build stopped.");
}

TEST(ConsoleBuildText, HelpVersionAndLogNames) {
  // Each answers on standard output and exits 0, whatever else the line holds.
  const struct {
    std::vector<std::string> args;
    std::string expected;  // a piece of standard output
  } cases[] = {
      {{"--help"}, "-build -Project"},
      {{"-HELP", "-build"}, "--version"},
      {{"--version"}, "vktconsole "},
      {{"-Version", "-d"}, "vktconsole "},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(vkt::console::run(c.args, out, err), 0) << c.args.front();
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << c.args.front() << ": " << out.str();
    EXPECT_TRUE(err.str().empty()) << c.args.front();
  }
  EXPECT_EQ(vkt::console::logFileName(2026, 3, 7, 4), "VKT2Console20260307_04.log");
}

}  // namespace
