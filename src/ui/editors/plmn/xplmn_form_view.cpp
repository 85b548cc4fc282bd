/*
 * Shows the PLMN table in a grid and passes the user's edits to it. The table decides which editor
 * a cell gets, whether a new value, a row or a deletion is accepted, and what text explains a
 * refusal; the view opens editors, shows messages and redraws. A grid row and a table row share
 * the same index, so every insertion and deletion has to be made in both.
 */
#include "ui/editors/plmn/xplmn_form_view.h"

#include <wx/valtext.h>

#include "ui/controls/text_fit.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXPLMNDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXPLMNFormView, CAPFormView);

void CXPLMNFormView::BuildControls() {
  new wxStaticBox(panel_, IDC_GROUP, "PLMN Table");
  grid_ = new CGridList(panel_, IDC_GRID, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  for (const PlmnColumn& c : PlmnColumns()) {
    // A column is never narrower than its header.
    grid_->AppendColumn(c.header, wxLIST_FORMAT_LEFT, WidthForText(grid_, c.header, c.width));
  }
  new wxButton(panel_, IDC_ADD, "Add");
  new wxButton(panel_, IDC_DELETE, "Delete");
  panel_->Bind(wxEVT_BUTTON, Guarded([this](wxCommandEvent&) { OnAdd(); }), IDC_ADD);
  panel_->Bind(wxEVT_BUTTON, Guarded([this](wxCommandEvent&) { OnDelete(); }), IDC_DELETE);
  panel_->Bind(EVT_GRIDLIST_BEGIN_EDIT, Guarded([this](GridListEvent& e) { OnBeginEdit(e.row, e.column); }));
  // A cell edit still open when the tab closes ends after the view is gone.
  panel_->Bind(EVT_GRIDLIST_EDIT_ENDED, Guarded([this](GridListEvent&) { OnEditEnded(); }));
  // A double-click edits the cell under the mouse at once.
  grid_->GetBodyWindow()->Bind(wxEVT_LEFT_DCLICK, Guarded([this](wxMouseEvent& e) {
    e.Skip();
    int flags = 0;
    const long row = grid_->HitTest(e.GetPosition(), flags);
    const int column = grid_->ColumnAt(e.GetPosition());
    if (row == wxNOT_FOUND || column < 0 || grid_->IsEditing()) return;
    grid_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    OnBeginEdit(static_cast<int>(row), column);
  }));
}

void CXPLMNFormView::OnUpdate(wxView*, wxObject*) {
  // The grid is filled by the first update that finds a document; later updates change nothing. In
  // Delta mode Add and Delete are disabled.
  if (filled_ || GetDocument() == nullptr) return;
  filled_ = true;
  FillGrid();
  const bool editable = Table().EditMode() != Side::Delta;
  panel_->FindWindow(IDC_ADD)->Enable(editable);
  panel_->FindWindow(IDC_DELETE)->Enable(editable);
  Relayout();
}

void CXPLMNFormView::FillGrid() {
  grid_->DeleteAllItems();
  for (std::size_t i = 0; i < Table().Rows().size(); ++i) {
    // The row is inserted empty first, because SetItem can only fill a row that exists.
    grid_->InsertItem(static_cast<long>(i), wxEmptyString);
    showRow(static_cast<int>(i));
  }
}

// Copies one table row into a grid row that must already exist, and stores the row's key as the
// item data.
void CXPLMNFormView::showRow(int row) {
  const PlmnRow& r = Table().Rows()[static_cast<std::size_t>(row)];
  for (int c = 0; c < kPlmnColumns; ++c) grid_->SetItem(row, c, r.cells[static_cast<std::size_t>(c)]);
  grid_->SetItemData(row, r.key);
}

void CXPLMNFormView::OnBeginEdit(int row, int column) {
  switch (Table().EditorFor(row, column)) {
    case PlmnEditor::None:
      break;
    case PlmnEditor::Text:
      grid_->EditSubItem(row, column);
      // A local name must fit its escape-text field.
      if (column >= 7 && column != 9 && grid_->GetEditor() != nullptr) {
        grid_->GetEditor()->SetMaxLength(kPlmnLocalNameChars);
      }
      break;
    case PlmnEditor::Digits:
      if (grid_->EditSubItemEx(row, column, 0) && grid_->GetEditor() != nullptr) {
        grid_->GetEditor()->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      }
      break;
    case PlmnEditor::Language: {
      const std::vector<std::wstring> choices = PlmnTable::LanguageChoices();
      // Without choices no list is opened and the cell stays as it is.
      if (choices.empty()) break;
      wxArrayString list;
      for (const std::wstring& c : choices) list.Add(c);
      grid_->ComboSubItem(row, column, list);
      break;
    }
  }
}

void CXPLMNFormView::OnEditEnded() {
  wxString text;
  int row = -1, column = -1;
  // The event may come when no edit is open; there is then no text to apply.
  if (!grid_->IsEditing()) return;
  grid_->EndEdit(text, row, column);
  const std::wstring refusal = Table().ApplyEdit(row, column, text.ToStdWstring());
  if (!refusal.empty()) {
    ShowMessageBox(refusal, "Warning", wxOK, panel_);
    // A refused value leaves the table's row unshown and opens the same cell again, so the user
    // can correct it. Only an accepted value reaches the redraw below.
    grid_->EditSubItem(row, column);
    return;
  }
  if (row >= 0 && row < grid_->GetItemCount()) showRow(row);
}

void CXPLMNFormView::OnAdd() {
  const std::wstring refusal = Table().Add();
  if (!refusal.empty()) {
    ShowMessageBox(refusal, "Warning", wxOK, panel_);
    return;
  }
  // The table appends, so the new row is the last: with five rows after adding, its index is 4. It
  // is shown and its column 1 opened for typing at once.
  const int row = static_cast<int>(Table().Rows().size()) - 1;
  grid_->InsertItem(row, wxEmptyString);
  showRow(row);
  grid_->EditSubItem(row, 1);
}

void CXPLMNFormView::OnDelete() {
  const int row = grid_->GetCurCell();
  const std::wstring prompt = Table().DeletePrompt(row);
  // An empty prompt means that there is nothing to delete here, so neither the question nor the
  // deletion follows.
  if (prompt.empty()) return;
  if (ShowMessageBox(prompt, "Confirm", wxOK | wxCANCEL, panel_) != wxOK) return;
  Table().Delete(row);
  grid_->DeleteItem(row);
}

std::unique_ptr<CFindScope> CXPLMNFormView::FindScopeNow() {
  std::vector<std::vector<std::wstring>> rows;
  for (const PlmnRow& r : Table().Rows()) rows.emplace_back(r.cells.begin(), r.cells.end());
  // The search works on a copy of the cells, starting from the current row, so later edits do not
  // show in it. The callback holds a bare pointer to this view, so the scope must not be used
  // after the view is gone.
  return std::make_unique<CRowsFindScope>(std::move(rows), grid_->GetCurCell(), [this](int row) {
    grid_->EnsureVisible(row);
    grid_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  });
}

void CXPLMNFormView::LayoutControls() {
  if (panel_ == nullptr) return;
  const wxSize c = panel_->GetClientSize();
  panel_->FindWindow(IDC_GROUP)->SetSize(0, 0, c.x, c.y);
  // The 130 pixels are 20 to the left of the grid, a gap of 10, the 90 of the buttons and 10 to
  // the right. At a width of 600 the grid ends at 490 and the buttons run from 500 to 590.
  const int gridWidth = c.x - 130;
  grid_->SetSize(20, 30, gridWidth, c.y - 50);
  panel_->FindWindow(IDC_ADD)->SetSize(30 + gridWidth, 30, 90, 20);
  panel_->FindWindow(IDC_DELETE)->SetSize(30 + gridWidth, 55, 90, 20);
}

}  // namespace vkt::ui
