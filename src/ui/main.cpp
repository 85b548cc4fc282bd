// The studio's entry point. --help and --version are answered here, before
// the toolkit starts: GTK cannot start without a display, and asking the
// program what it is must not need one. Every other argument is left to the
// toolkit (the studio itself acts on none).
#include <wx/app.h>

#include <cstdio>
#include <cstring>

#include "ui/shell/vkt_app.h"
#include "vkt_version.h"

wxIMPLEMENT_APP_NO_MAIN(vkt::ui::CVKTApp);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("vkt " VKT_VERSION "\n", stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(
          "usage: vkt [--help] [--version]\n"
          "\n"
          "The VKT resource studio: edits the MMI resources of a solution (string tables,\n"
          "images, melodies, fonts, menus, themes, settings) and builds them into C\n"
          "sources and .cus files. It starts with no solution open: choose\n"
          "File > Open Solution.\n"
          "  --help      show this text\n"
          "  --version   show the version\n"
          "To build a solution without a window, use vktconsole (vktconsole --help).\n",
          stdout);
      return 0;
    }
  }
  return wxEntry(argc, argv);
}
