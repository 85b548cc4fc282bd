// The PLMN table editor (dialog 140): the operator grid of a PLMN item with
// in-place edits, Add and Delete, and the document that saves the rows.
#pragma once

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbox.h>

#include "ui/controls/grid_list.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/editors/ime/ximedoc.h"
#include "ui/logic/plmn_table.h"

namespace vkt::ui {

class CXPLMNDoc : public CXEngineDoc<PlmnTable> {
  wxDECLARE_DYNAMIC_CLASS(CXPLMNDoc);
};

using CXPLMNMDIFrm = CAPMDIFrmOf<750, 350>;

class CXPLMNFormView : public CXPanelFormViewOf<CXPLMNDoc, CXPLMNMDIFrm> {
 public:
  enum { IDC_GROUP = 1011, IDC_GRID = 1054, IDC_ADD = 1135, IDC_DELETE = 1137 };

  void OnUpdate(wxView*, wxObject*) override;

  // The user's actions, reached by the window events and by tests.
  void OnBeginEdit(int row, int column);
  void OnEditEnded();
  void OnAdd();
  void OnDelete();
  void FillGrid();

  CGridList* GetGrid() const { return grid_; }

 protected:
  std::unique_ptr<CFindScope> FindScopeNow() override;
  void BuildControls() override;
  void LayoutControls() override;

 private:
  PlmnTable& Table() const { return GetDocument()->GetModel(); }
  void showRow(int row);

  CGridList* grid_ = nullptr;
  bool filled_ = false;

  wxDECLARE_DYNAMIC_CLASS(CXPLMNFormView);
};

}  // namespace vkt::ui
