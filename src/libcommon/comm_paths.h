// Path texts and whole-folder operations of the common library.
//
// Two kinds of path meet here:
// - Node paths ("\Solution\system\global\lang") name nodes of the resource
//   tree. They always use "\": commCopyFirstPathPartW, commGetPathPartW,
//   commGetParentPathW, commGetFileNameW and commIsBaseGroupPath split at "\"
//   only.
// - File-system paths. Input may carry "\" or "/" (texts read from the
//   system's own files are in the Windows form). A result that reaches the
//   file system is a native "/" path (commMakeAbsolutePathW); a result that is
//   stored in the system's files keeps the Windows form with "\"
//   (commMakeRelativePathW), so a solution moves between Windows and Linux
//   unchanged.
//
// Functions that wrote into a caller's buffer take a std::wstring& instead;
// `size` is that buffer's size in UTF-16 units, terminator included, so a
// result holds at most size - 1 units.
//
// commMakeAbsolutePathW(base, relative):
//   - empty relative path, or empty base: false;
//   - a relative path that is already absolute ("/..." or a Windows drive form
//     "C:\...") is answered unchanged, so absolute paths written into files
//     survive a load and save;
//   - otherwise the relative path is split at "\" and "/": "." parts are
//     dropped, ".." removes the previous part (or one folder of the base, never
//     above "/"), other parts are appended. "\res" counts as relative. The
//     base may carry "\" too ("\data\prj" is "/data/prj").
//   The result has "/" separators and no separator at its end. A result that
//   does not fit `size` answers false; `out` is only written on success.
//
// commMakeRelativePathW(base, path):
//   - empty path: the empty text, true;
//   - both are file-system paths, so "\" is read as "/" in either;
//   - path and base are compared part by part after their root, with case
//     (POSIX file names are case-sensitive). The root is "/" for POSIX paths
//     and the drive ("C:", any case) for Windows drive forms. When the roots
//     differ (a drive form against a POSIX base, two different drives, or a
//     path that is not absolute) the path is answered unchanged;
//   - otherwise the result is ".\" + the rest when the path lies inside the
//     base, else one "..\" per base part left over + the rest; "/" is the
//     common root of all POSIX paths, so /x/b.bmp against /data/prj gives
//     ..\..\x\b.bmp. The base itself gives ".", its parent "..",
//     its grandparent "..\..".
//   The result uses "\" (it is stored in the system's files). A result that
//   does not fit `size` answers false with `out` untouched.
//
// Folder operations accept folder arguments with or without a separator at
// the end. Nothing is hidden on Linux: dot files are copied, moved and removed
// like any other file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Buffer sizes (UTF-16 units) the model uses for names and paths.
inline constexpr std::size_t kCommNameChars = 260;
inline constexpr std::size_t kCommPathChars = 1024;

// --- path parts ------------------------------------------------------------------

// Cuts the path in place at its last "/" or "\"; unchanged when it has none.
void commRemoveFileSpecW(std::wstring& path);
// The title: the part after the last "/" or "\" without its extension. The path
// is cut in place at the "." that starts the extension, so it then ends with
// the title. A path without separator gives the empty text and stays unchanged.
std::wstring commGetFileTitleW(std::wstring& path);
// The part after the last "/" or "\" (the whole path when it has none) without
// its extension; the path is cut in place at the "." that starts it.
std::wstring commGetBaseNameW(std::wstring& path);

// The text before the first "\" (the whole path when it has none).
void commCopyFirstPathPartW(std::wstring_view path, std::wstring& out);
// The component after the n-th "\" up to the next "\" or the end. Index 0 is
// the text before the first "\" (empty for a path that begins with "\").
// False, with `out` untouched, when the path has fewer than n separators.
bool commGetPathPartW(std::wstring_view path, int index, std::wstring& out);
// The path (cut to size - 1 units) without its last "\"-separated part:
// "\Solution" gives the empty text, a path without "\" stays as it is.
void commGetParentPathW(std::wstring_view path, std::wstring& out,
                        std::size_t size = kCommPathChars);
// The part after the last "\" (the whole path when it has none), cut to
// size - 1 units.
void commGetFileNameW(std::wstring_view path, std::wstring& out,
                      std::size_t size = kCommPathChars);
// True for a node four levels deep below "\Solution\system" or
// "\Solution\default" (an item of a system or default project) and for any
// node four levels deep below "\Solution"; without regard to case.
bool commIsBaseGroupPath(std::wstring_view nodePath);
// True when the node path `path` is `top` or lies below it (exact names).
bool commIsNodeOrBelow(std::wstring_view path, std::wstring_view top);
// True when the name may become a node and a file or folder name: not empty,
// not "." or "..", no "\" or "/", no ":" and no control character. The model
// checks new nodes with it and every dialog that turns a typed name into a
// file or folder name checks the name with it first.
bool XIsValidNodeName(std::wstring_view name);
// Why a name fails XIsValidNodeName, for the line that refuses it ("it
// holds \"/\" or \"\\\", so it names a path, not one file"); empty for a
// valid name.
std::wstring XNodeNameFault(std::wstring_view name);
// The rule for a name the user gives a new or renamed node: XNodeNameFault's,
// and not only blanks (a name the tree would show as nothing). Names read
// from files keep XNodeNameFault's rule alone.
std::wstring XNewNodeNameFault(std::wstring_view name);
// How a value read from a file takes part in a path the program writes,
// copies or removes.
enum class XPathPart {
  kName,   // one name joined to a folder: a record ID that becomes "<ID>.cus"
  kBelow,  // a relative path joined to a folder: a record's file or folder value
};
// True when the value, joined to its folder that way, cannot name a file
// outside it. A name follows XIsValidNodeName; a path below has no root
// ("/" or "\" first), no drive ("C:") and no ".." part, with either
// separator ("." parts are fine). `climb` lets ".." parts reach that many
// folders above its folder, and no higher on any detour: a customer
// group's theme record names its own sources relative to the base
// project's folder ("..\..\Gold\Common\a.rs"), which stays inside the
// solution. An empty value joins nothing and passes.
bool XStaysInFolder(std::wstring_view value, XPathPart part, std::size_t climb = 0);
// How many folders `folder` lies below `top` (both absolute, either
// separator; "." and ".." parts resolved by name): 0 when it is `top` or not
// below it.
std::size_t XFolderDepthBelow(std::wstring_view folder, std::wstring_view top);

bool commMakeAbsolutePathW(std::wstring_view baseFolder, std::wstring_view relativePath,
                           std::wstring& out, std::size_t size);
bool commMakeRelativePathW(std::wstring_view baseFolder, std::wstring_view absolutePath,
                           std::wstring& out, std::size_t size);
// The file that a name of a build context (a category .cus name) stands for
// in an output folder: an absolute name as it stands, a relative one joined
// to the folder ("." and ".." resolved), as a native path. The empty text for
// an empty name, and when no path of at most kCommPathChars - 1 units results.
std::wstring commJoinBuildName(std::wstring_view folder, std::wstring_view name);

// --- folders -------------------------------------------------------------------------

// Creates every missing folder along an absolute ("/"-rooted; "\" is read as
// "/") path: each part followed by a separator, so the last part only when the
// path ends with a separator. Existing folders (any case) are fine; failures
// of single folders are ignored. False for a path over 1,023 units or one that
// is not "/"-rooted.
bool commCreateDirectoryW(std::wstring_view path);
// Copies every file and, recursively, every folder of `source` into `target`
// (created when missing), overwriting files. Failures of single entries are
// ignored; true.
bool commCopyFolderW(std::wstring_view source, std::wstring_view target);
// Copies the files (not the folders) of `source` into `target`, overwriting.
// With an extension ("bmp" or ".bmp") only the files whose name ends with "."
// and that extension, without regard to case; an empty extension copies all.
bool commCopyFilesW(std::wstring_view source, std::wstring_view target,
                    std::wstring_view extension = {});
// Deletes the folder with everything in it: into the user's trash, or for
// good when `permanently`. True whatever happened.
bool commDeleteFolderW(std::wstring_view folder, bool permanently);
// Deletes the folder's files, its subfolders and the folder itself for good.
// True whatever happened.
bool commRemoveFolderW(std::wstring_view folder);
// Moves the files of `source` into `target` (created, one level), replacing
// files there; when `recursive`, subfolders are moved the same way. Each
// source folder is removed once empty; a folder that is left non-empty (a
// file that could not be moved, a subfolder of a non-recursive move) stays.
bool MoveDirectoryTree(std::wstring_view source, std::wstring_view target, bool recursive);
// Removes the folder and, when `recursive`, its subfolders, each only when
// empty; files stay where they are, and so do the folders that lead to them.
bool RemoveEmptyDirectoryTree(std::wstring_view folder, bool recursive);
