// The menu editor (dialog 141): the "AP Menu" and "Main Menu" trees of one
// menu item and the details of the node shown. Every edit goes to the model
// at once through the document; the trees keep only the node handles (each
// item's owner record). Loading reads the model on the progress window's
// worker and fills the trees on the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "ui/controls/cus_tree_ctrl.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/editors/menu/xmenu_doc.h"
#include "ui/logic/menu_editor.h"

namespace vkt::ui {

class CXMenuTreeCtrl : public CCusTreeCtrl {
 public:
  using CCusTreeCtrl::CCusTreeCtrl;
  // Find Next in the tree (FindNextText); every menu tree of the program
  // shares the one item found last. The whole-word flag is not used.
  bool FindNext(const wxString& keyword, bool matchCase, bool wholeWord, bool down);
};

using CXMenuMDIFrm = CAPMDIFrmOf<600, 470>;

class CXMenuFormView : public CXPanelFormViewOf<CXMenuDoc, CXMenuMDIFrm> {
 public:
  enum {
    IDC_GROUP = 1010,
    IDC_MENU_ID = 1502,
    IDC_NAME = 1503,
    IDC_SKL = 1504,
    IDC_SKM = 1505,
    IDC_SKR = 1506,
    IDC_TEXT_ID = 1507,
    IDC_AP = 1508,
    IDC_LOCK = 1231,
    IDC_COMMENT = 1230,
    IDC_AP_TREE = 1037,
    IDC_MAIN_TREE = 1395,
    IDC_TABS = 1396,
  };
  enum { MENU_POPUP = 168 };

  bool OnCreate(wxDocument* doc, long flags) override;
  // The first update loads the trees.
  void OnUpdate(wxView*, wxObject*) override;

  // The user's actions, reached by the window events and by tests.
  bool LoadTrees();
  void SelectTab(int tab);
  void OnItemClick(MenuTreeKind tree, const wxTreeItemId& item);
  void OnSelChanged(MenuTreeKind tree, const wxTreeItemId& item);
  // The popup the item offers (-1 none: project mode 2, no item).
  int PopupPositionOf(MenuTreeKind tree, const wxTreeItemId& item) const;
  void OnRightClick(MenuTreeKind tree, const wxTreeItemId& item);
  void OnDoubleClick(MenuTreeKind tree, const wxTreeItemId& item);
  // A command of menu 168 on the selected item of its tree.
  void OnCommand(int id);
  void OnLockClicked();
  void OnCommentFocus(bool focused);
  void OnCommentChanged();
  // Drag and drop; false refuses.
  bool OnBeginDrag(const CusTreeCtrlEvent& e);
  bool OnDropHover(const CusTreeCtrlEvent& e);
  bool OnEndDrag(const CusTreeCtrlEvent& e);

  CXMenuTreeCtrl* GetTree(MenuTreeKind tree) const { return tree == MenuTreeKind::AP ? apTree_ : mainTree_; }
  // The first item of the tree with that text (depth first); invalid when none.
  wxTreeItemId FindByText(MenuTreeKind tree, const wxString& text) const;
  std::uint32_t HandleOf(MenuTreeKind tree, const wxTreeItemId& item) const;
  MenuItemKind KindOf(MenuTreeKind tree, const wxTreeItemId& item) const;
  wxTextCtrl* GetBox(int id) const;
  wxCheckBox* GetLockBox() const { return lock_; }
  wxNotebook* GetTabs() const { return tabs_; }
  void Layout();
  // Find Next in the tree of the tab shown; a search that runs out says
  // nothing.
  int Find(const wxString& keyword, bool matchCase, bool wholeWord, bool down) override;

 private:
  MenuDocModel& Doc() const { return GetDocument()->Model(); }
  CXMenuTreeCtrl* treeOf(const wxObject* window, MenuTreeKind& kind) const;
  wxTreeItemId insertBranch(CXMenuTreeCtrl* tree, const wxTreeItemId& parent, const wxTreeItemId& after,
                            const MenuTreeNode& node);
  wxTreeItemId insertNew(CXMenuTreeCtrl* tree, const wxTreeItemId& parent, const wxTreeItemId& after,
                         std::uint32_t node);
  wxTreeItemId groupOf(const std::wstring& ap, bool create);
  void showNode(MenuTreeKind tree, const wxTreeItemId& item);
  void clearBoxes(bool all);
  void editNode(MenuTreeKind tree, const wxTreeItemId& item, bool fromDoubleClick);
  void createNode(int command);
  void deleteNode(MenuTreeKind tree);
  void deleteGroup();
  void renameGroup();
  void showTemplate(const MenuTemplateStyle& style);
  bool apItemAp(const wxTreeItemId& item, std::wstring& ap) const;

  CXMenuTreeCtrl* apTree_ = nullptr;
  CXMenuTreeCtrl* mainTree_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  wxCheckBox* lock_ = nullptr;
  wxTextCtrl* comment_ = nullptr;
  bool loaded_ = false;
  bool commentFocus_ = false;
  // The node whose details the boxes show (Lock and Comment act on it).
  MenuTreeKind shownTree_ = MenuTreeKind::AP;
  wxTreeItemId shownItem_;
  wxTreeItemId dragParent_;

  wxDECLARE_DYNAMIC_CLASS(CXMenuFormView);
};

}  // namespace vkt::ui
