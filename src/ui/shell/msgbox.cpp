#include "ui/shell/msgbox.h"

#include <wx/msgdlg.h>

namespace vkt::ui {

namespace {
MessageBoxHandler& handler() {
  static MessageBoxHandler h;
  return h;
}
}  // namespace

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  if (handler()) return handler()(text, caption, style);
  return wxMessageBox(text, caption.empty() ? wxString("VKT") : caption, style, parent);
}

void SetMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

}  // namespace vkt::ui
