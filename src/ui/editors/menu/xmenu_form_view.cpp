/*
 * Builds the menu editor's panel and turns clicks, popup commands, lock changes and drags into
 * calls on the document's model. A tree item carries a node handle as its owner record, so an
 * action runs from the item through HandleOf to the model, and the boxes are filled again from
 * what the model returns. The kind of an item in the AP tree comes from its depth, because a group
 * carries the handle of the model's root and cannot be told from a node by handle. The shown item
 * links the trees to Lock and Comment, and it is forgotten when its tree deletes it.
 */
#include "ui/editors/menu/xmenu_form_view.h"

#include <algorithm>
#include <memory>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/text.h"
#include "ui/controls/ap_edit_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/controls/input_dlg.h"
#include "ui/editors/menu/xmenu_dialogs.h"
#include "ui/logic/tree_logic.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXMenuFormView, CAPFormView);

namespace {

constexpr const char* kCreateFailed = "Create menu filed !";

// The tree stores a pointer per item, so the 32-bit handle is widened through uintptr_t and
// HandleOf reverses this. The pointer is a mere number and must not be dereferenced; handle 0
// becomes null.
void* ownerOf(std::uint32_t node) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(node)); }

// Dialogs and boxes stand over the main window (an editor tab is no top
// level window).
wxWindow* dialogParent() { return GetMainFrame(); }

void message(const wxString& text, wxWindow* parent) { ShowMessageBox(text, "Message", wxOK, parent); }

}  // namespace

// ---- the view ----------------------------------------------------------------------------------

bool CXMenuFormView::OnCreate(wxDocument* doc, long) {
  CAPMDIFrm* frame = OpenFrame(doc);
  if (frame == nullptr) return false;
  new wxStaticBox(panel_, IDC_GROUP, "Menu");
  const std::pair<int, const char*> boxes[] = {{IDC_MENU_ID, "Menu ID:"}, {IDC_NAME, "Name:"},
                                               {IDC_SKL, "Left SK:"},     {IDC_SKM, "Middle SK:"},
                                               {IDC_SKR, "Right SK:"},    {IDC_TEXT_ID, "Text ID:"},
                                               {IDC_AP, "AP:"}};
  // Seven rows of 30 pixels start at 35, which leaves y at 245: Lock stands at 253, the comment
  // label at 283 and the comment box at 303. Adding a box moves all three down.
  int y = 35;
  for (const auto& [id, label] : boxes) {
    new wxStaticText(panel_, wxID_ANY, label, wxPoint(20, y + 4));
    new wxTextCtrl(panel_, id, wxEmptyString, wxPoint(95, y), wxSize(190, -1), wxTE_READONLY);
    y += 30;
  }
  lock_ = new wxCheckBox(panel_, IDC_LOCK, "Lock", wxPoint(20, y + 8));
  new wxStaticText(panel_, wxID_ANY, "Comment:", wxPoint(20, y + 38));
  comment_ = new wxTextCtrl(panel_, IDC_COMMENT, wxEmptyString, wxPoint(20, y + 58), wxSize(265, 90),
                            wxTE_MULTILINE | wxTE_READONLY);
  const long treeStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN;
  apTree_ = new CXMenuTreeCtrl(panel_, IDC_AP_TREE, treeStyle);
  mainTree_ = new CXMenuTreeCtrl(panel_, IDC_MAIN_TREE, treeStyle);
  // The notebook serves as a tab strip only and its pages stay empty. Both trees are children of
  // the panel and share one rectangle, so SelectTab has to show one and hide the other; the Main
  // tree starts hidden to match the first page.
  tabs_ = new wxNotebook(panel_, IDC_TABS, wxPoint(300, 360), wxSize(300, 40));
  tabs_->AddPage(new wxPanel(tabs_), "AP Menu", true);
  tabs_->AddPage(new wxPanel(tabs_), "Main Menu");
  mainTree_->Hide();

  for (const MenuTreeKind kind : {MenuTreeKind::AP, MenuTreeKind::Main}) {
    CXMenuTreeCtrl* tree = GetTree(kind);
    // A click on the item already selected makes no selection change, so the boxes are refreshed
    // from the mouse event itself. Skip lets the control do its own work too, and hits outside
    // icon and label, such as the expand button, are left to it.
    tree->Bind(wxEVT_LEFT_DOWN, Guarded([this, tree, kind](wxMouseEvent& e) {
      int flags = 0;
      const wxTreeItemId item = tree->HitTest(e.GetPosition(), flags);
      e.Skip();
      if (item.IsOk() && (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL |
                                   wxTREE_HITTEST_ONITEMSTATEICON)) != 0) {
        OnItemClick(kind, item);
      }
    }));
    tree->Bind(wxEVT_MENU, Guarded([this](wxCommandEvent& e) { OnCommand(CommandOfMenuEvent(e)); }));
  }
  // The trees' notices reach the panel after the control's own handlers
  // (which pass one selection change per change).
  auto onTree = [this](wxTreeEvent& e, auto act) {
    // Events of the same type from any other child window also reach the panel; treeOf finds no
    // tree for those and they are dropped.
    MenuTreeKind kind{};
    if (treeOf(e.GetEventObject(), kind) != nullptr) act(kind, e.GetItem());
  };
  panel_->Bind(wxEVT_TREE_SEL_CHANGED, Guarded([this, onTree](wxTreeEvent& e) {
    onTree(e, [this](MenuTreeKind k, const wxTreeItemId& i) { OnSelChanged(k, i); });
  }));
  panel_->Bind(wxEVT_TREE_ITEM_ACTIVATED, Guarded([this, onTree](wxTreeEvent& e) {
    onTree(e, [this](MenuTreeKind k, const wxTreeItemId& i) { OnDoubleClick(k, i); });
  }));
  panel_->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, Guarded([this, onTree](wxTreeEvent& e) {
    onTree(e, [this](MenuTreeKind k, const wxTreeItemId& i) { OnRightClick(k, i); });
  }));
  // Forget an item the view remembers once its tree deletes it.
  panel_->Bind(wxEVT_TREE_DELETE_ITEM, Guarded([this](wxTreeEvent& e) {
    // An item id is a bare reference into its tree, so keeping one past the deletion would make
    // later Lock, Comment or drag code use a dead item.
    if (e.GetItem() == shownItem_) shownItem_ = wxTreeItemId();
    if (e.GetItem() == dragParent_) dragParent_ = wxTreeItemId();
  }));
  // The three drag handlers answer true or false, and a false becomes a veto on the event, which
  // is how the refusal reaches the tree control.
  panel_->Bind(EVT_CUS_TREECTRL_BEGIN_DRAG, Guarded([this](CusTreeCtrlEvent& e) {
    if (!OnBeginDrag(e)) e.Veto();
  }));
  panel_->Bind(EVT_CUS_TREECTRL_DROP_HOVER, Guarded([this](CusTreeCtrlEvent& e) {
    if (!OnDropHover(e)) e.Veto();
  }));
  panel_->Bind(EVT_CUS_TREECTRL_END_DRAG, Guarded([this](CusTreeCtrlEvent& e) {
    if (!OnEndDrag(e)) e.Veto();
  }));
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, Guarded([this](wxBookCtrlEvent& e) {
    SelectTab(e.GetSelection());
    e.Skip();
  }));
  lock_->Bind(wxEVT_CHECKBOX, Guarded([this](wxCommandEvent&) { OnLockClicked(); }));
  comment_->Bind(wxEVT_SET_FOCUS, Guarded([this](wxFocusEvent& e) {
    OnCommentFocus(true);
    e.Skip();
  }));
  comment_->Bind(wxEVT_KILL_FOCUS, Guarded([this](wxFocusEvent& e) {
    OnCommentFocus(false);
    e.Skip();
  }));
  // Filling the box from code uses ChangeValue, which sends no text event, so loading a node's
  // comment does not come back here as an edit.
  comment_->Bind(wxEVT_TEXT, Guarded([this](wxCommandEvent&) { OnCommentChanged(); }));
  panel_->Bind(wxEVT_SIZE, Guarded([this](wxSizeEvent& e) {
    Layout();
    e.Skip();
  }));
  ShowInFrame(frame);
  return true;
}

void CXMenuFormView::OnUpdate(wxView*, wxObject*) {
  // The flag is set before loading, because the modal progress window keeps handling events and a
  // further update during that time must not start a second load.
  if (loaded_ || GetDocument() == nullptr) return;
  loaded_ = true;
  LoadTrees();
}

// The comment box is returned from its member; the others are looked up by id. An id that belongs
// to no text control gives null, so callers that use the result directly must pass one of the box
// ids.
wxTextCtrl* CXMenuFormView::GetBox(int id) const {
  if (id == IDC_COMMENT) return comment_;
  return dynamic_cast<wxTextCtrl*>(panel_->FindWindow(id));
}

void CXMenuFormView::Layout() {
  if (apTree_ == nullptr) return;
  const wxSize c = panel_->GetClientSize();
  // The minimum height of 390 puts the lower edge at 397, just under the comment box, which ends
  // at 393. The controls on the left keep their places whatever the panel's size.
  panel_->FindWindow(IDC_GROUP)->SetSize(7, 7, c.x - 14, std::max(c.y - 14, 390));
  // The tab strip takes the room its theme needs, at least 30 pixels, right
  // below the trees, which take the rest.
  const int tabsHeight = std::max(30, tabs_->GetBestSize().y);
  // The 45 pixels are the 30 above the trees, the 2 between trees and tabs, and 13 below. With a
  // client height of 470 and tabs of 30, the trees get 395 and end at 425, and the strip runs from
  // 427 to 457. Below 325 the trees stop shrinking.
  const int treeHeight = std::max(325, c.y - 45 - tabsHeight);
  apTree_->SetSize(300, 30, c.x - 320, treeHeight);
  mainTree_->SetSize(300, 30, c.x - 320, treeHeight);
  tabs_->SetSize(300, 30 + treeHeight + 2, c.x - 320, tabsHeight);
}

// ---- loading -----------------------------------------------------------------------------------

wxTreeItemId CXMenuFormView::insertBranch(CXMenuTreeCtrl* tree, const wxTreeItemId& parent,
                                          const wxTreeItemId& after, const MenuTreeNode& node) {
  // Inserts the node first and then its children, recursively, since a child needs its parent's
  // item. Only the top item can be placed after a given sibling; the children are passed no
  // sibling and go in the order the model lists them.
  CUSTREECTRLDATA data;
  data.owner = ownerOf(node.handle);
  // The lock is mirrored into the item so that the tree can refuse the drag by itself.
  // OnLockClicked and OnCommentChanged keep this copy in step when the lock changes.
  data.bNoDrag = node.locked;
  const wxTreeItemId item = after.IsOk() ? tree->InsertItemAfter(node.name, parent, after, 0, &data)
                                         : tree->InsertItem(node.name, parent, 0, data);
  if (!item.IsOk()) return item;
  for (const MenuTreeNode& child : node.children) {
    if (!insertBranch(tree, item, {}, child).IsOk()) return {};
  }
  return item;
}

wxTreeItemId CXMenuFormView::insertNew(CXMenuTreeCtrl* tree, const wxTreeItemId& parent, const wxTreeItemId& after,
                                       std::uint32_t node) {
  // The branch is read back from the model rather than built from the dialog's record, so the tree
  // shows what the model really stored.
  MenuTreeNode branch;
  if (!ReadMenuBranch(Doc(), node, branch)) return {};
  return insertBranch(tree, parent, after, branch);
}

bool CXMenuFormView::LoadTrees() {
  MenuTrees trees;
  const MenuDocModel& doc = Doc();
  ProgressParam param;
  param.title = L"Loading menu...";
  param.hideCancel = true;
  param.spin = true;
  // The lambda fills the local result through a reference; the result is looked at only after
  // ShowModal has returned.
  CProgressWindow win(dialogParent(), param, [&trees, &doc](ProgressThreadParam* p) {
    trees = ReadMenuTrees(doc);
    if (p->progress != nullptr) p->progress->postDone(trees.ok ? 1 : 0);
    return trees.ok ? 0 : -1;
  });
  const int code = win.ShowModal();
  // The old items go only after the read, and whatever was read is shown even when the read
  // reports failure; the failure check comes after the filling.
  apTree_->DeleteAllItems();
  mainTree_->DeleteAllItems();
  if (trees.main) insertBranch(mainTree_, {}, {}, *trees.main);
  if (!trees.groups.empty()) {
    CUSTREECTRLDATA apps;
    const wxTreeItemId root = apTree_->InsertItem("Applications", {}, 0, apps);
    for (const MenuGroup& group : trees.groups) {
      CUSTREECTRLDATA data;
      // Groups exist in the tree alone and the model has no node for them, so each carries the
      // root's handle. A node created in or dropped on a group therefore gets the model's root as
      // its parent.
      data.owner = ownerOf(trees.root);
      const wxTreeItemId g = apTree_->InsertItem(group.ap, root, 0, data);
      for (const MenuTreeNode& menu : group.menus) insertBranch(apTree_, g, {}, menu);
    }
  }
  if (code == -1 || !trees.ok) {
    if (GetDocument()->GetProjectMode() == Side::Delta) lock_->Disable();
    return false;
  }
  for (CXMenuTreeCtrl* tree : {apTree_, mainTree_}) {
    if (tree->GetRootItem().IsOk()) tree->Expand(tree->GetRootItem(), CCusTreeCtrl::TVE_EXPAND);
  }
  Layout();
  return true;
}

// ---- items and details -------------------------------------------------------------------------

std::uint32_t CXMenuFormView::HandleOf(MenuTreeKind tree, const wxTreeItemId& item) const {
  // Zero stands for "no node" throughout the view, and the lock and drag code test for it before
  // calling the model.
  if (!item.IsOk()) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetTree(tree)->GetOwnerData(item)));
}

MenuItemKind CXMenuFormView::KindOf(MenuTreeKind tree, const wxTreeItemId& item) const {
  // Only the position counts: in the AP tree the root is Applications, its direct children are
  // groups and anything deeper is a node. In the Main tree even the root is a node.
  if (tree == MenuTreeKind::Main) return MenuItemKind::Node;
  const wxTreeItemId root = apTree_->GetRootItem();
  if (item == root) return MenuItemKind::Applications;
  if (apTree_->GetItemParent(item) == root) return MenuItemKind::Group;
  return MenuItemKind::Node;
}

wxTreeItemId CXMenuFormView::FindByText(MenuTreeKind kind, const wxString& text) const {
  CXMenuTreeCtrl* tree = GetTree(kind);
  for (wxTreeItemId i = tree->GetRootItem(); i.IsOk(); i = tree->GetNextTreeItem(i)) {
    if (tree->GetItemText(i) == text) return i;
  }
  return {};
}

// Tells which tree sent an event. The kind is written only when a tree is found, so it must not be
// used after a null result.
CXMenuTreeCtrl* CXMenuFormView::treeOf(const wxObject* window, MenuTreeKind& kind) const {
  if (window == apTree_) {
    kind = MenuTreeKind::AP;
    return apTree_;
  }
  if (window == mainTree_) {
    kind = MenuTreeKind::Main;
    return mainTree_;
  }
  return nullptr;
}

void CXMenuFormView::clearBoxes(bool all) {
  GetBox(IDC_MENU_ID)->Clear();
  if (!all) return;
  for (const int id : {IDC_NAME, IDC_SKL, IDC_SKM, IDC_SKR, IDC_TEXT_ID, IDC_AP}) GetBox(id)->Clear();
  // ChangeValue keeps the emptying from being reported as typing, which would otherwise go on
  // towards the model.
  comment_->ChangeValue(wxEmptyString);
  comment_->SetEditable(false);
  lock_->SetValue(false);
  lock_->Disable();
  // With no shown item, OnLockClicked and OnCommentChanged find no node to act on, so they cannot
  // change the node shown before.
  shownItem_ = wxTreeItemId();
}

// Reads the node afresh from the model and fills every box, so calling it again is also the way to
// refresh after an edit or a rename. Only Base mode enables Lock.
void CXMenuFormView::showNode(MenuTreeKind tree, const wxTreeItemId& item) {
  if (GetDocument()->GetProjectMode() == Side::Base) lock_->Enable();
  _VKT_MENU_NODEDATA data{};
  if (!Doc().GetNodeData(HandleOf(tree, item), data)) return;
  const MenuNodeTexts t = MenuNodeTexts::Of(data);
  GetBox(IDC_MENU_ID)->ChangeValue(MenuItem_makeLabelID(t.ap, t.name));
  GetBox(IDC_NAME)->ChangeValue(t.name);
  GetBox(IDC_SKL)->ChangeValue(t.skl);
  GetBox(IDC_SKM)->ChangeValue(t.skm);
  GetBox(IDC_SKR)->ChangeValue(t.skr);
  GetBox(IDC_TEXT_ID)->ChangeValue(t.textid);
  GetBox(IDC_AP)->ChangeValue(t.ap);
  lock_->SetValue(data.lock != 0);
  // The comment belongs to the lock, so it can be typed only while the node is locked.
  comment_->SetEditable(data.lock != 0);
  comment_->ChangeValue(plat::fromField(data.lockinfo, 1024));
  // Set last, once the boxes hold this node's data: from here Lock and Comment act on this item in
  // this tree.
  shownTree_ = tree;
  shownItem_ = item;
}

// Clears or fills the boxes first and selects afterwards. When the selection really changes,
// OnSelChanged runs as well and clears the remaining boxes for a group; on a group already
// selected only the Menu ID box is emptied.
void CXMenuFormView::OnItemClick(MenuTreeKind tree, const wxTreeItemId& item) {
  commentFocus_ = false;
  if (!item.IsOk()) return;
  if (KindOf(tree, item) != MenuItemKind::Node) {
    GetBox(IDC_MENU_ID)->Clear();
  } else {
    showNode(tree, item);
  }
  GetTree(tree)->SelectItem(item);
}

void CXMenuFormView::OnSelChanged(MenuTreeKind tree, const wxTreeItemId& item) {
  // Until the comment box gets the focus again, text changes in it are not taken as the user's
  // edits.
  commentFocus_ = false;
  if (!item.IsOk()) return;
  if (KindOf(tree, item) != MenuItemKind::Node) {
    clearBoxes(true);
  } else {
    showNode(tree, item);
  }
}

void CXMenuFormView::SelectTab(int tab) {
  // ChangeSelection sends no page event, unlike SetSelection, so this can be called from the
  // page-changed handler and from other code without calling itself again.
  if (tabs_->GetSelection() != tab) tabs_->ChangeSelection(static_cast<std::size_t>(tab));
  apTree_->Show(tab == 0);
  mainTree_->Show(tab == 1);
}

namespace {
// The item the menu trees' searches found last. It is only compared with
// items, never read.
void* g_menuLastFound = nullptr;
}  // namespace

bool CXMenuTreeCtrl::FindNext(const wxString& keyword, bool matchCase, bool, bool down) {
  return FindNextText(keyword.ToStdWstring(), matchCase, down, g_menuLastFound);
}

int CXMenuFormView::Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down) {
  const int tab = tabs_->GetSelection();
  if (tab != 0 && tab != 1) return 0;
  (tab == 0 ? apTree_ : mainTree_)->FindNext(keyword, matchCase, wholeWord, down);
  // The outcome of the search is not passed on: 1 says only that a tree was there to search, 0
  // that no tab is selected.
  return 1;
}

// ---- popup and commands ------------------------------------------------------------------------

int CXMenuFormView::PopupPositionOf(MenuTreeKind tree, const wxTreeItemId& item) const {
  if (GetDocument()->GetProjectMode() == Side::Delta || !item.IsOk()) return -1;
  CXMenuTreeCtrl* t = GetTree(tree);
  return MenuPopupPosition(tree, KindOf(tree, item), item == t->GetRootItem(), t->ItemHasChildren(item));
}

void CXMenuFormView::OnRightClick(MenuTreeKind tree, const wxTreeItemId& item) {
  const int position = PopupPositionOf(tree, item);
  if (position < 0) return;
  CXMenuTreeCtrl* t = GetTree(tree);
  // The commands work on the tree's selection and not on the item clicked, so the selection has to
  // move before the popup opens.
  t->SelectItem(item);
  wxMenu menu;
  for (const MenuPopupEntry& e : MenuPopupEntries(position)) AppendCommand(menu, e.command, e.text);
  if (position == 5) {
    auto* templates = new wxMenu;
    for (const MenuTemplateStyle& s : MenuTemplateStyles()) AppendCommand(*templates, s.command, s.menuText);
    // The popup takes ownership of the submenu and deletes it along with itself, which is why it
    // is made with new while the outer menu lives on the stack.
    menu.AppendSubMenu(templates, "Generate VDF Template");
  }
  ShowPopupMenu(t, menu);
}

void CXMenuFormView::OnDoubleClick(MenuTreeKind tree, const wxTreeItemId& item) {
  if (GetDocument()->GetProjectMode() == Side::Delta || !item.IsOk()) return;
  if (KindOf(tree, item) != MenuItemKind::Node) return;
  editNode(tree, item, true);
}

void CXMenuFormView::OnCommand(int id) {
  // Template commands come from a table of styles rather than from fixed cases, so they are tried
  // before the switch.
  if (const MenuTemplateStyle* style = MenuTemplateStyleOf(id)) {
    showTemplate(*style);
    return;
  }
  switch (id) {
    case MENUCMD_MAIN_EDIT: editNode(MenuTreeKind::Main, mainTree_->GetSelection(), false); break;
    case MENUCMD_AP_EDIT:
      // A group carries the root's handle, so without this check the edit command on a group would
      // open the model's root node.
      if (KindOf(MenuTreeKind::AP, apTree_->GetSelection()) == MenuItemKind::Node) {
        editNode(MenuTreeKind::AP, apTree_->GetSelection(), false);
      }
      break;
    case MENUCMD_MAIN_ADD:
    case MENUCMD_MAIN_ADD_SUB:
    case MENUCMD_AP_ADD:
    case MENUCMD_AP_ADD_SUB: createNode(id); break;
    case MENUCMD_MAIN_DELETE: deleteNode(MenuTreeKind::Main); break;
    case MENUCMD_AP_DELETE: deleteNode(MenuTreeKind::AP); break;
    case MENUCMD_AP_DELETE_GROUP: deleteGroup(); break;
    case MENUCMD_AP_RENAME: renameGroup(); break;
    default: break;
  }
}

void CXMenuFormView::editNode(MenuTreeKind tree, const wxTreeItemId& item, bool fromDoubleClick) {
  if (!item.IsOk()) return;
  CXMenuTreeCtrl* t = GetTree(tree);
  MenuNodeDlgOptions options;
  // In the AP tree the application is fixed, because the item already stands under the group of
  // that name. The Main tree's root opens by double-click only, with both application and name
  // fixed.
  if (tree == MenuTreeKind::AP) {
    options.apEnabled = false;
  } else if (item == t->GetRootItem()) {
    if (!fromDoubleClick) return;
    options.apEnabled = options.nameEnabled = false;
  }
  const std::uint32_t node = HandleOf(tree, item);
  CXMenuMenuDlg dlg(dialogParent(), Doc(), node, &options);
  if (CWSFrame::RunDialog(dlg) != wxID_OK || !dlg.IsChanged()) return;
  // After a refusal the code goes on, so the item and the boxes are set from the model in either
  // case and never from the dialog's values.
  if (!Doc().UpdateNode(node, dlg.GetValues())) message("Update menu failed !", dialogParent());
  // The item and the boxes show what the model holds now.
  _VKT_MENU_NODEDATA data{};
  if (Doc().GetNodeData(node, data)) t->SetItemText(item, plat::fromField(data.name, 260));
  showNode(tree, item);
}

// A group's application is its own text, while a node's is read from the model. The Applications
// item stands for no single application, so createNode rules it out before asking.
bool CXMenuFormView::apItemAp(const wxTreeItemId& item, std::wstring& ap) const {
  if (KindOf(MenuTreeKind::AP, item) == MenuItemKind::Group) {
    ap = apTree_->GetItemText(item).ToStdWstring();
    return true;
  }
  _VKT_MENU_NODEDATA data{};
  if (!Doc().GetNodeData(HandleOf(MenuTreeKind::AP, item), data)) return false;
  ap = plat::fromField(data.ap, 260);
  return true;
}

// Finds the group by exact, case-sensitive text. With create set, a missing group is appended, and
// in an empty tree the Applications root is made first; without it, a missing group gives an
// invalid item and the tree stays unchanged.
wxTreeItemId CXMenuFormView::groupOf(const std::wstring& ap, bool create) {
  wxTreeItemId root = apTree_->GetRootItem();
  if (!root.IsOk()) {
    if (!create) return {};
    root = apTree_->InsertItem("Applications", {}, 0, CUSTREECTRLDATA());
    if (!root.IsOk()) return {};
  }
  wxTreeItemIdValue cookie;
  for (wxTreeItemId g = apTree_->GetFirstChild(root, cookie); g.IsOk(); g = apTree_->GetNextChild(root, cookie)) {
    if (apTree_->GetItemText(g).ToStdWstring() == ap) return g;
  }
  if (!create) return {};
  CUSTREECTRLDATA data;
  data.owner = ownerOf(Doc().GetRootNode());
  return apTree_->InsertItem(ap, root, 0, data);
}

// Handles the four add commands: the tree and the place (sibling or child) follow from the
// command, the dialog supplies the record, the model makes the node, and only then is its item
// inserted, expanded to and selected.
void CXMenuFormView::createNode(int command) {
  const MenuTreeKind tree =
      command == MENUCMD_MAIN_ADD || command == MENUCMD_MAIN_ADD_SUB ? MenuTreeKind::Main : MenuTreeKind::AP;
  CXMenuTreeCtrl* t = GetTree(tree);
  const wxTreeItemId item = t->GetSelection();
  if (!item.IsOk()) return;
  const MenuItemKind kind = KindOf(tree, item);
  MenuNodeDlgOptions options;
  if (command == MENUCMD_AP_ADD && kind != MenuItemKind::Node) return;
  if (tree == MenuTreeKind::AP && kind != MenuItemKind::Applications) {
    options.apEnabled = false;
    // Under a group or a node the new node must keep that application, so it is preset and locked
    // in the dialog. Only on Applications may the user choose one.
    if (!apItemAp(item, options.presetAp)) return;
  }
  const bool sibling = command == MENUCMD_MAIN_ADD || command == MENUCMD_AP_ADD;
  // A sibling goes after the selected item under its parent; the Main Menu's
  // root has none.
  const wxTreeItemId siblingParent = sibling ? t->GetItemParent(item) : wxTreeItemId();
  if (sibling && !siblingParent.IsOk()) return;
  CXMenuNewMenuDlg dlg(dialogParent(), Doc(), 0, &options);
  if (CWSFrame::RunDialog(dlg) == wxID_CANCEL || dlg.GetFinishCode() != wxID_OK) return;
  _VKT_MENU_NEWNODE record = dlg.GetRecord();

  wxTreeItemId parent = sibling ? siblingParent : item;
  bool groupMade = false;
  if (!sibling && kind == MenuItemKind::Applications) {
    const std::wstring ap = plat::fromField(record.ap, 260);
    // Whether the group was missing has to be found out before the next call makes it; the flag
    // later decides if a failed creation takes the group away again.
    groupMade = !groupOf(ap, false).IsOk();
    parent = groupOf(ap, true);
    if (!parent.IsOk()) {
      message(kCreateFailed, dialogParent());
      return;
    }
  }
  std::uint32_t made = 0;
  if (sibling) {
    // The model is told either the node to follow or the parent. For example, adding a child to a
    // group sends the root's handle as hParent, since that is what the group carries, while the
    // item itself goes under the group.
    record.hNode = HandleOf(tree, item);
    made = Doc().NewNode(record);
  } else {
    record.hParent = HandleOf(tree, parent);
    made = Doc().NewSubNode(record);
  }
  if (made == 0) {
    // A group made for the new node alone goes again.
    if (groupMade) apTree_->DeleteItem(parent);
    message(kCreateFailed, dialogParent());
    return;
  }
  const wxTreeItemId shown = insertNew(t, parent, sibling ? item : wxTreeItemId(), made);
  if (!shown.IsOk()) {
    message(kCreateFailed, dialogParent());
    return;
  }
  t->Expand(parent, CCusTreeCtrl::TVE_EXPAND);
  t->SelectItem(shown);
  t->Refresh();
}

void CXMenuFormView::deleteNode(MenuTreeKind tree) {
  CXMenuTreeCtrl* t = GetTree(tree);
  const wxTreeItemId item = t->GetSelection();
  if (!item.IsOk() || KindOf(tree, item) != MenuItemKind::Node) return;
  const std::uint32_t node = HandleOf(tree, item);
  _VKT_MENU_NODEDATA data{};
  // The lock is checked in the model before the question is asked, so the user is not asked to
  // confirm a deletion that is then turned down.
  if (Doc().GetNodeData(node, data) && data.lock != 0) {
    message("Locked menu!", dialogParent());
    return;
  }
  if (ShowMessageBox("Delete menu?", "Confirm", wxYES_NO | wxICON_QUESTION, dialogParent()) != wxYES) return;
  // The tree follows the model: the item goes only after the node is gone. Deleting the item also
  // raises the delete event, which clears the remembered items.
  if (!Doc().DeleteNode(node)) return;
  t->DeleteItem(item);
  t->Refresh();
}

void CXMenuFormView::deleteGroup() {
  const wxTreeItemId group = apTree_->GetSelection();
  if (!group.IsOk() || KindOf(MenuTreeKind::AP, group) != MenuItemKind::Group) return;
  if (ShowMessageBox("Delete menu group?", "Confirm", wxYES_NO | wxICON_QUESTION, dialogParent()) != wxYES) return;
  wxTreeItemIdValue cookie;
  // Each round asks for the first child again, because the child just deleted can no longer serve
  // to find the next. With three children the loop deletes three times and ends when no first
  // child is left.
  for (wxTreeItemId child = apTree_->GetFirstChild(group, cookie); child.IsOk();
       child = apTree_->GetFirstChild(group, cookie)) {
    // A node the model keeps stops the loop; the group stays with it.
    if (!Doc().DeleteNode(HandleOf(MenuTreeKind::AP, child))) {
      message("Delete menu failed: " + apTree_->GetItemText(child), dialogParent());
      apTree_->Refresh();
      return;
    }
    apTree_->DeleteItem(child);
  }
  apTree_->DeleteItem(group);
  apTree_->Refresh();
}

void CXMenuFormView::renameGroup() {
  const wxTreeItemId group = apTree_->GetSelection();
  if (!group.IsOk() || KindOf(MenuTreeKind::AP, group) != MenuItemKind::Group) return;
  const wxString old = apTree_->GetItemText(group);
  if (old.empty()) return;
  wxString result;
  CInputDlg dlg(dialogParent(), "Rename Application", old, &result, static_cast<int>(kMenuTextChars) + 1, false, false,
                true);
  if (CWSFrame::RunDialog(dlg) != wxID_OK || result == old) return;
  // The model renames all at once or refuses; the group's text changes only on success. An
  // unchanged name has already returned above without a call.
  if (!Doc().RenameAP(old.ToStdWstring(), result.ToStdWstring())) {
    ShowMessageBox("Existed application or duplicate AP-Name ID in menu!", "Message", wxOK, nullptr);
    return;
  }
  apTree_->SetItemText(group, result);
  // The node shown may belong to the renamed application, so its AP and Menu ID boxes are read
  // again.
  if (shownItem_.IsOk()) showNode(shownTree_, shownItem_);
}

void CXMenuFormView::showTemplate(const MenuTemplateStyle& style) {
  const wxTreeItemId item = apTree_->GetSelection();
  if (!item.IsOk() || KindOf(MenuTreeKind::AP, item) != MenuItemKind::Node) return;
  std::wstring code;
  // The code is generated for viewing: the dialog's result is not used, so nothing done there
  // returns to the model.
  if (!Doc().GetNodeCode(HandleOf(MenuTreeKind::AP, item), style.style, code)) return;
  CAPEditDlg dlg(dialogParent(), style.caption, wxEmptyString, code);
  CWSFrame::RunDialog(dlg);
}

// ---- lock --------------------------------------------------------------------------------------

void CXMenuFormView::OnLockClicked() {
  const bool locked = lock_->GetValue();
  // The comment follows the check box even when no node is shown. The lock and the comment text
  // then go to the model in one record, on unlocking as well as on locking.
  comment_->SetEditable(locked);
  const std::uint32_t node = shownItem_.IsOk() ? HandleOf(shownTree_, shownItem_) : 0;
  if (node == 0) return;
  _VKT_MENU_LOCKINFO info{};
  info.hNode = node;
  info.lock = locked ? 1 : 0;
  plat::copyToField(info.lockinfo, 1024, comment_->GetValue().ToStdWstring());
  if (!Doc().LockNode(info)) return;
  // The item's drag flag changes only after the model took the lock, so the tree does not block or
  // allow drags on a state the model refused.
  if (CUSTREECTRLDATA* d = GetTree(shownTree_)->GetCusItemData(shownItem_)) d->bNoDrag = locked;
}

void CXMenuFormView::OnCommentFocus(bool focused) { commentFocus_ = focused; }

void CXMenuFormView::OnCommentChanged() {
  // Only typing counts: the box must have the focus, Lock must be checked and a node must be
  // shown. Each text change then sends the whole comment again, with the lock kept set.
  if (!commentFocus_ || !lock_->GetValue() || !shownItem_.IsOk()) return;
  const std::uint32_t node = HandleOf(shownTree_, shownItem_);
  if (node == 0) return;
  _VKT_MENU_LOCKINFO info{};
  info.hNode = node;
  info.lock = 1;
  plat::copyToField(info.lockinfo, 1024, comment_->GetValue().ToStdWstring());
  if (!Doc().LockNode(info)) return;
  if (CUSTREECTRLDATA* d = GetTree(shownTree_)->GetCusItemData(shownItem_)) d->bNoDrag = true;
}

// ---- drag and drop -----------------------------------------------------------------------------

bool CXMenuFormView::OnBeginDrag(const CusTreeCtrlEvent& e) {
  MenuTreeKind kind{};
  CXMenuTreeCtrl* tree = treeOf(e.GetEventObject(), kind);
  // The model only moves nodes: a copy drag is refused.
  if (tree == nullptr || !e.dragged.IsOk() || e.copy) return false;
  if (HandleOf(kind, e.dragged) == 0) return false;
  // Remembered for OnDropHover, which compares it with the target's parent to recognise a move
  // among siblings.
  dragParent_ = tree->GetItemParent(e.dragged);
  return true;
}

bool CXMenuFormView::OnDropHover(const CusTreeCtrlEvent& e) {
  MenuTreeKind kind{};
  CXMenuTreeCtrl* tree = treeOf(e.GetEventObject(), kind);
  if (tree == nullptr || !e.dragged.IsOk() || !e.target.IsOk() || e.copy) return false;
  // The Main tree has no groups to respect, so any target will do while hovering.
  if (kind == MenuTreeKind::Main) return true;
  if (KindOf(kind, e.dragged) == MenuItemKind::Group) return false;
  // Hovering is judged as if the node became a sibling of the target, hence by the target's
  // parent. A target without a parent, the Applications item, is refused.
  const wxTreeItemId targetParent = tree->GetItemParent(e.target);
  if (!targetParent.IsOk() || !dragParent_.IsOk()) return false;
  // Among its own siblings a node keeps its application, so the comparison below is needed only
  // for a new parent.
  if (targetParent == dragParent_) return true;
  std::wstring draggedAp, parentAp;
  if (!apItemAp(e.dragged, draggedAp)) return false;
  const MenuItemKind parentKind = KindOf(kind, targetParent);
  if (parentKind == MenuItemKind::Node && !apItemAp(targetParent, parentAp)) return false;
  return MenuParentKeepsAp(parentKind, tree->GetItemText(targetParent).ToStdWstring(), parentAp, draggedAp);
}

bool CXMenuFormView::OnEndDrag(const CusTreeCtrlEvent& e) {
  if (!e.item.IsOk()) return true;  // the drag was cancelled: nothing to decide
  MenuTreeKind kind{};
  CXMenuTreeCtrl* tree = treeOf(e.GetEventObject(), kind);
  if (tree == nullptr || !e.dragged.IsOk() || !e.newParent.IsOk() || e.copy) return false;
  // The model knows "first" and a node to follow; the last place follows
  // the parent's last child other than the dragged node.
  wxTreeItemId after;
  switch (e.insertAt) {
    case CusTreeCtrlEvent::INSERT_AFTER:
      if (!e.target.IsOk()) return false;
      after = e.target;
      break;
    case CusTreeCtrlEvent::INSERT_FIRST: break;
    case CusTreeCtrlEvent::INSERT_LAST:
      after = tree->GetLastChild(e.newParent);
      // With children A, B and C, dragging C to the end finds C itself and steps back to B. When
      // the dragged node is the only child nothing remains, and the move is sent as "first".
      if (after == e.dragged) after = tree->GetPrevSibling(after);
      break;
  }
  // The final place is checked again with the real new parent, since the hover test knew only the
  // target's parent. Groups cannot move, Applications cannot take nodes directly, and the new
  // parent must keep the node's application.
  if (kind == MenuTreeKind::AP) {
    if (KindOf(kind, e.dragged) == MenuItemKind::Group) return false;
    const MenuItemKind parentKind = KindOf(kind, e.newParent);
    if (parentKind == MenuItemKind::Applications) return false;
    std::wstring draggedAp, parentAp;
    if (!apItemAp(e.dragged, draggedAp)) return false;
    if (parentKind == MenuItemKind::Node && !apItemAp(e.newParent, parentAp)) return false;
    if (!MenuParentKeepsAp(parentKind, tree->GetItemText(e.newParent).ToStdWstring(), parentAp, draggedAp)) {
      return false;
    }
    // A group's handle is the model's root, so "first" would mean the first of all the root's
    // children and not the first in this group.
    if (parentKind == MenuItemKind::Group && e.insertAt == CusTreeCtrlEvent::INSERT_FIRST) return false;
  }
  // The order is the node, the node to follow and the new parent; a zero in the middle asks for
  // the first place.
  const _VKT_MENU_MOVEINFO move{HandleOf(kind, e.dragged), after.IsOk() ? HandleOf(kind, after) : 0,
                                HandleOf(kind, e.newParent)};
  if (move.hNode == 0 || move.hParent == 0) return false;
  return Doc().MoveNode(move);
}

}  // namespace vkt::ui
