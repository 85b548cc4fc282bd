// vktconsole: builds a solution without the studio's windows, as the studio
// builds it. Opened through the same client calls as the studio, every
// resource group is built in child order as the workspace tree's Build on
// that group builds it (or one project, as Build on that project), with the
// build context the studio's build worker sends.
//
//   vktconsole -build -Project "<solution file>" [-d] [-ap <project> [-group <group>]]
//   vktconsole --help | --version
//
// Option names are matched without regard to case and may come in any order.
// -group names the resource group of the -ap project; it is needed only when
// more than one group holds a project of that name (the studio then sends
// the group of the node the user chose).
// Every line also goes to "proj/build/VKT2Console<yyyymmdd>_<nn>.log" under
// the solution's folder. One build of a solution folder runs at a time
// (the studio's builds, links and cleans included): a second one of any
// solution file there is refused with "Another build of <solution file> is
// running (process <id>, <program>)." before it opens anything. Exit codes: 0 success, 1 build failure or refusal, 2
// usage error (nothing written), 130 stopped by SIGINT or SIGTERM. A command line that is not well formed is answered
// with the usage text; one that names what the solution does not hold (its file, a project, a group) with one line.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vkt::console {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitBuildFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 130;

struct Options {
  bool help = false;
  bool version = false;
  bool build = false;
  bool detail = false;          // -d: every line of the message pane, not only warnings and errors
  std::string solution;         // -Project
  std::optional<std::string> project;  // -ap
  std::optional<std::string> group;    // -group: the resource group of the -ap project
};

// Reads the command line (without the program name). Answers what is wrong,
// or nothing when the line is well formed.
std::optional<std::string> parseArguments(const std::vector<std::string>& args, Options& options);
std::string usageText();

// The name of the log file of a day: "VKT2Console<yyyymmdd>_<nn>.log".
std::string logFileName(int year, int month, int day, int number);

// Runs the tool. Standard output gets the build's lines, standard error the
// usage errors. The program folder is the process's (plat::programDir).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Asks the running build to stop after the step it is in (safe from a
// signal handler); run() then answers kExitStopped.
void requestStop();
// Forgets an earlier stop request (a new run starts clean).
void clearStop();

}  // namespace vkt::console
