// CXResBase: the links between nodes (references and referrers), the
// dependency pass after a solution is loaded, and the modification checks
// that decide whether generated outputs are out of date.
#include <algorithm>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "model/core/xresbase.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// A -> B: A depends on B.
void linkNodes(CXResBase* from, CXResBase* to) {
  // A null or self link is dropped here, so LinkDependencies can pass a project or language
  // category it has not met yet without testing it first.
  if (!from || !to || from == to) return;
  // Both directions are recorded together. AddReference or AddReferrer alone would leave a link
  // that only one of the two nodes knows about.
  from->AddReference(to);
  to->AddReferrer(from);
}

// Ignores null and nodes already listed, and keeps insertion order, so linking the same pair twice
// leaves one entry.
void addOnce(std::vector<CXResBase*>& list, CXResBase* node) {
  if (node && std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

// Does nothing when the node is absent. It clears one direction only, so undoing a link takes
// RemoveReference on one node and RemoveReferrer on the other.
void removeFrom(std::vector<CXResBase*>& list, CXResBase* node) {
  list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

// Resolves a related-file name that begins with "." against a folder.
std::wstring resolveRelated(const std::wstring& name, const std::wstring& folder) {
  std::wstring path = plat::cutUtf16(name, 511);
  // Only names with a leading dot are joined to the folder. Any other name, or one that cannot be
  // made absolute, is returned as it is after the cut to 511 units.
  if (!path.empty() && path.front() == L'.') {
    std::wstring absolute;
    if (commMakeAbsolutePathW(folder, path, absolute, 512)) path = absolute;
  }
  return path;
}

}  // namespace

void CXResBase::AddReference(CXResBase* node) { addOnce(m_references, node); }
void CXResBase::AddReferrer(CXResBase* node) { addOnce(m_referrers, node); }
void CXResBase::RemoveReference(CXResBase* node) { removeFrom(m_references, node); }
void CXResBase::RemoveReferrer(CXResBase* node) { removeFrom(m_referrers, node); }

// Works in one pass over the solution's groups, filling the four pointers as it goes. A node can
// therefore link only to targets met earlier: the System group has to precede Default, and both
// have to precede the Customer groups.
bool CXResBase::LinkDependencies() {
  if (m_level != VKT_LEVEL_SOLUTION) return false;
  CXResBase* systemProject = nullptr;
  CXResBase* defaultProject = nullptr;
  CXResBase* systemLang = nullptr;
  CXResBase* defaultLang = nullptr;
  for (CXResBase* group : m_children) {
    const NodeRole groupRole = group->GetRole();
    const bool baseGroup = groupRole != NodeRole::Customer;
    if (groupRole == NodeRole::Default) linkNodes(group, systemProject);
    // Reset for each group, so a customer project never links to the default project of another
    // customer group.
    CXResBase* lastDefault = nullptr;
    for (CXResBase* project : group->GetChildren()) {
      const NodeRole role = project->GetRole();
      if (role == NodeRole::System) {
        systemProject = project;
      } else if (role == NodeRole::Default) {
        lastDefault = project;
        if (baseGroup) {
          defaultProject = project;
          linkNodes(project, systemProject);
        } else {
          linkNodes(project, defaultProject);
        }
      } else {
        // Projects that are neither System nor Default hang on the shared default project in a
        // base group, and on their own group's default project in a Customer group.
        linkNodes(project, baseGroup ? defaultProject : lastDefault);
      }
      CXResBase* projectLang = nullptr;
      for (CXResBase* category : project->GetChildren()) {
        if (category->GetCateType() == VKT_CATE_LANG) {
          projectLang = category;
          break;
        }
      }
      // Both language pointers are set before the items are linked, so items of the System and
      // Default projects can reach their own project's language category.
      if (role == NodeRole::System) systemLang = projectLang;
      if (role == NodeRole::Default && groupRole == NodeRole::Default) defaultLang = projectLang;
      for (CXResBase* category : project->GetChildren()) {
        const std::uint32_t type = category->GetCateType();
        if (type != VKT_CATE_IMAGE && type != VKT_CATE_MELODY && type != VKT_CATE_THEME) continue;
        for (CXResBase* item : category->GetChildren()) {
          linkNodes(item, systemLang);
          if (groupRole != NodeRole::System) linkNodes(item, defaultLang);
          // An image, melody or theme item in a Customer group can thus get three links: system,
          // default and its own project's language.
          if (!baseGroup) linkNodes(item, projectLang);
        }
      }
    }
  }
  return true;
}

bool CXResBase::IsModifiedSince(std::int64_t time, const _VKT_BUILD_CONTEXT* context) {
  if (time == VKT_FILE_TIME_MISSING) return true;
  // The comparison is strict: with an output time of 500, a base file stamped 500 counts as
  // unmodified and one stamped 501 as modified.
  if (commGetFileMTimeW(m_baseFile) > time) return true;
  if (HasDeltaFile() && commGetFileMTimeW(m_deltaFile) > time) return true;
  return IsReferenceModifiedSince(time, context);
}

// Recurses through IsModifiedSince into children and references, so a change deep in the chain
// reaches this node. No visited nodes are remembered, so the links must stay free of cycles.
bool CXResBase::IsReferenceModifiedSince(std::int64_t time, const _VKT_BUILD_CONTEXT* context) {
  // Each level extends its own copy of the context with its name, which leaves the caller's folder
  // intact for the next sibling. A null context starts from a zeroed one.
  auto copy = std::make_unique<_VKT_BUILD_CONTEXT>();
  if (context) *copy = *context;
  const std::wstring folder = plat::fromField(copy->projectCusFolder, 512) + GetName();
  plat::copyToField(copy->projectCusFolder, 512, folder);
  for (CXResBase* child : m_children)
    if (child->IsModifiedSince(time, copy.get())) return true;
  for (CXResBase* reference : m_references)
    if (reference->IsModifiedSince(time, copy.get())) return true;
  return false;
}

// One newer file is enough and ends the search. An empty list gives VKT_SUCCESS_NOT_NEWER.
VKT_RESULT CXResBase::_compareRelativeFileMTime(const std::vector<std::wstring>& files,
                                                const std::wstring& target) {
  const std::wstring folder = m_parentContext ? plat::fromField(m_parentContext->baseFolder, 1024) : L"";
  for (const std::wstring& file : files) {
    if (commIsFileNewerW(resolveRelated(file, folder), target)) return VKT_SUCCESS_NEWER;
  }
  return VKT_SUCCESS_NOT_NEWER;
}

// Stops at the first missing file and returns its resolved path in outName. On success, including
// an empty list, outName is left untouched.
VKT_RESULT CXResBase::FileIsExist(const std::vector<std::wstring>& files, std::wstring& outName) {
  // Names are relative to the folder of the file they come from: the delta
  // folder when the node has a delta file, else the base folder.
  std::wstring folder;
  if (m_parentContext)
    folder = plat::fromField(HasDeltaFile() ? m_parentContext->deltaFolder : m_parentContext->baseFolder, 1024);
  for (const std::wstring& file : files) {
    const std::wstring path = resolveRelated(file, folder);
    if (!plat::exists(path)) {
      outName = path;
      return VKT_ERR_UNSUCCESSFUL;
    }
  }
  return VKT_SUCCESS;
}
