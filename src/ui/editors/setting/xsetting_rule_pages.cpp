/*
 * Builds the find dialog, the Edit Data dialog and the three pages of the Add Data wizard. The
 * find dialog packs its ticked texts into an event and leaves the search to its parent. Edit Data
 * needs SetData() and then Open() before it is shown, and stores its fields in OnUpdate(). The
 * wizard pages share one set of fields by reference; RunAddDataWizard() makes a fresh page for
 * every step, so only what a page has put into those fields survives it, and the page's return
 * code decides the next step.
 */
#include "ui/editors/setting/xsetting_rule_pages.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "ui/editors/setting/setting_co_edit.h"
#include "ui/logic/setting_decl_lists.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxDEFINE_EVENT(EVT_SETTINGFIND_SEARCH, SettingFindEvent);

namespace {

// Only the exact caption "Error" gets the error icon. An empty text is not filtered out here,
// which is why OnUpdate() tests for one before calling.
void warn(wxWindow* parent, const std::wstring& text, const std::wstring& caption = L"Warning") {
  ShowMessageBox(text, caption, wxOK | (caption == L"Error" ? wxICON_ERROR : wxICON_WARNING), parent);
}

// Adds two cells, label and box, so the grid must have two columns and be at the start of a row.
wxTextCtrl* labelled(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label, long style = 0) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(260, -1), style);
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

wxChoice* labelledChoice(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(260, -1));
  grid->Add(choice, 1, wxEXPAND);
  return choice;
}

// Clearing also drops the selection, so a caller that wants an entry selected has to do so after
// this.
void fill(wxChoice* choice, const std::vector<std::wstring>& entries) {
  choice->Clear();
  for (const std::wstring& e : entries) choice->Append(e);
}

std::wstring text(const wxTextCtrl* edit) { return edit->GetValue().ToStdWstring(); }
// Gives an empty string when nothing is selected.
std::wstring text(const wxChoice* choice) { return choice->GetStringSelection().ToStdWstring(); }

// Filters what is typed; a text set with ChangeValue() does not pass through it.
void digitsOnly(wxTextCtrl* edit) { edit->SetValidator(wxTextValidator(wxFILTER_DIGITS)); }

// The Previous / Next / Cancel row of a wizard page.

}  // namespace

// ----- find -----

CXSettingRuleFindDlg::CXSettingRuleFindDlg(wxWindow* parent, const std::vector<std::wstring>& zones,
                                           const std::vector<std::wstring>& types)
    : CAPDialog(parent, 244, "Setting Find Dialog") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  // The position in this table is the index into checks_ and texts_, and SetEngineerMode() and
  // GetCondition() rely on it: 0 zone, 1 type, 2 coding name, 3 display name, 4 value, 5 client
  // default. Reordering the rows means changing both.
  const struct {
    int check, text;
    const char* label;
    const std::vector<std::wstring>* entries;
  } rows[] = {
      {IDC_ZONE_CHECK, IDC_ZONE, "Data Zone", &zones},  {IDC_TYPE_CHECK, IDC_TYPE, "Type", &types},
      {IDC_CODING_CHECK, IDC_CODING, "Coding Name", nullptr}, {IDC_DISPLAY_CHECK, IDC_DISPLAY, "Display Name", nullptr},
      {IDC_VALUE_CHECK, IDC_VALUE, "Value", nullptr},   {IDC_DEFAULT_CHECK, IDC_DEFAULT, "Value (Client Default)", nullptr},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    checks_[i] = new wxCheckBox(this, rows[i].check, rows[i].label);
    grid->Add(checks_[i], 0, wxALIGN_CENTER_VERTICAL);
    wxCheckBox* box = checks_[i];
    if (rows[i].entries != nullptr) {
      auto* combo = new wxComboBox(this, rows[i].text, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
      for (const std::wstring& e : *rows[i].entries) combo->Append(e);
      // Choosing an entry ticks the box; typing does not.
      combo->Bind(wxEVT_COMBOBOX, [box, combo](wxCommandEvent&) { box->SetValue(!combo->GetValue().empty()); });
      texts_[i] = combo;
    } else {
      auto* edit = new wxTextCtrl(this, rows[i].text, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
      // Typing ticks the box and emptying the text unticks it, so a text condition applies as soon
      // as there is something in it.
      edit->Bind(wxEVT_TEXT, [box, edit](wxCommandEvent&) { box->SetValue(!edit->GetValue().empty()); });
      texts_[i] = edit;
    }
    grid->Add(texts_[i], 1, wxEXPAND);
  }
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* prev = new wxButton(this, IDC_PREVIOUS, "Previous");
  auto* next = new wxButton(this, IDC_NEXT, "Next");
  auto* close = new wxButton(this, wxID_CANCEL, "Close");
  buttons->Add(prev, 0, wxALL, 4);
  buttons->Add(next, 0, wxALL, 4);
  buttons->Add(close, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  prev->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(false); });
  next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(true); });
  // The dialog is hidden rather than ended, so the conditions are still there when it is shown
  // again. The close event below does the same.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
  // Enter in a box steps to the next match.
  next->SetDefault();
  SetSizerAndFit(top);
}

void CXSettingRuleFindDlg::SetEngineerMode(bool engineer) {
  engineer_ = engineer;
  // These are Data Zone, Type and Display Name, which can be used in engineer mode only.
  for (std::size_t i : {0u, 1u, 3u}) {
    checks_[i]->Enable(engineer);
    texts_[i]->Enable(engineer);
  }
}

// The constructor puts either a combo box or a plain text box into each place, so whatever is not
// a combo box can be cast to wxTextCtrl without a test.
std::wstring CXSettingRuleFindDlg::textOf(int index) const {
  const wxWindow* w = texts_[static_cast<std::size_t>(index)];
  if (const auto* combo = dynamic_cast<const wxComboBox*>(w)) return combo->GetValue().ToStdWstring();
  return static_cast<const wxTextCtrl*>(w)->GetValue().ToStdWstring();
}

// An unticked row gives an empty string even when its box holds text. Ticked texts are cut to a
// limit of 259, so a pasted text of 300 plain letters is searched by its first 259. The order in
// the return has to match the members of the condition.
RULE_FIND_CONDITION CXSettingRuleFindDlg::GetCondition() const {
  std::array<std::wstring, 6> t;
  for (int i = 0; i < 6; ++i) {
    if (checks_[static_cast<std::size_t>(i)]->GetValue()) t[static_cast<std::size_t>(i)] = plat::cutUtf16(textOf(i), 259);
  }
  return {t[0], t[1], t[2], t[3], t[4], t[5]};
}

void CXSettingRuleFindDlg::Search(bool next) {
  SettingFindEvent ev(EVT_SETTINGFIND_SEARCH);
  ev.next = next;
  ev.condition = GetCondition();
  ev.SetEventObject(this);
  // ProcessEvent() runs the parent's handler before it returns, so the event can be a local object
  // and the new match is already selected when Search() ends.
  if (GetParent() != nullptr) GetParent()->GetEventHandler()->ProcessEvent(ev);
}

// ----- Edit Data -----

CXSettingRuleEditTypeDlg::CXSettingRuleEditTypeDlg(wxWindow* parent, const std::wstring& category)
    : CAPDialog(parent, 214, "Edit Data"), category_(category) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  zone_list_ = labelledChoice(this, grid, IDC_ZONE, "Data Zone:");
  type_ = labelledChoice(this, grid, IDC_TYPE, "Type:");
  // Zone and type are shown for information: Open() puts just the current value into each, and
  // they cannot be changed here.
  zone_list_->Disable();
  type_->Disable();
  dim1_ = labelled(this, grid, IDC_DIM1, "Dim 1:");
  dim2_ = labelled(this, grid, IDC_DIM2, "Dim 2:");
  coding_ = labelled(this, grid, IDC_CODING, "Coding Name:");
  display_ = labelled(this, grid, IDC_DISPLAY, "Display Name:");
  group_ = labelled(this, grid, IDC_GROUP, "Group ID:", wxTE_READONLY);
  cfg_ = labelled(this, grid, IDC_CFG, "CFG Item ID:");
  inputType_ = labelledChoice(this, grid, IDC_INPUT_TYPE, "Input Type:");
  options_edit_ = labelled(this, grid, IDC_OPTIONS, "Compile Options:", wxTE_READONLY);
  // The empty cell takes the label column, which puts the button under the text box it belongs to.
  grid->AddSpacer(0);
  auto* dots = new wxButton(this, IDC_OPTIONS_BUTTON, "...");
  grid->Add(dots, 0);
  param_ = labelledChoice(this, grid, IDC_PARAM, "Input Param:");
  param_->Disable();
  min_ = labelled(this, grid, IDC_MIN, "Min:", wxTE_READONLY);
  max_ = labelled(this, grid, IDC_MAX, "Max:", wxTE_READONLY);
  digitsOnly(min_);
  digitsOnly(max_);
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  update_ = new wxButton(this, wxID_OK, "Update");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(update_, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT);
  // The button has the standard OK ID, but this handler does not skip the event, so the default
  // handling cannot close the dialog before OnUpdate() has accepted the data.
  update_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdate(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); });
  dots->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCompileOptions(); });
  // Only the boxes the user can type in are watched. The read-only ones are filled by code, and
  // the compile options enable Update by themselves.
  for (wxTextCtrl* e : {dim1_, dim2_, coding_, display_, cfg_}) e->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { changed(); });
  inputType_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { changed(); });
  SetSizerAndFit(top);
}

// Only stores what to edit; Open() does the reading, so it has to follow. The zone path is cut to
// a limit of 511.
void CXSettingRuleEditTypeDlg::SetData(std::uint32_t declarator, const std::wstring& zone) {
  declarator_ = declarator;
  zone_ = plat::cutUtf16(zone, 511);
}

// Null when the ID is unknown or belongs to a control that is not a text box.
wxTextCtrl* CXSettingRuleEditTypeDlg::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void CXSettingRuleEditTypeDlg::changed() {
  // While Open() fills the controls the flag is set, so the filling does not count as an edit by
  // the user.
  if (!opening_) update_->Enable();
}

void CXSettingRuleEditTypeDlg::Open() {
  opening_ = true;
  ISettingCalls& calls = GetSettingCalls();
  // The list comes first because the stored input type is an index into it and is checked against
  // its length further down.
  fill(inputType_, SettingInputTypeList(calls, category_));
  SettingEditDataFields f;
  if (SettingEditDataOpen(calls, category_, zone_, declarator_, f)) {
    fill(zone_list_, {f.dataZone});
    zone_list_->SetSelection(0);
    fill(type_, {f.type});
    type_->SetSelection(0);
    options_ = f.compileOptions;
    options_edit_->ChangeValue(SettingCompileConditionText(options_));
    coding_->ChangeValue(f.name);
    display_->ChangeValue(f.display);
    // An index outside the list selects nothing: with 5 entries, 0 to 4 are taken, while -1 and 5
    // leave the choice empty.
    if (f.inputType >= 0 && static_cast<unsigned>(f.inputType) < inputType_->GetCount()) {
      inputType_->SetSelection(f.inputType);
    }
    fill(param_, f.inputParam.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{f.inputParam});
    if (!f.inputParam.empty()) param_->SetSelection(0);
    group_->ChangeValue(f.groupId);
    cfg_->ChangeValue(f.cfgItemId);
    min_->ChangeValue(f.minimum);
    max_->ChangeValue(f.maximum);
    dim1_->ChangeValue(f.dim1);
    // The store decides which dimensions the type uses; the enabled state is read back in
    // OnUpdate(), so the box itself carries that fact.
    dim1_->Enable(f.dim1Enabled);
    dim2_->ChangeValue(f.dim2);
    dim2_->Enable(f.dim2Enabled);
  }
  // Update stays off until something is changed, also when the data could not be read.
  update_->Disable();
  opening_ = false;
}

void CXSettingRuleEditTypeDlg::OnCompileOptions() {
  // The options are edited in place, and the box shows only a text made from them. OnUpdate()
  // stores options_, not that text.
  if (!RunSettingCompileOptionEdit(this, text(coding_), options_)) return;
  options_edit_->ChangeValue(SettingCompileConditionText(options_));
  // ChangeValue() raises no text event and this box is not watched, so the button has to be
  // enabled here.
  update_->Enable();
}

// Gathers every control, the disabled ones included, and leaves the checks to
// SettingEditDataUpdate(). The record is addressed by the zone and declarator given to SetData(),
// not by the zone name shown.
void CXSettingRuleEditTypeDlg::OnUpdate() {
  SettingEditDataFields f;
  f.dataZone = text(zone_list_);
  f.type = text(type_);
  f.dim1 = text(dim1_);
  f.dim2 = text(dim2_);
  f.dim1Enabled = dim1_->IsEnabled();
  f.dim2Enabled = dim2_->IsEnabled();
  f.name = text(coding_);
  f.display = text(display_);
  f.groupId = text(group_);
  f.cfgItemId = text(cfg_);
  f.inputType = inputType_->GetSelection();
  f.inputParam = text(param_);
  f.maximum = text(max_);
  f.minimum = text(min_);
  f.compileOptions = options_;
  const SettingOutcome out = SettingEditDataUpdate(GetSettingCalls(), category_, zone_, declarator_, f);
  // A refusal keeps the dialog open with the user's input, so it can be corrected. It may come
  // without a message, and then nothing is shown.
  if (!out.ok) {
    if (!out.message.empty()) warn(this, out.message, out.caption);
    return;
  }
  update_->Disable();
  Finish(wxID_OK);
}

// ----- the wizard -----

CXSettingRuleWizardPage::CXSettingRuleWizardPage(int dialogId, const wxString& caption, const std::wstring& category,
                                                 SettingWizardFields& fields)
    : CAPDialog(nullptr, dialogId, caption), category_(category), f_(fields) {}

// The buttons end the page with the wizard codes that RunAddDataWizard() acts on. Previous and
// Next go through the virtual handlers, while Cancel finishes at once and collects nothing.
wxButton* CXSettingRuleWizardPage::addWizardButtons(wxSizer* top, const wxString& nextLabel) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* prev = new wxButton(this, kWizardPrevious, "Previous");
  auto* nxt = new wxButton(this, kWizardNext, nextLabel);
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  row->Add(prev, 0, wxALL, 4);
  row->Add(nxt, 0, wxALL, 4);
  row->Add(cancel, 0, wxALL, 4);
  top->Add(row, 0, wxALIGN_RIGHT);
  prev->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevious(); });
  nxt->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNext(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(kWizardCancel); });
  // Escape acts as a click on Cancel and so ends the page with kWizardCancel too.
  SetEscapeId(wxID_CANCEL);
  SetAffirmativeId(kWizardNext);
  return nxt;
}

// Collecting comes first because checkNext() looks at the shared fields, not at the controls. A
// refused Next keeps the page open.
void CXSettingRuleWizardPage::OnNext() {
  collect();
  if (checkNext()) Finish(kWizardNext);
}

// Nothing is checked on the way back, so a half-filled page keeps its input for the next time it
// is shown.
void CXSettingRuleWizardPage::OnPrevious() {
  collect();
  Finish(kWizardPrevious);
}

CXSettingRuleAddTypeWiz01Dlg::CXSettingRuleAddTypeWiz01Dlg(const std::wstring& category,
                                                           const std::vector<std::wstring>& zones,
                                                           SettingWizardFields& fields)
    : CXSettingRuleWizardPage(211, "Add Data Wizard - Step 1", category, fields) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  zone_ = labelledChoice(this, grid, IDC_ZONE, "Data Zone *:");
  type_ = labelledChoice(this, grid, IDC_TYPE, "Type *:");
  dim1_ = labelled(this, grid, IDC_DIM1, "Dim 1:");
  dim2_ = labelled(this, grid, IDC_DIM2, "Dim 2:");
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  addWizardButtons(top, "Next");
  // There is no page before this one. The button is found by its ID, so addWizardButtons() must
  // have run.
  FindWindow(kWizardPrevious)->Disable();
  SetSizerAndFit(top);

  std::vector<std::wstring> names;
  // The list shows zone names while the caller's list holds paths. The name is what goes into the
  // fields, and RunAddDataWizard() looks up the path again.
  for (const std::wstring& z : zones) names.push_back(SettingRuleModel::ZoneName(z));
  fill(zone_, names);
  fill(type_, SettingTypeList(GetSettingCalls(), category_));
  if (!f_.dataZone.empty()) zone_->SetStringSelection(f_.dataZone);
  if (!f_.dim1.empty()) dim1_->ChangeValue(f_.dim1);
  if (!f_.dim2.empty()) dim2_->ChangeValue(f_.dim2);
  // Selecting from code sends no event, so the handler is called directly. It has to come after
  // the dimensions are restored, because it clears those the type does not use and enables or
  // disables their boxes.
  if (!f_.type.empty() && type_->SetStringSelection(f_.type)) OnTypeChanged();
  type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); });
}

void CXSettingRuleAddTypeWiz01Dlg::OnTypeChanged() {
  const int at = type_->GetSelection();
  if (at < 0) return;
  // The list is taken to begin with the basic types, which all get kind 1 without asking the
  // store. From index kSettingBasicTypeCount on, the kind is looked up by name.
  f_.typeKind = at < static_cast<int>(kSettingBasicTypeCount)
                    ? 1
                    : SettingTypeKind(GetSettingCalls(), category_, text(type_));
  const SettingDimensionUse use = SettingDimensionsOf(f_.typeKind);
  // Cleared as well as disabled, since collect() also reads disabled boxes. A 4 typed for an array
  // would otherwise stay in the fields after changing to a type without dimensions.
  if (!use.dim1) dim1_->Clear();
  if (!use.dim2) dim2_->Clear();
  dim1_->Enable(use.dim1);
  dim2_->Enable(use.dim2);
}

// The kind is not set here: OnTypeChanged() already stored it when the type was chosen.
void CXSettingRuleAddTypeWiz01Dlg::collect() {
  f_.dataZone = text(zone_);
  f_.type = type_->GetSelection() < 0 ? std::wstring() : text(type_);
  f_.dim1 = text(dim1_);
  f_.dim2 = text(dim2_);
}

bool CXSettingRuleAddTypeWiz01Dlg::checkNext() {
  const std::wstring message = SettingWizardStep1Check(GetSettingCalls(), category_, f_);
  if (message.empty()) return true;
  warn(this, message);
  return false;
}

CXSettingRuleAddTypeWiz02Dlg::CXSettingRuleAddTypeWiz02Dlg(const std::wstring& category, const std::wstring& zonePath,
                                                           SettingWizardFields& fields)
    : CXSettingRuleWizardPage(212, "Add Data Wizard - Step 2", category, fields),
      zone_(plat::cutUtf16(zonePath, 511)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  coding_ = labelled(this, grid, IDC_CODING, "Coding Name *:");
  display_ = labelled(this, grid, IDC_DISPLAY, "Display Name:");
  group_ = labelled(this, grid, IDC_GROUP, "Group ID:", wxTE_READONLY);
  cfg_ = labelled(this, grid, IDC_CFG, "CFG Item ID:");
  options_ = labelled(this, grid, IDC_OPTIONS, "Compile Options:", wxTE_READONLY);
  grid->AddSpacer(0);
  auto* dots = new wxButton(this, IDC_OPTIONS_BUTTON, "...");
  grid->Add(dots, 0);
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  // Must agree with the test in RunAddDataWizard(), which ends after this page for a struct and
  // goes on to step 3 for other kinds. The kind was stored by step 1.
  const bool structType = f_.typeKind == static_cast<std::uint32_t>(VKT_SETTING_NODE_STRUCT);
  addWizardButtons(top, structType ? "Finish" : "Next");
  dots->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCompileOptions(); });
  SetSizerAndFit(top);
  coding_->ChangeValue(f_.name);
  display_->ChangeValue(f_.display);
  group_->ChangeValue(f_.groupId);
  cfg_->ChangeValue(f_.cfgItemId);
  options_->ChangeValue(SettingCompileConditionText(f_.compileOptions));
}

// The group ID is left out because it is read-only, and the compile options because
// OnCompileOptions() writes them straight into the shared fields.
void CXSettingRuleAddTypeWiz02Dlg::collect() {
  f_.name = text(coding_);
  f_.display = text(display_);
  f_.cfgItemId = text(cfg_);
}

bool CXSettingRuleAddTypeWiz02Dlg::checkNext() {
  const SettingOutcome out = SettingWizardStep2Check(GetSettingCalls(), category_, zone_, f_.name, true);
  if (!out.ok) warn(this, out.message, out.caption);
  return out.ok;
}

// Runs the same check as Next with the last argument false, but only warns: the wizard goes back
// whatever the result.
void CXSettingRuleAddTypeWiz02Dlg::OnPrevious() {
  collect();
  const SettingOutcome out = SettingWizardStep2Check(GetSettingCalls(), category_, zone_, f_.name, false);
  if (!out.ok) warn(this, out.message, out.caption);
  Finish(kWizardPrevious);
}

void CXSettingRuleAddTypeWiz02Dlg::OnCompileOptions() {
  if (!RunSettingCompileOptionEdit(this, text(coding_), f_.compileOptions)) return;
  options_->ChangeValue(SettingCompileConditionText(f_.compileOptions));
}

CXSettingRuleAddTypeWiz03Dlg::CXSettingRuleAddTypeWiz03Dlg(const std::wstring& category, SettingWizardFields& fields)
    : CXSettingRuleWizardPage(213, "Add Data Wizard - Step 3", category, fields) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  inputType_ = labelledChoice(this, grid, 1409, "Input Type:");
  param_ = labelledChoice(this, grid, 1414, "Input Param:");
  min_ = labelled(this, grid, 1407, "Min:");
  max_ = labelled(this, grid, 1406, "Max:");
  digitsOnly(min_);
  digitsOnly(max_);
  // These three are shown but cannot be edited, so collect() puts the minimum and maximum from the
  // shared fields back unchanged.
  param_->Disable();
  min_->Disable();
  max_->Disable();
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  addWizardButtons(top, "Finish");
  SetSizerAndFit(top);
  ISettingCalls& calls = GetSettingCalls();
  const std::vector<std::wstring> entries = SettingInputTypeList(calls, category);
  fill(inputType_, entries);
  min_->ChangeValue(f_.minimum);
  max_->ChangeValue(f_.maximum);
  // The default input type of the chosen type is preselected each showing.
  inputType_->SetSelection(SettingInputTypeIndex(entries, SettingDefaultInputType(calls, category, f_.type)));
}

void CXSettingRuleAddTypeWiz03Dlg::collect() {
  // Stored as an index into the list, or -1 when nothing is selected.
  f_.inputType = inputType_->GetSelection();
  f_.inputParam = text(param_);
  f_.maximum = text(max_);
  f_.minimum = text(min_);
}

// Loops over the steps until one ends the wizard. A struct runs 1, 2 and is done; another type
// runs 1, 2, 3; Previous takes the step down by one. After false the fields may hold part of the
// input, so the caller should drop them.
bool RunAddDataWizard(const std::wstring& category, const std::vector<std::wstring>& zones,
                      SettingWizardFields& fields) {
  int step = 1;
  for (;;) {
    if (step == 1) {
      CXSettingRuleAddTypeWiz01Dlg page(category, zones, fields);
      // Previous is disabled on this page, so every code other than Next counts as a cancel.
      if (CWSFrame::RunDialog(page) != kWizardNext) return false;
      step = 2;
    } else if (step == 2) {
      std::wstring zonePath;
      for (const std::wstring& z : zones) {
        // The first zone with the chosen name wins; without a match the path stays empty. It is
        // looked up on each visit because the user may have gone back and picked another zone.
        if (SettingRuleModel::ZoneName(z) == fields.dataZone) {
          zonePath = z;
          break;
        }
      }
      CXSettingRuleAddTypeWiz02Dlg page(category, zonePath, fields);
      const int code = CWSFrame::RunDialog(page);
      if (code == kWizardPrevious) {
        step = 1;
      } else if (code != kWizardNext) {
        return false;
      } else if (fields.typeKind == static_cast<std::uint32_t>(VKT_SETTING_NODE_STRUCT)) {
        return true;
      } else {
        step = 3;
      }
    } else {
      CXSettingRuleAddTypeWiz03Dlg page(category, fields);
      const int code = CWSFrame::RunDialog(page);
      if (code == kWizardPrevious) {
        step = 2;
      } else {
        // Next on this last page is labelled Finish and gives true; Cancel gives false.
        return code == kWizardNext;
      }
    }
  }
}

}  // namespace vkt::ui
