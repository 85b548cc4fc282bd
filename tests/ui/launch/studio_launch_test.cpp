// The studio as users start it, a process of its own under the X server:
// a file named on its command line is ignored, and the studio starts as it
// does without one, with no solution open. The program runs from a
// temporary program folder (links to the built program and, in lib/, the
// studio library it loads, beside the shipped files) with a home of its own; the test waits for its main window, closes
// it as a window manager would, and reads what the run left: no solution in
// the recent list, the solution's files untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "support/temp_dir.h"

// Last: its macros (None, Bool, Status) would rename what the headers above
// declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every file below `dir` with its bytes, by relative path.
std::string treeBytes(const fs::path& dir) {
  std::vector<std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file())
      lines.push_back(fs::relative(entry.path(), dir).string() + "\n" + readAll(entry.path()));
  }
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// A viewable top-level window of process `pid` named `title`, if any.
std::optional<Window> windowOf(Display* display, pid_t pid, const char* title) {
  const Atom netPid = XInternAtom(display, "_NET_WM_PID", False);
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], netPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && items == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid)) {
      XWindowAttributes attributes{};
      char* name = nullptr;
      if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
          XFetchName(display, children[i], &name) != 0 && name != nullptr && std::strcmp(name, title) == 0) {
        found = children[i];
      }
      if (name != nullptr) XFree(name);
    }
    if (data != nullptr) XFree(data);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// What a window manager sends when the user closes a window.
void askToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

TEST(StudioLaunch, AFileOnTheCommandLineIsIgnoredAndNoSolutionOpens) {
  if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') GTEST_SKIP() << "no X display";
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) GTEST_SKIP() << "the X display cannot be opened";
  XSetErrorHandler(ignoreXErrors);

  const vkt_test::TempDir dir;
  const fs::path root = plat::toUtf8(dir.path());
  const fs::path program = root / "program", home = root / "home", solution = root / "demo";
  vkt_test::copyProgramFiles(program);
  vkt_test::copyExampleSolution(solution);
  fs::create_directories(home);
  fs::create_directories(program / "lib");
  for (const auto& [built, to] : {std::pair<fs::path, fs::path>{VKT_STUDIO_PROGRAM, program / "vkt"},
                                  {VKT_STUDIO_LIBRARY, program / "lib" / fs::path(VKT_STUDIO_LIBRARY).filename()}}) {
    std::error_code linked;
    fs::create_hard_link(built, to, linked);
    if (linked) fs::copy_file(built, to);
  }
  const std::string before = treeBytes(solution);

  // The program's environment: this one, with its own home.
  std::vector<std::string> own = {"HOME=" + home.string()};
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0) envp.push_back(*e);
  }
  for (std::string& s : own) envp.push_back(s.data());
  envp.push_back(nullptr);
  const std::string exe = (program / "vkt").string(), file = (solution / "demo.xml").string();
  const std::string out = (root / "out.txt").string(), err = (root / "err.txt").string();
  std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(file.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);

  // Its main window, while it runs (bounded, so a studio that never shows
  // one fails rather than hangs).
  int status = 0;
  bool ended = false;
  std::optional<Window> window;
  for (auto until = std::chrono::steady_clock::now() + 120s; !window && std::chrono::steady_clock::now() < until;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    window = windowOf(display, pid, "VKT");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  if (window) {
    askToClose(display, *window);
    for (auto until = std::chrono::steady_clock::now() + 60s; !ended && std::chrono::steady_clock::now() < until;) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(50ms);
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  XCloseDisplay(display);

  const std::string errors = readAll(err);
  EXPECT_TRUE(window.has_value()) << "the studio showed no main window; its standard error:\n" << errors;
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
  EXPECT_EQ(errors.find("usage:"), std::string::npos) << errors;
  EXPECT_EQ(readAll(out), "");
  // Nothing opened: the studio lists every solution it opens among the
  // recent ones at once; the solution's files are as they were.
  if (fs::exists(program / "VKT_Profile.ini")) {
    EXPECT_EQ(readAll(program / "VKT_Profile.ini").find("demo"), std::string::npos);
  }
  EXPECT_EQ(treeBytes(solution), before);
}

}  // namespace
