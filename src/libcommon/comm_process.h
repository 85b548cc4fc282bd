// commExecuteExternalProcess: every outside program the system starts (hook
// commands, the console build tool, compilers, generators, converters) runs
// through here. The caller blocks until the child ends; its joined output then
// goes to the user interface in pieces, the exit code is logged and turned
// into a result. Only exit code 0 succeeds.
//
// No shell is involved: a one-string command line is split by the rules of a
// Windows program's start-up code and the program is started directly.
// Callers that know their arguments use the argument-vector form and never
// build a command text at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcommon/vkt_result.h"

// The time limit that never runs out.
inline constexpr std::uint32_t VKT_WAIT_INFINITE = 0xFFFFFFFFu;

using CommEnvironment = std::vector<std::pair<std::wstring, std::wstring>>;

// The variables the model sets for hooks and tools (VKT_*). Every child
// started by commExecuteExternalProcess receives them on top of this process's
// environment; the process's own environment is never changed. Setting
// replaces the whole overlay.
void commSetEnvironmentOverlay(CommEnvironment overlay);
CommEnvironment commGetEnvironmentOverlay();

struct CommProcessOptions {
  // Applied after the process-wide overlay (a name here wins).
  CommEnvironment environment;
  // The child's current folder; empty: this process's current folder.
  std::wstring workingFolder;
  // Where a relative program name with a folder part is found; empty: the
  // program folder.
  std::wstring baseFolder;
  // A program of the user's own (a hook): it holds no build lock
  // (plat::ProcessOptions::userProgram).
  bool userProgram = false;
};

// Runs the command line and waits up to `timeLimitMs` (VKT_WAIT_INFINITE:
// no limit). With `capture`, the output is sent to the UI callback (kind 1)
// in pieces of at most 16,383 UTF-16 units, severity 2, or 3 when the exit
// code is not 0; with `errorPrefixCheck` too, output beginning with "Error"
// (any case) counts as exit code 1.
// Answers VKT_SUCCESS, VKT_ERR_UNSUCCESSFUL (not started, non-zero exit
// code, time limit reached: the child is then killed) or VKT_ERR_USER_CANCEL
// (the callback answered 2).
VKT_RESULT commExecuteExternalProcess(const std::wstring& commandLine, bool capture,
                                      std::uint32_t timeLimitMs, bool errorPrefixCheck);
// The same for a program and its arguments, passed as they are.
VKT_RESULT commExecuteExternalProcess(const std::vector<std::wstring>& argv, bool capture,
                                      std::uint32_t timeLimitMs, bool errorPrefixCheck,
                                      const CommProcessOptions& options = {});

// The one line that tells that an outside program a step runs is not there,
// naming the program and the folder it was looked for in ("[Error]: The
// outside program Yarrick is not in /opt/vkt.\r\n"; a bare name is looked
// for in the folders of PATH); empty when it is there. `program` is the
// path the step runs, a relative one found from `baseFolder` (the program
// folder when empty); a name "X.exe" that is missing is looked for as "X"
// (and named so).
std::wstring commMissingProgramLine(const std::wstring& program, const std::wstring& baseFolder = {});

// Runs an outside program of a build step (a converter, a packer, a
// parser) as the argument-vector commExecuteExternalProcess does; when the
// program is not there nothing is started: its line (commMissingProgramLine)
// goes to the UI callback (kind 1, severity 3) and the answer is
// VKT_ERR_UNSUCCESSFUL (VKT_ERR_USER_CANCEL when the callback answered 2).
// The step posts its own failure line after it as for any failed run.
VKT_RESULT commExecuteOutsideProgram(const std::vector<std::wstring>& argv, bool capture, std::uint32_t timeLimitMs,
                                     bool errorPrefixCheck, const CommProcessOptions& options = {});

// ----- generated programs and scripts ------------------------------------------------------

// One argument for /bin/sh: the text in single quotes, an inner quote written
// '\'' (close, escaped quote, reopen), so no character of it is special.
std::wstring commShellQuote(std::wstring_view text);

// The compiler flags of every generated program, written right after the
// compiler's name: the 32-bit target layout the firmware data assumes
// ("-m32", "-malign-double", "-fshort-wchar").
const std::vector<std::wstring>& commTargetCFlags();

// Whether every one of `files` can be named in an #include line of a
// generated program ("#include \"<path>\""): the name between its quotes
// knows no escapes (a backslash in it is a plain character), so a path
// holding a double quote or a line break cannot stand there.
bool commFitIncludeLines(const std::vector<std::wstring>& files);

// The compiler arguments that put `files` in turn before a generated
// program's own text, as #include lines at its top would ("-include" and the
// file, for each): the form for paths that cannot stand in an #include line
// (commFitIncludeLines), which reach the compiler as arguments, taken as
// they are.
std::vector<std::wstring> commIncludeArguments(const std::vector<std::wstring>& files);

// How to start a generated 32-bit program here: empty when this kernel runs
// it directly, else the path of qemu-i386 (Debian package qemu-user), which
// is put in front of the program. Probed once per process by running a tiny
// 32-bit program; when neither works the answer is empty and the programs
// fail to start as they would without the probe.
std::wstring commTargetRunner();
// Starts finding the runner on a helper thread, so a build that is about to
// compile a generated program learns it while the compiler works; the first
// commTargetRunner() waits for the answer.
void commPrepareTargetRunner();
// Tests: replaces the probed answer (a stand-in compiler's programs are
// scripts, which must not go through qemu); null brings the probe back.
void commSetTargetRunnerForTesting(const std::wstring* runner);
// The argument vector that starts a generated 32-bit program.
std::vector<std::wstring> commTargetCommand(const std::wstring& program);
// The lines of a generated script that prepare the compiler of [COMPILER]
// GNU: "<program folder>/gnu/setvar.sh" (GNU kind) or
// "<program folder>/WATCOM/setenv.sh" (GNU = "0"), sourced from its folder
// when it exists. The script changes its folder afterwards as it needs.
std::wstring commToolchainSetupLines(bool gnuKind);
