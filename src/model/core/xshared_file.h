// One file, one truth. A customer project without a category file of its
// own loads the base project's files into nodes of its own: two nodes then
// hold one file. When one of them writes it, every other node whose file it
// is takes that write before it can write itself:
//   - a node that already holds what the file now holds just remembers so;
//   - a node with no change of its own (nor any node its parent would load
//     again with it) is loaded again from the file in its place, so what it
//     shows, saves and builds is what was saved;
//   - a node with changes of its own keeps them, and its save is refused
//     with a line naming the node that wrote the file (XFileMemory::Kept::
//     rewrittenBy): it never lays its old text over the other's save.
// A node that reads the file as the base of a customize file of its own
// writes only that customize file; the editors bring the base changes to it.
#pragma once

#include <string>
#include <vector>

#include "model/core/xfile_memory.h"
#include "model/core/xsave_probe.h"

class CXResBase;
class XReadTexts;

class XSharedFile {
 public:
  // `writer` has written `bytes` to its own file `file`.
  static void TakeWrite(CXResBase& writer, const std::wstring& file, XFileFingerprint bytes);
  // Every file of the subtree of `node` is remembered as what its save
  // would write now: the node has just been loaded from them.
  static void KeepAsLoaded(CXResBase& node);
  // The identity (plat::identityKey) of the node's own file: its customize
  // file when it has one, else its base file; empty without one.
  static std::wstring OwnFileIdentity(const CXResBase& node);
  // What the saves of the subtree of `node` would write now, each text
  // marked when it is not what its node last read or wrote (and, with
  // `whole`, held whole too); nothing is written.
  static std::vector<XSaveProbe::Seen> Look(CXResBase& node, bool whole = false);
  // `unit` loaded again from its files in its place, through its parent
  // (an item in its category, a category in its project), and remembered
  // as loaded; the new node, or null when it stays as it was (the load's
  // lines then say why). A file `texts` holds a text for, at any depth of
  // the load, is read as that text (null: every file from disk).
  static CXResBase* Reload(CXResBase& unit, const XReadTexts* texts);
};
