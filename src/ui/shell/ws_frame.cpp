/*
 * Hosts the workspace tree of the open solution and carries out the commands given on it. Requests
 * are queued with Post and come back through OnWS, whose table picks the OnAP method to run.
 * Opening goes in two steps: LoadSolution creates the solution handle and loads it under a modal
 * progress window, then BuildWorkspaceTree fills the tree from that handle. The tree, its wrapper
 * and the remembered item ids belong together and are reset together; wrapper_ is null until a
 * tree is built, so methods that use it test it first. Build, link and clean run workers in the
 * same kind of progress window.
 */
#include "ui/shell/ws_frame.h"

#include <wx/sizer.h>

#include "client/client.h"
#include "libcommon/vkt_ini.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workers.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/editor_registry.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/vkt_app.h"

namespace vkt::ui {

// The notebook is a child of this panel and the tree a child of the notebook, so wxWidgets
// destroys both with the panel and no delete is needed. The sizer passes to the panel in SetSizer.
CWSFrame::CWSFrame(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  tabs_ = new wxNotebook(this, 1271, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
  tree_ = new CCusTreeCtrl(tabs_, 1270, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
  tabs_->AddPage(tree_, "VudUzodedev");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tabs_, 1, wxEXPAND);
  SetSizer(sizer);
  Bind(EVT_VKT_WS, &CWSFrame::OnWS, this);
  tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CWSFrame::OnTreeActivated, this);
  tree_->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CWSFrame::OnTreeRightClick, this);
  tree_->Bind(wxEVT_TREE_KEY_DOWN, &CWSFrame::OnTreeKeyDown, this);
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CWSFrame::OnTreeSelChanged, this);
  tree_->Bind(wxEVT_TREE_DELETE_ITEM, &CWSFrame::OnTreeDeleteItem, this);
  // The tree's drag protocol reaches the frame through its notebook page.
  Bind(EVT_CUS_TREECTRL_BEGIN_DRAG, &CWSFrame::OnTreeBeginDrag, this);
  Bind(EVT_CUS_TREECTRL_DROP_HOVER, &CWSFrame::OnTreeDropHover, this);
  Bind(EVT_CUS_TREECTRL_END_DRAG, &CWSFrame::OnTreeEndDrag, this);
  Bind(wxEVT_MENU, &CWSFrame::OnPopupMenu, this);
}

// Child windows are destroyed in the base class destructor, after this body has run. Removing the
// tree's items then would still send delete events, and by that time the members their handler
// uses are gone.
CWSFrame::~CWSFrame() {
  tree_->Unbind(wxEVT_TREE_DELETE_ITEM, &CWSFrame::OnTreeDeleteItem, this);  // the tree outlives this object
  if (GetSolutionHandle() != nullptr) ReleaseSolutionHandle();
  wrapper_.reset();
}

// The event queue takes ownership of the event, so it must not be deleted here. The handler runs
// from the event loop after the caller has returned; the request therefore travels as a payload
// and not as a pointer to the caller's data.
void CWSFrame::Post(const WorkspaceRequest& request) {
  auto* e = new wxThreadEvent(EVT_VKT_WS);
  e->SetPayload(request);
  wxQueueEvent(this, e);
}

// Level and category are taken from the selected node now, while the path stays empty because
// RunBuild reads it from the selection itself. With no node selected nothing is posted.
void CWSFrame::PostSelectedBuild(WorkspaceMessage message) {
  const WSNodeRecord* node = NodeOfItem(tree_, tree_->GetSelection());
  if (node == nullptr) return;
  Post(WorkspaceRequest{message, node->level, node->cateType, {}});
}

void CWSFrame::OnWS(wxThreadEvent& event) {
  // What each workspace message does; the other messages come with their
  // editors and dialogs.
  using Run = void (*)(CWSFrame&, const WorkspaceRequest&);
  struct Row {
    WorkspaceMessage message;
    Run run;
  };
  using F = CWSFrame;
  using R = WorkspaceRequest;
  // The lambdas capture nothing, which is what lets them convert to plain function pointers; the
  // frame comes in as an argument. Rows that act on a node look it up from the request's path, but
  // WS_OPEN_NODE uses the current selection, and so does WS_PROJECT_SETTING when its path is
  // empty.
  static const Row kRows[] = {
      {WS_OPEN_PROJECT, [](F& f, const R& m) { f.OnAPOpenProject(m.path, m.reopen); }},
      {WS_OPEN_NODE, [](F& f, const R&) { f.OnAPOpenNode(f.tree_->GetSelection()); }},
      {WS_BUILD, [](F& f, const R& m) { f.OnAPBuild(m.nodeLevel, m.cateType); }},
      {WS_BUILD_CUS, [](F& f, const R& m) { f.OnAPBuildCUS(m.nodeLevel, m.cateType); }},
      {WS_BUILD_WPB, [](F& f, const R& m) { f.OnAPBuildWPB(m.nodeLevel, m.cateType); }},
      {WS_LINK, [](F& f, const R&) { f.OnAPLink(); }},
      {WS_REBUILD, [](F& f, const R& m) { f.OnAPRebuild(m.nodeLevel, m.cateType); }},
      {WS_CLEAN, [](F& f, const R&) { f.OnAPClean(); }},
      {WS_REFRESH_MARKS, [](F& f, const R&) { f.OnAPRefreshMarks(); }},
      {WS_FIND_RESOURCE, [](F& f, const R&) { f.OnAPFindResource(); }},
      {WS_STRING_LAYOUT, [](F& f, const R& m) { f.OnAPStringLayout(m.path); }},
      {WS_FILTER, [](F& f, const R& m) { f.OnAPFilter(f.ItemOfRequest(m)); }},
      {WS_NEW_RESOURCE, [](F& f, const R& m) { f.OnAPNewResource(f.ItemOfRequest(m)); }},
      {WS_DELETE_NODE, [](F& f, const R& m) { f.OnAPDeleteNode(f.ItemOfRequest(m)); }},
      {WS_RENAME_ITEM, [](F& f, const R& m) { f.OnAPRenameItem(f.ItemOfRequest(m)); }},
      {WS_IMPORT_RESOURCE, [](F& f, const R& m) { f.OnAPImportResource(f.ItemOfRequest(m)); }},
      {WS_ADD_THEME, [](F& f, const R& m) { f.OnAPAddTheme(f.ItemOfRequest(m)); }},
      {WS_ADD_PROJECT, [](F& f, const R& m) { f.OnAPAddProject(f.ItemOfRequest(m)); }},
      {WS_ADD_CATEGORY, [](F& f, const R& m) { f.OnAPAddCategory(f.ItemOfRequest(m)); }},
      {WS_REPORT_SUMMARY, [](F& f, const R&) { f.OnAPReportSummary(); }},
      {WS_REPORT_CUS_SIZE, [](F& f, const R&) { f.OnAPReportCusSize(); }},
      {WS_VERIFY_STRING_TABLE, [](F& f, const R&) { f.OnAPVerifyStringTable(); }},
      {WS_VERIFY_STRING_LENGTH, [](F& f, const R&) { f.OnAPVerifyStringLength(); }},
      {WS_ENCRYPT_FONTS, [](F& f, const R& m) { f.OnAPEncryptFonts(m.path); }},
      {WS_EXPORT_BASE_PROJECT, [](F& f, const R&) { f.OnAPExportBaseProject(); }},
      {WS_EXPORT_TW3_PROJECT, [](F& f, const R&) { f.OnAPExportTW3Project(); }},
      {WS_EXPORT_TRANSLATION, [](F& f, const R& m) { f.OnAPExportTranslationVersion(m.path); }},
      {WS_EXPORT_EXCEL, [](F& f, const R&) { f.OnAPExportExcel(); }},
      {WS_IMPORT_EXCEL, [](F& f, const R&) { f.OnAPImportExcel(); }},
      {WS_LANGPACK_MANAGER, [](F& f, const R& m) { f.OnAPLangPackManager(m.cateType); }},
      {WS_THEMEPACK_MANAGER, [](F& f, const R&) { f.OnAPThemePackManager(); }},
      {WS_TREE_THEMEPACK_MANAGER, [](F& f, const R&) { f.OnAPThemePackManager(); }},
      {WS_PROJECT_SETTING,
       [](F& f, const R& m) { f.OnAPProjectSetting(m.path.empty() ? f.tree_->GetSelection() : f.ItemOfRequest(m)); }},
      {WS_RESGROUP_SETTING, [](F& f, const R& m) { f.OnAPResGroupSetting(f.ItemOfRequest(m)); }},
      {WS_SOLUTION_SETTING, [](F& f, const R& m) { f.OnAPSolutionSetting(f.ItemOfRequest(m)); }},
      {WS_THEME_GROUP_MANAGER, [](F& f, const R&) { f.OnAPThemeGroupManager(); }},
      {WS_SETTING_LIBRARY, [](F& f, const R& m) { f.OnAPSettingMode(f.ItemOfRequest(m), NodeDialogKind::SettingMode3); }},
      {WS_SETTING_CLIENT, [](F& f, const R& m) { f.OnAPSettingMode(f.ItemOfRequest(m), NodeDialogKind::SettingMode1); }},
      {WS_SETTING_ENGINEER, [](F& f, const R& m) { f.OnAPSettingMode(f.ItemOfRequest(m), NodeDialogKind::SettingMode2); }},
      {WS_IMAGE_TYPE_GROUP, [](F& f, const R& m) { f.OnAPImageTypeGroup(f.ItemOfRequest(m)); }},
  };
  const auto m = event.GetPayload<WorkspaceRequest>();
  // The first matching row wins, so a second row for the same message would never run. A message
  // without a row is dropped silently.
  for (const Row& row : kRows) {
    if (row.message == m.message) {
      row.run(*this, m);
      return;
    }
  }
}

// Before a tree is built this gives an invalid item id, so the methods that receive the result
// must cope with one.
wxTreeItemId CWSFrame::ItemOfRequest(const WorkspaceRequest& request) const {
  return wrapper_ ? wrapper_->GetItemByPath(request.path) : wxTreeItemId();
}

int CWSFrame::OnAPStringLayout(const std::wstring& nodePath) {
  if (nodePath.empty()) return 1;
  return RunNodeDialog(VKT_CATE_LANG, NodeDialogKind::StringLayoutManager, nodePath, NodeMark::AfterOKWhenModified);
}

// The handle goes first because its release can be refused. In that case the method returns before
// touching the tree, and the view still matches the solution that stays open.
bool CWSFrame::ReleaseWorkspace() {
  if (GetSolutionHandle() != nullptr && !ReleaseSolutionHandle()) {
    ShowMessageBox("Release workspace failed !", "Error", wxOK | wxICON_ERROR, this);
    return false;
  }
  wrapper_.reset();
  tree_->DeleteAllItems();
  // These ids point at items that were just deleted; kept, they would be used against a tree that
  // no longer holds them.
  markedFocus_ = dragSourceParent_ = wxTreeItemId();
  return true;
}

// With path A and reopen B, a failure of A resets the UI, then B is loaded and its tree built. If
// reopen is empty or equals A there is no second try, since the same file has just failed. The
// result is 0 in every case.
int CWSFrame::OnAPOpenProject(const std::wstring& path, const std::wstring& reopen) {
  bool ok = LoadSolution(path);
  if (ok) ok = BuildWorkspaceTree();
  if (!ok) {
    ResetSolutionUI();
    // A failed open keeps the solution that was open: it is read again, and
    // the pane keeps the lines that tell why the other one failed.
    if (!reopen.empty() && reopen != path && LoadSolution(reopen, true) && BuildWorkspaceTree()) {
      // ResetSolutionUI ran for the failed file, so the UI has to be enabled again for the
      // solution that came back.
      if (CVKTApp* app = GetVKTApp()) app->EnableSolutionUI();
      if (CMSFrame* pane = GetMessageWnd()) pane->postAppend(L"The solution " + reopen + L" stays open.\r\n", true);
    }
  }
  // Runs after either solution has been loaded, so that what was read from disk starts out as
  // unmodified.
  Solution_setModified(0);
  return 0;
}

// With again set, the path is not added to the recent files, and the worker is told that this is a
// repeated load. A missing file is turned away before a handle is created.
bool CWSFrame::LoadSolution(const std::wstring& path, bool again) {
  if (path.empty() || !plat::exists(path)) {
    ShowMessageBox("Project file not exist.", "Error", wxOK | wxICON_ERROR, this);
    return false;
  }
  if (CVKTApp* app = GetVKTApp(); app != nullptr && !again) app->AddToRecentFileList(path);
  if (CreateSolutionHandle() == nullptr) return false;

  const std::wstring block = plat::cutUtf16(path, 1023);
  ProgressParam param;
  param.title = L"Loading solution...";
  param.hideCancel = true;
  param.message = GetMessageWnd();
  // The path and the flag are captured by value, so the worker has its own copies. ShowModal
  // returns once the window closes, and -1 stands for failure.
  CProgressWindow dlg(GetMainFrame(), param,
                      [block, again](ProgressThreadParam* p) { return LoadSolutionWorker(p, block, again); });
  if (dlg.ShowModal() == -1) {
    ShowMessageBox("Load solution failed!", "Message", wxOK | wxICON_INFORMATION, this);
    if (CVKTApp* app = GetVKTApp()) app->OnCloseSolution();
    return false;
  }
  return true;
}

// Needs a loaded solution handle. The old wrapper is dropped before the tree is emptied, and a new
// one is made before the first insert. False means the tree may be only partly filled, and
// OnAPOpenProject then resets the UI.
bool CWSFrame::BuildWorkspaceTree() {
  wrapper_.reset();
  tree_->DeleteAllItems();
  markedFocus_ = dragSourceParent_ = wxTreeItemId();
  wrapper_ = std::make_unique<CWSDeltaTreeCtrl>(tree_);
  CXSolutionRoot* root = GetSolutionHandle();
  _VKT_NODE_INFO info{};
  if (!tree_->GetRootItem().IsOk()) {
    // Besides giving the root its record, this fills info.file, which the root title is built from
    // further down.
    if (VKT_FAILED(client::solutionGetInfo(root, info))) return false;
    wrapper_->InsertNode(info, 0);
  }
  if (!loadToTree(root, L"\\Solution", VKT_LEVEL_SOLUTION, VKT_CATE_NONE, *wrapper_, 0)) {
    ShowMessageBox("Load Tree Contorl failed !", "Error", wxOK | wxICON_ERROR, this);
    ShowMessageBox("Build workspace tree failed !", "Message", wxOK | wxICON_INFORMATION, this);
    return false;
  }
  const wxTreeItemId rootItem = tree_->GetRootItem();
  if (rootItem.IsOk()) {
    tree_->SetItemText(rootItem, wxString(rootTextWithTitle(tree_->GetItemText(rootItem).ToStdWstring(),
                                                            plat::fromField(info.file, 1024))));
    ExpandTopLevels();
    tree_->EnsureVisible(rootItem);
    std::wstring theme;
    // Marks the active theme among the root's direct children by comparing display names, and
    // stops at the first match. If the theme can't be read the tree still counts as built, just
    // with no bold entry.
    if (VKT_SUCCEEDED(client::solutionGetActiveTheme(root, theme))) {
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree_->GetFirstChild(rootItem, cookie); c.IsOk();
           c = tree_->GetNextChild(rootItem, cookie)) {
        WSNodeRecord* node = NodeOfItem(tree_, c);
        if (node != nullptr && node->displayName == theme) {
          // Bold is kept both in the node record and in the item's own data; the two are set
          // together before the look is applied, so they agree.
          node->bold = true;
          if (CUSTREECTRLDATA* d = tree_->GetCusItemData(c)) d->bBold = true;
          tree_->ApplyItemLook(c);
          break;
        }
      }
    }
  }
  return true;
}

// Opens the root and its direct children; anything deeper stays as it was.
void CWSFrame::ExpandTopLevels() {
  const wxTreeItemId root = tree_->GetRootItem();
  if (!root.IsOk()) return;
  tree_->Expand(root);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree_->GetFirstChild(root, cookie); c.IsOk(); c = tree_->GetNextChild(root, cookie)) {
    tree_->Expand(c);
  }
}

const WSNodeRecord* CWSFrame::SelectedNode() const { return NodeOfItem(tree_, tree_->GetSelection()); }

// Without a selected node the path falls back to the solution root, the same path
// BuildWorkspaceTree loads from.
std::wstring CWSFrame::SelectedNodePath() const {
  const wxTreeItemId sel = tree_->GetSelection();
  if (WSNodeRecord* node = NodeOfItem(tree_, sel)) return node->nodePath;
  return L"\\Solution";
}

// True means the build may go on: nothing is modified, the user declined to save, or the save
// succeeded. After a yes, the answer is the result of the save.
bool CWSFrame::AskSaveBeforeBuild() {
  // An editor's flag first: the solution's answer looks at every file.
  bool modified = false;
  if (CAPDocManager* dm = GetAPDocManager()) {
    for (wxDocument* doc : dm->GetDocumentsVector()) modified = modified || doc->IsModified();
  }
  // The short circuit matters: with one modified document the flag is already true and
  // SolutionHoldsUnsaved isn't called.
  modified = modified || SolutionHoldsUnsaved();
  if (modified &&
      ShowMessageBox("Save solution before build ?", "Message", wxYES_NO | wxICON_QUESTION, this) == wxYES) {
    CVKTApp* app = GetVKTApp();
    return app != nullptr && app->OnSaveSolution();
  }
  return true;
}

// Shared by the three build commands: cus picks the worker, and wpb is handed on in the request.
// Returns 0 when the save step stops the build or the window ends with -1, otherwise 1.
int CWSFrame::RunBuild(std::uint32_t level, std::uint32_t type, int wpb, bool cus) {
  // A save asked for that failed or was refused starts no build: the build
  // would take what lies on disk, not what the user asked to save, and would
  // clear the pane that says why the save failed.
  if (!AskSaveBeforeBuild()) return 0;
  WSBuildParam request;
  request.nodeKind = level;
  request.cateType = type;
  request.wpb = wpb;
  request.nodePath = SelectedNodePath();
  ProgressParam param;
  param.title = L"Build resource...";
  // The ini value counts for the plain build alone. OnAPBuildWPB passes wpb 1, so spin is false
  // whatever the ini says, and the ini isn't even read.
  param.spin = !cus && wpb == 0 && readVktIni(L"VKT2", L"VKT2_BUILD") == L"1";
  param.message = GetMessageWnd();
  CProgressWindow dlg(GetMainFrame(), param, [request, cus](ProgressThreadParam* p) {
    return cus ? BuildCUSWorker(p, request) : BuildWorker(p, request);
  });
  return dlg.ShowModal() == -1 ? 0 : 1;
}

int CWSFrame::OnAPBuild(std::uint32_t level, std::uint32_t type) { return RunBuild(level, type, 0, false); }
int CWSFrame::OnAPBuildCUS(std::uint32_t level, std::uint32_t type) { return RunBuild(level, type, 0, true); }
int CWSFrame::OnAPBuildWPB(std::uint32_t level, std::uint32_t type) { return RunBuild(level, type, 1, false); }

int CWSFrame::OnAPLink() {
  ProgressParam param;
  param.title = L"Link resource...";
  param.message = GetMessageWnd();
  CProgressWindow dlg(GetMainFrame(), param, LinkWorker);
  return dlg.ShowModal() == -1 ? 0 : 1;
}

int CWSFrame::OnAPClean() {
  ProgressParam param;
  param.title = L"Clean project...";
  param.hideCancel = true;
  param.spin = true;
  param.message = GetMessageWnd();
  CProgressWindow dlg(GetMainFrame(), param, CleanWorker);
  return dlg.ShowModal() == -1 ? 0 : 1;
}

// The clean window is modal, so cleaning is over before the build starts and the two never run at
// once.
int CWSFrame::OnAPRebuild(std::uint32_t level, std::uint32_t type) {
  OnAPClean();
  OnAPBuild(level, type);
  return 1;
}

int CWSFrame::OnAPRefreshMarks() {
  if (wrapper_) wrapper_->SetAllNodeColors(0);
  return 1;
}

void CWSFrame::OnTreeActivated(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node != nullptr && node->level == VKT_LEVEL_ITEM) {
    // The posted message carries no path and opens whatever is selected when it is handled, so the
    // activated item has to be selected first.
    tree_->SelectItem(item);
    Post(WorkspaceRequest{WS_OPEN_NODE});
  } else {
    event.Skip();  // categories expand and collapse as the tree does by itself
  }
}

// Handles just the notice with wParam 2. The solution is marked modified only after the node
// really went into the tree; otherwise 0 comes back and the flag is left alone.
int CWSFrame::OnAPNotify(long wParam, const APNewItemNotice* notice) {
  if (wParam != 2 || notice == nullptr) return 0;
  _VKT_NODE_INFO info{};
  // Only the six item kinds that File > New creates have a record to show.
  if (!client::newItemInfo(GetSolutionHandle(), notice->cateType, plat::fromField(notice->nodePath, 260), info)) {
    return 0;
  }
  const int added = AddNewItemNode(info);
  if (added == 1) Solution_setModified(1);
  return added;
}

// The parents are marked along with the new node, so the mark can be seen even while its branch is
// collapsed. Without a tree, or when the insert fails, nothing is marked.
int CWSFrame::AddNewItemNode(const _VKT_NODE_INFO& info) {
  if (!wrapper_ || !wrapper_->InsertNode(info, 0)) return 0;
  wrapper_->MarkNodeAndParents(plat::fromField(info.fullName, 260), 255);
  return 1;
}

// Returns 1 for a match and 0 for none; a search before any tree is built also gives 0.
int CWSFrame::FindInTree(const std::wstring& text, bool matchCase, bool wholeWord, bool down) {
  return wrapper_ ? (wrapper_->FindText(text, matchCase, wholeWord, down) ? 1 : 0) : 0;
}

}  // namespace vkt::ui
