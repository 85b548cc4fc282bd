// The workspace frame: the panel of the "Workspace" pane. It shows the
// solution tree, opens a solution into it, and is the one receiver of the
// solution-level commands (open, build, link, rebuild, clean, refresh of the
// change marks), which reach it as EVT_VKT_WS events (Post).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "ui/controls/cus_tree_ctrl.h"
#include "ui/logic/commands.h"
#include "ui/logic/node_dialogs.h"
#include "ui/logic/ui_callback.h"
#include "ui/shell/events.h"
#include "ui/shell/ws_tree.h"

namespace vkt::ui {

class CWSFrame : public wxPanel {
 public:
  explicit CWSFrame(wxWindow* parent);
  ~CWSFrame() override;

  // Queues a workspace command (any thread).
  void Post(const WorkspaceRequest& request);
  // Queues a build command (WS_BUILD or WS_BUILD_WPB) of the selected tree
  // node with its level and category type; nothing without a selection.
  void PostSelectedBuild(WorkspaceMessage message);

  // Releases the solution handle and empties the tree.
  virtual bool ReleaseWorkspace();
  // `again`: the solution that was open before a failed open, read once
  // more (the recent list and the message pane stay as they are).
  bool LoadSolution(const std::wstring& path, bool again = false);
  bool BuildWorkspaceTree();
  void ExpandTopLevels();

  // Loads the solution into the tree; when that fails and `reopen` names
  // the solution that was open before, that one is opened again.
  int OnAPOpenProject(const std::wstring& path, const std::wstring& reopen = {});
  int OnAPBuild(std::uint32_t level, std::uint32_t type);
  int OnAPBuildCUS(std::uint32_t level, std::uint32_t type);
  int OnAPBuildWPB(std::uint32_t level, std::uint32_t type);
  int OnAPLink();
  int OnAPRebuild(std::uint32_t level, std::uint32_t type);
  int OnAPClean();
  int OnAPRefreshMarks();
  // --- what a node opens (ws_open.cpp) ---
  // An item's editor, or the manager or setting dialog of a category (none
  // for the kinds without one).
  int OnAPOpenNode(const wxTreeItemId& item);
  // The language pack manager of the pack kind (VKT_CATE_FONT regular,
  // VKT_CATE_DRUFONT the DRU-font packs).
  int OnAPLangPackManager(std::uint32_t packKind);
  // Unless VKT.INI [FEATURE] THEME_PACK is "0"; a changed active theme
  // reaches the open editors and the tree's bold group.
  int OnAPThemePackManager();
  // The project's settings; without a project node, the global project's.
  int OnAPProjectSetting(const wxTreeItemId& item);
  int OnAPResGroupSetting(const wxTreeItemId& item);
  int OnAPSolutionSetting(const wxTreeItemId& item);
  int OnAPThemeGroupManager();
  // Library, client or engineer mode of a setting category node.
  int OnAPSettingMode(const wxTreeItemId& item, NodeDialogKind kind);
  // The image type groups of an image item (its open editor closed first).
  int OnAPImageTypeGroup(const wxTreeItemId& item);
  // Reports, font encryption, exports and the translation exchange
  // (ws_reports.cpp). `fontCategory` is the font category of a tree request,
  // empty for the main menu's (the global project's fonts).
  int OnAPReportSummary();
  int OnAPReportCusSize();
  int OnAPVerifyStringTable();
  int OnAPVerifyStringLength();
  int OnAPEncryptFonts(const std::wstring& fontCategory);
  int OnAPExportBaseProject();
  int OnAPExportTW3Project();
  int OnAPExportTranslationVersion(const std::wstring& fontCategory);
  int OnAPExportExcel();
  int OnAPImportExcel();
  // The new-item notice (wParam 2): the new item's node and its ancestors
  // turn red and the solution counts as modified. 1 when the node was added.
  int OnAPNotify(long wParam, const APNewItemNotice* notice);
  int AddNewItemNode(const _VKT_NODE_INFO& info);
  // The Workspace scope of the Find dialog; 0 without a tree.
  int FindInTree(const std::wstring& text, bool matchCase, bool wholeWord, bool down);

  // --- the tree's context menus and commands ---
  // The context menu of the item (null when the node shows none): the popup
  // that the node's tables choose, its greyed commands and filter check.
  wxMenu* BuildPopupMenu(const wxTreeItemId& item);
  // A right click: selects the item and shows its context menu.
  void ShowPopupMenu(const wxTreeItemId& item, const wxPoint& screenPoint);
  // A command of the context menus (the system's number) for the selected
  // item; also F2 (rename) and the Find Resource command.
  void OnTreeCommand(int systemCommand);
  // The "Import Excel (*.xls)..." step before its command: every editor is
  // closed, each modified document asked about. False: the command ends.
  bool CloseEditorsBeforeImport();
  int GetMelodyFilter() const { return melodyFilter_; }
  int GetImageFilter() const { return imageFilter_; }

  // --- handlers of the tree's commands ---
  int OnAPFindResource();
  int OnAPFilter(const wxTreeItemId& item);
  int OnAPDropItem(const wxTreeItemId& dragged, const wxTreeItemId& insertAfter);
  int OnAPNewResource(const wxTreeItemId& item);
  int OnAPDeleteNode(const wxTreeItemId& item);
  int OnAPRenameItem(const wxTreeItemId& item);
  int OnAPImportResource(const wxTreeItemId& item);
  int OnAPAddTheme(const wxTreeItemId& item);
  int OnAPAddProject(const wxTreeItemId& item);
  int OnAPAddCategory(const wxTreeItemId& item);
  // The String Layout Manager of a string-table category node.
  int OnAPStringLayout(const std::wstring& nodePath);
  // The theme-pack files of the solution stop listing the theme.
  int RemoveThemeFromThemePacks(const std::wstring& theme);
  // The category folder names and display names that "Add Resource
  // Category ..." offers for the global project and for the default
  // group's projects (THIRD_PARTY of VKT.INI adds "Third Party").
  static std::vector<std::pair<std::wstring, std::wstring>> CategoryNameTable(bool globalProject);

  // The modal dialogs of the handlers run through one replaceable runner,
  // so the window tests answer them (empty: ShowModal).
  using DialogRunner = std::function<int(wxDialog&)>;
  static void SetDialogRunner(DialogRunner runner);
  static int RunDialog(wxDialog& dialog);

  CCusTreeCtrl* GetTree() const { return tree_; }
  CWSDeltaTreeCtrl* GetTreeWrapper() const { return wrapper_.get(); }
  // The node path of the selected item, or "\Solution".
  std::wstring SelectedNodePath() const;
  // The record of the selected item, or null.
  const WSNodeRecord* SelectedNode() const;

 private:
  void OnWS(wxThreadEvent& event);
  void OnTreeActivated(wxTreeEvent& event);
  void OnTreeRightClick(wxTreeEvent& event);
  void OnTreeKeyDown(wxTreeEvent& event);
  void OnTreeSelChanged(wxTreeEvent& event);
  void OnTreeDeleteItem(wxTreeEvent& event);
  void OnPopupMenu(wxCommandEvent& event);
  void OnTreeBeginDrag(CusTreeCtrlEvent& event);
  void OnTreeDropHover(CusTreeCtrlEvent& event);
  void OnTreeEndDrag(CusTreeCtrlEvent& event);
  wxTreeItemId ItemOfRequest(const WorkspaceRequest& request) const;
  // Runs the registered dialog of the kind for the node and marks the node
  // by the rule; 0 when none is registered.
  int RunNodeDialog(std::uint32_t cateType, NodeDialogKind kind, const std::wstring& nodePath, NodeMark mark);
  void MarkChangedNode(const std::wstring& nodePath);
  void ShowActiveThemeChange(const std::wstring& before, const std::wstring& after);

  int DeleteItemNode(const std::wstring& path);
  bool DeleteModelItem(std::uint32_t cateType, const std::wstring& path);
  // Whether the model still holds the item at `path` (true when it cannot tell).
  bool ModelHasItem(std::uint32_t cateType, const std::wstring& path);
  int DeleteStringTableEverywhere(const std::wstring& name);
  // `along`: the category goes with its base category or its own project,
  // so one the model shows from its base project leaves the tree alone.
  int DeleteCategoryNode(const std::wstring& path, bool along = false);
  // Whether the model still holds the category at `path` (true when its
  // project cannot be asked).
  bool ModelHasCategory(const std::wstring& path);
  // The nodes of the customer groups over the default project's node at
  // `path` (its same path in every other group) that the tree shows; none
  // for a node outside the default group.
  std::vector<std::wstring> CustomerNodesOver(const std::wstring& path) const;
  // The customer groups' nodes the delete of `node` sweeps into through
  // the model: the categories of the customer projects over a default
  // project, the customer categories over a default category, the
  // customer projects' tables of the global project's string table.
  std::vector<std::wstring> CustomerNodesSweptBy(const WSNodeRecord& node) const;
  // The category of the project of that name in every group that shows one,
  // but the node `except`. 0 when the model keeps one of them (the rest are
  // not tried).
  int DeleteCategoryInAllGroups(const std::wstring& project, const std::wstring& category,
                                const std::wstring& except = {});
  int DeleteProjectNode(const std::wstring& path);
  // The items of the category at `path` listed again from the model, in its
  // order (through the view's filter for images and melodies).
  void RelistCategory(const std::wstring& path);
  int DeleteGroupNode(const std::wstring& path);
  // The folders the delete of the project at `path` takes with it, every
  // file in them: its file's folder and its own folder (a customer
  // project's resources), each once, where it lies inside its group's
  // folder and is there.
  std::vector<std::wstring> ProjectFoldersThatGo(const std::wstring& path);
  // Deletes `folder` for good when it lies inside `parentFolder`.
  void DeleteFolderInside(const std::wstring& folder, const std::wstring& parentFolder);
  int AddDefaultProject(const WSNodeRecord& group);
  // Asks for a name in the input dialog until `check` finds it free (true)
  // or the dialog is cancelled or `check` fails (false); a taken name shows
  // `takenText` and asks again with the name typed. `prompt` labels the box.
  enum class NameCheck { Free, Taken, Failed };
  static bool AskUnusedName(const wxString& caption, const wxString& prompt, wxString& name,
                            const std::function<NameCheck(const std::wstring&)>& check, const wxString& takenText);
  int AddCustomizationProjects(const WSNodeRecord& group);
  // Inserts a new node and the subtree below it in red.
  bool AddSubtree(const _VKT_NODE_INFO& info);
  // Each category made is added to `made` (full names, in the order made).
  bool CreateCategory(const std::wstring& projectPath, const std::wstring& folder, std::vector<std::wstring>& made);
  int PropagateCategory(const std::wstring& projectPath, const std::wstring& folder, std::vector<std::wstring>& made);
  // Closes the open editors whose documents are of `cateType` (any for -1)
  // and `nodePath` (case ignored); `discard` drops their changes. False when
  // the user kept one open.
  bool CloseEditorsOfNode(int cateType, const std::wstring& nodePath, bool discard);
  bool IsDocumentOpen(const std::wstring& filePath) const;
  // "Save solution before build ?" when anything is unsaved; false when the
  // user asked for the save and it failed or was refused.
  bool AskSaveBeforeBuild();
  int RunBuild(std::uint32_t level, std::uint32_t type, int wpb, bool cus);
  // A worker behind a progress window; the window's modal result.
  int RunProgress(const std::wstring& title, bool hideCancel, bool spin,
                  std::function<int(ProgressThreadParam*)> worker);
  // The box after a successful base or TW3 export.
  void ShowExportHookMessage(bool tw3);

  wxNotebook* tabs_ = nullptr;
  CCusTreeCtrl* tree_ = nullptr;
  std::unique_ptr<CWSDeltaTreeCtrl> wrapper_;
  int melodyFilter_ = 0;  // 0 All, 1 System, 2 Predefine, 3 Theme
  int imageFilter_ = 4;   // 4 All, 5 System, 6 Predefine, 7 Theme
  wxTreeItemId dragSourceParent_;
  bool movingItem_ = false;  // the frame moves a dropped item itself
  wxTreeItemId markedFocus_;
};

}  // namespace vkt::ui
