// The studio's entry point. The options are answered here, before the
// toolkit starts: GTK cannot start without a display, and asking the program
// what it is, or giving it an option it does not know, must not need one.
// The studio opens solutions from its File menu only: an argument that is no
// option (a solution file, say) is ignored, and the studio starts as it does
// without one, with no document and no solution open.
#include <wx/app.h>

#include <cstdio>
#include <cstring>

#include "platform/heap.h"
#include "ui/studio/studio_app.h"
#include "vkt_version.h"

wxIMPLEMENT_APP_NO_MAIN(vkt::ui::CStudioApp);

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

}  // namespace

int main(int argc, char** argv) {
  plat::applyHeapSettings();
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
  return wxEntry(argc, argv);
}
