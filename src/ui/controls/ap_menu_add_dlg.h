// Dialog 280 "Add Action": adds names from a candidate list to a present
// set ("Add Language", "Add Font Type"). Present names (without regard to
// case) show checked and cannot be unchecked; OK lists the newly checked.
#pragma once

#include <list>
#include <set>
#include <string>

#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CAPMenuAddDlg : public CAPDialog {
 public:
  enum { IDC_GROUP = 1705, IDC_LIST = 1706 };

  explicit CAPMenuAddDlg(wxWindow* parent);
  // The group box title (the caption stays "Add Action").
  void SetTitle(const wxString& title) override { title_ = title.Left(1023); }
  void SetItemList(const std::list<std::wstring>* items) { items_ = items; }
  void SetExistList(const std::list<std::wstring>* present) { present_ = present; }
  // Fills the list from the setters (run when the dialog is shown).
  void OnInitDialog();
  void OnOK();
  std::list<std::wstring> GetAddedItems() const { return added_; }
  wxCheckListBox* GetList() const { return list_; }
  bool IsLocked(unsigned index) const;

 private:
  wxStaticBoxSizer* group_;
  wxCheckListBox* list_;
  wxString title_;
  const std::list<std::wstring>* items_ = nullptr;
  const std::list<std::wstring>* present_ = nullptr;
  std::list<std::wstring> added_;
};

}  // namespace vkt::ui
