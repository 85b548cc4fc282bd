/*
 * Runs the part shared by the engine item editors: a grid of source files, the full path of the
 * current one and a grid of its data arrays. A click stores the row in sourceRow_ or arrayRow_,
 * CurrentSource turns the source row into a name, and the fill methods read the document by that
 * name. Edits go to SourceDoc(), and the grids are refilled only after it reports success. The
 * source grid and sourceRow_ must therefore be up to date before the data arrays or the path are
 * shown. Derived editors supply the control ids and the properties area.
 */
#include "ui/editors/ime/engine_form_view.h"

#include <list>

#include <wx/filedlg.h>

#include "libcommon/langcode.h"

#include "ui/controls/ap_menu_add_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

void CXEngineFormView::BuildControls() {
  // Controls take their tab order from the order of creation, so the properties come before the
  // lists.
  BuildProperties();
  buildLists();
}

void CXEngineFormView::buildLists() {
  const ListIds ids = Ids();
  new wxStaticBox(panel_, ids.group, "Data Array List");
  new wxStaticText(panel_, ids.pathLabel, "Full Path for Source Code:");
  pathEdit_ = new wxTextCtrl(panel_, ids.pathEdit, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  new wxStaticText(panel_, ids.sourceLabel, "Source Code:");
  new wxStaticText(panel_, ids.arrayLabel, "Data Array:");
  const long style = wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES;
  sourceGrid_ = new CGridList(panel_, ids.sourceGrid, style);
  arrayGrid_ = new CGridList(panel_, ids.arrayGrid, style);
  sourceGrid_->AppendColumn("#", wxLIST_FORMAT_LEFT, 25);
  sourceGrid_->AppendColumn("File Name", wxLIST_FORMAT_LEFT, 350);
  arrayGrid_->AppendColumn("#", wxLIST_FORMAT_LEFT, 25);
  arrayGrid_->AppendColumn("Array Name", wxLIST_FORMAT_LEFT, 350);
  arrayGrid_->EnableRowDrag(true);
  new wxButton(panel_, ids.sourceAdd, "Add");
  new wxButton(panel_, ids.sourceRemove, "Remove");
  new wxButton(panel_, ids.arrayAdd, "Add");
  new wxButton(panel_, ids.arrayRemove, "Remove");
  // The array buttons wait for a click on a row, which enables them through EnableRowButtons.
  EnableButton(ids.arrayAdd, false);
  EnableButton(ids.arrayRemove, false);

  sourceGrid_->BindRowClick([this](int row) { OnClickSourceList(row); });
  arrayGrid_->BindRowClick([this](int row) { OnClickDataArrayList(row); });
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddSource(); }, ids.sourceAdd);
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveSource(); }, ids.sourceRemove);
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddDataArray(); }, ids.arrayAdd);
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveDataArray(); }, ids.arrayRemove);
  panel_->Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) {
    OnGridListDrop(e.draggedRow, e.targetRow);
    e.Veto();  // the view reorders the rows itself
  });
}

void CXEngineFormView::OnUpdate(wxView*, wxObject*) {
  if (ready_ || tried_ || SourceDoc() == nullptr) return;
  // Set before the attempt, so a failed FillProperties is not tried again on each later update.
  tried_ = true;
  initialUpdate();
}

bool CXEngineFormView::initialUpdate() {
  if (!FillProperties()) return false;
  FillSourceList();
  // Set directly because the array list and the path below depend on it; selectRow only changes
  // what the grid shows.
  sourceRow_ = 0;
  selectRow(sourceGrid_, 0);
  FillDataArrayList();
  ShowSourceFullPath();
  ready_ = true;
  Relayout();
  return true;
}

// An empty result means that no valid row is current. The row can run past the end after a
// removal: with row 2 of three sources removed, only rows 0 and 1 remain.
std::wstring CXEngineFormView::CurrentSource() const {
  if (sourceRow_ < 0 || sourceRow_ >= sourceGrid_->GetItemCount()) return {};
  return sourceGrid_->GetItemText(sourceRow_, 1).ToStdWstring();
}

void CXEngineFormView::fillGrid(CGridList* grid, const std::deque<std::wstring>& names) {
  // This drops the highlight as well, so callers that want to keep one call selectRow afterwards.
  grid->DeleteAllItems();
  long row = 0;
  for (const std::wstring& name : names) {
    const long at = grid->InsertItem(row, wxString::Format("%ld", row + 1));
    grid->SetItem(at, 1, name);
    ++row;
  }
}

void CXEngineFormView::selectRow(CGridList* grid, int row) {
  // Lets callers pass a row that a removal has just made invalid; nothing is selected then.
  if (row < 0 || row >= grid->GetItemCount()) return;
  grid->EnsureVisible(row);
  grid->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CXEngineFormView::FillSourceList() { fillGrid(sourceGrid_, SourceDoc()->Sources()); }

void CXEngineFormView::FillDataArrayList() { fillGrid(arrayGrid_, SourceDoc()->GetDataArrayList(CurrentSource())); }

void CXEngineFormView::ShowSourceFullPath() {
  pathEdit_->ChangeValue(SourceDoc()->GetSourceFullPath(CurrentSource()));
}

void CXEngineFormView::Warn(const wxString& text) { ShowMessageBox(text, "Warning", wxOK, panel_); }

void CXEngineFormView::OnClickSourceList(int row) {
  // Remembered for OnGridListDrop, which passes on whether the last click was in the array grid.
  lastNotifier_ = Ids().sourceGrid;
  // A negative row is stored too, which makes CurrentSource empty for the two refreshes below.
  sourceRow_ = row;
  if (row >= 0) EnableRowButtons(true);
  FillDataArrayList();
  ShowSourceFullPath();
}

void CXEngineFormView::OnClickDataArrayList(int row) {
  lastNotifier_ = Ids().arrayGrid;
  arrayRow_ = row;
  if (row >= 0) EnableRowButtons(false);
}

// Only one of the two Remove buttons is enabled at a time, following the grid clicked last. Adding
// an array is possible in both cases, as it needs only a current source.
void CXEngineFormView::EnableRowButtons(bool sourceRow) {
  EnableButton(Ids().sourceRemove, sourceRow);
  EnableButton(Ids().arrayAdd, true);
  EnableButton(Ids().arrayRemove, !sourceRow);
}

namespace {

// Wraps the dialogs as callbacks for the add flows. The lambdas keep the bare owner pointer, so
// the result must not outlive that window. A false from askDataArray means the user cancelled,
// which differs from accepting an empty input: that stands for a null entry.
EngineFlowUi flowUi(wxWindow* owner) {
  EngineFlowUi ui;
  ui.askDataArray = [owner](std::wstring& input) {
    wxString result;
    CInputDlg dlg(owner, "Data Array", wxEmptyString, &result, 256, false, false, false,
                  "No input will set a null to data array list.");
    if (CWSFrame::RunDialog(dlg) != wxID_OK) return false;
    input = result.ToStdWstring();
    return true;
  };
  ui.confirmNull = [owner] {
    return ShowMessageBox("Do you really want to add a null to data array list?", "Confirm", wxYES_NO, owner) ==
           wxYES;
  };
  ui.warn = [owner](const std::wstring& text) { ShowMessageBox(text, "Warning", wxOK, owner); };
  return ui;
}

}  // namespace

void CXEngineFormView::OnAddSource() {
  const wxString chosen =
      ChooseFile(panel_, "Open", SourceFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, SourceDoc()->Folder());
  if (chosen.empty()) return;
  if (RunAddSource(*SourceDoc(), chosen.ToStdWstring(), flowUi(panel_))) FillSourceList();
}

void CXEngineFormView::OnRemoveSource() {
  const std::wstring name = CurrentSource();
  if (name.empty()) {
    EnableButton(Ids().sourceRemove, false);
    EnableButton(Ids().arrayAdd, false);
    EnableButton(Ids().arrayRemove, false);
    Warn(kSelectSourceText);
    return;
  }
  if (!SourceDoc()->RemoveSource(name)) {
    Warn("Remove source code fail (" + name + ")!");
    return;
  }
  // The source grid comes first because the next two calls read the current name from it. The row
  // number is kept, so the next source moves into place: removing B at row 1 of A, B, C makes C
  // current. Removing C at row 2 leaves no current source and no highlight.
  FillSourceList();
  FillDataArrayList();
  ShowSourceFullPath();
  selectRow(sourceGrid_, sourceRow_);
}

// Common check of the two array actions. It gives the warning itself, so callers just return on an
// empty name.
std::wstring CXEngineFormView::ChosenSource() {
  const std::wstring source = CurrentSource();
  if (source.empty()) {
    EnableButton(Ids().arrayAdd, false);
    EnableButton(Ids().arrayRemove, false);
    Warn(kSelectSourceText);
  }
  return source;
}

void CXEngineFormView::OnAddDataArray() {
  const std::wstring source = ChosenSource();
  if (source.empty()) return;
  if (RunAddDataArray(*SourceDoc(), source, flowUi(panel_))) FillDataArrayList();
}

void CXEngineFormView::OnRemoveDataArray() {
  const std::wstring source = ChosenSource();
  if (source.empty()) return;
  // The stored row may be out of date after a refill, so it is checked against the grid; an
  // invalid row and a row with empty text both end in the warning below.
  const std::wstring name = arrayRow_ >= 0 && arrayRow_ < arrayGrid_->GetItemCount()
                                ? arrayGrid_->GetItemText(arrayRow_, 1).ToStdWstring()
                                : std::wstring();
  if (name.empty()) {
    EnableButton(Ids().arrayRemove, false);
    Warn(kSelectDataArrayText);
    return;
  }
  if (!SourceDoc()->RemoveDataArray(source, name)) {
    Warn("Remove data array failed!");
    return;
  }
  FillDataArrayList();
  selectRow(arrayGrid_, arrayRow_);
}

void CXEngineFormView::OnGridListDrop(int dragged, int target) {
  int row = 0;
  // On success row receives the position to select; on false nothing is refilled and arrayRow_
  // keeps its value.
  if (!ApplyDataArrayDrop(*SourceDoc(), lastNotifier_ == Ids().arrayGrid, CurrentSource(), dragged, target, row)) {
    return;
  }
  arrayRow_ = row;
  FillDataArrayList();
  selectRow(arrayGrid_, row);
}

void CXEngineFormView::LayoutControls() {
  if (panel_ == nullptr) return;
  const wxSize client = panel_->GetClientSize();
  // For a client area of 900 x 450, W is 880, H is 430 and B is 205. Each grid is then 405 wide,
  // from 25 to 430 and from 445 to 850. The buttons below are 195 wide with a gap of 15, so each
  // pair ends at its grid's right edge.
  const int W = client.x - 20, H = client.y - 20, X = 10, Y = 10, B = (W / 2 - 30) / 2;
  const ListIds ids = Ids();
  LayoutProperties(X, Y, W, H);
  // The top 180 pixels belong to LayoutProperties; a derived editor that places controls lower
  // would overlap this group.
  Place(ids.group, X, Y + 180, W, H - 180);
  Place(ids.pathLabel, X + 15, Y + 205, 150, 20);
  Place(ids.pathEdit, X + 165, Y + 205, W - 200, 20);
  Place(ids.sourceLabel, X + 15, Y + 245, 150, 20);
  Place(ids.sourceGrid, X + 15, Y + 265, W / 2 - 35, H - 320);
  Place(ids.sourceAdd, X + 15, Y + H - 50, B - 10, 40);
  Place(ids.sourceRemove, X + B + 20, Y + H - 50, B - 10, 40);
  Place(ids.arrayLabel, X + W / 2 - 5, Y + 245, 150, 20);
  Place(ids.arrayGrid, X + W / 2 - 5, Y + 265, W / 2 - 35, H - 320);
  Place(ids.arrayAdd, X + W / 2 - 5, Y + H - 50, B - 10, 40);
  Place(ids.arrayRemove, X + W / 2 + B, Y + H - 50, B - 10, 40);
}

// Returns the languages the user added, or an empty vector if the table cannot be read, nothing is
// left to offer or the dialog is cancelled. Callers need only test for empty.
std::vector<std::wstring> AskLanguagesToAdd(wxWindow* parent, const std::deque<std::wstring>& have) {
  std::vector<std::wstring> table;
  if (LangCode_getList(table) != VKT_SUCCESS) return {};
  const LanguageOffer offer = OfferLanguages(table, have);
  if (offer.candidates.empty()) {
    ShowMessageBox(kNoOtherLanguageText, "Information", wxOK, parent);
    return {};
  }
  // The dialog is given the addresses of these two lists, so they are declared before it and
  // destroyed after it.
  const std::list<std::wstring> items(offer.candidates.begin(), offer.candidates.end());
  const std::list<std::wstring> present(offer.present.begin(), offer.present.end());
  CAPMenuAddDlg dlg(parent);
  dlg.SetTitle("Add Language");
  dlg.SetItemList(&items);
  dlg.SetExistList(&present);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return {};
  const std::list<std::wstring> added = dlg.GetAddedItems();
  return {added.begin(), added.end()};
}

}  // namespace vkt::ui
