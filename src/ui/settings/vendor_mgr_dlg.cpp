/*
 * Shows the vendor table of one category and edits it through a small dialog that holds one
 * vendor's code, name and ID. Changes go to the logic, and showRows then redraws the grid from it.
 * The small dialog checks its own texts before it ends with OK, but the table's logic can still
 * refuse them, and the same dialog then opens again with the texts intact. OK on the table passes
 * changed vendor names on to the open editors.
 */
#include "ui/settings/vendor_mgr_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/settings/settings_common.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// Trims the right end, then the left, on a copy, so the box keeps what was typed. "  ab c "
// becomes "ab c", and a text of blanks only becomes empty.
std::wstring trimmed(const wxTextCtrl* edit) {
  wxString text = edit->GetValue();
  text.Trim(true).Trim(false);
  return text.ToStdWstring();
}

}  // namespace

// ===== one vendor ===============================================================================

CAPVendorEditorDlg::CAPVendorEditorDlg(wxWindow* parent) : CAPDialog(parent, 282, "Vendor Editor") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->AddGrowableCol(1);
  // Each call adds a label and a box, one full row of the two-column grid, so the order of the
  // calls is the order on screen.
  const auto row = [this, grid](const char* label, int id) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    grid->Add(edit, 1, wxEXPAND);
    return edit;
  };
  code_ = row("Vendor Code:", IDC_CODE);
  name_ = row("Vendor Name:", IDC_NAME);
  id_ = row("Vendor ID:", IDC_ID);
  top->Add(grid, 1, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
}

std::wstring CAPVendorEditorDlg::GetCode() const { return trimmed(code_); }
std::wstring CAPVendorEditorDlg::GetVendorName() const { return trimmed(name_); }
std::wstring CAPVendorEditorDlg::GetID() const { return trimmed(id_); }

void CAPVendorEditorDlg::SetValues(const VendorRow& row) {
  SetCode(row.code);
  SetVendorName(row.name);
  SetID(row.id);
}

// The check sees the trimmed texts, the same ones GetValues returns, so the caller receives what
// was checked. An empty refusal means the values pass; otherwise the message is shown and the
// editor stays open.
void CAPVendorEditorDlg::OnOK() {
  const std::wstring refusal = checkVendorValues(GetCode(), GetVendorName(), GetID());
  if (!refusal.empty()) {
    WindowPrompt(this)(refusal, L"Error", false);
    return;
  }
  Finish(wxID_OK);
}

// ===== the table ================================================================================

CAPVendorMgrDlg::CAPVendorMgrDlg(wxWindow* parent, int mode, const std::wstring& categoryPath)
    : CAPDialog(parent, 281, "Vendor Manager"),
      logic_(SettingsRoot(), mode == 0 ? VendorManagerLogic::Ime : VendorManagerLogic::Handwriting, categoryPath,
             WindowPrompt(this)) {
  // The caption comes from the logic, which was built for handwriting with every mode but 0.
  SetTitle(logic_.Caption());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new CGridList(this, IDC_GRID, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
  grid_->EnableRowDrag(true);
  grid_->InsertColumn(0, "Code", wxLIST_FORMAT_LEFT, 50);
  grid_->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT, 200);
  grid_->InsertColumn(2, "ID", wxLIST_FORMAT_LEFT, 150);
  grid_->SetMinSize(wxSize(420, 240));
  body->Add(grid_, 1, wxEXPAND | wxRIGHT, 6);
  body->Add(SettingsButtons(this, wxVERTICAL, {{IDC_ADD, "Add"}, {IDC_EDIT, "Edit"}, {IDC_DELETE, "Delete"}}));
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  wxButton* ok = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, IDC_EDIT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) { OnDrop(e.draggedRow, e.targetRow); }, IDC_GRID);
  // Activating a row, by double click or Enter, edits it just as the button does. This also works
  // while the button is disabled, so OnEdit has to test Editable() itself.
  grid_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); });

  logic_.Open();
  showRows(-1);
  if (!logic_.Editable()) {
    for (int id : {static_cast<int>(IDC_ADD), static_cast<int>(IDC_DELETE), static_cast<int>(IDC_EDIT)}) {
      FindWindow(id)->Disable();
    }
    ok->Disable();
  }
}

// `current` is the row to make current after the refill; -1 is passed where no row should be.
void CAPVendorMgrDlg::showRows(int current) {
  std::vector<std::vector<wxString>> rows;
  for (const VendorRow& row : logic_.Rows()) rows.push_back({row.code, row.name, row.id});
  SettingsFillRows(grid_, rows, current, true);
}

// The editor is made outside the loop, so a vendor the logic refuses can be corrected without
// typing it again; leaving without OK ends the loop. The new vendor is taken to be the last row:
// with four rows after the addition, row 3 becomes current.
void CAPVendorMgrDlg::OnAdd() {
  if (!logic_.Editable()) return;
  CAPVendorEditorDlg editor(this);
  while (CWSFrame::RunDialog(editor) == wxID_OK) {
    if (logic_.Add(editor.GetValues())) {
      showRows(static_cast<int>(logic_.Rows().size()) - 1);
      return;
    }
  }
}

// A missing or outdated current row is refused before the table is indexed. The values are set
// once, ahead of the loop, so a second round keeps the user's text instead of the stored one.
void CAPVendorMgrDlg::OnEdit() {
  const int row = grid_->GetCurCell();
  if (!logic_.Editable() || row < 0 || row >= static_cast<int>(logic_.Rows().size())) return;
  CAPVendorEditorDlg editor(this);
  editor.SetValues(logic_.Rows()[static_cast<std::size_t>(row)]);
  while (CWSFrame::RunDialog(editor) == wxID_OK) {
    if (logic_.Edit(row, editor.GetValues())) {
      showRows(row);
      return;
    }
  }
}

void CAPVendorMgrDlg::OnDelete() {
  const int row = grid_->GetCurCell();
  if (!logic_.Editable() || row < 0 || row >= static_cast<int>(logic_.Rows().size())) return;
  if (logic_.Delete(row)) showRows(-1);
}

// `target` counts rows as they stood before the move. Moving up, the row lands on the target;
// moving down, its own removal shifts the rest by one. Dragging row 4 to 1 makes row 1 current,
// dragging row 1 to 4 makes row 3 current.
void CAPVendorMgrDlg::OnDrop(int dragged, int target) {
  logic_.Move(dragged, target);
  showRows(target < dragged ? target : target - 1);
}

// The logic must accept before any editor is told of a new name. EditorType limits the renaming to
// editors of that category type, and without a document manager this step is skipped.
void CAPVendorMgrDlg::OnOK() {
  if (!logic_.Editable() || !logic_.OK()) return;
  if (CAPDocManager* dm = GetAPDocManager()) {
    for (const auto& [oldName, newName] : logic_.Renames()) {
      dm->RenameVendorInEditors(oldName, newName, static_cast<int>(logic_.EditorType()));
    }
  }
  Finish(wxID_OK);
}

}  // namespace vkt::ui
