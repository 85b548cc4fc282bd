// XSolutionWriteScope: the model's side of the platform's write boundary.
#include "model/core/xwrite_scope.h"

#include "libcommon/wformat.h"
#include "model/core/xresbase.h"
#include "model/core/xsolution_root.h"
#include "platform/text.h"

namespace {

const wchar_t* refusedAction(plat::WriteAction action) {
  switch (action) {
    case plat::WriteAction::kWrite:
      return L"The file %s lies outside the solution's folder %s; it is not written.";
    case plat::WriteAction::kCopy:
      return L"The file %s lies outside the solution's folder %s; nothing is copied to it.";
    case plat::WriteAction::kRename:
      return L"The file %s lies outside the solution's folder %s; it is not renamed.";
    case plat::WriteAction::kRemove:
      return L"The file %s lies outside the solution's folder %s; it is not removed.";
    case plat::WriteAction::kMakeFolder:
      return L"The folder %s lies outside the solution's folder %s; it is not made.";
  }
  return L"The file %s lies outside the solution's folder %s; it is not changed.";
}

}  // namespace

XSolutionWriteScope::XSolutionWriteScope(CXResBase* node, std::uint32_t kind) {
  auto* root = node ? dynamic_cast<CXSolutionRoot*>(node->GetRoot()) : nullptr;
  // A root without its file is no open solution: nothing it could bound.
  if (!root || root->GetFilePath(Side::Base).empty()) return;
  m_boundary.emplace(
      [root] {
        std::vector<plat::BoundaryFolder> folders = root->WriteFolders();
        folders.push_back({plat::programWriteDir()});
        return folders;
      },
      [node, root, kind](std::wstring_view path, plat::WriteAction action) {
        const std::wstring solution = root->SolutionFileFolder();
        node->OutputMessage(kind, VKT_SEVERITY_ERROR,
                            L"[Error]: " + vkt::wformat(refusedAction(action), std::wstring(path), solution), true);
      });
}

void XSolutionWriteScope::Allow(const std::wstring& folder) {
  if (m_boundary && !folder.empty()) m_boundary->allow(folder);
}

void XSolutionWriteScope::AllowChosen(const std::wstring& folder) {
  if (folder.empty()) return;
  for (plat::WriteBoundary* boundary = plat::WriteBoundary::current(); boundary; boundary = boundary->outer())
    boundary->allow(folder);
}

void XSolutionWriteScope::AllowBuildFolders(const _VKT_BUILD_CONTEXT& context) {
  for (const WCHAR* field : {context.cusFolder, context.projectCusFolder, context.dataFolder, context.dataSectionFolder})
    Allow(plat::toNativeSeparators(plat::fromField(field, 512)));
}

VKT_RESULT XSolutionWriteScope::Result(VKT_RESULT result) const {
  if (!m_boundary || m_boundary->refused() == 0 || VKT_FAILED(result)) return result;
  return VKT_ERR_UNSUCCESSFUL;
}

std::wstring CXSolutionRoot::SolutionFileFolder() const {
  std::wstring file = plat::toNativeSeparators(GetFilePath(Side::Base));
  const std::size_t slash = file.rfind(L'/');
  if (slash == std::wstring::npos) return {};
  file.resize(slash == 0 ? 1 : slash);
  return file;
}

std::vector<plat::BoundaryFolder> CXSolutionRoot::WriteFolders() const {
  const std::wstring folder = SolutionFileFolder();
  if (folder.empty()) return {};
  return {OpenedFolder(folder)};
}

plat::BoundaryFolder CXSolutionRoot::OpenedFolder(const std::wstring& folder) const {
  std::lock_guard lock(m_openedMutex);
  auto it = m_openedFolders.find(folder);
  if (it == m_openedFolders.end()) {
    std::wstring resolved = plat::identityPath(folder);
    // A folder that names no place (a relative text) is left to the
    // boundary, as it was given; so is one that is not there yet, whose
    // names are judged as the lookup finds them once it is made.
    if (resolved.empty() || !plat::isDirectory(resolved)) return {folder};
    it = m_openedFolders.emplace(folder, std::move(resolved)).first;
  }
  return {it->second, true};
}

void CXSolutionRoot::ForgetOpenedFolder(const std::wstring& folder) {
  std::lock_guard lock(m_openedMutex);
  m_openedFolders.erase(folder);
}
