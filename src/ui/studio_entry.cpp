// The studio library's one entry (studio_entry.h): the toolkit and the studio
// application, started with the program's arguments.
#include "ui/studio_entry.h"

#include <wx/app.h>

#include "ui/studio/studio_app.h"

wxIMPLEMENT_APP_NO_MAIN(vkt::ui::CStudioApp);

extern "C" __attribute__((visibility("default"))) int vkt_studio_main(int argc, char** argv) {
  return wxEntry(argc, argv);
}
