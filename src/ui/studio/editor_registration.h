// The studio's composition root: the one folder above both the shell and the
// editors, beside the program's entry point. It plugs every editor into the
// shell (ui/shell/editor_registry.h); the shell includes no editor
// (scripts/check_layers.sh bars it) and finds them through what is
// registered here.
#pragma once

namespace vkt::ui {

// Every editor's registrations, one line each: RegisterCategoryEditor,
// RegisterNewResourceDialog and RegisterNodeDialog of its category. The
// program runs it once at start-up, before the document templates are made
// (CStudioApp::OnInit); a test that replaced a registration runs it again to
// bring back the program's own.
void RegisterEditors();

}  // namespace vkt::ui
