// What generated programs and scripts share: shell quoting, the target
// compiler flags, the runner of 32-bit programs, and the compiler stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// Runs argv with extra environment entries; the exit code and the output.
std::pair<int, std::string> run(const std::vector<std::wstring>& argv, const std::vector<std::wstring>& env = {}) {
  plat::Process process;
  plat::ProcessOptions options;
  options.environment = env;
  if (!process.start(argv, options)) return {-1, ""};
  process.wait();
  return {process.exitCode(), process.output()};
}

TEST(CommShellQuote, EveryTextReachesTheProgramAsItStands) {
  struct Case {
    std::wstring text;
    std::wstring quoted;
  };
  const std::vector<Case> cases = {
      {L"plain", L"'plain'"},
      {L"", L"''"},
      {L"it's", L"'it'\\''s'"},
      {L"$(echo x); `id` & \"q\" \\ * ?", L"'$(echo x); `id` & \"q\" \\ * ?'"},
      {L"line\nbreak", L"'line\nbreak'"},
      {L"caf\u00e9 ''", L"'caf\u00e9 '\\'''\\'''"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commShellQuote(c.text), c.quoted);
    // The shell gives the program exactly the text.
    const auto [code, output] = run({L"/bin/sh", L"-c", L"printf '%s' " + commShellQuote(c.text)});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(plat::fromUtf8(output), c.text);
  }
}

TEST(CommTargetRunner, AProgramBuiltWithTheTargetFlagsRunsAndHasTheTargetLayout) {
  EXPECT_EQ(commTargetCFlags(), (std::vector<std::wstring>{L"-m32", L"-malign-double", L"-fshort-wchar"}));
  vkt_test::TempDir dir;
  // One bit of the exit code per fact of the layout: long of 4 bytes,
  // pointers of 4, wchar_t of 2, the double of a struct at offset 8.
  const std::wstring source = dir.write(
      L"p.c",
      "#include <stddef.h>\n"
      "struct s { char c; double d; };\n"
      "int main(void) { return (sizeof(long) == 4) + 2 * (sizeof(void*) == 4) + 4 * (sizeof(wchar_t) == 2) +"
      " 8 * (offsetof(struct s, d) == 8); }\n");
  std::vector<std::wstring> compile = {L"/usr/bin/gcc"};
  for (const std::wstring& flag : commTargetCFlags()) compile.push_back(flag);
  compile.insert(compile.end(), {source, L"-o", dir.file(L"p")});
  ASSERT_EQ(run(compile).first, 0) << "gcc-multilib missing? scripts/install-deps.sh installs it";
  EXPECT_EQ(run(commTargetCommand(dir.file(L"p"))).first, 15);
  // The answer is stable and, where it names a runner, an existing program.
  const std::wstring runner = commTargetRunner();
  EXPECT_EQ(commTargetRunner(), runner);
  if (!runner.empty()) {
    EXPECT_TRUE(plat::isRegularFile(runner));
  }
}

TEST(CompilerStandIn, LogsFailsAndWritesTheGivenProgram) {
  vkt_test::TempDir dir;
  const std::wstring cc = std::wstring(plat::widePath(VKT_TEST_TOOLS_DIR)) + L"/cc.sh";
  const std::wstring log = dir.file(L"log.txt");
  const std::wstring data = dir.write(L"data.bin", std::string("\x01\x02", 2));
  struct Case {
    const char* name;
    std::vector<std::wstring> env;
    int code;
    bool program;  // the -o file exists afterwards
  };
  const std::vector<Case> cases = {
      {"fail all", {L"VKT_STUB_FAIL=1"}, 1, false},
      {"fail matching", {L"VKT_STUB_FAIL=a.c"}, 1, false},
      {"fail other", {L"VKT_STUB_FAIL=zzz", L"VKT_STUB_NOOUT=1"}, 0, false},
      {"no output", {L"VKT_STUB_NOOUT=1"}, 0, false},
      {"program", {L"VKT_STUB_PROGRAM=" + data}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::removeFile(log);
    plat::removeFile(dir.file(L"out"));
    std::vector<std::wstring> env = c.env;
    env.push_back(L"VKT_STUB_LOG=" + log);
    EXPECT_EQ(run({L"/bin/sh", cc, L"-m32", L"a.c", L"-o", dir.file(L"out")}, env).first, c.code);
    EXPECT_EQ(dir.read(L"log.txt"), "-m32\na.c\n-o\n" + plat::toUtf8(dir.file(L"out")) + "\n\n");
    EXPECT_EQ(plat::exists(dir.file(L"out")), c.program);
  }
  // The written program copies the file to its first argument.
  ASSERT_EQ(run({L"/bin/sh", dir.file(L"out"), dir.file(L"copy.bin")}).first, 0);
  EXPECT_EQ(dir.read(L"copy.bin"), std::string("\x01\x02", 2));
}

}  // namespace
