// XFilesMove: planned, written, taken back or finished by removing the old files.
#include "model/solution/xfiles_move.h"

#include <algorithm>

#include "libcommon/comm_paths.h"
#include "libcommon/str_util.h"
#include "platform/fs.h"
#include "platform/text.h"

bool XFilesMove::Add(CXResBase& node, const CXResBase* owner) {
  const std::size_t before = m_files.size();
  const Side current = node.GetCurrentKind();
  for (const Side kind : {current, current == Side::Delta ? Side::Base : Side::Delta}) {
    const std::wstring oldFile = plat::toNativeSeparators(node.GetFilePath(kind));
    std::wstring below, newFile;
    if (oldFile.empty() || !commMakeRelativePathW(m_from, oldFile, below, kCommPathChars) ||
        below.rfind(L".\\", 0) != 0 || !commMakeAbsolutePathW(m_to, below, newFile, kCommPathChars))
      continue;
    newFile = plat::toNativeSeparators(newFile);
    // The same file by another name (a link, a ".." step) is no move:
    // saving it there and removing the old name would remove the only copy.
    if (plat::isSamePath(newFile, oldFile)) continue;
    const bool writes = kind == current && Writer(oldFile) == nullptr;
    m_files.push_back({&node, owner, kind, oldFile, newFile, writes, node.FileMemory()});
  }
  return m_files.size() > before;
}

const XFilesMove::File* XFilesMove::Writer(const std::wstring& path) const {
  for (const File& file : m_files)
    if (file.writes && plat::isSamePath(file.from, path)) return &file;
  return nullptr;
}

void XFilesMove::Point(const File& file, const std::wstring& path) {
  if (file.kind == Side::Delta)
    file.node->SetDeltaFile(path);
  else
    file.node->SetBaseFile(path);
}

namespace {

// `to`, a new place of the node's file, holds a file already.
void sayOccupied(CXResBase& node, const std::wstring& to) {
  node.OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                     L"[Error]: The file " + to +
                         L" is there already, where the new String ID base would put this table; no string "
                         L"table is moved.",
                     true);
}

}  // namespace

bool XFilesMove::NameOccupied() const {
  bool occupied = false;
  for (const File& file : m_files) {
    if (!file.writes || !plat::exists(file.to)) continue;
    occupied = true;
    sayOccupied(*file.node, file.to);
  }
  return occupied;
}

bool XFilesMove::Write() {
  // Each file is copied as it lies, byte for byte: what a node holds unsaved
  // stays unsaved, and another program's change to the file moves with it.
  for (File& file : m_files) {
    if (!file.writes) continue;
    CreateFolderTree(file.to);
    std::wstring why;
    if (!plat::copyFile(file.from, file.to, false, &why)) {
      // A file another program made there since the names were looked at
      // stays, as one found there before.
      if (plat::exists(file.to))
        sayOccupied(*file.node, file.to);
      else
        file.node->OutputMessage(
            VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
            L"[Error]: The file " + file.from + L" could not be copied to " + file.to + L": " + why, true);
      return false;
    }
    file.written = true;
  }
  // Every name of a file copied names the copy now, and what its node
  // remembers of the file is of the copy.
  for (const File& file : m_files) {
    // A name of a file another node's move copies (by another spelling,
    // a link) names that copy.
    const File* writer = Writer(file.from);
    if (writer == nullptr) continue;
    const bool delta = file.kind == Side::Delta;
    XFileMemory::Kept* kept = file.node->FileMemory().Of(delta, file.node->GetFilePath(file.kind));
    Point(file, writer->to);
    if (kept != nullptr) kept->file = file.node->GetFilePath(file.kind);
  }
  return true;
}

void XFilesMove::PointBack() {
  for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
    Point(*it, it->from);
    it->node->FileMemory() = it->memory;
  }
}

void XFilesMove::RemoveCopies(const std::vector<const CXResBase*>& keep) const {
  for (const File& file : m_files) {
    if (!file.written) continue;
    if (std::find(keep.begin(), keep.end(), file.owner) == keep.end() && DeleteFileForce(file.to, true)) continue;
    file.node->OutputMessage(
        VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
        L"[Error]: The copy " + file.to + L" of this table stays there; the table is kept at " + file.from + L".",
        true);
  }
}

void XFilesMove::RemoveOld() const {
  for (const File& file : m_files)
    if (file.writes && !DeleteFileForce(file.from, true))
      file.node->OutputMessage(VKT_MSG_SAVE, VKT_SEVERITY_ERROR,
                               L"[Warning]: The old file " + file.from +
                                   L" of this table could not be removed; the table is now at " + file.to + L".",
                               true);
}

std::vector<std::pair<std::wstring, std::wstring>> XFilesMove::Copies() const {
  std::vector<std::pair<std::wstring, std::wstring>> copies;
  for (const File& file : m_files)
    if (file.written) copies.emplace_back(file.from, file.to);
  return copies;
}
