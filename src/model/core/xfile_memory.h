// What a node remembers of its own files, the base and the customize side:
// the file, the text the node's save would have written when it last read
// or wrote that file, and the bytes the file held then. A save compares the
// text it would write now with the one remembered: the same text means the
// node has not changed since, and its file is left as it is, byte for byte,
// whatever it holds (comments, references, another program's change). A
// save of a change compares the file with the bytes remembered before it
// writes: other bytes (or no file) are another program's, and the user is
// asked before they are overwritten.
// Texts and bytes are kept by size and hash: a copy of both would double
// what a large solution holds once it is saved.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct XFileFingerprint {
  std::size_t size = 0;
  std::size_t hash = 0;
  static XFileFingerprint of(std::string_view bytes);
  bool operator==(const XFileFingerprint&) const = default;
};

class XFileMemory {
 public:
  struct Kept {
    std::wstring file;
    XFileFingerprint text;
    XFileFingerprint bytes;
    // The file's name was a symbolic link then (one of the user's, written
    // through), and where its links led (plat::identityPath, the whole chain
    // followed); a link put there since, or one that leads elsewhere now, is
    // another program's.
    bool link = false;
    std::wstring linkLeadsTo;
    // The node path of the other node of the file that wrote it since,
    // while this node held changes of its own: its save would lay them over
    // that write, so it is refused.
    std::wstring rewrittenBy;
    // The file's name is a link now that another program put there, or
    // pointed elsewhere, since: it leads to a file the node never read.
    bool LinkChangedAt(const std::wstring& name) const;
  };

  // What is kept for the side's file `file`; null when nothing is, or what
  // is kept is of another file (the node was given a new name since).
  const Kept* Of(bool delta, const std::wstring& file) const;
  Kept* Of(bool delta, const std::wstring& file);
  // The node read or wrote the file: `text` is what its save writes now
  // (whether the file is a link, and where it leads, is looked at now).
  void Keep(bool delta, const std::wstring& file, XFileFingerprint text, XFileFingerprint bytes);
  // True when a save of `text` to the side's file writes what the node
  // wrote or read last.
  bool Unchanged(bool delta, const std::wstring& file, std::string_view text) const;
  // The load changed what the node holds from what the side's file says (it
  // made what the file lacked): what the save writes then is a change, which
  // the next save writes, and is not kept as what the node read.
  void LoadChanged(bool delta) { m_loadChanged[delta ? 1 : 0] = true; }
  bool IsLoadChanged(bool delta) const { return m_loadChanged[delta ? 1 : 0]; }

 private:
  std::optional<Kept> m_kept[2];
  bool m_loadChanged[2] = {false, false};
};
