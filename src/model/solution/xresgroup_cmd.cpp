// CXResGroup: the group's command table, the two commands that add a
// project, and the group's small lookups.
#include <memory>

#include "libcommon/comm_folder_of.h"
#include "libcommon/comm_paths.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xcategory.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

std::wstring groupArgText(const _VKT_CMD_REQUEST& request) { return plat::fromField(vktArgText(request), 1024); }


bool writeReplyByte(void* reply, std::uint32_t replySize, bool value) {
  if (!reply || replySize <= VKT_REPLY_RECORDS_OFFSET) return false;
  *vktReplyRecords(reply) = value ? 1 : 0;
  return true;
}

// The resolved resource folder of a side (base or delta), created.
void createResourceFolder(CXProject& project, Side kind) {
  std::wstring folder;
  if (commMakeAbsolutePathW(project.GetContextFolder(Side::Active), project.GetRelativeFolder(kind), folder,
                            kCommPathChars))
    commCreateDirectoryW(folder + L"/");
}

}  // namespace

VKT_RESULT CXResGroup::_ExcueteCMD(_VKT_CMD_REQUEST* request, void* reply, std::uint32_t replySize) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  switch (request->command) {
    case VKT_GROUP_GET_CHILD_INFO:
      return _getChildNodeInfoCMD(request, reply, replySize);
    case VKT_GROUP_GET_NODE_INFO:
      return _getNodeInfoCMD(request, reply, replySize);
    case VKT_GROUP_BUILD_ALL:
      return _BuildAllCMD(request, reply, replySize);
    case VKT_GROUP_CLEAN:
      return _CleanCMD(request, reply, replySize);
    case VKT_GROUP_GET_CHILD_NAMES:
      return _getChildNameListCMD(request, reply, replySize);
    case VKT_GROUP_NEW_AP:
      return _NewAPCMD(request, reply, replySize);
    case VKT_GROUP_NEW_CUSTOMIZATION_AP:
      return _NewCustomizationAPCMD(request, reply, replySize);
    case VKT_GROUP_GET_THEME_CATEGORY:
      return _getThemeCategoryCMD(request, reply, replySize);
    case VKT_GROUP_SET_THEME_CATEGORY:
      return _setThemeCategoryCMD(request, reply, replySize);
    case VKT_GROUP_SET_NAME_ID:
      m_nameId = groupArgText(*request);
      return VKT_SUCCESS;
    case VKT_GROUP_GET_NAME_ID:
      _WriteReplyText(reply, replySize, m_nameId);
      return VKT_SUCCESS;
    case VKT_GROUP_FIND_LABEL_PROJECT: {
      const std::wstring label = groupArgText(*request);
      std::wstring found;
      for (CXResBase* child : m_children) {
        auto* project = dynamic_cast<CXProject*>(child);
        CXCategory* lang = project ? project->GetCategory(VKT_CATE_LANG) : nullptr;
        if (lang && lang->HasLabel(label)) {
          found = project->GetFullName() + L"\\lang";
          break;
        }
      }
      _WriteReplyText(reply, replySize, found);
      return VKT_SUCCESS;
    }
    case VKT_GROUP_HAS_IMAGE_ID:
    case VKT_GROUP_HAS_MELODY_ID: {
      const std::uint32_t type = request->command == VKT_GROUP_HAS_IMAGE_ID ? VKT_CATE_IMAGE : VKT_CATE_MELODY;
      const std::wstring id = groupArgText(*request);
      bool found = false;
      for (CXResBase* child : m_children) {
        auto* project = dynamic_cast<CXProject*>(child);
        CXCategory* category = project ? project->GetCategory(type) : nullptr;
        if (category && category->HasRecord(id)) {
          found = true;
          break;
        }
      }
      if (!writeReplyByte(reply, replySize, found)) return VKT_ERR_BUFFER_TOO_SMALL;
      return VKT_SUCCESS;
    }
    default:
      return VKT_ERR_UNSUCCESSFUL;
  }
}

// ----- new projects --------------------------------------------------------------------------------

// A project object for a new child of this group, placed in its folders and
// under the group's relative root; the caller gives it its file.
std::unique_ptr<CXProject> CXResGroup::newChildProject(const std::wstring& name) {
  const std::wstring fullName = m_fullName + L"\\" + name;
  auto project = std::make_unique<CXProject>(name == L"Common" ? VKT_PROJECT_COMMON : VKT_PROJECT_CUSTOMER,
                                             fullName.c_str(), m_solutionContext);
  SetChildFolders(project.get(), name);
  project->SetRelativeRoot(L"..\\" + m_relativeRoot);
  project->SetParent(this);
  return project;
}

VKT_RESULT CXResGroup::_NewAPCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = groupArgText(*request);
  const VKT_RESULT check = CheckNewProjectName(name);
  if (VKT_FAILED(check)) return check;

  auto* source = dynamic_cast<CXProject*>(FindNode(L"\\Solution\\default\\Common"));
  if (!source) source = dynamic_cast<CXProject*>(FindNode(VKT_PATH_GLOBAL_PROJECT));
  if (!source) return VKT_ERR_UNSUCCESSFUL;

  const std::wstring folder = commFolderOfW(GetFilePath(Side::Base)) + L"/" + name + L"/";
  const std::wstring file = folder + name + L".xml";
  // A project file left behind by a project no longer listed is not
  // overwritten.
  if (plat::exists(file)) return _RefuseFound(m_fullName + L"\\" + name, {file});

  std::unique_ptr<CXProject> project = newChildProject(name);
  // The project's folders and file go again when it cannot be made, or when
  // the solution closes without a save of the group file that lists it; a
  // file another program makes in its place meanwhile is not written over.
  plat::CreationJournal created(plat::CreationJournal::Replacing::kRefused);
  commCreateDirectoryW(folder);

  // The settings of the source, resolved and stored again relative to the
  // new project's own folder, so both name the same folders.
  project->SetContextFile(file);
  std::wstring path;
  source->GetOutCUSPath(path);
  project->SetOutCUSPath(path);
  source->GetOutDataPath(path);
  project->SetOutDataPath(path);
  if (!source->GetPrjSettingText().empty()) {
    source->GetPrjSettingFullFileName(path);
    project->SetPrjSettingFullFileName(path);
  }
  for (const auto& [label, pair] : source->GetMResLabels())
    project->AddMResLabel(label, plat::fromField(pair.width, 32), plat::fromField(pair.height, 32));

  VKT_RESULT result = project->Save(file.c_str());
  if (const VKT_RESULT found = _RefuseFound(m_fullName + L"\\" + name, created.refused()); VKT_FAILED(found))
    result = found;
  if (VKT_FAILED(result)) {
    created.takeBack();
    return result;
  }
  project->SetContextFile(file);
  createResourceFolder(*project, Side::Base);
  return listNewProject(std::move(project), name, created, result);
}

VKT_RESULT CXResGroup::_NewCustomizationAPCMD(_VKT_CMD_REQUEST* request, void*, std::uint32_t) {
  if (!request) return VKT_ERR_UNSUCCESSFUL;
  const std::wstring name = groupArgText(*request);
  if (!XIsValidNodeName(name)) return VKT_ERR_UNSUCCESSFUL;
  CXResBase* base = FindNode(L"\\Solution\\default\\" + name);
  if (!base || !HasDeltaFile()) return VKT_ERR_UNSUCCESSFUL;
  const VKT_RESULT check = CheckNewProjectName(name);
  if (VKT_FAILED(check)) return check;

  const std::wstring deltaFile = commFolderOfW(m_deltaFile) + L"/" + name + L"/" + name + L".xml";
  const std::wstring node = m_fullName + L"\\" + name;
  // An existing customize file holds a customer's work: never replaced.
  if (plat::exists(deltaFile)) return _RefuseFound(node, {deltaFile});
  // The customize files and their folders go again when the project cannot
  // be made, or when the solution closes without a save of the group file
  // that lists it; a file of theirs found on the way (a customize file of a
  // category or an item) is not written over, and the project is not made.
  plat::CreationJournal created(plat::CreationJournal::Replacing::kRefused);
  commCreateDirectoryW(deltaFile);
  std::unique_ptr<CXProject> project;
  VKT_RESULT result = base->CreateEmptyDelta(deltaFile) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  if (VKT_SUCCEEDED(result)) {
    project = newChildProject(name);
    result = project->LoadProject(deltaFile);
  }
  if (const VKT_RESULT found = _RefuseFound(node, created.refused()); VKT_FAILED(found)) {
    result = found;
  } else if (VKT_FAILED(result)) {
    // The base project's nodes wrote the files and named each one that
    // failed under their own paths: the project that was not made is named
    // here.
    OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                  L"[Error]: Create " + node +
                      L" fail! Its customize files could not be written (the lines above "
                      L"name each file and why); nothing of it is left.\r\n",
                  false);
  }
  if (VKT_FAILED(result)) {
    created.takeBack();
    return result;
  }
  createResourceFolder(*project, Side::Delta);
  return listNewProject(std::move(project), name, created, result);
}

VKT_RESULT CXResGroup::listNewProject(std::unique_ptr<CXProject> project, const std::wstring& name,
                                      plat::CreationJournal& created, VKT_RESULT result) {
  CXProject* added = project.release();
  AddProjectInLoadOrder(added, name);
  _NoteNewChild(*added, created);
  return result;
}
