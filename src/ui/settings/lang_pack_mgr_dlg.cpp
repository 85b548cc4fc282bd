/*
 * Builds the pack list and the edit zone of the language pack manager and hands the user's actions
 * to the logic object. Control passes mainly through showSelected(), which makes the logic load or
 * hide the selected pack and then refreshes the edit zone from it; selecting, adding, deleting and
 * ticking a pack end there. Ticking and deleting arrive through the base class, which calls back
 * into the overrides of this dialog. The logic must be opened before the tree control is built,
 * and a pack must be shown in the logic before its values are read.
 */
#include "ui/settings/lang_pack_mgr_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/controls/small_screen_fit.h"
#include "ui/controls/input_dlg.h"
#include "ui/settings/settings_common.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

CAPLangPackMgrDlg::CAPLangPackMgrDlg(wxWindow* parent, std::uint32_t packKind)
    : CAPPackListDlg(parent, 273, "Language Pack Manager"), logic_(SettingsRoot(), packKind, WindowPrompt(this)) {
  SetTitle(logic_.Caption());
  // The logic is opened before any control exists, since the tree control fills itself from
  // logic_.Tree() in its constructor.
  logic_.Open();

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* packBox = new wxStaticBoxSizer(wxVERTICAL, this, "Language Pack List");
  wxWindow* in = packBox->GetStaticBox();
  packs_ = new wxCheckListBox(in, IDC_PACKS, wxDefaultPosition, wxSize(160, 260));
  packBox->Add(packs_, 1, wxEXPAND | wxALL, 4);
  // Two columns, so the four buttons form two rows: the check buttons above, Add and Delete below.
  auto* packButtons = new wxGridSizer(2, 4, 4);
  packButtons->Add(new wxButton(in, IDC_CHECK_ALL, "Check All"), 0, wxEXPAND);
  packButtons->Add(new wxButton(in, IDC_UNCHECK_ALL, "Uncheck All"), 0, wxEXPAND);
  packButtons->Add(new wxButton(in, IDC_ADD, "Add"), 0, wxEXPAND);
  packButtons->Add(new wxButton(in, IDC_DELETE, "Delete"), 0, wxEXPAND);
  packBox->Add(packButtons, 0, wxEXPAND | wxALL, 4);
  body->Add(packBox, 0, wxEXPAND | wxRIGHT, 8);

  auto* zone = new wxStaticBoxSizer(wxVERTICAL, this, "Edit Zone");
  wxWindow* z = zone->GetStaticBox();
  auto* fields = new wxFlexGridSizer(3, 4, 6);
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(z, wxID_ANY, "CUS File Name:"), 0, wxALIGN_CENTER_VERTICAL);
  cus_ = new wxTextCtrl(z, IDC_CUS, wxEmptyString, wxDefaultPosition, wxSize(180, -1), wxTE_READONLY);
  fields->Add(cus_, 1, wxEXPAND);
  fields->Add(new wxButton(z, IDC_CUS_BUTTON, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  fields->Add(new wxStaticText(z, wxID_ANY, "Default String Table:"), 0, wxALIGN_CENTER_VERTICAL);
  tables_ = new wxChoice(z, IDC_TABLE);
  fields->Add(tables_, 1, wxEXPAND);
  // Fills the third column, which only the CUS row uses for its button; without it the next label
  // would move up into this row.
  fields->AddSpacer(0);
  fields->Add(new wxStaticText(z, wxID_ANY, "Default Writing Language:"), 0, wxALIGN_CENTER_VERTICAL);
  languages_ = new wxChoice(z, IDC_LANGUAGE);
  fields->Add(languages_, 1, wxEXPAND);
  fields->AddSpacer(0);
  zone->Add(fields, 0, wxEXPAND | wxALL, 4);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  // The control keeps a reference to the logic's own tree, so clicks in it and the states drawn by
  // showSelected() concern the same model.
  tree_ = new CLPMTreeList(z, IDC_TREE, logic_.Tree());
  // Narrow enough that the whole dialog fits a 900 x 600 screen.
  tree_->SetMinSize(wxSize(190, 240));
  lower->Add(tree_, 1, wxEXPAND | wxRIGHT, 6);
  auto* sortBox = new wxStaticBoxSizer(wxVERTICAL, z, "String Table Sorting");
  sort_ = new CGridList(sortBox->GetStaticBox(), IDC_SORT, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
  sort_->EnableRowDrag(true);
  sort_->InsertColumn(0, "String Table", wxLIST_FORMAT_CENTRE, 90);
  sort_->SetMinSize(wxSize(120, 200));
  sortBox->Add(sort_, 1, wxEXPAND | wxALL, 4);
  lower->Add(sortBox, 0, wxEXPAND);
  zone->Add(lower, 1, wxEXPAND | wxALL, 4);
  body->Add(zone, 1, wxEXPAND);
  top->Add(body, 1, wxEXPAND | wxALL, 8);

  AddSettingsEndButton(this, top, "OK");
  SetSizerAndFit(top);
  ScrollOnSmallScreens(this);
  // No close box; Esc ends the dialog without the checks of OK.
  SetWindowStyleFlag(GetWindowStyleFlag() & ~wxCLOSE_BOX);
  SetEscapeId(wxID_CANCEL);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheckAll(true); }, IDC_CHECK_ALL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheckAll(false); }, IDC_UNCHECK_ALL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCusFile(); }, IDC_CUS_BUTTON);
  packs_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnPackChecked(e.GetInt()); });
  packs_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectPack(); });
  tables_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTableChosen(); });
  languages_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLanguageChosen(); });
  Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) { OnSortDrop(e.draggedRow, e.targetRow); }, IDC_SORT);
  // One handler serves both events: the event type tells whether the entry is to be checked or
  // unchecked, and a refusal by the logic goes back to the tree as a veto.
  const auto onEntry = [this](LpmListEvent& e) {
    if (!logic_.OnEntryChecked(e.text.ToStdWstring(), e.kind, e.GetEventType() == EVT_LPMLIST_CHECKED)) e.Veto();
  };
  Bind(EVT_LPMLIST_CHECKED, onEntry, IDC_TREE);
  Bind(EVT_LPMLIST_UNCHECKED, onEntry, IDC_TREE);

  tree_->Rebuild();
  // Collapsing works on the items that exist, so it has to follow Rebuild().
  tree_->CollapseGroups();
  // The empty name selects nothing, so the first pack is selected by hand. SetSelection() sends no
  // event, which is why showSelected() is called explicitly.
  fillPacks({});
  if (packs_->GetCount() > 0) packs_->SetSelection(0);
  showSelected();
  // Without a pack folder nothing can be added. enableEditZone() leaves this button alone, so the
  // state set here lasts.
  FindWindow(IDC_ADD)->Enable(!logic_.Folder().empty());
}

void CAPLangPackMgrDlg::fillPacks(const std::wstring& select) {
  fillPackRows(logic_.Packs(), [](const LangPackLogic::Pack& p) { return p.enabled; }, select);
}

void CAPLangPackMgrDlg::enableEditZone(bool enable) {
  // Besides the edit zone this switches Delete and, below, the pack list itself; Add and the two
  // check-all buttons keep their state.
  for (int id : {static_cast<int>(IDC_DELETE), static_cast<int>(IDC_CUS_BUTTON)}) FindWindow(id)->Enable(enable);
  for (wxWindow* w : {static_cast<wxWindow*>(packs_), static_cast<wxWindow*>(tables_),
                      static_cast<wxWindow*>(languages_), static_cast<wxWindow*>(tree_), static_cast<wxWindow*>(sort_)}) {
    w->Enable(enable);
  }
}

void CAPLangPackMgrDlg::showSelected() {
  // The logic is told about the selection first, because every value read below comes from the
  // pack it has loaded. An empty name means no selection: the pack is hidden and the zone
  // disabled.
  const std::wstring pack = selectedPack();
  if (pack.empty()) {
    logic_.Hide();
  } else {
    logic_.Show(pack);
  }
  enableEditZone(!pack.empty());
  cus_->ChangeValue(pack.empty() ? std::wstring() : logic_.LoadedPack().GetCusFile());
  const auto fill = [](wxChoice* list, const std::vector<std::wstring>& items, const std::wstring& selected) {
    list->Clear();
    for (const std::wstring& i : items) list->Append(i);
    // The search is case-sensitive, so "English" does not match "english". A text that is not in
    // the list gives wxNOT_FOUND and leaves the choice without a selection.
    list->SetSelection(selected.empty() ? wxNOT_FOUND : list->FindString(selected, true));
  };
  fill(tables_, logic_.StringTableChoices(), logic_.SelectedStringTable());
  fill(languages_, logic_.WritingLanguageChoices(), logic_.SelectedWritingLanguage());
  sort_->DeleteAllItems();
  long n = 0;
  for (const std::wstring& row : logic_.SortRows()) sort_->InsertItem(n++, row);
  // Another pack changes only the check states, so the items are kept and the user's expanded
  // branches survive.
  tree_->ShowStates();
}

void CAPLangPackMgrDlg::OnSelectPack() { showSelected(); }

void CAPLangPackMgrDlg::OnCheckAll(bool enabled) {
  logic_.SetAllEnabled(enabled);
  // Check() sends no event, so OnPackChecked() does not run for each entry; the logic has already
  // been told about all packs in one call.
  for (unsigned i = 0; i < packs_->GetCount(); ++i) packs_->Check(i, enabled);
}

void CAPLangPackMgrDlg::OnAdd() {
  const std::wstring name = logic_.Add();
  // The list is rebuilt first, so that the name returned by Add() can be found and selected before
  // showSelected() reads the selection.
  fillPacks(name);
  showSelected();
}

void CAPLangPackMgrDlg::OnCusFile() {
  if (selectedPack().empty()) return;
  wxString typed;
  CInputDlg input(this, "CUS File Name", cus_->GetValue(), &typed, 256, false, false, true);
  // Leaving the input dialog any other way than by OK changes neither the pack nor the box.
  if (CWSFrame::RunDialog(input) != wxID_OK) return;
  logic_.SetCusFile(typed.ToStdWstring());
  cus_->ChangeValue(typed);
}

void CAPLangPackMgrDlg::OnTableChosen() {
  if (const auto table = SettingsChoiceText(tables_)) logic_.ChooseStringTable(*table);
}

void CAPLangPackMgrDlg::OnLanguageChosen() {
  if (const auto language = SettingsChoiceText(languages_)) logic_.ChooseWritingLanguage(*language);
}

void CAPLangPackMgrDlg::OnSortDrop(int dragged, int target) {
  logic_.MoveStringTable(dragged, target);
  // The rows are redrawn from the logic instead of being moved in the control, so the list shows
  // the order the logic holds, whatever it made of the move.
  sort_->DeleteAllItems();
  long n = 0;
  for (const std::wstring& row : logic_.SortRows()) sort_->InsertItem(n++, row);
}

void CAPLangPackMgrDlg::OnOK() {
  // A false result keeps the dialog open.
  if (logic_.OK()) Finish(wxID_OK);
}

}  // namespace vkt::ui
