/*
 * Sets a control's tip with CR LF turned into LF; a null control is ignored.
 */
#include "ui/controls/ap_tool_tip.h"

#include <wx/tooltip.h>

namespace vkt::ui {

void CAPToolTip::AddTool(wxWindow* control, const wxString& text) {
  if (control == nullptr) return;
  wxString tip = text;
  tip.Replace("\r\n", "\n");
  control->SetToolTip(tip);
}

}  // namespace vkt::ui
