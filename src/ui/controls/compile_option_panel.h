// The compile-option panel of every editor that assigns compile options: the
// "Available" and "Assigned" lists, ">>" and "<<", the description, the
// "Assigned Result" and, where the kind has one, the typed statement with
// "-->". The host makes and lays out these controls (each editor places them
// its own way, with its own control numbers) and hands them over; the panel
// binds their events, runs the window-free CompileOptionPanelLogic
// (ui/logic/compile_option_panel_logic.h) and shows what it decides: rows
// (grey for inherited ones), buttons, description, result, selections.
//
//   panel_ = std::make_unique<CompileOptionPanel>(CompileOptionHost::Third,
//                                                 CompileOptionPanel::Parts{available, assigned, ...}, hooks);
//   panel_->ShowAvailable(names);
//   panel_->ShowAssigned(panel_->Logic().MergeRows(base, delta, deltaSide), deltaSide);
//
// The host keeps its own pointers to the controls for what is its own
// (enabling the whole record zone, layout).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "ui/controls/grid_list.h"
#include "ui/logic/compile_option_panel_logic.h"

namespace vkt::ui {

class CompileOptionPanel {
 public:
  struct Parts {
    CGridList* available = nullptr;
    CGridList* assigned = nullptr;
    wxButton* assign = nullptr;
    wxButton* remove = nullptr;
    wxTextCtrl* description = nullptr;
    wxTextCtrl* result = nullptr;
    // The typed statement and its "-->" (kinds that have one).
    wxTextCtrl* statement = nullptr;
    wxButton* arrow = nullptr;
  };
  // A panel with its own logic of the host's kind.
  CompileOptionPanel(CompileOptionHost host, const Parts& parts, CompileOptionHooks hooks);
  // A panel over logic the host keeps (the project page's).
  CompileOptionPanel(CompileOptionPanelLogic& logic, const Parts& parts);
  CompileOptionPanel(const CompileOptionPanel&) = delete;
  CompileOptionPanel& operator=(const CompileOptionPanel&) = delete;

  CompileOptionPanelLogic& Logic() { return *logic_; }
  const CompileOptionPanelLogic& Logic() const { return *logic_; }
  const Parts& GetParts() const { return parts_; }

  // ---- the host fills -------------------------------------------------------------------------
  // The Available rows (the list may keep its own order).
  void ShowAvailable(const std::vector<std::wstring>& options);
  // The Assigned rows; `colour`: every row gets its colour (grey or black).
  void ShowAssigned(const std::vector<CompileOptionRow>& rows, bool colour);
  // Both lists emptied.
  void ClearLists();
  // The result box shows the Assigned rows.
  void ShowResult();
  // The Assigned rows as the list shows them.
  std::vector<std::wstring> AssignedRows() const { return logic_->AssignedTexts(); }
  bool IsRowGrey(int row) const { return logic_->IsGrey(row); }

  // ---- the user's input (the window's events come here; tests call them) ----------------------------
  void OnAvailableClick(int row);
  void OnAssignedClick(int row);
  void OnAssign();
  void OnRemove();
  void OnAssignTyped();
  // ">>" for `entry` as if the Available rows had made it.
  void AssignEntry(const std::wstring& entry);

 private:
  void bind();
  void apply(const OptionPanelChanges& changes);
  void colourRow(long row, bool grey);

  std::unique_ptr<CompileOptionPanelLogic> own_;
  CompileOptionPanelLogic* logic_;
  Parts parts_;
};

}  // namespace vkt::ui
