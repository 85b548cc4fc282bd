/*
 * Decides whether an export may write to a folder by comparing its path with the two source lists
 * and, for a target that must be new, by looking at the disk. The first rule that matches supplies
 * the refusal text, and an empty string means the target is allowed.
 */
#include "model/solution/export_target_rule.h"

#include "libcommon/wformat.h"
#include "platform/fs.h"

std::wstring XExportTargetRefusal(const std::wstring& target, const XExportSources& sources, bool mustBeNew) {
  auto refusal = [&](const wchar_t* why, const std::wstring& source) {
    return vkt::wformat(L"[Error]: Export target %s refused: %s %s, whose files it would overwrite.\r\n", target,
                        why, source);
  };
  // The most telling reason first: the very thing, then what it would
  // swallow, then what it would write into.
  for (const auto* list : {&sources.held, &sources.read}) {
    for (const std::wstring& source : *list) {
      if (plat::isSamePath(source, target)) return refusal(L"it is the solution's", source);
    }
  }
  for (const auto* list : {&sources.held, &sources.read}) {
    for (const std::wstring& source : *list) {
      if (plat::isSameOrInside(target, source)) return refusal(L"it holds the solution's", source);
    }
  }
  // Held paths are left out on purpose, as a target may lie inside a held folder.
  for (const std::wstring& source : sources.read) {
    if (plat::isSameOrInside(source, target)) return refusal(L"it lies inside the solution's folder", source);
  }
  if (!mustBeNew || !plat::findExisting(target)) return {};
  std::vector<plat::DirEntry> entries;
  // A plain file, a folder that cannot be listed and a folder with entries are all refused; just a
  // listing that succeeds and comes back empty passes.
  if (!plat::isDirectory(target) || !plat::listDirectory(target, entries) || !entries.empty()) {
    return vkt::wformat(L"[Error]: Export target %s refused: it exists and is not an empty folder.\r\n", target);
  }
  return {};
}
