// Every context menu of the studio as a user opens it: with a copy of the
// example open, each node of the workspace tree, the rows of every record
// list, tree and glyph list of every editor and the trees of the setting
// dialogs are right-clicked. The menus are the real ones the code fills
// (the popup runner stands in for the toolkit's wait for a click), so an
// item whose id lies outside the toolkit's range fails twice: through the
// failing assert handler of the window tests, and by name here. A chosen
// item reaches its command as a click on it would.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>

#include "client/client.h"
#include "control_test_frame.h"
#include "layout_faults.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "real_input.h"
#include "ui/controls/cus_tree_list_ctrl.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/controls/popup_menu.h"
#include "ui/editors/setting/xsetting_lib_dlg.h"
#include "ui/editors/setting/xsetting_rule_dlg.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/commands.h"
#include "ui/logic/record_list_logic.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/editor_registry.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

// Every item of `menu` and of its sub-menus.
void forEachMenuItem(wxMenu& menu, const std::function<void(wxMenuItem&)>& act) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSubMenu()) {
      forEachMenuItem(*item->GetSubMenu(), act);
    } else if (!item->IsSeparator()) {
      act(*item);
    }
  }
}

// The popups shown while it lives are looked at (and one of their items
// chosen where `choose` names one by its label).
class PopupWatch {
 public:
  PopupWatch() {
    SetPopupMenuRunner([this](wxWindow& window, wxMenu& menu) { look(window, menu); });
  }
  ~PopupWatch() { SetPopupMenuRunner({}); }
  PopupWatch(const PopupWatch&) = delete;
  PopupWatch& operator=(const PopupWatch&) = delete;

  std::string where;            // names the faults
  wxString choose;              // the label of the item to click, if any
  int shown = 0;                // menus shown
  std::vector<wxString> labels;  // the last menu's items
  bool chosen = false;

 private:
  void look(wxWindow& window, wxMenu& menu) {
    ++shown;
    labels.clear();
    EXPECT_GT(menu.GetMenuItemCount(), 0u) << where << ": an empty menu";
    forEachMenuItem(menu, [&](wxMenuItem& item) {
      labels.push_back(item.GetItemLabelText());
      EXPECT_TRUE(IsToolkitMenuId(item.GetId()))
          << where << ": \"" << item.GetItemLabelText().utf8_string() << "\" has the id " << item.GetId();
    });
    if (choose.empty()) return;
    const int id = menu.FindItem(choose);
    ASSERT_NE(id, wxNOT_FOUND) << where << ": no item \"" << choose.utf8_string() << "\"";
    chosen = ChoosePopupMenuItem(window, menu, id);
  }
};

// A right click on an item of a tree, as the control reports it.
void rightClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item) {
  wxTreeEvent e(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
  tree->GetEventHandler()->ProcessEvent(e);
}

// A right click on a row of a tree-list, as its data view reports it.
void rightClickTreeListRow(wxTreeListCtrl* tree, const wxTreeListItem& row) {
  wxDataViewCtrl* view = tree->GetDataView();
  wxDataViewEvent e(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, view, wxDataViewItem(row.GetID()));
  view->GetEventHandler()->ProcessEvent(e);
}

// Every item at or below `from`, opened.
std::vector<wxTreeItemId> allTreeItems(wxTreeCtrl* tree, const wxTreeItemId& from) {
  std::vector<wxTreeItemId> out;
  if (!from.IsOk()) return out;
  if (!(tree->HasFlag(wxTR_HIDE_ROOT) && from == tree->GetRootItem())) out.push_back(from);
  if (tree->ItemHasChildren(from)) tree->Expand(from);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(from, cookie); c.IsOk(); c = tree->GetNextChild(from, cookie)) {
    for (const wxTreeItemId& i : allTreeItems(tree, c)) out.push_back(i);
  }
  return out;
}

// Every window below `top` of the class.
template <class W>
std::vector<W*> windowsBelow(wxWindow* top) {
  std::vector<W*> out;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (auto* found = dynamic_cast<W*>(w)) out.push_back(found);
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(top);
  return out;
}

class PopupMenusTest : public ExampleWalkTest {
 protected:
  // Right-clicks what a user can right-click in `top` (an editor's frame or
  // a dialog): the record lists' folders and one record of each state, the
  // items of its trees, the rows of its tree-lists, the first item of its
  // lists.
  void rightClickEverything(wxWindow* top) {
    for (CDeltaTreeList* list : windowsBelow<CDeltaTreeList>(top)) {
      CCusTreeListCtrl* tree = list->GetTreeCtrl();
      std::set<int> images;
      for (wxTreeListItem i = tree->GetFirstItem(); i.IsOk(); i = tree->GetNextItem(i)) {
        if (images.insert(list->GetRowState(i).image).second) list->HandleRightClick(i);
      }
    }
    for (wxTreeCtrl* tree : windowsBelow<wxTreeCtrl>(top)) {
      for (const wxTreeItemId& item : allTreeItems(tree, tree->GetRootItem())) rightClickTreeItem(tree, item);
    }
    for (wxTreeListCtrl* tree : windowsBelow<wxTreeListCtrl>(top)) {
      if (dynamic_cast<CDeltaTreeList*>(tree->GetParent()) != nullptr) continue;  // walked above
      for (wxTreeListItem i = tree->GetFirstItem(); i.IsOk(); i = tree->GetNextItem(i)) rightClickTreeListRow(tree, i);
    }
    for (wxListCtrl* list : windowsBelow<wxListCtrl>(top)) {
      if (list->GetItemCount() == 0 || !list->IsShownOnScreen()) continue;
      wxRect rect;
      if (!list->GetItemRect(0, rect)) continue;
      const wxPoint at = rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
      for (const wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(e);
      }
    }
  }
};

TEST_F(PopupMenusTest, EveryNodeOfTheWorkspaceTreeShowsItsMenuAndItsOpenOpensTheItem) {
  PopupWatch watch;
  CCusTreeCtrl* tree = GetWorkspaceWnd()->GetTree();
  for (const wxTreeItemId& item : allTreeItems(tree, tree->GetRootItem())) {
    const WSNodeRecord* node = NodeOfItem(tree, item);
    if (node == nullptr) continue;
    watch.where = "workspace " + plat::toUtf8(node->nodePath);
    rightClickTreeItem(tree, item);
  }
  EXPECT_GT(watch.shown, 20) << "the example's tree showed few menus";

  // The choice travels back as the command it was: Open on a string table.
  const std::wstring table = L"\\Solution\\system\\global\\lang\\CHINESE";
  const wxTreeItemId item = FindWorkspaceItem(table);
  ASSERT_TRUE(item.IsOk());
  watch.where = "workspace " + plat::toUtf8(table);
  watch.choose = "Open";
  rightClickTreeItem(tree, item);
  EXPECT_TRUE(watch.chosen);
  EXPECT_TRUE(pumpUntil([&] { return OpenDocOf(table) != nullptr; }, 5000)) << "Open opened nothing";
}

// Gold's own categories of each kind that has a file of its own (its
// string table, RS and VDF categories given one here, saved and opened
// again), right-clicked as a user does: a string table, image or melody
// category shows no menu, an RS category "Open..." alone, a VDF category
// its Delete greyed.
TEST_F(PopupMenusTest, ACustomerProjectsOwnCategoriesShowTheMenusOfTheirKind) {
  CXResBase* root = Solution_rootNode(GetSolutionHandle());
  const std::wstring gold = L"\\Solution\\Gold\\Common";
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(root, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(Project_CreateCate(root, gold, L"lang", info), VKT_SUCCESS);
  ASSERT_EQ(ThemeCate_setIncPath(root, gold + L"\\theme", {L".\\gold_inc"}), VKT_SUCCESS);
  ASSERT_EQ(VDDCate_setIncPath(root, gold + L"\\vdd", {L".\\gold_inc"}), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root), VKT_SUCCESS);
  reopen();
  struct Case {
    const wchar_t* category;
    std::vector<std::string> lines;  // "-" before a greyed entry; none: no menu
  } cases[] = {
      {L"lang", {}}, {L"image", {}}, {L"melody", {}}, {L"theme", {"Open..."}}, {L"vdd", {"Open...", "-Delete"}},
  };
  for (const Case& c : cases) {
    const std::wstring path = gold + L"\\" + c.category;
    const WSNodeRecord* node = GetWorkspaceWnd()->GetTreeWrapper()->GetNode(path);
    ASSERT_NE(node, nullptr) << plat::toUtf8(path);
    EXPECT_NE(node->state, 1u) << plat::toUtf8(path) << " has no file of its own";
    int shown = 0;
    std::vector<std::string> lines;
    SetPopupMenuRunner([&](wxWindow&, wxMenu& menu) {
      ++shown;
      forEachMenuItem(menu, [&](wxMenuItem& item) {
        lines.push_back((item.IsEnabled() ? "" : "-") + item.GetItemLabelText().utf8_string());
      });
    });
    ClickTreeItem(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(path), wxMOUSE_BTN_RIGHT);
    SetPopupMenuRunner({});
    EXPECT_EQ(shown, c.lines.empty() ? 0 : 1) << plat::toUtf8(path);
    EXPECT_EQ(lines, c.lines) << plat::toUtf8(path);
    EXPECT_EQ(GetWorkspaceWnd()->GetTree()->GetSelection(), FindWorkspaceItem(path)) << "the click missed";
  }
}

TEST_F(PopupMenusTest, EveryEditorShowsTheMenusOfItsListsAndTrees) {
  PopupWatch watch;
  std::map<std::string, int> shownByKind;
  for (const CategoryUi& kind : categoryKinds()) {
    if (RegisteredViewClass(static_cast<int>(kind.type)) == nullptr) continue;
    const auto [file, node] = firstItemOf(kind.type);
    if (node.empty()) continue;
    CAPDoc* doc = GetAPDocManager()->OpenResource(file, node, static_cast<int>(kind.type));
    ASSERT_NE(doc, nullptr) << plat::toUtf8(node);
    pumpFor(100);
    watch.where = std::string("editor ") + kind.templateName;
    const int before = watch.shown;
    rightClickEverything(doc->GetFirstView()->GetFrame());
    shownByKind[kind.templateName] = watch.shown - before;
    boxes.clear();
    doc->Modify(false);
    GetAPDocManager()->CloseDocuments(true);
    pumpFor(50);
  }
  // The record lists of the strings, melodies and images, the setting and
  // menu trees: each showed its menus.
  int editorsWithMenus = 0;
  for (const auto& [kind, shown] : shownByKind) editorsWithMenus += shown > 0 ? 1 : 0;
  EXPECT_GE(editorsWithMenus, 5) << "few editors showed a menu";
}

TEST_F(PopupMenusTest, TheSettingDialogsShowTheMenusOfTheirTrees) {
  PopupWatch watch;
  const wxTreeItemId category = FindWorkspaceItem(L"\\Solution\\system\\global\\setting");
  ASSERT_TRUE(category.IsOk());
  for (const int command : {static_cast<int>(WSCMD_ENGINEER_MODE), static_cast<int>(WSCMD_LIBRARY_MODE)}) {
    GetWorkspaceWnd()->GetTree()->SelectItem(category);
    watch.where = "setting dialog " + std::to_string(command);
    const int before = watch.shown;
    bool opened = false;
    CWSFrame::SetDialogRunner([&](wxDialog& d) {
      if (opened) return static_cast<int>(wxID_CANCEL);  // what the menus' items might ask
      opened = true;
      d.Show();
      pumpFor(50);
      rightClickEverything(&d);
      d.Hide();
      if (auto* rule = dynamic_cast<CXSettingRuleExDlg*>(&d)) {
        rule->OnClose();
        return rule->GetFinishCode();
      }
      if (auto* lib = dynamic_cast<CXSettingLibExDlg*>(&d)) {
        return lib->GetFinishCode() != 0 ? lib->GetFinishCode() : static_cast<int>(wxID_CANCEL);
      }
      return static_cast<int>(wxID_CANCEL);
    });
    GetWorkspaceWnd()->OnTreeCommand(command);
    CWSFrame::SetDialogRunner({});
    EXPECT_TRUE(opened) << watch.where;
    EXPECT_GT(watch.shown, before) << watch.where << " showed no menu";
  }
}

// The record list's commands keep their own numbers (33,053 and up) for the
// owners; the menu's items carry them shifted, and a click on one reaches
// the owner as the command.
class PopupRecordListTest : public vkt_test::ControlTest {};

TEST_F(PopupRecordListTest, AClickOnAnItemOfTheRecordMenuReachesTheOwnerAsItsCommand) {
  auto* list = new CDeltaTreeList(frame);
  list->SetTitle("IMAGE");
  list->SetListMode(REC_MODE_BASE);
  list->LoadItems({{L"IMAGE\\logo", 1}});
  frame->Show();
  std::vector<std::wstring> deleted;
  frame->Bind(EVT_DELTALIST_DELETE, [&](DeltaListEvent& e) { deleted.push_back(e.name.ToStdWstring()); });
  PopupWatch watch;
  watch.where = "record list";
  watch.choose = "Delete";
  list->HandleRightClick(list->FindItem("logo", true));
  EXPECT_EQ(watch.shown, 1);
  EXPECT_TRUE(watch.chosen);
  EXPECT_EQ(deleted, std::vector<std::wstring>{L"logo"});
}

}  // namespace
