// The workspace tree's own behaviour in the frame: the context menus and
// their commands, F2, the change-mark focus colour, dragging of font items,
// the resource finder and the image and melody filters.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include <wx/menu.h>

#include "client/client.h"
#include "platform/text.h"
#include "ui/controls/find_res_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// Grey that OnTreeSelChanged puts behind the text of the focused node.
const wxColour kFocusBack(201, 196, 202);

}  // namespace

// Builds the context menu for one tree item. The caller owns the result. It is null when the tree
// has no root, when the item has no node record (such as a plain root text) or when popupForNode
// picks no popup for the node.
wxMenu* CWSFrame::BuildPopupMenu(const wxTreeItemId& item) {
  if (!tree_->GetRootItem().IsOk()) return nullptr;
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return nullptr;
  // A customer project's category's Delete is greyed where the model's own
  // rule refuses it.
  const bool customerDeleteGoes =
      node->level == VKT_LEVEL_CATEGORY && isCustomerNodePath(node->nodePath) &&
      Node_customerDeleteRefusal(Solution_rootNode(GetSolutionHandle()), node->nodePath).empty();
  const PopupChoice choice = popupForNode(*node, melodyFilter_, imageFilter_, customerDeleteGoes);
  if (choice.popup == PopupId::None) return nullptr;
  // A fresh menu each time: nothing greyed or checked carries over.
  auto* menu = new wxMenu;
  // `into` is the menu that receives the next entry: the main menu at first, the submenu between
  // Submenu and EndSubmenu. The entries A, Submenu S, B, EndSubmenu, C give A, S holding B, then
  // C. A submenu is always hung on the main menu, so the entry list can nest one level deep and no
  // more.
  wxMenu* into = menu;
  wxMenu* sub = nullptr;
  for (const PopupEntry& e : workspacePopup(choice.popup).entries) {
    switch (e.kind) {
      case PopupEntryKind::Submenu:
        sub = new wxMenu;
        menu->AppendSubMenu(sub, e.text);
        into = sub;
        break;
      case PopupEntryKind::EndSubmenu: into = menu; break;
      case PopupEntryKind::Separator: into->AppendSeparator(); break;
      case PopupEntryKind::Item: {
        // filterValueOf is negative for commands that are not filters. Filter entries must be
        // created as check items here, because wx does not allow Check on a normal item.
        const bool filter = filterValueOf(e.command) >= 0;
        wxMenuItem* mi = AppendCommand(*into, e.command, e.text, filter ? wxITEM_CHECK : wxITEM_NORMAL);
        if (filter) mi->Check(e.command == choice.checkedFilter);
        if (choice.isGreyed(e.command)) mi->Enable(false);
        break;
      }
    }
  }
  return menu;
}

// Owns the built menu until the popup call returns. The call is written with its namespace because
// this member hides the free function of the same name.
void CWSFrame::ShowPopupMenu(const wxTreeItemId& item, const wxPoint& screenPoint) {
  std::unique_ptr<wxMenu> menu(BuildPopupMenu(item));
  if (menu) vkt::ui::ShowPopupMenu(this, *menu, ScreenToClient(screenPoint));
}

void CWSFrame::OnTreeRightClick(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk()) return;
  // The clicked item is selected before the menu opens, since OnTreeCommand acts on the tree's
  // selection and not on the item under the pointer.
  tree_->SelectItem(item);
  // The event's point is relative to the tree. It goes through screen coordinates because
  // ShowPopupMenu converts it again, to the frame's own.
  ShowPopupMenu(item, tree_->ClientToScreen(event.GetPoint()));
}

// F2 starts a rename for nodes of item level alone. On other levels, and for other keys, the event
// is skipped so that the usual key handling still runs.
void CWSFrame::OnTreeKeyDown(wxTreeEvent& event) {
  if (event.GetKeyCode() == WXK_F2) {
    const WSNodeRecord* node = SelectedNode();
    if (node != nullptr && node->level == VKT_LEVEL_ITEM) {
      OnTreeCommand(WSCMD_RENAME);
      return;
    }
  }
  event.Skip();
}

// The change mark's focus colour: the focused item's text sits on grey, the
// others on white.
void CWSFrame::OnTreeSelChanged(wxTreeEvent& event) {
  auto paint = [this](const wxTreeItemId& item, const wxColour& back) {
    // Items without a node record keep their look.
    if (!item.IsOk() || NodeOfItem(tree_, item) == nullptr) return;
    if (CUSTREECTRLDATA* d = tree_->GetCusItemData(item)) {
      d->crTextBk = back;
      tree_->ApplyItemLook(item);
    }
  };
  // The old item is whitened before the new one is marked. When both are the same item this step
  // is left out. markedFocus_ must name a live item here, which is why OnTreeDeleteItem clears it.
  if (markedFocus_.IsOk() && markedFocus_ != event.GetItem()) paint(markedFocus_, *wxWHITE);
  markedFocus_ = event.GetItem();
  paint(markedFocus_, kFocusBack);
  event.Skip();
}

// A deleted item's id may come back for a new item: the frame forgets it.
void CWSFrame::OnTreeDeleteItem(wxTreeEvent& event) {
  if (event.GetItem() == markedFocus_) markedFocus_ = wxTreeItemId();
  if (event.GetItem() == dragSourceParent_) dragSourceParent_ = wxTreeItemId();
  event.Skip();
}

void CWSFrame::OnPopupMenu(wxCommandEvent& event) {
  const int command = CommandOfMenuEvent(event);
  // Menu events of other windows pass through on their way up.
  if (!isPopupCommand(command) || SelectedNode() == nullptr) {
    event.Skip();
    return;
  }
  OnTreeCommand(command);
}

// Returns true when the import may go on: no document is open, or the user agreed and the
// documents were closed. On false the caller must not post its request.
bool CWSFrame::CloseEditorsBeforeImport() {
  CAPDocManager* dm = GetAPDocManager();
  if (dm == nullptr || dm->GetDocumentsVector().empty()) return true;
  if (ShowMessageBox("Will close all window before next step. Do you want to proceed?", "Confirm",
                     wxYES_NO | wxICON_QUESTION, this) != wxYES) {
    return false;
  }
  // Each modified document asks for itself: Yes saves, No discards, Cancel
  // keeps it open and ends the command.
  return dm->CloseDocuments(false);
}

// Runs a popup command on the selected node. The finder is handled first, then a filter command
// stores its new value, then the table is searched, and last the list of build commands. A command
// found in none of them does nothing.
void CWSFrame::OnTreeCommand(int command) {
  // What each command of the tree's popups does with the selected node.
  using Run = void (*)(CWSFrame&, const wxTreeItemId&, const WSNodeRecord&);
  struct Row {
    int command;
    Run run;
  };
  // These lambdas capture nothing, so they convert to the plain function pointers of the table,
  // and the frame comes in as a parameter. Being written inside a member function, they may still
  // call the frame's private members.
  static const Run openNode = [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPOpenNode(item); };
  static const Run filter = [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPFilter(item); };
  static const Run build = [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
    f.Post(WorkspaceRequest{WS_BUILD, n.level, n.cateType, {}});
  };
  static const Run settingMode1 = [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) {
    f.OnAPSettingMode(item, NodeDialogKind::SettingMode1);
  };
  static const Run settingMode2 = [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) {
    f.OnAPSettingMode(item, NodeDialogKind::SettingMode2);
  };
  static const Run settingMode3 = [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) {
    f.OnAPSettingMode(item, NodeDialogKind::SettingMode3);
  };
  static const Row kRows[] = {
      {WSCMD_OPEN_SETTING_ITEM,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
         // The runner is looked up by the node's category. Where none is registered the pointer is
         // null and the command does nothing.
         if (const NodeDialogRunner* run = RegisteredNodeDialog(n.cateType, NodeDialogKind::SettingItems)) {
           (*run)(&f, n.nodePath);
         }
       }},
      {WSCMD_OPEN, openNode},
      {WSCMD_STRING_ID_MANAGER, openNode},
      {WSCMD_OPEN_VDF, openNode},
      {WSCMD_OPEN_MENU, openNode},
      {WSCMD_FONT_TYPE_MANAGER, openNode},
      {WSCMD_IME_VENDOR_MANAGER, openNode},
      {WSCMD_HW_VENDOR_MANAGER, openNode},
      {WSCMD_OPEN_919, openNode},
      {WSCMD_NEW, [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPNewResource(item); }},
      {WSCMD_DELETE,
       [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord& n) {
         // The question is built from a copy of the record that carries the text now shown in the
         // tree, so the record itself stays unchanged.
         WSNodeRecord shown = n;
         shown.displayName = f.tree_->GetItemText(item).ToStdWstring();
         // A base category goes with the customer projects' categories
         // over it, and with their customize files; a base project with the
         // customer projects over it.
         CXResBase* root = Solution_rootNode(GetSolutionHandle());
         // For a project the question gets the customer projects over it and the folders that go
         // with it. For other levels it gets the customer files, and the folder list is empty.
         const wxString question = deleteQuestion(
             shown,
             n.level == VKT_LEVEL_PROJECT ? Project_customerProjects(root, n.nodePath)
                                          : Category_customerFiles(root, n.nodePath),
             n.level == VKT_LEVEL_PROJECT ? f.ProjectFoldersThatGo(n.nodePath) : std::vector<std::wstring>{});
         if (ShowMessageBox(question, "Confirm", wxYES_NO | wxICON_QUESTION, &f) == wxYES) f.OnAPDeleteNode(item);
       }},
      {WSCMD_RENAME, [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPRenameItem(item); }},
      {WSCMD_BUILD_WPB,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
         f.Post(WorkspaceRequest{WS_BUILD_WPB, n.level, n.cateType, {}});
       }},
      {WSCMD_REBUILD_PROJECT,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord&) {
         // Posts the same request as a build but with the solution level, whichever node is
         // selected.
         f.Post(WorkspaceRequest{WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE, {}});
       }},
      {WSCMD_IMPORT,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
         f.Post(WorkspaceRequest{WS_IMPORT_RESOURCE, 0, VKT_CATE_NONE, n.nodePath});
       }},
      {WSCMD_ADD_THEME, [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPAddTheme(item); }},
      {WSCMD_NEW_AP, [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPAddProject(item); }},
      {WSCMD_ADD_CATEGORY, [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPAddCategory(item); }},
      {WSCMD_IMPORT_EXCEL,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
         if (f.CloseEditorsBeforeImport()) f.Post(WorkspaceRequest{WS_IMPORT_EXCEL, 0, VKT_CATE_NONE, n.nodePath});
       }},
      {WSCMD_EXPORT_EXCEL,
       [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord& n) {
         f.Post(WorkspaceRequest{WS_EXPORT_EXCEL, 0, VKT_CATE_NONE, n.nodePath});
       }},
      {WSCMD_PROJECT_SETTING,
       [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPProjectSetting(item); }},
      {WSCMD_GROUP_SETTING,
       [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPResGroupSetting(item); }},
      {WSCMD_SOLUTION_SETTING,
       [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPSolutionSetting(item); }},
      {WSCMD_THEME_GROUP_MANAGER, [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord&) { f.OnAPThemeGroupManager(); }},
      {WSCMD_THEME_PACK_MANAGER, [](CWSFrame& f, const wxTreeItemId&, const WSNodeRecord&) { f.OnAPThemePackManager(); }},
      {WSCMD_IMAGE_TYPE_GROUP,
       [](CWSFrame& f, const wxTreeItemId& item, const WSNodeRecord&) { f.OnAPImageTypeGroup(item); }},
      {WSCMD_LIBRARY_MODE, settingMode3},
      {WSCMD_CLIENT_MODE, settingMode1},
      {WSCMD_ENGINEER_MODE, settingMode2},
      {WSCMD_MELODY_ALL, filter},
      {WSCMD_MELODY_SYSTEM, filter},
      {WSCMD_MELODY_PREDEFINE, filter},
      {WSCMD_MELODY_THEME, filter},
      {WSCMD_IMAGE_ALL, filter},
      {WSCMD_IMAGE_SYSTEM, filter},
      {WSCMD_IMAGE_PREDEFINE, filter},
      {WSCMD_IMAGE_THEME, filter},
  };

  if (command == WSCMD_FIND_RESOURCE) {  // needs no node
    OnAPFindResource();
    return;
  }
  const wxTreeItemId item = tree_->GetSelection();
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return;
  // The handler works on a copy because the wrapper owns the record, and a command such as Delete
  // can drop it while the handler still runs.
  const WSNodeRecord copy = *node;
  if (const int value = filterValueOf(command); value >= 0) {
    // A filter command re-lists the category only when the filter changes.
    int& current = value < kImageFilterAll ? melodyFilter_ : imageFilter_;
    // Values below kImageFilterAll belong to the melody filter, the others to the image filter.
    // The new value has to be stored before the handler runs, because OnAPFilter takes the filter
    // from the member and not from the command.
    if (current == value) return;
    current = value;
  }
  Run run = nullptr;
  for (const Row& row : kRows) {
    if (row.command == command) run = row.run;
  }
  // Build commands have no row of their own. They share one handler, which posts the level and
  // category of the selected node.
  if (run == nullptr && std::find(kTreeBuildCommands.begin(), kTreeBuildCommands.end(), command) != kTreeBuildCommands.end()) {
    run = build;
  }
  if (run != nullptr) run(*this, item, copy);
}

// ----- dragging: font and DRU-font items within their category ---------------------

void CWSFrame::OnTreeBeginDrag(CusTreeCtrlEvent& event) {
  // Allows or vetoes the start of a drag. If the solution's context cannot be read, globalHasDelta
  // stays true, and isDraggableItem decides with that value.
  const WSNodeRecord* node = NodeOfItem(tree_, event.dragged);
  bool globalHasDelta = true;
  _VKT_FILE_CONTEXT context{};
  if (node != nullptr && VKT_SUCCEEDED(client::projectGetContext(GetSolutionHandle(), context))) {
    globalHasDelta = !plat::fromField(context.deltaFolder, 1024).empty();
  }
  if (node == nullptr || !isDraggableItem(node->cateType, globalHasDelta)) {
    event.Veto();
    return;
  }
  // Remembered for the whole drag: OnTreeDropHover and OnTreeEndDrag compare their targets with
  // this parent.
  dragSourceParent_ = tree_->GetItemParent(event.dragged);
}

// A drop place is accepted when it is the source parent itself or one of its direct children.
// Targets without a record, at project level or at level 0 are vetoed even then.
void CWSFrame::OnTreeDropHover(CusTreeCtrlEvent& event) {
  const WSNodeRecord* target = NodeOfItem(tree_, event.target);
  if (!event.dragged.IsOk() || target == nullptr || target->level == VKT_LEVEL_PROJECT || target->level == 0 ||
      !(tree_->GetItemParent(event.target) == dragSourceParent_ || event.target == dragSourceParent_)) {
    event.Veto();
  }
}

void CWSFrame::OnTreeEndDrag(CusTreeCtrlEvent& event) {
  // MoveBranch below can raise this event again. Without the flag the frame would veto its own
  // move and start another one.
  if (movingItem_) return;  // the frame's own move below
  if (!event.dragged.IsOk() || !event.newParent.IsOk()) {
    event.Veto();
    return;
  }
  if (event.newParent != dragSourceParent_) {
    event.Veto();
    ShowMessageBox("Can't move item to different cateogory!", "Message", wxOK | wxICON_INFORMATION, this);
    return;
  }
  dragSourceParent_ = wxTreeItemId();
  // The item placed after: the insert-after item, none for the top, the last
  // other child for the end.
  wxTreeItemId after = event.target;
  if (event.insertAt == CusTreeCtrlEvent::INSERT_FIRST) {
    after = wxTreeItemId();
  } else if (event.insertAt == CusTreeCtrlEvent::INSERT_LAST) {
    // The dragged item cannot be its own predecessor. With children A, B, C, dragging A to the end
    // gives C, while dragging C to the end gives B. A sole child has no previous sibling, so
    // `after` becomes invalid, which means the top.
    after = tree_->GetLastChild(event.newParent);
    if (after == event.dragged) after = tree_->GetPrevSibling(after);
  }
  // The tree control's copy of the item would leave the node record on a
  // deleted item: the frame moves it and relinks the record.
  event.Veto();
  const WSNodeRecord* node = NodeOfItem(tree_, event.dragged);
  if (node == nullptr) return;
  // The path is copied first because it is the key for RelinkNode, and the old item can no longer
  // lead to the record once it has been moved.
  const std::wstring path = node->nodePath;
  // The model is changed before the tree. When it refuses, the tree has not been touched and both
  // still show the same order.
  if (OnAPDropItem(event.dragged, after) != 0) return;
  movingItem_ = true;
  const wxTreeItemId made = tree_->MoveBranch(event.dragged, event.newParent, event.target, event.insertAt, false);
  movingItem_ = false;
  if (made.IsOk()) {
    wrapper_->RelinkNode(path, made);
    // The mark follows the new item, since deleting the old one makes OnTreeDeleteItem clear
    // markedFocus_.
    markedFocus_ = made;
  }
}

// ----- the resource finder -----------------------------------------------------------

namespace {
// 1 while every item below is of a listed kind (each adds its key), 0 as soon
// as one is not.
int collectResourceNames(CCusTreeCtrl* tree, const wxTreeItemId& item, std::map<std::wstring, wxTreeItemId>& map) {
  // Walks the subtree depth first. Nodes above item level add no key, but their children are still
  // visited.
  if (const WSNodeRecord* node = NodeOfItem(tree, item); node != nullptr && node->level == VKT_LEVEL_ITEM) {
    const auto key = resourceFinderKey(node->displayName, node->cateType);
    if (!key) return 0;
    // When two items give the same key, the one later in tree order replaces the earlier one.
    map[*key] = item;
  }
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie)) {
    if (collectResourceNames(tree, c, map) == 0) return 0;
  }
  return 1;
}
}  // namespace

// Searches the subtree of the root's first child, not its other children. The result is 1 on each
// path, so it does not tell whether something was found.
int CWSFrame::OnAPFindResource() {
  const wxTreeItemId root = tree_->GetRootItem();
  if (!root.IsOk()) return 1;
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree_->GetFirstChild(root, cookie);
  if (!first.IsOk()) return 1;
  std::map<std::wstring, wxTreeItemId> names;
  // A single item without a finder key ends the command before the dialog opens. The partly filled
  // map is then thrown away.
  if (collectResourceNames(tree_, first, names) == 0) return 1;
  // The dialog gets a pointer to the map, so `names` must be declared before it and outlive it.
  CFindResDlg dlg(GetMainFrame(), &names);
  if (RunDialog(dlg) == wxID_CANCEL) return 1;
  const wxTreeItemId chosen = dlg.GetResult();
  if (!chosen.IsOk()) return 1;
  tree_->SelectItem(chosen);
  OnAPOpenNode(chosen);
  tree_->SetFocus();
  return 1;
}

// ----- the image and melody filters ---------------------------------------------------

int CWSFrame::OnAPFilter(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || node->level != VKT_LEVEL_CATEGORY ||
      (node->cateType != VKT_CATE_IMAGE && node->cateType != VKT_CATE_MELODY)) {
    return 0;
  }
  const std::wstring path = node->nodePath;
  const bool image = node->cateType == VKT_CATE_IMAGE;
  CXSolutionRoot* root = GetSolutionHandle();
  std::vector<_VKT_NODE_INFO> children;
  // The children come from the model, not from the tree, which may lack those hidden by the last
  // filter. This is how a change back to the full list brings them back.
  if (VKT_FAILED(client::getChildrenInfo(root, path, VKT_LEVEL_CATEGORY, node->cateType, children))) return 0;
  // Brings both filters to the same base, where 0 shows everything. If imageFilter_ is
  // kImageFilterAll + 2, filter is 2, and the images whose data.type is 2 are inserted.
  const int filter = image ? imageFilter_ - kImageFilterAll : melodyFilter_;
  tree_->Collapse(item);
  // Goes through the model's whole list, so it also names children that are not shown at the
  // moment. The result of RemoveNode is therefore ignored.
  for (const auto& child : children) wrapper_->RemoveNode(plat::fromField(child.fullName, 260));
  CXResBase* base = Solution_rootNode(root);
  for (const auto& child : children) {
    const std::wstring childPath = plat::fromField(child.fullName, 260);
    if (filter != 0) {
      std::uint32_t kind = 0;
      if (image) {
        _VKT_IMAGE_ITEMDATA data{};
        // An item whose data cannot be read is left out of the filtered list. It shows again
        // without a filter, as no data is read then.
        if (VKT_FAILED(ImageItem_getData(base, childPath, data))) continue;
        // The options buffer comes with the item data and is the caller's to free, although the
        // type is the one field used here.
        if (data.options != nullptr) std::free(data.options);
        kind = data.type;
      } else {
        _VKT_MELODY_ITEMDATA data{};
        if (VKT_FAILED(MelodyItem_getData(base, childPath, data))) continue;
        if (data.options != nullptr) std::free(data.options);
        kind = data.type;
      }
      if (kind != static_cast<std::uint32_t>(filter)) continue;
    }
    wrapper_->InsertNode(child, 0);
  }
  tree_->Expand(item);
  return 1;
}

}  // namespace vkt::ui
