// CXSolution: the command table of the solution, the two save passes and the
// creation of a customer resource group.
#include <cstring>

#include "libcommon/comm_paths.h"
#include "model/solution/xcategory.h"
#include "model/solution/xresgroup.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring argText(const _VKT_CMD_REQUEST& request, std::size_t units = 1024) {
  return plat::fromField(vktArgText(request), units);
}

}  // namespace

VKT_RESULT CXSolution::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::uint32_t word = request->command;
  if (VKT_CMD_CODE(word) >= 0x8000) return VKT_ERR_UNSUCCESSFUL;
  switch (word) {
    case VKT_SOL_GET_CHILD_INFO:
      return _getChildNodeInfoCMD(request, reply, replySize);
    case VKT_SOL_GET_NODE_INFO:
      return _getNodeInfoCMD(request, reply, replySize);
    case VKT_SOL_SAVE_ALL:
      return _SaveAllCMD(request, reply, replySize);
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
      return _enableLangPack(argText(*request));
    case VKT_SOL_DISABLE_LANGPACK:
      return _disableLangPack(argText(*request));
    case VKT_SOL_RENAME_LANGPACK:
      return _renameLangPack(argText(*request), plat::fromField(vktArgText(*request) + 1024, 1024));
    case VKT_SOL_DELETE_LANGPACK:
      return _deleteLangPack(argText(*request));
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
      return _switchLangPack(argText(*request));
    default:
      return VKT_ERR_UNSUCCESSFUL;
  }
}

VKT_RESULT CXSolution::_SaveAllCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* group : m_children) {
    result = group->SaveAll();
    if (VKT_FAILED(result)) return result;
  }
  if (VKT_FAILED(result)) return result;
  return Save(nullptr);
}

VKT_RESULT CXSolution::_SaveTreeCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) {
  VKT_RESULT result = VKT_ERR_UNSUCCESSFUL;
  for (CXResBase* group : m_children) {
    auto* resGroup = dynamic_cast<CXResGroup*>(group);
    result = resGroup ? resGroup->SaveTree() : group->SaveAll();
    if (VKT_FAILED(result)) return result;
  }
  if (VKT_FAILED(result)) return result;
  return Save(nullptr);
}

VKT_RESULT CXSolution::_newItemCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  const std::wstring name = plat::cutUtf16(argText(*request), 259);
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
