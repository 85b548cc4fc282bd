/*
 * Lets the user assign or remove options for several records by editing a unit map that the owner
 * supplies and keeps. The constructor builds the controls, hands them to a CompileOptionPanel and
 * gives the panel hooks that read and change the units. OnInitDialog fills the lists from the
 * units, so the owner must set the units and selected items before the dialog is shown. Each
 * change goes into the map at once; the owner then reads the units together with IsKeepOriginal.
 */
#include "ui/controls/multi_co_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ui/shell/msgbox.h"

namespace vkt::ui {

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
  CompileOptionPanel::Parts parts;
  parts.available = new CGridList(group->GetStaticBox(), IDC_AVAILABLE, wxLC_REPORT | wxLC_SORT_ASCENDING);
  parts.available->SetMinSize(wxSize(240, 200));
  parts.available->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 300);
  left->Add(parts.available, 1, wxEXPAND);
  group->Add(left, 1, wxEXPAND | wxALL, 4);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  parts.assign = new wxButton(group->GetStaticBox(), IDC_ASSIGN, ">>");
  parts.remove = new wxButton(group->GetStaticBox(), IDC_REMOVE, "<<");
  middle->Add(parts.assign, 0, wxALL, 4);
  middle->Add(parts.remove, 0, wxALL, 4);
  group->Add(middle, 0, wxALIGN_CENTER_VERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(group->GetStaticBox(), 1515, "Assigned"));
  // Single selection here, while the Available list lets several rows be selected.
  parts.assigned = new CGridList(group->GetStaticBox(), IDC_ASSIGNED,
                                 wxLC_REPORT | wxLC_SORT_ASCENDING | wxLC_SINGLE_SEL);
  parts.assigned->SetMinSize(wxSize(240, 200));
  // As wide as the Available list's column: a centred column far wider than
  // the list shows its header and rows out of sight.
  parts.assigned->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 300);
  right->Add(parts.assigned, 1, wxEXPAND);
  group->Add(right, 1, wxEXPAND | wxALL, 4);
  top->Add(group, 1, wxEXPAND | wxALL, 8);

  auto* descRow = new wxBoxSizer(wxHORIZONTAL);
  descRow->Add(new wxStaticText(this, 1630, "Description:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  parts.description = new wxTextCtrl(this, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY);
  descRow->Add(parts.description, 1);
  top->Add(descRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  keepBox_ = new wxCheckBox(this, IDC_KEEP_ORIGINAL, " Keep Original");
  // This box stays hidden and out of the sizer; OnApplyAll sets it to the opposite of Apply All.
  keepBox_->Hide();
  applyAll_ = new wxCheckBox(this, IDC_APPLY_ALL, " Apply All");
  top->Add(applyAll_, 0, wxALL, 8);
  auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
  resultLabel_ = new wxStaticText(this, IDC_RESULT_LABEL, "Assigned Result:");
  parts.result = new wxTextCtrl(this, IDC_RESULT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  resultRow->Add(resultLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  resultRow->Add(parts.result, 1);
  top->Add(resultRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // Hidden until Apply All is ticked; OnApplyAll shows both controls and lays the dialog out
  // again.
  resultLabel_->Hide();
  parts.result->Hide();
  // Nothing is left to copy on OK, since the hooks below have already changed the units.
  AddOKCancel(top, [this] { Finish(wxID_OK); });
  SetSizerAndFit(top);

  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    OnInitDialog();
    e.Skip();
  });
  // The dialog writes the user's decisions into the units; they decide
  // what a ">>" or "<<" changes.
  CompileOptionHooks hooks;
  hooks.describe = [this](const std::wstring& option) {
    const _MULTI_CO_UNIT* u = unitOf(option);
    return u != nullptr ? u->description : std::wstring();
  };
  hooks.shown = [this] { return units_ != nullptr; };
  hooks.take = [this](const std::wstring& entry) {
    // Tells the panel what became of the entry; every outcome other than the two named counts as
    // taken.
    switch (MultiCOAssignEntry(*units_, entry, mode_)) {
      case MultiCOAssign::Nothing:
        return OptionTake::Refused;
      case MultiCOAssign::AlreadyAssigned:
        return OptionTake::Duplicate;
      default:
        return OptionTake::Taken;
    }
  };
  hooks.giveUp = [this](const std::wstring& entry) {
    const MultiCORemove outcome = MultiCORemoveEntry(*units_, entry, mode_);
    // The warning is built from the entry's unit, which must still be in the map after the call.
    // The entry then counts as kept; only Removed is reported to the panel as a removal.
    if (outcome == MultiCORemove::KeptWithWarning) {
      ShowMessageBox(MultiCOBaseWarningText(*unitOf(entry)), "Warning", wxOK | wxICON_WARNING, this);
    }
    return outcome == MultiCORemove::Removed ? OptionGiveUp::Removed : OptionGiveUp::Kept;
  };
  hooks.grey = [this](const std::wstring& entry) {
    const _MULTI_CO_UNIT* u = unitOf(entry);
    return u != nullptr && MultiCOGrey(u->state);
  };
  hooks.warn = [this](const CompileOptionRefusal& r) { ShowMessageBox(r.text, r.caption, wxOK, this); };
  options_ = std::make_unique<CompileOptionPanel>(CompileOptionHost::MultiRecord, parts, std::move(hooks));
  parts.assigned->GetBodyWindow()->Bind(wxEVT_LEFT_DCLICK, [this, assigned = parts.assigned](wxMouseEvent& e) {
    int flags = 0;
    OnAssignedDblClick(static_cast<int>(assigned->HitTest(e.GetPosition(), flags)));
  });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnApplyAll(); }, IDC_APPLY_ALL);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKeepOriginal(); }, IDC_KEEP_ORIGINAL);
}

// Gives null when no units are set or the option has none. The map owns the unit, so the pointer
// must not be kept beyond the entry.
_MULTI_CO_UNIT* CMultiCODlg::unitOf(const std::wstring& option) const {
  if (units_ == nullptr) return nullptr;
  auto it = units_->find(option);
  return it == units_->end() ? nullptr : it->second.get();
}

// Keeps the order of `options`; one without a unit still gets a row, not greyed.
std::vector<CompileOptionRow> CMultiCODlg::rowsOf(const std::vector<std::wstring>& options) const {
  std::vector<CompileOptionRow> rows;
  for (const std::wstring& o : options) {
    const _MULTI_CO_UNIT* u = unitOf(o);
    rows.push_back({o, u != nullptr && MultiCOGrey(u->state)});
  }
  return rows;
}

void CMultiCODlg::OnInitDialog() {
  selectedEdit_->ChangeValue(MultiCOSelectedText(selected_));
  std::vector<std::wstring> available, assigned;
  if (units_ != nullptr) {
    // The two tests are independent, one on the option's name and one on the unit's state, so an
    // option can appear in both lists, in neither or in one.
    for (const auto& [option, unit] : *units_) {
      if (MultiCOAvailable(option)) available.push_back(option);
      if (MultiCOAssigned(unit->state)) assigned.push_back(option);
    }
  }
  options_->ShowAvailable(available);
  options_->ShowAssigned(rowsOf(assigned), true);
  options_->ShowResult();
  keepBox_->SetValue(true);
  applyAll_->SetValue(false);
  options_->GetParts().assign->Disable();
  options_->GetParts().remove->Disable();
}

void CMultiCODlg::OnAssignedDblClick(int row) {
  // The panel handles the click first, even for -1, so its own state follows the row before the
  // message box opens.
  options_->OnAssignedClick(row);
  if (row < 0) return;
  if (const _MULTI_CO_UNIT* u = unitOf(options_->GetParts().assigned->GetItemText(row).ToStdWstring())) {
    ShowMessageBox(MultiCOItemListText(*u, selected_), "Item List", wxOK, this);
  }
}

// Setting a check box from code sends no event, so OnKeepOriginal is called directly.
void CMultiCODlg::OnApplyAll() {
  const bool on = applyAll_->GetValue();
  keepBox_->SetValue(!on);
  OnKeepOriginal();
  resultLabel_->Show(on);
  options_->GetParts().result->Show(on);
  // The result row has just been shown or hidden, so the sizers must place the controls again.
  Layout();
}

// Works as a switch on keepOriginal_ and does not read the hidden box, so it must run once per
// toggle. From the initial true, ticking Apply All runs MultiCOApplyAllOn and leaves false;
// unticking runs MultiCOApplyAllOff and restores true. Without units neither the flag nor the list
// changes.
void CMultiCODlg::OnKeepOriginal() {
  if (units_ == nullptr) return;
  const std::vector<std::wstring> rows = keepOriginal_ ? MultiCOApplyAllOn(*units_) : MultiCOApplyAllOff(*units_);
  keepOriginal_ = !keepOriginal_;
  // The Assigned list is rebuilt from the returned options, with grey taken from the unit states
  // as they are after the switch.
  options_->ShowAssigned(rowsOf(rows), true);
}

}  // namespace vkt::ui
