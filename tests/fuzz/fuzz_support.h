// Shared pieces of the model harnesses: a temporary folder that is also the
// program folder (so nothing is read from or written beside the real
// program), the user-interface messages swallowed, and a copy of the example
// solution to damage one file of.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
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
  // With `damaged` files named too (relative to the solution's folder), the
  // group's projects list only the categories that hold one of them: the
  // other categories load the same files for every input, so they cost time
  // and find nothing (no category reads another's files while it loads).
  // A file that lies in no category keeps every category.
  std::wstring copyExample(std::wstring_view name = L"demo", std::wstring_view group = {},
                           const std::vector<std::string>& damaged = {}) const {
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
    if (!damaged.empty()) keepCategoriesHolding(fs::path(plat::toUtf8(to)), damaged);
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

  // Each category of a project file is one line:
  // <category type="T">REL</category>, REL relative to the project's folder
  // with backslashes. A category REL holds REL.xml, the files below REL and
  // those below the folder named after its type beside REL (Themes.xml keeps
  // its items in theme/).
  static void keepCategoriesHolding(const std::filesystem::path& root, const std::vector<std::string>& damaged) {
    namespace fs = std::filesystem;
    struct Line {
      fs::path project;
      std::size_t at, size;
      bool holds;
    };
    std::map<fs::path, std::string> projects;
    std::vector<Line> lines;
    bool anyHolds = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
      std::string text;
      if (!plat::readFile(plat::fromUtf8(entry.path().string()), text)) std::abort();
      if (text.find("<xproject>") == std::string::npos) continue;
      const fs::path folder = entry.path().parent_path().lexically_relative(root);
      for (std::size_t at = 0; (at = text.find("<category type=\"", at)) != std::string::npos;) {
        const std::size_t typeAt = at + 16, typeEnd = text.find('"', typeAt);
        const std::size_t relAt = text.find('>', typeEnd) + 1, close = text.find("</category>", relAt);
        if (typeEnd == std::string::npos || close == std::string::npos) std::abort();
        std::string relative = text.substr(relAt, close - relAt);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const fs::path category = (folder / relative).lexically_normal();
        const std::string base = category.generic_string();
        const std::string beside = (category.parent_path() / text.substr(typeAt, typeEnd - typeAt)).generic_string();
        bool holds = false;
        for (const std::string& file : damaged)
          holds = holds || file == base + ".xml" || file.rfind(base + "/", 0) == 0 || file.rfind(beside + "/", 0) == 0;
        anyHolds = anyHolds || holds;
        const std::size_t lineAt = text.rfind('\n', at) + 1;  // npos + 1 is 0
        const std::size_t lineEnd = std::min(text.find('\n', close), text.size() - 1) + 1;
        lines.push_back({entry.path(), lineAt, lineEnd - lineAt, holds});
        at = close;
      }
      projects[entry.path()] = std::move(text);
    }
    if (!anyHolds) return;
    // From the end, so the positions of the lines before stay right.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (!it->holds) projects[it->project].erase(it->at, it->size);
    for (const auto& [file, text] : projects)
      if (!plat::writeFileAtomic(plat::fromUtf8(file.string()), text)) std::abort();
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
    if (it == after.end())
      std::fprintf(stderr, "open removed %s\n", name.c_str());
    else if (it->second != bytes)
      std::fprintf(stderr, "open changed %s\n", name.c_str());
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
inline FileStamp stampFrom(const struct stat& status) {
  FileStamp stamp;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  stamp.changed = std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec;
  return stamp;
}
inline FileStamp stampOf(const std::string& file) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) return FileStamp{};
  return stampFrom(status);
}

// The regular files (relative path -> stamp) and folders below a folder, from
// one walk that reads no file.
struct Listing {
  std::map<std::string, FileStamp> files;
  std::set<std::string> folders;
};
inline void listFolder(const std::string& root, const std::string& relative, Listing& listing) {
  DIR* folder = ::opendir(relative.empty() ? root.c_str() : (root + "/" + relative).c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view leaf = entry->d_name;
    if (leaf == "." || leaf == "..") continue;
    struct stat status {};
    if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    std::string name = relative.empty() ? std::string(leaf) : relative + "/" + std::string(leaf);
    if (S_ISDIR(status.st_mode)) {
      listFolder(root, name, listing);
      listing.folders.insert(std::move(name));
    } else if (S_ISREG(status.st_mode)) {
      listing.files.emplace(std::move(name), stampFrom(status));
    }
  }
  ::closedir(folder);
}
// The wall clock in nanoseconds, the clock file times are taken from.
inline std::int64_t wallNanoseconds() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}
// File times advance in steps of the kernel's clock tick, so a same-size
// write within the step in which a stamp was read can leave the stamp as it
// was: a stamp is trusted only once the file's last change lies a second
// before it was read.
inline bool stampSettled(const FileStamp& stamp, std::int64_t taken) {
  return stamp.changed + 1000000000 < taken && stamp.modified + 1000000000 < taken;
}
inline Listing listTree(const std::string& root) {
  Listing listing;
  listFolder(root, {}, listing);
  return listing;
}

// A copy of the example's group: the files and folders as copied, kept in
// memory, and what each file of the folder held when the harness last saw
// it, with its stamp then. A file whose stamp has not moved since holds what
// it held, so an input's run reads only the files that were written and
// writes back only what differs.
struct ExampleCopy {
  std::wstring root;
  std::string rootPath;  // the same, narrow
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  struct Seen {
    FileStamp stamp;
    std::string bytes;
    std::int64_t taken = 0;  // when the stamp was read (nanoseconds, wall clock)
  };
  std::map<std::string, Seen> seen;
  // The walk that ended the last input, and when it began: nothing writes
  // the folder between two inputs, so the next restore starts from it
  // instead of walking the folder again.
  std::optional<Listing> last;
  std::int64_t lastTaken = 0;
  std::string pathOf(const std::string& relative) const { return rootPath + "/" + relative; }
};

// The copy of the group of the `damaged` files (each relative to the
// example's folder), with only their categories listed, made on the first
// call for that workspace and those files (the replay program runs every
// harness in one process, with one workspace each).
inline ExampleCopy& exampleCopy(const Workspace& workspace, std::initializer_list<std::wstring_view> damaged) {
  static std::map<std::wstring, ExampleCopy> copies;
  const std::wstring group = groupOf(*damaged.begin());
  std::wstring key = workspace.path();
  std::vector<std::string> files;
  for (std::wstring_view file : damaged) {
    key += L"|" + std::wstring(file);
    files.push_back(plat::toUtf8(std::wstring(file)));
  }
  ExampleCopy& copy = copies[key];
  if (copy.root.empty()) {
    copy.root = workspace.copyExample(L"demo_" + std::to_wstring(copies.size()) + L"_" + group, group, files);
    copy.rootPath = plat::toUtf8(copy.root);
    const std::int64_t taken = wallNanoseconds();
    Listing listing = listTree(copy.rootPath);
    copy.folders = std::move(listing.folders);
    for (const auto& [name, stamp] : listing.files) {
      std::string bytes;
      if (!plat::readFile(plat::fromUtf8(copy.pathOf(name)), bytes)) std::abort();
      copy.files[name] = bytes;
      copy.seen[name] = {stamp, std::move(bytes), taken};
    }
  }
  return copy;
}

// Brings the copy's folder back to the copy, with the files named in
// `replaced` (relative path -> bytes) holding those bytes instead: files and
// folders the copy did not have are removed, missing folders made again, and
// a file is written only when it may hold other bytes than it should.
inline void restore(ExampleCopy& copy, const std::map<std::string, std::string_view>& replaced) {
  std::int64_t taken = copy.lastTaken;
  Listing now;
  if (copy.last) {
    now = std::move(*copy.last);
    copy.last.reset();
  } else {
    taken = wallNanoseconds();
    now = listTree(copy.rootPath);
  }
  for (const auto& entry : now.files)
    if (!copy.files.count(entry.first) && !replaced.count(entry.first)) {
      plat::removeFile(plat::fromUtf8(copy.pathOf(entry.first)));
      copy.seen.erase(entry.first);
    }
  // Deepest first: a folder's own folders go before it. A removed folder may
  // have held a file to bring back, so the folder is listed again after it.
  bool removedFolder = false;
  for (auto it = now.folders.rbegin(); it != now.folders.rend(); ++it)
    if (!copy.folders.count(*it)) {
      plat::removeTree(plat::fromUtf8(copy.pathOf(*it)));
      removedFolder = true;
    }
  if (removedFolder) now = listTree(copy.rootPath);
  for (const std::string& folder : copy.folders)
    if (!now.folders.count(folder)) plat::createDirectories(plat::fromUtf8(copy.pathOf(folder)));
  auto bringBack = [&](const std::string& name, std::string_view bytes) {
    const auto listed = now.files.find(name);
    const auto seen = copy.seen.find(name);
    const std::string path = copy.pathOf(name);
    if (listed != now.files.end() && seen != copy.seen.end() && listed->second == seen->second.stamp) {
      if (stampSettled(listed->second, seen->second.taken)) {
        if (seen->second.bytes == bytes) return;
      } else {
        // A stamp too young to trust is checked by reading the file, not by
        // writing it again: a write would make the stamp young once more, and
        // every file the harness or a save wrote would then be written back
        // before every input, for ever.
        std::string held;
        if (plat::readFile(plat::fromUtf8(path), held) && held == bytes) {
          seen->second = {listed->second, std::move(held), taken};
          return;
        }
      }
    }
    if (!plat::writeFileAtomic(plat::fromUtf8(path), bytes)) std::abort();
    copy.seen[name] = {stampOf(path), std::string(bytes), wallNanoseconds()};
  };
  for (const auto& [name, bytes] : copy.files) {
    const auto it = replaced.find(name);
    bringBack(name, it == replaced.end() ? std::string_view(bytes) : it->second);
  }
  for (const auto& [name, bytes] : replaced)
    if (!copy.files.count(name)) bringBack(name, bytes);
}

// Walks the copy's folder again after `what` ran and reads only the files
// whose stamp moved; answers whether any file was created, removed or holds
// other bytes than before (each named on standard error as "<what> created
// <file>" unless `what` is null), and remembers what the folder now holds.
inline bool changedSinceSeen(ExampleCopy& copy, const char* what) {
  const std::int64_t taken = wallNanoseconds();
  Listing now = listTree(copy.rootPath);
  bool changed = false;
  for (auto it = copy.seen.begin(); it != copy.seen.end();) {
    if (now.files.count(it->first)) {
      ++it;
      continue;
    }
    if (what) std::fprintf(stderr, "%s removed %s\n", what, it->first.c_str());
    changed = true;
    it = copy.seen.erase(it);
  }
  for (const auto& [name, stamp] : now.files) {
    const auto seen = copy.seen.find(name);
    if (seen != copy.seen.end() && seen->second.stamp == stamp && stampSettled(stamp, seen->second.taken)) continue;
    std::string bytes;
    plat::readFile(plat::fromUtf8(copy.pathOf(name)), bytes);
    if (seen == copy.seen.end()) {
      if (what) std::fprintf(stderr, "%s created %s\n", what, name.c_str());
      changed = true;
      copy.seen[name] = {stamp, std::move(bytes), taken};
      continue;
    }
    // The same bytes written again are no change.
    if (seen->second.bytes != bytes) {
      if (what) std::fprintf(stderr, "%s changed %s\n", what, name.c_str());
      changed = true;
      seen->second.bytes = std::move(bytes);
    }
    seen->second.stamp = stamp;
    seen->second.taken = taken;
  }
  copy.last = std::move(now);
  copy.lastTaken = taken;
  return changed;
}

// The files named relative to the copy's folder, as the copy keeps them.
inline std::map<std::string, std::string_view> replacedBy(std::initializer_list<std::wstring_view> relatives,
                                                          std::string_view bytes) {
  std::map<std::string, std::string_view> replaced;
  for (std::wstring_view relative : relatives) replaced[plat::toUtf8(std::wstring(relative))] = bytes;
  return replaced;
}

// The example solution, its files' group and categories alone, with each of the files named
// relative to its folder replaced by `bytes`, then opened and closed: the
// folder must hold what it held, byte for byte (a load never writes,
// whatever it read). The copy is made once and brought back before each
// input.
inline void openExampleWith(const Workspace& workspace, std::initializer_list<std::wstring_view> relatives,
                            std::string_view bytes) {
  ExampleCopy& copy = exampleCopy(workspace, relatives);
  restore(copy, replacedBy(relatives, bytes));
  CXSolutionRoot* solution = Solution_create();
  Solution_open(solution, copy.root + L"/demo.xml");
  Solution_close(&solution);
  if (changedSinceSeen(copy, "open")) std::abort();
}
// One file. The list is spelled out: a braced `{relative}` of a std::wstring
// parameter would pick this overload again (endless recursion, which clang
// compiles away, so the harness aborted on its first input).
inline void openExampleWith(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  openExampleWith(workspace, std::initializer_list<std::wstring_view>{relative}, bytes);
}

// The example solution (the file's group and category, as copied) with one file replaced
// by `bytes`, opened: the open must not write, whatever it read. Then saved
// (Save All), closed, reopened and saved again: the second save must write
// what the first wrote, byte for byte, so a save keeps what the load kept and
// nothing drifts from save to save. The group is brought back to the copy
// before each input; only the files a save wrote are read again.
inline void openSaveAndSaveAgain(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  ExampleCopy& copy = exampleCopy(workspace, {relative});
  restore(copy, replacedBy({relative}, bytes));
  const std::wstring solutionFile = copy.root + L"/demo.xml";
  CXSolutionRoot* solution = Solution_create();
  const VKT_RESULT opened = Solution_open(solution, solutionFile);
  if (changedSinceSeen(copy, "open")) std::abort();
  if (opened == VKT_SUCCESS) Solution_saveAll(solution);
  Solution_close(&solution);
  changedSinceSeen(copy, nullptr);  // what the first save wrote is remembered
  solution = Solution_create();
  if (Solution_open(solution, solutionFile) == VKT_SUCCESS) Solution_saveAll(solution);
  Solution_close(&solution);
  if (changedSinceSeen(copy, "second save")) std::abort();
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The entries of a text archive: each begins with a line "@@ <name>" (a CR
// before its LF dropped) and holds the bytes up to the next such line; what
// comes before the first is no entry. `visit(name, bytes)` answers whether
// the entry counts; the walk ends after `most` entries that counted.
template <class Visit>
void forEachArchiveEntry(std::string_view input, std::size_t most, Visit&& visit) {
  std::size_t counted = 0;
  std::size_t at = input.rfind("@@ ", 0) == 0 ? 0 : input.find("\n@@ ");
  if (at != std::string_view::npos && at != 0) ++at;
  while (at != std::string_view::npos && counted < most) {
    const std::size_t nameEnd = std::min(input.find('\n', at), input.size());
    std::string_view name = input.substr(at + 3, nameEnd - at - 3);
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    const std::size_t bodyStart = std::min(nameEnd + 1, input.size());
    const std::size_t next = input.find("\n@@ ", bodyStart == 0 ? 0 : bodyStart - 1);
    const std::size_t bodyEnd = next == std::string_view::npos ? input.size() : next + 1;
    if (visit(name, input.substr(bodyStart, bodyEnd - bodyStart))) ++counted;
    at = next == std::string_view::npos ? next : next + 1;
  }
}

}  // namespace vkt_fuzz
