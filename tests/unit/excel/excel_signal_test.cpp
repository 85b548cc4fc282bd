// A converter ended by SIGTERM or SIGINT while its temporary file exists (a
// cancelled export, a session that ends) removes that file and ends as the
// signal asks; the old target keeps its bytes. The temporary file used to
// stay beside the target. The converter stops itself once the file exists
// (VKT_CONVERTER_STOP_WITH_TEMPORARY), so the signal always comes at that
// moment, however fast the machine.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "workbook_files.h"

namespace {

using namespace vkt_excel_test;

// Runs the converter until it stops with its temporary file, sends the
// signal, lets it go on and answers the signal that ended it (0: it exited).
int endedBy(const std::string& program, const std::vector<std::string>& args, int sig) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("VKT_CONVERTER_STOP_WITH_TEMPORARY", "1", 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, WUNTRACED) != pid) return -1;
  if (!WIFSTOPPED(status)) return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000 - WEXITSTATUS(status);
  ::kill(pid, sig);
  ::kill(pid, SIGCONT);
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(ConverterSignals, SigtermOrSigintRemovesTheTemporaryFileAndKeepsTheTarget) {
  struct Case {
    const char* what;
    const char* program;
    const wchar_t* target;
    const wchar_t* input;
    int sig;
  };
  const Case cases[] = {
      {"CSV to workbook, SIGTERM", VKT_JESTRIN_PROGRAM, L"book.xlsx", L"in.csv", SIGTERM},
      {"CSV to workbook, SIGINT", VKT_JESTRIN_PROGRAM, L"book.xlsx", L"in.csv", SIGINT},
      {"workbook to CSV, SIGTERM", VKT_NOPRAL_PROGRAM, L"out.csv", L"in.xlsx", SIGTERM},
      {"workbook to CSV, SIGINT", VKT_NOPRAL_PROGRAM, L"out.csv", L"in.xlsx", SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::TempDir dir;
    const Rows rows = {{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID_1", L"Words"}};
    dir.write(L"in.csv", csvBytes(rows));
    dir.write(L"in.xlsx", workbookPackage(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ID</t></is></c>"
                                                   "</row>")));
    dir.write(c.target, "the old target");
    const std::set<std::string> before = entriesOf(dir.path());
    EXPECT_EQ(endedBy(c.program, {"-o", plat::toUtf8(dir.file(c.target)), plat::toUtf8(dir.file(c.input))}, c.sig),
              c.sig);
    EXPECT_EQ(entriesOf(dir.path()), before);
    EXPECT_EQ(dir.read(c.target), "the old target");
  }
}

}  // namespace
