// Dialog 248: a long read-only text with a Copy button (the whole text to
// the clipboard; the dialog stays open).
#pragma once

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CAPEditDlg : public CAPDialog {
 public:
  enum { IDC_TEXT = 1502, IDC_COPY = 1507, IDC_LABEL = 1508 };

  CAPEditDlg(wxWindow* parent, const wxString& caption, const wxString& label, const wxString& text);
  void OnCopy();
  wxTextCtrl* GetEdit() const { return edit_; }

 private:
  wxTextCtrl* edit_;
};

}  // namespace vkt::ui
