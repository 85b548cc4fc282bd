#include "libcommon/comm_paths.h"

#include "libcommon/comm_folder_of.h"
#include "libcommon/str_util.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"

namespace {

bool isSep(wchar_t c) { return c == L'/' || c == L'\\'; }

std::size_t lastSep(std::wstring_view path) { return path.find_last_of(L"/\\"); }

// `text` cut to size - 1 UTF-16 units (nothing for a zero size).
std::wstring cutToSize(std::wstring_view text, std::size_t size) {
  if (size == 0) return {};
  return plat::cutUtf16(text, size - 1);
}

bool fits(std::wstring_view text, std::size_t size) {
  return size > 0 && plat::utf16Length(text) <= size - 1;
}

// Non-empty parts of a path split at "/" and "\".
std::vector<std::wstring> splitParts(std::wstring_view path) {
  std::vector<std::wstring> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && isSep(path[i])) ++i;
    std::size_t start = i;
    while (i < path.size() && !isSep(path[i])) ++i;
    if (i > start) parts.emplace_back(path.substr(start, i - start));
  }
  return parts;
}

bool isDriveForm(std::wstring_view path) {
  if (path.size() < 2 || path[1] != L':') return false;
  wchar_t d = path[0];
  return ((d >= L'A' && d <= L'Z') || (d >= L'a' && d <= L'z')) &&
         (path.size() == 2 || isSep(path[2]));
}

// The root of an absolute path: L"/" for a POSIX path, "C:" (upper case) for
// a Windows drive form, the empty text for a relative path.
std::wstring rootOf(std::wstring_view path) {
  if (!path.empty() && path[0] == L'/') return L"/";
  if (isDriveForm(path)) {
    wchar_t d = path[0];
    if (d >= L'a' && d <= L'z') d = static_cast<wchar_t>(d - L'a' + L'A');
    return std::wstring(1, d) + L":";
  }
  return {};
}

// A folder argument in native form without separators at its end ("/" stays).
std::wstring folderArg(std::wstring_view folder) {
  std::wstring f = plat::toNativeSeparators(folder);
  while (f.size() > 1 && f.back() == L'/') f.pop_back();
  return f;
}

std::wstring join(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() == L'/') return folder + name;
  return folder + L"/" + name;
}

bool endsWithNoCase(std::wstring_view text, std::wstring_view tail) {
  return text.size() >= tail.size() &&
         plat::equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

void copyFolderInto(const std::wstring& source, const std::wstring& target) {
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(source, entries)) return;
  for (const auto& e : entries) {
    std::wstring from = join(source, e.name);
    std::wstring to = join(target, e.name);
    if (e.isDirectory) {
      plat::createDirectory(to);
      copyFolderInto(from, to);
    } else {
      plat::copyFile(from, to, true);
    }
  }
}

void removeFolderContents(const std::wstring& folder) {
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(folder, entries)) return;
  for (const auto& e : entries) {
    std::wstring path = join(folder, e.name);
    if (e.isDirectory) {
      removeFolderContents(path);
      plat::removeDirectory(path);
    } else {
      plat::removeFile(path);
    }
  }
}

// One walk for moving and for removing empty folders: files are moved into
// `target` (when given) or left alone, subfolders are walked when recursive,
// and the folder is removed at the end, which succeeds only when it is empty.
// Only "." and ".." are skipped (the listing omits them already): every real
// entry, dot files included, takes part.
void walkTree(const std::wstring& source, const std::wstring* target, bool recursive) {
  if (target) plat::createDirectory(*target);
  std::vector<plat::DirEntry> entries;
  if (plat::listDirectory(source, entries)) {
    for (const auto& e : entries) {
      if (e.name == L"." || e.name == L"..") continue;
      std::wstring from = join(source, e.name);
      if (e.isDirectory) {
        if (!recursive) continue;
        if (target) {
          std::wstring to = join(*target, e.name);
          walkTree(from, &to, true);
        } else {
          walkTree(from, nullptr, true);
        }
      } else if (target) {
        std::wstring to = join(*target, e.name);
        // A rename cannot cross file systems; then copy, and remove the
        // source only once the copy is there, so no file is ever lost.
        if (!plat::renameFile(from, to) && plat::copyFile(from, to, true)) plat::removeFile(from);
      }
    }
  }
  plat::removeDirectory(source);
}

}  // namespace

// --- path parts ------------------------------------------------------------------

void commRemoveFileSpecW(std::wstring& path) {
  std::size_t pos = lastSep(path);
  if (pos != std::wstring::npos) path.erase(pos);
}

std::wstring commFolderOfW(std::wstring_view path) {
  const std::size_t pos = path.find_last_of(L"/\\");
  return pos == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, pos));
}

std::wstring commGetFileTitleW(std::wstring& path) {
  std::size_t sep = lastSep(path);
  if (sep == std::wstring::npos) return {};
  // Only a "." inside the name starts an extension; a dotted folder name of
  // a file without extension must not be cut.
  std::size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && dot > sep) path.erase(dot);
  return path.substr(sep + 1);
}

std::wstring commGetBaseNameW(std::wstring& path) {
  std::size_t sep = lastSep(path);
  std::size_t start = sep == std::wstring::npos ? 0 : sep + 1;
  std::size_t dot = path.rfind(L'.');
  if (dot != std::wstring::npos && dot >= start) path.erase(dot);
  return path.substr(start);
}

void commCopyFirstPathPartW(std::wstring_view path, std::wstring& out) {
  out = std::wstring(path.substr(0, path.find(L'\\')));
}

bool commGetPathPartW(std::wstring_view path, int index, std::wstring& out) {
  return commTextPart(path, L'\\', index, out);
}

void commGetParentPathW(std::wstring_view path, std::wstring& out, std::size_t size) {
  std::wstring copy = cutToSize(path, size);
  std::size_t pos = copy.rfind(L'\\');
  if (pos != std::wstring::npos) copy.erase(pos);
  out = std::move(copy);
}

void commGetFileNameW(std::wstring_view path, std::wstring& out, std::size_t size) {
  std::size_t pos = path.rfind(L'\\');
  out = cutToSize(pos == std::wstring_view::npos ? path : path.substr(pos + 1), size);
}

std::wstring XNodeNameFault(std::wstring_view name) {
  if (name.empty()) return L"it is empty";
  if (name == L"." || name == L"..") return L"\"" + std::wstring(name) + L"\" names a folder, not a file";
  for (wchar_t c : name) {
    if (c == L'\\' || c == L'/')
      return L"it holds \"/\" or \"\\\", so it names a path (which could lead out of its folder), not one file";
    if (c == L':') return L"it holds \":\" (a drive letter names another place)";
    if (static_cast<std::uint32_t>(c) < 32 || c == 127) return L"it holds a control character";
  }
  return {};
}

bool XIsValidNodeName(std::wstring_view name) { return XNodeNameFault(name).empty(); }

std::wstring XNewNodeNameFault(std::wstring_view name) {
  std::wstring fault = XNodeNameFault(name);
  if (fault.empty() && std::all_of(name.begin(), name.end(), [](wchar_t c) { return std::iswspace(c) != 0; }))
    fault = L"it is only blanks, which the tree would show as no name";
  return fault;
}

bool XStaysInFolder(std::wstring_view value, XPathPart part, std::size_t climb) {
  if (value.empty()) return true;
  if (part == XPathPart::kName) return XIsValidNodeName(value);
  if (value[0] == L'/' || value[0] == L'\\' || value.find(L':') != std::wstring_view::npos) return false;
  // The depth below the highest folder the value may reach, part by part:
  // "x/../.." climbs as far as "..", so no detour lets it out.
  std::size_t depth = climb;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find_first_of(L"/\\", start);
    if (end == std::wstring_view::npos) end = value.size();
    const std::wstring_view step = value.substr(start, end - start);
    if (step == L"..") {
      // Without an allowance no ".." passes, even one that comes back down.
      if (depth == 0 || climb == 0) return false;
      --depth;
    } else if (!step.empty() && step != L".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

std::size_t XFolderDepthBelow(std::wstring_view folder, std::wstring_view top) {
  auto normal = [](std::wstring_view path) {
    std::vector<std::wstring> parts;
    for (std::wstring& step : splitParts(path)) {
      if (step.empty() || step == L".") continue;
      if (step == L"..") {
        if (!parts.empty()) parts.pop_back();
        continue;
      }
      parts.push_back(std::move(step));
    }
    return parts;
  };
  const std::vector<std::wstring> below = normal(folder), above = normal(top);
  if (below.size() <= above.size()) return 0;
  for (std::size_t i = 0; i < above.size(); ++i)
    if (below[i] != above[i]) return 0;
  return below.size() - above.size();
}

bool commIsNodeOrBelow(std::wstring_view path, std::wstring_view top) {
  return path == top || (path.size() > top.size() && path.starts_with(top) && path[top.size()] == L'\\');
}

bool commIsBaseGroupPath(std::wstring_view nodePath) {
  std::wstring p(nodePath);
  for (int i = 0; i < 3; ++i) {
    std::wstring parent;
    commGetParentPathW(p, parent, kCommPathChars);
    p = std::move(parent);
  }
  return plat::equalsNoCase(p, L"\\Solution\\system") ||
         plat::equalsNoCase(p, L"\\Solution\\default") || plat::equalsNoCase(p, L"\\Solution");
}

bool commMakeAbsolutePathW(std::wstring_view baseFolder, std::wstring_view relativePath,
                           std::wstring& out, std::size_t size) {
  if (relativePath.empty()) return false;
  // Already absolute: kept as written, so such paths round-trip through files.
  if (relativePath[0] == L'/' || isDriveForm(relativePath)) {
    if (!fits(relativePath, size)) return false;
    out = std::wstring(relativePath);
    return true;
  }
  if (baseFolder.empty()) return false;

  // The base is a file-system folder: "\data\prj" is read as "/data/prj".
  std::wstring root = rootOf(plat::toNativeSeparators(baseFolder));
  std::vector<std::wstring> parts = splitParts(baseFolder);
  // The drive of a drive form is its root, not a folder that ".." may remove.
  if (root.size() == 2 && !parts.empty()) parts.erase(parts.begin());
  for (auto& part : splitParts(relativePath)) {
    if (part == L".") continue;
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }

  std::wstring result;
  if (root == L"/") {
    for (const auto& part : parts) result += L"/" + part;
    if (result.empty()) result = L"/";
  } else {
    result = root;  // "C:" or, for a relative base, nothing
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0 || !root.empty()) result += L"/";
      result += parts[i];
    }
    if (result.empty()) result = L".";
  }
  if (!fits(result, size)) return false;
  out = std::move(result);
  return true;
}

std::wstring commJoinBuildName(std::wstring_view folder, std::wstring_view name) {
  std::wstring out;
  if (name.empty() || !commMakeAbsolutePathW(folder, name, out, kCommPathChars)) return {};
  return plat::toNativeSeparators(out);
}

bool commMakeRelativePathW(std::wstring_view baseFolder, std::wstring_view absolutePath,
                           std::wstring& out, std::size_t size) {
  if (absolutePath.empty()) {
    out.clear();
    return true;
  }
  // Both are file-system paths: "\" is read as "/".
  std::wstring root = rootOf(plat::toNativeSeparators(absolutePath));
  if (root.empty() || root != rootOf(plat::toNativeSeparators(baseFolder))) {
    if (!fits(absolutePath, size)) return false;
    out = std::wstring(absolutePath);
    return true;
  }

  std::vector<std::wstring> base = splitParts(baseFolder);
  std::vector<std::wstring> path = splitParts(absolutePath);
  if (root.size() == 2) {  // drop the drive parts
    base.erase(base.begin());
    path.erase(path.begin());
  }
  std::size_t common = 0;
  while (common < base.size() && common < path.size() && base[common] == path[common]) ++common;

  std::wstring result;
  std::size_t up = base.size() - common;
  if (up == 0) {
    result = L".";
  } else {
    for (std::size_t i = 0; i < up; ++i) result += i == 0 ? L".." : L"\\..";
  }
  for (std::size_t i = common; i < path.size(); ++i) result += L"\\" + path[i];
  if (!fits(result, size)) return false;
  out = std::move(result);
  return true;
}

// --- folders -------------------------------------------------------------------------

bool commCreateDirectoryW(std::wstring_view path) {
  if (plat::utf16Length(path) > kCommPathChars - 1) return false;
  std::wstring p = plat::toNativeSeparators(path);
  if (p.empty() || p[0] != L'/') return false;
  // Every part followed by a separator names a folder to create.
  for (std::size_t pos = p.find(L'/', 1); pos != std::wstring::npos; pos = p.find(L'/', pos + 1)) {
    if (p[pos - 1] == L'/') continue;  // "//"
    std::wstring folder = p.substr(0, pos);
    if (!plat::isDirectory(folder)) plat::createDirectory(folder);
  }
  return true;
}

bool commCopyFolderW(std::wstring_view source, std::wstring_view target) {
  std::wstring to = folderArg(target);
  if (!plat::isDirectory(to)) plat::createDirectories(to);
  copyFolderInto(folderArg(source), to);
  return true;
}

bool commCopyFilesW(std::wstring_view source, std::wstring_view target,
                    std::wstring_view extension) {
  std::wstring from = folderArg(source);
  std::wstring to = folderArg(target);
  std::wstring tail;
  if (!extension.empty()) tail = extension[0] == L'.' ? std::wstring(extension) : L"." + std::wstring(extension);
  std::vector<plat::DirEntry> entries;
  if (!plat::listDirectory(from, entries)) return true;
  for (const auto& e : entries) {
    if (e.isDirectory) continue;
    if (!tail.empty() && !endsWithNoCase(e.name, tail)) continue;
    plat::copyFile(join(from, e.name), join(to, e.name), true);
  }
  return true;
}

bool commDeleteFolderW(std::wstring_view folder, bool permanently) {
  std::wstring f = folderArg(folder);
  if (f.empty() || f == L"/") return true;
  if (permanently) {
    plat::removeTree(f);
  } else {
    plat::moveToTrash(f);
  }
  return true;
}

bool commRemoveFolderW(std::wstring_view folder) {
  std::wstring f = folderArg(folder);
  if (f.empty() || f == L"/") return true;
  removeFolderContents(f);
  plat::removeDirectory(f);
  return true;
}

bool MoveDirectoryTree(std::wstring_view source, std::wstring_view target, bool recursive) {
  std::wstring to = folderArg(target);
  walkTree(folderArg(source), &to, recursive);
  return true;
}

bool RemoveEmptyDirectoryTree(std::wstring_view folder, bool recursive) {
  walkTree(folderArg(folder), nullptr, recursive);
  return true;
}
