// A delete removes a file only when nothing else of the open solution still
// names it or may name it. Every record of every node (any project, any
// group, base or customize side, every kind whose records name files: view
// definitions, themes, images, melodies, boot pictures, fonts, engine and
// third party sources) and every node that holds the file as its own is
// asked, the names compared as the file system finds them
// (plat::identityKey). A record counts once, at the node whose own file
// holds it: a customer project's item that reads its base project's file
// for its base side names through that side only what the base project's
// item names itself, and a customer project's category or item without a
// file of its own (a view of its base project's file) names nothing the
// base project's node does not. A record deleted but not yet saved still
// counts: its node's file names it until that save.
//
// What did not load (XUnread) may name a file: a model file that did not
// load keeps every file the records of its kind may name (a damaged image
// table keeps pictures, never the sources of a view definition; image and
// boot image tables both name pictures), and a record kept as read keeps a
// file its markup mentions. The file stays and a line says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libcommon/vkt_result.h"

class CXResBase;

// A file a record of a node names, absolute, as the node resolves it.
struct XNamedFile {
  std::wstring record;  // the record's ID; empty when the node names it itself (a font's file)
  std::wstring file;
};

class XFileKeepers {
 public:
  // What keeps a file: a record of a node, or (record empty, ownFile) the
  // node that holds the file as its own; or what did not load and may name
  // it: a record kept as read (keptRecord), a file that did not load
  // (unread, its path).
  struct Keeper {
    std::wstring node;
    std::wstring record;
    bool ownFile = false;
    bool keptRecord = false;
    std::wstring unread;
  };
  // For each of `files`, the first record or node of the solution `from`
  // belongs to (in the tree's order) that names it, else the first record
  // kept as read that may name it, else the first file that did not load;
  // nothing for a file nothing names or may name. The nodes of the subtree
  // `leaving` (a node going with the delete; null: none) are not asked.
  // `kind` is the category kind whose records or items named the files
  // (kFromsKind: that of `from`): a file that did not load keeps them only
  // when it is of a kind that may name them (VKT_CATE_NONE: any kind may).
  static constexpr std::uint32_t kFromsKind = 0xFFFFFFFFu;
  static std::vector<std::optional<Keeper>> Find(CXResBase& from, const std::vector<std::wstring>& files,
                                                 const CXResBase* leaving = nullptr, std::uint32_t kind = kFromsKind);
  // True when `node` is a customer project's category or item without a
  // file of its own, showing the file another node holds as its own (its
  // base project's): that file is the other node's, never its to keep or
  // to remove.
  static bool ShowsAnothersFile(const CXResBase& node);
  // The pane's warning line of a file that stays for `keeper`.
  static std::wstring StaysLine(const std::wstring& file, const Keeper& keeper);
  // Removes each of `files` that is there and that nothing names; for each
  // one named (each file once, however often it is given) it posts
  // StaysLine through `from` (a warning, severity 3 as the message pane
  // takes a save's lines: the delete itself succeeds) and leaves the file,
  // and so for a file outside the solution's folders (through a link),
  // which is never removed. A removal that fails leaves the file as it is,
  // without a line (the records are gone either way).
  static void RemoveUnnamed(CXResBase& from, const std::vector<std::wstring>& files, std::uint32_t kind = kFromsKind);
};

// The files whose last record a node's change list deleted: they go only
// after the node's next save that succeeds (RemoveUnnamed), so a failed
// save leaves every one of them; until then the node's file still names
// them (ListInto its named files).
class XPendingFileDeletes {
 public:
  void Note(const std::vector<XNamedFile>& files) { m_files.insert(m_files.end(), files.begin(), files.end()); }
  void ListInto(std::vector<XNamedFile>& out) const { out.insert(out.end(), m_files.begin(), m_files.end()); }
  // `saved`, the answer of the save of `node`; after a save that succeeded
  // and wrote (no XSaveProbe), the noted files go as RemoveUnnamed lets them.
  VKT_RESULT AfterSave(CXResBase& node, VKT_RESULT saved);

 private:
  std::vector<XNamedFile> m_files;
};
