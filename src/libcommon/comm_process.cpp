/*
 * Runs outside programs and turns their exit codes and output into VKT_RESULT values and
 * user-interface messages. Both forms of commExecuteExternalProcess end in run();
 * commExecuteOutsideProgram first makes sure the program can be found. The later functions build
 * pieces of command lines and scripts: quoting, compiler flags, and the runner that 32-bit
 * programs may need. The environment overlay and the runner override are shared by the whole
 * process, each behind its own mutex. The probed runner is found once and handed out through a
 * shared future.
 */
#include "libcommon/comm_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "libcommon/client_state.h"
#include "libcommon/comm_files.h"
#include "libcommon/commlog.h"
#include "libcommon/redirector.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kFunction = L"commExecuteExternalProcess()";
constexpr std::size_t kLongCommand = 8192;
constexpr std::size_t kPieceUnits = 16383;

std::mutex g_overlayMutex;
CommEnvironment g_overlay;

// The call's own entries follow the overlay's, so a name given in both appears twice, the call's
// value last. The lock covers only the reading of the shared overlay.
std::vector<std::wstring> overlayEntries(const CommEnvironment& extra) {
  std::vector<std::wstring> out;
  {
    std::lock_guard<std::mutex> lock(g_overlayMutex);
    for (const auto& [name, value] : g_overlay) out.push_back(name + L"=" + value);
  }
  for (const auto& [name, value] : extra) out.push_back(name + L"=" + value);
  return out;
}

// commandUnits serves the log line alone. errorPrefixCheck has an effect only together with
// capture, since the output is not fetched otherwise.
VKT_RESULT run(const std::vector<std::wstring>& argv, std::size_t commandUnits, bool capture,
               std::uint32_t timeLimitMs, bool errorPrefixCheck, const CommProcessOptions& options) {
  // Exit code 0 alone changes this to success; a warning (2) and a failed start (-1) both leave it
  // as it is.
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  auto message = std::make_unique<_VKT_UI_MESSAGE>();
  std::memset(message.get(), 0, sizeof(_VKT_UI_MESSAGE));
  message->severity = 2;

  if (commandUnits > kLongCommand)
    VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Command length over %d.", static_cast<int>(kLongCommand));

  plat::ProcessOptions processOptions;
  processOptions.environment = overlayEntries(options.environment);
  processOptions.workingFolder = options.workingFolder;
  processOptions.baseFolder = options.baseFolder.empty() ? plat::programDir() : options.baseFolder;
  processOptions.userProgram = options.userProgram;

  CRedirector redirector;
  redirector.Start(argv, processOptions);  // a failed start shows as exit code -1
  if (!redirector.Wait(timeLimitMs)) {
    // Out of time: the child and what it started are killed, nothing is reported.
    redirector.Kill();
    redirector.Wait();
    redirector.Stop();
    return VKT_ERR_UNSUCCESSFUL;
  }

  int exitCode = redirector.GetExitCode();
  if (capture) {
    // The child has ended by now, so its output reaches the user interface afterwards, not while
    // it runs.
    const std::wstring output = redirector.GetOutput();
    std::wstring_view rest(output);
    while (!rest.empty()) {
      // Chosen before the "Error" check below: output that starts with "Error" after exit code 0
      // is still shown with severity 2, although the call then fails.
      if (exitCode != 0) message->severity = 3;
      std::wstring piece = plat::cutUtf16(rest, kPieceUnits);
      plat::copyToField(message->text, std::size(message->text), piece);
      // Answer 2 means cancel. The remaining pieces are dropped; the program itself has already
      // run to its end.
      if (Client_callUICallback(1, message.get()) == 2) {
        redirector.Stop();
        return VKT_ERR_USER_CANCEL;
      }
      // The cut is measured in UTF-16 units, but piece.size() counts wchar_t, so exactly the text
      // just sent is removed. 40,000 plain characters go out as 16,383, 16,383 and 7,234.
      rest.remove_prefix(piece.size());
    }
    // For tools that report a failure only in their text: "error: no input" with exit code 0
    // becomes exit code 1. Only the very start of the output counts.
    if (errorPrefixCheck && output.size() >= 5 &&
        plat::equalsNoCase(std::wstring_view(output).substr(0, 5), L"Error"))
      exitCode = 1;
  }

  switch (exitCode) {
    case 0:
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Succeedeed with exid code %d.", exitCode);
      result = VKT_SUCCESS;
      break;
    case 1:
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Error occured with exit code %d.", exitCode);
      break;
    case 2:
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Warning occured with exit code %d.", exitCode);
      break;
    default:
      VKT_LOG(VKT_LOG_DEBUG, kFunction, L"Exit code: %d", exitCode);
      break;
  }
  redirector.Stop();
  return result;
}

}  // namespace

// Replaces the whole overlay rather than merging into it. A run that has already collected its
// entries keeps the earlier values.
void commSetEnvironmentOverlay(CommEnvironment overlay) {
  std::lock_guard<std::mutex> lock(g_overlayMutex);
  g_overlay = std::move(overlay);
}

CommEnvironment commGetEnvironmentOverlay() {
  std::lock_guard<std::mutex> lock(g_overlayMutex);
  return g_overlay;
}

VKT_RESULT commExecuteExternalProcess(const std::wstring& commandLine, bool capture,
                                      std::uint32_t timeLimitMs, bool errorPrefixCheck) {
  // The whole command runs, however long: Linux has no 16,383-character limit
  // and a cut command would run with a different file name than asked.
  return run(plat::splitWindowsCommandLine(commandLine), plat::utf16Length(commandLine), capture,
             timeLimitMs, errorPrefixCheck, {});
}

VKT_RESULT commExecuteExternalProcess(const std::vector<std::wstring>& argv, bool capture,
                                      std::uint32_t timeLimitMs, bool errorPrefixCheck,
                                      const CommProcessOptions& options) {
  // The arguments are joined only to measure them; the program gets argv as given, so an argument
  // with blanks stays one argument.
  return run(argv, plat::utf16Length(plat::joinWindowsCommandLine(argv)), capture, timeLimitMs,
             errorPrefixCheck, options);
}

// Empty when the program is found or no name is given. With base "/opt/app", a missing
// "tools\conv.exe" is reported as "conv" not in "/opt/app/tools", and a missing plain "conv" as
// not in the folders of PATH.
std::wstring commMissingProgramLine(const std::wstring& program, const std::wstring& baseFolder) {
  const std::wstring base = baseFolder.empty() ? plat::programDir() : baseFolder;
  if (program.empty() || plat::resolveProgram(program, base)) return {};
  const std::wstring path = plat::toNativeSeparators(program);
  const std::size_t slash = path.rfind(L'/');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (name.size() > 4 && plat::equalsNoCase(std::wstring_view(name).substr(name.size() - 4), L".exe"))
    name.resize(name.size() - 4);
  std::wstring folder = L"the folders of PATH";
  if (slash != std::wstring::npos) {
    // For "/conv" the text before the slash is empty; "/" names the root and keeps front() below
    // valid.
    folder = slash == 0 ? L"/" : path.substr(0, slash);
    if (folder.front() != L'/') folder = base + L"/" + folder;
  }
  return vkt::wformat(L"[Error]: The outside program %s is not in %s.\r\n", name, folder);
}

VKT_RESULT commExecuteOutsideProgram(const std::vector<std::wstring>& argv, bool capture, std::uint32_t timeLimitMs,
                                     bool errorPrefixCheck, const CommProcessOptions& options) {
  const std::wstring missing = argv.empty() ? std::wstring() : commMissingProgramLine(argv.front(), options.baseFolder);
  // Checked before the start because a failed start shows only as exit code -1, which tells the
  // user nothing. The message below is sent even without capture.
  if (missing.empty()) return commExecuteExternalProcess(argv, capture, timeLimitMs, errorPrefixCheck, options);
  VKT_LOG(VKT_LOG_DEBUG, L"commExecuteOutsideProgram()", L"%s", missing);
  auto message = std::make_unique<_VKT_UI_MESSAGE>();
  std::memset(message.get(), 0, sizeof(_VKT_UI_MESSAGE));
  message->severity = 3;
  plat::copyToField(message->text, std::size(message->text), missing);
  return Client_callUICallback(1, message.get()) == 2 ? VKT_ERR_USER_CANCEL : VKT_ERR_UNSUCCESSFUL;
}

// ----- generated programs and scripts ------------------------------------------------------

std::wstring commShellQuote(std::wstring_view text) {
  // Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
  // the text, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
  std::wstring inner(text);
  commReplaceStringW(inner, L"'", L"'\\''", true);
  return L"'" + inner + L"'";
}

// A double quote or a line break would end a quoted include line early. One such name fails the
// whole list; an empty list passes.
bool commFitIncludeLines(const std::vector<std::wstring>& files) {
  for (const std::wstring& file : files)
    if (file.find_first_of(L"\"\r\n") != std::wstring::npos) return false;
  return true;
}

// Each name is an argument of its own, so blanks and quotes need no escaping while the list is not
// turned into shell text.
std::vector<std::wstring> commIncludeArguments(const std::vector<std::wstring>& files) {
  std::vector<std::wstring> arguments;
  for (const std::wstring& file : files) {
    arguments.push_back(L"-include");
    arguments.push_back(file);
  }
  return arguments;
}

// These flags change pointer size, the alignment of double and the width of wchar_t, so objects
// that share structures must all be built with the same set.
const std::vector<std::wstring>& commTargetCFlags() {
  static const std::vector<std::wstring> flags = {L"-m32", L"-malign-double", L"-fshort-wchar"};
  return flags;
}

namespace {

// A complete 32-bit ELF program that exits with code 0 (sys_exit through
// int 0x80): enough to learn whether this kernel starts 32-bit programs.
constexpr unsigned char kTiny32[] = {
    0x7F, 0x45, 0x4C, 0x46, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x54, 0x80, 0x04, 0x08, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x34, 0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x04, 0x08, 0x00, 0x80, 0x04, 0x08, 0x5D, 0x00, 0x00, 0x00,
    0x5D, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0xB8, 0x01, 0x00, 0x00, 0x00, 0x31,
    0xDB, 0xCD, 0x80};

bool runsToZero(const std::vector<std::wstring>& argv) {
  plat::Process process;
  if (!process.start(argv)) return false;
  if (!process.wait(10000)) {
    process.kill();
    process.wait();
    return false;
  }
  return process.exitCode() == 0;
}

// An empty answer means "start programs directly". It is also the answer when the probe file
// cannot be written or no working qemu-i386 is found, so it does not prove that 32-bit programs
// run.
std::wstring probeTargetRunner() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vkt-probe32-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  // mkstemp creates the file without execute permission, and Linux refuses to start a file still
  // open for writing; hence the mode change and the close before the first run.
  const bool written = ::write(fd, kTiny32, sizeof kTiny32) == static_cast<ssize_t>(sizeof kTiny32);
  ::fchmod(fd, 0700);
  ::close(fd);
  std::wstring runner;
  const std::wstring program = plat::widePath(path);
  if (written && !runsToZero({program})) {
    if (const auto qemu = plat::resolveProgram(L"qemu-i386"); qemu && runsToZero({*qemu, program})) {
      runner = *qemu;
    } else {
      VKT_LOG(VKT_LOG_DEBUG, L"commTargetRunner", L"32-bit programs cannot run here and qemu-i386 is missing.");
    }
  }
  ::unlink(path.c_str());
  return runner;
}

}  // namespace

namespace {
std::mutex g_runnerMutex;
// No value means "ask the probe"; an empty text is a real override meaning "no runner".
std::optional<std::wstring> g_runnerOverride;
}  // namespace

// The probe's answer, found once per process.
std::shared_future<std::wstring>& probedRunner() {
  static std::shared_future<std::wstring> answer = [] {
    try {
      return std::async(std::launch::async, probeTargetRunner).share();
    } catch (const std::system_error&) {
      return std::async(std::launch::deferred, probeTargetRunner).share();  // no thread: found when asked
    }
  }();
  return answer;
}

void commPrepareTargetRunner() {
  {
    std::lock_guard<std::mutex> lock(g_runnerMutex);
    if (g_runnerOverride) return;  // the answer is given: nothing to probe
  }
  // The call alone starts the probe in the background; nothing waits for it here.
  probedRunner();
}

std::wstring commTargetRunner() {
  {
    std::lock_guard<std::mutex> lock(g_runnerMutex);
    if (g_runnerOverride) return *g_runnerOverride;
  }
  // Waits until the probe has ended. The lock is released by then, so setting an override is not
  // held up.
  return probedRunner().get();
}

// Null removes the override; a probe already made keeps its answer.
void commSetTargetRunnerForTesting(const std::wstring* runner) {
  std::lock_guard<std::mutex> lock(g_runnerMutex);
  if (runner)
    g_runnerOverride = *runner;
  else
    g_runnerOverride.reset();
}

std::vector<std::wstring> commTargetCommand(const std::wstring& program) {
  const std::wstring runner = commTargetRunner();
  if (runner.empty()) return {program};
  return {runner, program};
}

// The setup file is sourced with ".", so its variables, and the changed folder, stay in force for
// the script lines that follow. A missing file skips the block, and a failed cd skips the
// sourcing.
std::wstring commToolchainSetupLines(bool gnuKind) {
  const std::wstring toolFolder = plat::programDir() + (gnuKind ? L"/gnu" : L"/WATCOM");
  const std::wstring setup = gnuKind ? L"setvar.sh" : L"setenv.sh";
  std::wstring text = L"if [ -f " + commShellQuote(toolFolder + L"/" + setup) + L" ]; then\n";
  text += L"  cd " + commShellQuote(toolFolder) + L" && . ./" + setup + L"\n";
  text += L"fi\n";
  return text;
}
