// The studio's entry point.
#include <wx/app.h>

#include "ui/shell/vkt_app.h"

wxIMPLEMENT_APP(vkt::ui::CVKTApp);
