// CXSolution: the command table of the solution, the two save passes, the
// creation of a customer resource group and the folder settings of the
// solution dialog (resource base, RS setting file, String ID base).
#include <cstring>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/core/xcommand_rows.h"
#include "model/core/xwrite_scope.h"
#include "model/solution/xcategory.h"
#include "model/solution/xfiles_move.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring cmdArgText(const _VKT_CMD_REQUEST& request, std::size_t units = 1024) {
  return plat::fromField(vktArgText(request), units);
}

}  // namespace

VKT_RESULT CXSolution::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  // One row per command: the settings and reports (codes from 0x8000) are
  // found by their code alone, every other command by its whole word.
  using Call = XCommandCall;
  using Row = XCommandRow<CXSolution>;
  static constexpr Row kCodeRows[] = {
      {VKT_SOL_REPORT_SUMMARY, &XForwardCommand<CXSolution, &CXSolution::_genReportSummary>},
      {VKT_SOL_REPORT_CUS_SIZE, &XForwardCommand<CXSolution, &CXSolution::_genReportCusSize>},
      {VKT_SOL_SET_RES_BASE, &XForwardCommand<CXSolution, &CXSolution::_setResBaseCMD>},
      {VKT_SOL_GET_RS_SETTING, &XForwardCommand<CXSolution, &CXSolution::_getGlobalRSSettingCMD>},
      {VKT_SOL_SET_RS_SETTING, &XForwardCommand<CXSolution, &CXSolution::_setGlobalRSSettingCMD>},
      {VKT_SOL_SET_STRING_ID_BASE, &XForwardCommand<CXSolution, &CXSolution::_setStringIDBaseCMD>},
      {VKT_SOL_GET_STRING_ID_BASE, &XForwardCommand<CXSolution, &CXSolution::_getStringIDBaseCMD>},
  };
  static constexpr Row kWordRows[] = {
      {VKT_SOL_GET_CHILD_INFO, &XForwardCommand<CXSolution, &CXSolution::_getChildNodeInfoCMD>},
      {VKT_SOL_GET_NODE_INFO, &XForwardCommand<CXSolution, &CXSolution::_getNodeInfoCMD>},
      {VKT_SOL_BUILD_ALL, &XForwardCommand<CXSolution, &CXSolution::_BuildAllCMD>},
      {VKT_SOL_SAVE_ALL, &XForwardCommand<CXSolution, &CXSolution::_SaveAllCMD>},
      {VKT_SOL_CLEAN, &XForwardCommand<CXSolution, &CXSolution::_CleanCMD>},
      {VKT_SOL_GET_CHILD_NAMES, &XForwardCommand<CXSolution, &CXSolution::_getChildNameListCMD>},
      {VKT_SOL_NEW_GROUP, &XForwardCommand<CXSolution, &CXSolution::_newItemCMD>},
      {VKT_SOL_GET_GROUPING_LIST, &XForwardCommand<CXSolution, &CXSolution::_getGroupingListCMD>},
      {VKT_SOL_GET_GROUPING_ITEMS, &XForwardCommand<CXSolution, &CXSolution::_getGroupingItemsCMD>},
      {VKT_SOL_CLEAR_GROUPING,
       [](CXSolution& s, const Call&) {
         s.m_grouping.Clear();
         return VKT_SUCCESS;
       }},
      {VKT_SOL_ADD_THEME_GROUPS, &XForwardCommand<CXSolution, &CXSolution::_AddThemeGroupsCMD>},
      {VKT_SOL_GET_ACTIVE_THEME_PACK, &XForwardCommand<CXSolution, &CXSolution::_GetActiveThemePackCMD>},
      {VKT_SOL_GET_THEME_PACKS, &XForwardCommand<CXSolution, &CXSolution::_GetThemePacksCMD>},
      {VKT_SOL_GET_ACTIVE_THEME, &XForwardCommand<CXSolution, &CXSolution::_GetActiveThemeCMD>},
      {VKT_SOL_GET_THEME_PACK_DIR, &XForwardCommand<CXSolution, &CXSolution::_GetThemePackDirectoryCMD>},
      {VKT_SOL_ADD_THEME_PACK, &XForwardCommand<CXSolution, &CXSolution::_AddThemePackCMD>},
      {VKT_SOL_DELETE_THEME_PACK, &XForwardCommand<CXSolution, &CXSolution::_DeleteThemePackCMD>},
      {VKT_SOL_SET_ACTIVE_THEME_PACK, &XForwardCommand<CXSolution, &CXSolution::_SetActiveThemePackCMD>},
      {VKT_SOL_GET_LANGPACK_DIR, &XForwardCommand<CXSolution, &CXSolution::_getLangPackDir>},
      {VKT_SOL_GET_LANGPACK_LIST, &XForwardCommand<CXSolution, &CXSolution::_getLangPackList>},
      {VKT_SOL_ENABLE_LANGPACK, [](CXSolution& s, const Call& c) { return s._enableLangPack(cmdArgText(*c.request)); }},
      {VKT_SOL_DISABLE_LANGPACK,
       [](CXSolution& s, const Call& c) { return s._disableLangPack(cmdArgText(*c.request)); }},
      {VKT_SOL_RENAME_LANGPACK,
       [](CXSolution& s, const Call& c) {
         return s._renameLangPack(cmdArgText(*c.request), plat::fromField(vktArgText(*c.request) + 1024, 1024));
       }},
      {VKT_SOL_DELETE_LANGPACK, [](CXSolution& s, const Call& c) { return s._deleteLangPack(cmdArgText(*c.request)); }},
      {VKT_SOL_CLEAR_LANGPACKS, [](CXSolution& s, const Call&) { return s._clearLangPack(); }},
      {VKT_SOL_GEN_AUTOMAX, [](CXSolution& s, const Call&) { return s._genLangPack_AutoMax(); }},
      {VKT_SOL_DEL_AUTOMAX, [](CXSolution& s, const Call&) { return s._delLangPack_AutoMax(); }},
      {VKT_SOL_SAVE_TREE, &XForwardCommand<CXSolution, &CXSolution::_SaveTreeCMD>},
      {VKT_SOL_GET_THEME_CATEGORY, &XForwardCommand<CXSolution, &CXSolution::_getThemeCategoryCMD>},
      {VKT_SOL_SET_THEME_CATEGORY, &XForwardCommand<CXSolution, &CXSolution::_setThemeCategoryCMD>},
      {VKT_SOL_SWITCH_LANGPACK, [](CXSolution& s, const Call& c) { return s._switchLangPack(cmdArgText(*c.request)); }},
  };
  const std::uint32_t word = request->command;
  const std::uint32_t code = VKT_CMD_CODE(word);
  const auto rowsBegin = code >= 0x8000 ? std::begin(kCodeRows) : std::begin(kWordRows);
  const auto rowsEnd = code >= 0x8000 ? std::end(kCodeRows) : std::end(kWordRows);
  const std::uint32_t key = code >= 0x8000 ? code : word;
  for (auto row = rowsBegin; row != rowsEnd; ++row)
    if (row->word == key) return row->handle(*this, Call{request, reply, replySize});
  VKT_LOG(VKT_LOG_ERROR, L"CXSolution::_ExcueteCMD", L"unknown CMD ID=0x%x", word);
  return VKT_ERR_UNSUCCESSFUL;
}

// Every file is tried; the answer is the first failure, so an edit that
// could not be written is never reported as saved.
VKT_RESULT CXSolution::_SaveAllCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* group : m_children) vktKeepFirstFailure(result, group->SaveAll());
  vktKeepFirstFailure(result, Save(nullptr));
  return result;
}

VKT_RESULT CXSolution::_SaveTreeCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  VKT_RESULT result = VKT_SUCCESS;
  for (CXResBase* group : m_children) {
    auto* resGroup = dynamic_cast<CXResGroup*>(group);
    vktKeepFirstFailure(result, resGroup ? resGroup->SaveTree() : group->SaveAll());
  }
  vktKeepFirstFailure(result, Save(nullptr));
  return result;
}

VKT_RESULT CXSolution::_newItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring name = plat::cutUtf16(cmdArgText(*request), 259);
  // The name becomes a node and a folder: refuse what could name another
  // place, and never replace a group (or its file) that exists already.
  if (_RefuseChildName(L"Create", name)) return VKT_ERR_UNSUCCESSFUL;
  if (HasChildName(name)) return VKT_ERR_EXISTS;
  const std::wstring folder = GetSolutionFolder() + L"/" + name;
  const std::wstring file = folder + L"/" + name + L".xml";
  const std::wstring fullName = plat::cutUtf16(m_fullName + L"\\" + name, 259);
  if (plat::exists(file)) return _RefuseFound(fullName, {file});

  auto* group = new CXResGroup(VKT_GROUP_CUSTOMER, fullName.c_str(), &GlobalContext());
  _SetGroupFolders(group, name);
  group->SetRelativeRoot(L"..\\" + m_relativeRoot);
  group->SetParent(this);
  // The group's folder and file go again when the group cannot be made, or
  // when the solution closes without a save that lists it; a file another
  // program makes in its place meanwhile is not written over.
  plat::CreationJournal created(plat::CreationJournal::Replacing::kRefused);
  commCreateDirectoryW(folder + L"/");
  VKT_RESULT result = group->_SaveDelta(file);
  if (const VKT_RESULT found = _RefuseFound(fullName, created.refused()); VKT_FAILED(found)) result = found;
  if (VKT_FAILED(result)) {
    delete group;
    created.takeBack();
    return result;
  }
  AddChild(group, name);
  _NoteNewChild(*group, created);
  return result;
}

// ----- folder settings ------------------------------------------------------------------------

namespace {

// An absolute folder or file argument without the separators at its end
// ("/" itself stays), so "/a/res/" and "/a/res" name the same folder.
std::wstring settingArgument(const _VKT_CMD_REQUEST& request) {
  std::wstring text = plat::fromField(vktArgText(request), kCommPathChars);
  while (text.size() > 1 && (text.back() == L'/' || text.back() == L'\\')) text.pop_back();
  return text;
}

}  // namespace

std::wstring CXSolution::_AbsoluteSetting(const std::wstring& stored) const {
  std::wstring absolute;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), stored, absolute, kCommPathChars)) absolute = stored;
  return absolute;
}

std::wstring CXSolution::GetGlobalRSSettingFile() const {
  return plat::cutUtf16(_AbsoluteSetting(m_rsSettingFile), 511);
}

bool CXSolution::_RelativeSetting(const std::wstring& absolute, std::wstring& relative) const {
  // Only a POSIX absolute path can be stored relative to the solution folder;
  // anything else (a drive form, a bare name, nothing) would be stored as it
  // stands and later resolve to some other place.
  if (absolute.empty() || absolute.front() != L'/') return false;
  std::wstring text;
  if (!commMakeRelativePathW(GetSolutionFolder(), absolute, text, kCommPathChars)) return false;
  if (text.empty() || text.front() != L'.') return false;
  relative = text;
  return true;
}

VKT_RESULT CXSolution::_SetSettingCMD(const _VKT_CMD_REQUEST& request, const std::wstring& current,
                                      const std::function<VKT_RESULT(const std::wstring& relative)>& apply) {
  const std::wstring target = settingArgument(request);
  if (target == current) return VKT_SUCCESS;
  std::wstring relative;
  if (!_RelativeSetting(target, relative)) return VKT_ERR_UNSUCCESSFUL;
  return apply(relative);
}

VKT_RESULT CXSolution::_setResBaseCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return _SetSettingCMD(*request, GetResBaseFolder(), [this](const std::wstring& relative) {
    // A move that cannot take place leaves every folder and setting as it was.
    return VKT_FAILED(MoveFolder(relative)) ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
  });
}

VKT_RESULT CXSolution::_getGlobalRSSettingCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  _WriteReplyText(reply, replySize, _AbsoluteSetting(m_rsSettingFile), kCommPathChars);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_setGlobalRSSettingCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return _SetSettingCMD(*request, _AbsoluteSetting(m_rsSettingFile), [this](const std::wstring& relative) {
    SetGlobalRSSetting(relative);
    return VKT_SUCCESS;
  });
}

VKT_RESULT CXSolution::_setStringIDBaseCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  return _SetSettingCMD(*request, _AbsoluteSetting(m_relativeRoot),
                        [this](const std::wstring& relative) { return _MoveStringIdBase(relative); });
}

VKT_RESULT CXSolution::_MoveStringIdBase(const std::wstring& relative) {
  const std::wstring from = GetStringIDBaseFolder();
  std::wstring to;
  if (!commMakeAbsolutePathW(GetSolutionFolder(), relative, to, kCommPathChars)) return VKT_ERR_UNSUCCESSFUL;
  to = plat::toNativeSeparators(to);
  // The folder is the user's choice: the string tables move there (and the
  // folders they need are made) wherever it lies.
  XSolutionWriteScope::AllowChosen(to);
  XFilesMove files(from, to);
  // A project whose table moves: the file its line names and the text its
  // save wrote before the move, then the bytes its file held and what it
  // remembered of it, for a take-back.
  struct Naming {
    CXProject* project;
    const CXCategory* table;
    std::wstring was;
    std::string before, held;
    XFileMemory memory;
  };
  std::vector<Naming> projects;
  // Another name of the same folder moves nothing, nor does a base the
  // solution file gave that names no folder: no table lies below it.
  if (!from.empty() && !plat::isSamePath(from, to)) {
    for (CXResBase* group : m_children)
      for (CXResBase* node : group->GetChildren()) {
        auto* project = dynamic_cast<CXProject*>(node);
        CXCategory* table = project ? project->GetCategory(VKT_CATE_LANG) : nullptr;
        if (table == nullptr) continue;
        // The items lie beside the category's file, which lists them: it
        // is written last.
        bool moves = false;
        for (CXResBase* item : table->GetChildren()) moves = files.Add(*item, project) || moves;
        if (!files.Add(*table, project) && !moves) continue;
        const bool delta = project->HasDeltaFile();
        std::string before;
        if (VKT_FAILED(project->BuildFileText(delta, before))) return VKT_ERR_UNSUCCESSFUL;
        projects.push_back(
            {project, table, CXProject::CategoryLineFile(*table, delta), before, {}, project->FileMemory()});
      }
  }
  // A table is never written over a file that is there already.
  if (files.NameOccupied()) return VKT_ERR_UNSUCCESSFUL;
  plat::CreationJournal made;
  bool whole = files.Write();
  // The project files name the tables' new places: those lines alone are
  // written, the projects' other values not saved yet wait for the save
  // the user asks for.
  std::size_t saved = 0;
  while (whole && saved < projects.size()) {
    Naming& naming = projects[saved];
    whole = naming.project->WriteCategoryLineAlone(*naming.table, naming.was, naming.before, naming.held);
    if (whole) ++saved;
  }
  // Once tables moved, the solution file names the new base with them: the
  // next open must find the base where the project files put the tables,
  // whether or not the solution is saved again before it closes. The base
  // alone is written: the solution's other values not saved yet wait for
  // the save the user asks for.
  const std::wstring oldRoot = m_relativeRoot;
  if (whole && !projects.empty()) {
    const std::string before = BuildFileText();
    SetRelativeRoot(relative);
    whole = _WriteStringIdBaseAlone(before);
    if (!whole) SetRelativeRoot(oldRoot);
  }
  if (!whole) {
    // Taken back: the tables stay where they were, and so does the base.
    files.PointBack();
    std::vector<const CXResBase*> kept;
    for (std::size_t i = 0; i < saved; ++i) {
      // Each project file gets the bytes it held back, and the project
      // remembers it as before.
      CXProject& project = *projects[i].project;
      const std::wstring file = project.GetFilePath(project.GetCurrentKind());
      const std::string& held = projects[i].held;
      std::string now;
      if (held.empty() || (plat::readFile(file, now) && now == held) || plat::writeFileAtomic(file, held)) {
        project.FileMemory() = projects[i].memory;
        continue;
      }
      // The project file still names the copies: they stay with it.
      kept.push_back(&project);
      project.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                            L"[Error]: The project file " + file +
                                L" could not be written back; it names its string tables below " + to + L".",
                            true);
    }
    files.RemoveCopies(kept);
    made.takeBackFolders();
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  L"[Error]: The string tables could not move to " + to + L"; the String ID base stays " + from + L".",
                  true);
    return VKT_ERR_UNSUCCESSFUL;
  }
  if (projects.empty()) SetRelativeRoot(relative);
  // A table made by a command and listed by no saved file yet is taken back
  // where it lies now when the solution closes without that save.
  NewNodes().Moved(files.Copies(), made.handOver());
  files.RemoveOld();
  // The new base is the solution's where it lies now.
  ForgetOpenedFolder(to);
  ResolveOpenedFolders();
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_getStringIDBaseCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  _WriteReplyText(reply, replySize, _AbsoluteSetting(m_relativeRoot), 512);
  return VKT_SUCCESS;
}
