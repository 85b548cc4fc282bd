// Dialog 131 "Find a resource": a sorted combo of the names of a map from
// resource name to tree item; typing offers the names that go on from it.
// Down and Up in the field put the next (previous) name that goes on from
// the typed text into it, in the map's order, case aside. Enter ends with OK
// and the item of the name in the field: the name itself, else the first
// name that goes on from it; the result stays null when none does. "Close"
// cancels.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/treebase.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CFindResDlg : public CAPDialog {
 public:
  enum { IDC_COMBO = 1001 };

  CFindResDlg(wxWindow* parent, const std::map<std::wstring, wxTreeItemId>* names);
  void OnOK();
  wxTreeItemId GetResult() const { return result_; }
  wxComboBox* GetCombo() const { return combo_; }

 private:
  // The names that begin with `beginning` (case aside), in the map's order.
  std::vector<std::wstring> NamesGoingOn(const std::wstring& beginning) const;
  void OfferNext(bool down);

  const std::map<std::wstring, wxTreeItemId>* names_;
  wxComboBox* combo_;
  wxTreeItemId result_;
  std::wstring typed_;  // the text as the user typed it
  int offered_ = -1;    // the name Down and Up put in the field, of those going on from typed_
};

}  // namespace vkt::ui
