// Multi-line tool tips for the controls of a dialog or form: each control
// added shows its text while the mouse rests on it. Line ends (CR LF or LF)
// are honoured; wrapping is the desktop's.
#pragma once

#include <wx/window.h>

namespace vkt::ui {

class CAPToolTip {
 public:
  // Gives `control` the tip `text` (the control watches its own mouse).
  void AddTool(wxWindow* control, const wxString& text);
};

}  // namespace vkt::ui
