// Dialog 316, a child panel of the resource-group setting dialog: several
// entries of a list chosen with check boxes, entries equal to an initially
// selected name checked, and a "Select All" / "Unselect All" toggle that does
// not follow single clicks. CAPMultiSelectDlg hosts the same panel.
#pragma once

#include <list>
#include <string>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/panel.h>

namespace vkt::ui {

class CAPMultiSelectExDlg : public wxPanel {
 public:
  enum { IDC_LIST = 1856, IDC_SELECT_ALL = 1857 };

  CAPMultiSelectExDlg(wxWindow* parent, const std::list<std::wstring>& items,
                      const std::list<std::wstring>& selected);
  void OnSelectAll();
  // Appends every checked, non-empty entry; with none, shows "Please select
  // one or more item!" and answers 0, else the list's size.
  int GetSelectedItems(std::list<std::wstring>& out);
  wxCheckListBox* GetList() const { return list_; }
  wxButton* GetSelectAllButton() const { return selectAll_; }

 private:
  wxCheckListBox* list_;
  wxButton* selectAll_;
  bool allOn_ = false;
};

}  // namespace vkt::ui
