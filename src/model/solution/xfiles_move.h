// XFilesMove: the files of nodes moving from below one folder to the same
// places below another, all of them or none (the string tables' files when
// the String ID base changes, CXSolution::_MoveStringIdBase).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/core/xresbase.h"

// The files of nodes (string tables' categories and items) moving from
// below the folder `from` to the same places below `to`, the String ID base
// before and after, all of them or none: every file is copied to its new
// place before any old one goes, so a move that cannot be made whole leaves
// each old file as it was; the nodes then point at them again, remembering
// them as before, and the copies go again. The lines it posts are the
// nodes' own.
class XFilesMove {
 public:
  XFilesMove(std::wstring from, std::wstring to) : m_from(std::move(from)), m_to(std::move(to)) {}
  // Takes the node's files that lie below `from` into the move; `owner` is
  // the project whose file names them. The node's current file (the
  // customize file when it has one, else the base file) is copied for it,
  // unless a node added before has that file copied (a customer project's
  // copy of its base project's table); its other file, and a file another
  // node's move copies, it is only pointed at. True when a file moves.
  bool Add(CXResBase& node, const CXResBase* owner);
  // Names each new place that holds a file already, which the move would
  // write over; true when there is one.
  bool NameOccupied() const;
  // Copies every file to its new place, then points every node there;
  // false at the first file that cannot be copied, which is named.
  bool Write();
  // Every node points at its old files again.
  void PointBack();
  // Removes the copies Write made, but those of the nodes of `keep`'s
  // owners, and names each copy that stays.
  void RemoveCopies(const std::vector<const CXResBase*>& keep) const;
  // Removes the old files; names each that could not be removed.
  void RemoveOld() const;
  // Each file Write copied: its old place and its copy.
  std::vector<std::pair<std::wstring, std::wstring>> Copies() const;

 private:
  struct File {
    CXResBase* node;
    const CXResBase* owner;
    Side kind;
    std::wstring from, to;
    bool writes;         // the file is copied for this node
    XFileMemory memory;  // what the node remembered of its files before
    bool written = false;
  };
  // The file whose move copies `path`; null when none does.
  const File* Writer(const std::wstring& path) const;
  static void Point(const File& file, const std::wstring& path);
  std::wstring m_from, m_to;
  std::vector<File> m_files;
};
