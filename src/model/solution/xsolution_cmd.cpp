// CXSolution: the command table of the solution, the two save passes, the
// creation of a customer resource group and the folder settings of the
// solution dialog (resource base, RS setting file, String ID base).
#include <cstring>

#include "libcommon/comm_paths.h"
#include "libcommon/commlog.h"
#include "model/solution/xcategory.h"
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
  const std::uint32_t word = request->command;
  const std::uint32_t code = VKT_CMD_CODE(word);
  if (code >= 0x8000) {
    switch (code) {
      case VKT_SOL_REPORT_SUMMARY:
        return _genReportSummary(request, reply, replySize);
      case VKT_SOL_REPORT_CUS_SIZE:
        return _genReportCusSize(request, reply, replySize);
      case VKT_SOL_SET_RES_BASE:
        return _setResBaseCMD(request, reply, replySize);
      case VKT_SOL_GET_RS_SETTING:
        return _getGlobalRSSettingCMD(request, reply, replySize);
      case VKT_SOL_SET_RS_SETTING:
        return _setGlobalRSSettingCMD(request, reply, replySize);
      case VKT_SOL_SET_STRING_ID_BASE:
        return _setStringIDBaseCMD(request, reply, replySize);
      case VKT_SOL_GET_STRING_ID_BASE:
        return _getStringIDBaseCMD(request, reply, replySize);
      default:
        VKT_LOG(VKT_LOG_ERROR, L"CXSolution::_ExcueteCMD", L"unknown CMD ID=0x%x", word);
        return VKT_ERR_UNSUCCESSFUL;
    }
  }
  switch (word) {
    case VKT_SOL_GET_CHILD_INFO:
      return _getChildNodeInfoCMD(request, reply, replySize);
    case VKT_SOL_GET_NODE_INFO:
      return _getNodeInfoCMD(request, reply, replySize);
    case VKT_SOL_BUILD_ALL:
      return _BuildAllCMD(request, reply, replySize);
    case VKT_SOL_SAVE_ALL:
      return _SaveAllCMD(request, reply, replySize);
    case VKT_SOL_CLEAN:
      return _CleanCMD(request, reply, replySize);
    case VKT_SOL_GET_CHILD_NAMES:
      return _getChildNameListCMD(request, reply, replySize);
    case VKT_SOL_NEW_GROUP:
      return _newItemCMD(request, reply, replySize);
    case VKT_SOL_GET_GROUPING_LIST:
      return _getGroupingListCMD(request, reply, replySize);
    case VKT_SOL_GET_GROUPING_ITEMS:
      return _getGroupingItemsCMD(request, reply, replySize);
    case VKT_SOL_CLEAR_GROUPING:
      m_grouping.Clear();
      return VKT_SUCCESS;
    case VKT_SOL_ADD_THEME_GROUPS:
      return _AddThemeGroupsCMD(request, reply, replySize);
    case VKT_SOL_GET_ACTIVE_THEME_PACK:
      return _GetActiveThemePackCMD(request, reply, replySize);
    case VKT_SOL_GET_THEME_PACKS:
      return _GetThemePacksCMD(request, reply, replySize);
    case VKT_SOL_GET_ACTIVE_THEME:
      return _GetActiveThemeCMD(request, reply, replySize);
    case VKT_SOL_GET_THEME_PACK_DIR:
      return _GetThemePackDirectoryCMD(request, reply, replySize);
    case VKT_SOL_ADD_THEME_PACK:
      return _AddThemePackCMD(request, reply, replySize);
    case VKT_SOL_DELETE_THEME_PACK:
      return _DeleteThemePackCMD(request, reply, replySize);
    case VKT_SOL_SET_ACTIVE_THEME_PACK:
      return _SetActiveThemePackCMD(request, reply, replySize);
    case VKT_SOL_GET_LANGPACK_DIR:
      return _getLangPackDir(request, reply, replySize);
    case VKT_SOL_GET_LANGPACK_LIST:
      return _getLangPackList(request, reply, replySize);
    case VKT_SOL_ENABLE_LANGPACK:
      return _enableLangPack(cmdArgText(*request));
    case VKT_SOL_DISABLE_LANGPACK:
      return _disableLangPack(cmdArgText(*request));
    case VKT_SOL_RENAME_LANGPACK:
      return _renameLangPack(cmdArgText(*request), plat::fromField(vktArgText(*request) + 1024, 1024));
    case VKT_SOL_DELETE_LANGPACK:
      return _deleteLangPack(cmdArgText(*request));
    case VKT_SOL_CLEAR_LANGPACKS:
      return _clearLangPack();
    case VKT_SOL_GEN_AUTOMAX:
      return _genLangPack_AutoMax();
    case VKT_SOL_DEL_AUTOMAX:
      return _delLangPack_AutoMax();
    case VKT_SOL_SAVE_TREE:
      return _SaveTreeCMD(request, reply, replySize);
    case VKT_SOL_GET_THEME_CATEGORY:
      return _getThemeCategoryCMD(request, reply, replySize);
    case VKT_SOL_SET_THEME_CATEGORY:
      return _setThemeCategoryCMD(request, reply, replySize);
    case VKT_SOL_SWITCH_LANGPACK:
      return _switchLangPack(cmdArgText(*request));
    default:
      VKT_LOG(VKT_LOG_ERROR, L"CXSolution::_ExcueteCMD", L"unknown CMD ID=0x%x", word);
      return VKT_ERR_UNSUCCESSFUL;
  }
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
  if (!XIsValidNodeName(name)) return VKT_ERR_UNSUCCESSFUL;
  if (HasChildName(name)) return VKT_ERR_EXISTS;
  const std::wstring folder = GetSolutionFolder() + L"/" + name;
  const std::wstring file = folder + L"/" + name + L".xml";
  if (plat::exists(file)) return VKT_ERR_EXISTS;

  const std::wstring fullName = plat::cutUtf16(m_fullName + L"\\" + name, 259);
  auto* group = new CXResGroup(VKT_GROUP_CUSTOMER, fullName.c_str(), &GlobalContext());
  _SetGroupFolders(group, name);
  group->SetRelativeRoot(L"..\\" + m_relativeRoot);
  group->SetParent(this);
  commCreateDirectoryW(folder + L"/");
  const VKT_RESULT result = group->_SaveDelta(file);
  if (VKT_FAILED(result)) {
    delete group;
    return result;
  }
  AddChild(group, name);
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

VKT_RESULT CXSolution::_setResBaseCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring target = settingArgument(*request);
  if (target == GetResBaseFolder()) return VKT_SUCCESS;
  std::wstring relative;
  if (!_RelativeSetting(target, relative)) return VKT_ERR_UNSUCCESSFUL;
  // A move that cannot take place leaves every folder and setting as it was.
  return VKT_FAILED(MoveFolder(relative)) ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
}

VKT_RESULT CXSolution::_getGlobalRSSettingCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  _WriteReplyText(reply, replySize, _AbsoluteSetting(m_rsSettingFile), kCommPathChars);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_setGlobalRSSettingCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring target = settingArgument(*request);
  if (target == _AbsoluteSetting(m_rsSettingFile)) return VKT_SUCCESS;
  std::wstring relative;
  if (!_RelativeSetting(target, relative)) return VKT_ERR_UNSUCCESSFUL;
  SetGlobalRSSetting(relative);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_setStringIDBaseCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring target = settingArgument(*request);
  if (target == _AbsoluteSetting(m_relativeRoot)) return VKT_SUCCESS;
  std::wstring relative;
  if (!_RelativeSetting(target, relative)) return VKT_ERR_UNSUCCESSFUL;
  SetRelativeRoot(relative);
  return VKT_SUCCESS;
}

VKT_RESULT CXSolution::_getStringIDBaseCMD(_VKT_CMD_REQUEST*, void* reply, std::uint32_t replySize) {
  _WriteReplyText(reply, replySize, _AbsoluteSetting(m_relativeRoot), 512);
  return VKT_SUCCESS;
}
