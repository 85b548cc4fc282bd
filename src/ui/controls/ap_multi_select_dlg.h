// Dialog 304: several entries of a list (customisation projects). OK with
// nothing checked shows "Please select one or more item!" and stays open.
#pragma once

#include <list>
#include <string>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/ap_multi_select_ex_dlg.h"

namespace vkt::ui {

class CAPMultiSelectDlg : public CAPDialog {
 public:
  CAPMultiSelectDlg(wxWindow* parent, const wxString& caption, const std::list<std::wstring>& items);
  void OnOK();
  // Appends the chosen names; answers the list's size.
  int GetSelectedItems(std::list<std::wstring>& out) const;
  CAPMultiSelectExDlg* GetPanel() const { return panel_; }

 private:
  CAPMultiSelectExDlg* panel_;
  std::list<std::wstring> result_;
};

}  // namespace vkt::ui
