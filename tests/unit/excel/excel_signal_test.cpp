// A converter ended by a signal while its temporary file exists (a
// cancelled export, a session or terminal that ends, the quit key, a timer
// or a peer that asks it to stop) removes that file and ends as the signal
// asks; the old target keeps its bytes. The temporary file used to stay
// beside the target after every signal but SIGTERM and SIGINT. The
// converter stops itself once the file exists
// (VKT_CONVERTER_STOP_WITH_TEMPORARY), so the signal always comes at that
// moment, however fast the machine.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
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
    // The signals that dump a core leave none behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The signal as a fresh process has it (a runner may ignore or block some).
    ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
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

TEST(ConverterSignals, EveryEndingSignalRemovesTheTemporaryFileAndKeepsTheTarget) {
  struct Program {
    const char* what;
    const char* program;
    const wchar_t* target;
    const wchar_t* input;
  };
  const Program programs[] = {
      {"CSV to workbook", VKT_JESTRIN_PROGRAM, L"book.xlsx", L"in.csv"},
      {"workbook to CSV", VKT_NOPRAL_PROGRAM, L"out.csv", L"in.xlsx"},
  };
  // The signals sent from outside whose default action ends a process (the
  // faults a program raises itself are a sanitizer's to report in its build).
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGABRT, SIGUSR1, SIGUSR2, SIGPIPE,  SIGALRM,
                              SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGRTMIN, SIGRTMAX};
  for (const Program& p : programs) {
    for (int sig : signals) {
      SCOPED_TRACE(std::string(p.what) + ", signal " + std::to_string(sig) + " (" + strsignal(sig) + ")");
      vkt_test::TempDir dir;
      const Rows rows = {{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID_1", L"Words"}};
      dir.write(L"in.csv", csvBytes(rows));
      dir.write(L"in.xlsx", workbookPackage(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ID</t></is>"
                                                     "</c></row>")));
      dir.write(p.target, "the old target");
      const std::set<std::string> before = entriesOf(dir.path());
      EXPECT_EQ(endedBy(p.program, {"-o", plat::toUtf8(dir.file(p.target)), plat::toUtf8(dir.file(p.input))}, sig),
                sig);
      EXPECT_EQ(entriesOf(dir.path()), before);
      EXPECT_EQ(dir.read(p.target), "the old target");
    }
  }
}

}  // namespace
