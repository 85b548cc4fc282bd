// The About box: the program's name and version, sized so that its caption
// and texts show whole.
#pragma once

#include <wx/dialog.h>

namespace vkt::ui {

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};

}  // namespace vkt::ui
