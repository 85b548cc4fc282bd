// Hook texts, running hooks with their environment, and the environment text.
#include <gtest/gtest.h>

#include <filesystem>

#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/lock.h"
#include "support/temp_dir.h"
#include "xresbase_test_node.h"

using namespace core_test;

namespace {

// Writes its program path, its arguments and VKT_MOD_PATH into the file
// that OUT_FILE (set through the model's environment overlay) names.
const char* const kRecorder =
    "#!/bin/sh\n"
    "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done;"
    " printf 'MOD=%s\\n' \"$VKT_MOD_PATH\"; } > \"$OUT_FILE\"\n";

// Runs real shell scripts as hooks of a project node and checks their arguments, environment,
// order and failures, then the variables the model offers to hooks. HookTest makes a temporary
// folder the program folder and places the project file in prj below it. Scripts report by writing
// to the file named by OUT_FILE, which reaches them through the environment overlay, so a test
// writes a script, stores a hook command, runs the hook and reads that file. EnvironmentTest reads
// the same kind of variables as text and from the overlay, which both fixtures clear at the end
// because it is shared by the whole process.
class HookTest : public ::testing::Test {
 protected:
  HookTest() : scope(dir.path()), solution(1, 0, L"\\Solution") {
    project = solution.Add(L"system")->Add(L"global", 0, 0);
    project->SetBaseFile(dir.file(L"prj/global.xml"));
    project->SetContextFile(dir.file(L"prj/global.xml"));
    commSetEnvironmentOverlay({{L"OUT_FILE", dir.file(L"out.txt")}});
  }
  ~HookTest() override { commSetEnvironmentOverlay({}); }

  std::wstring Script(const std::wstring& relative, const char* body, bool executable) {
    const std::wstring path = dir.write(relative, body);
    // This replaces the permissions outright, so a script written as not executable has no execute
    // bit left, whatever the file was created with.
    std::filesystem::permissions(plat::narrowPath(path),
                                 executable ? std::filesystem::perms::owner_all
                                            : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return path;
  }

  // The order of these members matters: scope is built from dir.path(), so dir has to be declared
  // first, and it is then also destroyed after scope.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope;
  TestNode solution;
  TestNode* project;
  vkt_test::UiMessages ui;
};

// Stored commands are relative to the project folder and may use backslashes. A missing .bat or
// .cmd is looked up as .sh and then without an extension, so "make.cmd" ends at prj/make. The
// argument text a "b c" reaches the script as two arguments, a and b c.
TEST_F(HookTest, PreloadHookRunsProgramWithSplitArguments) {
  struct Case {
    const wchar_t* file;       // written script
    bool executable;
    const wchar_t* stored;     // hook command as stored
    const wchar_t* ran;        // program that runs, relative to the project folder
  } cases[] = {
      {L"prj/run.sh", true, L"run.sh", L"prj/run.sh"},
      {L"prj/with blank/run.sh", true, L".\\with blank\\run.sh", L"prj/with blank/run.sh"},
      {L"prj/plain.sh", false, L"plain.sh", L"prj/plain.sh"},          // no execute bit: /bin/sh
      {L"prj/build.sh", true, L"build.bat", L"prj/build.sh"},          // .bat missing: .sh
      {L"prj/make", true, L"make.cmd", L"prj/make"},                   // then without extension
  };
  for (const Case& c : cases) {
    Script(c.file, kRecorder, c.executable);
    project->SetRawHookCommand(CXResBase::kPreload, Side::Base, c.stored);
    project->SetPreloadArgs(L"a \"b c\"");
    // Output left by the previous case could otherwise pass for this one. Removing a file that
    // does not exist yet, as in the first round, is not an error.
    std::filesystem::remove(plat::narrowPath(dir.file(L"out.txt")));
    EXPECT_EQ(project->RunPreloadHook(), VKT_SUCCESS);
    EXPECT_EQ(dir.read(L"out.txt"),
              plat::toUtf8(dir.file(c.ran)) + "\n[a]\n[b c]\nMOD=" + plat::toUtf8(dir.path()) + "\n")
        << c.stored;
  }
}

TEST_F(HookTest, DeltaHooksRunAfterBaseHooks) {
  Script(L"prj/base.sh", "#!/bin/sh\necho base >> \"$OUT_FILE\"\n", true);
  Script(L"cust/delta.sh", "#!/bin/sh\necho delta >> \"$OUT_FILE\"\n", true);
  // The delta file comes first and the base file second. Each side's hooks are stored relative to
  // the folder of its own file, so cust/delta.sh becomes ".\delta.sh" and is resolved back against
  // cust.
  project->SetContextFiles(dir.file(L"cust/global.xml"), dir.file(L"prj/global.xml"));
  ASSERT_EQ(project->SetPrebuildFile(dir.file(L"prj/base.sh"), Side::Base), VKT_SUCCESS);
  ASSERT_EQ(project->SetPrebuildFile(dir.file(L"cust/delta.sh"), Side::Delta), VKT_SUCCESS);
  std::wstring raw;
  project->GetPrebuildFile(raw, Side::Delta, true);
  EXPECT_EQ(raw, L".\\delta.sh");
  project->GetPrebuildFile(raw, Side::Delta, false);
  EXPECT_EQ(raw, dir.file(L"cust/delta.sh"));

  project->RunPrebuildHook();
  // A delta hook is stored by now, but without a delta file only the base hook runs. Both scripts
  // append, so after SetDeltaFile the second run adds "base" and "delta" to the first "base".
  EXPECT_EQ(dir.read(L"out.txt"), "base\n");
  project->SetDeltaFile(dir.file(L"cust/global.xml"));
  project->RunPrebuildHook();
  EXPECT_EQ(dir.read(L"out.txt"), "base\nbase\ndelta\n");
}

// A hook run while a build's lock is held for its children does not hold
// it (what it leaves running in the background would keep the next build
// out once the build was killed).
TEST_F(HookTest, AHookDoesNotHoldTheLockHeldForTheChildren) {
  // The shell lists its own open descriptors through /proc, which shows what it inherited from
  // this process.
  Script(L"prj/fds.sh", "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$OUT_FILE\"\n", true);
  project->SetRawHookCommand(CXResBase::kPrebuild, Side::Base, L"fds.sh");
  const std::wstring locked = dir.write(L"solution.xml", "<x/>");
  const plat::ExclusiveLock build(locked, plat::ExclusiveLock::Children::kShare);
  ASSERT_EQ(build.state(), plat::ExclusiveLock::State::kHeld);
  plat::UserProgramWatch watch;
  EXPECT_EQ(project->RunPrebuildHook(), VKT_SUCCESS);
  const std::string held = dir.read(L"out.txt");
  // The script's own output file must be in the list. This proves that the listing worked, since
  // an empty one would also contain no lock file.
  EXPECT_NE(held.find("out.txt"), std::string::npos) << held;
  EXPECT_EQ(held.find("solution.xml"), std::string::npos) << held;
}

// The script exits with 3, yet the hook call returns VKT_SUCCESS; the failure reaches the user
// only as a message that includes what the script printed.
TEST_F(HookTest, FailingHookShowsItsOutputAndTheOperationGoesOn) {
  Script(L"prj/fail.sh", "#!/bin/sh\necho broken\nexit 3\n", true);
  project->SetRawHookCommand(CXResBase::kPostload, Side::Base, L"fail.sh");
  EXPECT_EQ(project->RunPostloadHook(), VKT_SUCCESS);
  ASSERT_FALSE(ui.entries.empty());
  EXPECT_EQ(ui.entries[0].kind, 1u);
  EXPECT_EQ(ui.entries[0].severity, 3u);
  EXPECT_NE(ui.entries[0].text.find(L"broken"), std::wstring::npos);
}

TEST_F(HookTest, EmptyCommandRunsNothing) {
  EXPECT_EQ(project->RunPreloadHook(), VKT_SUCCESS);
  EXPECT_TRUE(ui.entries.empty());
  EXPECT_FALSE(plat::exists(dir.file(L"out.txt")));
}

// A full path below the project folder is stored relative to it, and the get command returns the
// full path again. The script is never created here, so setting a hook does not require its file
// to exist.
TEST_F(HookTest, BaseCommandsReadAndWriteHookTexts) {
  auto set = vkt_test::makeRequest(VKT_MAKE_CMD(3, 0, VKT_BASE_SET_POSTBUILD_FILE), L"\\Solution\\system\\global");
  plat::copyToField(vktArgText(*set), VKT_ARG_TEXT_UNITS, dir.file(L"prj/tools/post.sh"));
  std::vector<std::uint8_t> reply(65536);
  ASSERT_EQ(solution.ExcueteCMD(set.get(), reply.data(), 65536), VKT_SUCCESS);
  EXPECT_EQ(project->GetRawHookCommand(CXResBase::kPostbuild, Side::Base), L".\\tools\\post.sh");

  auto setArgs = vkt_test::makeRequest(VKT_MAKE_CMD(3, 0, VKT_BASE_SET_POSTBUILD_ARGS), L"\\Solution\\system\\global");
  plat::copyToField(vktArgText(*setArgs), VKT_ARG_TEXT_UNITS, L"-x 1");
  ASSERT_EQ(solution.ExcueteCMD(setArgs.get(), reply.data(), 65536), VKT_SUCCESS);

  auto get = vkt_test::makeRequest(VKT_MAKE_CMD(3, 0, VKT_BASE_GET_POSTBUILD_FILE), L"\\Solution\\system\\global");
  ASSERT_EQ(solution.ExcueteCMD(get.get(), reply.data(), 65536), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(reinterpret_cast<WCHAR*>(reply.data() + 32), 1024), dir.file(L"prj/tools/post.sh"));
  auto getArgs = vkt_test::makeRequest(VKT_MAKE_CMD(3, 0, VKT_BASE_GET_POSTBUILD_ARGS), L"\\Solution\\system\\global");
  ASSERT_EQ(solution.ExcueteCMD(getArgs.get(), reply.data(), 65536), VKT_SUCCESS);
  EXPECT_EQ(plat::fromField(reinterpret_cast<WCHAR*>(reply.data() + 32), 1024), L"-x 1");
}

// A hook text belongs to one stored side, so reading with Side::Active and writing with Side::Both
// are both refused.
TEST(HookKinds, UnknownKindIsRefused) {
  TestNode node(3, 0, L"\\Solution\\system\\global");
  std::wstring out;
  EXPECT_EQ(node.GetPreloadFile(out, Side::Active, true), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(node.SetPreloadFile(L"x", Side::Both), VKT_ERR_UNSUCCESSFUL);
}

// The global project sits under system while requests go to \Solution\default\Common, so these
// tests also show that a node elsewhere in the tree gets the global project's values.
class EnvironmentTest : public ::testing::Test {
 protected:
  EnvironmentTest() : scope(dir.path()), solution(1, 0, L"\\Solution") {
    TestNode* system = solution.Add(L"system");
    auto* global = new TestGlobalProject(3, 0, L"\\Solution\\system\\global");
    system->AddChild(global, L"global");
    other = solution.Add(L"default")->Add(L"Common", 0, 1);
  }
  ~EnvironmentTest() override { commSetEnvironmentOverlay({}); }
  std::wstring Text(std::uint32_t stage) {
    auto request = vkt_test::makeRequest(VKT_MAKE_CMD(3, 0, VKT_BASE_GET_ENVIRONMENT), L"\\Solution\\default\\Common");
    request->mode1 = stage;
    // The fill is not zero, so a text without its own terminator would run on into 0xCC bytes and
    // fail the comparison. The 32000 units read below end at byte 64032, inside the buffer.
    std::vector<std::uint8_t> reply(65536, 0xCC);
    EXPECT_EQ(solution.ExcueteCMD(request.get(), reply.data(), 65536), VKT_SUCCESS);
    return plat::fromField(reinterpret_cast<WCHAR*>(reply.data() + 32), 32000);
  }
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope;
  TestNode solution;
  TestNode* other;
};

// The stage in mode1 decides how much is listed: 0 gives the program folder, 1 adds the section,
// and 3 adds both output paths as well. Each entry ends with a carriage return and line feed.
TEST_F(EnvironmentTest, TextListsTheStageVariables) {
  const std::wstring mod = L"VKT_MOD_PATH: " + dir.path() + L"\r\n";
  EXPECT_EQ(Text(0), mod);
  EXPECT_EQ(Text(1), mod + L"VKT_SECTION: SEC\r\n");
  EXPECT_EQ(Text(3), mod + L"VKT_SECTION: SEC\r\nVKT_CUSOUT_PATH: /out/cus\r\nVKT_DATAOUT_PATH: /out/data\r\n");
}

TEST_F(EnvironmentTest, StagesSetTheOverlayNotTheProcess) {
  // No hook command is stored on this node, yet the calls still fill the overlay; setting the
  // variables does not depend on a program being run.
  other->RunPostbuildHook();
  other->RunPostloadHook();
  const CommEnvironment overlay = commGetEnvironmentOverlay();
  auto value = [&](const wchar_t* name) {
    for (const auto& [n, v] : overlay)
      if (n == name) return v;
    return std::wstring(L"<unset>");
  };
  EXPECT_EQ(value(L"VKT_CUSOUT_PATH"), L"/out/cus");
  EXPECT_EQ(value(L"VKT_DATAOUT_PATH"), L"/out/data");
  EXPECT_EQ(value(L"VKT_SECTION"), L"SEC");
  EXPECT_EQ(value(L"VKT_MOD_PATH"), dir.path());
  // The process environment must stay untouched, so this holds only if the test itself is started
  // without VKT_SECTION set.
  EXPECT_EQ(std::getenv("VKT_SECTION"), nullptr);
}

// Even stage 3 lists nothing but the program folder here, because the section and the output paths
// come from the global project and this tree has none.
TEST(Environment, WithoutGlobalProjectOnlyTheProgramFolder) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  TestNode solution(1, 0, L"\\Solution");
  std::wstring text;
  solution._getEnvironmentCMD(text, 3);
  EXPECT_EQ(text, L"VKT_MOD_PATH: " + dir.path() + L"\r\n");
}

}  // namespace
