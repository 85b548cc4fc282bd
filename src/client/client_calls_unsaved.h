// What a node holds that its files do not say, and taking it back: an editor
// sends its edits to its node just before the node writes its file, so a
// write that fails leaves them in the node; when the user then declines
// them, the node reads its files again.
#pragma once

#include <string>
#include <string_view>

#include "libcommon/vkt_result.h"

class CXResBase;

// What the node at `path` would write that it did not read or write last,
// as a text that is the same for the same content: empty when its saves
// would write what its files held when it last read or wrote them. False
// when no node has the path.
bool Node_unsavedContent(CXResBase* root, std::wstring_view path, std::string& content);
// The node at `path` reads its files again in its place (a string table
// through its category, any other node through its parent): what it held
// unsaved is gone. VKT_ERR_UNSUCCESSFUL when there is no such node or it
// stays as it was.
VKT_RESULT Node_readFilesAgain(CXResBase* root, std::wstring_view path);
