/*
 * Implements the setting library editor and its modeless find dialog on top of a SettingLibrary,
 * which holds the data that the tree and the zone list display. Open() must succeed before the
 * editor is run: it loads the library, then fills the zone list and puts the declarations under
 * one group per kind. Declaration rows carry their node id, and the handlers go from the selected
 * row through that id to the library record. The find dialog only gathers criteria and calls back
 * into FindItem(), which moves the tree selection. Closing runs through settingLibClose(), which
 * may refuse and so keep the editor open.
 */
#include "ui/editors/setting/xsetting_lib_dlg.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/controls/popup_menu.h"
#include "ui/editors/setting/xsetting_form_view.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// The values are positions in the list built by libraryImages(), so a change of order there has to
// be matched here. Position 3, for example, is the wxART_REPORT_VIEW icon.
enum { kImageRoot = 0, kImageGroup = 1, kImageDeclaration = 3 };
enum { kColName = 0, kColValue = 1, kColOptions = 2 };

// Ties a tree row to its library node. Only declaration rows get one, so its absence marks the
// root and the groups.
class NodeData : public wxClientData {
 public:
  explicit NodeData(std::uint32_t n) : node(n) {}
  std::uint32_t node;
};

// The tree takes over the new list through AssignImageList(), so the caller must not delete it.
wxImageList* libraryImages() {
  auto* list = new wxImageList(16, 16, true, 6);
  const wxArtID ids[] = {wxART_FOLDER_OPEN, wxART_FOLDER, wxART_NORMAL_FILE, wxART_REPORT_VIEW, wxART_TIP,
                         wxART_INFORMATION};
  for (const wxArtID& id : ids) {
    wxBitmap bmp = wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(16, 16));
    // A blank bitmap fills in when the art provider has no icon, because leaving the entry out
    // would shift the later ones. With image 1 absent, position 3 would show wxART_TIP instead of
    // wxART_REPORT_VIEW.
    if (!bmp.IsOk()) bmp = wxBitmap(16, 16);
    list->Add(bmp);
  }
  return list;
}

// The caption is compared exactly, case included; any other caption, an empty one too, gets the
// warning icon.
long libIconOf(const wxString& caption) {
  if (caption == "Error") return wxICON_ERROR;
  if (caption == "Message") return wxICON_INFORMATION;
  return wxICON_WARNING;
}

}  // namespace

// ----- the find dialog -----------------------------------------------------------------------------

CXSettingLibFindDlg::CXSettingLibFindDlg(CXSettingLibExDlg* editor, const std::vector<SettingLibZone>& zones)
    : wxDialog(editor, 245, "Setting Find Dialog"), editor_(editor) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  useZone_ = new wxCheckBox(this, IDC_USE_ZONE, "Library Zone");
  zone_ = new wxChoice(this, IDC_ZONE, wxDefaultPosition, wxSize(220, -1), 0, nullptr, wxCB_SORT);
  useType_ = new wxCheckBox(this, IDC_USE_TYPE, "Type");
  type_ = new wxChoice(this, IDC_TYPE, wxDefaultPosition, wxSize(220, -1), 0, nullptr, wxCB_SORT);
  useName_ = new wxCheckBox(this, IDC_USE_NAME, "Coding Name");
  name_ = new wxTextCtrl(this, IDC_NAME);
  useValue_ = new wxCheckBox(this, IDC_USE_VALUE, "Value");
  value_ = new wxTextCtrl(this, IDC_VALUE);
  // The grid has two columns, so this order puts each check box to the left of the control it
  // belongs to.
  for (wxWindow* w : std::initializer_list<wxWindow*>{useZone_, zone_, useType_, type_, useName_, name_, useValue_,
                                                      value_})
    grid->Add(w, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* previous = new wxButton(this, IDC_PREVIOUS, "Previous");
  auto* next = new wxButton(this, IDC_NEXT, "Next");
  auto* close = new wxButton(this, wxID_CANCEL, "Close");
  buttons->Add(previous, 0, wxRIGHT, 6);
  buttons->Add(next, 0, wxRIGHT, 6);
  buttons->Add(close);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);

  for (const SettingLibZone& z : zones) {
    // The choice sorts its entries, so Append() returns the sorted position and the node id goes
    // in at that same position. Zones b (node 7) and a (node 9), added in that order, both get
    // position 0, which leaves zoneNodes_ as 9, 7 to match the entries a, b.
    const int at = zone_->Append(z.name);
    zoneNodes_.insert(zoneNodes_.begin() + at, z.node);
  }
  const std::pair<const wchar_t*, int> kinds[] = {{L"define", VKT_SETTING_NODE_DEFINE},
                                                  {L"enum", VKT_SETTING_NODE_ENUM},
                                                  {L"struct", VKT_SETTING_NODE_STRUCT},
                                                  {L"typedef", VKT_SETTING_NODE_TYPEDEF}};
  // The kind is stored with its entry as client data, so sorting cannot separate the two and no
  // parallel list is needed. The pointer is just a packed integer and must not be dereferenced.
  for (const auto& [text, kind] : kinds) type_->Append(text, reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)));
  // The lists hold their entries before the sizer measures them: each is as
  // wide as its widest entry (a zone's file name), so the one chosen shows
  // whole.
  for (wxChoice* list : {zone_, type_}) list->SetMinSize(wxSize(std::max(220, list->GetBestSize().x), -1));
  SetSizerAndFit(top);

  // Choosing or typing a criterion ticks its box and emptying it unticks the box. The user can
  // still untick a box by hand to leave a filled-in criterion out of the search.
  zone_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { useZone_->SetValue(!zone_->GetStringSelection().empty()); });
  type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { useType_->SetValue(!type_->GetStringSelection().empty()); });
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { useName_->SetValue(!name_->IsEmpty()); });
  value_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { useValue_->SetValue(!value_->IsEmpty()); });
  previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(false); });
  next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(true); });
  // Both ways of closing only hide the window, so the criteria are still there when the editor
  // shows it again.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
  // Enter in a box steps to the next match.
  next->SetDefault();
  UseDialogKeys(*this);
}

// Takes over the ticked criteria; an unticked one keeps its default from LIB_FIND_CONDITION. A
// ticked zone or type with nothing chosen counts as unticked, which also keeps wxNOT_FOUND (-1)
// from being used as an index.
LIB_FIND_CONDITION CXSettingLibFindDlg::GetCondition() const {
  LIB_FIND_CONDITION c;
  if (useZone_->GetValue() && zone_->GetSelection() != wxNOT_FOUND)
    c.zone = zoneNodes_[static_cast<std::size_t>(zone_->GetSelection())];
  if (useType_->GetValue() && type_->GetSelection() != wxNOT_FOUND)
    c.kind = static_cast<int>(reinterpret_cast<std::intptr_t>(type_->GetClientData(type_->GetSelection())));
  // Both texts are cut to their first 259 characters, so a longer entry is searched for in its
  // shortened form.
  if (useName_->GetValue()) c.name = name_->GetValue().ToStdWstring().substr(0, 259);
  if (useValue_->GetValue()) c.value = value_->GetValue().ToStdWstring().substr(0, 259);
  return c;
}

void CXSettingLibFindDlg::Search(bool next) { editor_->FindItem(next, GetCondition()); }

// ----- the editor ----------------------------------------------------------------------------------

CXSettingLibExDlg::CXSettingLibExDlg(wxWindow* parent, const std::wstring& categoryPath)
    : CXSettingTreeEditorDlg(parent, 215, "Setting - Library"), category_(categoryPath), library_(GetSettingCalls(), categoryPath) {
  // The mode is read once, and IsReadOnly() judges by it for as long as the editor lives.
  mode_ = library_.EditingMode();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* zoneRow = new wxBoxSizer(wxHORIZONTAL);
  zoneRow->Add(new wxStaticText(this, wxID_ANY, "Library Zone:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // This list must stay unsorted: selectedZone() and selectZone() treat a list position as an
  // index into library_.Zones().
  zones_ = new wxChoice(this, IDC_ZONE, wxDefaultPosition, wxSize(260, -1));
  zoneRow->Add(zones_, 0, wxRIGHT, 10);
  const std::pair<int, const char*> zoneButtons[] = {
      {IDC_ADD_ZONE, "Add Zone"}, {IDC_EDIT_ZONE, "Edit Zone"}, {IDC_HEAD_CODE, "Head Code"},
      {IDC_DELETE_ZONE, "Delete Zone"}};
  for (const auto& [id, label] : zoneButtons) zoneRow->Add(new wxButton(this, id, label), 0, wxRIGHT, 4);
  top->Add(zoneRow, 0, wxALL, 10);
  tree_ = new CCusTreeListCtrl(this, IDC_TREE, wxTL_SINGLE);
  tree_->SetMinSize(wxSize(680, 420));
  top->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  save_ = new wxButton(this, IDC_SAVE, "Save");
  buttons->Add(save_, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddZone(); }, IDC_ADD_ZONE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditZone(); }, IDC_EDIT_ZONE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHeadCode(); }, IDC_HEAD_CODE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteZone(); }, IDC_DELETE_ZONE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, IDC_SAVE);
  // The Close button and the window's own close both go through OnClose(), so neither bypasses
  // settingLibClose().
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddData(); }, CMD_ADD_DATA);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteData(); }, CMD_DELETE_DATA);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditData(); }, CMD_EDIT_DATA);
  tree_->Bind(wxEVT_TREELIST_SELECTION_CHANGED, [this](wxTreeListEvent&) { OnTreeSelection(); });
  // OnAddData(), OnEditData() and OnDeleteData() do not test for read-only mode themselves. The
  // test is made here and in OnContextMenu(), so a new way of reaching them needs its own.
  tree_->Bind(wxEVT_TREELIST_ITEM_ACTIVATED, [this](wxTreeListEvent&) {
    if (!IsReadOnly()) OnEditData();
  });
  tree_->Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, [this](wxTreeListEvent& e) { OnContextMenu(e.GetItem()); });
  Bind(EVT_TREELIST_FIND, [this](TreeListEvent&) { ShowFind(); });

  // The declaration dialogs live as long as the editor, one per kind.
  for (std::uint32_t kind : {VKT_SETTING_NODE_DEFINE, VKT_SETTING_NODE_TYPEDEF, VKT_SETTING_NODE_STRUCT,
                             VKT_SETTING_NODE_ENUM, VKT_SETTING_NODE_UNION})
    dialogs_[kind] = MakeSettingLibDialog(this, kind);
}

CXSettingLibExDlg::~CXSettingLibExDlg() = default;

// When Open() fails, the user gets an error box, the editor is never shown and the result is the
// same as for a cancelled one. Otherwise the result is the end code set by OnClose().
int CXSettingLibExDlg::Run(wxWindow* parent, const std::wstring& categoryPath) {
  CXSettingLibExDlg dlg(parent, categoryPath);
  if (!dlg.Open()) {
    ShowMessageBox("Setting error!", "Error", wxOK | wxICON_ERROR, parent);
    return wxID_CANCEL;
  }
  return CWSFrame::RunDialog(dlg);
}

// Null for a kind without a declaration dialog, so callers have to test the result.
CXSettingLibPrototypeDlg* CXSettingLibExDlg::Dialog(std::uint32_t kind) const {
  auto it = dialogs_.find(kind);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

wxTreeListItem CXSettingLibExDlg::GroupItem(std::uint32_t kind) const {
  auto it = groups_.find(kind);
  return it == groups_.end() ? wxTreeListItem() : it->second;
}

// Gives 0 for an invalid item and for a row without NodeData, that is the root or a group.
// Handlers take 0 to mean that no declaration is selected.
std::uint32_t CXSettingLibExDlg::NodeOf(const wxTreeListItem& item) const {
  if (!item.IsOk()) return 0;
  const auto* data = dynamic_cast<NodeData*>(tree_->GetItemData(item));
  return data == nullptr ? 0 : data->node;
}

// Declarations sit exactly one level below their group, so scanning the children of the groups is
// enough. An invalid item means that the node has no row.
wxTreeListItem CXSettingLibExDlg::ItemOf(std::uint32_t node) const {
  for (const auto& [kind, group] : groups_)
    for (wxTreeListItem c = tree_->GetFirstChild(group); c.IsOk(); c = tree_->GetNextSibling(c))
      if (NodeOf(c) == node) return c;
  return {};
}

void CXSettingLibExDlg::initLibraryTree() {
  tree_->DeleteAllItems();
  // Columns and icons are set up on the first call only; a repeated call clears the rows and must
  // not add the columns twice.
  if (tree_->GetColumnCount() == 0) {
    tree_->AssignImageList(libraryImages());
    tree_->AppendColumn("Name", 320);
    tree_->AppendColumn("Value", 220);
    tree_->AppendColumn("Compile Options", 120);
  }
  root_ = tree_->AppendItem(tree_->GetRootItem(), "Library", kImageRoot, kImageRoot);
  // The stored group items belong to the rows just deleted and must not be used any more.
  groups_.clear();
  for (const SettingLibGroup& g : settingLibGroups())
    groups_[g.kind] = tree_->InsertItemSorted(g.name, root_, kImageGroup);
}

// Writes all columns, blanks included, so it serves a new row as well as one whose record has
// changed. The value appears for defines and typedefs, and the v mark for structs with the compile
// option set.
void CXSettingLibExDlg::showInfo(const wxTreeListItem& item, const SettingLibInfo& info) {
  tree_->SetItemText(item, kColName, info.name);
  tree_->SetItemText(item, kColValue,
                     info.kind == VKT_SETTING_NODE_DEFINE || info.kind == VKT_SETTING_NODE_TYPEDEF ? info.value : L"");
  tree_->SetItemText(item, kColOptions, info.kind == VKT_SETTING_NODE_STRUCT && info.compileOption ? "v" : "");
}

// Adds a row below the group of the record's kind. A record whose kind has no group is left out of
// the tree, and the invalid item tells the caller so.
wxTreeListItem CXSettingLibExDlg::insertDeclaration(const SettingLibInfo& info) {
  const wxTreeListItem group = GroupItem(info.kind);
  if (!group.IsOk()) return {};
  const wxTreeListItem item = tree_->InsertItemSorted(info.name, group, kImageDeclaration);
  if (!item.IsOk()) return {};
  // The tree takes over the NodeData and frees it together with the row.
  tree_->SetItemData(item, new NodeData(info.node));
  showInfo(item, info);
  return item;
}

bool CXSettingLibExDlg::Open() {
  initLibraryTree();
  if (!library_.Load()) return false;
  zones_->Clear();
  for (const SettingLibZone& z : library_.Zones()) zones_->Append(z.name);
  for (const SettingLibGroup& g : settingLibGroups())
    for (const SettingLibInfo* info : library_.Group(g.kind)) insertDeclaration(*info);
  tree_->Expand(root_);
  // Filling the tree is not a change, so the editor starts with the flag cleared and Save disabled
  // until markModified() is called.
  library_.SetModified(false);
  save_->Disable();
  // The zone handlers do not test for read-only mode; disabling their buttons is what keeps them
  // from running.
  for (int id : {IDC_HEAD_CODE, IDC_ADD_ZONE, IDC_DELETE_ZONE, IDC_EDIT_ZONE}) FindWindow(id)->Enable(!IsReadOnly());
  if (find_ == nullptr) find_ = new CXSettingLibFindDlg(this, library_.Zones());
  return true;
}

// Call this after a change to the library: it keeps the flag that OnSave() checks and the state of
// the Save button together.
void CXSettingLibExDlg::markModified() {
  library_.SetModified(true);
  save_->Enable();
}

// Shows the message whenever there is one, even with a successful outcome, and returns only the
// success.
bool CXSettingLibExDlg::shown(const SettingOutcome& out) {
  if (!out.message.empty()) ShowMessageBox(out.message, out.caption, wxOK | libIconOf(out.caption), this);
  return out.ok;
}

// Gives 0 when nothing is selected. The position indexes Zones() directly, so the list and the
// library must hold the same zones in the same order.
std::uint32_t CXSettingLibExDlg::selectedZone() const {
  const int at = zones_->GetSelection();
  return at == wxNOT_FOUND ? 0 : library_.Zones()[static_cast<std::size_t>(at)].node;
}

// A node that matches no zone leaves wxNOT_FOUND, which clears the selection instead of keeping
// the previous zone.
void CXSettingLibExDlg::selectZone(std::uint32_t zone) {
  int selected = wxNOT_FOUND;
  for (std::size_t i = 0; i < library_.Zones().size(); ++i)
    if (library_.Zones()[i].node == zone) selected = static_cast<int>(i);
  zones_->SetSelection(selected);
}

// Makes the zone list follow the tree: a declaration selects the zone it belongs to, and a row
// without a record passes 0.
void CXSettingLibExDlg::OnTreeSelection() {
  const wxTreeListItem item = tree_->GetSelection();
  const SettingLibInfo* info = library_.Info(NodeOf(item));
  selectZone(info == nullptr ? 0 : info->zone);
}

void CXSettingLibExDlg::OnContextMenu(const wxTreeListItem& item) {
  if (IsReadOnly() || !item.IsOk() || item == root_) return;
  // The menu commands act on the tree's selection, so the row clicked has to be selected before
  // the menu opens.
  tree_->Select(item);
  OnTreeSelection();
  wxMenu menu;
  // The list forwards the chosen command to the dialog.
  AppendCommand(menu, CMD_ADD_DATA, "Add Data");
  // A group offers only Add Data, as it has no declaration to delete or edit.
  if (NodeOf(item) != 0) {
    AppendCommand(menu, CMD_DELETE_DATA, "Delete Data");
    AppendCommand(menu, CMD_EDIT_DATA, "Edit Data");
  }
  ShowPopupMenu(tree_, menu);
}

// A selected group gives the kind directly and a selected declaration gives its own, so an entry
// can also be added from the row of a sibling. The dialog supplies the node and zone, and the
// library makes the record from which the row is built.
void CXSettingLibExDlg::OnAddData() {
  const wxTreeListItem item = tree_->GetSelection();
  if (!item.IsOk()) return;
  std::uint32_t kind = 0;
  for (const auto& [k, group] : groups_)
    if (group == item) kind = k;
  const std::uint32_t selectedNode = NodeOf(item);
  if (const SettingLibInfo* info = library_.Info(selectedNode)) kind = info->kind;
  CXSettingLibPrototypeDlg* dlg = Dialog(kind);
  // Unions have a dialog, which OnEditData() can use, but they are not added from here.
  if (dlg == nullptr || kind == VKT_SETTING_NODE_UNION) return;
  dlg->Init(selectedNode, 0, &library_, true);
  if (dlg->DoModal() != wxID_OK) return;
  const SettingLibInfo* info = library_.AddLibInfo(dlg->GetNode(), dlg->GetZone(), kind);
  if (info != nullptr) {
    const wxTreeListItem added = insertDeclaration(*info);
    if (added.IsOk()) {
      // The new row becomes the selection, and OnTreeSelection() then moves the zone list to its
      // zone.
      tree_->Select(added);
      OnTreeSelection();
    }
  }
  markModified();
}

// Does nothing on a row without a record, such as a group. Otherwise the dialog for the record's
// kind edits the node, and the row is redrawn from the refreshed record.
void CXSettingLibExDlg::OnEditData() {
  const wxTreeListItem item = tree_->GetSelection();
  const SettingLibInfo* info = library_.Info(NodeOf(item));
  if (info == nullptr) return;
  CXSettingLibPrototypeDlg* dlg = Dialog(info->kind);
  if (dlg == nullptr) return;
  dlg->Init(info->node, info->zone, &library_, false);
  // OK without a change is treated like Cancel, so the library is not marked modified for nothing.
  if (dlg->DoModal() != wxID_OK || !dlg->IsChanged()) return;
  if (const SettingLibInfo* updated = library_.UpdateLibInfo(info->node)) showInfo(item, *updated);
  markModified();
}

void CXSettingLibExDlg::OnDeleteData() {
  const wxTreeListItem item = tree_->GetSelection();
  const SettingLibInfo* info = library_.Info(NodeOf(item));
  if (info == nullptr) return;
  if (ShowMessageBox("Delete " + info->name + " ?", "Confirm", wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // The row goes only after the library has accepted the deletion; on a refusal the tree and the
  // library still match.
  if (!shown(library_.DeleteData(info->node))) return;
  tree_->DeleteItem(item);
  markModified();
}

void CXSettingLibExDlg::OnAddZone() {
  std::unique_ptr<CXSettingNodeDlg> dlg = CXSettingNodeDlg::Create(this, VKT_SETTING_NODE_FILE);
  if (!dlg) return;
  // In mode 1 the dialog starts from the library root, and after OK its GetNode() gives the node
  // to register as a zone.
  dlg->SetNode(library_.Root(), 1, {}, category_);
  if (dlg->DoModal() != wxID_OK) return;
  // The name goes to the end of the list, which relies on AddZone() placing its record last in
  // Zones() as well.
  if (const SettingLibZone* zone = library_.AddZone(dlg->GetNode())) zones_->Append(zone->name);
  markModified();
}

std::uint32_t CXSettingLibExDlg::zoneOrWarning() {
  const std::uint32_t zone = selectedZone();
  if (zone == 0) ShowMessageBox("Please select a library zone", "Warning", wxOK | wxICON_WARNING, this);
  return zone;
}

std::optional<int> CXSettingLibExDlg::runNodeDialog(std::uint32_t kind, std::uint32_t node) {
  std::unique_ptr<CXSettingNodeDlg> dlg = CXSettingNodeDlg::Create(this, kind);
  if (!dlg) return std::nullopt;
  dlg->SetNode(node, 0, {}, category_);
  return dlg->DoModal();
}

void CXSettingLibExDlg::OnEditZone() {
  const std::uint32_t zone = zoneOrWarning();
  // An empty optional never equals wxID_OK, so a kind without a dialog counts as not edited, just
  // like Cancel.
  if (zone != 0 && runNodeDialog(VKT_SETTING_NODE_FILE, zone) == wxID_OK) markModified();
}

void CXSettingLibExDlg::OnHeadCode() {
  const std::uint32_t zone = zoneOrWarning();
  if (zone != 0 && runNodeDialog(VKT_SETTING_NODE_TEXT, library_.HeadCode(zone))) markModified();
}

void CXSettingLibExDlg::OnDeleteZone() {
  const std::uint32_t zone = selectedZone();
  const SettingLibZone* z = library_.Zone(zone);
  if (z == nullptr) {
    ShowMessageBox("Please select a library zone", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  if (ShowMessageBox("Delete " + z->name + " ?", "Confirm", wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // The nodes are noted before the deletion, while the table still tells which declarations belong
  // to the zone.
  std::vector<std::uint32_t> shownNodes;
  for (const auto& [node, info] : library_.Table())
    if (info.zone == zone) shownNodes.push_back(node);
  if (!shown(library_.DeleteZone(zone))) return;
  for (std::uint32_t node : shownNodes)
    if (const wxTreeListItem item = ItemOf(node); item.IsOk()) tree_->DeleteItem(item);
  // The list is rebuilt so that its positions index the remaining zones again. When the middle one
  // of three goes, for example, the third moves from position 2 to 1.
  zones_->Clear();
  for (const SettingLibZone& each : library_.Zones()) zones_->Append(each.name);
  markModified();
}

void CXSettingLibExDlg::OnSave() {
  if (!library_.IsModified()) return;
  // Save stays enabled when saving fails, so the user can try again.
  if (shown(library_.Save())) save_->Disable();
}

bool CXSettingLibExDlg::ReloadLibrary() {
  ProgressParam param;
  param.title = L"Reloading setting...";
  param.hideCancel = true;
  param.spin = true;
  ISettingCalls& calls = GetSettingCalls();
  const std::wstring category = category_;
  // The lambda works on its own copy of the category path. Mind the two conventions: postDone()
  // gets 1 for success and 0 for failure, while the return value is 0 for success and -1 for
  // failure. The test of ShowModal() below follows the second.
  CProgressWindow progress(this, param, [&calls, category](ProgressThreadParam* p) {
    const bool ok = calls.cateReload(category);
    if (p->progress != nullptr) p->progress->postDone(ok ? 1 : 0);
    return ok ? 0 : -1;
  });
  const bool ok = progress.ShowModal() == 0;
  // The open setting item windows of the category show the reloaded trees.
  if (ok) CXSettingFormView::RefillCategory(category_);
  return ok;
}

bool CXSettingLibExDlg::OnClose() {
  // settingLibClose() drives the closing through three callbacks: ask whether to save, reload the
  // category, and show an outcome.
  const SettingLibCloseSteps steps{
      [this] {
        return ShowMessageBox("Do you want to save setting library?", "Confirm", wxYES_NO | wxICON_QUESTION, this) ==
               wxYES;
      },
      [this] { return ReloadLibrary(); }, [this](const SettingOutcome& out) { shown(out); }};
  // Read before settingLibClose(), since saving or reloading may clear the flag. The end code thus
  // tells whether there were unsaved changes when closing began.
  const bool wasModified = library_.IsModified();
  if (!settingLibClose(library_, steps)) return false;
  if (find_ != nullptr) find_->Hide();
  Finish(wasModified ? wxID_OK : wxID_CANCEL);
  return true;
}

void CXSettingLibExDlg::ShowFind() { raiseFind(); }

// Flattens the tree into two parallel lists, so the search needs only positions and node ids. For
// a single group holding nodes 11 and 12, order is 0, 0, 11, 12. With node 12 selected the search
// starts at 3, and a result of 2 selects the row of node 11. A negative result leaves the
// selection alone.
int CXSettingLibExDlg::FindItem(bool next, const LIB_FIND_CONDITION& condition) {
  std::vector<std::uint32_t> order{0};
  std::vector<wxTreeListItem> items{root_};
  for (wxTreeListItem g = tree_->GetFirstChild(root_); g.IsOk(); g = tree_->GetNextSibling(g)) {
    order.push_back(0);
    items.push_back(g);
    for (wxTreeListItem c = tree_->GetFirstChild(g); c.IsOk(); c = tree_->GetNextSibling(c)) {
      order.push_back(NodeOf(c));
      items.push_back(c);
    }
  }
  // With no row selected the search starts at the root, position 0.
  int start = 0;
  const wxTreeListItem selected = tree_->GetSelection();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == selected) start = static_cast<int>(i);
  const int found = settingLibFindItem(library_, order, start, next, condition);
  if (found < 0) return 1;
  const wxTreeListItem item = items[static_cast<std::size_t>(found)];
  tree_->Expand(tree_->GetItemParent(item));
  tree_->Select(item);
  // A hidden control would keep the item to scroll to until it shows, by
  // when the item may have been deleted.
  if (tree_->IsShownOnScreen()) tree_->EnsureVisible(item);
  OnTreeSelection();
  return 1;
}

}  // namespace vkt::ui
