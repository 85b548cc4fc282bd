// Dialog 254 "Message": the items that succeeded and those that failed
// after a multiple add, each text shown whole in its own read-only box.
#pragma once

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CMsgList : public CAPDialog {
 public:
  enum { IDC_SUCCESS = 1574, IDC_ERROR = 1575 };

  explicit CMsgList(wxWindow* parent);
  void SetSuccessText(const wxString& text) { success_ = text; }
  void SetErrorText(const wxString& text) { error_ = text; }
  // Puts the texts into the boxes (run when the dialog is shown).
  void OnInitDialog();
  wxTextCtrl* GetSuccessEdit() const { return successEdit_; }
  wxTextCtrl* GetErrorEdit() const { return errorEdit_; }

 private:
  wxString success_, error_;
  wxTextCtrl *successEdit_, *errorEdit_;
};

}  // namespace vkt::ui
