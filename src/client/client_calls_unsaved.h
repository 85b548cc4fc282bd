// What a node would write, and taking an editor's edit back out of it: an
// editor sends its edits to its node just before the node writes its file,
// so a write that fails leaves them in the node; when the user then declines
// them, the node is given back what it held before they came, keeping what
// reached it by another road before or since.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/vkt_result.h"

class CXResBase;

// The texts the saves of a node (and of the nodes below it) would write now,
// by node path and file.
struct NodeTexts {
  struct File {
    std::wstring node;
    std::wstring file;
    std::string text;
    bool operator==(const File&) const = default;
  };
  std::vector<File> files;
  bool operator==(const NodeTexts&) const = default;
};

// The texts of the node at `path`; false when no node has the path.
bool Node_texts(CXResBase* root, std::wstring_view path, NodeTexts& texts);
// Whether the node at `path` (or one below it) would write a file that is
// not what it last read or wrote: it holds a change no save wrote yet.
bool Node_holdsUnsaved(CXResBase* root, std::wstring_view path);
// `now` without the change from `before` to `sent`, file by file, each line
// the change did not touch as `now` holds it (XTakeBackText); none when a
// change made since `sent` meets that change in a file, or the three do not
// name the same files.
std::optional<NodeTexts> NodeTexts_takeBack(const NodeTexts& before, const NodeTexts& sent, const NodeTexts& now);
// The node at `path` reads its files again in its place (a string table
// through its category, any other node through its parent), each as `texts`
// holds it (a text may come back in another form of the same content: a
// string table's edited string in its stored form). What the node
// remembers of the files themselves stays, so what the texts hold that the
// files do not is written by the next save. VKT_ERR_UNSUCCESSFUL when there
// is no such node or a text does not parse: the node stays as it was.
VKT_RESULT Node_holdTexts(CXResBase* root, std::wstring_view path, const NodeTexts& texts);
