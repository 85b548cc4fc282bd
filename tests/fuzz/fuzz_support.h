// Shared pieces of the model harnesses: a temporary folder that is also the
// program folder (so nothing is read from or written beside the real
// program), the user-interface messages swallowed, and a copy of the example
// solution to damage one file of.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_fuzz {

class Workspace {
 public:
  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vkt-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = plat::fromUtf8(pattern);
    plat::writeFileAtomic(path_ + L"/VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n");
    plat::setProgramDirOverride(path_);
    Client_setUICallback(&Workspace::swallow, nullptr);
  }
  ~Workspace() {
    Client_clearUICallback();
    plat::setProgramDirOverride(L"");
    plat::removeTree(path_);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring file(std::wstring_view relative) const { return path_ + L"/" + std::wstring(relative); }

  // A fresh copy of the example solution at path()/<name>; answers its folder.
  // With a group named, the copy holds that group alone (and the files of the
  // solution outside every group) and its solution file lists that group
  // only: a harness of one group's file then loads a fifth of the example.
  std::wstring copyExample(std::wstring_view name = L"demo", std::wstring_view group = {}) const {
    namespace fs = std::filesystem;
    const std::wstring to = file(name);
    plat::removeTree(to);
    const fs::path from = fs::path(VKT_SOURCE_DIR) / "examples" / "demo";
    if (group.empty()) {
      copyTree(from, plat::toUtf8(to));
      return to;
    }
    std::string solution;
    if (!plat::readFile(plat::fromUtf8((from / "demo.xml").string()), solution)) std::abort();
    // Each group is one line: <res_group name="N">.\folder</res_group>.
    const std::string wanted = "<res_group name=\"" + plat::toUtf8(std::wstring(group)) + "\">";
    std::string kept;
    std::vector<std::string> skipped;
    bool found = false;
    for (std::size_t at = 0; at < solution.size();) {
      const std::size_t end = std::min(solution.find('\n', at), solution.size() - 1) + 1;
      const std::string line = solution.substr(at, end - at);
      at = end;
      const std::size_t open = line.find("<res_group name=\"");
      if (open != std::string::npos && line.find(wanted) == std::string::npos) {
        const std::size_t start = line.find('>', open) + 1, stop = line.find("</res_group>");
        std::string folder = line.substr(start, stop - start);
        if (folder.rfind(".\\", 0) == 0) folder.erase(0, 2);
        skipped.push_back(folder);
        continue;
      }
      if (open != std::string::npos) found = true;
      kept += line;
    }
    if (!found) std::abort();  // the example no longer has that group
    plat::createDirectories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
      const std::string leaf = entry.path().filename().string();
      if (leaf == "demo.xml" || std::find(skipped.begin(), skipped.end(), leaf) != skipped.end()) continue;
      copyTree(entry.path(), fs::path(plat::toUtf8(to)) / leaf);
    }
    if (!plat::writeFileAtomic(to + L"/demo.xml", kept)) std::abort();
    return to;
  }

 private:
  // libFuzzer's timer signal can interrupt a copy (the kernel's file copy
  // answers EINTR and the library gives up): copy again over what the
  // interrupted try left.
  static void copyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (int attempt = 0;; ++attempt) {
      std::error_code error;
      fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
      if (!error) return;
      if (error != std::errc::interrupted || attempt == 10) std::abort();
    }
  }

  // Every message is answered as the first button would be.
  static std::uint32_t swallow(std::uint32_t, _VKT_UI_MESSAGE*, void*) { return 1; }
  std::wstring path_;
};

// Every regular file below `folder`: relative path -> bytes; with `folders`
// given, every folder below it as well.
inline std::map<std::string, std::string> treeContents(const std::wstring& folder,
                                                       std::set<std::string>* folders = nullptr) {
  std::map<std::string, std::string> files;
  const std::filesystem::path base(plat::toUtf8(folder));
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (folders && it->is_directory()) folders->insert(it->path().lexically_relative(base).string());
    if (!it->is_regular_file()) continue;
    std::string bytes;
    plat::readFile(plat::fromUtf8(it->path().string()), bytes);
    files[it->path().lexically_relative(base).string()] = std::move(bytes);
  }
  return files;
}

// Opens the solution file through the client as the studio does and closes
// it again; the folder below `folder` must hold the same files, byte for
// byte, afterwards: a load never writes, whatever it read.
inline void openAndCloseWithoutWriting(const std::wstring& folder, const std::wstring& solutionFile) {
  const auto before = treeContents(folder);
  CXSolutionRoot* solution = Solution_create();
  Solution_open(solution, solutionFile);
  Solution_close(&solution);
  const auto after = treeContents(folder);
  if (after == before) return;
  // Name what changed, so a finding says which write happened.
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end()) std::fprintf(stderr, "open removed %s\n", name.c_str());
    else if (it->second != bytes) std::fprintf(stderr, "open changed %s\n", name.c_str());
  }
  for (const auto& entry : after) {
    if (!before.count(entry.first)) std::fprintf(stderr, "open created %s\n", entry.first.c_str());
  }
  std::abort();
}

// The group of the example a file named relative to its folder lies in: the
// first component ("system/global_Res/lang.xml" lies in "system").
inline std::wstring groupOf(std::wstring_view relative) {
  return std::wstring(relative.substr(0, relative.find(L'/')));
}

// What lstat says of a file: a write in place changes its times (and size),
// a write through a renamed copy its inode as well.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && modified == other.modified &&
           changed == other.changed;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
inline FileStamp stampOf(const std::filesystem::path& file) {
  struct stat status {};
  FileStamp stamp;
  if (::lstat(file.c_str(), &status) != 0) return stamp;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  stamp.changed = std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec;
  return stamp;
}

// A copy of the example's group as it was copied: its files (relative path
// -> bytes, and their stamps) and folders, kept in memory so that an input's
// run compares and restores against memory instead of copying and reading
// the example again.
struct PristineCopy {
  std::wstring root;
  std::map<std::string, std::string> files;
  std::map<std::string, FileStamp> stamps;
  std::set<std::string> folders;
};

// The pristine copy of `group` at path()/<name>_<group>, made on the first
// call for that workspace and name (the replay program runs every harness in
// one process, with one workspace each).
inline PristineCopy& pristineCopy(const Workspace& workspace, const std::wstring& name, const std::wstring& group) {
  static std::map<std::wstring, PristineCopy> copies;
  PristineCopy& copy = copies[workspace.path() + L"|" + name + L"|" + group];
  if (copy.root.empty()) {
    copy.root = workspace.copyExample(name + L"_" + group, group);
    copy.files = treeContents(copy.root, &copy.folders);
    const std::filesystem::path base(plat::toUtf8(copy.root));
    for (const auto& entry : copy.files) copy.stamps[entry.first] = stampOf(base / entry.first);
  }
  return copy;
}

// Brings the folder of `copy` back to the copy: files that differ or are
// missing are written again, files and folders it did not have are removed.
inline void restore(const PristineCopy& copy) {
  std::set<std::string> folders;
  const auto files = treeContents(copy.root, &folders);
  for (const auto& entry : files)
    if (!copy.files.count(entry.first)) plat::removeFile(copy.root + L"/" + plat::fromUtf8(entry.first));
  // Deepest first: a folder's own folders go before it.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (!copy.folders.count(*it)) plat::removeTree(copy.root + L"/" + plat::fromUtf8(*it));
  for (const std::string& folder : copy.folders)
    if (!folders.count(folder)) plat::createDirectories(copy.root + L"/" + plat::fromUtf8(folder));
  for (const auto& [name, bytes] : copy.files) {
    const auto it = files.find(name);
    if (it == files.end() || it->second != bytes)
      if (!plat::writeFileAtomic(copy.root + L"/" + plat::fromUtf8(name), bytes)) std::abort();
  }
}

// The example solution, its files' group alone, with each of the files named
// relative to its folder replaced by `bytes`, then opened and closed without
// writing. The copy is made once: an open never writes, so the copy stays as
// it was apart from the damaged files.
inline void openExampleWith(const Workspace& workspace, std::initializer_list<std::wstring_view> relatives,
                            std::string_view bytes) {
  PristineCopy& copy = pristineCopy(workspace, L"demo", groupOf(*relatives.begin()));
  std::set<std::string> damaged;
  for (std::wstring_view relative : relatives) {
    plat::writeFileAtomic(copy.root + L"/" + std::wstring(relative), bytes);
    damaged.insert(plat::toUtf8(std::wstring(relative)));
  }
  CXSolutionRoot* solution = Solution_create();
  Solution_open(solution, copy.root + L"/demo.xml");
  Solution_close(&solution);
  // The folder must hold what it held, byte for byte. A file the open did
  // not touch keeps its stamp, so only the damaged files and files whose
  // stamp moved are read.
  bool wrote = false;
  std::set<std::string> seen;
  const std::filesystem::path base(plat::toUtf8(copy.root));
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().lexically_relative(base).string();
    seen.insert(name);
    const bool isDamaged = damaged.count(name) != 0;
    if (!isDamaged && !copy.files.count(name)) {
      std::fprintf(stderr, "open created %s\n", name.c_str());
      wrote = true;
      continue;
    }
    const FileStamp stamp = isDamaged ? FileStamp{} : stampOf(it->path());
    if (!isDamaged && stamp == copy.stamps[name]) continue;
    std::string now;
    plat::readFile(plat::fromUtf8(it->path().string()), now);
    if (now != (isDamaged ? std::string(bytes) : copy.files[name])) {
      std::fprintf(stderr, "open changed %s\n", name.c_str());
      wrote = true;
    } else if (!isDamaged) {
      copy.stamps[name] = stamp;  // the same bytes written again
    }
  }
  for (const auto& entry : copy.files)
    if (!seen.count(entry.first)) {
      std::fprintf(stderr, "open removed %s\n", entry.first.c_str());
      wrote = true;
    }
  if (wrote) std::abort();
}
// One file. The list is spelled out: a braced `{relative}` of a std::wstring
// parameter would pick this overload again (endless recursion, which clang
// compiles away, so the harness aborted on its first input).
inline void openExampleWith(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  openExampleWith(workspace, std::initializer_list<std::wstring_view>{relative}, bytes);
}

// The example solution (the file's group, as copied) with one file replaced
// by `bytes`, opened and saved (Save All), then reopened and saved again: the
// second save must write what the first wrote, byte for byte, so a save keeps
// what the load kept and nothing drifts from save to save. The group is
// brought back to the copy kept in memory before each input.
inline void openSaveAndSaveAgain(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  const PristineCopy& copy = pristineCopy(workspace, L"saved", groupOf(relative));
  restore(copy);
  const std::wstring& root = copy.root;
  plat::writeFileAtomic(root + L"/" + std::wstring(relative), bytes);
  auto openAndSave = [&]() {
    CXSolutionRoot* solution = Solution_create();
    if (Solution_open(solution, root + L"/demo.xml") == VKT_SUCCESS) Solution_saveAll(solution);
    Solution_close(&solution);
    return treeContents(root);
  };
  const auto first = openAndSave();
  const auto second = openAndSave();
  if (first == second) return;
  for (const auto& [name, content] : first) {
    const auto it = second.find(name);
    if (it == second.end() || it->second != content) std::fprintf(stderr, "second save changed %s\n", name.c_str());
  }
  for (const auto& entry : second)
    if (!first.count(entry.first)) std::fprintf(stderr, "second save created %s\n", entry.first.c_str());
  std::abort();
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vkt_fuzz
