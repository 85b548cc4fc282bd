/*
 * Shows an image item's type and start pairs in a grid and changes them through a second, smaller
 * input dialog. The list dialog owns the logic object and lends it by reference to the input
 * dialog, so both work on the same rows. Add and update run the input dialog and then refill the
 * grid from the logic, while delete calls the logic directly and refills when it succeeds. The
 * grid is a view of the logic's rows, so a change has to reach the logic before fillGrid() runs.
 */
#include "ui/settings/image_type_group_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/settings/settings_common.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

// A mode other than "UPDATE" counts as an add and leaves both boxes empty. The logic is kept by
// reference, so it must outlive this dialog.
CAPImageTypeGroupInputDlg::CAPImageTypeGroupInputDlg(wxWindow* parent, ImageTypeGroupLogic& logic,
                                                     const std::wstring& mode, const std::wstring& oldType,
                                                     const std::wstring& startText)
    : CAPDialog(parent, 313, "Type / Start"), logic_(logic), update_(mode == L"UPDATE"), oldType_(oldType) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "Type : "), 0, wxALIGN_CENTER_VERTICAL);
  type_ = new wxTextCtrl(this, IDC_TYPE, update_ ? oldType : std::wstring(), wxDefaultPosition, wxSize(180, -1));
  type_->SetMaxLength(255);
  grid->Add(type_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Start : "), 0, wxALIGN_CENTER_VERTICAL);
  start_ = new wxTextCtrl(this, IDC_START, update_ ? startText : std::wstring(), wxDefaultPosition, wxSize(180, -1));
  start_->SetMaxLength(255);
  grid->Add(start_, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, IDC_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, IDC_CANCEL, "Cancel"));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  // Cancel has its own id instead of wxID_CANCEL, so Esc has to be told which button it stands
  // for.
  SetEscapeId(IDC_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); }, IDC_CANCEL);
}

void CAPImageTypeGroupInputDlg::OnOK() {
  // When the logic refuses the input the dialog stays open with the typed text, ready for
  // correction.
  if (logic_.Submit(update_, oldType_, type_->GetValue().ToStdWstring(), start_->GetValue().ToStdWstring())) {
    Finish(wxID_OK);
  }
}

CAPImageTypeGroupDlg::CAPImageTypeGroupDlg(wxWindow* parent, const std::wstring& itemPath)
    : CAPDialog(parent, 309, "Image Type Groupe"), logic_(SettingsRoot(), itemPath, WindowPrompt(this)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Type/Start");
  grid_ = new CGridList(box->GetStaticBox(), IDC_GRID, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
  grid_->InsertColumn(0, "TYPE", wxLIST_FORMAT_LEFT, 100);
  grid_->InsertColumn(1, "START", wxLIST_FORMAT_LEFT, 100);
  grid_->SetMinSize(wxSize(220, 200));
  box->Add(grid_, 1, wxEXPAND | wxALL, 4);
  top->Add(box, 1, wxEXPAND | wxALL, 8);
  wxBoxSizer* buttons =
      SettingsButtons(this, wxHORIZONTAL, {{IDC_ADD, "Add"}, {IDC_UPDATE, "Update"}, {IDC_DELETE, "Delete"}}, true);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, IDC_OK, "OK"));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdate(); }, IDC_UPDATE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_OK); }, IDC_OK);
  // Opening comes before the first fill, because fillGrid() reads the rows from the logic.
  logic_.Open();
  fillGrid();
}

void CAPImageTypeGroupDlg::fillGrid() {
  std::vector<std::vector<wxString>> rows;
  for (const auto& row : logic_.Rows()) rows.push_back({row.type, wxString::Format("%ld", row.start)});
  SettingsFillRows(grid_, rows, grid_->GetCurCell());
}

void CAPImageTypeGroupDlg::OnAdd() {
  CAPImageTypeGroupInputDlg input(this, logic_, L"ADD");
  CWSFrame::RunDialog(input);
  fillGrid();
}

std::optional<std::wstring> CAPImageTypeGroupDlg::currentType() const {
  const int row = grid_->GetCurCell();
  // With 3 rows the indexes 0 to 2 pass; a negative index, or one beyond the rows, gives no type,
  // and callers then do nothing.
  if (row < 0 || row >= grid_->GetItemCount()) return std::nullopt;
  return grid_->GetItemText(row, 0).ToStdWstring();
}

void CAPImageTypeGroupDlg::OnUpdate() {
  const auto type = currentType();
  if (!type) return;
  // The current row is in range here, because currentType() has just returned a value for it.
  const std::wstring start = grid_->GetItemText(grid_->GetCurCell(), 1).ToStdWstring();
  if (type->empty() || start.empty()) return;
  CAPImageTypeGroupInputDlg input(this, logic_, L"UPDATE", *type, start);
  CWSFrame::RunDialog(input);
  fillGrid();
}

void CAPImageTypeGroupDlg::OnDelete() {
  if (const auto type = currentType()) {
    // The grid is refilled only after a deletion the logic reports as done; otherwise the rows are
    // left as they are.
    if (logic_.Delete(*type)) fillGrid();
  }
}

}  // namespace vkt::ui
