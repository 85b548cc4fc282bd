// The base of the studio's small dialogs: Finish ends the dialog with a code
// whether it runs modally or was only created (window tests create a dialog,
// call its handlers and read its controls without a modal loop).
#pragma once

#include <wx/dialog.h>

namespace vkt::ui {

class CAPDialog : public wxDialog {
 public:
  CAPDialog(wxWindow* parent, wxWindowID id, const wxString& caption);
  // Ends with `code` (wxID_OK, wxID_CANCEL).
  void Finish(int code);
  // The code of the last Finish (0 while open).
  int GetFinishCode() const { return finishCode_; }

 private:
  int finishCode_ = 0;
};

}  // namespace vkt::ui
