// Dialog 255 "Multiple Compile Option Editor": assigns compile options to,
// or removes them from, all selected records at once. The owner describes
// every option as a _MULTI_CO_UNIT (multi_co_logic.h); the dialog writes the
// user's decisions into the units (adding units for new combined entries)
// and calls no model function. After OK the owner applies each unit: with
// IsKeepOriginal() by its action, else by its state.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/compile_option_panel.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/multi_co_logic.h"

namespace vkt::ui {

class CMultiCODlg : public CAPDialog {
 public:
  enum {
    IDC_KEEP_ORIGINAL = 1594,
    IDC_AVAILABLE = 1595,
    IDC_ASSIGNED = 1596,
    IDC_SELECTED = 1597,
    IDC_ASSIGN = 1598,
    IDC_REMOVE = 1599,
    IDC_DESCRIPTION = 1600,
    IDC_APPLY_ALL = 1601,
    IDC_RESULT_LABEL = 1631,
    IDC_RESULT = 1632,
  };

  explicit CMultiCODlg(wxWindow* parent);
  void SetProjectMode(int mode) { mode_ = mode; }
  void SetSelectedItems(const std::deque<std::wstring>& ids) { selected_ = ids; }
  void SetOptionUnits(MultiCOUnitMap& units) { units_ = &units; }
  bool IsKeepOriginal() const { return keepOriginal_; }

  // Handlers (the window's events come here; tests call them; the lists'
  // clicks and buttons are the panel's).
  void OnInitDialog();
  void OnAssignedDblClick(int row);
  // After the box was toggled by the user (or by SetValue in tests).
  void OnApplyAll();
  void OnKeepOriginal();

  CompileOptionPanel& GetOptionPanel() { return *options_; }
  wxTextCtrl* GetSelectedEdit() const { return selectedEdit_; }
  wxCheckBox* GetApplyAll() const { return applyAll_; }
  bool IsRowGrey(int row) const { return options_->IsRowGrey(row); }

 private:
  // The Assigned rows of `options`, grey where only some records carry them.
  std::vector<CompileOptionRow> rowsOf(const std::vector<std::wstring>& options) const;
  _MULTI_CO_UNIT* unitOf(const std::wstring& option) const;

  int mode_ = MULTI_CO_MODE_PLAIN;
  std::deque<std::wstring> selected_;
  MultiCOUnitMap* units_ = nullptr;
  bool keepOriginal_ = true;
  std::unique_ptr<CompileOptionPanel> options_;
  wxTextCtrl* selectedEdit_;
  wxStaticText* resultLabel_;
  wxCheckBox *keepBox_, *applyAll_;
};

}  // namespace vkt::ui
