/*
 * Shows one setting item's node tree and carries the user's changes to the model through the
 * document. Each tree item holds only a node handle, so clicks, menus and dialogs look the node up
 * afresh with that handle and the item's path. Changes run inside edit, which marks the document
 * modified only when the change reports success; after that the tree is patched where needed
 * instead of reread. FillTree does the full reread, at creation and when RefillCategory finds the
 * window open. Menu commands act on the tree's current selection, which the right click sets
 * first.
 */
#include "ui/editors/setting/xsetting_form_view.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/text.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/popup_menu.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/editors/setting/xsetting_node_dlg.h"
#include "ui/editors/setting/xsetting_value_dlg.h"
#include "ui/logic/setting_values.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXSettingFormView, CAPFormView);

namespace {

// The handle itself is packed into the item's owner pointer (handle 7 becomes pointer value 7) and
// unpacked by NodeOf. It points at nothing, so it must not be dereferenced or freed.
void* formOwnerOf(std::uint32_t node) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(node)); }

}  // namespace

// ----- the tree ---------------------------------------------------------------------

CXSettingTreeCtrl::CXSettingTreeCtrl(wxWindow* parent, wxWindowID id)
    : CCusTreeCtrl(parent, id, wxTR_DEFAULT_STYLE | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE) {}

std::uint32_t CXSettingTreeCtrl::NodeOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetOwnerData(item)));
}

// Picks the layout by the node's current kind, read from the model on each call. The caller owns
// the returned menu; the right-click handler holds it in a unique_ptr until the popup ends.
wxMenu* CXSettingTreeCtrl::BuildContextMenu(const wxTreeItemId& item) {
  _VKT_SETTING_NODEDATA data{};
  if (!item.IsOk() || !GetSettingCalls().itemGetNodeData(itemPath_, NodeOf(item), data)) return nullptr;
  const SettingMenu layout = settingMenuFor(data.kind);
  auto* menu = new wxMenu;
  if (!layout.addSubNode.empty()) {
    auto* add = new wxMenu;
    for (const SettingMenuEntry& e : layout.addSubNode) {
      // Command 0 stands for a separator in this submenu and must not reach AppendCommand.
      if (e.command == 0) {
        add->AppendSeparator();
        continue;
      }
      AppendCommand(*add, e.command, e.label)->Enable(e.enabled);
    }
    menu->AppendSubMenu(add, "Add Sub Node");
  }
  for (const SettingMenuEntry& e : layout.entries) {
    AppendCommand(*menu, e.command, e.label)->Enable(e.enabled);
  }
  return menu;
}

// ----- Input Config -------------------------------------------------------------------

XSettingInputCfgDlg::XSettingInputCfgDlg(wxWindow* parent) : CAPDialog(parent, 210, "Input Config") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
  type_ = new wxChoice(this, IDC_TYPE, wxDefaultPosition, wxSize(220, -1));
  grid->Add(type_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Param:"), 0, wxALIGN_CENTER_VERTICAL);
  param_ = new wxChoice(this, IDC_PARAM, wxDefaultPosition, wxSize(220, -1));
  param_->Disable();
  grid->Add(param_, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ok_->Enable(); });
  param_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ok_->Enable(); });
  SetSizerAndFit(top);
}

void XSettingInputCfgDlg::SetNode(std::uint32_t node, const std::wstring& item) {
  node_ = node;
  item_ = item;
}

// Call SetNode first: the names come from the category of item_ and the selection from node_.
// Names are appended in order, so a list index equals the value kind, with the empty entry at
// index names.size(). With three names, kinds 0 to 2 select their name, while 3 or a stray 7
// selects the empty entry at 3.
void XSettingInputCfgDlg::Open() {
  type_->Clear();
  std::vector<std::wstring> names;
  if (GetSettingCalls().cateGetInputModuleString(settingCategoryOf(item_), names)) {
    for (const std::wstring& n : names) type_->Append(n);
  }
  type_->Append(wxEmptyString);  // none
  VKT_SETTING_VALUE_DATA record{};
  record.mode = VKT_SETTING_MODE_VALUE;
  if (GetSettingCalls().itemGetValue(item_, node_, VKT_SETTING_NODE_VALUE, &record, sizeof(record))) {
    const std::uint32_t kind = record.valueKind >= names.size() ? static_cast<std::uint32_t>(names.size())
                                                                 : record.valueKind;
    type_->SetSelection(static_cast<int>(kind));
  }
  // Recorded after the selection is set, so OnOK can pass on what the dialog opened with; a value
  // that could not be read leaves wxNOT_FOUND here.
  opened_ = type_->GetSelection();
  wrote_ = false;
  ok_->Disable();
}

void XSettingInputCfgDlg::OnOK() {
  // The Param box is greyed and holds no entry: the parameter comes from the
  // type's name ("image" or "melody"), or stays empty.
  const int selected = type_->GetSelection();
  // A missing selection goes in as type 0 and a missing opening selection as -1, which no list
  // index equals. The call reports through wrote_ whether it wrote, and a refusal keeps the dialog
  // open for another try.
  const SettingOutcome out =
      settingInputConfigOK(GetSettingCalls(), item_, node_, selected == wxNOT_FOUND ? 0 : selected,
                           opened_ == wxNOT_FOUND ? -1 : opened_, type_->GetStringSelection().ToStdWstring(),
                           param_->GetStringSelection().ToStdWstring(), &wrote_);
  if (!out.ok) {
    ShowMessageBox(out.message, out.caption, wxOK | wxICON_WARNING, this);
    return;
  }
  Finish(wxID_OK);
}

// ----- the view -----------------------------------------------------------------------

bool CXSettingFormView::OnCreate(wxDocument* doc, long) {
  CMainFrame* main = GetMainFrame();
  if (main == nullptr) return false;
  auto* frame = new CXSettingMDIFrm(doc, this, main, doc->GetUserReadableName());
  panel_ = new wxPanel(frame);
  auto* top = new wxBoxSizer(wxVERTICAL);
  tabs_ = new wxNotebook(panel_, IDC_TAB);
  tabs_->AddPage(new wxPanel(tabs_), "Files");
  top->Add(tabs_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  auto* settingBox = new wxStaticBoxSizer(new wxStaticBox(panel_, IDC_SETTING_BOX, " Setting "), wxHORIZONTAL);
  tree_ = new CXSettingTreeCtrl(settingBox->GetStaticBox(), IDC_TREE);
  tree_->SetItemPath(Doc().GetNodePath());
  tree_->SetMinSize(wxSize(200, 380));
  settingBox->Add(tree_, 1, wxEXPAND | wxALL, 8);
  auto* infoBox = new wxStaticBoxSizer(new wxStaticBox(settingBox->GetStaticBox(), IDC_INFO_BOX, " Information"),
                                       wxVERTICAL);
  code_ = new wxTextCtrl(infoBox->GetStaticBox(), IDC_CODE, wxEmptyString, wxDefaultPosition, wxSize(220, 380),
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
  infoBox->Add(code_, 1, wxEXPAND | wxALL, 8);
  settingBox->Add(infoBox, 1, wxEXPAND | wxALL, 4);
  top->Add(settingBox, 1, wxEXPAND | wxALL, 5);
  panel_->SetSizer(top);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel_, 1, wxEXPAND);
  frame->SetSizer(frameSizer);

  // Skip lets the tree go on with its own selecting and expanding. Only a hit on the icon, label
  // or state icon loads the code pane, so a click on the expand button or on empty space leaves
  // the shown code alone.
  tree_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    int flags = 0;
    const wxTreeItemId item = tree_->HitTest(e.GetPosition(), flags);
    e.Skip();
    if (item.IsOk() && (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL |
                                 wxTREE_HITTEST_ONITEMSTATEICON)) != 0) {
      OnTreeClick(item);
    }
  });
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& e) { OnTreeDblClick(e.GetItem()); });
  tree_->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, [this](wxTreeEvent& e) {
    if (!e.GetItem().IsOk()) return;
    tree_->SelectItem(e.GetItem());
    std::unique_ptr<wxMenu> menu(tree_->BuildContextMenu(e.GetItem()));
    if (menu) ShowPopupMenu(tree_, *menu);
  });
  tree_->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (tree_->GetSelection().IsOk()) OnCommand(CommandOfMenuEvent(e));
  });
  panel_->Bind(EVT_CUS_TREECTRL_BEGIN_DRAG, &CXSettingFormView::onBeginDrag, this);
  panel_->Bind(EVT_CUS_TREECTRL_DROP_HOVER, &CXSettingFormView::onDropHover, this);
  panel_->Bind(EVT_CUS_TREECTRL_END_DRAG, &CXSettingFormView::onEndDrag, this);

  ShowInFrame(frame);
  // A failed read has already shown its message; the window still opens, with an empty tree.
  FillTree();
  return true;
}

// Adds the node, then its children depth first under the item just made, and returns the item of
// the topmost node. FillTree passes an invalid parent for the root.
wxTreeItemId CXSettingFormView::insertNode(const wxTreeItemId& parent, const SettingTreeNode& node) {
  CUSTREECTRLDATA data;
  data.owner = formOwnerOf(node.data.id);
  const wxTreeItemId item = tree_->InsertItem(node.text, parent, 0, data);
  for (const SettingTreeNode& child : node.children) insertNode(item, child);
  return item;
}

// Both panes are emptied before the read, so a failure leaves no items with handles from the
// earlier tree.
bool CXSettingFormView::FillTree() {
  tree_->DeleteAllItems();
  code_->Clear();
  tree_->SetItemPath(Doc().GetNodePath());
  SettingTreeNode root;
  if (!buildSettingTree(GetSettingCalls(), Doc().GetNodePath(), root)) {
    ShowMessageBox("Setting error!", "Message", wxOK | wxICON_INFORMATION, GetFrame());
    return false;
  }
  const wxTreeItemId item = insertNode(wxTreeItemId(), root);
  tree_->Expand(item, CCusTreeCtrl::TVE_EXPAND);
  return true;
}

// A cancelled dialog or a refused delete answers false and leaves the document unmarked. Work that
// needs the new state, such as a tree update, belongs after a true result.
bool CXSettingFormView::edit(const std::function<bool()>& change) {
  if (!Doc().EditModel(change)) return false;
  Doc().Modify(true);
  return true;
}

void CXSettingFormView::OnTreeClick(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  code_->ChangeValue(Doc().GetNodeCode(tree_->NodeOf(item)));
}

// Value nodes open a dialog chosen by value kind, which needs the declarator that
// settingValueKindOf fills in; other nodes open one chosen by node kind. In both cases a null
// dialog ends the double click without a change.
void CXSettingFormView::OnTreeDblClick(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  const std::uint32_t handle = tree_->NodeOf(item);
  _VKT_SETTING_NODEDATA data{};
  if (!Doc().GetNodeData(handle, data)) return;
  const std::wstring& path = Doc().GetNodePath();
  if (static_cast<std::int32_t>(data.kind) == VKT_SETTING_NODE_VALUE) {
    std::uint32_t declarator = 0;
    const auto kind = settingValueKindOf(GetSettingCalls(), path, handle, declarator);
    // The item window has no password dialog.
    if (!kind || *kind == SVK_PASSWORD) return;
    auto dlg = CXSettingValueNodeDlg::Create(GetFrame(), *kind);
    if (!dlg) return;
    dlg->SetNode(handle, declarator, path, true, false);
    if (edit([&] { return dlg->DoModal() == wxID_OK; })) OnTreeClick(item);
    return;
  }
  auto dlg = CXSettingNodeDlg::Create(GetFrame(), static_cast<int>(data.kind));
  if (!dlg) return;
  // The 0 stands for editing the node itself; AddSubNode passes 1 together with the parent's
  // handle.
  dlg->SetNode(handle, 0, path);
  if (!edit([&] { return dlg->DoModal() == wxID_OK; })) return;
  // The dialog may have renamed the node, so the label is taken from a fresh record rather than
  // the one read above.
  if (Doc().GetNodeData(handle, data)) tree_->SetItemText(item, plat::fromField(data.name, 260));
}

void CXSettingFormView::OnCommand(int command) {
  if (command == SCMD_DELETE_NODE) {
    OnDeleteNode();
  } else if (command == SCMD_INPUT_CONFIG) {
    OnInputConfig();
  } else if (const int kind = settingKindOfAddCommand(command); kind >= 0) {
    AddSubNode(kind);
  }
}

// Adds a child to the selected node. After OK, GetNode answers the handle of the new node, not the
// parent's passed in; its record is read back and just that subtree is inserted, so the rest of
// the tree keeps its expanded state.
void CXSettingFormView::AddSubNode(int kind) {
  const wxTreeItemId selected = tree_->GetSelection();
  if (!selected.IsOk()) return;
  auto dlg = CXSettingNodeDlg::Create(GetFrame(), kind);
  if (!dlg) return;  // an else block has no dialog
  dlg->SetNode(tree_->NodeOf(selected), 1, Doc().GetNodePath());
  if (!edit([&] { return dlg->DoModal() == wxID_OK; })) return;
  _VKT_SETTING_NODEDATA data{};
  if (!Doc().GetNodeData(dlg->GetNode(), data)) return;
  SettingTreeNode node;
  if (buildSettingNode(GetSettingCalls(), Doc().GetNodePath(), data, false, -1, node)) insertNode(selected, node);
}

void CXSettingFormView::OnDeleteNode() {
  const wxTreeItemId selected = tree_->GetSelection();
  if (!selected.IsOk()) return;
  if (ShowMessageBox("Are you sure?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, GetFrame()) != wxOK) return;
  // The model goes first: the tree item is removed only once the model has deleted the node, so a
  // refusal leaves the item in place.
  if (!edit([&] { return GetSettingCalls().itemDeleteNode(Doc().GetNodePath(), tree_->NodeOf(selected)); })) return;
  tree_->DeleteItem(selected);
}

void CXSettingFormView::OnInputConfig() {
  const wxTreeItemId selected = tree_->GetSelection();
  if (!selected.IsOk()) return;
  XSettingInputCfgDlg dlg(GetFrame());
  dlg.SetNode(tree_->NodeOf(selected), Doc().GetNodePath());
  dlg.Open();
  // OK alone is not enough: when Wrote is false the type stayed as it opened, and the document
  // must not be marked modified.
  edit([&] { return CWSFrame::RunDialog(dlg) == wxID_OK && dlg.Wrote(); });
}

void CXSettingFormView::onBeginDrag(CusTreeCtrlEvent& e) {
  if (!e.dragged.IsOk()) {
    e.Veto();
    return;
  }
  dragParent_ = tree_->GetItemParent(e.dragged);
}

void CXSettingFormView::onDropHover(CusTreeCtrlEvent& e) {
  if (!e.dragged.IsOk() || !e.target.IsOk()) {
    e.Veto();
    return;
  }
  // Siblings of the dragged item and its own parent are targets.
  if (tree_->GetItemParent(e.target) == dragParent_ || e.target == dragParent_) return;
  e.Veto();
}

void CXSettingFormView::onEndDrag(CusTreeCtrlEvent& e) {
  if (e.dragged.IsOk() && e.newParent.IsOk()) {
    ShowMessageBox("Not finish yet, rollback the action!", "Warning", wxOK | wxICON_WARNING, GetFrame());
  }
  e.Veto();  // nothing moves
}

// Categories are compared case-folded, so paths that differ just in letter case refill too.
// Documents of other kinds fail the cast and are skipped.
void CXSettingFormView::RefillCategory(const std::wstring& categoryPath) {
  CAPDocManager* manager = GetAPDocManager();
  if (manager == nullptr) return;
  const std::wstring folded = plat::foldCase(categoryPath);
  for (wxDocument* doc : manager->GetDocumentsVector()) {
    auto* setting = dynamic_cast<CXSettingDoc*>(doc);
    if (setting == nullptr || plat::foldCase(settingCategoryOf(setting->GetNodePath())) != folded) continue;
    for (wxView* view : setting->GetViewsVector()) {
      if (auto* form = dynamic_cast<CXSettingFormView*>(view)) form->FillTree();
    }
  }
}

// Answers wxID_OK only when the editor really opened; a failed listing, an empty category, a
// cancelled choice or an unmatched name gives wxID_CANCEL.
int CXSettingFormView::OpenItemOf(wxWindow* parent, const std::wstring& categoryPath) {
  std::vector<_VKT_NODE_INFO> items;
  if (client::getChildrenInfo(GetSolutionHandle(), categoryPath, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING, items) !=
      VKT_SUCCESS || items.empty()) {
    return wxID_CANCEL;
  }
  std::list<std::wstring> names;
  for (const _VKT_NODE_INFO& info : items) names.push_back(settingFileNameOf(plat::fromField(info.fullName, 260)));
  wxString chosen;
  CComboDlg dlg(parent, "Open Item", wxEmptyString, &chosen, 261, &names, false, "Item:");
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return wxID_CANCEL;
  // The dialog gives back only text, so the item is found by building each display name again the
  // way the list was built; with two equal names the first one opens.
  for (const _VKT_NODE_INFO& info : items) {
    const std::wstring node = plat::fromField(info.fullName, 260);
    if (settingFileNameOf(node) != chosen.ToStdWstring()) continue;
    CAPDocManager* manager = GetAPDocManager();
    if (manager == nullptr) return wxID_CANCEL;
    return manager->OpenResource(plat::fromField(info.file, 1024), node, VKT_CATE_SETTING) != nullptr ? wxID_OK
                                                                                                       : wxID_CANCEL;
  }
  return wxID_CANCEL;
}

}  // namespace vkt::ui
