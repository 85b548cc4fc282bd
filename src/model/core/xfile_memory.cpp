/*
 * Fingerprints texts and checks them against what was last kept for each side; Keep fills the
 * side's slot and the lookups answer from it.
 */
#include "model/core/xfile_memory.h"

#include <functional>

#include "platform/fs.h"

XFileFingerprint XFileFingerprint::of(std::string_view bytes) {
  // std::hash values hold for one run of the program only, so a fingerprint is not one to store.
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

const XFileMemory::Kept* XFileMemory::Of(bool delta, const std::wstring& file) const {
  const std::optional<Kept>& kept = m_kept[delta ? 1 : 0];
  return kept && kept->file == file ? &*kept : nullptr;
}

XFileMemory::Kept* XFileMemory::Of(bool delta, const std::wstring& file) {
  std::optional<Kept>& kept = m_kept[delta ? 1 : 0];
  return kept && kept->file == file ? &*kept : nullptr;
}

void XFileMemory::Keep(bool delta, const std::wstring& file, XFileFingerprint text, XFileFingerprint bytes) {
  const bool link = plat::isSymbolicLink(file);
  // The empty last member clears rewrittenBy, so a fresh read or write ends that refusal.
  m_kept[delta ? 1 : 0] = Kept{file, text, bytes, link, link ? plat::identityPath(file) : std::wstring(), {}};
  m_loadChanged[delta ? 1 : 0] = false;
}

bool XFileMemory::Kept::LinkChangedAt(const std::wstring& name) const {
  // A plain file gives false, even where a link stood before.
  return plat::isSymbolicLink(name) && (!link || plat::identityPath(name) != linkLeadsTo);
}

bool XFileMemory::Unchanged(bool delta, const std::wstring& file, std::string_view text) const {
  const Kept* kept = Of(delta, file);
  return kept && kept->text == XFileFingerprint::of(text);
}
