// CXProject: moving the project's resource folder.
#include "libcommon/comm_paths.h"
#include "model/solution/xproject.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kJoinUnits = 512;

// True when `inner` is `outer` or lies below it (both normalised "/" paths).
bool sameOrBelow(const std::wstring& outer, const std::wstring& inner) {
  if (inner.size() < outer.size() || inner.compare(0, outer.size(), outer) != 0) return false;
  return inner.size() == outer.size() || inner[outer.size()] == L'/' || outer == L"/";
}

}  // namespace

VKT_RESULT CXProject::MoveFolder(const std::wstring& newFolder) {
  const std::wstring base = GetContextFolder(Side::Base);
  const std::wstring current = GetRelativeFolder(Side::Active);
  // Both folders are relative texts; an empty or absolute one names no
  // folder below the project and nothing is moved.
  if (base.empty() || current.empty() || newFolder.empty() || plat::isAbsolutePath(current) ||
      plat::isAbsolutePath(newFolder))
    return VKT_ERR_UNSUCCESSFUL;
  std::wstring from, to;
  if (!commMakeAbsolutePathW(base, current, from, kJoinUnits) || !commMakeAbsolutePathW(base, newFolder, to, kJoinUnits))
    return VKT_ERR_UNSUCCESSFUL;
  if (from == to) return VKT_SUCCESS;
  // A folder moved into itself (or over its own parent) would chase its own
  // files; refuse instead.
  if (sameOrBelow(from, to) || sameOrBelow(to, from)) return VKT_ERR_UNSUCCESSFUL;
  if (!plat::isDirectory(from)) return VKT_SUCCESS;
  // The project and its categories keep their file paths: a category or an
  // item whose file lies in the folder would lose its file with the move.
  for (const CXResBase* category : m_children) {
    std::vector<const CXResBase*> nodes{category};
    for (const CXResBase* item : category->GetChildren()) nodes.push_back(item);
    for (const CXResBase* node : nodes) {
      for (Side kind : {Side::Base, Side::Delta}) {
        const std::wstring file = plat::toNativeSeparators(node->GetFilePath(kind));
        if (file.empty() || !sameOrBelow(from, file)) continue;
        OutputMessage(VKT_MSG_BUILD, VKT_SEVERITY_ERROR,
                      L"[Warning]: The folder " + from + L" holds the file " + file +
                          L" of this project; the folder is not moved.",
                      true);
        return VKT_ERR_UNSUCCESSFUL;
      }
    }
  }
  commCreateDirectoryW(to + L"/");
  return MoveDirectoryTree(from + L"/", to + L"/", true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
}
