// Small text, path and file helpers shared by the model: the search test of
// Find, the 8-bit narrowing of folder texts, cutting node and file paths at
// their separators, and deleting files and creating folders.
//
// Separators: node paths ("\Solution\system\global") use "\", file paths in
// memory use "/". The path-cutting helpers treat both "\" and "/" as a
// separator (names of nodes never hold either) and only cut: the separators
// that remain keep the form they had. The file functions accept either form.
//
// Counts the path cannot satisfy never crash or read out of range:
//   - a count of 0 or below changes nothing (GetPathTail answers "");
//   - GetPathTail with fewer separators than the count answers the whole path;
//   - RemovePathHead that finds fewer separators than the count leaves "";
//   - commStripPathNodes(A) on a path without a separator left empties it (the
//     whole text is its last node) and answers how many nodes it removed.
#pragma once

#include <string>
#include <string_view>

// --- search test ----------------------------------------------------------------
// False for an empty text. Without matchCase, A-Z are compared as a-z (no other
// character is folded). With wholeWord the texts must be equal, otherwise the
// pattern must occur in the text (so an empty pattern matches any text).
bool MatchSearchText(std::wstring_view text, std::wstring_view pattern, bool matchCase, bool wholeWord);
// The comparison itself, on texts already folded as wanted.
bool _MatchSearchText(std::wstring_view text, std::wstring_view pattern, bool wholeWord);

// --- narrowing ------------------------------------------------------------------
// One byte per UTF-16 unit: its low 8 bits. No code-page conversion; a
// character above U+FFFF gives two bytes (one per surrogate).
std::string WStringToString(std::wstring_view text);

// --- path texts -----------------------------------------------------------------
// The part after the last separator; the whole path when it holds none.
std::string GetFileNameFromPath(std::string_view path);

// The last `count` components without the separator before them:
// "\Solution\system\global" with 1 gives "global", with 2 "system\global".
std::wstring GetPathTail(std::wstring_view path, int count);

// The text between the `index`-th and the next `separator` (index 0: before
// the first): "1.2.3" with '.' and 1 gives "2". False, with `out` untouched,
// when the text holds fewer separators or the index is below 0. Only
// `separator` counts here.
bool commTextPart(std::wstring_view text, wchar_t separator, int index, std::wstring& out);

// Removes the first `count` components, keeping the separator that begins the
// rest: "\Solution\system\global" with 1 becomes "\system\global".
void RemovePathHead(std::wstring& path, int count);
// RemovePathHead on a copy.
std::wstring RemovePathHeadCopy(std::wstring_view path, int count);

// `count` times cuts the path at its last separator (the separator and what
// follows go): a file path with 1 leaves its folder. Answers the number of
// nodes removed, `count` when the path has that many.
int commStripPathNodesA(std::string& path, int count);
int commStripPathNodes(std::wstring& path, int count);
// The copying forms.
std::string commGetStrippedPathA(std::string_view path, int count);
std::wstring commGetStrippedPath(std::wstring_view path, int count);

// --- files and folders --------------------------------------------------------------
// Deletes one file; true when it was deleted.
bool DeleteFileNormal(std::wstring_view path);
// Turns the read-only state (user write bit off) of the file off; true on success.
bool ClearFileReadOnly(std::wstring_view path);
// Deletes the file; when that fails and `force` is set, clears its read-only
// state and, when that worked, deletes once more. True when the file was deleted.
bool DeleteFileForce(std::wstring_view path, bool force);
// Creates that one folder (not its parents); false also when it exists.
bool CreateFolder(std::wstring_view path);
// Creates every folder along the path, prefix by prefix up to each separator;
// the part after the last separator (a file name) is not created. Errors, an
// existing folder included, are ignored: always true. A Windows drive form
// ("C:\...") names nothing here and creates nothing.
bool CreateFolderTree(std::wstring_view path);
