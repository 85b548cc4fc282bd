// The base of the studio's small dialogs: Finish ends the dialog with a code
// whether it runs modally or was only created (window tests create a dialog,
// call its handlers and read its controls without a modal loop).
#pragma once

#include <functional>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

namespace vkt::ui {

// Ends `dialog` with `code`: the modal loop's end, or without one (tests
// drive dialogs modeless) the return code set and the dialog hidden.
void FinishDialog(wxDialog& dialog, int code);

// The keys of every dialog of the studio: Enter in a one-line field, a
// choice or a check box presses the default button (the affirmative one
// unless the dialog chose another); Escape ends the dialog with wxID_CANCEL,
// through its enabled Cancel button where it has one. Its one-line fields
// that take no typing are grey once it is shown. CAPDialog has them; a
// dialog on another base calls this once its controls exist.
void UseDialogKeys(wxDialog& dialog);

class CAPDialog : public wxDialog {
 public:
  // With the studio's dialog keys (UseDialogKeys).
  CAPDialog(wxWindow* parent, wxWindowID id, const wxString& caption);
  // Ends with `code` (wxID_OK, wxID_CANCEL).
  void Finish(int code);
  // Adds the right-aligned "OK" and "Cancel" row to `top`: OK runs `onOK`,
  // Cancel ends with wxID_CANCEL. Answers the OK button.
  wxButton* AddOKCancel(wxSizer* top, std::function<void()> onOK);
  // The code of the last Finish (0 while open).
  int GetFinishCode() const { return finishCode_; }

 private:
  int finishCode_ = 0;
};

}  // namespace vkt::ui
