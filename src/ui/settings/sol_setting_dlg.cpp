/*
 * Builds the windows that edit a solution's folders and theme categories, a resource group's
 * themes and the theme groups, each in front of a logic object that holds the data and the rules.
 * A constructor lays out the controls, binds their events, then opens the logic and fills the
 * controls from it. Most handlers hand the input to the logic first and touch the screen only if
 * it accepts, reading the result back from the logic. The two tabbed dialogs create their pages
 * only after a good opening; otherwise the page pointers stay null and OK is disabled.
 */
#include "ui/settings/sol_setting_dlg.h"

#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/controls/text_fit.h"
#include "ui/shell/choosers.h"

namespace vkt::ui {

namespace {

// Report style is what makes the columns added later possible. Single selection lets the handlers
// work with one current row. extraStyle is or-ed in, so it can add flags but not take one away.
CGridList* gridList(wxWindow* parent, wxWindowID id, long extraStyle = 0) {
  return new CGridList(parent, id, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL | extraStyle);
}

// Builds a row of label and read-only box and hands the box back through the reference, so the
// caller's member is set as soon as the row exists. Proportion 1 gives the box the width the label
// leaves. The parent window owns both controls.
wxSizer* fileRow(wxWindow* parent, const char* text, wxTextCtrl*& box, int id) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  box = ReadOnlyBox(parent, id);
  row->Add(box, 1);
  return row;
}

}  // namespace

// ===== theme category page ======================================================================

CSolSettingThmCate::CSolSettingThmCate(wxWindow* parent)
    : wxPanel(parent, 315), logic_(SettingsRoot(), WindowPrompt(this)) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Theme Category");
  wxWindow* in = group->GetStaticBox();
  group->Add(new wxStaticText(in, 1893, "Please input new theme category name:"), 0, wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  name_ = new wxTextCtrl(in, IDC_NAME);
  row->Add(name_, 1, wxRIGHT, 4);
  row->Add(new wxButton(in, IDC_ADD, "Add"), 0, wxRIGHT, 4);
  row->Add(new wxButton(in, IDC_REMOVE, "Remove"));
  group->Add(row, 0, wxEXPAND | wxALL, 4);
  group->Add(new wxStaticText(in, 1892, "Assigned"), 0, wxALL, 4);
  list_ = gridList(in, IDC_LIST);
  list_->InsertColumn(0, "Theme Category", wxLIST_FORMAT_CENTRE, 280);
  list_->SetMinSize(wxSize(-1, 160));
  group->Add(list_, 1, wxEXPAND | wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);
  // The buttons are children of the static box, so their command events pass through it on the way
  // up; binding there by id catches them.
  in->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  in->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, IDC_REMOVE);
  list_->BindRowClick([this](int row) { OnRowClick(row); });

  logic_.Open();
  showNames();
}

// Refills the list in the order of Names(), so a row number is also the position of the name in
// the logic. OnRowClick relies on this when it passes the bare row number on.
void CSolSettingThmCate::showNames() {
  list_->DeleteAllItems();
  long n = 0;
  for (const std::wstring& name : logic_.Names()) list_->InsertItem(n++, name);
}

// A refused name stays in the box so it can be corrected. An accepted one is read back from the
// end of Names(), not from the box, so the row shows the text as the logic holds it. With three
// rows present the new one goes in at index 3.
void CSolSettingThmCate::OnAdd() {
  if (!logic_.Add(name_->GetValue().ToStdWstring())) return;
  list_->InsertItem(list_->GetItemCount(), logic_.Names().back());
  // ChangeValue, unlike SetValue, sends no text event.
  name_->ChangeValue(wxEmptyString);
}

// No row is passed here: the logic has heard of the clicked row through OnRowClick. The whole list
// is rebuilt because the rows after the removed one move up, and the selection is then taken from
// the logic again.
void CSolSettingThmCate::OnRemove() {
  if (!logic_.Remove()) return;
  showNames();
  SettingsSelectRow(list_, logic_.Selected());
}

void CSolSettingThmCate::OnRowClick(int row) { logic_.Click(row); }

// ===== solution setting ==========================================================================

CAPSolSettingDlg::CAPSolSettingDlg(const std::wstring& path, wxWindow* parent)
    : CAPSettingsTabsDlg(parent, 299, "Solution Setting"), logic_(SettingsRoot(), path, WindowPrompt(this)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fileRow(this, "Solution File:", file_, IDC_FILE), 0, wxEXPAND | wxALL, 8);
  tabs_ = new SettingsTabs(this, IDC_TABS);
  top->Add(tabs_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // Three columns match the three Add calls made per table row below: label, box, button. Only
  // column 1, the box, grows with the dialog.
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  grid->AddGrowableCol(1);
  // Each entry ties a label and two control ids to the address of the member that receives the
  // box. The loop thereby sets res_, stringId_ and rs_ before GetBox is first used.
  const struct {
    const char* text;
    int box, button;
    wxTextCtrl** ctrl;
  } rows[] = {{"Resource Folder:", IDC_RES, IDC_RES_BROWSE, &res_},
              {"String ID Folder:", IDC_STRING_ID, IDC_STRING_ID_BROWSE, &stringId_},
              {"RS Setting File: ", IDC_RS, IDC_RS_BROWSE, &rs_}};
  for (const auto& r : rows) {
    grid->Add(new wxStaticText(this, wxID_ANY, r.text), 0, wxALIGN_CENTER_VERTICAL);
    *r.ctrl = ReadOnlyBox(this, r.box);
    grid->Add(*r.ctrl, 1, wxEXPAND);
    grid->Add(new wxButton(this, r.button, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  }
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* edit = new wxButton(this, IDC_EDIT, "EDIT");
  edit->Disable();
  buttons->Add(edit, 0, wxRIGHT, 8);
  ok_ = new wxButton(this, wxID_OK, "OK");
  buttons->Add(ok_);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(true); }, IDC_RES_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(false); }, IDC_STRING_ID_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseRSFile(); }, IDC_RS_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  // The logic is told of the leaving before the dialog itself ends.
  BindSettingsCancel(this, [this] {
    logic_.Leave();
    OnCancel();
  });

  // The file box is filled whatever the result, so a failed opening still shows the logic's file
  // text.
  const bool opened = logic_.Open();
  file_->ChangeValue(logic_.FileText());
  if (opened) {
    // A holder is the parent window of its page, so all three are made first; the tabs are added
    // once the pages exist.
    wxPanel* holders[3];
    for (wxPanel*& h : holders) h = tabs_->NewHolder();
    makeHookPages(holders[0], holders[1], path);
    themes_ = new CSolSettingThmCate(holders[2]);
    tabs_->AddTab(holders[0], load_, "Load Process");
    tabs_->AddTab(holders[1], build_, "Build Process");
    tabs_->AddTab(holders[2], themes_, "Theme Category");
    tabs_->SetSelection(0);
    tabs_->ShowCurrent();
    GetBox(IDC_RES)->ChangeValue(logic_.ResFolder());
    GetBox(IDC_STRING_ID)->ChangeValue(logic_.StringIdFolder());
    GetBox(IDC_RS)->ChangeValue(logic_.RSFile());
  } else {
    // No page exists to take values from: OK would send empty folders.
    ok_->Disable();
  }
  // Fitting comes last so that the pages, if there are any, count towards the dialog's smallest
  // size.
  SetSizerAndFit(top);
}

// Answers from the members instead of searching the child windows, so a page's control with an
// equal id cannot be returned. Other ids give null; the callers here pass only the three known
// ones and use the result unchecked.
wxTextCtrl* CAPSolSettingDlg::GetBox(int id) const {
  switch (id) {
    case IDC_RES: return res_;
    case IDC_STRING_ID: return stringId_;
    case IDC_RS: return rs_;
    default: return nullptr;
  }
}

// The flag picks both the box and the setter, which must stay paired. An empty answer from the
// chooser changes neither. The logic gives no verdict on a folder, so the box can be written
// first.
void CAPSolSettingDlg::OnBrowseFolder(bool resource) {
  wxTextCtrl* box = GetBox(resource ? IDC_RES : IDC_STRING_ID);
  const wxString folder = ChooseFolder(this, box->GetValue());
  if (folder.empty()) return;
  box->ChangeValue(folder);
  if (resource) {
    logic_.SetResFolder(folder.ToStdWstring());
  } else {
    logic_.SetStringIdFolder(folder.ToStdWstring());
  }
}

// Here the logic can refuse, so the box changes only after ChooseRSFile accepts; until then it
// keeps showing the former file.
void CAPSolSettingDlg::OnBrowseRSFile() {
  const wxString file = ChooseFile(this, wxFileSelectorPromptStr, "Project Prebuild File (*.*)|*",
                                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, GetBox(IDC_RS)->GetValue());
  if (file.empty()) return;
  if (logic_.ChooseRSFile(file.ToStdWstring())) GetBox(IDC_RS)->ChangeValue(file);
}

// Without the page there is no category list to hand over, and disabling the button does not stop
// a direct call. The names live in the page's own logic, so they are fetched now and passed to the
// dialog's logic, whose refusal keeps the dialog open.
void CAPSolSettingDlg::OnOK() {
  if (themes_ == nullptr) return;
  if (logic_.OK(themes_->Logic().Names())) Finish(wxID_OK);
}

// ===== resource-group theme setting =================================================================

CAPRGSettingDlg::CAPRGSettingDlg(const std::wstring& path, const std::list<std::wstring>& solutionCategories,
                                 const std::list<std::wstring>& groupCategories, wxWindow* parent)
    : CAPSettingsTabsDlg(parent, 300, "Theme Setting"), logic_(SettingsRoot(), path, WindowPrompt(this)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fileRow(this, "Theme File:", file_, IDC_FILE), 0, wxEXPAND | wxALL, 8);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, "Name ID:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  nameIds_ = new wxChoice(this, IDC_NAME_ID);
  nameRow->Add(nameIds_, 1);
  top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  tabs_ = new SettingsTabs(this, IDC_TABS);
  top->Add(tabs_, 1, wxEXPAND | wxALL, 8);
  ok_ = new wxButton(this, wxID_OK, "OK");
  top->Add(ok_, 0, wxALIGN_RIGHT | wxALL, 8);
  nameIds_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnNameIdChange(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  BindSettingsCancel(this, [this] { OnCancel(); });

  // Two results are kept apart: Opened() decides on the pages and OK, while the return value
  // decides on the name choice. The pages can therefore exist beside an empty choice.
  const bool listed = logic_.Open();
  file_->ChangeValue(logic_.FileText());
  if (logic_.Opened()) {
    wxPanel* holders[3];
    for (wxPanel*& h : holders) h = tabs_->NewHolder();
    makeHookPages(holders[0], holders[1], path);
    themes_ = new CAPMultiSelectExDlg(holders[2], solutionCategories, groupCategories);
    tabs_->AddTab(holders[0], load_, "Load Process");
    tabs_->AddTab(holders[1], build_, "Build Process");
    tabs_->AddTab(holders[2], themes_, "Theme Category");
    tabs_->SetSelection(0);
    tabs_->ShowCurrent();
  } else {
    ok_->Disable();
  }
  if (listed) {
    for (const std::wstring& id : logic_.NameIds()) nameIds_->Append(id);
    // The index counts positions in NameIds(), which matches the order of appending. A negative
    // index becomes wxNOT_FOUND, which leaves nothing selected; 0 selects the first id.
    nameIds_->SetSelection(logic_.SelectedNameId() >= 0 ? logic_.SelectedNameId() : wxNOT_FOUND);
  }
  SetSizerAndFit(top);
}

void CAPRGSettingDlg::OnNameIdChange() { logic_.ChooseNameId(nameIds_->GetSelection()); }

void CAPRGSettingDlg::OnOK() {
  if (themes_ == nullptr) return;
  std::list<std::wstring> checked;
  // A solution without theme categories offers no row to check, and OK
  // then keeps the group without one (it once asked for a row that could
  // not exist, and the dialog could only be cancelled).
  const bool offered = themes_->GetList()->GetCount() > 0;
  // Three rows with none checked stop here and the dialog stays open. Three rows with two checked
  // pass two names and true. No rows at all pass an empty vector and false.
  if (offered && themes_->GetSelectedItems(checked) == 0) return;
  if (logic_.OK(std::vector<std::wstring>(checked.begin(), checked.end()), offered)) Finish(wxID_OK);
}

// ===== theme group manager ==========================================================================

CAPSolThemeGroupManagerDlg::CAPSolThemeGroupManagerDlg(wxWindow* parent)
    : CAPDialog(parent, 301, "Theme Group Manager"), logic_(SettingsRoot(), WindowPrompt(this)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " Group list ");
  grid_ = gridList(this, IDC_GRID);
  const std::pair<const char*, int> columns[] = {
      {"Group", 100}, {"Portrait Theme", 125}, {"Landscape Theme", 125}, {"Theme Type", 125}};
  // Columns are numbered 0 to 3 in table order. showRows fills the fields of a row in the same
  // order, and the edit handlers pass these numbers to the logic.
  int i = 0;
  for (const auto& [name, width] : columns)
    grid_->InsertColumn(i++, name, wxLIST_FORMAT_CENTRE, WidthForText(grid_, name, width));
  grid_->SetMinSize(wxSize(500, 220));
  group->Add(grid_, 1, wxEXPAND | wxALL, 4);
  group->Add(SettingsButtons(this, wxHORIZONTAL, {{IDC_NEW, "New"}, {IDC_DELETE, "Delete"}}), 0, wxALL, 4);
  top->Add(group, 1, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, IDC_NEW);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(EVT_GRIDLIST_BEGIN_EDIT, [this](GridListEvent& e) { OnBeginEdit(e.row, e.column); }, IDC_GRID);
  Bind(EVT_GRIDLIST_EDIT_ENDED, [this](GridListEvent&) { OnEditEnded(); }, IDC_GRID);

  logic_.Open();
  showRows();
}

// The current row is read before SettingsFillRows starts on the grid, so it is the one that was
// current before the refill.
void CAPSolThemeGroupManagerDlg::showRows() {
  std::vector<std::vector<wxString>> rows;
  for (const auto& row : logic_.Rows()) rows.push_back({row[0], row[1], row[2], row[3]});
  SettingsFillRows(grid_, rows, grid_->GetCurCell());
}

// The refill must come first: the row to select may be one the logic has just added and the grid
// does not have yet.
void CAPSolThemeGroupManagerDlg::makeCurrent(int row) {
  showRows();
  SettingsSelectRow(grid_, row, true);
}

// The logic decides whether the cell can be edited and how, through the two output arguments. A
// text editor opens on the cell itself; otherwise the user picks from the choices in a combo box.
// A refusal opens nothing.
void CAPSolThemeGroupManagerDlg::OnBeginEdit(int row, int column) {
  bool textEditor = false;
  std::vector<std::wstring> choices;
  if (!logic_.BeginEdit(row, column, textEditor, choices)) return;
  if (textEditor) {
    grid_->EditSubItem(row, column);
    return;
  }
  wxArrayString items;
  for (const std::wstring& c : choices) items.Add(c);
  grid_->ComboSubItem(row, column, items);
}

// The event's own cell is ignored; EndEdit supplies text, row and column, and 0 means there is
// nothing to take. After acceptance only that cell is redrawn, from the logic's row, so grid and
// logic must keep the same row order.
void CAPSolThemeGroupManagerDlg::OnEditEnded() {
  wxString text;
  int row = -1, column = -1;
  if (grid_->EndEdit(text, row, column) == 0) return;
  if (logic_.EndEdit(row, column, text.ToStdWstring())) grid_->SetItem(row, column, logic_.Rows()[row][column]);
}

void CAPSolThemeGroupManagerDlg::OnNew() { makeCurrent(logic_.New()); }

// The range test covers a grid without a current row. Delete returns the row to select next, and a
// negative value selects none; the refill runs in both cases so the grid follows the logic.
void CAPSolThemeGroupManagerDlg::OnDelete() {
  const int row = grid_->GetCurCell();
  if (row < 0 || row >= grid_->GetItemCount()) return;
  const int next = logic_.Delete(row);
  showRows();
  if (next >= 0) makeCurrent(next);
}

void CAPSolThemeGroupManagerDlg::OnOK() {
  // The cell still open is taken first: the click on OK (or Enter on a
  // cell's list) comes before the cell's own end.
  grid_->CommitEdit();
  if (logic_.OK()) Finish(wxID_OK);
}

}  // namespace vkt::ui
