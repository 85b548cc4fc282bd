/*
 * Mirrors the rows of a rule model in a tree list and turns clicks, menu commands, drops and find
 * requests into model calls. Two maps tie model row numbers to tree items. An edit goes to the
 * model or a dialog first; then rebuild() replaces the items and both maps, and setModified()
 * enables Save. Open() must run after construction, since it loads the model and creates the find
 * dialog. Edits stay pending until OnSave() or the question in OnClose() stores them; answering No
 * there reloads the model instead.
 */
#include "ui/editors/setting/xsetting_rule_dlg.h"

#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text.h"
#include "ui/controls/popup_menu.h"
#include "ui/controls/small_screen_fit.h"
#include "ui/controls/text_fit.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/logic/setting_decl_lists.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// Runs `body` as the worker of a modal progress window with a spinning bar
// and no Cancel; true when it succeeded.
bool runSpinning(wxWindow* parent, const wxString& title, const std::function<bool()>& body) {
  ProgressParam param;
  param.title = title.ToStdWstring();
  param.hideCancel = true;
  param.spin = true;
  CProgressWindow win(parent, param, [&body](ProgressThreadParam* p) {
    // The result goes out twice: postDone() hands the window 1 or 0, and the return value is 0 for
    // success and -1 for failure. The caller's body is captured by reference, so it has to outlive
    // ShowModal() below.
    const bool ok = body();
    if (p != nullptr && p->progress != nullptr) p->progress->postDone(ok ? 1 : 0);
    return ok ? 0 : -1;
  });
  return win.ShowModal() == 0;
}

// The eight row images (16 pixels), numbered by row kind: 0 root, 1 folder,
// 3 data item, 5 element folder, 6 element, 7 scalar item.
wxImageList* makeRowImages() {
  // The position in this table is the image number, because addItems() passes the row kind
  // straight on as the image index. Kinds 2 and 4 are not listed above, yet their grey entries
  // must stay or the later kinds would show the wrong colour.
  static const wxColour colours[8] = {
      wxColour(40, 90, 160), wxColour(230, 190, 60), wxColour(150, 150, 150), wxColour(60, 150, 80),
      wxColour(150, 150, 150), wxColour(210, 160, 90), wxColour(120, 120, 200), wxColour(70, 170, 170),
  };
  auto* list = new wxImageList(16, 16, true, 8);
  for (const wxColour& c : colours) {
    wxBitmap bmp(16, 16);
    {
      // The inner scope ends the memory DC before the bitmap is added: a bitmap still selected
      // into a DC should not be used elsewhere.
      wxMemoryDC dc(bmp);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetBrush(wxBrush(c));
      dc.SetPen(wxPen(c.ChangeLightness(70)));
      dc.DrawRoundedRectangle(2, 3, 12, 10, 2);
    }
    list->Add(bmp);
  }
  return list;
}

int confirmYesNo(wxWindow* parent, const wxString& text) {
  return ShowMessageBox(text, "Confirm", wxYES_NO | wxICON_QUESTION, parent);
}

// Some failed outcomes carry no message, and those show nothing. The icon follows the caption:
// exactly "Error" gets the error icon, every other caption the warning icon.
void warnRule(wxWindow* parent, const std::wstring& text, const std::wstring& caption = L"Warning") {
  if (text.empty()) return;
  ShowMessageBox(text, caption, wxOK | (caption == L"Error" ? wxICON_ERROR : wxICON_WARNING), parent);
}

}  // namespace

// Builds the window only; no row is read before Open(). The zone choice and the Head Code and Tail
// Code buttons are created in engineer mode alone, so code using them tests zones_ for null first.
CXSettingRuleExDlg::CXSettingRuleExDlg(const std::wstring& category, bool engineer)
    : CXSettingTreeEditorDlg(nullptr, engineer ? 209 : 107, engineer ? "Setting - Engineer Mode" : "Setting - Client Mode"),
      model_(GetSettingCalls(), category, engineer) {
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
  auto* top = new wxBoxSizer(wxVERTICAL);
  if (engineer) {
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(new wxStaticText(this, wxID_ANY, "Data Zone:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    zones_ = new wxChoice(this, IDC_DATA_ZONE, wxDefaultPosition, wxSize(200, -1));
    bar->Add(zones_, 0, wxALL, 4);
    head_ = new wxButton(this, IDC_HEAD_CODE, "Head Code");
    tail_ = new wxButton(this, IDC_TAIL_CODE, "Tail Code");
    bar->Add(head_, 0, wxALL, 4);
    bar->Add(tail_, 0, wxALL, 4);
    top->Add(bar, 0);
    head_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHeadTailCode(true); });
    tail_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHeadTailCode(false); });
  }
  emptyNote_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  emptyNote_->Hide();
  top->Add(emptyNote_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  tree_ = new CCusTreeListCtrl(this, IDC_TREE, wxTL_SINGLE);
  images_ = makeRowImages();
  // The tree takes ownership of the image list here, so images_ must not be deleted by this class.
  tree_->AssignImageList(images_);
  if (engineer) {
    // The order of these columns is the numbering used with the model's Cell() and
    // DefaultColumn(). A column added or moved here has to be added or moved in the model too, as
    // addItems() fills as many columns as the model counts.
    const struct {
      const char* title;
      int width;
      wxAlignment align;
    } columns[] = {{"Tree", 240, wxALIGN_LEFT},  {"Type", 60, wxALIGN_LEFT},    {"Name", 60, wxALIGN_LEFT},
                   {"Display", 60, wxALIGN_LEFT}, {"Visible", 40, wxALIGN_LEFT}, {"Value", 150, wxALIGN_LEFT},
                   {"Value (Client Default)", 150, wxALIGN_LEFT}, {"Compile options", 100, wxALIGN_CENTER}};
    // A column is never narrower than its header.
    for (const auto& c : columns) tree_->AppendColumn(c.title, WidthForText(tree_, c.title, c.width), c.align);
  } else {
    tree_->AppendColumn("Name", 400);
    tree_->AppendColumn("Value", 440);
  }
  top->Add(tree_, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  reset_ = new wxButton(this, IDC_RESET, engineer ? "Export Value (Default to Client)" : "Reset");
  save_ = new wxButton(this, IDC_SAVE, "Save");
  auto* close = new wxButton(this, wxID_CANCEL, "Close");
  buttons->Add(reset_, 0, wxALL, 4);
  buttons->AddStretchSpacer();
  buttons->Add(save_, 0, wxALL, 4);
  buttons->Add(close, 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  // Client mode keeps the button hidden and disabled instead of leaving it out, so the pointer is
  // valid in both modes and Open() can disable it without a test.
  if (!engineer) {
    reset_->Hide();
    reset_->Disable();
  }
  SetSizer(top);
  SetSize(FromDIP(wxSize(engineer ? 960 : 880, 600)));
  KeepWithinScreen(this);

  reset_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetOrExport(); });
  save_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); });
  // The built-in Escape handling would end the dialog without the question about unsaved edits. It
  // is switched off, and the key hook below sends Escape to OnClose() instead.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) {
      OnClose();
      return;
    }
    e.Skip();
  });
  // The event is not skipped, so the window stays open when OnClose() returns false.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
  // The clicked row is selected first because OnCommand() later works on the selected row, not on
  // the row the menu was opened over.
  tree_->Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, [this](wxTreeListEvent& e) {
    SelectRow(RowOf(e.GetItem()));
    OnRightClick(RowOf(e.GetItem()));
  });
  tree_->Bind(wxEVT_TREELIST_ITEM_ACTIVATED, [this](wxTreeListEvent& e) {
    // The activation carries no column: a double-click edits the cell under
    // the pointer (the value or the client default), a key the column last
    // double-clicked.
    const int column = ColumnAt(e.GetItem(), wxGetMousePosition());
    OnDblClk(RowOf(e.GetItem()), column >= 0 ? column : lastColumn_);
  });
  tree_->Bind(wxEVT_TREELIST_SELECTION_CHANGED, [this](wxTreeListEvent&) { OnSelectionChanged(); });
  // After an accepted drop that changed something the tree has been rebuilt, so the event's two
  // items are no longer valid when OnDrop() returns. Use them before the call only.
  Bind(EVT_TREELIST_DROP, [this](TreeListEvent& e) {
    if (!OnDrop(RowOf(e.dragged), RowOf(e.target))) e.Veto();
  });
  Bind(EVT_TREELIST_FIND, [this](TreeListEvent&) { ShowFind(); });
  // The popup's commands, forwarded by the list it shows on.
  for (int command : CCusTreeListCtrl::kForwardedCommands) {
    // The command number is captured by value, since the handler outlives the loop variable.
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { OnCommand(command); }, command);
  }
  // The find dialog does no searching itself. It sends this event to its parent, which is this
  // window.
  Bind(EVT_SETTINGFIND_SEARCH, [this](SettingFindEvent& e) { OnFindRequest(e.next, e.condition); });
}

// Works in order of dependence: the model, the tree, the zone list, then the find dialog, whose
// zone names come from the loaded model. Each call creates a new find dialog, so call it once per
// editor.
bool CXSettingRuleExDlg::Open() {
  SettingRuleModel& model = model_;
  const bool ok = runSpinning(this, "Loading setting...", [&model] { return model.Load(); });
  rebuild();
  if (ok) {
    model_.modified = false;
    save_->Disable();
  }
  if (zones_ != nullptr) {
    zones_->Clear();
    for (const std::wstring& name : model_.ZoneNames()) zones_->Append(name);
    if (!model_.Editable()) {
      head_->Disable();
      tail_->Disable();
    }
  }
  // A customize project only reads the global data.
  if (!model_.Editable()) {
    reset_->Disable();
    save_->Disable();
  }
  find_ = new CXSettingRuleFindDlg(this, model_.ZoneNames(), SettingTypeList(GetSettingCalls(), model_.Category()));
  // An empty tree says why rather than leaving the user to guess.
  bool values = false;
  // Only data, element and scalar rows count as values, and the first one ends the loop. A root
  // with two folders and nothing else therefore still gets the explanation below.
  for (std::size_t row = 0; row < model_.RowCount() && !values; ++row) {
    const int kind = model_.Row(static_cast<int>(row)).kind;
    values = kind == SRK_DATA || kind == SRK_ELEMENT || kind == SRK_SCALAR;
  }
  wxString why;
  if (!ok) {
    why = "The setting data could not be read completely; the tree shows what was read.";
  } else if (!values) {
    why = model_.Engineer() ? "This setting category holds no data yet."
                            : "No value of this setting category is marked Visible for the client: Engineer Mode "
                              "marks the values a client may see and change.";
  }
  emptyNote_->SetLabel(why);
  emptyNote_->Show(!why.empty());
  // Showing or hiding the note does not move the controls around it. The new layout gives it its
  // space or hands that space back to the tree.
  Layout();
  return ok;
}

// ----- rows -----

void CXSettingRuleExDlg::addItems(int row, const wxTreeListItem& parent) {
  // Works depth first: the item is entered in both maps, then its children are added under it, and
  // it is expanded last, when there are children to show.
  const SettingRuleRow& r = model_.Row(row);
  const wxTreeListItem item = tree_->AppendItem(parent, r.text, r.kind, r.kind);
  rowOfItem_[item.GetID()] = row;
  itemOfRow_[row] = item;
  // Starts at 1 because column 0 already got its text from AppendItem().
  for (int column = 1; column < model_.ColumnCount(); ++column) tree_->SetItemText(item, column, model_.Cell(row, column));
  for (int c : r.children) addItems(c, item);
  if (r.expanded) tree_->Expand(item);
}

// Selection and open branches are read off the old items before those are deleted, and kept as row
// numbers. Row numbers outlast the rebuild while tree items do not, so callers must hold on to
// rows, never to a wxTreeListItem. Rows removed by the change are skipped through Alive().
void CXSettingRuleExDlg::rebuild() {
  const int selected = SelectedRow();
  // What the user opened stays open.
  for (const auto& [row, item] : itemOfRow_) {
    if (model_.Alive(row) && tree_->IsExpanded(item)) model_.SetExpanded(row, true);
  }
  tree_->Freeze();
  tree_->DeleteAllItems();
  rowOfItem_.clear();
  itemOfRow_.clear();
  // Row 0 is the model's root. It becomes a visible item below the tree control's own hidden root.
  addItems(0, tree_->GetRootItem());
  tree_->Thaw();
  if (model_.Alive(selected)) SelectRow(selected);
}

// Looks the item up by its ID pointer, which is good only until the next rebuild(). An invalid
// item is turned away first, so SelectedRow() gives -1 when nothing is selected.
int CXSettingRuleExDlg::RowOf(const wxTreeListItem& item) const {
  if (!item.IsOk()) return -1;
  const auto it = rowOfItem_.find(item.GetID());
  return it == rowOfItem_.end() ? -1 : it->second;
}

wxTreeListItem CXSettingRuleExDlg::ItemOf(int row) const {
  const auto it = itemOfRow_.find(row);
  return it == itemOfRow_.end() ? wxTreeListItem() : it->second;
}

int CXSettingRuleExDlg::SelectedRow() const {
  const wxTreeListItem item = tree_->GetSelection();
  return RowOf(item);
}

// Opens the ancestors from the parent upwards, stopping before the hidden root, so the row is not
// left inside a closed branch. OnSelectionChanged() is called directly so that the zone choice
// follows without relying on an event from the list. A row without an item is ignored.
void CXSettingRuleExDlg::SelectRow(int row) {
  const wxTreeListItem item = ItemOf(row);
  if (!item.IsOk()) return;
  for (wxTreeListItem p = tree_->GetItemParent(item); p.IsOk() && p != tree_->GetRootItem(); p = tree_->GetItemParent(p)) {
    tree_->Expand(p);
  }
  tree_->Select(item);
  tree_->EnsureVisible(item);
  OnSelectionChanged();
}

void CXSettingRuleExDlg::setModified() {
  model_.modified = true;
  // Save follows Editable(), so marking a change cannot enable it in a project that only reads the
  // data.
  save_->Enable(model_.Editable());
}

// Makes the zone choice follow the selected row, comparing names without regard to case. A row
// without a record, or with a zone not in the list, clears the choice; Head Code and Tail Code
// then ask for a zone until one is picked.
void CXSettingRuleExDlg::OnSelectionChanged() {
  if (zones_ == nullptr) return;
  const _VKT_SETTING_CLIENTINFO* rec = model_.RecordOf(SelectedRow());
  const std::wstring name = rec != nullptr ? SettingRuleModel::ZoneName(rec->dataZone) : std::wstring();
  for (unsigned i = 0; i < zones_->GetCount(); ++i) {
    if (!name.empty() && plat::foldCase(zones_->GetString(i).ToStdWstring()) == plat::foldCase(name)) {
      zones_->SetSelection(static_cast<int>(i));
      return;
    }
  }
  zones_->SetSelection(wxNOT_FOUND);
}

// ----- commands -----

void CXSettingRuleExDlg::OnRightClick(int row) {
  // Cleared before the tests, so a refused right click does not leave the commands of an earlier
  // menu in LastPopup().
  lastPopup_.clear();
  if (!model_.Editable() || !model_.Alive(row)) return;
  lastPopup_ = SettingRulePopup(model_.Engineer(), model_.Row(row).kind);
  if (lastPopup_.empty()) return;
  static const std::map<int, const char*> labels = {
      {SRC_ADD_FOLDER, "Add Sub Folder"},   {SRC_DELETE_FOLDER, "Delete Folder"},
      {SRC_EDIT_FOLDER, "Edit Folder"},     {SRC_ADD_DATA, "Add Data"},
      {SRC_DELETE_DATA, "Delete Data"},     {SRC_EDIT_DATA, "Edit Data"},
      {SRC_EDIT_VALUE, "Edit Value"},       {SRC_EDIT_DEFAULT, "Edit Value (Client Default)"},
      {SRC_INPUT_TYPE, "Input Type"},
  };
  if (!IsShownOnScreen()) return;  // a test reads LastPopup instead
  wxMenu menu;
  for (int id : lastPopup_) {
    if (id == 0) {
      menu.AppendSeparator();
    } else {
      // at() throws for a number missing from the table, so a command added to SettingRulePopup()
      // needs a label here as well.
      AppendCommand(menu, id, labels.at(id));
    }
  }
  ShowPopupMenu(tree_, menu);
}

// The hit test needs client coordinates of the inner data view. Comparing the IDs rejects a
// pointer resting on another row, as can happen when a key activates the item. The result is the
// model column, not the position on screen, so it holds when the user has reordered the columns.
int CXSettingRuleExDlg::ColumnAt(const wxTreeListItem& item, const wxPoint& screen) const {
  wxDataViewCtrl* view = tree_->GetDataView();
  wxDataViewItem hit;
  wxDataViewColumn* column = nullptr;
  view->HitTest(view->ScreenToClient(screen), hit, column);
  if (column == nullptr || !item.IsOk() || hit.GetID() != item.GetID()) return -1;
  return static_cast<int>(column->GetModelColumn());
}

void CXSettingRuleExDlg::OnDblClk(int row, int column) {
  if (!model_.Editable() || !model_.Alive(row)) return;
  // Kept for later activations by key. It starts at 0, so a key pressed before any double-click
  // edits the plain value.
  lastColumn_ = column;
  EditValue(row, model_.Engineer() && column == model_.DefaultColumn());
}

// Mode and row kind are tested again here although the popup already chose by them, because the
// commands are bound to the window and can arrive without a popup.
void CXSettingRuleExDlg::OnCommand(int command) {
  if (!model_.Editable()) return;
  const int row = SelectedRow();
  if (!model_.Alive(row)) return;
  const int kind = model_.Row(row).kind;
  switch (command) {
    case SRC_ADD_FOLDER:
    case SRC_DELETE_FOLDER:
    case SRC_EDIT_FOLDER:
      if (model_.Engineer()) folderCommand(command, row);
      return;
    case SRC_ADD_DATA:
      if (model_.Engineer() && (kind == SRK_FOLDER || kind == SRK_DATA || kind == SRK_SCALAR)) addData(row);
      return;
    case SRC_DELETE_DATA: {
      if (!model_.Engineer() || (kind != SRK_DATA && kind != SRK_SCALAR) || model_.RecordOf(row) == nullptr) return;
      if (ShowMessageBox(model_.DeleteQuestion(row), "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) {
        return;
      }
      // A refused deletion leaves the tree and the modified flag as they are; only a successful
      // one redraws and enables Save.
      const SettingOutcome out = model_.DeleteData(row);
      if (!out.ok) {
        warnRule(this, out.message, out.caption);
        return;
      }
      rebuild();
      setModified();
      return;
    }
    case SRC_EDIT_DATA:
      if (model_.Engineer() && (kind == SRK_DATA || kind == SRK_SCALAR)) editData(row);
      return;
    case SRC_EDIT_VALUE: EditValue(row, false); return;
    case SRC_EDIT_DEFAULT:
      if (model_.Engineer()) EditValue(row, true);
      return;
    case SRC_INPUT_TYPE: {
      const _VKT_SETTING_CLIENTINFO* rec = model_.RecordOf(row);
      if (!model_.Engineer() || rec == nullptr) return;
      XSettingInputCfgDlg dlg(this);
      dlg.SetNode(rec->nodeId, rec->dataZone);
      dlg.Open();
      if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
      model_.AfterInputType(row);
      rebuild();
      setModified();
      return;
    }
    default: return;
  }
}

// Only element and scalar rows can be edited here; a double-click on a folder ends at the first
// test. The kind is set to -1 for a dead row so that Row() is not asked about it. The value type
// picks the dialog, and a type without one does nothing.
void CXSettingRuleExDlg::EditValue(int row, bool clientDefault) {
  const _VKT_SETTING_CLIENTINFO* rec = model_.RecordOf(row);
  const int kind = model_.Alive(row) ? model_.Row(row).kind : -1;
  if (rec == nullptr || (kind != SRK_ELEMENT && kind != SRK_SCALAR)) return;
  std::unique_ptr<CXSettingValueNodeDlg> dlg = CXSettingValueNodeDlg::Create(this, rec->valueType);
  if (!dlg || !dlg->SetNode(rec->nodeId, rec->declaratorId, rec->dataZone, model_.Engineer(), clientDefault)) return;
  if (dlg->DoModal() != wxID_OK) return;
  VKT_SETTING_VALUE_DATA data{};
  dlg->GetValueData(data);
  // The value comes out of a fixed character field, so its size of 1024 is passed as the reading
  // limit.
  model_.AfterValueEdit(row, clientDefault, plat::fromField(data.value, 1024));
  rebuild();
  setModified();
}

// Delete and Edit insist on a folder row, while Add puts no condition on the kind. Delete asks
// nothing beforehand but goes through only when the model finds the folder empty.
void CXSettingRuleExDlg::folderCommand(int command, int row) {
  if (command == SRC_DELETE_FOLDER) {
    if (model_.Row(row).kind != SRK_FOLDER) return;
    if (!model_.DeleteFolder(row)) {
      warnRule(this, L"The folder is not empty!");
      return;
    }
    rebuild();
    setModified();
    return;
  }
  if (command == SRC_EDIT_FOLDER && model_.Row(row).kind != SRK_FOLDER) return;
  wxString name;
  CInputDlg input(this, "Folder Editor", command == SRC_EDIT_FOLDER ? wxString(model_.Row(row).text) : wxString(),
                  &name, 512, false, false, true);
  // The input dialog writes into name through the pointer. An empty name is treated like Cancel.
  if (CWSFrame::RunDialog(input) != wxID_OK || name.empty()) return;
  // The row to select after the rebuild: the edited folder itself, or the new one once
  // AddSubFolder() has returned its number.
  int shown = row;
  if (command == SRC_ADD_FOLDER) {
    shown = model_.AddSubFolder(row, name.ToStdWstring());
  } else {
    model_.EditFolder(row, name.ToStdWstring());
  }
  rebuild();
  SelectRow(shown);
  setModified();
}

// The group path of the clicked row is set before the wizard runs, since the wizard only displays
// it. The wizard hands the zone back as a name, and ZonePathOf() turns that into the path
// AddData() takes.
void CXSettingRuleExDlg::addData(int row) {
  SettingWizardFields fields;
  if (model_.Row(row).kind != SRK_FOLDER && model_.RecordOf(row) == nullptr) return;
  fields.groupId = model_.GroupPathOf(row);
  if (!RunAddDataWizard(model_.Category(), model_.Zones(), fields)) return;
  int added = -1;
  const SettingOutcome out = model_.AddData(SettingWizardRecord(fields), model_.ZonePathOf(fields.dataZone), added);
  if (!out.ok) {
    warnRule(this, out.message, out.caption);
    return;
  }
  rebuild();
  SelectRow(added);
  setModified();
}

void CXSettingRuleExDlg::editData(int row) {
  const _VKT_SETTING_CLIENTINFO* rec = model_.RecordOf(row);
  if (rec == nullptr) return;
  CXSettingRuleEditTypeDlg dlg(nullptr, model_.Category());
  dlg.SetData(rec->declaratorId, rec->dataZone);
  dlg.Open();
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  // The edit may have altered the dimensions and with them the rows below, so the model builds the
  // row again. The selection then goes to the number it returns, not to the old one.
  const int rebuilt = model_.RebuildRow(row);
  rebuild();
  SelectRow(rebuilt);
  setModified();
}

// Unchanged still counts as an accepted drop, but it neither rebuilds the tree nor marks the
// editor as modified.
bool CXSettingRuleExDlg::OnDrop(int dragged, int target) {
  switch (model_.DropOn(dragged, target)) {
    case SettingRuleModel::Drop::Refused: return false;
    case SettingRuleModel::Drop::Unchanged: return true;
    case SettingRuleModel::Drop::Changed: break;
  }
  rebuild();
  setModified();
  return true;
}

void CXSettingRuleExDlg::ShowFind() {
  if (find_ == nullptr) return;
  find_->SetEngineerMode(model_.Engineer());
  raiseFind();
}

void CXSettingRuleExDlg::OnFindRequest(bool next, const RULE_FIND_CONDITION& condition) {
  // The search starts from the selected row, so repeated requests walk from match to match. A miss
  // keeps the selection, and a hit does not mark the editor as modified.
  const int found = model_.Find(condition, next, SelectedRow());
  if (found < 0) return;
  rebuild();
  SelectRow(found);
}

// ----- buttons -----

void CXSettingRuleExDlg::OnHeadTailCode(bool head) {
  const std::wstring name = zones_ != nullptr ? zones_->GetStringSelection().ToStdWstring() : std::wstring();
  if (name.empty()) {
    warnRule(this, L"Please select a data zone");
    return;
  }
  const std::wstring zone = model_.ZonePathOf(name);
  ISettingCalls& calls = GetSettingCalls();
  // The head and tail codes are text nodes of the zone. A result of 0 means there is no node to
  // edit, and the dialog is not opened.
  const std::uint32_t node = head ? calls.itemGetHeadTextId(zone) : calls.itemGetTailTextId(zone);
  std::unique_ptr<CXSettingNodeDlg> dlg = CXSettingNodeDlg::Create(this, VKT_SETTING_NODE_TEXT);
  if (!dlg || node == 0 || !dlg->SetNode(node, 0, zone)) return;
  if (dlg->DoModal() == wxID_OK) setModified();
}

// After a failed save the modified flag and the button stay as they were, so the user can try
// again and closing still asks.
void CXSettingRuleExDlg::OnSave() {
  if (!model_.modified) return;
  if (!model_.SaveDataZones()) {
    warnRule(this, L"Save fail!");
    return;
  }
  model_.modified = false;
  save_->Disable();
}

bool CXSettingRuleExDlg::reload() {
  SettingRuleModel& model = model_;
  const bool ok = runSpinning(this, "Reloading setting...", [&model] { return model.Reload(); });
  CXSettingFormView::RefillCategory(model_.Category());
  if (!ok) ShowMessageBox("Reload setting failed!", "Message", wxOK | wxICON_INFORMATION, this);
  return ok;
}

// An unmodified editor closes at once. Yes closes it after a good save; No, or Yes with a failed
// save, goes through reload() to drop the edits. Only when that reload fails as well does the
// editor stay open and the result is false.
bool CXSettingRuleExDlg::OnClose() {
  if (model_.modified) {
    bool closes = false;
    if (confirmYesNo(this, "Do you want to save setting data?") == wxYES) {
      closes = model_.SaveDataZones();
      if (!closes) warnRule(this, L"Save fail!");
    }
    if (!closes) closes = reload();
    if (!closes) return false;
    model_.modified = false;
  }
  if (find_ != nullptr) find_->Hide();
  Finish(wxID_CANCEL);
  return true;
}

void CXSettingRuleExDlg::OnResetOrExport() {
  if (!model_.Editable()) return;
  const bool engineer = model_.Engineer();
  if (confirmYesNo(this, engineer ? "Reset Value (Client Default) ?" : "Reset Value ?") != wxYES) return;
  // The values are saved before the editor closes, so memory and files agree.
  if (!model_.ResetOrExport()) {
    warnRule(this, L"Save fail!");
    reload();
  }
  warnRule(this, engineer ? L"Please re-start Engineer Mode!" : L"Please re-start Client Mode!");
  // Clearing the flag and finishing directly bypasses OnClose(), so the question about saving does
  // not come up.
  model_.modified = false;
  if (find_ != nullptr) find_->Hide();
  Finish(wxID_CANCEL);
}

int RunSettingRuleEditor(bool engineer, const std::wstring& categoryPath) {
  std::unique_ptr<CXSettingRuleExDlg> dlg;
  if (engineer) {
    dlg = std::make_unique<CXSettingRdExDlg>(categoryPath);
  } else {
    dlg = std::make_unique<CXSettingClientExDlg>(categoryPath);
  }
  // The result is not needed here: after an incomplete load the editor still opens, with its note
  // telling the user.
  dlg->Open();
  const int code = CWSFrame::RunDialog(*dlg);
  // Done whatever the code is, because the editor finishes with wxID_CANCEL even when its data was
  // saved.
  CXSettingFormView::RefillCategory(categoryPath);
  return code;
}

}  // namespace vkt::ui
