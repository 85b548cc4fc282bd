// The structure edits of the workspace frame: deleting a node with what
// derives from it, renaming and moving items, a new resource of a category,
// importing into a string table, and adding themes, projects and categories.
#include <algorithm>
#include <functional>
#include <list>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "client/client.h"
#include "libcommon/comm_ini.h"
#include "libcommon/comm_paths.h"
#include "libcommon/vkt_ini.h"
#include "libcommon/xthemepack.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "ui/controls/ap_multi_select_dlg.h"
#include "ui/controls/combo_dlg.h"
#include "ui/controls/input_dlg.h"
#include "ui/logic/category_kinds.h"
#include "ui/logic/lang_pack_logic.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/theme_pack_logic.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/workers.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

const std::wstring kSystemGroup = L"\\Solution\\system";
const std::wstring kDefaultGroup = L"\\Solution\\default";
const std::wstring kGlobalProject(VKT_PATH_GLOBAL_PROJECT);

CXResBase* model() { return Solution_rootNode(GetSolutionHandle()); }

void box(const wxString& text, const wxString& caption, wxWindow* owner = nullptr) {
  ShowMessageBox(text, caption, wxOK | (caption == "Error" ? wxICON_ERROR : wxICON_INFORMATION), owner);
}

// A delete of the model's: the lines it says on the way (why it keeps a
// node, a save that failed) go to the message pane; `why` gets them.
template <typename Delete>
auto deleteSaying(Delete remove, std::wstring& why) {
  ModelErrorCapture capture;
  const auto answer = remove();
  if (CMSFrame* pane = GetMessageWnd(); pane != nullptr && !capture.PaneLines().empty())
    pane->AppendText(capture.PaneLines(), true);
  why = capture.Lines();
  while (!why.empty() && why.back() == L'\n') why.pop_back();
  return answer;
}

// Base_deleteItem, saying what the model says; a refusal the model told why
// is told in a box too, as the pane's line scrolls away.
VKT_RESULT deleteNode(const std::wstring& path) {
  std::wstring why;
  const VKT_RESULT answer = deleteSaying([&path] { return Base_deleteItem(model(), path); }, why);
  if (VKT_FAILED(answer) && !why.empty()) box(why, "Warning");
  return answer;
}

std::wstring lastPart(const std::wstring& path) {
  const std::size_t cut = path.rfind(L'\\');
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring folderOfFile(const std::wstring& file) {
  const std::size_t cut = file.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : file.substr(0, cut);
}

std::vector<std::wstring> groupNames() {
  std::vector<std::wstring> groups;
  if (VKT_FAILED(Solution_getChildrenName(model(), groups))) groups.clear();
  return groups;
}

std::vector<std::wstring> projectNames(const std::wstring& groupPath) {
  std::vector<std::wstring> projects;
  if (VKT_FAILED(ResGroup_getChildrenName(model(), groupPath, projects))) projects.clear();
  return projects;
}

CWSFrame::DialogRunner& dialogRunner() {
  static CWSFrame::DialogRunner runner;
  return runner;
}

}  // namespace

void CWSFrame::SetDialogRunner(DialogRunner runner) { dialogRunner() = std::move(runner); }

int CWSFrame::RunDialog(wxDialog& dialog) {
  if (dialogRunner()) return dialogRunner()(dialog);
  return dialog.ShowModal();
}

bool CWSFrame::AskUnusedName(const wxString& caption, const wxString& prompt, wxString& name,
                             const std::function<NameCheck(const std::wstring&)>& check, const wxString& takenText) {
  for (;;) {
    wxString typed;
    CInputDlg dlg(nullptr, caption, name, &typed, 260, false, false, true, wxString(), prompt);
    if (RunDialog(dlg) != wxID_OK) return false;
    name = typed;
    const NameCheck answer = check(name.ToStdWstring());
    if (answer == NameCheck::Free) return true;
    if (answer == NameCheck::Failed) return false;
    box(takenText, "Error");
  }
}

// ----- documents of nodes ------------------------------------------------------------

bool CWSFrame::IsDocumentOpen(const std::wstring& filePath) const {
  CAPDocManager* dm = GetAPDocManager();
  if (dm == nullptr) return false;
  for (wxDocument* doc : dm->GetDocumentsVector()) {
    if (doc->GetFilename().ToStdWstring() == filePath) return true;
  }
  return false;
}

bool CWSFrame::CloseEditorsOfNode(int cateType, const std::wstring& nodePath, bool discard) {
  CAPDocManager* dm = GetAPDocManager();
  if (dm == nullptr) return true;
  std::vector<CAPDoc*> found;
  for (wxDocument* doc : dm->GetDocumentsVector()) {
    auto* ap = dynamic_cast<CAPDoc*>(doc);
    if (ap == nullptr || !equalsNoCase(ap->GetNodePath(), nodePath)) continue;
    if (cateType >= 0 && ap->GetCategoryType() != cateType) continue;
    found.push_back(ap);
  }
  for (CAPDoc* doc : found) {
    if (discard) {
      doc->DropUnsavedChanges();
    } else if (!doc->OnSaveModified()) {
      return false;
    }
    doc->DeleteAllViews();
  }
  return true;
}

// ----- delete -------------------------------------------------------------------------

int CWSFrame::OnAPDeleteNode(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || !wrapper_) return 0;
  const WSNodeRecord copy = *node;
  // A delete that sweeps into the customer projects goes whole or not at
  // all where the model can tell beforehand: one customer node it reaches
  // whose customize file did not load keeps everything, said by naming
  // that file, before anything goes.
  for (const std::wstring& path : CustomerNodesSweptBy(copy)) {
    std::wstring why;
    if (VKT_FAILED(deleteSaying([&] { return Node_refuseDeleteOverUnread(model(), path); }, why))) {
      if (!why.empty()) box(why, "Warning");
      return 0;
    }
  }
  int result = 0;
  switch (copy.level) {
    case VKT_LEVEL_GROUP:
      result = DeleteGroupNode(copy.nodePath);
      // The packs stop listing a theme only when it is really gone.
      if (result != 0) RemoveThemeFromThemePacks(copy.displayName);
      break;
    case VKT_LEVEL_PROJECT: result = DeleteProjectNode(copy.nodePath); break;
    case VKT_LEVEL_CATEGORY: result = DeleteCategoryNode(copy.nodePath); break;
    case VKT_LEVEL_ITEM: result = DeleteItemNode(copy.nodePath); break;
    default: break;
  }
  if (result != 0) {
    Solution_linkDependencies(GetSolutionHandle());
    Solution_setModified(1);
  }
  return 0;
}

bool CWSFrame::DeleteModelItem(std::uint32_t cateType, const std::wstring& path) {
  const CategoryUi* kind = categoryUiOf(cateType);
  if (kind == nullptr) return false;
  if (kind->ops.deleteRefusal != nullptr) {
    box(kind->ops.deleteRefusal, "Message");
    return false;
  }
  if (kind->ops.deleteItem == nullptr) return false;
  std::wstring why;
  const bool ok = deleteSaying([&] { return kind->ops.deleteItem(model(), path); }, why);
  // The box says why when the model did, as the pane does.
  if (!ok && kind->ops.tellDeleteFailure)
    box(why.empty() ? wxString("Can not delete resource!") : wxString(L"Can not delete resource!\n\n" + why),
        "Message");
  else if (!ok && !why.empty())
    box(why, "Warning");
  return ok;
}

bool CWSFrame::ModelHasItem(std::uint32_t cateType, const std::wstring& path) {
  // An item the model no longer holds (a customer item of the base
  // project's file, gone with the base item when that file was written) is
  // taken out of the tree alone.
  std::vector<_VKT_NODE_INFO> items;
  if (VKT_FAILED(Base_getChildrenInfo(model(), parentNodePath(path), VKT_LEVEL_CATEGORY, cateType, items))) return true;
  return std::any_of(items.begin(), items.end(), [&](const _VKT_NODE_INFO& item) {
    return equalsNoCase(plat::fromField(item.fullName, 260), path);
  });
}

bool CWSFrame::ModelHasCategory(const std::wstring& path) {
  std::vector<_VKT_NODE_INFO> categories;
  if (VKT_FAILED(Base_getChildrenInfo(model(), parentNodePath(path), VKT_LEVEL_PROJECT, 0, categories))) return true;
  return std::any_of(categories.begin(), categories.end(), [&](const _VKT_NODE_INFO& category) {
    return equalsNoCase(plat::fromField(category.fullName, 260), path);
  });
}

std::vector<std::wstring> CWSFrame::CustomerNodesOver(const std::wstring& path) const {
  std::vector<std::wstring> counterparts;
  if (path.size() <= kDefaultGroup.size() || !equalsNoCase(path.substr(0, kDefaultGroup.size()), kDefaultGroup) ||
      path[kDefaultGroup.size()] != L'\\')
    return counterparts;
  for (const auto& group : groupNames()) {
    const std::wstring other = L"\\Solution\\" + group + path.substr(kDefaultGroup.size());
    if (!equalsNoCase(other, path) && wrapper_->HasNode(other)) counterparts.push_back(other);
  }
  return counterparts;
}

std::vector<std::wstring> CWSFrame::CustomerNodesSweptBy(const WSNodeRecord& node) const {
  std::vector<std::wstring> swept;
  if (node.level == VKT_LEVEL_PROJECT) {
    for (const std::wstring& project : CustomerNodesOver(node.nodePath))
      for (const std::wstring& category : wrapper_->ChildPaths(project)) swept.push_back(category);
  } else if (node.level == VKT_LEVEL_CATEGORY) {
    swept = CustomerNodesOver(node.nodePath);
  } else if (node.level == VKT_LEVEL_ITEM && node.cateType == VKT_CATE_LANG &&
             equalsNoCase(nodePathPart(node.nodePath, 3), L"global")) {
    for (const auto& project : projectNames(kDefaultGroup))
      for (const std::wstring& table :
           CustomerNodesOver(kDefaultGroup + L"\\" + project + L"\\lang\\" + lastPart(node.nodePath)))
        swept.push_back(table);
  }
  return swept;
}

int CWSFrame::DeleteItemNode(const std::wstring& path) {
  const WSNodeRecord* node = wrapper_->GetNode(path);
  if (node == nullptr) return 0;
  const std::uint32_t type = node->cateType;
  const std::wstring file = node->filePath;
  // A default project's item goes with the customer projects' items over it
  // that customize nothing.
  const std::vector<std::wstring> counterparts = CustomerNodesOver(path);
  // What their editors hold unsaved is not in the model yet, which would
  // take them as customizing nothing: each such editor asks to save first
  // (saved, it counts; Cancel keeps everything).
  if (CAPDocManager* dm = GetAPDocManager()) {
    for (wxDocument* doc : dm->GetDocumentsVector()) {
      auto* ap = dynamic_cast<CAPDoc*>(doc);
      if (ap == nullptr || !ap->IsModified()) continue;
      const bool over = std::any_of(counterparts.begin(), counterparts.end(),
                                    [&](const std::wstring& other) { return equalsNoCase(ap->GetNodePath(), other); });
      if (over && !ap->OnSaveModified()) return 0;
    }
  }
  if (ModelHasItem(type, path) && !DeleteModelItem(type, path)) return 0;
  if (CAPDocManager* dm = GetAPDocManager()) dm->CloseDocumentByPath(file, true);
  if (!wrapper_->RemoveNode(path)) return 0;
  // A customer item's delete takes its customizations: the base item it
  // customized is what the customer project shows now, at once.
  if (isCustomerNodePath(path) && ModelHasItem(type, path)) RelistCategory(parentNodePath(path));
  // What the model no longer holds of them leaves the tree, its editors
  // closed (a customer category that shows the base file lost the item at
  // that file's save).
  for (const std::wstring& other : counterparts) {
    const WSNodeRecord* shown = wrapper_->GetNode(other);
    if (shown == nullptr || ModelHasItem(type, other)) continue;
    const std::wstring otherFile = shown->filePath;
    if (CAPDocManager* dm = GetAPDocManager()) dm->CloseDocumentByPath(otherFile, true);
    wrapper_->RemoveNode(other);
  }
  if (type == VKT_CATE_LANG && equalsNoCase(nodePathPart(path, 3), L"global")) {
    const std::wstring table = lastPart(path);
    const int answer = DeleteStringTableEverywhere(table);
    // A language pack that still named the table would fail every later build.
    for (const std::wstring& pack : RemoveStringTableFromPacks(model(), table))
      box("Cannot write language pack file:" + wxString(pack), "Error");
    return answer;
  }
  return 1;
}

void CWSFrame::RelistCategory(const std::wstring& path) {
  const WSNodeRecord* category = wrapper_->GetNode(path);
  if (category == nullptr) return;
  const wxTreeItemId item = wrapper_->GetItemByPath(path);
  if (category->cateType == VKT_CATE_IMAGE || category->cateType == VKT_CATE_MELODY) {
    OnAPFilter(item);
    return;
  }
  std::vector<_VKT_NODE_INFO> children;
  if (VKT_FAILED(Base_getChildrenInfo(model(), path, VKT_LEVEL_CATEGORY, category->cateType, children))) return;
  for (const std::wstring& child : wrapper_->ChildPaths(path)) wrapper_->RemoveNode(child);
  for (const _VKT_NODE_INFO& child : children) wrapper_->InsertNode(child, 0);
  tree_->Expand(item);
}

int CWSFrame::DeleteStringTableEverywhere(const std::wstring& name) {
  // The customer groups' tables go before the default projects' ones, which
  // are their base: the model keeps a base table that a customer project
  // still customizes.
  std::vector<std::wstring> groups = groupNames();
  std::stable_partition(groups.begin(), groups.end(), [](const std::wstring& group) {
    return !equalsNoCase(L"\\Solution\\" + group, kDefaultGroup);
  });
  for (const auto& group : groups) {
    const std::wstring groupPath = L"\\Solution\\" + group;
    if (equalsNoCase(groupPath, kSystemGroup)) continue;
    for (const auto& project : projectNames(groupPath)) {
      const std::wstring path = groupPath + L"\\" + project + L"\\lang\\" + name;
      if (DeleteModelItem(VKT_CATE_LANG, path)) {
        CloseEditorsOfNode(static_cast<int>(VKT_CATE_LANG), path, true);
        if (!wrapper_->RemoveNode(path)) return 0;
      } else {
        box(wxString::Format("Deleate String-Table %s in %s project.", wxString(name), wxString(project)),
            "Warning");
      }
    }
  }
  return 1;
}

int CWSFrame::DeleteCategoryNode(const std::wstring& path, bool along) {
  const std::wstring projectPath = parentNodePath(path);
  const std::wstring category = lastPart(path);
  // A default project's category is the base of the same-named category of
  // every customer group's project of its name, and goes with them. They go
  // first, with their customizations: the model keeps a base item that a
  // customer project still customizes. One the model keeps (its customize
  // file did not load, a save failed) keeps the base category too: it
  // could not load without it.
  if (equalsNoCase(parentNodePath(projectPath), kDefaultGroup) &&
      DeleteCategoryInAllGroups(lastPart(projectPath), category, path) == 0)
    return 0;
  // A customer project's category without a file of its own shows the file
  // and items of its base project's category: they stay the base project's,
  // so only the category leaves (its editors close; the model keeps the file).
  const WSNodeRecord* node = wrapper_->GetNode(path);
  const WSNodeRecord* base =
      equalsNoCase(parentNodePath(projectPath), kDefaultGroup)
          ? nullptr
          : wrapper_->GetNode(kDefaultGroup + L"\\" + lastPart(projectPath) + L"\\" + lastPart(path));
  const bool borrowed = node != nullptr && base != nullptr && !node->filePath.empty() &&
                        plat::isSamePath(node->filePath, base->filePath);
  for (const auto& child : wrapper_->ChildPaths(path)) {
    // A customer item without a customize file of its own shows its base
    // project's item: nothing of it is the customer's to delete, and it
    // leaves with its category (the model keeps the base's file).
    const WSNodeRecord* item = wrapper_->GetNode(child);
    const bool view = isCustomerNodePath(child) && item != nullptr && item->state == 1;
    if (borrowed || view) {
      CloseEditorsOfNode(-1, child, true);
    } else if (DeleteItemNode(child) == 0) {
      return 0;
    }
  }
  // The model refuses the delete of a category it shows from the base
  // project alone (the base's would go). With its own project it leaves the
  // tree with that project; with its base category the model drops it once
  // that delete took, and it leaves the tree then (below): a refused
  // delete of the base leaves it shown.
  if (borrowed && along) return 1;
  if (deleteNode(path) != VKT_SUCCESS) return 0;
  if (!wrapper_->RemoveNode(path)) return 0;
  for (const std::wstring& shown : CustomerNodesOver(path)) {
    if (ModelHasCategory(shown)) continue;
    CloseEditorsOfNode(-1, shown, true);
    if (!wrapper_->RemoveNode(shown)) return 0;
  }
  if (equalsNoCase(projectPath, kGlobalProject) && equalsNoCase(category, L"lang")) {
    for (const auto& project : projectNames(kDefaultGroup)) DeleteCategoryInAllGroups(project, L"lang");
  }
  return 1;
}

int CWSFrame::DeleteCategoryInAllGroups(const std::wstring& project, const std::wstring& category,
                                        const std::wstring& except) {
  for (const auto& group : groupNames()) {
    const std::wstring path = L"\\Solution\\" + group + L"\\" + project + L"\\" + category;
    if (!equalsNoCase(path, except) && wrapper_->HasNode(path) && DeleteCategoryNode(path, true) == 0) return 0;
  }
  return 1;
}

void CWSFrame::DeleteFolderInside(const std::wstring& folder, const std::wstring& parentFolder) {
  // A node's folder may lie anywhere its file says; only what lies inside
  // its parent's folder belongs to it.
  if (folder.empty() || parentFolder.empty()) return;
  if (!plat::isSameOrInside(parentFolder, folder) || plat::isSamePath(parentFolder, folder)) return;
  if (plat::exists(folder)) commDeleteFolderW(folder, true);
}

std::vector<std::wstring> CWSFrame::ProjectFoldersThatGo(const std::wstring& path) {
  std::wstring folder, groupFolder;
  Base_getFolder(model(), path, folder);
  Base_getFolder(model(), parentNodePath(path), groupFolder);
  const WSNodeRecord* node = wrapper_->GetNode(path);
  std::vector<std::wstring> folders;
  for (const std::wstring& one : {node != nullptr ? folderOfFile(node->filePath) : std::wstring(), folder}) {
    if (one.empty() || groupFolder.empty() || !plat::isSameOrInside(groupFolder, one) ||
        plat::isSamePath(groupFolder, one) || !plat::exists(one))
      continue;
    if (std::none_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return plat::isSamePath(f, one); }))
      folders.push_back(one);
  }
  return folders;
}

int CWSFrame::DeleteProjectNode(const std::wstring& path) {
  // What goes is known before its categories and their files go.
  const std::vector<std::wstring> folders = ProjectFoldersThatGo(path);
  for (const auto& child : wrapper_->ChildPaths(path)) {
    if (DeleteCategoryNode(child, true) == 0) return 0;
  }
  const std::wstring groupPath = parentNodePath(path);
  if (deleteNode(path) == VKT_SUCCESS) {
    for (const std::wstring& folder : folders) commDeleteFolderW(folder, true);
    if (!wrapper_->RemoveNode(path)) return 0;
  }
  if (!equalsNoCase(groupPath, kDefaultGroup)) return 1;
  // A default project is the base of the same-named project of every
  // customer group.
  int result = 1;
  for (const auto& group : groupNames()) {
    const std::wstring derived = L"\\Solution\\" + group + L"\\" + lastPart(path);
    if (equalsNoCase(L"\\Solution\\" + group, kDefaultGroup) || !wrapper_->HasNode(derived)) continue;
    if (DeleteProjectNode(derived) == 0) result = 0;
  }
  return result;
}

int CWSFrame::DeleteGroupNode(const std::wstring& path) {
  for (const auto& child : wrapper_->ChildPaths(path)) {
    if (DeleteProjectNode(child) == 0) return 0;
  }
  std::wstring folder, solutionFolder;
  Base_getFolder(model(), path, folder);
  Base_getFolder(model(), L"\\Solution", solutionFolder);
  const WSNodeRecord* node = wrapper_->GetNode(path);
  const std::wstring file = node != nullptr ? node->filePath : std::wstring();
  if (deleteNode(path) != VKT_SUCCESS) return 0;
  DeleteFolderInside(folderOfFile(file), solutionFolder);
  DeleteFolderInside(folder, solutionFolder);
  return wrapper_->RemoveNode(path) ? 1 : 0;
}

int CWSFrame::RemoveThemeFromThemePacks(const std::wstring& theme) {
  std::wstring folder;
  if (VKT_FAILED(Solution_GetThemePackDirectory(model(), folder)) || folder.empty()) return 1;
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(folder, entries)) return 1;
  for (const auto& entry : entries) {
    if (entry.isDirectory || !isThemePackFileName(entry.name)) continue;
    CXThemePack pack;
    if (!pack.Load(folder + L"/" + entry.name)) continue;
    const auto kept = themeListWithout(pack.GetThemes(), theme);
    if (!kept) continue;
    pack.SetThemes(*kept);
    // A pack whose active theme is gone falls back to the default theme.
    if (pack.IsActive(theme)) pack.SetActive(L"default");
    pack.Save();  // written whole through a temporary file, or left as it was
  }
  return 1;
}

// ----- rename, move, new, import -------------------------------------------------------

int CWSFrame::OnAPRenameItem(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || !wrapper_) return 0;
  const WSNodeRecord copy = *node;
  std::wstring category;
  if (VKT_FAILED(Path_getParent(copy.nodePath, category))) return 0;
  const auto rule = renameRuleOf(copy.cateType);
  if (!rule) return 0;
  if (!rule->refusal.empty()) {
    box(rule->refusal, "Warning");
    return 0;
  }
  wxString typed;
  CInputDlg dlg(nullptr, rule->dialogCaption, copy.displayName, &typed, 260, true, false, true);
  if (RunDialog(dlg) != wxID_OK) return 0;
  const std::wstring newName = typed.Upper().ToStdWstring();
  // The item's editors close first, and those of the customer items over a
  // default project's item (renamed with it where they customize nothing),
  // asking as every close does; Cancel keeps everything as it was.
  if (IsDocumentOpen(copy.filePath)) {
    CAPDocManager* dm = GetAPDocManager();
    if (dm == nullptr || !dm->CloseDocumentByPath(copy.filePath)) return 0;
  }
  const std::vector<std::wstring> counterparts = CustomerNodesOver(copy.nodePath);
  for (const std::wstring& other : counterparts)
    if (!CloseEditorsOfNode(static_cast<int>(copy.cateType), other, false)) return 0;
  const CategoryUi* kind = categoryUiOf(copy.cateType);
  // The model says why it refuses (customer projects that customize the
  // item, say): the box and the message pane say it.
  bool ok = false;
  {
    ModelErrorCapture capture;
    ok = kind != nullptr && kind->ops.renameItem != nullptr &&
         kind->ops.renameItem(model(), category, copy.displayName, newName);
    if (!ok) {
      ShowModelFailure(L"Rename fail!", "Warning", capture, nullptr, wxICON_WARNING);
      return 0;
    }
  }
  if (!wrapper_->RenameNode(item, newName)) return 0;
  // The customer items the model renamed with it show the new name too.
  for (const std::wstring& other : counterparts) {
    // (Names compare without case: a rename of the case alone is one too.)
    if (!ModelHasItem(copy.cateType, parentNodePath(other) + L"\\" + newName)) continue;
    const wxTreeItemId shown = wrapper_->GetItemByPath(other);
    if (shown.IsOk() && !wrapper_->RenameNode(shown, newName)) return 0;
  }
  return 1;
}

int CWSFrame::OnAPDropItem(const wxTreeItemId& dragged, const wxTreeItemId& insertAfter) {
  const WSNodeRecord* node = NodeOfItem(tree_, dragged);
  if (node == nullptr || node->level != VKT_LEVEL_ITEM || !wrapper_) return 1;
  const std::wstring path = node->nodePath;
  std::wstring category;
  if (VKT_FAILED(Path_getParent(path, category))) return 1;
  const WSNodeRecord* after = NodeOfItem(tree_, insertAfter);
  const std::wstring afterPath = after != nullptr ? after->nodePath : std::wstring();
  const CategoryUi* kind = categoryUiOf(node->cateType);
  const bool ok = kind != nullptr && kind->ops.moveItem != nullptr &&
                  kind->ops.moveItem(model(), category, path, afterPath);
  if (!ok) return 1;
  Solution_setModified(1);
  wrapper_->MarkNodeAndParents(path, 255);
  return 0;
}

int CWSFrame::OnAPNewResource(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  CAPDocManager* dm = GetAPDocManager();
  if (node == nullptr || dm == nullptr) return 0;
  return dm->NewResource(static_cast<int>(node->cateType)) == 1 ? 0 : 1;
}

int CWSFrame::OnAPImportResource(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr) return 0;
  const std::wstring path = node->nodePath;
  if (node->level != VKT_LEVEL_ITEM || node->cateType != VKT_CATE_LANG) return 0;
  CAPDocManager* dm = GetAPDocManager();
  CAPDoc* open = nullptr;
  if (dm != nullptr) {
    for (wxDocument* doc : dm->GetDocumentsVector()) {
      auto* ap = dynamic_cast<CAPDoc*>(doc);
      if (ap != nullptr && equalsNoCase(ap->GetNodePath(), path)) {
        open = ap;
        break;
      }
    }
  }
  if (open != nullptr) {
    if (ShowMessageBox("Close document before import?", "Message", wxOK | wxCANCEL | wxICON_QUESTION, nullptr) ==
        wxCANCEL) {
      return 0;
    }
    // The document's own close, which may ask to save it; its Cancel keeps
    // it open and ends the import.
    if (!dm->CloseDocument(open, false)) return 0;
  }
  const wxString file = ChooseFile(this, "Open", "Resource Files (*.xml)|*.xml", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                                   wxFileName::GetHomeDir() + "/");
  if (file.empty()) return 0;
  ProgressParam param;
  param.title = L"Loading resource...";
  param.hideCancel = true;
  param.spin = true;
  param.message = GetMessageWnd();
  const std::wstring chosen = file.ToStdWstring();
  CProgressWindow dlg(GetMainFrame(), param,
                      [path, chosen](ProgressThreadParam* p) { return ImportResourceWorker(p, path, chosen); });
  if (dlg.ShowModal() == -1) {
    box("Import reosurce failed!", "Message");
    return 0;
  }
  return 1;
}

// ----- adding themes, projects and categories -------------------------------------------

bool CWSFrame::AddSubtree(const _VKT_NODE_INFO& info) {
  if (!wrapper_->InsertNode(info, 255)) return false;
  return loadToTree(GetSolutionHandle(), plat::fromField(info.fullName, 260), info.level, info.cateType, *wrapper_,
                    255);
}

int CWSFrame::OnAPAddTheme(const wxTreeItemId& item) {
  if (NodeOfItem(tree_, item) == nullptr || !wrapper_) return 1;
  wxString name;
  const auto check = [&](const std::wstring& typed) {
    std::vector<std::wstring> groups;
    if (VKT_FAILED(Solution_getChildrenName(model(), groups))) {
      box("Can not find default theme! Add a customization theme fail!", "Error");
      return NameCheck::Failed;
    }
    const bool taken =
        std::any_of(groups.begin(), groups.end(), [&](const std::wstring& g) { return equalsNoCase(g, typed); });
    return taken ? NameCheck::Taken : NameCheck::Free;
  };
  if (!AskUnusedName("Add a Customization Theme", "Theme name:", name, check, "Existed theme!")) return 1;
  if (VKT_FAILED(Solution_newItem(model(), name.ToStdWstring()))) {
    box("Create new theme fail!", "Error");
    return 1;
  }
  _VKT_NODE_INFO info{};
  if (VKT_FAILED(ResGroup_getInfo(model(), L"\\Solution\\" + name.ToStdWstring(), info))) {
    box("Get new theme information fail!", "Error");
    return 1;
  }
  if (!wrapper_->InsertNode(info, 255)) {
    box("UI add new theme fail!", "Error");
    return 1;
  }
  tree_->Refresh();
  Solution_linkDependencies(GetSolutionHandle());
  Solution_setModified(1);
  return 0;
}

int CWSFrame::OnAPAddProject(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || !wrapper_) return 0;
  const WSNodeRecord group = *node;
  const int added = group.nodePath == kDefaultGroup ? AddDefaultProject(group) : AddCustomizationProjects(group);
  if (added != 0) {
    Solution_linkDependencies(GetSolutionHandle());
    Solution_setModified(1);
  }
  return added;
}

int CWSFrame::AddDefaultProject(const WSNodeRecord& group) {
  std::vector<std::wstring> projects;
  if (VKT_FAILED(ResGroup_getChildrenName(model(), kDefaultGroup, projects))) return 0;
  wxString name;
  const auto check = [&](const std::wstring& n) {
    const bool taken =
        equalsNoCase(n, L"global") ||
        std::any_of(projects.begin(), projects.end(), [&](const std::wstring& p) { return equalsNoCase(p, n); });
    return taken ? NameCheck::Taken : NameCheck::Free;
  };
  if (!AskUnusedName("Add a Project", "Project name:", name, check, "Existed project!")) return 0;
  const std::wstring n = name.ToStdWstring();
  // The model says why it refuses (a name no project may have, a file it
  // finds or cannot write): the box and the message pane say it.
  {
    ModelErrorCapture capture;
    if (VKT_FAILED(ResGroup_NewAP(model(), group.nodePath, n))) {
      ShowModelFailure(L"Add application project fail!", "Error", capture, nullptr);
      return 0;
    }
  }
  _VKT_NODE_INFO info{};
  if (VKT_FAILED(Project_getInfo(model(), info, group.nodePath + L"\\" + n))) {
    box("Get new project information fail!", "Error");
    return 0;
  }
  if (!wrapper_->InsertNode(info, 255)) {
    box("UI: add new project fail!", "Error");
    return 0;
  }
  if (!loadToTree(GetSolutionHandle(), plat::fromField(info.fullName, 260), info.level, info.cateType, *wrapper_,
                  255)) {
    return 0;
  }
  tree_->Refresh();
  tree_->EnsureVisible(tree_->GetRootItem());
  return 1;
}

int CWSFrame::AddCustomizationProjects(const WSNodeRecord& group) {
  std::vector<std::wstring> defaults, own;
  if (VKT_FAILED(ResGroup_getChildrenName(model(), kDefaultGroup, defaults)) ||
      VKT_FAILED(ResGroup_getChildrenName(model(), group.nodePath, own))) {
    return 1;
  }
  std::list<std::wstring> candidates;
  for (const auto& d : defaults) {
    auto it = std::find(own.begin(), own.end(), d);
    if (it != own.end()) {
      own.erase(it);
    } else {
      candidates.push_back(d);
    }
  }
  if (candidates.empty()) {
    box("There is no customize project to create.", "Message", this);
    return 1;
  }
  std::list<std::wstring> chosen;
  {
    CAPMultiSelectDlg dlg(nullptr, "Add Customization Projects", candidates);
    if (RunDialog(dlg) != wxID_OK) return 0;
    dlg.GetSelectedItems(chosen);
  }
  if (chosen.empty()) {
    box("There is no customize project to create.", "Message", this);
    return 1;
  }
  const std::vector<std::wstring> names(chosen.begin(), chosen.end());
  const std::wstring groupPath = group.nodePath;
  CustomizationResult result;
  int end = 0;
  {
    ProgressParam param;
    param.title = L"Create customize projects ...";
    param.hideCancel = true;
    param.spin = true;
    param.message = GetMessageWnd();
    CProgressWindow dlg(GetMainFrame(), param, [&](ProgressThreadParam* p) {
      return CreateCustomizationProjectsWorker(p, groupPath, names, result);
    });
    end = dlg.ShowModal();
  }  // the worker has ended here
  // No worker touches a window: the new projects are shown now.
  for (const auto& info : result.created) {
    if (!AddSubtree(info)) box("UI: add new project fail!", "Error");
  }
  if (!result.created.empty()) {
    tree_->Refresh();
    tree_->EnsureVisible(tree_->GetRootItem());
  }
  if (!result.failure.empty()) box(result.failure, result.failureCaption);
  if (end == -1) {
    box("Create customize projects failed!", "Message");
    return 0;
  }
  return 1;
}

std::vector<std::pair<std::wstring, std::wstring>> CWSFrame::CategoryNameTable(bool globalProject) {
  // In the ascending order of the folder names.
  if (!globalProject) return {{L"image", L"Image"}, {L"lang", L"String Table"}, {L"melody", L"Melody"}, {L"theme", L"RS"}};
  std::vector<std::pair<std::wstring, std::wstring>> table;
  if (readVktIni(L"FEATURE", L"THIRD_PARTY") == L"1") table.emplace_back(L"3rd", L"Third Party");
  for (const auto& row : std::vector<std::pair<std::wstring, std::wstring>>{{L"drufont", L"DRU Font"},
                                                                              {L"font", L"Font"},
                                                                              {L"handwriting", L"Handwriting"},
                                                                              {L"ime", L"IME"},
                                                                              {L"image", L"Image"},
                                                                              {L"lang", L"String Table"},
                                                                              {L"melody", L"Melody"},
                                                                              {L"plmn", L"PLMN Table"}}) {
    table.push_back(row);
  }
  return table;
}

int CWSFrame::OnAPAddCategory(const wxTreeItemId& item) {
  const WSNodeRecord* node = NodeOfItem(tree_, item);
  if (node == nullptr || !wrapper_) return 0;
  const WSNodeRecord project = *node;
  const std::wstring groupPath = parentNodePath(project.nodePath);
  if (!equalsNoCase(groupPath, kDefaultGroup) && !equalsNoCase(groupPath, kSystemGroup)) return 1;
  const auto table = CategoryNameTable(equalsNoCase(project.nodePath, kGlobalProject));
  std::vector<_VKT_NODE_INFO> categories;
  if (VKT_FAILED(Base_getChildrenInfo(model(), project.nodePath, project.level, project.cateType, categories))) {
    categories.clear();
  }
  std::list<std::wstring> candidates;
  for (const auto& [folder, display] : table) {
    const bool present = std::any_of(categories.begin(), categories.end(), [&](const _VKT_NODE_INFO& c) {
      return lastPart(plat::fromField(c.fullName, 260)) == folder;
    });
    if (!present) candidates.push_back(display);
  }
  if (candidates.empty()) {
    box("No more resource can be added!", "Message", this);
    return 0;
  }
  wxString chosen;
  {
    CComboDlg dlg(this, "Add a resource category", wxString(), &chosen, 260, &candidates, false,
                  "Please select a category:");
    if (RunDialog(dlg) != wxID_OK) return 0;
  }
  const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.second == chosen.ToStdWstring(); });
  if (row == table.end()) return 0;
  const std::uint8_t wasModified = Solution_isModified();
  std::vector<std::wstring> made;
  {
    // The model says why it refuses (a file of the category's name that no
    // category lists, one it cannot write): the box and the pane say it.
    ModelErrorCapture capture;
    if (CreateCategory(project.nodePath, row->first, made) && PropagateCategory(project.nodePath, row->first, made))
      return 1;
    // The category goes to the project and the projects over it, or to
    // none: a base category without its customer projects' would make the
    // next try over them find its files, and the tree showed it as added.
    bool takenBack = true;
    for (auto node = made.rbegin(); node != made.rend(); ++node) {
      if (Project_takeBackNewCate(model(), *node))
        wrapper_->RemoveNode(*node);
      else
        takenBack = false;
    }
    Solution_linkDependencies(GetSolutionHandle());
    tree_->Refresh();
    if (takenBack) Solution_setModified(wasModified);
    ShowModelFailure(takenBack ? L"Add resource category fail! Nothing was changed." : L"Add resource category fail!",
                     "Message", capture, this, wxICON_INFORMATION);
  }
  return 0;
}

bool CWSFrame::CreateCategory(const std::wstring& projectPath, const std::wstring& folder,
                              std::vector<std::wstring>& made) {
  _VKT_NODE_INFO info{};
  if (VKT_FAILED(Project_CreateCate(model(), projectPath, folder, info))) return false;
  made.push_back(plat::fromField(info.fullName, 260));
  if (!wrapper_->InsertNode(info, 255)) {
    box("UI: add new category fail!", "Error");
    return false;
  }
  if (!loadToTree(GetSolutionHandle(), plat::fromField(info.fullName, 260), info.level, info.cateType, *wrapper_,
                  255)) {
    return false;
  }
  Solution_linkDependencies(GetSolutionHandle());
  tree_->Refresh();
  Solution_setModified(1);
  return true;
}

int CWSFrame::PropagateCategory(const std::wstring& projectPath, const std::wstring& folder,
                                std::vector<std::wstring>& made) {
  std::vector<std::wstring> groups = groupNames();
  if (auto it = std::find(groups.begin(), groups.end(), L"system"); it != groups.end()) groups.erase(it);
  std::vector<std::wstring> projects;
  if (equalsNoCase(projectPath, kGlobalProject) && equalsNoCase(folder, L"lang")) {
    projects = projectNames(kDefaultGroup);
  } else if (equalsNoCase(parentNodePath(projectPath), kDefaultGroup)) {
    if (auto it = std::find(groups.begin(), groups.end(), L"default"); it != groups.end()) groups.erase(it);
    projects = {lastPart(projectPath)};
  } else {
    return 1;
  }
  for (const auto& group : groups) {
    for (const auto& project : projects) {
      const std::wstring path = L"\\Solution\\" + group + L"\\" + project;
      if (wrapper_->HasNode(path) && !CreateCategory(path, folder, made)) return 0;
    }
  }
  return 1;
}

}  // namespace vkt::ui
