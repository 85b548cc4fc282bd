/*
 * Builds the tabbed project settings dialog: pages for input, output, load and build hooks and
 * compile options, and a viewer for long texts. Each page owns a logic object for the same project
 * path, opens it in its constructor and fills its controls from it. Handlers pass the user's
 * choice to the logic, and most update a box only when the logic accepts it. The outer dialog
 * creates the pages only if the project could be opened, and saves the project on OK.
 */
#include "ui/settings/prj_setting_dlg.h"

#include <initializer_list>
#include <utility>

#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "ui/controls/small_screen_fit.h"
#include "ui/controls/input_mres_dlg.h"
#include "ui/shell/choosers.h"

namespace vkt::ui {

namespace {

// Shared by the hook, setting and append file choosers, which therefore accept existing files
// only.
constexpr long kOpenStyle = wxFD_OPEN | wxFD_FILE_MUST_EXIST;

// A folder as the starting point of a file chooser (the chooser splits off
// the last part as the file name).
wxString startIn(const std::wstring& folder) { return folder.empty() ? wxString() : wxString(folder + L"/"); }

wxStaticText* label(wxWindow* parent, const wxString& text, wxWindowID id = wxID_ANY) {
  return new wxStaticText(parent, id, text);
}

// A report list with grid lines used as a plain list: its cells are not edited.
CGridList* plainList(wxWindow* parent, wxWindowID id, long extraStyle,
                     std::initializer_list<std::pair<const char*, int>> columns, int centredFrom = 99) {
  auto* list = new CGridList(parent, id, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | extraStyle);
  int i = 0;
  for (const auto& [name, width] : columns) {
    // Columns from index centredFrom on are centred. With 1, the layout list keeps "Layout" at the
    // left and centres the other three; 0 centres all columns, and the default 99 is beyond any
    // list built here.
    list->InsertColumn(i, name, i >= centredFrom ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT, width);
    ++i;
  }
  // Only the height is fixed here. Callers that need a minimum width set it later and pass
  // GetMinHeight() back in to keep the 110.
  list->SetMinSize(wxSize(-1, 110));
  return list;
}

// Hides the sizer row of a control together with the control.
void showWithRow(wxWindow* w, bool show) {
  w->Show(show);
  // A shown or hidden control changes the space in its row, so the row is laid out again; a
  // control outside any sizer has nothing to arrange.
  if (w->GetContainingSizer() != nullptr) w->GetContainingSizer()->Layout();
}

}  // namespace

// ===== CMsgCommon ==========================================================================

CMsgCommon::CMsgCommon(wxWindow* parent) : CAPDialog(parent, 288, "Dialog") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Lines are not wrapped but scroll sideways, so each line of the text stays one line on screen.
  text_ = new wxTextCtrl(this, IDC_TEXT, wxEmptyString, wxDefaultPosition, wxSize(460, 220),
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP);
  top->Add(text_, 1, wxEXPAND | wxALL, 8);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_OK); }, wxID_OK);
  SetSizerAndFit(top);
}

void CMsgCommon::SetTitle(const wxString& title) { CAPDialog::SetTitle(title); }

// The whole text is held: a long environment is never cut.
void CMsgCommon::SetText(const wxString& text) { text_->ChangeValue(text); }

// ===== hook pages ============================================================================

CAPPrjSettingHookPage::CAPPrjSettingHookPage(wxWindow* parent, const std::wstring& path, HookPageLogic::Kind kind)
    : wxPanel(parent, kind == HookPageLogic::Load ? 286 : 287), logic_(SettingsRoot(), path, kind, WindowPrompt(this)) {
  // The control ids of one hook group. Both pages run the same building code and differ only in
  // these values.
  struct Ids {
    const char* group;
    int file, browse, reset, env, args, baseLabel, base;
  };
  // Row 0 is the step before and row 1 the step after; the row number is the hook index given to
  // the logic and to controls_.
  const Ids load[2] = {{"Preload ", 1749, 1750, 1777, 1753, 1752, 1779, 1502},
                       {"Postload ", 1769, 1770, 1538, 1773, 1771, 1778, 1704}};
  // Some ids, such as 1777 for the first Reset button, also occur on the load page. They do not
  // clash, because each group binds its handlers to its own static box.
  const Ids build[2] = {{"Prebuild ", 1760, 1761, 1777, 1762, 1766, 1781, 1502},
                        {"Postbuild ", 1754, 1755, 1538, 1763, 1757, 1780, 1704}};
  const Ids* ids = kind == HookPageLogic::Load ? load : build;
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (int hook = 0; hook < 2; ++hook) {
    const Ids& id = ids[hook];
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, id.group);
    wxWindow* in = box->GetStaticBox();
    // A reference into the member array, so the pointers stored here are the ones the handlers
    // find later through controls_[hook].
    HookControls& c = controls_[hook];
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    c.file = ReadOnlyBox(in, id.file);
    fileRow->Add(c.file, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fileRow->Add(new wxButton(in, id.browse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxRIGHT, 4);
    fileRow->Add(new wxButton(in, id.reset, "Reset"), 0, wxRIGHT, 4);
    fileRow->Add(new wxButton(in, id.env, "?", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0);
    box->Add(fileRow, 0, wxEXPAND | wxALL, 4);
    c.args = new wxTextCtrl(in, id.args);
    box->Add(c.args, 0, wxEXPAND | wxALL, 4);
    auto* baseRow = new wxBoxSizer(wxHORIZONTAL);
    c.baseLabel = label(in, "Base command:", id.baseLabel);
    baseRow->Add(c.baseLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    c.base = ReadOnlyBox(in, id.base);
    baseRow->Add(c.base, 1);
    box->Add(baseRow, 0, wxEXPAND | wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxALL, 4);

    // The buttons are children of the static box, so their events reach it on the way up. The hook
    // index is captured by value because the loop variable is gone when a click arrives.
    in->Bind(wxEVT_BUTTON, [this, hook](wxCommandEvent&) { OnChooseFile(hook); }, id.browse);
    in->Bind(wxEVT_BUTTON, [this, hook](wxCommandEvent&) { OnResetFile(hook); }, id.reset);
    in->Bind(wxEVT_BUTTON, [this, hook](wxCommandEvent&) { OnEnvironment(hook); }, id.env);
    // Runs at each change of the text, so the logic has the arguments without a separate step on
    // leaving the box.
    c.args->Bind(wxEVT_TEXT, [this, hook](wxCommandEvent&) {
      logic_.EditArgs(hook, controls_[hook].args->GetValue().ToStdWstring());
    });
  }
  SetSizer(top);

  // Opening: the boxes are filled without a change event, so only the
  // user's edits reach the model.
  const bool opened = logic_.Open();
  for (int hook = 0; hook < 2; ++hook) {
    HookControls& c = controls_[hook];
    c.file->ChangeValue(logic_.File(hook));
    c.args->ChangeValue(logic_.Args(hook));
    // If opening failed, the file and arguments are still shown as the logic returns them, but the
    // base command row is left as it was built.
    if (!opened) continue;
    c.base->ChangeValue(logic_.BaseCommand(hook));
    // Label and box share one row and are switched together, since a label alone would be left
    // beside an empty space.
    showWithRow(c.baseLabel, logic_.ShowBaseRows());
    showWithRow(c.base, logic_.ShowBaseRows());
  }
}

void CAPPrjSettingHookPage::OnChooseFile(int hook) {
  // The stage combines the page's kind with the hook index; it decides which file filter the
  // chooser offers.
  const int stage = logic_.Stage(hook);
  const wxString file = ChooseFile(this, wxFileSelectorPromptStr, HookPageLogic::FileFilter(stage), kOpenStyle,
                                   startIn(logic_.InitialFolder(hook)));
  // An empty name means the chooser was cancelled.
  if (file.empty()) return;
  // The box follows the logic: a refused file leaves the old name on display.
  if (logic_.SetFile(hook, file.ToStdWstring())) controls_[hook].file->ChangeValue(file);
}

void CAPPrjSettingHookPage::OnResetFile(int hook) {
  if (logic_.ResetFile(hook)) controls_[hook].file->ChangeValue(wxEmptyString);
}

void CAPPrjSettingHookPage::OnEnvironment(int hook) {
  // The viewer lives on the stack, which works because ShowModal() returns only after it has been
  // closed.
  CMsgCommon viewer(this);
  viewer.SetTitle(HookPageLogic::EnvironmentTitle(logic_.Stage(hook)));
  viewer.SetText(logic_.EnvironmentText(hook));
  viewer.ShowModal();
}

// ===== output page ===========================================================================

CAPPrjSettingOutputDlg::CAPPrjSettingOutputDlg(wxWindow* parent, const std::wstring& path)
    : wxPanel(parent, 285), logic_(SettingsRoot(), path, WindowPrompt(this)) {
  // Each row is label, box and button, and the middle column takes the extra width.
  auto* grid = new wxFlexGridSizer(3, 4, 4);
  grid->AddGrowableCol(1);
  grid->Add(label(this, "CUS Path:", 1742), 0, wxALIGN_CENTER_VERTICAL);
  cus_ = ReadOnlyBox(this, IDC_CUS);
  grid->Add(cus_, 1, wxEXPAND);
  cusButton_ = new wxButton(this, IDC_CUS_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  grid->Add(cusButton_);
  grid->Add(label(this, "Data Path:", 1745), 0, wxALIGN_CENTER_VERTICAL);
  data_ = ReadOnlyBox(this, IDC_DATA);
  grid->Add(data_, 1, wxEXPAND);
  dataButton_ = new wxButton(this, IDC_DATA_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  grid->Add(dataButton_);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);
  SetSizer(top);
  // One handler serves both rows; the flag tells the CUS folder from the data folder.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(true); }, IDC_CUS_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(false); }, IDC_DATA_BROWSE);

  // The folders and the button states below are answers of the opened logic, so this has to come
  // first.
  logic_.Open();
  cus_->ChangeValue(logic_.CusFolder());
  data_->ChangeValue(logic_.DataFolder());
  cusButton_->Enable(logic_.CusButtonEnabled());
  dataButton_->Enable(logic_.DataButtonEnabled());
}

void CAPPrjSettingOutputDlg::OnBrowse(bool cus) {
  const wxString folder = ChooseFolder(this, cus ? logic_.CusFolder() : logic_.DataFolder());
  if (folder.empty()) return;
  // The condition calls just one of the two setters, and the matching box changes only if that
  // setter returns true.
  if (cus ? logic_.SetCusFolder(folder.ToStdWstring()) : logic_.SetDataFolder(folder.ToStdWstring())) {
    (cus ? cus_ : data_)->ChangeValue(folder);
  }
}

// ===== input page ============================================================================

CAPPrjSettingInputDlg::CAPPrjSettingInputDlg(wxWindow* parent, const std::wstring& path)
    : wxPanel(parent, 284), logic_(SettingsRoot(), path, WindowPrompt(this)) {
  // Laid out in rows of two so that the page, with the dialog around it,
  // fits a screen of 900 x 600: the setting file's values two by two, the
  // compile-option file and its readme side by side with their lists, the
  // layouts beside the append data file.
  auto box = [this](int id, int width) {
    wxTextCtrl* b = ReadOnlyBox(this, id);
    b->SetMinSize(wxSize(width, -1));
    return b;
  };
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Six columns hold two groups of label, box and button, and the box columns 1 and 4 grow. File
  // and section name fill the first row, alignment and padding the second. A group without a
  // button adds a spacer; otherwise the groups after it would shift by one cell.
  auto* grid = new wxFlexGridSizer(6, 4, 4);
  grid->AddGrowableCol(1);
  grid->AddGrowableCol(4);
  grid->Add(label(this, "File:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(box(IDC_FILE, 160), 1, wxEXPAND);
  auto* fileButtons = new wxBoxSizer(wxHORIZONTAL);
  fileButtons->Add(new wxButton(this, IDC_FILE_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxRIGHT, 4);
  fileButtons->Add(new wxButton(this, IDC_REFRESH, "Refresh"), 0, wxRIGHT, 8);
  grid->Add(fileButtons);
  grid->Add(label(this, "Section Name:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(box(IDC_SECTION, 120), 1, wxEXPAND);
  grid->AddSpacer(0);
  grid->Add(label(this, "CUS Alignment:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(box(IDC_ALIGNMENT, 160), 1, wxEXPAND);
  grid->AddSpacer(0);
  grid->Add(label(this, "Image Row Padding:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(box(IDC_PADDING, 120), 1, wxEXPAND);
  grid->AddSpacer(0);
  top->Add(grid, 0, wxEXPAND | wxALL, 4);

  // A file and its options: the file's row above its list.
  auto optionFile = [&](const char* text, int boxId, CGridList* list) {
    // Stacks the file's row above its list. The list is built beforehand and passed in, because
    // the two lists differ in their columns.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label(this, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(box(boxId, 120), 1);
    column->Add(row, 0, wxEXPAND | wxBOTTOM, 4);
    column->Add(list, 1, wxEXPAND);
    return column;
  };
  // The lists are as narrow as their row allows; their columns scroll.
  coList_ = plainList(this, IDC_CO_LIST, wxLC_SINGLE_SEL, {{"No.", 35}, {"Options", 200}});
  // Replaces the open minimum width by 240 and keeps the height set in plainList().
  coList_->SetMinSize(wxSize(240, coList_->GetMinHeight()));
  readmeList_ = plainList(this, IDC_README_LIST, wxLC_SINGLE_SEL, {{"No.", 35}, {"Options", 200}, {"Comment", 130}});
  readmeList_->SetMinSize(wxSize(240, readmeList_->GetMinHeight()));
  auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
  optionRow->Add(optionFile("Compile Option File:", IDC_CO_FILE, coList_), 1, wxEXPAND | wxRIGHT, 8);
  optionRow->Add(optionFile("Compile Option Readme File:", IDC_README, readmeList_), 1, wxEXPAND);
  top->Add(optionRow, 1, wxEXPAND | wxALL, 4);

  auto* layoutRow = new wxBoxSizer(wxHORIZONTAL);
  layouts_ = plainList(this, IDC_LAYOUTS, wxLC_SINGLE_SEL,
                       {{"Layout", 250}, {"Active", 50}, {"Width", 100}, {"Height", 100}}, 1);
  // The columns add up to 500 pixels (250 + 50 + 100 + 100), so at the minimum width of 420 the
  // list scrolls sideways.
  layouts_->SetMinSize(wxSize(420, layouts_->GetMinHeight()));
  layoutRow->Add(layouts_, 1, wxEXPAND | wxRIGHT, 4);
  layoutRow->Add(
      SettingsButtons(this, wxVERTICAL, {{IDC_ADD, "Add"}, {IDC_DELETE, "Delete"}, {IDC_SET_ACTIVE, "Set Active"}}), 0,
      wxRIGHT, 8);
  auto* append = new wxBoxSizer(wxVERTICAL);
  append->Add(label(this, "Append Data File: (ex: Theme data)"), 0, wxBOTTOM, 4);
  auto* appendRow = new wxBoxSizer(wxHORIZONTAL);
  appendRow->Add(box(IDC_APPEND, 120), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  appendRow->Add(new wxButton(this, IDC_APPEND_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxRIGHT, 4);
  appendRow->Add(new wxButton(this, IDC_RESET, "Reset"));
  append->Add(appendRow, 0, wxEXPAND);
  layoutRow->Add(append);
  top->Add(layoutRow, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseSettingFile(); }, IDC_FILE_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRefresh(); }, IDC_REFRESH);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddLayout(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteLayout(); }, IDC_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetActive(); }, IDC_SET_ACTIVE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseAppendFile(); }, IDC_APPEND_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetAppendFile(); }, IDC_RESET);

  const bool opened = logic_.Open();
  // The controls are filled even when opening failed, with whatever the logic holds then.
  showSettings();
  showLayouts();
  GetBox(IDC_APPEND)->ChangeValue(logic_.AppendFile());
  if (opened) {
    // Only after a successful open does the logic decide about these four buttons. Set Active,
    // Refresh and the setting file chooser are not governed by it.
    for (int id : {IDC_ADD, IDC_DELETE, IDC_APPEND_BROWSE, IDC_RESET}) GetButton(id)->Enable(logic_.EditButtonsEnabled());
  }
}

// Gives null for an unknown id or a control of another type. The callers here use the result
// unchecked, so they must pass ids of buttons built in the constructor.
wxButton* CAPPrjSettingInputDlg::GetButton(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }
// Works like GetButton(): each id used with it needs a text box built in the constructor, as the
// result is dereferenced at once.
wxTextCtrl* CAPPrjSettingInputDlg::GetBox(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

// Copies the logic's current values into the boxes and both option lists without asking it to read
// anything, so callers load or refresh first.
void CAPPrjSettingInputDlg::showSettings() {
  GetBox(IDC_FILE)->ChangeValue(logic_.SettingFile());
  GetBox(IDC_SECTION)->ChangeValue(logic_.Section());
  GetBox(IDC_CO_FILE)->ChangeValue(logic_.COFile());
  GetBox(IDC_README)->ChangeValue(logic_.COReadme());
  GetBox(IDC_ALIGNMENT)->ChangeValue(logic_.Alignment());
  GetBox(IDC_PADDING)->ChangeValue(logic_.Padding());
  // Pairs each list with its rows so that one loop fills both; the rows are held by pointer and
  // not copied.
  const struct {
    CGridList* list;
    const std::vector<InputPageLogic::OptionRow>* rows;
  } lists[] = {{coList_, &logic_.COOptions()}, {readmeList_, &logic_.ReadmeOptions()}};
  for (const auto& l : lists) {
    l.list->DeleteAllItems();
    long n = 0;
    for (const auto& row : *l.rows) {
      // The number shown counts from 1 while the row index counts from 0: the first row has index
      // 0 and shows "1".
      l.list->InsertItem(n, wxString::Format("%ld", n + 1));
      l.list->SetItem(n, 1, row.option);
      // Only the readme list was given a third column for the comment.
      if (l.list == readmeList_) l.list->SetItem(n, 2, row.comment);
      ++n;
    }
  }
}

void CAPPrjSettingInputDlg::showLayouts() {
  std::vector<std::vector<wxString>> rows;
  for (const auto& layout : logic_.Layouts()) {
    // An empty active name means that no layout is active; without the first test a layout with an
    // empty name would get the star.
    const bool active = !logic_.ActiveLayout().empty() && layout.name == logic_.ActiveLayout();
    rows.push_back({layout.name, active ? "*" : "", layout.width, layout.height});
  }
  SettingsFillRows(layouts_, rows, layouts_->GetCurCell());
}

void CAPPrjSettingInputDlg::OnChooseSettingFile() {
  const wxString file = ChooseFile(this, wxFileSelectorPromptStr, "Project Setting File (*.ini)|*.ini", kOpenStyle,
                                   startIn(logic_.InitialFolder()));
  if (file.empty()) return;
  // The result is not looked at here: the page is redrawn from the logic in any case and so shows
  // what it now holds.
  logic_.ChooseSettingFile(file.ToStdWstring());
  showSettings();
}

void CAPPrjSettingInputDlg::OnRefresh() {
  logic_.Refresh();
  showSettings();
}

void CAPPrjSettingInputDlg::OnAddLayout() {
  CInputMResDlg dlg(this);
  if (dlg.ShowModal() != wxID_OK) return;
  // Width and height are passed on as typed. The page does no checks of its own and redraws the
  // list only if the logic took the layout.
  if (logic_.AddLayout(dlg.GetLayoutName().ToStdWstring(), dlg.GetWidthText().ToStdWstring(),
                       dlg.GetHeightText().ToStdWstring())) {
    showLayouts();
  }
}

void CAPPrjSettingInputDlg::OnDeleteLayout() {
  // The grid row serves as the layout's index, which holds because showLayouts() adds the rows in
  // the order of logic_.Layouts(). Sorting the grid alone would break this.
  if (logic_.DeleteLayout(layouts_->GetCurCell())) showLayouts();
}

void CAPPrjSettingInputDlg::OnSetActive() {
  // Relies on the same match of grid row and layout index as the deletion; the redraw moves the
  // star.
  if (logic_.SetActive(layouts_->GetCurCell())) showLayouts();
}

void CAPPrjSettingInputDlg::OnChooseAppendFile() {
  const wxString file = ChooseFile(this, wxFileSelectorPromptStr, "Append Data File (*.*)|*", kOpenStyle,
                                   startIn(logic_.InitialFolder()));
  if (file.empty()) return;
  if (logic_.ChooseAppendFile(file.ToStdWstring())) GetBox(IDC_APPEND)->ChangeValue(file);
}

void CAPPrjSettingInputDlg::OnResetAppendFile() {
  // Unlike the choice of a file this reports no result, so the box is cleared in every case.
  logic_.ResetAppendFile();
  GetBox(IDC_APPEND)->ChangeValue(wxEmptyString);
}

// ===== compile option page ======================================================================

CAPPrjSettingCODlg::CAPPrjSettingCODlg(wxWindow* parent, const std::wstring& path)
    : wxPanel(parent, 308), logic_(SettingsRoot(), path, WindowPrompt(this)) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Compile Options");
  wxWindow* in = group->GetStaticBox();
  // Three columns: the available list, the two arrow buttons and the assigned list. Row 0 has the
  // captions, so only row 1 with the lists grows in height.
  auto* lists = new wxFlexGridSizer(3, 4, 4);
  lists->AddGrowableCol(0);
  lists->AddGrowableCol(2);
  lists->AddGrowableRow(1);
  lists->Add(label(in, "Available", 1891));
  lists->AddSpacer(0);
  lists->Add(label(in, "Assigned", 1892));
  // Collects the controls for CompileOptionPanel. All its fields are filled below before the panel
  // is created from it.
  CompileOptionPanel::Parts parts;
  // Built without the single-selection style, so several options can be marked at once; the
  // assigned list takes one at a time.
  parts.available = plainList(in, IDC_AVAILABLE, 0, {{"Option", 280}}, 0);
  lists->Add(parts.available, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  parts.assign = new wxButton(in, IDC_ASSIGN, ">>", wxDefaultPosition, wxSize(40, -1));
  parts.remove = new wxButton(in, IDC_REMOVE, "<<", wxDefaultPosition, wxSize(40, -1));
  buttons->Add(parts.assign, 0, wxBOTTOM, 8);
  buttons->Add(parts.remove);
  lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
  parts.assigned = plainList(in, IDC_ASSIGNED, wxLC_SINGLE_SEL, {{"Option", 280}}, 0);
  lists->Add(parts.assigned, 1, wxEXPAND);
  group->Add(lists, 1, wxEXPAND | wxALL, 4);
  auto* boxes = new wxFlexGridSizer(2, 4, 4);
  boxes->AddGrowableCol(1);
  boxes->Add(label(in, "Description:", 1630), 0, wxALIGN_CENTER_VERTICAL);
  parts.description = ReadOnlyBox(in, IDC_DESCRIPTION);
  boxes->Add(parts.description, 1, wxEXPAND);
  boxes->Add(label(in, "Assigned Result:", 1631), 0, wxALIGN_CENTER_VERTICAL);
  parts.result = ReadOnlyBox(in, IDC_RESULT);
  boxes->Add(parts.result, 1, wxEXPAND);
  group->Add(boxes, 0, wxEXPAND | wxALL, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);

  // The panel has to exist before the lists can be filled, and the logic has to be open before it
  // is asked for the options.
  options_ = std::make_unique<CompileOptionPanel>(logic_, parts);
  logic_.Open();
  options_->ShowAvailable(logic_.Available());
  options_->ShowAssigned(logic_.Assigned(), true);
}

// ===== the dialog ==========================================================================

CAPPrjSettingDlg::CAPPrjSettingDlg(const std::wstring& path, wxWindow* parent)
    : CAPSettingsTabsDlg(parent, 283, "Project Setting"), path_(path) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  fileRow->Add(label(this, "Project File:", 1721), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  file_ = ReadOnlyBox(this, IDC_FILE);
  fileRow->Add(file_, 1);
  top->Add(fileRow, 0, wxEXPAND | wxALL, 8);
  tabs_ = new SettingsTabs(this, IDC_TABS);
  top->Add(tabs_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  ok_ = new wxButton(this, wxID_OK, "OK");
  top->Add(ok_, 0, wxALIGN_RIGHT | wxALL, 8);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  BindSettingsCancel(this, [this] { OnCancel(); });

  bool opened = false;
  // Besides returning the text for the box, the call reports through `opened` whether the project
  // can be edited.
  file_->ChangeValue(SettingsFileText(SettingsRoot(), path_, &opened));
  // If the project was not opened there are no pages at all, just the file text, an empty tab area
  // and OK.
  if (opened) {
    // The holders go in tab order; the pages open in the order the model
    // expects to be asked.
    wxPanel* holders[5];
    // The loop variable is a reference to the array slot, so each new holder is stored in the
    // array.
    for (wxPanel*& h : holders) h = tabs_->NewHolder();
    // This call has to set load_ and build_, which are added as tabs further down. Holders 2 and 3
    // are their places in the tab order.
    makeHookPages(holders[2], holders[3], path_);
    output_ = new CAPPrjSettingOutputDlg(holders[1], path_);
    input_ = new CAPPrjSettingInputDlg(holders[0], path_);
    co_ = new CAPPrjSettingCODlg(holders[4], path_);
    tabs_->AddTab(holders[0], input_, "Input");
    tabs_->AddTab(holders[1], output_, "Output");
    tabs_->AddTab(holders[2], load_, "Load Process");
    tabs_->AddTab(holders[3], build_, "Build Process");
    tabs_->AddTab(holders[4], co_, "Compile Option");
    tabs_->SetSelection(0);
    tabs_->ShowCurrent();
  }
  // Fitting comes after the tabs are added, so that the dialog's size takes the pages into
  // account.
  SetSizerAndFit(top);
  ScrollOnSmallScreens(this);
}

void CAPPrjSettingDlg::OnOK() {
  // The question appears only when saving fails, because || skips it after a successful save. A
  // true answer closes the dialog without a saved project; a false one keeps it open.
  if (SaveProjectSettings(SettingsRoot(), path_) ||
      WindowPrompt(this)(L"Can not save project\nExit project setting?", L"Warning", true)) {
    Finish(wxID_OK);
  }
}


}  // namespace vkt::ui
