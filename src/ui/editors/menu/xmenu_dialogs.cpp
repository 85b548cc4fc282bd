/*
 * Runs the menu dialogs over the solution's model. The node dialog checks its texts on OK and
 * keeps them as a record for the caller; its edit form takes the same path and then compares the
 * result with the texts it loaded. The soft-key list dialog works on its own copy of the rows,
 * hands one row at a time to the row editor, and writes the list to the model only on OK, so a
 * cancel leaves the model as it was.
 */
#include "ui/editors/menu/xmenu_dialogs.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/text.h"
#include "ui/controls/upper_case_entry.h"
#include "ui/logic/grid_logic.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

constexpr const wchar_t* kGlobalLang = L"\\Solution\\system\\global\\lang";
constexpr const wchar_t* kGlobalMenu = L"\\Solution\\system\\global\\menu";
// One below the 256 with which the name and value fields are read, which leaves room for a
// terminator.
constexpr std::size_t kSoftKeyChars = 255;

// Asked for anew at each use, so no dialog keeps a root pointer of its own.
CXResBase* modelRoot() { return Solution_rootNode(GetSolutionHandle()); }

// The style has no read-only flag, so a text that is not in the list can be typed as well. The
// entries are sorted by the box, whatever order they are added in.
wxComboBox* comboBox(wxWindow* parent, int id, long extra = 0) {
  return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(240, -1), 0, nullptr,
                        wxCB_DROPDOWN | wxCB_SORT | extra);
}

void fill(wxComboBox* box, const std::vector<std::wstring>& texts) {
  for (const std::wstring& t : texts) box->Append(t);
}

// Gathers the ids of both label lists, the common ones first. A list that cannot be read adds
// nothing, and the other one is still used.
std::vector<std::wstring> labelIds() {
  std::vector<std::wstring> ids;
  for (auto get : {&LangCate_getLabelCommonAll, &LangCate_getLabelNTAll}) {
    std::vector<_VKT_LANG_LABELINFO> labels;
    if (get(modelRoot(), kGlobalLang, labels) == VKT_SUCCESS) {
      for (const _VKT_LANG_LABELINFO& l : labels) ids.push_back(plat::fromField(l.id, 256));
    }
    // Freed after a failed read too. The ids were copied into strings before, so they outlive the
    // list.
    LangCate_freeLabelList(labels);
  }
  return ids;
}

// Whatever is not a text control is cast to a combo box without a check, so no other kind of
// window may be passed.
std::wstring value(const wxWindow* box) {
  if (const auto* t = dynamic_cast<const wxTextCtrl*>(box)) return t->GetValue().ToStdWstring();
  return static_cast<const wxComboBox*>(box)->GetValue().ToStdWstring();
}

}  // namespace

// ---- node dialog -------------------------------------------------------------------------------

CXMenuNewMenuDlg::CXMenuNewMenuDlg(wxWindow* parent, const MenuDocModel& doc, std::uint32_t node,
                                   const MenuNodeDlgOptions* options)
    : CAPDialog(parent, 174, "Create a new menu node"), doc_(doc), node_(node) {
  // Null options mean that both boxes are enabled and no AP is preset. The reference is used only
  // inside this constructor, so it may point to the local defaults.
  const MenuNodeDlgOptions defaults;
  const MenuNodeDlgOptions& o = options != nullptr ? *options : defaults;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  auto row = [this, grid](const char* label, wxWindow* box) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(box, 1, wxEXPAND);
  };
  menuId_ = new wxTextCtrl(this, IDC_MENU_ID, wxEmptyString, wxDefaultPosition, wxSize(240, -1), wxTE_READONLY);
  name_ = new wxTextCtrl(this, IDC_NAME);
  skl_ = comboBox(this, IDC_SKL);
  skm_ = comboBox(this, IDC_SKM);
  skr_ = comboBox(this, IDC_SKR);
  textId_ = comboBox(this, IDC_TEXT_ID, wxHSCROLL);
  ap_ = comboBox(this, IDC_AP);
  row("Menu ID:", menuId_);
  row("Name:", name_);
  row("Left SK:", skl_);
  row("Middle SK:", skm_);
  row("Right SK:", skr_);
  row("Text ID:", textId_);
  row("AP:", ap_);
  grid->AddGrowableCol(1);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);

  name_->Enable(o.nameEnabled);
  ap_->Enable(o.apEnabled);
  // A disabled AP box gets no list, as the user cannot pick from it; it can still show the preset
  // below.
  if (o.apEnabled) {
    std::vector<std::wstring> aps;
    MenuItem_getAPList(modelRoot(), doc_.NodePath(), aps);
    fill(ap_, aps);
  }
  if (!o.presetAp.empty()) ap_->ChangeValue(o.presetAp);
  fill(textId_, labelIds());
  std::vector<std::wstring> softKeys;
  MenuCate_getSKFunNameList(modelRoot(), kGlobalMenu, softKeys);
  for (wxComboBox* box : {skl_, skm_, skr_}) fill(box, softKeys);
  // ChangeValue sends no text event and the handlers are not bound yet, so the first id has to be
  // built by hand.
  UpdateMenuId(ap_->GetValue());

  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    UpdateMenuId(ap_->GetValue());
    // Keeps the end of a long id in view while the name is typed.
    menuId_->SetInsertionPointEnd();
  });
  ap_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateMenuId(ap_->GetValue()); });
  // A pick takes the AP text from the event, while typing takes it from the box; both rebuild the
  // id.
  ap_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { UpdateMenuId(e.GetString()); });
}

// Serves the combo boxes only: the ids of the two text controls, menu ID and name, give null.
wxComboBox* CXMenuNewMenuDlg::GetBox(int id) const {
  switch (id) {
    case IDC_SKL: return skl_;
    case IDC_SKM: return skm_;
    case IDC_SKR: return skr_;
    case IDC_TEXT_ID: return textId_;
    case IDC_AP: return ap_;
    default: return nullptr;
  }
}

// The id is never typed; it follows from the AP and the name, so whatever changes either of them
// must call this.
void CXMenuNewMenuDlg::UpdateMenuId(const wxString& apText) {
  menuId_->ChangeValue(MenuItem_makeLabelID(apText.ToStdWstring(), name_->GetValue().ToStdWstring()));
}

// The order must match the members of MenuNodeTexts, as nothing else ties a text to its field.
MenuNodeTexts CXMenuNewMenuDlg::Values() const {
  return {value(name_), value(skl_), value(skm_), value(skr_), value(textId_), value(ap_)};
}

void CXMenuNewMenuDlg::ShowValues(const MenuNodeTexts& v) {
  name_->ChangeValue(v.name);
  skl_->ChangeValue(v.skl);
  skm_->ChangeValue(v.skm);
  skr_->ChangeValue(v.skr);
  textId_->ChangeValue(v.textid);
  ap_->ChangeValue(v.ap);
  // The boxes were set without events, so the id would otherwise still belong to the former texts.
  UpdateMenuId(v.ap);
}

void CXMenuNewMenuDlg::OnOK() {
  // Stored before the check: after a refusal GetValues returns the refused texts, while GetRecord
  // still holds its former content.
  values_ = Values();
  const std::wstring path = doc_.NodePath();
  // StartValues is null when a node is created; the edit form passes the texts it opened with. The
  // id lookup runs against the model below this document's node path.
  const MenuNodeCheck check = CheckMenuNode(values_, StartValues(), [&path](const std::wstring& id) {
    return MenuItem_ExistedMenuAPNameID(modelRoot(), path, id);
  });
  if (!check.message.empty()) {
    ShowMessageBox(check.message, check.caption, wxOK, this);
    return;
  }
  record_ = values_.ToNewNode();
  Finish(wxID_OK);
}

CXMenuMenuDlg::CXMenuMenuDlg(wxWindow* parent, const MenuDocModel& doc, std::uint32_t node,
                             const MenuNodeDlgOptions* options)
    : CXMenuNewMenuDlg(parent, doc, node, options) {
  SetTitle("Menu Information");
  _VKT_MENU_NODEDATA data{};
  // The base constructor has already filled the boxes, so the node's texts replace a preset AP. If
  // the node cannot be read, the form shows the untouched start texts.
  if (doc_.GetNodeData(node_, data)) start_ = MenuNodeTexts::Of(data);
  ShowValues(start_);
}

void CXMenuMenuDlg::OnOK() {
  CXMenuNewMenuDlg::OnOK();
  // The base method returns without finishing when a check fails, so the finish code decides
  // whether the texts are compared at all.
  if (GetFinishCode() == wxID_OK) changed_ = !(values_ == start_);
}

// ---- Menu Setting ------------------------------------------------------------------------------

CXMenuSettingDlg::CXMenuSettingDlg(wxWindow* parent, const std::wstring& categoryPath)
    : CAPDialog(parent, 180, "Menu Setting"), path_(categoryPath) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Softkey ID Setting:");
  list_ = new CGridList(group->GetStaticBox(), IDC_LIST, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  list_->SetMinSize(wxSize(300, 220));
  list_->EnableRowDrag(true);
  list_->AppendColumn("Name", wxLIST_FORMAT_LEFT, 160);
  list_->AppendColumn("Value", wxLIST_FORMAT_LEFT, 120);
  group->Add(list_, 1, wxEXPAND | wxALL, 4);
  auto* side = new wxBoxSizer(wxVERTICAL);
  for (const auto& [id, label] : {std::pair{IDC_ADD_BEFORE, "Add Before"}, std::pair{IDC_ADD_AFTER, "Add After"},
                                  std::pair{IDC_DELETE, "Delete"}, std::pair{IDC_EDIT, "Edit"}}) {
    side->Add(new wxButton(group->GetStaticBox(), id, label), 0, wxEXPAND | wxALL, 3);
  }
  group->Add(side, 0, wxALL, 4);
  top->Add(group, 1, wxEXPAND | wxALL, 8);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  // OK stays disabled until an add, edit, delete or drop has gone through, so merely looking at
  // the list writes nothing.
  ok_->Disable();
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(false); }, IDC_ADD_BEFORE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(true); }, IDC_ADD_AFTER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, IDC_DELETE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, IDC_EDIT);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); });
  // Bound to the static box because that is the list's parent; the button clicks above are command
  // events and travel up to the dialog.
  group->GetStaticBox()->Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) { OnDrop(e.draggedRow, e.targetRow); });

  std::vector<_VKT_MENU_SKINFO> entries;
  MenuCate_getSKFunList(modelRoot(), path_, entries);
  for (const _VKT_MENU_SKINFO& e : entries) rows_.push_back({plat::fromField(e.name, 256), plat::fromField(e.value, 256)});
  showRows(-1);
}

// Turns any position outside the rows into -1, which the callers treat as no current row.
int CXMenuSettingDlg::currentRow() const {
  const int row = list_->GetCurCell();
  return row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

// Rebuilds the list from the rows, so that a list position is also the index into the vector;
// currentRow relies on that. With -1 nothing is selected.
void CXMenuSettingDlg::showRows(int select) {
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const long at = list_->InsertItem(static_cast<long>(i), rows_[i].name);
    list_->SetItem(at, 1, rows_[i].value);
  }
  if (select >= 0 && select < list_->GetItemCount()) {
    list_->SetItemState(select, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->HandleLeftDown(select, 0, true, true);
  }
}

// The names include that of the row being edited, which is why the editor remembers the name it
// was opened with. The row is written only on OK.
bool CXMenuSettingDlg::editRow(SoftKeyRow& row) {
  std::vector<std::wstring> names;
  for (const SoftKeyRow& r : rows_) names.push_back(r.name);
  CXMenuSKEditDlg dlg(row, names, this);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return false;
  row = dlg.GetEntry();
  return true;
}

void CXMenuSettingDlg::OnAdd(bool after) {
  const int current = currentRow();
  // A row with an empty name is left alone: add, edit and delete all return at once while it is
  // the current one.
  if (current >= 0 && rows_[static_cast<std::size_t>(current)].name.empty()) return;
  SoftKeyRow row;
  if (!editRow(row)) return;
  // The current row may be -1 here, when none is chosen. The result must lie between 0 and the row
  // count, since the insert below does not check it.
  const int at = SoftKeyInsertAt(after, current, static_cast<int>(rows_.size()));
  rows_.insert(rows_.begin() + at, row);
  showRows(at);
  ok_->Enable();
}

void CXMenuSettingDlg::OnEdit() {
  const int current = currentRow();
  if (current < 0 || rows_[static_cast<std::size_t>(current)].name.empty()) return;
  // Edits a copy, so a cancel leaves the row unchanged. Confirming the editor enables OK even if
  // the texts stayed the same.
  SoftKeyRow row = rows_[static_cast<std::size_t>(current)];
  row.name = plat::cutUtf16(row.name, kSoftKeyChars);
  row.value = plat::cutUtf16(row.value, kSoftKeyChars);
  if (!editRow(row)) return;
  rows_[static_cast<std::size_t>(current)] = row;
  showRows(current);
  ok_->Enable();
}

void CXMenuSettingDlg::OnDelete() {
  const int current = currentRow();
  if (current < 0 || rows_[static_cast<std::size_t>(current)].name.empty()) return;
  if (ShowMessageBox("Are you sure?", "Confirm", wxOK | wxCANCEL, this) != wxOK) return;
  rows_.erase(rows_.begin() + current);
  // Nothing is selected afterwards, so the row that moved up is not picked in place of the deleted
  // one.
  showRows(-1);
  ok_->Enable();
}

void CXMenuSettingDlg::OnDrop(int draggedRow, int targetRow) {
  const int n = static_cast<int>(rows_.size());
  // A target equal to the row count is valid and means behind the last row, whereas the dragged
  // row must exist.
  if (draggedRow < 0 || draggedRow >= n || targetRow < 0 || targetRow > n || draggedRow == targetRow) return;
  moveDraggedRow(rows_, draggedRow, targetRow);
  // The target counts the rows before the dragged one is taken out. Row 1 dropped at 4 is
  // therefore selected at 3, while row 4 dropped at 1 is selected at 1.
  showRows(targetRow > draggedRow ? targetRow - 1 : targetRow);
  ok_->Enable();
}

void CXMenuSettingDlg::OnOK() {
  // A refusal returns before the solution is marked as modified, and the rows stay for another
  // try.
  if (MenuCate_setSKFunList(modelRoot(), path_, SoftKeyEntries(rows_)) != VKT_SUCCESS) {
    ShowMessageBox("Failed to save the softkey list!", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  // The list lives in the category file, which only a solution save writes:
  // the exit asks for it.
  Solution_setModified(1);
  Finish(wxID_OK);
}

// ---- Softkey Editor ----------------------------------------------------------------------------

CXMenuSKEditDlg::CXMenuSKEditDlg(const SoftKeyRow& entry, const std::vector<std::wstring>& rowNames,
                                 wxWindow* parent)
    : CAPDialog(parent, 181, "Softkey Editor"), entry_(entry), openedWith_(entry.name), rowNames_(rowNames) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  name_ = new wxTextCtrl(this, IDC_NAME, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  // Typed letters become capitals where they are typed (the toolkit's own
  // upper-case style put each typed character before the previous ones).
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { KeepUpperCase(*name_); });
  value_ = new wxTextCtrl(this, IDC_VALUE, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  grid->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(name_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Value:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(value_, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  // Set without a text event, so opening a row does not turn the small letters of a stored name
  // into capitals.
  name_->ChangeValue(entry_.name);
  value_->ChangeValue(entry_.value);
}

void CXMenuSKEditDlg::OnOK() {
  // Cut before the name check, so two names that share their first 255 units and differ only later
  // count as the same.
  const std::wstring name = plat::cutUtf16(name_->GetValue().ToStdWstring(), kSoftKeyChars);
  const std::wstring value = plat::cutUtf16(value_->GetValue().ToStdWstring(), kSoftKeyChars);
  if (SoftKeyNameTaken(rowNames_, name, openedWith_)) {
    ShowMessageBox("Existed Name!", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  // Reached only with an accepted name; until then GetEntry returns the row as it was handed in.
  entry_ = {name, value};
  Finish(wxID_OK);
}

}  // namespace vkt::ui
