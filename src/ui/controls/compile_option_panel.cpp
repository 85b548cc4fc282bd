/*
 * Joins the compile-option controls to the logic object that decides what each action means. A
 * user event gathers rows or text from the controls, calls the logic and hands the returned
 * changes to apply, which carries them out. The Show methods for the two lists fill the control
 * first and then tell the logic. Both sides must keep the same row order, because they exchange
 * rows by index.
 */
#include "ui/controls/compile_option_panel.h"

#include "ui/controls/upper_case_entry.h"

namespace vkt::ui {

namespace {
const wxColour kInheritedGrey(0x77, 0x77, 0x77);
constexpr long kSelectedFocused = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

// Reads the rows back in the list's own order, which can differ from the order of insertion.
std::vector<std::wstring> rowsOf(const CGridList* list) {
  std::vector<std::wstring> rows;
  for (long i = 0; i < list->GetItemCount(); ++i) rows.push_back(list->GetItemText(i).ToStdWstring());
  return rows;
}
}  // namespace

// own_ is declared before logic_, so the object exists when logic_ takes its address. The other
// constructor leaves own_ null, and the caller's logic must then outlive the panel.
CompileOptionPanel::CompileOptionPanel(CompileOptionHost host, const Parts& parts, CompileOptionHooks hooks)
    : own_(std::make_unique<CompileOptionPanelLogic>(host, std::move(hooks))), logic_(own_.get()), parts_(parts) {
  bind();
}

CompileOptionPanel::CompileOptionPanel(CompileOptionPanelLogic& logic, const Parts& parts)
    : logic_(&logic), parts_(parts) {
  bind();
}

// The handlers hold this and are not unbound here, so the panel must live as long as the controls
// can send events. Only statement and arrow are tested for null; the other parts must be set.
void CompileOptionPanel::bind() {
  parts_.available->BindRowClick([this](int row) { OnAvailableClick(row); });
  parts_.assigned->BindRowClick([this](int row) { OnAssignedClick(row); });
  parts_.assign->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); });
  parts_.remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
  if (parts_.arrow != nullptr) parts_.arrow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssignTyped(); });
  if (parts_.statement != nullptr) {
    parts_.statement->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // Statements are upper case; "-->" acts while there is one to take.
      const wxString upper = KeepUpperCase(*parts_.statement);
      if (parts_.arrow != nullptr) parts_.arrow->Enable(!upper.empty() && parts_.statement->IsEditable());
    });
  }
}

void CompileOptionPanel::ShowAvailable(const std::vector<std::wstring>& options) {
  parts_.available->DeleteAllItems();
  for (const std::wstring& o : options) parts_.available->InsertItem(parts_.available->GetItemCount(), o);
  // The logic gets the rows as the list shows them, so a clicked index means the same option on
  // both sides.
  logic_->SetAvailable(rowsOf(parts_.available));
}

void CompileOptionPanel::colourRow(long row, bool grey) {
  parts_.assigned->SetItemTextColour(row, grey ? kInheritedGrey : *wxBLACK);
}

void CompileOptionPanel::ShowAssigned(const std::vector<CompileOptionRow>& rows, bool colour) {
  parts_.assigned->DeleteAllItems();
  std::vector<CompileOptionRow> shown;
  for (const CompileOptionRow& r : rows) {
    // InsertItem answers where the row landed, and shown takes it at the same place. If a sorting
    // list gets B and then A, A lands at 0 and shown becomes A, B.
    const long at = parts_.assigned->InsertItem(parts_.assigned->GetItemCount(), r.text);
    shown.insert(shown.begin() + at, r);
  }
  // Colouring waits for the final order, so that i names the same row in shown and in the list.
  if (colour) {
    for (std::size_t i = 0; i < shown.size(); ++i) colourRow(static_cast<long>(i), shown[i].grey);
  }
  logic_->SetAssigned(std::move(shown));
}

void CompileOptionPanel::ClearLists() {
  parts_.available->DeleteAllItems();
  parts_.assigned->DeleteAllItems();
  logic_->Clear();
}

void CompileOptionPanel::ShowResult() { apply(logic_->ShowResult()); }

// The order counts: the erased row goes before the new one is inserted, and selections follow
// both, so their indexes apply to the changed list. An unset optional leaves its control as it is.
void CompileOptionPanel::apply(const OptionPanelChanges& c) {
  CGridList* assigned = parts_.assigned;
  if (c.erasedRow >= 0 && c.erasedRow < assigned->GetItemCount()) assigned->DeleteItem(c.erasedRow);
  if (c.added) {
    // The logic is taken to hold the new row at its end. With 3 rows present, landing at 1 instead
    // of 3 makes the logic move its last row to 1.
    const long at = assigned->InsertItem(assigned->GetItemCount(), c.added->text);
    // A sorted list puts the row in its place; the logic follows it.
    if (at != assigned->GetItemCount() - 1) logic_->MoveLastRowTo(static_cast<int>(at));
    if (logic_->Rules().colourAddedRows) colourRow(at, c.added->grey);
  }
  if (c.selectAvailable) {
    // A negative value selects every row; one past the end selects nothing.
    if (*c.selectAvailable < 0) {
      for (long i = 0; i < parts_.available->GetItemCount(); ++i) parts_.available->SetItemState(i, kSelectedFocused, kSelectedFocused);
    } else if (*c.selectAvailable < parts_.available->GetItemCount()) {
      parts_.available->SetItemState(*c.selectAvailable, kSelectedFocused, kSelectedFocused);
    }
  }
  if (c.selectAssigned && *c.selectAssigned >= 0 && *c.selectAssigned < assigned->GetItemCount()) {
    assigned->SetItemState(*c.selectAssigned, kSelectedFocused, kSelectedFocused);
  }
  if (c.description) parts_.description->ChangeValue(*c.description);
  if (c.resultChanged) parts_.result->ChangeValue(logic_->Result());
  if (c.assignEnabled) parts_.assign->Enable(*c.assignEnabled);
  if (c.removeEnabled) parts_.remove->Enable(*c.removeEnabled);
  if (c.statementCleared && parts_.statement != nullptr) {
    // ChangeValue sends no text event, so the handler that sets the arrow does not run and the
    // arrow is disabled here.
    parts_.statement->ChangeValue(wxEmptyString);
    if (parts_.arrow != nullptr) parts_.arrow->Disable();
  }
}

void CompileOptionPanel::OnAvailableClick(int row) { apply(logic_->ClickAvailable(row)); }

void CompileOptionPanel::OnAssignedClick(int row) { apply(logic_->ClickAssigned(row)); }

void CompileOptionPanel::OnAssign() {
  std::vector<int> selected;
  // Starting at -1 includes row 0; GetNextItem answers -1 after the last selected row, which ends
  // the loop. The rows come out in ascending order, and with none selected the logic gets an empty
  // vector.
  for (long i = parts_.available->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = parts_.available->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    selected.push_back(static_cast<int>(i));
  }
  apply(logic_->Assign(selected));
}

void CompileOptionPanel::OnRemove() {
  // Takes the first selected row only; with none selected the logic receives -1.
  apply(logic_->Remove(static_cast<int>(parts_.assigned->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))));
}

void CompileOptionPanel::AssignEntry(const std::wstring& entry) { apply(logic_->AssignEntry(entry)); }

void CompileOptionPanel::OnAssignTyped() {
  if (parts_.statement == nullptr) return;
  apply(logic_->AssignTyped(parts_.statement->GetValue().ToStdWstring()));
}

}  // namespace vkt::ui
