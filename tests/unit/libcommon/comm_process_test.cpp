/*
 * Runs real child processes through commExecuteExternalProcess and compares three things with what
 * each child did: the returned result, the pieces of output handed to the UI callback, and the
 * lines sent to the log callback. The fixture installs two capturing callbacks that append to g_ui
 * and g_log, and the tests read those lists once the call is back. A test that runs several
 * children clears the lists between runs, or the pieces of one run would be counted in the next.
 * The last test drives CRedirector directly and needs neither callback.
 */
#include "libcommon/comm_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "libcommon/client_state.h"
#include "libcommon/commlog.h"
#include "libcommon/redirector.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/process_probe.h"
#include "support/temp_dir.h"

namespace {

using Args = std::vector<std::wstring>;

// One UI callback, copied out of the message so that it can be compared after the call has
// returned.
struct UiCall {
  std::uint32_t kind;
  std::uint32_t severity;
  std::wstring text;
};

struct ProcessLogLine {
  unsigned level;
  std::wstring function;
  std::wstring message;
};

std::vector<UiCall> g_ui;
std::vector<ProcessLogLine> g_log;
int g_cancelAtCall = 0;  // answer 2 on this call (1-based); 0: never

// Records the piece first, then answers by the count reached: with g_cancelAtCall = 2 the first
// call sees size 1 and returns 1, the second sees size 2 and returns 2. Clearing g_ui therefore
// restarts the count, and 0 never matches because the size is at least 1 here.
std::uint32_t captureUi(std::uint32_t kind, _VKT_UI_MESSAGE* message, void*) {
  g_ui.push_back({kind, message->severity, plat::fromField(message->text, std::size(message->text))});
  return static_cast<int>(g_ui.size()) == g_cancelAtCall ? 2 : 1;
}

// Accepts every level, so a missing line in g_log means that none was printed, not that a
// threshold held it back.
int processAcceptAll(unsigned) { return 1; }

// Null texts become empty ones, since a std::wstring must not be built from a null pointer.
void captureLog(unsigned level, const wchar_t* function, const wchar_t*, int, const wchar_t*, unsigned,
                const wchar_t* message) {
  g_log.push_back({level, function ? function : L"", message ? message : L""});
}

std::wstring tool(const std::wstring& name) { return vkt_test::toolPath(name); }
using vkt_test::processGone;


// The callbacks, the overlay and the capture lists are global, so each test has to start from
// cleared lists and leave nothing installed for the next one.
class CommProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ui.clear();
    g_log.clear();
    g_cancelAtCall = 0;
    Client_setUICallback(&captureUi, nullptr);
    commLog_setCallbacks(&processAcceptAll, &captureLog);
    commLog_setPrintEnabled(true);
  }
  // The overlay is dropped here too; otherwise the variables set by one test would reach the
  // children of later ones.
  void TearDown() override {
    Client_clearUICallback();
    commLog_setCallbacks(nullptr, nullptr);
    commSetEnvironmentOverlay({});
  }

  // Checks level and function of each captured line on the way, so a test that compares only the
  // messages still covers where they came from.
  static std::vector<std::wstring> logMessages() {
    std::vector<std::wstring> out;
    for (const auto& l : g_log) {
      EXPECT_EQ(l.level, VKT_LOG_DEBUG);
      EXPECT_EQ(l.function, L"commExecuteExternalProcess()");
      out.push_back(l.message);
    }
    return out;
  }
  // Joining hides where the pieces were cut; tests that care about the cuts look at g_ui itself.
  static std::wstring allUiText() {
    std::wstring all;
    for (const auto& c : g_ui) all += c.text;
    return all;
  }
};

// 40000 characters are two full pieces of 16383 and a rest of 7234. Output of a child that ends
// with 0 carries severity 2.
TEST_F(CommProcessTest, LongOutputGoesOutInPiecesOf16383) {
  std::wstring line = plat::joinWindowsCommandLine({tool(L"child_print_chars.sh"), L"40000", L"0"});
  EXPECT_EQ(commExecuteExternalProcess(line, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
  ASSERT_EQ(g_ui.size(), 3u);
  const std::size_t sizes[] = {16383, 16383, 7234};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_ui[i].kind, 1u);
    EXPECT_EQ(g_ui[i].severity, 2u);
    EXPECT_EQ(g_ui[i].text.size(), sizes[i]);
  }
  EXPECT_EQ(allUiText(), std::wstring(40000, L'a'));
  EXPECT_EQ(logMessages(), std::vector<std::wstring>{L"Succeedeed with exid code 0."});
}

// One run of child_print_text.sh: the code and text the child is given, the two switches of the
// call, and what must come back.
struct ExitCase {
  const char* name;
  int exitCode;
  std::wstring output;
  bool capture;
  bool prefixCheck;
  VKT_RESULT expected;
  std::wstring logLine;
  std::uint32_t severity;  // of every piece; 0: no piece expected
};

// Severity follows the child's own exit code: 2 for 0, 3 for the others. The checked error prefix
// shows the difference: the result fails and the log says code 1, yet the piece keeps severity 2
// because the child ended with 0. The prefix matches in any case of letters, but "Err" is too
// short to count.
TEST_F(CommProcessTest, ExitCodeDecidesResultSeverityAndLogLine) {
  const std::vector<ExitCase> cases = {
      {"silent success", 0, L"", true, true, VKT_SUCCESS, L"Succeedeed with exid code 0.", 0},
      {"error code", 1, L"bad", true, false, VKT_ERR_UNSUCCESSFUL, L"Error occured with exit code 1.", 3},
      {"warning code", 2, L"careful", true, false, VKT_ERR_UNSUCCESSFUL,
       L"Warning occured with exit code 2.", 3},
      {"other code", 3, L"out", true, false, VKT_ERR_UNSUCCESSFUL, L"Exit code: 3", 3},
      {"error prefix checked", 0, L"eRRor: no file", true, true, VKT_ERR_UNSUCCESSFUL,
       L"Error occured with exit code 1.", 2},
      {"error prefix not checked", 0, L"eRRor: no file", true, false, VKT_SUCCESS,
       L"Succeedeed with exid code 0.", 2},
      {"capture off never examines", 0, L"ERROR", false, true, VKT_SUCCESS,
       L"Succeedeed with exid code 0.", 0},
      {"prefix too short", 0, L"Err", true, true, VKT_SUCCESS, L"Succeedeed with exid code 0.", 2},
      {"capture off, code 3", 3, L"out", false, false, VKT_ERR_UNSUCCESSFUL, L"Exit code: 3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_ui.clear();
    g_log.clear();
    Args argv = {tool(L"child_print_text.sh"), std::to_wstring(c.exitCode), c.output};
    EXPECT_EQ(commExecuteExternalProcess(argv, c.capture, VKT_WAIT_INFINITE, c.prefixCheck), c.expected);
    EXPECT_EQ(logMessages(), std::vector<std::wstring>{c.logLine});
    if (c.severity == 0) {
      EXPECT_TRUE(g_ui.empty());
    } else {
      // Exactly one piece must exist before g_ui[0] is read; an empty list would be read out of
      // range.
      ASSERT_EQ(g_ui.size(), 1u);
      EXPECT_EQ(g_ui[0].severity, c.severity);
      EXPECT_EQ(g_ui[0].text, c.output);
    }
  }
}

// The text would need three pieces. The answer 2 to the second one ends the call, so the third is
// not delivered and no exit code line is logged.
TEST_F(CommProcessTest, CancelOnSecondPieceStopsAtOnce) {
  g_cancelAtCall = 2;
  Args argv = {tool(L"child_print_chars.sh"), L"40000", L"0"};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false), VKT_ERR_USER_CANCEL);
  EXPECT_EQ(g_ui.size(), 2u);
  EXPECT_TRUE(g_log.empty());
}

// With nobody to answer, the run must not look cancelled: the child's code 3 decides the result.
TEST_F(CommProcessTest, NoCallbackCountsEveryPieceAsDelivered) {
  Client_clearUICallback();
  Args argv = {tool(L"child_print_chars.sh"), L"40000", L"3"};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(logMessages(), std::vector<std::wstring>{L"Exit code: 3"});
}

// A missing path, a bare name that cannot be found and an empty line all end alike: code -1 in the
// log and nothing for the UI.
TEST_F(CommProcessTest, MissingProgramFailsWithMinusOne) {
  for (const std::wstring line : {L"/no/such/tool.exe -x", L"no-such-tool-vkt.exe", L""}) {
    g_log.clear();
    EXPECT_EQ(commExecuteExternalProcess(line, true, VKT_WAIT_INFINITE, false), VKT_ERR_UNSUCCESSFUL);
    EXPECT_EQ(logMessages(), std::vector<std::wstring>{L"Exit code: -1"});
    EXPECT_TRUE(g_ui.empty());
  }
}

// The grandchild keeps the write end of the pipe open, so end of file does not arrive when the
// child exits. The call has to go by the child's exit, or it would wait for as long as the
// grandchild lives.
TEST_F(CommProcessTest, GrandchildHoldingThePipeDoesNotHideExitCode) {
  Args argv = {tool(L"child_leave_grandchild.sh")};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
  EXPECT_EQ(logMessages(), std::vector<std::wstring>{L"Succeedeed with exid code 0."});
  ASSERT_EQ(g_ui.size(), 1u);
  int grandchild = std::stoi(plat::toUtf8(g_ui[0].text));
  // Must stand before the kill: a pid of 0 would signal the whole process group of the test.
  ASSERT_GT(grandchild, 0);
  ::kill(grandchild, SIGKILL);
}

// The reverse case: the output ends while the child still runs, and the exit code has to be waited
// for all the same.
TEST_F(CommProcessTest, ChildClosingItsOutputEarlyKeepsItsExitCode) {
  Args argv = {tool(L"child_close_output.sh"), L"0"};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
  EXPECT_EQ(allUiText(), L"before\n");
}

TEST_F(CommProcessTest, TimeLimitKillsTheChild) {
  vkt_test::TempDir dir;
  Args argv = {tool(L"child_sleep.sh"), dir.file(L"pid")};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, 1000, false), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(g_ui.empty());
  // The child leaves its pid in a file, because a run that hits the limit delivers no output to
  // the UI.
  std::string pidText = dir.read(L"pid");
  ASSERT_FALSE(pidText.empty());
  EXPECT_TRUE(processGone(std::stoi(pidText)));
}

// Both lengths are above 8192, which adds a log line but cuts nothing. The 20000 characters also
// exceed one piece of 16383, so the text is compared joined.
TEST_F(CommProcessTest, LongCommandLineIsLoggedAndRunWhole) {
  for (std::size_t length : {9000u, 20000u}) {
    g_ui.clear();
    g_log.clear();
    std::wstring arg(length, L'x');
    std::wstring line = plat::joinWindowsCommandLine({tool(L"child_print_args.sh"), arg});
    EXPECT_EQ(commExecuteExternalProcess(line, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
    EXPECT_EQ(logMessages(),
              (std::vector<std::wstring>{L"Command length over 8192.", L"Succeedeed with exid code 0."}));
    EXPECT_EQ(allUiText(), L"[" + arg + L"]\n");
  }
  // The argument-vector form measures the joined text.
  g_ui.clear();
  g_log.clear();
  EXPECT_EQ(commExecuteExternalProcess(Args{tool(L"child_print_args.sh"), std::wstring(8200, L'y')}, false,
                                       VKT_WAIT_INFINITE, false),
            VKT_SUCCESS);
  EXPECT_EQ(logMessages(),
            (std::vector<std::wstring>{L"Command length over 8192.", L"Succeedeed with exid code 0."}));
}

// Each text would do something or change if a shell read it. The tool prints every argument as
// "[text]" on its own line, so a dropped empty argument would show as a missing "[]".
TEST_F(CommProcessTest, ArgumentsReachTheProgramLiterally) {
  vkt_test::TempDir dir;
  const Args tricky = {L"; rm -rf pwned", L"$(touch pwned)", L"`touch pwned`", L"a b | touch pwned",
                       L"\"quoted\" \\", L"", L"*"};
  Args argv = {tool(L"child_print_args.sh")};
  argv.insert(argv.end(), tricky.begin(), tricky.end());
  std::wstring expected;
  for (const auto& a : tricky) expected += L"[" + a + L"]\n";

  CommProcessOptions options;
  options.workingFolder = dir.path();
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false, options), VKT_SUCCESS);
  EXPECT_EQ(allUiText(), expected);

  // The one-string form splits by the Windows rules and still runs no shell.
  g_ui.clear();
  EXPECT_EQ(commExecuteExternalProcess(plat::joinWindowsCommandLine(argv), true, VKT_WAIT_INFINITE, false),
            VKT_SUCCESS);
  EXPECT_EQ(allUiText(), expected);

  // The touch commands would have left a file here, in the working folder of the first call, had a
  // shell run them.
  std::vector<plat::DirEntry> entries;
  ASSERT_TRUE(plat::listDirectory(dir.path(), entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(CommProcessTest, EnvironmentOverlayReachesTheChildOnly) {
  commSetEnvironmentOverlay({{L"VKT_PROJECT", L"p1"}, {L"VKT_X", L"global"}});
  EXPECT_EQ(commGetEnvironmentOverlay().size(), 2u);
  CommProcessOptions options;
  // VKT_X is set in both places and the entry of the call wins, while VKT_PROJECT still comes from
  // the overlay: "p1,call".
  options.environment = {{L"VKT_X", L"call"}};
  Args argv = {L"/bin/sh", L"-c", L"printf '%s,%s' \"$VKT_PROJECT\" \"$VKT_X\""};
  EXPECT_EQ(commExecuteExternalProcess(argv, true, VKT_WAIT_INFINITE, false, options), VKT_SUCCESS);
  EXPECT_EQ(allUiText(), L"p1,call");
  EXPECT_EQ(std::getenv("VKT_PROJECT"), nullptr);
}

TEST_F(CommProcessTest, TextIsDecodedWholeAndPiecesNeverSplitAPair) {
  // A UTF-8 sequence written in two parts, read in two chunks.
  Args split = {L"/bin/sh", L"-c", L"printf '\\303'; sleep 0.2; printf '\\244'"};
  // The bytes C3 and A4 together are U+00E4; decoding each chunk by itself would lose the
  // character.
  EXPECT_EQ(commExecuteExternalProcess(split, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
  EXPECT_EQ(allUiText(), L"\u00e4");

  // A character outside the BMP takes two UTF-16 units and would straddle the
  // end of the first piece.
  g_ui.clear();
  // 16382 letters and the two units of the pair make 16384, one more than a piece holds. The first
  // piece therefore stops at 16382 and the pair moves to the second, together with the "b".
  Args pair = {L"/bin/sh", L"-c", L"head -c 16382 /dev/zero | tr '\\000' a; printf '\\360\\237\\230\\200b'"};
  EXPECT_EQ(commExecuteExternalProcess(pair, true, VKT_WAIT_INFINITE, false), VKT_SUCCESS);
  ASSERT_EQ(g_ui.size(), 2u);
  EXPECT_EQ(g_ui[0].text, std::wstring(16382, L'a'));
  EXPECT_EQ(g_ui[1].text, L"\U0001F600b");
}

// The same object is used again after a failed start. With no child running, Wait(0) is true at
// once and the exit code is -1; after a good run, code and output can still be read once Stop has
// been called.
TEST(CRedirector, ReportsStartFailureAndKeepsResults) {
  CRedirector r;
  EXPECT_FALSE(r.Start(std::wstring(L"/no/such/program")));
  EXPECT_EQ(r.GetLastErrorText(), L"Redirect console error: 2\r\n");
  EXPECT_TRUE(r.Wait(0));
  EXPECT_EQ(r.GetExitCode(), -1);

  ASSERT_TRUE(r.Start(std::wstring(L"/bin/sh -c \"printf 'a b'; exit 5\"")));
  ASSERT_TRUE(r.Wait());
  r.Stop();
  EXPECT_EQ(r.GetExitCode(), 5);
  EXPECT_EQ(r.GetOutput(), L"a b");
}

}  // namespace
