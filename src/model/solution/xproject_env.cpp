// CXProject: the environment its hooks and tools receive, the list the hook
// settings show, and the lookups the rest of the model makes through a
// project (compile options, text IDs, the AP ID, labels and records).
#include "libcommon/comm_paths.h"
#include "model/core/vkt_node_paths.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr const wchar_t* kLangPackSample = L"LangPack0000, LangPack0001, LangPack0002, LangPack0003, ......";

}  // namespace

// ----- environment -------------------------------------------------------------------------------

namespace {

// One snapshot of the project's values, built by projectEnv for both the variables that hooks
// receive and the list that the settings show, so the two take their values from one place.
struct ProjectEnv {
  std::wstring name, path, resPath, outPath, themeOutPath;
};

// Without a file context the name stays empty while the paths are still filled in. A project with
// a customize file goes by that file's title, otherwise by its base file's title.
ProjectEnv projectEnv(const CXProject& project, const _VKT_FILE_CONTEXT* context) {
  ProjectEnv env;
  if (context)
    env.name = project.HasDeltaFile() ? plat::fromField(context->deltaTitle, 260)
                                      : plat::fromField(context->baseTitle, 260);
  env.path = project.GetContextFolder(Side::Active);
  const std::wstring relative = const_cast<CXProject&>(project).GetRelativeFolder(Side::Active);
  // A relative folder that cannot be resolved leaves the project folder itself as the resource
  // path, so the variable still names a folder of the project.
  if (!commMakeAbsolutePathW(env.path, relative, env.resPath, kCommPathChars)) env.resPath = env.path;
  // The same folders the build writes into.
  const CXProject::OutputFolders folders = project.GetOutputFolders();
  env.outPath = folders.projectCusFolder;
  env.themeOutPath = folders.groupCusFolder;
  return env;
}

}  // namespace

VKT_RESULT CXProject::_SetPostloadEnv() {
  CXResBase::_SetPostloadEnv();
  const ProjectEnv env = projectEnv(*this, m_context.get());
  SetEnvironmentVariable(L"VKT_PRJ_NAME", env.name);
  SetEnvironmentVariable(L"VKT_PRJ_PATH", env.path);
  SetEnvironmentVariable(L"VKT_PRJ_RES_PATH", env.resPath);
  return VKT_SUCCESS;
}

// Runs the post-load step first, so a build hook also sees the project name and paths, then adds
// the pack name and the output folders.
VKT_RESULT CXProject::_SetPrebuildEnv() {
  CXResBase::_SetPrebuildEnv();
  _SetPostloadEnv();
  std::wstring pack = GetFileNameOfPath(plat::toStoredSeparators(m_currentLangPack));
  // Cuts at the first dot, not the last: "LangPack0001.ini" gives "LangPack0001", and "a.b.ini"
  // gives "a".
  if (const std::size_t dot = pack.find(L'.'); dot != std::wstring::npos) pack.erase(dot);
  SetEnvironmentVariable(L"VKT_LP_NAME", pack);
  const ProjectEnv env = projectEnv(*this, m_context.get());
  SetEnvironmentVariable(L"VKT_PRJ_OUT_PATH", env.outPath);
  SetEnvironmentVariable(L"VKT_THEME_OUT_PATH", env.themeOutPath);
  return VKT_SUCCESS;
}

VKT_RESULT CXProject::_SetPostbuildEnv() { return _SetPrebuildEnv(); }

// Appends to the caller's list without clearing it. The stages do not accumulate here: pre-load
// adds nothing to the base class's entries, post-load adds the project values, and any other stage
// adds just the pack name.
VKT_RESULT CXProject::GetEnvironmentList(CommEnvironment& list, std::uint32_t stage) {
  CXResBase::GetEnvironmentList(list, stage);
  if (stage == VKT_STAGE_PRELOAD) return VKT_SUCCESS;
  if (stage == VKT_STAGE_POSTLOAD) {
    const ProjectEnv env = projectEnv(*this, m_context.get());
    list.emplace_back(L"VKT_PRJ_NAME", env.name);
    list.emplace_back(L"VKT_PRJ_PATH", env.path);
    list.emplace_back(L"VKT_PRJ_RES_PATH", env.resPath);
    list.emplace_back(L"VKT_PRJ_OUT_PATH", env.outPath);
    list.emplace_back(L"VKT_THEME_OUT_PATH", env.themeOutPath);
    return VKT_SUCCESS;
  }
  // The real pack is known only while a build runs.
  list.emplace_back(L"VKT_LP_NAME", kLangPackSample);
  return VKT_SUCCESS;
}

// Copies the stored texts of the base side only; this project's customize-side hooks stay as they
// are. A null source, or the project itself, counts as success with nothing to do.
VKT_RESULT CXProject::CopyHookSettings(CXResBase* source) {
  if (!source || source == this) return VKT_SUCCESS;
  for (Hook hook : {kPreload, kPostload, kPrebuild, kPostbuild}) {
    SetRawHookCommand(hook, Side::Base, source->GetRawHookCommand(hook, Side::Base));
    SetRawHookArgs(hook, Side::Base, source->GetRawHookArgs(hook, Side::Base));
  }
  return VKT_SUCCESS;
}

// ----- lookups -----------------------------------------------------------------------------------

bool CXProject::GetCompileOptionList(std::vector<std::wstring>& list) const {
  // The set can hold an empty name, since an RTE line with "" inserts one; it is dropped here.
  // Names are appended to what the list already holds.
  for (const std::wstring& name : m_definedOptions)
    if (!name.empty()) list.push_back(name);
  return true;
}

// Finds the group by cutting the last component of the full path, so "\Solution\default\Common" is
// looked up in "\Solution\default".
int CXProject::GetAPID() const {
  std::wstring groupPath = m_fullName;
  const std::size_t pos = groupPath.rfind(L'\\');
  if (pos == std::wstring::npos) return 0;
  groupPath.erase(pos);
  auto* group = dynamic_cast<CXResGroup*>(const_cast<CXProject*>(this)->FindNode(groupPath));
  if (!group) return 0;
  const int index = group->GetAPIndex(m_fullName);
  // A negative index must not get out, because GetTextID shifts this value into the upper 16 bits.
  // As a result, 0 also stands for "not found".
  return index < 0 ? 0 : index;
}

// Searches this project, then the global project, then the default group's Common; the first table
// that has the label wins. Returns -1 when none has it.
std::int32_t CXProject::GetTextID(const std::wstring& labelId) const {
  auto numberIn = [&](const CXProject* project) {
    // A missing project or string table gives the same -1 as a missing label, so the search simply
    // moves on.
    const CXCategory* lang = project ? project->GetCategory(VKT_CATE_LANG) : nullptr;
    return lang ? lang->GetTextIDNumber(labelId) : -1;
  };
  auto projectAt = [&](std::wstring_view path) {
    return dynamic_cast<const CXProject*>(const_cast<CXProject*>(this)->FindNode(path));
  };
  const CXProject* holder = this;
  int number = numberIn(holder);
  if (number == -1) {
    holder = projectAt(VKT_PATH_GLOBAL_PROJECT);
    number = numberIn(holder);
  }
  if (number == -1) {
    holder = projectAt(L"\\Solution\\default\\Common");
    number = numberIn(holder);
  }
  if (number == -1) return -1;
  // The ID must come from the project whose table held the label, not from the one asked. With AP
  // ID 3 and number 5 the result is 0x00030005, or 196613; a number above 0xFFFF would run into
  // the AP part.
  const int ap = holder ? holder->GetAPID() : 0;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(ap) << 16) + static_cast<std::uint32_t>(number));
}

// Gives null both when the path finds no child and when the child is not a category.
CXCategory* CXProject::GetCategory(const std::wstring& categoryPath) const {
  return dynamic_cast<CXCategory*>(FindChild(categoryPath));
}

// Looks in this project's own string table only, so it can be false for a label that GetTextID
// still finds in a shared project.
bool CXProject::HasLabel(const std::wstring& labelId) const {
  const CXCategory* lang = GetCategory(VKT_CATE_LANG);
  return lang && lang->HasLabel(labelId);
}

// False when the project has no image category, just as when the record is missing.
bool CXProject::HasImageRecord(const std::wstring& recordId) const {
  const CXCategory* image = GetCategory(VKT_CATE_IMAGE);
  return image && image->HasRecord(recordId);
}

bool CXProject::HasMelodyRecord(const std::wstring& recordId) const {
  const CXCategory* melody = GetCategory(VKT_CATE_MELODY);
  return melody && melody->HasRecord(recordId);
}
