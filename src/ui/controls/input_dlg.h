// Dialog 132: one line of text (names of new themes and projects, renames).
// OK copies at most resultSize - 1 characters into the result.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CInputDlg : public CAPDialog {
 public:
  enum { IDC_EDIT = 1002, IDC_PROMPT = 1701, IDC_REMARK_LABEL = 1702, IDC_REMARK = 1704 };

  CInputDlg(wxWindow* parent, const wxString& caption, const wxString& initText, wxString* result, int resultSize,
            bool upperCase, bool numbersOnly, bool okDisabled, const wxString& remark = wxString(),
            const wxString& prompt = wxString());

  void OnOK();
  void OnCancel() { Finish(wxID_CANCEL); }
  wxTextCtrl* GetEdit() const { return edit_; }
  wxButton* GetOKButton() const { return ok_; }
  // The label above the text box (null without a prompt).
  wxStaticText* GetPrompt() const { return prompt_; }

 private:
  wxTextCtrl* edit_;
  wxStaticText* prompt_ = nullptr;
  wxButton* ok_;
  wxString* result_;
  int resultSize_;
};

}  // namespace vkt::ui
