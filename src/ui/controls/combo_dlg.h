// Dialog 298: one entry of a list of texts ("Add a resource category"). The
// list is sorted and its first entry preselected; OK copies the chosen text
// (at most resultSize - 1 characters) and ends with OK in any case.
#pragma once

#include <list>
#include <string>

#include <wx/button.h>
#include <wx/choice.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CComboDlg : public CAPDialog {
 public:
  enum { IDC_LABEL = 1844, IDC_LIST = 1505 };

  // `second` is kept and never shown.
  CComboDlg(wxWindow* parent, const wxString& caption, const wxString& second, wxString* result, int resultSize,
            const std::list<std::wstring>* choices, bool okDisabled, const wxString& label);
  void OnOK();
  wxChoice* GetList() const { return list_; }
  wxButton* GetOKButton() const { return ok_; }

 private:
  wxChoice* list_;
  wxButton* ok_;
  wxString second_;
  wxString* result_;
  int resultSize_;
};

}  // namespace vkt::ui
