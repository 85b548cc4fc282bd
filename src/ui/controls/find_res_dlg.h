// Dialog 131 "Find a resource": a sorted combo of the names of a map from
// resource name to tree item; typing offers the names that go on from it. Enter looks the typed text up by exact key and
// ends with OK (the result stays null for an unknown name); "Close" cancels.
#pragma once

#include <map>
#include <string>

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
  const std::map<std::wstring, wxTreeItemId>* names_;
  wxComboBox* combo_;
  wxTreeItemId result_;
};

}  // namespace vkt::ui
