#include "ui/studio/studio_app.h"

#include "ui/studio/editor_registration.h"

namespace vkt::ui {

bool CStudioApp::OnInit() {
  // The registrations only fill the shell's registry: the templates the
  // shell makes next take the registered classes.
  RegisterEditors();
  return CVKTApp::OnInit();
}

}  // namespace vkt::ui
