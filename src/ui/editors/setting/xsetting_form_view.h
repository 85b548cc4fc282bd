// The setting item editor: the item's node tree (left), the C text of the
// node last clicked (right) and the tab "Files". A double click opens the
// node's dialog or, on a value, its value dialog; the context menu adds
// sub-nodes, deletes nodes and sets a value's input configuration. Every
// change goes straight to the model and marks the document modified.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/control_events.h"
#include "ui/controls/cus_tree_ctrl.h"
#include "ui/editors/setting/xsetting_doc.h"
#include "ui/logic/setting_tree.h"

class wxChoice;

namespace vkt::ui {

using CXSettingMDIFrm = CAPMDIFrmOf<500, 475>;

class CXSettingTreeCtrl : public CCusTreeCtrl {
 public:
  CXSettingTreeCtrl(wxWindow* parent, wxWindowID id);
  void SetItemPath(const std::wstring& path) { itemPath_ = path; }
  const std::wstring& GetItemPath() const { return itemPath_; }
  // The node handle an item stands for.
  std::uint32_t NodeOf(const wxTreeItemId& item) const;
  // The menu of the item's node kind (null when its record cannot be read).
  wxMenu* BuildContextMenu(const wxTreeItemId& item);

 private:
  std::wstring itemPath_;
};

// Dialog 210: the value kind and parameter of one value node.
class XSettingInputCfgDlg : public CAPDialog {
 public:
  enum { IDC_TYPE = 1392, IDC_PARAM = 1394 };
  explicit XSettingInputCfgDlg(wxWindow* parent);
  void SetNode(std::uint32_t node, const std::wstring& item);
  // Fills the type list and selects the value's kind.
  void Open();
  void OnOK();
  // Whether OK wrote the value node (false when the type was left as it opened).
  bool Wrote() const { return wrote_; }
  wxChoice* GetTypeList() const { return type_; }
  wxButton* GetOKButton() const { return ok_; }

 private:
  int opened_ = -1;
  bool wrote_ = false;
  std::uint32_t node_ = 0;
  std::wstring item_;
  wxChoice* type_;
  wxChoice* param_;
  wxButton* ok_;
};

class CXSettingFormView : public CAPFormView {
 public:
  enum { IDC_TREE = 1272, IDC_CODE = 1273, IDC_TAB = 1275, IDC_SETTING_BOX = 1013, IDC_INFO_BOX = 1274 };

  CXSettingFormView() = default;
  bool OnCreate(wxDocument* doc, long flags) override;

  // Reads the whole tree again; false (after "Setting error!") when the
  // root cannot be had. Also the refill after the category was reloaded.
  bool FillTree();
  void OnTreeClick(const wxTreeItemId& item);
  void OnTreeDblClick(const wxTreeItemId& item);
  // A context-menu command on the selected item.
  void OnCommand(int command);
  void AddSubNode(int kind);
  void OnDeleteNode();
  void OnInputConfig();

  CXSettingTreeCtrl* GetTree() const { return tree_; }
  wxTextCtrl* GetCodePane() const { return code_; }
  CXSettingDoc& Doc() const { return *static_cast<CXSettingDoc*>(GetDocument()); }

  // Refills every open setting item window of the category (its tree and an
  // empty code pane), after the category was reloaded.
  static void RefillCategory(const std::wstring& categoryPath);
  // The setting category's menu entry "Open Item...": the items of the
  // category to choose from; the chosen one opens in its editor.
  static int OpenItemOf(wxWindow* parent, const std::wstring& categoryPath);

 private:
  wxTreeItemId insertNode(const wxTreeItemId& parent, const SettingTreeNode& node);
  // One change of the item through the window (a dialog closed with OK, a
  // delete): its writes into the model are noted with the document, which
  // is marked modified when `change` answers that it changed the item.
  bool edit(const std::function<bool()>& change);
  void onBeginDrag(CusTreeCtrlEvent& e);
  void onDropHover(CusTreeCtrlEvent& e);
  void onEndDrag(CusTreeCtrlEvent& e);

  wxPanel* panel_ = nullptr;
  CXSettingTreeCtrl* tree_ = nullptr;
  wxTextCtrl* code_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  wxTreeItemId dragParent_;

  wxDECLARE_DYNAMIC_CLASS(CXSettingFormView);
};

}  // namespace vkt::ui
