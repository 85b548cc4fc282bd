#include "console/console_build.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "vkt_version.h"

namespace vkt::console {

namespace {

volatile std::sig_atomic_t g_stop = 0;

// The message channels and severities the studio's message pane shows (the
// others go to its progress window's status line).
bool paneShows(std::uint32_t channel, std::uint32_t severity) {
  switch (channel) {
    case 0:
    case 1: return severity == 2 || severity == 3;
    case 3:
    case 4: return severity == 3;
    case 5: return true;
    default: return false;
  }
}

bool mentionsWarning(const std::wstring& text) {
  return plat::foldCase(text).find(L"warning") != std::wstring::npos;
}

// Where the lines of a run go: standard output (all of them with -d, else
// warnings and errors), and the log file, which holds every line. Lines sent
// before the log file exists wait for it, so a run that ends as a usage
// error leaves no file behind.
class Sink {
 public:
  Sink(std::ostream& out, bool detail) : out_(out), detail_(detail) {}
  ~Sink() { closeLog(); }

  // A model message as the pane shows it: CR LF becomes LF, each message ends
  // its line.
  void message(const std::wstring& text, bool important) {
    std::string line = plat::toUtf8(text);
    std::string clean;
    clean.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\r' && (i + 1 == line.size() || line[i + 1] == '\n')) continue;
      clean += line[i];
    }
    if (clean.empty()) return;
    if (clean.back() != '\n') clean += '\n';
    if (detail_ || important) {
      out_ << clean;
      out_.flush();
      ++shown_;
    } else {
      lastHidden_ = clean;
    }
    if (log_ >= 0) {
      writeAll(clean);
    } else {
      pending_ += clean;
    }
  }
  void line(const std::string& text, bool important = true) { message(plat::fromUtf8(text + "\n"), important); }
  // How many lines reached the screen so far; the last line kept from it.
  std::size_t shown() const { return shown_; }
  const std::string& lastHidden() const { return lastHidden_; }

  // Creates the first free log file of the day in `folder`; the lines so far
  // go in first. Answers the file, or an empty path with `error` set.
  std::wstring openLog(const std::wstring& folder, std::string& error) {
    if (!plat::createDirectories(folder)) {
      error = "cannot create the folder " + plat::toUtf8(folder);
      return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    for (int number = 0; number < 1000; ++number) {
      const std::wstring file =
          folder + L"/" + plat::fromUtf8(logFileName(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, number));
      // O_EXCL: two consoles started together never share a file.
      const int fd = ::open(plat::narrowPath(file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        log_ = fd;
        writeAll(pending_);
        pending_.clear();
        return file;
      }
      if (errno != EEXIST) {
        error = "cannot create " + plat::toUtf8(file) + ": " + std::strerror(errno);
        return {};
      }
    }
    error = "no free log file name is left in " + plat::toUtf8(folder);
    return {};
  }
  void closeLog() {
    if (log_ >= 0) ::close(log_);
    log_ = -1;
  }

 private:
  void writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(log_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  std::ostream& out_;
  bool detail_;
  int log_ = -1;
  std::string pending_;
  std::size_t shown_ = 0;
  std::string lastHidden_;
};

std::uint32_t consoleCallback(std::uint32_t channel, _VKT_UI_MESSAGE* message, void* context) {
  auto* sink = static_cast<Sink*>(context);
  if (sink != nullptr && message != nullptr && paneShows(channel, message->severity)) {
    const std::wstring text = plat::fromField(message->text, sizeof message->text / sizeof message->text[0]);
    if (!text.empty()) sink->message(text, message->severity == 3 || mentionsWarning(text));
  }
  // A stop request is the studio's Cancel: the model ends after the step it
  // is in, never in the middle of writing a file.
  return g_stop != 0 ? 2u : 0u;
}

// The node path of the project that -ap (and -group) name, or what is
// wrong with them. Without a group the name must be one project's: the
// studio names the group whenever more than one holds a project of that name.
struct Target {
  std::wstring path;
  std::string error;
};

Target projectTarget(CXResBase* root, const std::string& projectName, const std::optional<std::string>& groupName) {
  const std::wstring project = plat::fromUtf8(projectName);
  std::vector<std::wstring> groups, holders;
  Solution_getChildrenName(root, groups);
  if (groupName) {
    const std::wstring group = plat::fromUtf8(*groupName);
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
      return {{}, "the solution has no resource group \"" + *groupName + "\""};
    groups = {group};
  }
  for (const std::wstring& group : groups) {
    std::vector<std::wstring> projects;
    if (VKT_FAILED(ResGroup_getChildrenName(root, Path_getSolution() + L"\\" + group, projects))) continue;
    if (std::find(projects.begin(), projects.end(), project) != projects.end()) holders.push_back(group);
  }
  if (holders.empty()) {
    return {{}, groupName ? "the resource group \"" + *groupName + "\" holds no project \"" + projectName + "\""
                          : "no resource group holds a project \"" + projectName + "\""};
  }
  if (holders.size() > 1) {
    std::string list;
    for (const std::wstring& g : holders) list += (list.empty() ? "" : ", ") + plat::toUtf8(g);
    return {{}, "the project \"" + projectName + "\" is in more than one resource group (" + list +
                    "): name one with -group"};
  }
  return {Path_getSolution() + L"\\" + holders.front() + L"\\" + project, {}};
}

bool isOption(const std::string& arg, const char* name) { return plat::equalsNoCase(arg, std::string_view(name)); }

// The end of a run: Client_term and the closed solution whatever happens.
class Session {
 public:
  explicit Session(Sink& sink) {
    const std::wstring logger = vkt::readVktIni(L"DEBUG", L"LOGGER", 32);
    Client_init(logger == L"1" ? 1 : 0, 0);
    Client_setUICallback(&consoleCallback, &sink);
    root_ = Solution_createRoot();
  }
  ~Session() {
    Client_clearUICallback();
    Solution_close(&root_);
    Client_term();
  }
  CXSolutionRoot* root() const { return root_; }
  CXResBase* node() const { return Solution_rootNode(root_); }

 private:
  CXSolutionRoot* root_ = nullptr;
};

// A command line that is not well formed: what is wrong, then the usage.
int usageError(std::ostream& err, const std::string& what) {
  err << "vktconsole: " << what << "\n\n" << usageText();
  return kExitUsage;
}

// A well-formed command line that names what the solution does not hold:
// one line (the studio shows it in its message pane as it is).
int targetError(std::ostream& err, const std::string& what) {
  err << "vktconsole: " << what << "\n";
  return kExitUsage;
}

}  // namespace

void requestStop() { g_stop = 1; }
void clearStop() { g_stop = 0; }

std::string usageText() {
  return "usage: vktconsole -build -Project \"<solution file>\" [-d]\n"
         "                  [-ap <project> [-group <group>]]\n"
         "\n"
         "Builds the solution as the studio builds it: every resource group in order,\n"
         "or with -ap the one project of that name.\n"
         "  -build            build (the only action)\n"
         "  -Project FILE     the solution file (.xml)\n"
         "  -d                show every line of the build, not only warnings and errors\n"
         "  -ap NAME          build only the project NAME (\"global\" is the system project)\n"
         "  -group NAME       the resource group of the -ap project, where more than one\n"
         "                    group holds a project of that name\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "Option names are matched without regard to case. Every line is also written to\n"
         "proj/build/VKT2Console<yyyymmdd>_<nn>.log under the solution's folder.\n"
         "Exit codes: 0 success, 1 build failed, 2 usage error, 130 stopped by a signal.\n";
}

std::string logFileName(int year, int month, int day, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "VKT2Console%04d%02d%02d_%02d.log", year, month, day, number);
  return name;
}

std::optional<std::string> parseArguments(const std::vector<std::string>& args, Options& options) {
  options = Options{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool last = i + 1 == args.size();
    if (isOption(arg, "--help") || isOption(arg, "-help") || isOption(arg, "-h") || arg == "-?") {
      options.help = true;
    } else if (isOption(arg, "--version") || isOption(arg, "-version")) {
      options.version = true;
    } else if (isOption(arg, "-build")) {
      options.build = true;
    } else if (isOption(arg, "-d")) {
      options.detail = true;
    } else if (isOption(arg, "-Project")) {
      if (last || args[i + 1].empty()) return "-Project needs the solution file";
      options.solution = args[++i];
    } else if (isOption(arg, "-ap")) {
      if (last || args[i + 1].empty()) return "-ap needs a project name";
      options.project = args[++i];
    } else if (isOption(arg, "-group")) {
      if (last || args[i + 1].empty()) return "-group needs a resource group name";
      options.group = args[++i];
    } else {
      return "unknown argument \"" + arg + "\"";
    }
  }
  if (options.help || options.version) return std::nullopt;
  if (!options.build) return std::string("nothing to do: -build is missing");
  if (options.solution.empty()) return std::string("-Project \"<solution file>\" is missing");
  if (options.group && !options.project) return std::string("-group names the group of an -ap project: -ap is missing");
  return std::nullopt;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (const auto wrong = parseArguments(args, options)) return usageError(err, *wrong);
  if (options.help) {
    out << usageText();
    return kExitSuccess;
  }
  if (options.version) {
    out << "vktconsole " VKT_VERSION "\n";
    return kExitSuccess;
  }
  std::error_code ec;
  const std::filesystem::path given = options.solution;
  const std::filesystem::path absolute = std::filesystem::absolute(given, ec).lexically_normal();
  const std::wstring solution = plat::fromUtf8(absolute.string());
  if (ec || !plat::isRegularFile(solution)) {
    return targetError(err, "the solution file \"" + options.solution + "\" does not exist");
  }

  // One build of a solution folder at a time: a second one of any solution
  // file there is refused before it opens anything (it would write the same
  // programs and outputs). One that cannot be kept out runs, and says so.
  ClientBuildLock buildLock(solution);
  if (!buildLock.refusal().empty()) {
    err << "vktconsole: " << plat::toUtf8(buildLock.refusal()) << "\n";
    return kExitBuildFailed;
  }
  if (!buildLock.warning().empty()) err << "vktconsole: warning: " << plat::toUtf8(buildLock.warning()) << "\n";

  Sink sink(out, options.detail);
  Session session(sink);
  sink.line("Loading " + absolute.string() + " ...", false);
  // The open may write files (the customize files a customer project lacks);
  // a run that then ends as a usage error takes them back, so a usage error
  // writes nothing. Once the build starts they stay.
  std::optional<plat::CreationJournal> openWrote(std::in_place);
  auto targetErrorAfterOpen = [&](const std::string& what) {
    openWrote->takeBack();
    return targetError(err, what);
  };
  if (Solution_open(session.root(), solution) != VKT_SUCCESS) {
    if (g_stop != 0) {
      sink.line("Build stopped.");
      return kExitStopped;
    }
    return targetErrorAfterOpen("the solution \"" + options.solution + "\" does not open (see the lines above)");
  }

  // The targets: every resource group, or the one project asked for.
  std::vector<std::wstring> groups;
  std::wstring projectPath;
  if (options.project) {
    const Target target = projectTarget(session.node(), *options.project, options.group);
    if (target.path.empty()) return targetErrorAfterOpen(target.error);
    projectPath = target.path;
  } else {
    Solution_getChildrenName(session.node(), groups);
  }

  openWrote.reset();

  std::string logError;
  const std::wstring logFile =
      sink.openLog(plat::fromUtf8(absolute.parent_path().string()) + L"/proj/build", logError);
  if (logFile.empty()) {
    err << "vktconsole: warning: no log file: " << logError << "\n";
  } else {
    sink.line("Log file: " + plat::toUtf8(logFile), false);
  }

  const std::size_t shownBeforeBuild = sink.shown();
  VKT_RESULT result = VKT_SUCCESS;
  _VKT_BUILD_CONTEXT context;
  if (!projectPath.empty()) {
    sink.line("====== Build project " + plat::toUtf8(projectPath) + " ======", false);
    Client_fillBuildContext(context, projectPath);
    result = Project_BuildAll(session.node(), context);
  } else {
    for (const std::wstring& group : groups) {
      if (g_stop != 0) break;
      const std::wstring path = Path_getSolution() + L"\\" + group;
      sink.line("====== Build resource group " + plat::toUtf8(path) + " ======", false);
      Client_fillBuildContext(context, path);
      result = ResGroup_BuildAll(session.node(), context);
      if (result != VKT_SUCCESS && result != VKT_SUCCESS_REBUILT) break;
    }
  }

  if (const std::wstring left = buildLock.hookProgramsLeft(); !left.empty()) sink.line(plat::toUtf8(left));
  int code = kExitSuccess;
  if (g_stop != 0) {
    sink.line("Build stopped.");
    code = kExitStopped;
  } else if (result == VKT_SUCCESS || result == VKT_SUCCESS_REBUILT) {
    sink.line("Build succeeded !");
  } else {
    // A failed build always says why before its last line: when no step
    // posted an error, the last line it wrote tells where it stopped.
    if (sink.shown() == shownBeforeBuild && !sink.lastHidden().empty()) {
      std::string last = sink.lastHidden();
      last.pop_back();
      sink.line("The build failed after: " + last +
                (logFile.empty() ? std::string() : " (every line is in " + plat::toUtf8(logFile) + ")"));
    }
    sink.line("Build failed !");
    code = kExitBuildFailed;
  }
  return code;
}

}  // namespace vkt::console
