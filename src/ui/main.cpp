// The studio's program: a small one that links no toolkit. It answers the
// options itself, before the toolkit starts: GTK cannot start without a
// display, and asking the program what it is, or giving it an option it does
// not know, must not need one. Then it settles the heap (platform/heap.h: the
// second start for huge pages starts only this small program again) and
// loads the studio proper, a library in the program folder
// (studio_entry.h), which it hands the arguments.
// The studio opens solutions from its File menu only: an argument that is no
// option (a solution file, say) is ignored, and the studio starts as it does
// without one, with no document and no solution open.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/heap.h"
#include "ui/studio_entry.h"
#include "vkt_version.h"

namespace {

constexpr const char* kUsage =
    "usage: vkt [--help] [--version]\n"
    "\n"
    "The VKT resource studio: edits the MMI resources of a solution (string tables,\n"
    "images, melodies, fonts, menus, themes, settings) and builds them into C\n"
    "sources and .cus files. It starts with no solution open; a file named on its\n"
    "command line is ignored: choose File > Open Solution.\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "To build a solution without a window, use vktconsole (vktconsole --help).\n";

// The studio library in the program folder (the folder of /proc/self/exe,
// as everywhere), started with the arguments; exit status 1 with one line
// on standard error when it cannot be loaded.
int runStudio(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "vkt: the program folder is unknown (/proc/self/exe: %s)\n", error.message().c_str());
    return 1;
  }
  const std::string path = (exe.parent_path() / VKT_STUDIO_LIBRARY).string();
  // Bound at once, so a missing symbol is told here and not midway; global,
  // as the toolkit's libraries were when the program linked them itself.
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  void* entry = library ? ::dlsym(library, vkt::ui::kStudioEntryName) : nullptr;
  if (entry == nullptr) {
    // The loader's reason mostly starts with the path: named once.
    const char* why = ::dlerror();
    std::string_view reason = why ? why : "no entry";
    if (reason.substr(0, path.size() + 2) == path + ": ") reason.remove_prefix(path.size() + 2);
    std::fprintf(stderr, "vkt: cannot load %s: %.*s\n", path.c_str(), static_cast<int>(reason.size()), reason.data());
    return 1;
  }
  return reinterpret_cast<decltype(&vkt_studio_main)>(entry)(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;  // what follows is no option
      continue;
    }
    if (options && std::strcmp(arg, "--version") == 0) {
      std::fputs("vkt " VKT_VERSION "\n", stdout);
      return 0;
    }
    if (options && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // "-" alone names standard input, an argument like any other.
    if (options && arg[0] == '-' && arg[1] != '\0') {
      std::fprintf(stderr, "vkt: unknown option '%s'\n\n%s", arg, kUsage);
      return 2;
    }
    // Any other argument names a file: nothing opens at start.
  }
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  return runStudio(argc, argv);
}
