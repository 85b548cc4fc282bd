/*
 * Shows the solution's theme packs beside the themes of the selected pack, with a choice under
 * each list for the active entry. Handlers give a change to the logic and then reread the controls
 * it may affect, so the logic's state is what the user sees. fillPacks rebuilds the pack side and
 * showSelected the theme side; where both are needed fillPacks runs first, because showSelected
 * works on the pack selected in the list.
 */
#include "ui/settings/theme_pack_mgr_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/controls/input_dlg.h"
#include "ui/settings/settings_common.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

CAPThemePackMgrDlg::CAPThemePackMgrDlg(wxWindow* parent)
    : CAPPackListDlg(parent, 305, "Theme Pack Manager"), logic_(SettingsRoot(), WindowPrompt(this)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  // The "Active ..." choice under a list, in the list's group box.
  const auto activeRow = [](wxStaticBoxSizer* box, const char* label, int id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* choice = new wxChoice(box->GetStaticBox(), id, wxDefaultPosition, wxSize(150, -1));
    row->Add(choice, 1);
    box->Add(row, 0, wxEXPAND | wxALL, 4);
    return choice;
  };

  auto* packBox = new wxStaticBoxSizer(wxVERTICAL, this, "Theme Pack List");
  packs_ = new wxCheckListBox(packBox->GetStaticBox(), IDC_PACKS, wxDefaultPosition, wxSize(200, 220));
  packBox->Add(packs_, 1, wxEXPAND | wxALL, 4);
  packBox->Add(SettingsButtons(packBox->GetStaticBox(), wxHORIZONTAL,
                               {{IDC_ADD, "Add"}, {IDC_DELETE, "Delete"}, {IDC_RENAME, "Rename"}}),
               0, wxALL, 4);
  activePack_ = activeRow(packBox, "Active Theme Pack : ", IDC_ACTIVE_PACK);
  lists->Add(packBox, 1, wxEXPAND | wxRIGHT, 8);

  auto* themeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Theme List");
  themes_ = new wxCheckListBox(themeBox->GetStaticBox(), IDC_THEMES, wxDefaultPosition, wxSize(200, 220));
  themeBox->Add(themes_, 1, wxEXPAND | wxALL, 4);
  activeTheme_ = activeRow(themeBox, "Active Theme : ", IDC_ACTIVE_THEME);
  lists->Add(themeBox, 1, wxEXPAND);
  top->Add(lists, 1, wxEXPAND | wxALL, 8);

  AddSettingsEndButton(this, top, "Close");
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); }, IDC_RENAME);
  packs_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnPackChecked(e.GetInt()); });
  packs_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnPackSelected(); });
  themes_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnThemeChecked(e.GetInt()); });
  activePack_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnActivePackChosen(); });
  activeTheme_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnActiveThemeChosen(); });

  // The logic must load its packs before fillPacks reads them. SetSelection sends no event, so
  // OnPackSelected does not run by itself and showSelected is called directly.
  logic_.FillPacks();
  fillPacks({});
  if (packs_->GetCount() > 0) packs_->SetSelection(0);
  showSelected();
}

// The small function tells the shared row filler which packs to check, and `select` names the pack
// to select afterwards. The active-pack choice is refilled along with the rows, as its entries may
// have changed with them.
void CAPThemePackMgrDlg::fillPacks(const std::wstring& select) {
  fillPackRows(logic_.Packs(), [](const ThemePackLogic::Entry& e) { return e.checked; }, select);
  fillActivePack();
}

// The lookup minds case, and a name missing from the entries gives wxNOT_FOUND, which shows no
// active pack. An empty name is not looked up at all.
void CAPThemePackMgrDlg::fillActivePack() {
  activePack_->Clear();
  for (const std::wstring& name : logic_.ActivePacks()) activePack_->Append(name);
  const std::wstring active = logic_.SelectedActivePack();
  activePack_->SetSelection(active.empty() ? wxNOT_FOUND : activePack_->FindString(active, true));
}

// Needs a preceding logic_.Show, since the themes and the active one are read from the logic's
// current pack. A name that is not found selects nothing.
void CAPThemePackMgrDlg::fillActiveThemes() {
  activeTheme_->Clear();
  for (const std::wstring& t : logic_.ActiveThemes()) activeTheme_->Append(t);
  const int at = activeTheme_->FindString(logic_.ActiveTheme(), true);
  activeTheme_->SetSelection(at);
}

// Show comes first because the theme lists read below belong to the pack it was given. When it
// returns false, both theme controls end up empty and the controls that need a pack are disabled.
void CAPThemePackMgrDlg::showSelected() {
  const std::wstring pack = selectedPack();
  const bool shown = logic_.Show(pack);
  themes_->Clear();
  if (shown) {
    for (const auto& e : logic_.Themes()) {
      // The mark is set at the position Append returns, so it lands on the right entry without a
      // separate counter.
      const int at = themes_->Append(e.name);
      themes_->Check(static_cast<unsigned>(at), e.checked);
      // A held "default" cannot be unchecked: the logic refuses and the
      // list shows it checked again (the toolkit cannot grey one entry).
      static_cast<void>(e.enabled);
    }
  }
  fillActiveThemes();
  if (!shown) activeTheme_->Clear();
  // The pack list depends only on having entries, not on `shown`: when the current pack cannot be
  // shown, the user can still pick another.
  packs_->Enable(packs_->GetCount() > 0);
  // The two buttons are looked up by id because SettingsButtons made them and no member keeps
  // them.
  for (wxWindow* w : {static_cast<wxWindow*>(themes_), static_cast<wxWindow*>(activeTheme_),
                      static_cast<wxWindow*>(activePack_), FindWindow(IDC_DELETE), FindWindow(IDC_RENAME)}) {
    w->Enable(shown);
  }
  if (!shown) activePack_->Clear();
}

void CAPThemePackMgrDlg::OnPackSelected() { showSelected(); }

void CAPThemePackMgrDlg::OnPackChecked(int index) {
  if (checkPackAt(index)) fillActivePack();
}

// The toolkit has already flipped the box when this runs, so IsChecked gives the wanted state.
// Whatever the logic makes of it, showSelected redraws the marks from the logic, which undoes a
// refused click. The active-pack choice is refreshed as well.
void CAPThemePackMgrDlg::OnThemeChecked(int index) {
  const auto theme = SettingsCheckedEntry(themes_, index);
  if (!theme) return;
  logic_.CheckTheme(*theme, themes_->IsChecked(static_cast<unsigned>(index)));
  showSelected();
  fillActivePack();
}

void CAPThemePackMgrDlg::OnActivePackChosen() {
  if (const auto pack = SettingsChoiceText(activePack_)) logic_.ChooseActivePack(*pack);
}

void CAPThemePackMgrDlg::OnActiveThemeChosen() {
  if (const auto theme = SettingsChoiceText(activeTheme_)) logic_.ChooseActiveTheme(*theme);
}

// The dialog writes into `typed` through the pointer, so the string is declared first and outlives
// it. An empty optional means the user cancelled, which keeps that apart from an empty name.
std::optional<std::wstring> CAPThemePackMgrDlg::askName() {
  wxString typed;
  CInputDlg input(this, "Theme Pack File Name", wxEmptyString, &typed, 256, false, false, true);
  if (CWSFrame::RunDialog(input) != wxID_OK) return std::nullopt;
  return typed.ToStdWstring();
}

// The question is passed as a function, so the logic decides whether and when to ask for a name.
// The former selection is remembered because the rows are rebuilt; if nothing was added, it is
// selected again.
void CAPThemePackMgrDlg::OnAdd() {
  const std::wstring before = selectedPack();
  const auto added = logic_.Add([this] { return askName(); });
  fillPacks(added ? *added : before);
  showSelected();
}

// Without a selected pack there is nothing to rename. A rename that yields no name leaves the
// lists as they are; otherwise the rows are rebuilt and the new name is selected, as the old one
// is gone.
void CAPThemePackMgrDlg::OnRename() {
  const std::wstring pack = selectedPack();
  if (pack.empty()) return;
  const auto renamed = logic_.Rename(pack, [this] { return askName(); });
  if (!renamed) return;
  fillPacks(*renamed);
  showSelected();
}

// The logic closes first, while this window can still be the parent of its prompt.
void CAPThemePackMgrDlg::OnClose() {
  logic_.Close();
  Finish(wxID_OK);
}

}  // namespace vkt::ui
