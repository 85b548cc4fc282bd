// What a node of the workspace opens: an item's editor, a category's manager
// or setting dialog, and the solution-level managers and settings dialogs.
// Each handler reads the node record, runs one modal dialog and marks the
// node as changed where its dialog's rule says so.
#include <vector>

#include "client/client.h"
#include "libcommon/vkt_ini.h"
#include "ui/logic/node_dialogs.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workers.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

// Falls back to "default" when the solution can't name its active theme, so the before and after
// values that OnAPThemePackManager compares are both usable names. Two failed reads compare equal
// and change nothing.
std::wstring activeThemeOrDefault() {
  std::wstring theme;
  if (VKT_FAILED(Solution_GetActiveTheme(Solution_rootNode(GetSolutionHandle()), theme))) return L"default";
  return theme;
}

}  // namespace

// The colour is 0x00BBGGRR, so 255 has only its low byte set and gives pure red. The wrapper
// carries it up through the ancestors. Without a wrapper there is no tree to mark and the call
// does nothing.
void CWSFrame::MarkChangedNode(const std::wstring& nodePath) {
  if (wrapper_) wrapper_->MarkNodeAndParents(nodePath, 255);
}

// The return value tells whether a dialog was registered and ran, not how it ended: a cancelled
// dialog still gives 1. `nodePath` is a reference that is read again after the dialog, so callers
// whose path comes from a node record should pass a copy that outlives a change of the tree.
int CWSFrame::RunNodeDialog(std::uint32_t cateType, NodeDialogKind kind, const std::wstring& nodePath,
                            NodeMark mark) {
  const NodeDialogRunner* run = RegisteredNodeDialog(static_cast<int>(cateType), kind);
  if (run == nullptr) return 0;
  const int result = (*run)(this, nodePath);
  // The modified flag is read after the dialog has closed, so changes made inside it count. The
  // rule in `mark` weighs that flag against OK.
  if (marksNode(mark, result == wxID_OK, Solution_isModified() != 0)) MarkChangedNode(nodePath);
  return 1;
}

// Takes two ways by level: a category runs the dialog its type is mapped to, an item goes to the
// document manager. Any other level gives 0.
int CWSFrame::OnAPOpenNode(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return 0;
  if (node->level == VKT_LEVEL_CATEGORY) {
    const auto dialog = categoryOpenDialog(node->cateType);
    if (!dialog) return 0;
    const WSNodeRecord copy = *node;  // the dialog may change the tree
    return RunNodeDialog(copy.cateType, dialog->kind, copy.nodePath, dialog->mark);
  }
  if (node->level != VKT_LEVEL_ITEM) return 0;
  CAPDocManager* dm = GetAPDocManager();
  if (dm == nullptr) return 0;
  return dm->OpenResource(node->filePath, node->nodePath, static_cast<int>(node->cateType)) != nullptr ? 1 : 0;
}

int CWSFrame::OnAPSettingMode(const wxTreeItemId& item, NodeDialogKind kind) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || node->level != VKT_LEVEL_CATEGORY || node->cateType != VKT_CATE_SETTING) return 0;
  // Copied because RunNodeDialog uses the path once more after the dialog, when the record may be
  // gone.
  const std::wstring path = node->nodePath;
  // The setting modes keep their changes in the model after Cancel too.
  return RunNodeDialog(VKT_CATE_SETTING, kind, path, NodeMark::WhenModified);
}

// The kind picks the dialog registered for it. The dialog gets an empty path, its result is
// dropped and no node is marked. 1 comes back even when none is registered.
int CWSFrame::OnAPLangPackManager(std::uint32_t packKind) {
  const NodeDialogRunner* run = RegisteredNodeDialog(static_cast<int>(packKind), NodeDialogKind::LangPackManager);
  if (run != nullptr) (*run)(this, {});
  return 1;
}

int CWSFrame::OnAPThemePackManager() {
  // Only the exact text "0" switches the manager off; any other value lets it run.
  if (readVktIni(L"FEATURE", L"THEME_PACK") == L"0") {
    ShowMessageBox("Not support this function yet!", "Warning", wxOK | wxICON_WARNING, this);
    return 1;
  }
  const NodeDialogRunner* run = RegisteredNodeDialog(VKT_CATE_NONE, NodeDialogKind::ThemePackManager);
  if (run == nullptr) return 1;
  const std::wstring before = activeThemeOrDefault();
  (*run)(this, L"\\Solution");
  const std::wstring after = activeThemeOrDefault();
  if (before != after) ShowActiveThemeChange(before, after);
  return 1;
}

// The editors are reloaded first and even when there is no tree wrapper; only the bold switch
// depends on the tree.
void CWSFrame::ShowActiveThemeChange(const std::wstring& before, const std::wstring& after) {
  if (CAPDocManager* dm = GetAPDocManager()) dm->ReloadActiveThemeInEditors();
  if (!wrapper_) return;
  const auto setBold = [this](const std::wstring& theme, bool bold) {
    // A theme's group sits directly below the root: theme "Blue" is looked up as "\Solution\Blue".
    // A theme without such a node is skipped.
    const std::wstring path = L"\\Solution\\" + theme;
    const wxTreeItemId item = wrapper_->GetItemByPath(path);
    WSNodeRecord* node = wrapper_->GetNode(path);
    if (!item.IsOk() || node == nullptr) return;
    // Bold is set in the record as well as in the item's data, because a later colour change
    // copies the record's bold into the item and would otherwise bring the old look back.
    node->bold = bold;
    if (CUSTREECTRLDATA* d = tree_->GetCusItemData(item)) d->bBold = bold;
    tree_->ApplyItemLook(item);
  };
  setBold(before, false);
  setBold(after, true);
  tree_->Refresh();
}

int CWSFrame::OnAPProjectSetting(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  // The main menu's command names no node: the selected project's settings,
  // else the global project's.
  const std::wstring path =
      node != nullptr && node->level == VKT_LEVEL_PROJECT ? node->nodePath : std::wstring(VKT_PATH_GLOBAL_PROJECT);
  RunNodeDialog(VKT_CATE_NONE, NodeDialogKind::ProjectSetting, path, NodeMark::Never);
  return 1;
}

// The node's level is not checked here; whatever node the item holds gives the path.
int CWSFrame::OnAPResGroupSetting(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return 0;
  return RunNodeDialog(VKT_CATE_NONE, NodeDialogKind::GroupSetting, node->nodePath, NodeMark::Never);
}

int CWSFrame::OnAPSolutionSetting(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return 0;
  return RunNodeDialog(VKT_CATE_NONE, NodeDialogKind::SolutionSetting, node->nodePath, NodeMark::Never);
}

int CWSFrame::OnAPThemeGroupManager() {
  return RunNodeDialog(VKT_CATE_NONE, NodeDialogKind::ThemeGroupManager, L"", NodeMark::Never);
}

int CWSFrame::OnAPImageTypeGroup(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return 0;
  // Both closing the editor and running the dialog may change the tree, so the handler works from
  // a copy of the record.
  const WSNodeRecord copy = *node;
  // The item's editor closes first (asking about its changes as any close
  // does); keeping it open ends the command.
  CAPDocManager* dm = GetAPDocManager();
  if (dm != nullptr && IsDocumentOpen(copy.filePath) && !dm->CloseDocumentByPath(copy.filePath)) return 0;
  return RunNodeDialog(VKT_CATE_IMAGE, NodeDialogKind::ImageTypeGroup, copy.nodePath, NodeMark::Never);
}

}  // namespace vkt::ui
