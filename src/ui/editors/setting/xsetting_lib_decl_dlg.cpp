/*
 * Edits the declarations of a setting library in modal dialogs, with member dialogs for enum and
 * struct. A caller makes one by node kind, hands it node, zone and library through Init and runs
 * DoModal, which fills the zone list and calls InitControls. In the define, typedef, enum and
 * struct dialogs that makes a fresh editor object and fills the controls from it; OnOK copies the
 * controls back and accept lets the editor check them. Enum and struct share a member list whose
 * grid rows mirror the editor's rows by index. changed_ gathers whether something was altered.
 */
#include "ui/editors/setting/xsetting_lib_decl_dlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/controls/text_fit.h"
#include "ui/editors/setting/setting_co_edit.h"
#include "ui/logic/setting_decl_lists.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// The caption of an outcome decides its icon; a caption other than the two named here, such as
// "Warning", gets the warning icon.
long declIconOf(const wxString& caption) {
  if (caption == "Error") return wxICON_ERROR;
  if (caption == "Message") return wxICON_INFORMATION;
  return wxICON_WARNING;
}

std::wstring textOf(const wxTextCtrl* t) { return t->GetValue().ToStdWstring(); }

void fillChoice(wxChoice* choice, const std::vector<std::wstring>& entries, const std::wstring& selected) {
  choice->Clear();
  for (const std::wstring& e : entries) choice->Append(e);
  if (!selected.empty()) choice->SetStringSelection(selected);
}

std::wstring selectionOf(const wxChoice* choice) {
  return choice->GetSelection() == wxNOT_FOUND ? std::wstring() : choice->GetStringSelection().ToStdWstring();
}

bool confirmDelete(wxWindow* parent, const std::wstring& name) {
  return ShowMessageBox("Delete " + name + " ?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, parent) == wxOK;
}

// A member row's cells, in the list's column order.
std::vector<wxString> memberCells(const SettingLibEnumRow& r) { return {r.name, r.display, r.value}; }
// The order must match the columns each constructor hands to memberBox; setRow picks the overload
// by the editor's row type. The "v" marks a member that has a compile option.
std::vector<wxString> memberCells(const SettingLibStructRow& r) { return {r.type, r.name, r.compileOption ? "v" : ""}; }

}  // namespace

// ----- the base ------------------------------------------------------------------------------------

CXSettingLibPrototypeDlg::CXSettingLibPrototypeDlg(wxWindow* parent, int dialogId, const wxString& caption)
    : CAPDialog(parent, dialogId, caption) {}

// Starts the layout with the zone row these dialogs share. A subclass constructor calls it once,
// adds its rows to the returned grid, then calls endLayout, which finishes the sizer kept in top_.
wxFlexGridSizer* CXSettingLibPrototypeDlg::beginLayout() {
  top_ = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  zones_ = addChoice(grid, IDC_ZONE, "Library Zone *:");
  top_->Add(grid, 0, wxEXPAND | wxALL, 10);
  return grid;
}

// Adds the optional extra part and the buttons, then fits the window, so rows must be in the grid
// before this call. cancel_ is looked up by id and may be null, hence the checks where it is used.
void CXSettingLibPrototypeDlg::endLayout(wxSizer* extra) {
  if (extra != nullptr) top_->Add(extra, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  ok_ = AddOKCancel(top_, [this] { OnOK(); });
  cancel_ = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL));
  SetSizerAndFit(top_);
}

wxTextCtrl* CXSettingLibPrototypeDlg::addEdit(wxFlexGridSizer* grid, int id, const wxString& label, long style) {
  grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition,
                              wxSize(280, (style & wxTE_MULTILINE) ? 90 : -1), style);
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

wxChoice* CXSettingLibPrototypeDlg::addChoice(wxFlexGridSizer* grid, int id, const wxString& label) {
  grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* choice = new wxChoice(this, id, wxDefaultPosition, wxSize(280, -1));
  grid->Add(choice, 1, wxEXPAND);
  return choice;
}

// A typeId of 0 leaves out the type row, as the struct dialog does. The callback may use ok_
// although endLayout has not made it yet, because the handlers first run after the constructor has
// finished.
void CXSettingLibPrototypeDlg::addNameRows(wxFlexGridSizer* grid, int typeId, int nameId, int displayId,
                                           std::function<void()> edited) {
  if (typeId != 0) type_ = addChoice(grid, typeId, "Type *:");
  name_ = addEdit(grid, nameId, "Coding Name *:");
  display_ = addEdit(grid, displayId, "Display Name:");
  const auto onEdit = [edited](wxCommandEvent&) { edited(); };
  name_->Bind(wxEVT_TEXT, onEdit);
  display_->Bind(wxEVT_TEXT, onEdit);
  if (type_ != nullptr) type_->Bind(wxEVT_CHOICE, onEdit);
}

std::wstring CXSettingLibPrototypeDlg::selectedType() const { return selectionOf(type_); }

// Only stores the target; the controls are filled by DoModal. With add false, node names the
// existing declaration. The library is kept as a plain pointer, so it must outlive the dialog's
// run.
bool CXSettingLibPrototypeDlg::Init(std::uint32_t node, std::uint32_t zone, SettingLibrary* library, bool add) {
  node_ = node;
  zone_ = zone;
  library_ = library;
  add_ = add;
  return true;
}

bool CXSettingLibPrototypeDlg::CheckName(const std::wstring& oldName, const std::wstring& newName) {
  return library_ != nullptr && shown(library_->CheckName(add_, oldName, newName));
}

// Message and result are independent: a successful outcome may still carry a message to show, and
// a failed one without text fails silently.
bool CXSettingLibPrototypeDlg::shown(const SettingOutcome& out) {
  if (!out.message.empty()) ShowMessageBox(out.message, out.caption, wxOK | declIconOf(out.caption), this);
  return out.ok;
}

// A list position is taken as an index into Zones(), which holds because DoModal appends the zones
// in that order; they must not be reordered while the dialog is open. No selection gives 0.
std::uint32_t CXSettingLibPrototypeDlg::selectedZone() const {
  const int at = zones_->GetSelection();
  if (at == wxNOT_FOUND || library_ == nullptr) return 0;
  return library_->Zones()[static_cast<std::size_t>(at)].node;
}

// The common end of the OnOK handlers. A refusal shows its message and leaves the dialog open. The
// node is read after the editor's OK, and changed_ is only switched on here, so an earlier member
// change is not forgotten.
template <class Editor>
void CXSettingLibPrototypeDlg::accept(Editor& editor) {
  zone_ = selectedZone();
  if (!shown(editor.OK(zone_))) return;
  node_ = editor.GetNode();
  changed_ = changed_ || editor.changed;
  Finish(wxID_OK);
}

// Init must have supplied a library, otherwise the dialog counts as cancelled at once. The stored
// zone is found by its node: with zones 5, 8 and 9 and zone_ 8, the count is 1 when 8 comes up, so
// index 1 is selected. An unknown zone falls back to the first entry, an empty list to no
// selection.
int CXSettingLibPrototypeDlg::DoModal() {
  if (library_ == nullptr) return wxID_CANCEL;
  zones_->Clear();
  int selected = library_->Zones().empty() ? wxNOT_FOUND : 0;
  for (const SettingLibZone& z : library_->Zones()) {
    if (z.node == zone_) selected = static_cast<int>(zones_->GetCount());
    zones_->Append(z.name);
  }
  zones_->SetSelection(selected);
  // An existing declaration stays in its zone.
  zones_->Enable(add_);
  // Comes before changed_ is cleared, so filling the controls does not count as a change, and
  // before Layout, because it may show or hide Cancel.
  InitControls();
  changed_ = false;
  Layout();
  return CWSFrame::RunDialog(*this);
}

// ----- define --------------------------------------------------------------------------------------

CXSettingLibDefineDlg::CXSettingLibDefineDlg(wxWindow* parent) : CXSettingLibPrototypeDlg(parent, 237, "Define") {
  wxFlexGridSizer* grid = beginLayout();
  format_ = addChoice(grid, IDC_FORMAT, "Format:");
  id_ = addEdit(grid, IDC_ID, "ID *:");
  string_ = addEdit(grid, IDC_STRING, "String:");
  endLayout();
  const auto edited = [this](wxCommandEvent&) {
    ok_->Enable();
    changed_ = true;
  };
  id_->Bind(wxEVT_TEXT, edited);
  string_->Bind(wxEVT_TEXT, edited);
  format_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatChanged(); });
}

void CXSettingLibDefineDlg::InitControls() {
  editor_ = std::make_unique<SettingLibDefineEditor>(*library_, node_, add_);
  editor_->Open();
  fillChoice(format_, SettingLibDefineEditor::Formats(), editor_->format);
  id_->ChangeValue(editor_->id);
  string_->ChangeValue(editor_->text);
  ok_->Disable();
}

// The editor judges the new format. If it refuses, the list goes back to the format the editor
// holds, so the two agree again; typed text is left alone.
void CXSettingLibDefineDlg::OnFormatChanged() {
  if (!editor_) return;
  if (shown(editor_->ChangeFormat(selectionOf(format_)))) {
    ok_->Enable();
    changed_ = true;
  } else {
    format_->SetStringSelection(editor_->format);
  }
}

void CXSettingLibDefineDlg::OnOK() {
  if (!editor_) return;
  editor_->id = textOf(id_);
  editor_->text = textOf(string_);
  editor_->format = selectionOf(format_);
  accept(*editor_);
}

// ----- typedef -------------------------------------------------------------------------------------

CXSettingLibTypedefDlg::CXSettingLibTypedefDlg(wxWindow* parent) : CXSettingLibPrototypeDlg(parent, 236, "Typedef") {
  addNameRows(beginLayout(), IDC_TYPE, IDC_NAME, IDC_DISPLAY, [this] { ok_->Enable(); });
  endLayout();
}

void CXSettingLibTypedefDlg::InitControls() {
  editor_ = std::make_unique<SettingLibTypedefEditor>(*library_, node_, add_);
  editor_->Open();
  fillChoice(type_, editor_->types, editor_->type);
  // The type of an existing typedef is fixed, so its list is enabled only when adding.
  type_->Enable(add_);
  showNames(*editor_);
  ok_->Disable();
}

void CXSettingLibTypedefDlg::OnOK() {
  if (!editor_) return;
  takeNames(*editor_);
  accept(*editor_);
}

// ----- union ---------------------------------------------------------------------------------------

CXSettingLibUnionDlg::CXSettingLibUnionDlg(wxWindow* parent) : CXSettingLibPrototypeDlg(parent, 239, "Union") {
  // A union gets no fields of its own here, just the zone list and the buttons.
  beginLayout();
  endLayout();
}

// ----- the member list of enum and struct ---------------------------------------------------------

template <class Editor>
wxSizer* CXSettingLibMemberListDlg<Editor>::memberBox(int listId, int addId, int deleteId, int editId,
                                                      std::initializer_list<Column> columns) {
  members_ = new CSettingRowGrid(this, listId, wxSize(380, 150));
  for (const Column& c : columns) {
    members_->AppendColumn(c.title, c.format, WidthForText(members_, c.title, c.width));
  }
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Member(s)");
  box->Add(members_, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // A call through a member pointer is still virtual, so the Add and Edit buttons reach the enum
  // or struct version of the handler.
  const auto button = [&](int id, const wxString& label, void (CXSettingLibMemberListDlg::*handler)(), int gap) {
    auto* b = new wxButton(this, id, label);
    b->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
    buttons->Add(b, 0, wxRIGHT, gap);
  };
  button(addId, "Add", &CXSettingLibMemberListDlg::OnAddMember, 4);
  button(deleteId, "Delete", &CXSettingLibMemberListDlg::OnDeleteMember, 4);
  button(editId, "Edit", &CXSettingLibMemberListDlg::OnEditMember, 0);
  box->Add(buttons, 0, wxALL, 4);
  members_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEditMember(); });
  members_->Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) {
    if (!OnGridListDrop(e.draggedRow, e.targetRow)) e.Veto();
  });
  return box;
}

// A new editor is made on each run, so nothing from an earlier, cancelled run of the same dialog
// is carried over.
template <class Editor>
void CXSettingLibMemberListDlg<Editor>::openEditor() {
  editor_ = std::make_unique<Editor>(*library_, node_, add_);
  editor_->Open();
}

template <class Editor>
void CXSettingLibMemberListDlg<Editor>::setRow(int row) {
  const std::vector<wxString> cells = memberCells(editor_->rows[static_cast<std::size_t>(row)]);
  for (std::size_t c = 0; c < cells.size(); ++c) members_->SetItem(row, static_cast<int>(c), cells[c]);
}

// Each row is inserted empty and then filled by setRow, since SetItem needs an existing row. The
// clicked row is forgotten because its index may now mean another member; a caller that wants to
// keep it sets it again afterwards.
template <class Editor>
void CXSettingLibMemberListDlg<Editor>::fillRows() {
  members_->DeleteAllItems();
  members_->ResetClicked();
  for (std::size_t r = 0; r < editor_->rows.size(); ++r)
    setRow(static_cast<int>(members_->InsertItem(members_->GetItemCount(), wxString())));
}

// Works on the row last clicked, not on the selection, and ignores a row without a name. After a
// refusal the list stays as it is; after success fillRows clears the clicked row, so a second
// press of Delete needs a new click.
template <class Editor>
void CXSettingLibMemberListDlg<Editor>::OnDeleteMember() {
  const int row = members_->Clicked();
  if (!editor_ || row < 0 || row >= static_cast<int>(editor_->rows.size())) return;
  const std::wstring name = editor_->rows[static_cast<std::size_t>(row)].name;
  if (name.empty() || !confirmDelete(this, name)) return;
  if (!shown(editor_->DeleteMember(static_cast<std::size_t>(row)))) return;
  changed_ = changed_ || editor_->changed;
  fillRows();
}

// The editor moves its row first and only then does the grid follow, so a refusal leaves the grid
// unchanged. MoveRow puts a row dragged down one above the target; the two orders must keep
// matching, because later actions use the grid index in the editor's rows.
template <class Editor>
bool CXSettingLibMemberListDlg<Editor>::OnGridListDrop(int from, int to) {
  if (!editor_ || from < 0 || to < 0 || !editor_->Drop(static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
    return false;
  members_->MoveRow(from, to);
  changed_ = changed_ || editor_->changed;
  return true;
}

// The template's members are defined in this source file, so both uses are instantiated here,
// below the last definition; another editor type would need its own line.
template class CXSettingLibMemberListDlg<SettingLibEnumEditor>;
template class CXSettingLibMemberListDlg<SettingLibStructEditor>;

// ----- enum ----------------------------------------------------------------------------------------

CXSettingLibEnumDlg::CXSettingLibEnumDlg(wxWindow* parent) : CXSettingLibMemberListDlg(parent, 238, "Enum") {
  addNameRows(beginLayout(), IDC_TYPE, IDC_NAME, IDC_DISPLAY, [this] { changed_ = true; });
  endLayout(memberBox(IDC_MEMBERS, IDC_ADD, IDC_DELETE, IDC_EDIT,
                      {{"Name", wxLIST_FORMAT_LEFT, 150},
                       {"Display", wxLIST_FORMAT_LEFT, 150},
                       {"Value", wxLIST_FORMAT_LEFT, 50}}));
}

// OK is not greyed here: for an existing enum Cancel is hidden, so OK is the button that remains
// to end the dialog.
void CXSettingLibEnumDlg::InitControls() {
  openEditor();
  fillChoice(type_, SettingLibEnumEditor::Types(), editor_->type);
  showNames(*editor_);
  // Member changes of an existing enum reach the model at once.
  if (cancel_ != nullptr) cancel_->Show(add_);
  fillRows();
}

void CXSettingLibEnumDlg::OnAddMember() {
  if (!editor_) return;
  CXSettingLibEnumMemberDlg dlg(this);
  dlg.Init({}, {}, {}, editor_->RowNames(), add_);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  if (!shown(editor_->AddMember(dlg.name, dlg.value, dlg.display))) return;
  changed_ = changed_ || editor_->changed;
  fillRows();
}

void CXSettingLibEnumDlg::OnEditMember() {
  const int row = members_->Clicked();
  if (!editor_ || row < 0 || row >= static_cast<int>(editor_->rows.size())) return;
  const SettingLibEnumRow r = editor_->rows[static_cast<std::size_t>(row)];
  // A row without a name cannot be edited, nor, in an existing enum, one whose node is 0. While
  // adding, node 0 is accepted.
  if (r.name.empty() || (!add_ && r.node == 0)) return;
  CXSettingLibEnumMemberDlg dlg(this);
  dlg.Init(r.name, r.value, r.display, editor_->RowNames(), add_);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  // The result is not tested: the rows are refilled either way, so the list shows what the editor
  // now holds even after a refusal.
  shown(editor_->EditMember(static_cast<std::size_t>(row), dlg.name, dlg.value, dlg.display, dlg.IsChanged()));
  changed_ = changed_ || editor_->changed;
  fillRows();
  // fillRows forgot the clicked row; setting it again lets Edit or Delete act on the same member
  // without a new click.
  members_->SetClicked(row);
}

void CXSettingLibEnumDlg::OnOK() {
  if (!editor_) return;
  takeNames(*editor_);
  accept(*editor_);
}

CXSettingLibEnumMemberDlg::CXSettingLibEnumMemberDlg(wxWindow* parent) : CAPDialog(parent, 241, "Enum Member") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  const auto edit = [&](int id, const wxString& label) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* e = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    grid->Add(e, 1, wxEXPAND);
    e->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      changed_ = true;
      ok_->Enable();
    });
    return e;
  };
  nameEdit_ = edit(IDC_NAME, "Coding Name *:");
  valueEdit_ = edit(IDC_VALUE, "Value:");
  displayEdit_ = edit(IDC_DISPLAY, "Display Name:");
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
}

// Each call starts the dialog afresh. ChangeValue sends no text event, so changed_ stays false and
// OK stays greyed until the user types.
bool CXSettingLibEnumMemberDlg::Init(const std::wstring& n, const std::wstring& v, const std::wstring& d,
                                     std::vector<std::wstring> rowNames, bool) {
  name = n;
  value = v;
  display = d;
  rowNames_ = std::move(rowNames);
  nameEdit_->ChangeValue(n);
  valueEdit_->ChangeValue(v);
  displayEdit_->ChangeValue(d);
  changed_ = false;
  ok_->Disable();
  return true;
}

void CXSettingLibEnumMemberDlg::OnOK() {
  // name still holds the value given to Init, so the check gets both the old and the typed name.
  // The result fields are overwritten only after it passes; a refusal keeps the dialog open.
  const SettingOutcome out = settingLibCheckMember(rowNames_, name, textOf(nameEdit_), L"Name can not be empty!",
                                                   L"Name existed in this enum!");
  if (!out.ok) {
    ShowMessageBox(out.message, out.caption, wxOK | declIconOf(out.caption), this);
    return;
  }
  name = textOf(nameEdit_);
  value = textOf(valueEdit_);
  display = textOf(displayEdit_);
  Finish(wxID_OK);
}

// ----- struct --------------------------------------------------------------------------------------

CXSettingLibStructDlg::CXSettingLibStructDlg(wxWindow* parent) : CXSettingLibMemberListDlg(parent, 240, "Struct") {
  wxFlexGridSizer* grid = beginLayout();
  addNameRows(grid, 0, IDC_NAME, IDC_DISPLAY, [this] { changed_ = true; });
  grid->Add(new wxStaticText(this, wxID_ANY, "Compile Option:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  co_ = new wxTextCtrl(this, IDC_CO, wxEmptyString, wxDefaultPosition, wxSize(240, -1), wxTE_READONLY);
  row->Add(co_, 1, wxEXPAND);
  row->Add(new wxButton(this, IDC_CO_EDIT, "...", wxDefaultPosition, wxSize(30, -1)), 0, wxLEFT, 4);
  grid->Add(row, 1, wxEXPAND);
  endLayout(memberBox(IDC_MEMBERS, IDC_ADD, IDC_DELETE, IDC_EDIT,
                      {{"Type", wxLIST_FORMAT_LEFT, 150},
                       {"Name", wxLIST_FORMAT_LEFT, 125},
                       {"Compile Options", wxLIST_FORMAT_CENTRE, 100}}));
  FindWindow(IDC_CO_EDIT)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditCompileOptions(); });
  if (cancel_ != nullptr) {
    // Bound after AddOKCancel made the button. wxWidgets tries the handler bound last first, and
    // this one does not Skip, so OnCancel gets to call the editor's Cancel before the dialog ends.
    cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  }
}

void CXSettingLibStructDlg::InitControls() {
  openEditor();
  showNames(*editor_);
  co_->ChangeValue(SettingCompileConditionText(editor_->compileOptions));
  if (cancel_ != nullptr) cancel_->Show(add_);
  fillRows();
}

void CXSettingLibStructDlg::OnEditCompileOptions() {
  if (!editor_) return;
  // Works on a copy, so a cancelled or overlong edit leaves the editor's text as it was. The item
  // is offered under the name as typed now, even if not yet accepted.
  std::wstring text = editor_->compileOptions;
  if (!RunSettingCompileOptionEdit(this, textOf(name_), text) || text == editor_->compileOptions) return;
  editor_->compileOptions = text;
  co_->ChangeValue(SettingCompileConditionText(text));
  changed_ = true;
}

void CXSettingLibStructDlg::OnAddMember() {
  if (!editor_) return;
  CXSettingLibStructMemberDlg dlg(this, *library_);
  dlg.Init(0, nullptr, editor_->RowNames(), true);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>(settingLibMakeMemberRecord(dlg.Fields()));
  if (!shown(editor_->AddMember(*record))) return;
  changed_ = changed_ || editor_->changed;
  fillRows();
}

// Reads the member's record, lets the dialog edit it and builds a new record from the dialog's
// fields alone, so whatever should survive an edit needs a place in SettingLibMemberFields. Only
// the one row is redrawn, which keeps the clicked row and the selection.
void CXSettingLibStructDlg::OnEditMember() {
  const int row = members_->Clicked();
  if (!editor_ || row < 0) return;
  auto record = std::make_unique<_VKT_SETTING_DECLARATOR_NODEVALUE>();
  *record = {};
  if (!editor_->MemberRecord(static_cast<std::size_t>(row), *record)) return;
  CXSettingLibStructMemberDlg dlg(this, *library_);
  dlg.Init(editor_->rows[static_cast<std::size_t>(row)].node, record.get(), editor_->RowNames(), false);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  *record = settingLibMakeMemberRecord(dlg.Fields());
  if (!shown(editor_->EditMember(static_cast<std::size_t>(row), *record))) return;
  changed_ = changed_ || editor_->changed;
  setRow(row);
}

void CXSettingLibStructDlg::OnOK() {
  if (!editor_) return;
  takeNames(*editor_);
  accept(*editor_);
}

void CXSettingLibStructDlg::OnCancel() {
  if (editor_) editor_->Cancel();
  Finish(wxID_CANCEL);
}

// ----- struct member -------------------------------------------------------------------------------

CXSettingLibStructMemberDlg::CXSettingLibStructMemberDlg(wxWindow* parent, SettingLibrary& library)
    : CAPDialog(parent, 242, "Struct Member"), library_(library) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  const auto label = [&](const wxString& text) {
    grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  const auto edit = [&](int id, const wxString& text, long style = 0) {
    label(text);
    auto* e = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(240, -1), style);
    grid->Add(e, 1, wxEXPAND);
    e->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ok_->Enable(); });
    return e;
  };
  const auto choice = [&](int id, const wxString& text) {
    label(text);
    auto* c = new wxChoice(this, id, wxDefaultPosition, wxSize(240, -1));
    grid->Add(c, 1, wxEXPAND);
    return c;
  };
  type_ = choice(IDC_TYPE, "Type *:");
  name_ = edit(IDC_NAME, "Coding Name *:");
  display_ = edit(IDC_DISPLAY, "Display Name:");
  input_ = choice(IDC_INPUT, "Input Type:");
  param_ = choice(IDC_PARAM, "Input Param:");
  param_->Disable();
  label("Compile Option:");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  co_ = new wxTextCtrl(this, IDC_CO, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_READONLY);
  row->Add(co_, 1, wxEXPAND);
  row->Add(new wxButton(this, IDC_CO_EDIT, "...", wxDefaultPosition, wxSize(30, -1)), 0, wxLEFT, 4);
  grid->Add(row, 1, wxEXPAND);
  min_ = edit(IDC_MIN, "Min:", wxTE_READONLY);
  max_ = edit(IDC_MAX, "Max:", wxTE_READONLY);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  auto* array = new wxStaticBoxSizer(wxHORIZONTAL, this, "Array");
  array->Add(new wxStaticText(array->GetStaticBox(), wxID_ANY, "Dim 1:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  dim1_ = new wxTextCtrl(array->GetStaticBox(), IDC_DIM1, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
  array->Add(dim1_, 1, wxRIGHT, 10);
  array->Add(new wxStaticText(array->GetStaticBox(), wxID_ANY, "Dim 2:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  dim2_ = new wxTextCtrl(array->GetStaticBox(), IDC_DIM2, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
  array->Add(dim2_, 1);
  top->Add(array, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* flags = new wxBoxSizer(wxHORIZONTAL);
  const char* names[] = {"Static", "Const", "Pointer", "Macro"};
  for (int i = 0; i < 4; ++i) {
    // The ids run on from IDC_STATIC, and the order Static, Const, Pointer, Macro must be the same
    // here, in Init and in OnOK. The boxes are disabled, so they show the flags and pass them
    // through unchanged.
    flags_[i] = new wxCheckBox(this, IDC_STATIC + i, names[i]);
    flags_[i]->Disable();
    flags->Add(flags_[i], 0, wxRIGHT, 10);
  }
  top->Add(flags, 0, wxALL, 10);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  for (wxTextCtrl* d : {dim1_, dim2_}) d->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ok_->Enable(); });
  type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    OnTypeChanged();
    ok_->Enable();
  });
  input_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ok_->Enable(); });
  FindWindow(IDC_CO_EDIT)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditCompileOptions(); });
}

// An existing member fills the fields from its record and has its type locked; a new one starts
// with default fields, even if a record is given. Both lists are read again first, because the
// selections below depend on them.
bool CXSettingLibStructMemberDlg::Init(std::uint32_t, const _VKT_SETTING_DECLARATOR_NODEVALUE* record,
                                       std::vector<std::wstring> rowNames, bool add) {
  rowNames_ = std::move(rowNames);
  types_ = SettingTypeList(library_.Calls(), library_.Category());
  inputs_ = SettingInputTypeList(library_.Calls(), library_.Category());
  fillChoice(type_, types_, {});
  fillChoice(input_, inputs_, {});
  fields_ = record != nullptr && !add ? settingLibMemberFieldsOf(*record) : SettingLibMemberFields{};
  type_->Enable(add);
  if (!add) {
    type_->SetStringSelection(fields_.type);
    // inputType is an index into inputs_: with three entries, 0 to 2 are selected, while -1 or 3
    // selects nothing.
    input_->SetSelection(fields_.inputType >= 0 && fields_.inputType < static_cast<int>(inputs_.size())
                             ? fields_.inputType
                             : wxNOT_FOUND);
  }
  remembered_ = fields_.name;
  name_->ChangeValue(fields_.name);
  display_->ChangeValue(fields_.display);
  co_->ChangeValue(SettingCompileConditionText(fields_.compileOptions));
  min_->ChangeValue(fields_.minimum);
  max_->ChangeValue(fields_.maximum);
  dim1_->ChangeValue(fields_.dim1);
  dim2_->ChangeValue(fields_.dim2);
  if (!add) {
    // Of an existing member only the dimensions it already has can be edited, so a plain member
    // cannot become an array here.
    dim1_->Enable(!fields_.dim1.empty());
    dim2_->Enable(!fields_.dim2.empty());
  }
  const bool flags[] = {fields_.isStatic, fields_.isConst, fields_.isPointer, fields_.isMacro};
  for (int i = 0; i < 4; ++i) flags_[i]->SetValue(flags[i]);
  ok_->Disable();
  return true;
}

// Runs when the user picks a type, not while Init selects one, as SetStringSelection sends no
// event; that keeps a loaded member's dimensions and input type. It first enables the input list
// with nothing selected, then applies what settingLibTypeChanged decides from the type's list
// position.
void CXSettingLibStructMemberDlg::OnTypeChanged() {
  input_->Enable();
  input_->SetSelection(wxNOT_FOUND);
  const SettingLibTypeEffect e =
      settingLibTypeChanged(library_.Calls(), library_.Category(), types_, type_->GetSelection(), inputs_);
  if (e.clearDim1) dim1_->ChangeValue(wxEmptyString);
  if (e.clearDim2) dim2_->ChangeValue(wxEmptyString);
  dim1_->Enable(e.dim1Enabled);
  dim2_->Enable(e.dim2Enabled);
  input_->Enable(e.inputEnabled);
  if (e.inputSelection >= 0 && e.inputSelection < static_cast<int>(input_->GetCount()))
    input_->SetSelection(e.inputSelection);
}

void CXSettingLibStructMemberDlg::OnEditCompileOptions() {
  std::wstring text = fields_.compileOptions;
  if (!RunSettingCompileOptionEdit(this, textOf(name_), text) || text == fields_.compileOptions) return;
  // Stored at once rather than in OnOK, which starts from a copy of fields_ and so carries the
  // options along.
  fields_.compileOptions = text;
  co_->ChangeValue(SettingCompileConditionText(text));
  ok_->Enable();
}

void CXSettingLibStructMemberDlg::OnOK() {
  const auto fail = [this](const wxString& text, const wxString& caption) {
    ShowMessageBox(text, caption, wxOK | declIconOf(caption), this);
  };
  if (type_->GetSelection() == wxNOT_FOUND) return fail("Type can not be empty", "Warning");
  const SettingOutcome name =
      settingLibCheckMember(rowNames_, remembered_, textOf(name_), L"Name can not be empty", L"Name existed in this struct!");
  if (!name.ok) return fail(name.message, name.caption);
  // Filled as a copy and assigned only after the dimension check, so a refusal leaves fields_
  // untouched. No input type is stored as -1, which Init turns back into no selection.
  SettingLibMemberFields f = fields_;
  f.type = selectionOf(type_);
  f.name = textOf(name_);
  f.display = textOf(display_);
  f.inputType = input_->GetSelection();
  f.inputParam = selectionOf(param_);
  f.minimum = textOf(min_);
  f.maximum = textOf(max_);
  f.dim1 = textOf(dim1_);
  f.dim2 = textOf(dim2_);
  const std::wstring dims = SettingCheckDimensions(library_.Calls(), library_.Category(), f.dim1, f.dim2);
  if (!dims.empty()) return fail(dims, "Warning");
  f.isStatic = flags_[0]->GetValue();
  f.isConst = flags_[1]->GetValue();
  f.isPointer = flags_[2]->GetValue();
  f.isMacro = flags_[3]->GetValue();
  fields_ = f;
  remembered_ = f.name;
  Finish(wxID_OK);
}

// The caller owns the dialog and must call Init before DoModal. Kinds without a dialog give null,
// so the result has to be tested.
std::unique_ptr<CXSettingLibPrototypeDlg> MakeSettingLibDialog(wxWindow* parent, std::uint32_t kind) {
  switch (kind) {
    case VKT_SETTING_NODE_DEFINE: return std::make_unique<CXSettingLibDefineDlg>(parent);
    case VKT_SETTING_NODE_TYPEDEF: return std::make_unique<CXSettingLibTypedefDlg>(parent);
    case VKT_SETTING_NODE_STRUCT: return std::make_unique<CXSettingLibStructDlg>(parent);
    case VKT_SETTING_NODE_ENUM: return std::make_unique<CXSettingLibEnumDlg>(parent);
    case VKT_SETTING_NODE_UNION: return std::make_unique<CXSettingLibUnionDlg>(parent);
    default: return nullptr;
  }
}

}  // namespace vkt::ui
