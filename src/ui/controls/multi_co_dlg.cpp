#include "ui/controls/multi_co_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {
const wxColour kGrey(0x77, 0x77, 0x77);
}

CMultiCODlg::CMultiCODlg(wxWindow* parent) : CAPDialog(parent, 255, "Multiple Compile Option Editor") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Compile Option change result will apply to below items:"), 0,
           wxLEFT | wxTOP, 8);
  selectedEdit_ = new wxTextCtrl(this, IDC_SELECTED, wxEmptyString, wxDefaultPosition, wxSize(620, 80),
                                 wxTE_MULTILINE | wxTE_READONLY);
  top->Add(selectedEdit_, 0, wxEXPAND | wxALL, 8);

  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Compile Options");
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(group->GetStaticBox(), 1514, "Available"));
  available_ = new CGridList(group->GetStaticBox(), IDC_AVAILABLE, wxLC_REPORT | wxLC_SORT_ASCENDING);
  available_->SetMinSize(wxSize(240, 200));
  available_->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 300);
  left->Add(available_, 1, wxEXPAND);
  group->Add(left, 1, wxEXPAND | wxALL, 4);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  assign_ = new wxButton(group->GetStaticBox(), IDC_ASSIGN, ">>");
  remove_ = new wxButton(group->GetStaticBox(), IDC_REMOVE, "<<");
  middle->Add(assign_, 0, wxALL, 4);
  middle->Add(remove_, 0, wxALL, 4);
  group->Add(middle, 0, wxALIGN_CENTER_VERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(group->GetStaticBox(), 1515, "Assigned"));
  assigned_ = new CGridList(group->GetStaticBox(), IDC_ASSIGNED,
                            wxLC_REPORT | wxLC_SORT_ASCENDING | wxLC_SINGLE_SEL);
  assigned_->SetMinSize(wxSize(240, 200));
  assigned_->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 1000);
  right->Add(assigned_, 1, wxEXPAND);
  group->Add(right, 1, wxEXPAND | wxALL, 4);
  top->Add(group, 1, wxEXPAND | wxALL, 8);

  auto* descRow = new wxBoxSizer(wxHORIZONTAL);
  descRow->Add(new wxStaticText(this, 1630, "Description:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  description_ = new wxTextCtrl(this, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
  descRow->Add(description_, 1);
  top->Add(descRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  keepBox_ = new wxCheckBox(this, IDC_KEEP_ORIGINAL, " Keep Original");
  keepBox_->Hide();
  applyAll_ = new wxCheckBox(this, IDC_APPLY_ALL, " Apply All");
  top->Add(applyAll_, 0, wxALL, 8);
  auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
  resultLabel_ = new wxStaticText(this, IDC_RESULT_LABEL, "Assigned Result:");
  result_ = new wxTextCtrl(this, IDC_RESULT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  resultRow->Add(resultLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  resultRow->Add(result_, 1);
  top->Add(resultRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  resultLabel_->Hide();
  result_->Hide();
  AddOKCancel(top, [this] { Finish(wxID_OK); });
  SetSizerAndFit(top);

  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    OnInitDialog();
    e.Skip();
  });
  bindAssignLists(*this);
  assigned_->GetBodyWindow()->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    int flags = 0;
    OnAssignedDblClick(static_cast<int>(assigned_->HitTest(e.GetPosition(), flags)));
  });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnApplyAll(); }, IDC_APPLY_ALL);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKeepOriginal(); }, IDC_KEEP_ORIGINAL);
}

_MULTI_CO_UNIT* CMultiCODlg::unitOf(const wxString& option) const {
  if (units_ == nullptr) return nullptr;
  auto it = units_->find(option.ToStdWstring());
  return it == units_->end() ? nullptr : it->second.get();
}

void CMultiCODlg::addAssignedRow(const wxString& text) {
  const long row = assigned_->InsertItem(assigned_->GetItemCount(), text);
  const _MULTI_CO_UNIT* u = unitOf(text);
  assigned_->SetItemTextColour(row, u != nullptr && MultiCOGrey(u->state) ? kGrey : *wxBLACK);
}

bool CMultiCODlg::IsRowGrey(int row) const {
  const _MULTI_CO_UNIT* u = unitOf(assigned_->GetItemText(row));
  return u != nullptr && MultiCOGrey(u->state);
}

void CMultiCODlg::OnInitDialog() {
  selectedEdit_->ChangeValue(MultiCOSelectedText(selected_));
  available_->DeleteAllItems();
  assigned_->DeleteAllItems();
  if (units_ != nullptr) {
    for (const auto& [option, unit] : *units_) {
      if (MultiCOAvailable(option)) available_->InsertItem(available_->GetItemCount(), option);
      if (MultiCOAssigned(unit->state)) addAssignedRow(option);
    }
  }
  rebuildResult();
  keepBox_->SetValue(true);
  applyAll_->SetValue(false);
  assign_->Disable();
  remove_->Disable();
}

void CMultiCODlg::showDescription(CGridList* list, int row) {
  if (row < 0) return;
  const _MULTI_CO_UNIT* u = unitOf(list->GetItemText(row));
  description_->ChangeValue(u != nullptr ? wxString(u->description) : wxString());
}

void CMultiCODlg::OnAvailableClick(int row) {
  assign_->Enable();
  remove_->Disable();
  availableRow_ = row;
  showDescription(available_, row);
}

void CMultiCODlg::OnAssignedClick(int row) {
  assign_->Disable();
  remove_->Enable();
  assignedRow_ = row;
  showDescription(assigned_, row);
}

void CMultiCODlg::OnAssignedDblClick(int row) {
  OnAssignedClick(row);
  if (row < 0) return;
  if (const _MULTI_CO_UNIT* u = unitOf(assigned_->GetItemText(row))) {
    ShowMessageBox(MultiCOItemListText(*u, selected_), "Item List", wxOK, this);
  }
}

void CMultiCODlg::OnAssign() {
  if (availableRow_ < 0 || units_ == nullptr) return;
  wxString entry;
  for (long i : selectedAvailableRows()) {
    if (!entry.empty()) entry += " && ";
    entry += available_->GetItemText(i);
  }
  const long existing = entry.empty() ? -1 : assigned_->FindItem(-1, entry);
  switch (MultiCOAssignEntry(*units_, entry.ToStdWstring(), mode_)) {
    case MultiCOAssign::Nothing:
      return;
    case MultiCOAssign::AlreadyAssigned:
      ShowMessageBox(wxString::Format("%s has been in assigned list already.", entry), "Confirm", wxOK, this);
      return;
    default:
      break;
  }
  // FindItem matches without case; only the exact text is the same row.
  if (existing != -1 && assigned_->GetItemText(existing) == entry) assigned_->DeleteItem(existing);
  addAssignedRow(entry);
  description_->ChangeValue(wxEmptyString);
  rebuildResult();
}

void CMultiCODlg::OnRemove() {
  if (assignedRow_ < 0 || assignedRow_ >= assigned_->GetItemCount() || units_ == nullptr) return;
  const wxString text = assigned_->GetItemText(assignedRow_);
  if (text.empty()) return;
  const MultiCORemove outcome = MultiCORemoveEntry(*units_, text.ToStdWstring(), mode_);
  if (outcome == MultiCORemove::KeptWithWarning) {
    ShowMessageBox(MultiCOBaseWarningText(*unitOf(text)), "Warning", wxOK | wxICON_WARNING, this);
  }
  assigned_->DeleteItem(assignedRow_);
  if (outcome != MultiCORemove::Removed) addAssignedRow(text);
  assignedRow_ = -1;
  description_->ChangeValue(wxEmptyString);
  rebuildResult();
}

void CMultiCODlg::OnApplyAll() {
  const bool on = applyAll_->GetValue();
  keepBox_->SetValue(!on);
  OnKeepOriginal();
  resultLabel_->Show(on);
  result_->Show(on);
  Layout();
}

void CMultiCODlg::OnKeepOriginal() {
  if (units_ == nullptr) return;
  assigned_->DeleteAllItems();
  const std::vector<std::wstring> rows = keepOriginal_ ? MultiCOApplyAllOn(*units_) : MultiCOApplyAllOff(*units_);
  keepOriginal_ = !keepOriginal_;
  for (const std::wstring& r : rows) addAssignedRow(r);
  assignedRow_ = -1;
}

void CMultiCODlg::rebuildResult() {
  std::vector<std::wstring> rows;
  for (long i = 0; i < assigned_->GetItemCount(); ++i) rows.push_back(assigned_->GetItemText(i).ToStdWstring());
  result_->ChangeValue(MultiCOAssignedResult(rows));
}

}  // namespace vkt::ui
