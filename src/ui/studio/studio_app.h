// The studio's application object: the shell's application (CVKTApp) with
// every editor registered before the document templates are made. The
// program (through the studio library, src/ui/studio_entry.cpp), the window
// tests and the studio benchmark start this one; the shell's own CVKTApp
// knows no editor.
#pragma once

#include "ui/shell/vkt_app.h"

namespace vkt::ui {

class CStudioApp : public CVKTApp {
 public:
  // RegisterEditors(), then the shell's start-up.
  bool OnInit() override;
};

}  // namespace vkt::ui
