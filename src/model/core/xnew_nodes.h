// The new nodes of an open solution that no saved file lists yet. A command
// that makes a node (a resource group, a project, a category, an item of a
// list category) writes the node's own files at once, but the parent's file
// lists the node only when the parent is saved: the parent may hold other
// changes the user has not decided on. Until that save the solution keeps
// what the command wrote for the node; when the solution closes without the
// save, those files and folders are taken back, so a declined node leaves
// nothing that no file lists and its name can be used again. Only what is
// still as the command made it goes: a file the node's editor saved since,
// or another program wrote, stays with everything else made for that node
// (and a new node of its name is refused).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs.h"

class CXResBase;

class XNewNodes {
 public:
  // `child` was just added to `parent`; `made` noted what the command wrote
  // for it. The notes move here (the journal ends empty).
  void Note(const CXResBase& parent, const CXResBase& child, plat::CreationJournal& made);
  // The same with what was written for it handed over already. A customer
  // project's first customization (`firstCustomization`) is taken back
  // even when its files were written again since: no file but the one that
  // lists it could make them be read again, and a file left there would
  // refuse the next first customization.
  void Note(const CXResBase& parent, const CXResBase& child, std::vector<plat::CreationJournal::Entry> files,
            bool firstCustomization);
  // `made` noted what was made later for the node `nodePath` (the resource
  // folder a dialog makes to choose a file in): where that node is new or
  // lies below a new node, the notes join the innermost such node's and are
  // taken back with it, while still as made; else they are dropped and what
  // was made stays. The journal ends empty.
  void NoteFor(const std::wstring& nodePath, plat::CreationJournal& made);
  // `node` holds its file `file` as its current text (written, or found
  // unchanged): the new children of `node` are listed there when that file is
  // the one that lists them, and they are still its children.
  void Listed(const CXResBase& node, const std::wstring& file);
  // The new node `child` (full name) is listed by its parent's file, its
  // line written there alone (or, `listed` false, left out of a save of
  // that file after all).
  void ListedChild(const std::wstring& child, bool listed = true);
  // The solution closes: takes back what was written for each new node that
  // no saved file lists, and for every new node below one, while it is
  // still as written (plat::removeCreated). What a listed new node or any
  // other node of the tree still holds as its own file is kept, as is
  // whatever the commands did not make themselves. `root` is the tree as it
  // closes. Answers how many files and folders were removed.
  std::size_t TakeBack(CXResBase& root);
  // The same for the new node `node` alone (and the new nodes below it), now:
  // a command that made it was refused further on. The node itself stays in
  // the tree for the caller to remove. Answers how many files and folders
  // were removed.
  std::size_t TakeBackNode(CXResBase& root, const std::wstring& node);
  // Whether `node` (full name) is a new node that no saved file lists yet.
  bool Unlisted(const std::wstring& node) const;
  // Files moved to new places (each old place with its copy), where the
  // move made what `made` notes: what was written for a new node at an old
  // place is its copy now, with the folders made for that copy, so a
  // take-back removes those, not a file that is gone.
  void Moved(const std::vector<std::pair<std::wstring, std::wstring>>& moved,
             const std::vector<plat::CreationJournal::Entry>& made);
  // A first customization that no saved file lists yet is `path`, lies below
  // it or holds it (full names), and is still in the tree `root`: its
  // files may be as written, but closing without a save takes them back,
  // so it counts as unsaved there.
  bool HoldsUnlistedFirstCustomization(CXResBase& root, const std::wstring& path) const;
  bool Empty() const { return m_made.empty(); }

 private:
  struct Made {
    std::wstring parent;  // the parent's full name
    std::wstring child;   // the new node's full name
    std::wstring name;    // its short name under the parent
    std::vector<plat::CreationJournal::Entry> files;
    bool listed = false;
    bool firstCustomization = false;
    // Taken back even when its files were written again since: a first
    // customization, and a new category (no file but its project's lists
    // it, so a file left of it is read by nothing and refuses the next
    // category of its kind there).
    bool whole = false;
  };
  // Takes back what was written for the unlisted new nodes `chosen` picks,
  // and for every new node below one; their notes go.
  std::size_t takeBack(CXResBase& root, const std::function<bool(const Made&)>& chosen);

  std::vector<Made> m_made;
};
