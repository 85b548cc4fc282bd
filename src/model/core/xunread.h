// XUnread: what of the open solution did not load. Every model file a
// loader tried to read and could not take (a category or item file of the
// base or customize side: damaged, cut short, empty, missing, of another
// kind, without its base, a second line naming another file) and every
// record kept as read (a record, row, list or node a reader could not take,
// written back in place by every save).
//
// The solution's tree is its one home: each node holds what its own load
// kept (CXResBase::ListUnread says it), so the list is always what the tree
// holds now: a file repaired and loaded again, a node deleted, a category
// reloaded after another copy of its file was written change it with the
// node, and nothing is kept twice. Every guard that must not act on what it
// cannot see asks here: the customized-delete and ID-change guards (may a
// customer project customize this?), the rename guard, and the file keepers
// (may something that did not load name this file?).
//
// Lines the program keeps without trying to read their file (a category
// kind this version does not know, a kind without a customize form, the
// setting category while settings are off) are not listed: they are not
// files that failed, and no part of the program reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/side.h"

class CXResBase;

// True when a record kept as read (its markup) may be the record `id`: one
// of its <id> elements reads, as the readers read an ID (CDATA and
// character references as their text, comments left out), without the
// blanks and line breaks around it, as `id`; or it has no <id> element to
// tell, or its markup does not parse.
bool XKeptRecordMayBe(std::string_view markup, const std::wstring& id);

class XUnread {
 public:
  // A model file that did not load, with the line that names it.
  struct File {
    const CXResBase* holder = nullptr;  // the node whose file holds the line (a category, a project)
    std::wstring file;                  // absolute; the line's text when it names no place
    Side side = Side::Base;             // which file of the holder names it
    std::uint32_t cateType = 0;         // the category kind it belongs to
    std::wstring entry;                 // the item line of a list category; empty for a category file
  };
  // A record kept as read.
  struct Record {
    const CXResBase* node = nullptr;
    Side side = Side::Base;  // the file it stands in: base or customize
    std::string markup;
    // The folders the names it gives are resolved in (its item's media
    // folder of that side); may be empty.
    std::vector<std::wstring> folders;
  };

  // What the subtree of `top` (itself included) did not load.
  static XUnread Of(const CXResBase& top);
  // What the whole solution `node` belongs to did not load.
  static XUnread OfSolution(const CXResBase& node);

  void Add(File file) { m_files.push_back(std::move(file)); }
  void Add(Record record) { m_records.push_back(std::move(record)); }
  // Every entry of `kept` (an XKeptEntries of markup) as a record of `node`.
  template <class Kept>
  void AddRecords(const CXResBase* node, Side side, const Kept& kept, const std::vector<std::wstring>& folders = {}) {
    for (const auto& entry : kept.Entries()) Add(Record{node, side, entry.text, folders});
  }
  const std::vector<File>& Files() const { return m_files; }
  const std::vector<Record>& Records() const { return m_records; }

  // Whether a record kept in the `side` file of `node` may be the record `id`.
  bool KeepsRecord(const CXResBase& node, Side side, const std::wstring& id) const;

  // The IDs a kept record gives, as the readers read them (trimmed).
  static std::vector<std::wstring> IdsOf(std::string_view markup);
  // Whether a kept record may name the file whose identity
  // (plat::identityKey) is `identity` and whose last part is `name`: a text
  // or attribute of it mentions that name in any case (so any spelling a
  // reader resolves to it: "INSTALL\..\INSTALL\setup.png"), or, resolved in
  // one of its folders, leads to it (a link); markup that does not parse
  // may name anything.
  static bool MayName(const Record& record, const std::wstring& identity, const std::wstring& name);

 private:
  std::vector<File> m_files;
  std::vector<Record> m_records;
};
