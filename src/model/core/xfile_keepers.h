// A delete removes a file only when nothing else of the open solution still
// names it. Every record of every node (any project, any group, base or
// customize side, every kind whose records name files: view definitions,
// themes, images, melodies, boot pictures, fonts, engine and third party
// sources) and every node that holds the file as its own is asked, the
// names compared as the file system finds them (plat::identityKey). A
// record counts once, at the node whose own file holds it: a customer
// project's item that reads its base project's file for its base side
// names through that side only what the base project's item names itself.
// A record deleted but not yet saved still counts: its node's file names it
// until that save.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CXResBase;

// A file a record of a node names, absolute, as the node resolves it.
struct XNamedFile {
  std::wstring record;  // the record's ID; empty when the node names it itself (a font's file)
  std::wstring file;
};

class XFileKeepers {
 public:
  // What keeps a file: a record of a node, or (record empty, ownFile) the
  // node that holds the file as its own.
  struct Keeper {
    std::wstring node;
    std::wstring record;
    bool ownFile = false;
  };
  // For each of `files`, the first record or node of the solution `from`
  // belongs to (in the tree's order) that names it; nothing for a file no
  // record or node names. The nodes of the subtree `leaving` (a node going
  // with the delete; null: none) are not asked.
  static std::vector<std::optional<Keeper>> Find(CXResBase& from, const std::vector<std::wstring>& files,
                                                 const CXResBase* leaving = nullptr);
  // The pane's warning line of a file that stays for `keeper`.
  static std::wstring StaysLine(const std::wstring& file, const Keeper& keeper);
  // Removes each of `files` that is there and that nothing names; for each
  // one named it posts StaysLine through `from` (a warning, severity 3 as
  // the message pane takes a save's lines: the delete itself succeeds) and
  // leaves the file. A removal that fails leaves the file as it is, without
  // a line (the records are gone either way).
  static void RemoveUnnamed(CXResBase& from, const std::vector<std::wstring>& files);
};
