// Files and folders the way the system expects them on Linux: both separators
// on input, case-insensitive lookup of existing entries, atomic writes, the
// program folder and the desktop trash.
#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/child_activity.h"
#include "platform/text.h"
#include "platform/workers.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

std::mutex g_mutex;  // guards the override and the test hooks
std::wstring g_programDirOverride;
std::function<bool(std::wstring_view)> g_writeFault;
std::function<void(std::wstring_view)> g_beforeLanding;
std::function<void(std::wstring_view)> g_claimMade;
LandingRefusals g_landingRefusals;

fs::path toFsPath(std::wstring_view path) { return fs::path(narrowPath(path)); }
std::wstring fromFsPath(const fs::path& p) { return widePath(p.native()); }

// True when something (even a dangling link) has this exact name.
bool entryExists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}
// The same for a path text, without a std::filesystem path made of it.
bool entryExists(std::wstring_view path) {
  struct stat st {};
  return ::lstat(narrowPath(path).c_str(), &st) == 0;
}

std::vector<std::wstring> splitComponents(std::wstring_view native) {
  std::vector<std::wstring> parts;
  std::size_t i = 0;
  while (i <= native.size()) {
    std::size_t j = native.find(L'/', i);
    if (j == std::wstring_view::npos) j = native.size();
    if (j > i) {
      std::wstring part(native.substr(i, j - i));
      if (part != L".") parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  return parts;
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty()) return name;
  if (folder.back() == L'/') return folder + name;
  return folder + L"/" + name;
}

// ----- folder listings kept by a FolderListingScope -----

// A folder as the file system knows it, and when it last changed.
struct FolderKey {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FolderKey&) const = default;
};
struct FolderKeyHash {
  std::size_t operator()(const FolderKey& key) const {
    return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(key.ino) * 1000003u ^ static_cast<std::uint64_t>(key.dev));
  }
};
struct FolderStamp {
  std::int64_t modified = 0, changed = 0;
  bool operator==(const FolderStamp&) const = default;
};

// A folder's entries by their case-folded name, each with its names in name
// order (the first is the one a look-up answers).
struct KeptListing {
  FolderStamp stamp;
  std::unordered_map<std::wstring, std::set<std::wstring>> names;
};

struct KeptListings {
  std::uint64_t childGeneration = 0;
  std::unordered_map<FolderKey, KeptListing, FolderKeyHash> folders;
};

thread_local KeptListings* t_listings = nullptr;

// What a thread keeps about folders (`Kept`: a childGeneration and the
// folders), as far as it may be trusted now: nothing while a child runs,
// nothing kept before a child started or ended.
template <class Kept>
Kept* usableNow(Kept* kept) {
  if (kept == nullptr || detail::childrenRunning() > 0) return nullptr;
  const std::uint64_t generation = detail::childGeneration();
  if (kept->childGeneration != generation) {
    kept->folders.clear();
    kept->childGeneration = generation;
  }
  return kept;
}

// The listings of this thread that may be trusted now (none without a scope).
KeptListings* usableListings() { return usableNow(t_listings); }

bool folderState(const fs::path& folder, FolderKey& key, FolderStamp& stamp) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  key = {st.st_dev, st.st_ino};
  stamp = {st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
  return true;
}

// The entry named `name` of `folder` appeared (or is written anew) or is
// gone: a kept listing of the folder follows, stamped as the folder is now.
void noteEntry(const fs::path& folder, const std::wstring& name, bool present) {
  KeptListings* kept = usableListings();
  if (kept == nullptr || name.empty()) return;
  FolderKey key;
  FolderStamp stamp;
  if (!folderState(folder, key, stamp)) return;
  auto it = kept->folders.find(key);
  if (it == kept->folders.end()) return;
  const std::wstring folded = foldCase(name);
  if (present) {
    it->second.names[folded].insert(name);
  } else if (auto same = it->second.names.find(folded); same != it->second.names.end()) {
    same->second.erase(name);
    if (same->second.empty()) it->second.names.erase(same);
  }
  it->second.stamp = stamp;
}
void noteEntry(const fs::path& path, bool present) {
  noteEntry(path.parent_path(), fromFsPath(path.filename()), present);
}

}  // namespace

// What a write boundary's outermost scope keeps: each folder of a judged
// path (as the path spelled it) with where it led, when it existed whole.
// Nothing kept is trusted while a child process runs or once one ran.
struct detail::ResolvedFolders {
  std::uint64_t childGeneration = 0;
  std::unordered_map<std::wstring, std::wstring> folders;
};

namespace {

using detail::ResolvedFolders;

thread_local ResolvedFolders* t_resolvedFolders = nullptr;

ResolvedFolders* usableResolvedFolders() { return usableNow(t_resolvedFolders); }

// A folder of this thread was removed or renamed: a kept folder may now
// lead elsewhere.
void forgetResolvedFolders() {
  if (t_resolvedFolders != nullptr) t_resolvedFolders->folders.clear();
}

// Folders went away (and their numbers may come back for others): nothing
// kept is trusted.
void forgetListings() {
  if (t_listings != nullptr) t_listings->folders.clear();
  forgetResolvedFolders();
}

// The entry of `folder` named `part` without regard to case: the first match
// in name order, so the answer does not depend on the order the folder
// happens to list its entries in.
std::optional<std::wstring> findNoCase(const std::wstring& folder, const std::wstring& part) {
  const fs::path listed = toFsPath(folder.empty() ? L"." : folder);
  std::error_code ec;
  if (KeptListings* kept = usableListings()) {
    FolderKey key;
    FolderStamp stamp;
    if (folderState(listed, key, stamp)) {
      auto [it, fresh] = kept->folders.try_emplace(key);
      KeptListing& listing = it->second;
      if (fresh || listing.stamp != stamp) {
        listing.stamp = stamp;
        listing.names.clear();
        for (fs::directory_iterator entry(listed, ec), end; !ec && entry != end; entry.increment(ec)) {
          std::wstring name = fromFsPath(entry->path().filename());
          listing.names[foldCase(name)].insert(std::move(name));
        }
      }
      const auto found = listing.names.find(foldCase(part));
      if (found == listing.names.end()) return std::nullopt;
      return *found->second.begin();
    }
  }
  std::optional<std::wstring> best;
  for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
    std::wstring name = fromFsPath(it->path().filename());
    if (equalsNoCase(name, part) && (!best || name < *best)) best = name;
  }
  return best;
}

// Resolves the longest leading part of `path` that exists (matching case-
// insensitively where the exact name is missing). `rest` receives the
// components that could not be found, in order. `knownMissing`: the caller
// has just found nothing at `path` as spelled, so where the walk reaches the
// last component as spelled it is not looked for again (unless the path
// ends in a separator or ".", which a look-up of the joined parts would
// not ask for in the same way).
std::wstring resolvePrefix(std::wstring_view path, std::vector<std::wstring>& rest, bool knownMissing = false) {
  std::wstring native = toNativeSeparators(path);
  if (native.empty() || native.back() == L'/' || native == L"." ||
      (native.size() >= 2 && native.compare(native.size() - 2, 2, L"/.") == 0))
    knownMissing = false;
  rest.clear();
  std::wstring current = (!native.empty() && native.front() == L'/') ? L"/" : L"";
  std::vector<std::wstring> parts = splitComponents(native);
  std::size_t k = 0;
  // The longest leading part that exists as spelled is what the walk below
  // would find (the exact name comes first at every step): found from the
  // end, it costs one look-up where the folder exists (a new file's folder,
  // say) instead of one per component. A ".." is walked as it stands.
  if (std::find(parts.begin(), parts.end(), L"..") == parts.end()) {
    std::vector<std::size_t> ends;  // where each leading part ends in `walked`
    std::wstring walked = current;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      walked = joinPath(walked, parts[i]);
      ends.push_back(walked.size());
    }
    for (std::size_t n = ends.size(); n > 0; --n) {
      const std::wstring_view prefix = std::wstring_view(walked).substr(0, ends[n - 1]);
      if (entryExists(prefix)) {
        current = prefix;
        k = n;
        break;
      }
    }
  }
  bool spelled = true;  // `current` is the path's own leading part as spelled
  for (; k < parts.size(); ++k) {
    const std::wstring& part = parts[k];
    std::wstring exact = joinPath(current, part);
    const bool wholePathAsSpelled = spelled && knownMissing && k + 1 == parts.size();
    if (part == L".." || (!wholePathAsSpelled && entryExists(std::wstring_view(exact)))) {
      current = std::move(exact);
      continue;
    }
    const std::optional<std::wstring> best = findNoCase(current, part);
    if (!best) break;
    spelled = spelled && *best == part;
    current = joinPath(current, *best);
  }
  for (; k < parts.size(); ++k) rest.push_back(parts[k]);
  return current;
}

bool faultHit(std::wstring_view given, std::wstring_view resolved) {
  std::function<bool(std::wstring_view)> hook;
  {
    std::lock_guard lock(g_mutex);
    hook = g_writeFault;
  }
  if (!hook) return false;
  return hook(toNativeSeparators(given)) || hook(resolved);
}

bool isReadOnlyFile(const fs::path& p) {
  std::error_code ec;
  fs::file_status st = fs::status(p, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// A write, remove or rename of this path must fail: the injected fault, or a
// read-only file (Windows refuses to overwrite or delete those; root would not).
bool writeBlocked(std::wstring_view given, const std::wstring& resolved) {
  return faultHit(given, resolved) || isReadOnlyFile(toFsPath(resolved));
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The test hook that runs between a temporary file's flush and its rename.
void beforeLanding(const fs::path& target) {
  std::function<void(std::wstring_view)> hook;
  {
    std::lock_guard lock(g_mutex);
    hook = g_beforeLanding;
  }
  if (hook) hook(fromFsPath(target));
}

void claimMade(const char* target) {
  std::function<void(std::wstring_view)> hook;
  {
    std::lock_guard lock(g_mutex);
    hook = g_claimMade;
  }
  if (hook) hook(widePath(target));
}

// Copies what `in` holds from where it stands to its end onto `out`.
bool copyBytes(int in, int out) {
  char piece[65536];
  for (;;) {
    const ssize_t n = ::read(in, piece, sizeof piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!writeAll(out, std::string_view(piece, static_cast<std::size_t>(n)))) return false;
  }
}

// What the file system is taken to refuse of the landing's roads: none,
// but where a test stands in for a file system that refuses them.
LandingRefusals landingRefusals() {
  std::lock_guard lock(g_mutex);
  return g_landingRefusals;
}

// Why a change of `target` failed, for the line that reports it: what lies
// there when that is no file to be written, else the system's error text.
std::wstring failureReason(const fs::path& target, int error) {
  struct stat st {};
  if (error == EEXIST) return L"Something of its name exists already and is not overwritten.";
  if (::lstat(target.c_str(), &st) == 0) {
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(target.c_str(), &st) != 0) return L"It is a link that leads nowhere.";
    if (S_ISDIR(st.st_mode)) return link ? L"It is a link to a folder." : L"It is a folder.";
    if (S_ISFIFO(st.st_mode)) return L"It is a fifo, not a regular file.";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return L"It is a device, not a regular file.";
    if (S_ISSOCK(st.st_mode)) return L"It is a socket, not a regular file.";
  }
  if (error != 0) return fromNarrow(std::strerror(error)) + L".";
  return L"It cannot be written.";
}

// Whether a failed call says the file system does not take that kind of
// call at all (rather than refusing this name).
bool notTaken(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }
bool linksNotTaken(int error) { return notTaken(error) || error == EPERM; }

bool sameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a file claim holds: a mark that names the very file it is written
// in (its device and inode), of one length. A file holds it only where the
// landing made it and wrote it, so a claim left by a landing that never
// finished (the program was killed between the claim and the rename) is
// told from every other file: one another program made, copied or wrote
// holds another text, or stands at another inode.
std::string claimMark(const struct stat& claim) {
  char mark[80];
  const int length =
      std::snprintf(mark, sizeof mark, "vkt landing claim: device %020llu inode %020llu\n",
                    static_cast<unsigned long long>(claim.st_dev), static_cast<unsigned long long>(claim.st_ino));
  return std::string(mark, static_cast<std::size_t>(length));
}
const std::size_t kClaimMarkSize = [] {
  struct stat none {};
  return claimMark(none).size();
}();

// Whether what lstat told of an entry may be a file claim: a regular file
// (not a link) of the mark's size.
bool mayBeClaim(const struct stat& st) {
  return S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) == kClaimMarkSize;
}

// Whether the regular file `path` (not a link) holds `bytes` and nothing
// else, `named` being what lstat told of it.
bool holdsOnly(const char* path, const struct stat& named, std::string_view bytes) {
  if (!S_ISREG(named.st_mode) || static_cast<std::size_t>(named.st_size) != bytes.size()) return false;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  std::string held(bytes.size() + 1, '\0');
  const ssize_t got = ::read(fd, held.data(), held.size());
  struct stat opened {};
  const bool same = ::fstat(fd, &opened) == 0 && sameEntry(opened, named);
  ::close(fd);
  return same && got == static_cast<ssize_t>(bytes.size()) && held.compare(0, bytes.size(), bytes) == 0;
}

// Whether `path` is a file claim a landing left: a regular file (not a
// link) that holds the mark of its own device and inode, nothing else.
bool leftoverClaim(const char* path) {
  struct stat named {};
  return ::lstat(path, &named) == 0 && mayBeClaim(named) && holdsOnly(path, named, claimMark(named));
}

// Whether the claim `claim` a landing made at `path` is still there as it
// made it: the same entry, of its kind, a file holding its mark (or nothing,
// where the mark could not be written). Another program's file that got the
// inode number of a claim it removed holds other bytes.
bool stillTheClaim(const char* path, const struct stat& claim, bool folder, bool marked) {
  struct stat there {};
  if (::lstat(path, &there) != 0 || !sameEntry(there, claim)) return false;
  if (folder) return S_ISDIR(there.st_mode);
  return holdsOnly(path, there, marked ? std::string_view(claimMark(claim)) : std::string_view());
}

// Removes the claim a landing left at `path`, only while it is that claim;
// errno is kept either way. True when it went.
bool removeLeftoverClaim(const char* path) {
  const int error = errno;
  const bool removed = leftoverClaim(path) && ::unlink(path) == 0;
  errno = error;
  return removed;
}

// The landing's third road, for a file system that takes neither rename
// flags nor hard links (some FUSE mounts): the name is claimed with a new
// file (a new empty folder, for a folder), made only where nothing is
// (O_EXCL and mkdir decide in one step), and `from` is renamed over the
// claim, which it alone replaces. A file claim holds its mark (claimMark),
// so a claim a killed landing left is known for one later. A claim that is
// no longer the one made (another program put its own there) is left and
// the landing refused; a claim that cannot be finished is removed.
bool landOverClaim(const char* from, const char* to, const LandingRefusals& refused) {
  struct stat source {};
  if (::lstat(from, &source) != 0) return false;
  if (refused.claims) {
    errno = EPERM;
    return false;
  }
  const bool folder = S_ISDIR(source.st_mode);
  struct stat claim {};
  bool marked = false;
  if (folder) {
    if (::mkdir(to, 0700) != 0 || ::lstat(to, &claim) != 0) return false;
  } else {
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool stated = ::fstat(fd, &claim) == 0;
    // The mark, where it can be written (an unmarked claim serves as well).
    marked = stated && writeAll(fd, claimMark(claim));
    ::close(fd);
    if (!stated) {
      const int error = errno;
      ::unlink(to);  // just made, and not told from another: nothing else can be there
      errno = error;
      return false;
    }
  }
  claimMade(to);
  const bool ours = stillTheClaim(to, claim, folder, marked);
  if (ours && ::rename(from, to) == 0) return true;
  const int error = ours ? errno : EEXIST;
  if (stillTheClaim(to, claim, folder, marked)) {
    if (folder)
      ::rmdir(to);
    else
      ::unlink(to);
  }
  errno = error;
  return false;
}

// One try of landWhereNothingIs.
bool landOnce(const char* from, const char* to, const LandingRefusals& refused) {
  if (refused.renameFlags)
    errno = EINVAL;  // what the kernel says for a flag the file system does not take
  else if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
    return true;
  if (!notTaken(errno)) return false;
  if (refused.links)
    errno = EPERM;  // what such a file system says for a link
  else if (::link(from, to) == 0) {
    if (::unlink(from) != 0) {
      const int error = errno;
      ::unlink(to);  // the link just made: `from` stays the only name
      errno = error;
      return false;
    }
    return true;
  }
  if (!linksNotTaken(errno)) return false;
  return landOverClaim(from, to, refused);
}

// Renames `from` to `to` only where nothing of that name is, the kernel
// deciding in the same step: renameat2 with RENAME_NOREPLACE; where the file
// system refuses that, a hard link (which never replaces either), then the
// unlink of `from`; where it refuses links too, a claim of the name
// (landOverClaim). A claim a killed landing left there counts as nothing:
// it goes, and the landing is tried again. errno is EEXIST when something
// was there, else why the landing failed.
bool landWhereNothingIs(const char* from, const char* to, const LandingRefusals& refused) {
  if (landOnce(from, to, refused)) return true;
  if (errno != EEXIST || !removeLeftoverClaim(to)) return false;
  return landOnce(from, to, refused);
}

// Puts the flushed temporary file `temp` in place as `target`: renamed over
// it, or, `whereNothingIs`, only where nothing of its name is; a temporary
// file that does not land is removed. `foundThere`: something was there;
// `error`: why it did not land.
bool landTemporary(const fs::path& temp, const fs::path& target, bool whereNothingIs, const LandingRefusals& refused,
                   bool& foundThere, int& error) {
  beforeLanding(target);
  const bool landed = whereNothingIs ? landWhereNothingIs(temp.c_str(), target.c_str(), refused)
                                     : ::rename(temp.c_str(), target.c_str()) == 0;
  error = landed ? 0 : errno;
  foundThere = !landed && whereNothingIs && error == EEXIST;
  if (!landed) ::unlink(temp.c_str());
  return landed;
}

void syncFolderNow(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// ----- folder flushes handed to a helper by a FolderFlushScope -----

// The folders waiting for their flush, each once: a folder is taken off the
// list before its flush starts, so a rename made while it runs queues the
// folder again and is covered by the next flush.
struct PendingFlushes {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> queue;
  std::set<std::string> queued;
  bool ending = false;
  std::thread helper;

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return ending || !queue.empty(); });
      if (queue.empty()) return;  // ending, and every folder flushed
      std::string folder = std::move(queue.front());
      queue.pop_front();
      queued.erase(folder);
      lock.unlock();
      syncFolderNow(folder);
      lock.lock();
    }
  }
  void add(std::string folder) {
    {
      std::lock_guard lock(mutex);
      if (!queued.insert(folder).second) return;
      queue.push_back(std::move(folder));
    }
    wake.notify_one();
  }
  void finish() {
    {
      std::lock_guard lock(mutex);
      ending = true;
    }
    wake.notify_one();
    helper.join();
  }
};

thread_local PendingFlushes* t_flushes = nullptr;

// The flush of a folder after a rename in it. Its answer was never asked
// for (the file itself is on disk before the rename), so it may as well be
// done by the scope's helper while this thread makes the next file.
void syncFolder(const fs::path& folder) {
  if (t_flushes != nullptr) {
    t_flushes->add(folder.native());
    return;
  }
  syncFolderNow(folder.native());
}

// Creates a new temporary file beside `target`; answers its descriptor and path.
int createTempBeside(const fs::path& target, fs::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Appended piece by piece: gcc 12 at -O3 takes a literal put before a
    // temporary string for an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp";
    name += std::to_string(::getpid());
    name += '_';
    name += std::to_string(counter++);
    name += '_';
    name += std::to_string(rd() % 100000);
    tempPath = folder.empty() ? fs::path(name) : folder / name;
    // 0666 under the umask: the mode a plain new file gets.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// A symbolic link at the name of a file that may not be written over (the
// resolved name) is named by the journal that refuses it, wherever it leads
// (a device, a file outside the solution): nothing is judged or written
// through it.
bool linkRefused(const std::wstring& resolved) {
  const std::string narrow = narrowPath(resolved);
  struct stat st {};
  return ::lstat(narrow.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !CreationJournal::mayReplace(narrow);
}

// The target a write goes to: a symbolic link is written through, not replaced.
fs::path writeTarget(const std::wstring& resolved) {
  fs::path p = toFsPath(resolved);
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(p, ec))) {
    fs::path real = fs::weakly_canonical(p, ec);
    if (!ec) return real;
  }
  return p;
}

std::string percentEncodePath(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share; empty when
// neither is an absolute path.
fs::path userDataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return fs::path(dataHome);
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return fs::path(home) / ".local" / "share";
  return {};
}

fs::path trashFolder() {
  const fs::path data = userDataHome();
  return data.empty() ? data : data / "Trash";
}

// Moves `p` into the home trash; false when the trash cannot take it.
bool trashEntry(const fs::path& p) {
  fs::path trash = trashFolder();
  if (trash.empty()) return false;
  std::error_code ec;
  fs::path files = trash / "files";
  fs::path info = trash / "info";
  fs::create_directories(files, ec);
  fs::create_directories(info, ec);
  if (!fs::is_directory(files, ec) || !fs::is_directory(info, ec)) return false;

  fs::path absolute = fs::absolute(p, ec);
  if (ec) return false;
  std::string base = absolute.filename().string();
  if (base.empty()) return false;

  char date[32] = {};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  std::string infoText = "[Trash Info]\nPath=" + percentEncodePath(absolute.lexically_normal().string()) +
                         "\nDeletionDate=" + date + "\n";

  for (int n = 1; n < 10000; ++n) {
    std::string name = n == 1 ? base : base + "." + std::to_string(n);
    fs::path infoFile = info / (name + ".trashinfo");
    fs::path target = files / name;
    if (entryExists(target)) continue;
    // The info file is created exclusively first: it reserves the name.
    int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool ok = writeAll(fd, infoText);
    ::close(fd);
    if (ok && !entryExists(target) && ::rename(absolute.c_str(), target.c_str()) == 0) return true;
    fs::remove(infoFile, ec);
    return false;  // another device, or no permission: no trash for this entry
  }
  return false;
}

}  // namespace

// --- path texts --------------------------------------------------------------

std::wstring toNativeSeparators(std::wstring_view path) {
  std::wstring out(path);
  std::replace(out.begin(), out.end(), L'\\', L'/');
  return out;
}

std::wstring toStoredSeparators(std::wstring_view path) {
  std::wstring out(path);
  std::replace(out.begin(), out.end(), L'/', L'\\');
  return out;
}

bool isAbsolutePath(std::wstring_view path) {
  if (path.empty()) return false;
  if (path[0] == L'/' || path[0] == L'\\') return true;
  if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) {
    wchar_t d = path[0];
    return (d >= L'A' && d <= L'Z') || (d >= L'a' && d <= L'z');
  }
  return false;
}

std::string narrowPath(std::wstring_view path) { return toUtf8(toNativeSeparators(path)); }

std::wstring widePath(std::string_view narrow) { return fromNarrow(narrow); }

std::optional<std::wstring> findExisting(std::wstring_view path) {
  if (path.empty()) return std::nullopt;
  std::wstring native = toNativeSeparators(path);
  // The exact name first: the common case costs one stat. A claim a killed
  // landing left is nothing there.
  struct stat st {};
  if (::lstat(narrowPath(native).c_str(), &st) == 0) {
    if (mayBeClaim(st) && leftoverClaim(narrowPath(native).c_str())) return std::nullopt;
    while (native.size() > 1 && native.back() == L'/') native.pop_back();
    return native;
  }
  std::vector<std::wstring> rest;
  std::wstring found = resolvePrefix(native, rest, true);
  if (!rest.empty() || found.empty() || leftoverClaim(narrowPath(found).c_str())) return std::nullopt;
  return found;
}

std::wstring resolvePath(std::wstring_view path) {
  if (path.empty()) return std::wstring();
  std::wstring native = toNativeSeparators(path);
  if (entryExists(std::wstring_view(native))) return native;
  // The existing folders matched case-insensitively, the missing rest as given,
  // so a new file lands in the folder that is really there.
  std::vector<std::wstring> rest;
  std::wstring found = resolvePrefix(native, rest, true);
  for (const std::wstring& part : rest) found = joinPath(found, part);
  if (found.empty()) return native;
  if (native.size() > 1 && native.back() == L'/' && found.back() != L'/') found += L'/';
  return found;
}

namespace {

// The kernel's own limit of links on one path before it answers ELOOP.
constexpr int kMaxLinks = 40;

// The target of a symbolic link as stored; nullopt when it cannot be read.
std::optional<std::string> readLinkText(const std::string& link, std::size_t sizeHint) {
  std::string buffer(sizeHint + 1 > 64 ? sizeHint + 1 : 64, '\0');
  while (buffer.size() <= 65536) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n <= 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
  return std::nullopt;
}

// A walk along a path as the kernel takes it: `at` is the existing place
// reached so far, without links ("/" at the start); `missing` the names
// after it that do not exist, with their own "." and ".." taken by name.
struct PathWalk {
  std::wstring at = L"/";
  std::vector<std::wstring> missing;
  int links = 0;

  std::wstring where() const {
    std::wstring out = at;
    for (const std::wstring& part : missing) out = joinPath(out, part);
    return out;
  }
  // Takes the names of `pending` (the next one at the back) in turn; false
  // when the links go round in a loop or one cannot be read.
  bool walk(std::vector<std::wstring>& pending) {
    while (!pending.empty()) {
      std::wstring part = std::move(pending.back());
      pending.pop_back();
      if (part == L"..") {
        // `at` holds no link, so its parent by name is its parent on disk.
        if (!missing.empty()) {
          missing.pop_back();
        } else {
          const std::size_t slash = at.rfind(L'/');
          at.resize(slash == 0 || slash == std::wstring::npos ? 1 : slash);
        }
        continue;
      }
      if (!missing.empty()) {
        missing.push_back(std::move(part));
        continue;
      }
      std::wstring next = joinPath(at, part);
      std::string narrow = narrowPath(next);
      struct stat st {};
      if (::lstat(narrow.c_str(), &st) != 0) {
        // A Windows-authored name: the existing entry of another case.
        const std::optional<std::wstring> best = findNoCase(at, part);
        if (best) {
          next = joinPath(at, *best);
          narrow = narrowPath(next);
        }
        if (!best || ::lstat(narrow.c_str(), &st) != 0) {
          missing.push_back(std::move(part));
          continue;
        }
      }
      if (S_ISLNK(st.st_mode)) {
        // Followed where it is met: what comes after it (a ".." too)
        // goes on from where the link leads.
        const std::optional<std::string> target = readLinkText(narrow, static_cast<std::size_t>(st.st_size));
        if (++links > kMaxLinks || !target) return false;
        if (target->front() == '/') at = L"/";
        std::vector<std::wstring> parts = splitComponents(widePath(*target));
        pending.insert(pending.end(), parts.rbegin(), parts.rend());
        continue;
      }
      at = std::move(next);
    }
    return true;
  }
};

// Where the kernel puts the absolute native path `native`; with `kept`, the
// path's folder is taken from what is kept there, or kept once resolved.
std::optional<detail::Place> resolveWhere(const std::wstring& native, ResolvedFolders* kept) {
  PathWalk walk;
  std::vector<std::wstring> pending;
  const std::size_t slash = native.rfind(L'/');
  const std::wstring_view name = std::wstring_view(native).substr(slash + 1);
  if (kept != nullptr && !name.empty() && name != L"." && name != L"..") {
    const std::wstring folder = native.substr(0, slash == 0 ? 1 : slash);
    if (auto it = kept->folders.find(folder); it != kept->folders.end()) {
      walk.at = it->second;
    } else {
      std::vector<std::wstring> parts = splitComponents(folder);
      pending.assign(parts.rbegin(), parts.rend());
      if (!walk.walk(pending)) return std::nullopt;
      if (walk.missing.empty()) kept->folders.emplace(folder, walk.at);
    }
    pending.emplace_back(name);
  } else {
    std::vector<std::wstring> parts = splitComponents(native);
    pending.assign(parts.rbegin(), parts.rend());
  }
  if (!walk.walk(pending)) return std::nullopt;
  detail::Place place;
  place.parts = splitComponents(walk.at);
  place.existing = place.parts.size();
  for (std::wstring& part : walk.missing) place.parts.push_back(std::move(part));
  return place;
}

std::optional<detail::Place> placeOf(std::wstring_view path) {
  if (path.empty() || (path.front() != L'/' && path.front() != L'\\')) return std::nullopt;
  return resolveWhere(toNativeSeparators(path), nullptr);
}

// True when `path` is `folder` or lies below it. Names that existed on both
// sides when they were resolved are compared exactly; a name that did not
// exist on either side without regard to case, as the lookup of the
// platform finds whichever spelling is made first.
bool isWithin(const detail::Place& folder, const detail::Place& path) {
  if (path.parts.size() < folder.parts.size()) return false;
  for (std::size_t i = 0; i < folder.parts.size(); ++i) {
    const bool exact = i < folder.existing && i < path.existing;
    if (exact ? folder.parts[i] != path.parts[i] : !equalsNoCase(folder.parts[i], path.parts[i])) return false;
  }
  return true;
}

}  // namespace

std::wstring detail::Place::text() const {
  std::wstring out;
  for (const std::wstring& part : parts) out += L"/" + part;
  return out.empty() ? std::wstring(L"/") : out;
}

std::wstring identityPath(std::wstring_view path) {
  const std::optional<detail::Place> place = placeOf(path);
  return place ? place->text() : std::wstring();
}

std::wstring identityKey(std::wstring_view path) {
  std::optional<detail::Place> place = placeOf(path);
  if (!place) return std::wstring();
  for (std::size_t i = place->existing; i < place->parts.size(); ++i) place->parts[i] = foldCase(place->parts[i]);
  return place->text();
}

bool isSameOrInside(std::wstring_view folder, std::wstring_view path) {
  const std::optional<detail::Place> root = placeOf(folder), inner = placeOf(path);
  return root && inner && isWithin(*root, *inner);
}

bool isSamePath(std::wstring_view a, std::wstring_view b) {
  const std::optional<detail::Place> first = placeOf(a), second = placeOf(b);
  return first && second && first->parts.size() == second->parts.size() && isWithin(*first, *second);
}

// --- the write boundary ------------------------------------------------------------

namespace {

thread_local WriteBoundary* t_boundary = nullptr;

// Where a change of `path` lands, as identityPath resolves it (a relative
// path counts from the working folder), with the folders kept by the
// boundary; nullopt when it leads nowhere (a loop of links).
std::optional<detail::Place> whereChangeLands(std::wstring_view path) {
  std::wstring native = toNativeSeparators(path);
  if (native.empty()) return std::nullopt;
  if (native.front() != L'/') {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) return std::nullopt;
    native = joinPath(fromFsPath(here), native);
  }
  return resolveWhere(native, usableResolvedFolders());
}

// Where a change of the entry `path` itself lands, a symbolic link of that
// name not followed: its folder as whereChangeLands resolves it, its name
// after that.
std::optional<detail::Place> whereEntryLands(std::wstring_view path) {
  const std::wstring native = toNativeSeparators(path);
  const std::size_t slash = native.rfind(L'/');
  const std::wstring name = slash == std::wstring::npos ? native : native.substr(slash + 1);
  if (slash == std::wstring::npos || name.empty() || name == L"." || name == L"..") return whereChangeLands(path);
  std::optional<detail::Place> place = whereChangeLands(native.substr(0, slash == 0 ? 1 : slash));
  if (place) place->parts.push_back(name);
  return place;
}

}  // namespace

WriteBoundary::WriteBoundary(Folders folders, Reporter reporter)
    : folders_(std::move(folders)), reporter_(std::move(reporter)), outer_(t_boundary) {
  if (outer_ == nullptr) {
    kept_ = std::make_unique<ResolvedFolders>();
    kept_->childGeneration = detail::childGeneration();
    t_resolvedFolders = kept_.get();
  }
  t_boundary = this;
}

WriteBoundary::~WriteBoundary() {
  t_boundary = outer_;
  if (kept_) t_resolvedFolders = nullptr;
}

WriteBoundary* WriteBoundary::current() { return t_boundary; }

void WriteBoundary::allow(std::wstring_view folder) {
  if (folder.empty()) return;
  if (!resolved_) {
    allowed_.push_back({std::wstring(folder), false});
    return;
  }
  hold({std::wstring(folder), false});
}

void WriteBoundary::hold(const BoundaryFolder& folder) {
  if (folder.resolved) {
    // Where it was when it was resolved, each name as it was there.
    if (folder.path.empty() || folder.path.front() != L'/') return;
    detail::Place root;
    root.parts = splitComponents(folder.path);
    root.existing = root.parts.size();
    roots_.push_back(std::move(root));
    return;
  }
  if (std::optional<detail::Place> root = whereChangeLands(folder.path)) roots_.push_back(std::move(*root));
}

bool WriteBoundary::holds(const detail::Place& target, WriteAction action) {
  if (!resolved_) {
    resolved_ = true;
    if (folders_)
      for (const BoundaryFolder& folder : folders_()) hold(folder);
    for (const BoundaryFolder& folder : allowed_) hold(folder);
    allowed_.clear();
  }
  for (const detail::Place& root : roots_) {
    if (isWithin(root, target)) return true;
    // A folder above one of the boundary's folders that does not exist yet
    // is made on the way to it; nothing else is written there.
    if (action == WriteAction::kMakeFolder && isWithin(target, root)) return true;
  }
  return false;
}

bool insideWriteBoundary(std::wstring_view path, WriteAction action) {
  if (t_boundary == nullptr) return true;
  return detail::insideWriteBoundaryAt(whereChangeLands(path), path, action);
}

bool withinWriteBoundary(std::wstring_view path, WriteAction action) {
  if (t_boundary == nullptr) return true;
  const std::optional<detail::Place> target = whereChangeLands(path);
  if (!target) return false;
  for (WriteBoundary* boundary = t_boundary; boundary != nullptr; boundary = boundary->outer_)
    if (boundary->holds(*target, action)) return true;
  return false;
}

bool detail::insideWriteBoundaryAt(const std::optional<Place>& target, std::wstring_view path, WriteAction action) {
  WriteBoundary* innermost = t_boundary;
  if (innermost == nullptr) return true;
  if (target)
    for (WriteBoundary* boundary = innermost; boundary != nullptr; boundary = boundary->outer_)
      if (boundary->holds(*target, action)) return true;
  for (WriteBoundary* boundary = innermost; boundary != nullptr; boundary = boundary->outer_) ++boundary->refused_;
  if (innermost->reporter_) innermost->reporter_(target ? target->text() : toNativeSeparators(path), action);
  return false;
}

// --- queries -------------------------------------------------------------------

bool exists(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  std::error_code ec;
  return fs::exists(toFsPath(*p), ec);
}

bool isDirectory(std::wstring_view path) {
  auto p = findExisting(path);
  std::error_code ec;
  return p && fs::is_directory(toFsPath(*p), ec);
}

bool isSymbolicLink(std::wstring_view path) {
  auto p = findExisting(path);
  std::error_code ec;
  return p && fs::is_symlink(fs::symlink_status(toFsPath(*p), ec));
}

bool isRegularFile(std::wstring_view path) {
  auto p = findExisting(path);
  std::error_code ec;
  return p && fs::is_regular_file(toFsPath(*p), ec);
}

std::optional<std::uint64_t> fileSize(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return std::nullopt;
  std::error_code ec;
  auto size = fs::file_size(toFsPath(*p), ec);
  if (ec) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

std::optional<std::int64_t> modificationTime(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return std::nullopt;
  struct stat st {};
  if (::stat(narrowPath(*p).c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtime);
}

std::optional<FileStamp> fileStamp(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return std::nullopt;
  struct stat st {};
  if (::stat(narrowPath(*p).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  constexpr std::int64_t kNs = 1000000000;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec,
                   static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec};
}

bool isReadOnly(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  std::error_code ec;
  fs::file_status st = fs::status(toFsPath(*p), ec);
  if (ec) return false;
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool setReadOnly(std::wstring_view path, bool readOnly) {
  auto p = findExisting(path);
  if (!p) return false;
  std::error_code ec;
  if (readOnly) {
    fs::permissions(toFsPath(*p), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
  } else {
    fs::permissions(toFsPath(*p), fs::perms::owner_write, fs::perm_options::add, ec);
  }
  return !ec;
}

bool listDirectory(std::wstring_view folder, std::vector<DirEntry>& out) {
  out.clear();
  auto p = findExisting(folder);
  if (!p) return false;
  std::error_code ec;
  fs::directory_iterator it(toFsPath(*p), ec);
  if (ec) return false;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code ec2;
    DirEntry e;
    e.name = fromFsPath(it->path().filename());
    e.isDirectory = it->is_directory(ec2);
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return !ec;
}

// --- reading and writing ---------------------------------------------------------

namespace {

// Whether what `st` tells of is a regular file, of a size read whole when
// it is to be held (`held`).
bool readable(const struct stat& st, bool held) {
  return S_ISREG(st.st_mode) && (!held || static_cast<std::uint64_t>(st.st_size) <= kMaxReadBytes);
}

// The open descriptor of an existing regular file (the reader's rule) and
// its status, or -1. What the path leads to is looked at before the open;
// the open itself does not wait (a fifo put in the file's place meanwhile
// opens at once) and does not make a terminal the process's own, and the
// descriptor is taken only when it is of a regular file. A file `held`
// whole in memory is of a size read whole, too.
int openForReading(std::wstring_view path, struct stat& st, bool held = true) {
  auto p = findExisting(path);
  if (!p) return -1;
  const std::string narrow = narrowPath(*p);
  if (::stat(narrow.c_str(), &st) != 0 || !readable(st, held)) return -1;
  const int fd = ::open(narrow.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !readable(st, held) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads the open file onto the end of `data`, closing it: room for the size
// it has (one byte more to see its end without growing); a file that grows
// meanwhile is read to its end, and one that tells no size (a kernel file)
// is read in pieces, either up to kMaxReadBytes. On a read error, or past
// that size, `data` keeps only what it held before.
bool readOnto(int fd, const struct stat& st, std::string& data) {
  const std::size_t start = data.size();
  // errno tells why: the failed read's, or EFBIG past the size.
  auto fail = [&](int error = errno) {
    ::close(fd);
    data.resize(start);
    errno = error;
    return false;
  };
  if (st.st_size <= 0) {
    char piece[16384];
    for (;;) {
      const ssize_t n = ::read(fd, piece, sizeof piece);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail();
      }
      if (n == 0) break;
      data.append(piece, static_cast<std::size_t>(n));
      if (data.size() - start > kMaxReadBytes) return fail(EFBIG);
    }
    ::close(fd);
    return true;
  }
  data.resize(start + static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = start;
  for (;;) {
    if (filled == data.size()) {
      if (filled - start > kMaxReadBytes) return fail(EFBIG);
      data.resize(start + std::min<std::size_t>((data.size() - start) * 2, kMaxReadBytes + 1));
    }
    const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail();
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data.resize(filled);
  return true;
}

}  // namespace

std::wstring unreadableReason(std::wstring_view path, int error) {
  const auto p = findExisting(path);
  if (!p) return L"it is not there.";
  struct stat st {};
  const std::string narrow = narrowPath(*p);
  const bool link = ::lstat(narrow.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (::stat(narrow.c_str(), &st) != 0)
    return link ? L"it is a link that leads nowhere." : fromNarrow(std::strerror(error)) + L".";
  if (S_ISDIR(st.st_mode)) return link ? L"it is a link to a folder." : L"it is a folder.";
  const std::wstring kind = specialFileKind(*p);
  if (!kind.empty()) return L"it is " + kind + L", not a regular file.";
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes || error == EFBIG)
    return L"it is larger than " + std::to_wstring(kMaxReadBytes) + L" bytes.";
  return L"it cannot be read: " + fromNarrow(std::strerror(error)) + L".";
}

std::wstring specialFileKind(std::wstring_view path) {
  auto p = findExisting(path);
  struct stat st {};
  if (!p || ::stat(narrowPath(*p).c_str(), &st) != 0) return std::wstring();
  if (S_ISFIFO(st.st_mode)) return L"a fifo";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return L"a device";
  if (S_ISSOCK(st.st_mode)) return L"a socket";
  return std::wstring();
}

bool readFile(std::wstring_view path, std::string& bytes) { return readFile(path, bytes, nullptr); }

bool readFile(std::wstring_view path, std::string& bytes, std::wstring* why) {
  const auto fail = [&](int error) {
    if (why != nullptr) *why = unreadableReason(path, error);
    return false;
  };
  struct stat st {};
  const int fd = openForReading(path, st);
  if (fd < 0) return fail(errno);
  // Straight into the result, sized by the file.
  std::string data;
  if (!readOnto(fd, st, data)) return fail(errno);
  if (data.capacity() - data.size() > 4096) data.shrink_to_fit();
  bytes = std::move(data);
  return true;
}

bool appendFile(std::wstring_view path, std::string& bytes) {
  struct stat st {};
  const int fd = openForReading(path, st);
  if (fd < 0) return false;
  return readOnto(fd, st, bytes);
}

void ReadBuffer::shrink(std::size_t keep) {
  if (capacity <= keep) return;
  data.reset();
  capacity = 0;
  size = 0;
}

bool readFile(std::wstring_view path, ReadBuffer& buffer, std::wstring* why) {
  buffer.size = 0;
  struct stat st {};
  const int fd = openForReading(path, st);
  const auto fail = [&](int error) {
    if (why != nullptr) *why = unreadableReason(path, error);
    return false;
  };
  if (fd < 0) return fail(errno);
  // Room for the file and one byte more to see its end without growing; a
  // file that grows meanwhile is read to its end.
  auto grow = [&buffer](std::size_t wanted) {
    if (wanted <= buffer.capacity) return;
    std::unique_ptr<char[]> bigger(new char[wanted]);
    if (buffer.size > 0) std::memcpy(bigger.get(), buffer.data.get(), buffer.size);
    buffer.data = std::move(bigger);
    buffer.capacity = wanted;
  };
  grow(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536);
  for (;;) {
    if (buffer.size == buffer.capacity) {
      if (buffer.size > kMaxReadBytes) {
        ::close(fd);
        buffer.size = 0;
        return fail(EFBIG);
      }
      grow(std::min<std::size_t>(buffer.capacity * 2, kMaxReadBytes + 1));
    }
    ssize_t n = ::read(fd, buffer.data.get() + buffer.size, buffer.capacity - buffer.size);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      buffer.size = 0;
      return fail(error);
    }
    if (n == 0) break;
    buffer.size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (buffer.size == buffer.capacity) grow(buffer.capacity + 1);
  buffer.data[buffer.size] = 0;
  return true;
}

namespace {

thread_local CreationJournal* t_journal = nullptr;

// What lies at `path` now, as a journal notes what it made there: the
// folder itself (a folder entry), or the regular file itself and its bytes
// (a file entry); a zero inode when nothing of that kind lies there (a link
// put in its place is neither).
CreationJournal::Entry madeEntry(std::string path, bool folder) {
  CreationJournal::Entry entry{std::move(path), folder};
  struct stat st {};
  if (folder) {
    if (::lstat(entry.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      entry.device = st.st_dev;
      entry.inode = st.st_ino;
    }
    return entry;
  }
  const int fd = ::open(entry.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return entry;
  std::string bytes;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return entry;
  }
  if (!readOnto(fd, st, bytes)) return entry;  // closes fd
  entry.device = st.st_dev;
  entry.inode = st.st_ino;
  entry.size = bytes.size();
  entry.hash = std::hash<std::string_view>{}(bytes);
  return entry;
}

void noteCreated(const fs::path& path, bool folder) {
  if (t_journal) t_journal->noteCreated(path.string(), folder);
}

}  // namespace

CreationJournal::CreationJournal(Replacing replacing) : outer_(t_journal), replacing_(replacing) { t_journal = this; }

CreationJournal::~CreationJournal() {
  t_journal = outer_;
  if (outer_)
    for (Entry& e : created_) outer_->created_.push_back(std::move(e));
}

CreationJournal* CreationJournal::current() { return t_journal; }

void CreationJournal::noteCreated(std::string path, bool folder) {
  created_.push_back(madeEntry(std::move(path), folder));
}

CreationJournal* CreationJournal::refuserOf(const std::string& path) {
  for (CreationJournal* journal = t_journal; journal != nullptr; journal = journal->outer_) {
    for (const Entry& entry : journal->created_)
      if (!entry.folder && !entry.adopted && entry.path == path) return nullptr;
    if (journal->replacing_ == Replacing::kRefused) return journal;
  }
  return nullptr;
}

bool CreationJournal::mayReplace(const std::string& path) {
  CreationJournal* refuser = refuserOf(path);
  if (refuser == nullptr) return true;
  refuser->refused_.push_back(widePath(path));
  return false;
}

bool CreationJournal::mayReplaceQuietly(const std::string& path) { return refuserOf(path) == nullptr; }

void CreationJournal::noteReplaced(const std::string& path) {
  for (CreationJournal* journal = t_journal; journal != nullptr; journal = journal->outer_)
    for (Entry& entry : journal->created_)
      if (!entry.folder && !entry.adopted && entry.path == path) {
        entry = madeEntry(path, false);
        return;
      }
}

void CreationJournal::noteAdopted(std::wstring_view path) {
  if (!t_journal) return;
  CreationJournal::Entry entry = madeEntry(toFsPath(resolvePath(path)).string(), false);
  entry.adopted = true;
  t_journal->created_.push_back(std::move(entry));
}

std::vector<CreationJournal::Entry> CreationJournal::handOver() { return std::exchange(created_, {}); }

bool stillAsMade(const CreationJournal::Entry& made) {
  CreationJournal::Entry now = madeEntry(made.path, made.folder);
  now.adopted = made.adopted;
  return made.inode != 0 && now == made;
}

bool changedSinceMade(const CreationJournal::Entry& made) {
  struct stat st {};
  return ::lstat(made.path.c_str(), &st) == 0 && !stillAsMade(made);
}

CreationJournal::Entry asItIsNow(const CreationJournal::Entry& made) {
  struct stat st {};
  if (made.folder || made.adopted || ::lstat(made.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return made;
  return madeEntry(made.path, false);
}

std::size_t removeCreated(const std::vector<CreationJournal::Entry>& created) {
  std::size_t removed = 0;
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    if (it->adopted || !stillAsMade(*it)) continue;
    const std::wstring path = fromUtf8(it->path);
    std::error_code ec;
    if (it->folder) {
      if (fs::is_empty(fs::path(it->path), ec) && !ec && removeDirectory(path)) ++removed;
    } else if (removeFile(path)) {
      ++removed;
    }
  }
  return removed;
}

void CreationJournal::takeBack() {
  forgetListings();
  removeCreated(handOver());
}

void CreationJournal::takeBackFolders() {
  forgetListings();
  // Only empty folders this very command made: a chosen target's parents
  // lie outside every boundary folder, and removing them again as they were
  // made needs no judging (a link put in their place is not a folder here).
  const std::vector<Entry> created = handOver();
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    if (!it->folder) continue;
    std::error_code ec;
    const fs::path p(it->path);
    if (fs::is_directory(fs::symlink_status(p, ec)) && !ec && fs::is_empty(p, ec) && !ec) fs::remove(p, ec);
  }
}

namespace {

// One atomic write: what the calling thread found out before it, and the
// part any thread may do (no look-up, nothing kept per thread).
struct AtomicWrite {
  fs::path target;
  bool existed = false;
  // Found missing where a found file may not be written over: the file
  // lands only where nothing is.
  bool whereNothingIs = false;
  // What the landing found there meanwhile: something, which stays.
  mutable bool foundThere = false;
  fs::perms permissions = fs::perms::none;

  // Which of the landing's roads the file system is taken to refuse.
  LandingRefusals refused;
  // Why the write failed, for the line that reports it.
  mutable std::wstring why;

  // Looks the name up and checks it; false when it cannot be written. At
  // `ownName`, a symbolic link of the name is replaced, not written through.
  bool prepare(std::wstring_view path, bool ownName = false) {
    if (path.empty()) return false;
    const std::wstring resolved = resolvePath(path);
    if (linkRefused(resolved)) {
      why = L"It is a symbolic link and is not written through.";
      return false;
    }
    const bool inside = ownName ? detail::insideWriteBoundaryAt(whereEntryLands(resolved), resolved, WriteAction::kWrite)
                                : insideWriteBoundary(resolved, WriteAction::kWrite);
    if (!inside) {
      why = L"It lies outside the folders this command may change.";
      return false;
    }
    if (writeBlocked(path, resolved)) {
      why = L"It is read-only.";
      return false;
    }
    target = ownName ? toFsPath(resolved) : writeTarget(resolved);
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    // A claim a killed landing left counts as nothing there.
    existed = !ec && fs::exists(old) && !leftoverClaim(target.c_str());
    // Under a journal that refuses it, a found file of any kind is named.
    if (existed && !CreationJournal::mayReplace(target.string())) {
      why = failureReason(target, EEXIST);
      return false;
    }
    if (existed && !fs::is_regular_file(old)) {
      why = failureReason(target, 0);
      return false;
    }
    whereNothingIs = !existed && !CreationJournal::mayReplaceQuietly(target.string());
    permissions = old.permissions();
    refused = landingRefusals();
    return true;
  }
  // The bytes on disk under a temporary name, then renamed over the target.
  bool land(std::string_view bytes) const { return land({bytes}); }
  bool land(std::initializer_list<std::string_view> pieces) const {
    fs::path temp;
    const int fd = createTempBeside(target, temp);
    if (fd < 0) return failed(errno);
    bool ok = true;
    for (const std::string_view piece : pieces) ok = ok && writeAll(fd, piece);
    if (ok && existed) ok = ::fchmod(fd, static_cast<mode_t>(permissions) & 07777) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok) return landTemporary(temp, target, whereNothingIs, refused, foundThere, error) || failed(error);
    ::unlink(temp.c_str());
    return failed(error);
  }
  bool failed(int error) const {
    why = failureReason(target, error);
    return false;
  }
  // On the calling thread, after a landing that failed: a file found there
  // meanwhile is noted as refused by the journal that refuses it.
  void noteFoundThere() const {
    if (foundThere) CreationJournal::mayReplace(target.string());
  }
  // What this thread keeps about the folder follows the new file.
  void note() const {
    if (existed)
      CreationJournal::noteReplaced(target.string());
    else
      noteCreated(target, false);
    noteEntry(target, true);
  }
};

// Lands a prepared write on the calling thread and notes what it did.
bool landAndNote(const AtomicWrite& write, std::initializer_list<std::string_view> pieces) {
  if (!write.land(pieces)) {
    write.noteFoundThere();
    return false;
  }
  syncFolder(write.target.parent_path());
  write.note();
  return true;
}

}  // namespace

bool writeFileAtomic(std::wstring_view path, std::string_view bytes, std::wstring* why) {
  return writeFileAtomic(path, {bytes}, why);
}

bool writeFileAtomic(std::wstring_view path, std::initializer_list<std::string_view> pieces, std::wstring* why) {
  AtomicWrite write;
  if (write.prepare(path) && landAndNote(write, pieces)) return true;
  if (why != nullptr) *why = write.why;
  return false;
}

bool replaceFileAtomic(std::wstring_view path, std::string_view bytes, std::wstring* why) {
  AtomicWrite write;
  if (write.prepare(path, true) && landAndNote(write, {bytes})) return true;
  if (why != nullptr) *why = write.why;
  return false;
}

std::vector<bool> writeFilesAtomic(const std::vector<FileToWrite>& files, unsigned threads) {
  std::vector<AtomicWrite> writes(files.size());
  std::vector<char> ready(files.size(), 0), written(files.size(), 0);
  std::set<std::wstring> targets;
  bool twice = false;
  for (std::size_t k = 0; k < files.size(); ++k) {
    ready[k] = writes[k].prepare(files[k].path);
    if (ready[k]) twice = !targets.insert(foldCase(fromFsPath(writes[k].target))).second || twice;
  }
  std::vector<bool> answers(files.size(), false);
  if (twice) {
    // A later name may be an earlier one in another case: each is looked up
    // after the one before it landed, as separate writes would be.
    for (std::size_t k = 0; k < files.size(); ++k) answers[k] = writeFileAtomic(files[k].path, files[k].bytes);
    return answers;
  }
  plat::runOnWorkers(files.size(), threads, [&](std::size_t k) {
    if (!ready[k]) return;
    try {
      written[k] = writes[k].land(files[k].bytes);
    } catch (const std::exception&) {
      written[k] = 0;  // out of memory or no random device: this file is not written
    }
  });
  std::set<std::string> folders;
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (ready[k] && !written[k]) writes[k].noteFoundThere();
    if (!written[k]) continue;
    const fs::path folder = writes[k].target.parent_path();
    if (folders.insert(folder.native()).second) syncFolder(folder);
    writes[k].note();
    answers[k] = true;
  }
  return answers;
}

namespace {

// Whether the file holds exactly the bytes: read in pieces and compared as
// they come, so an unchanged file costs no copy of itself, and a regular file
// of another size is not read at all.
bool holdsExactly(std::wstring_view path, std::string_view bytes) {
  struct stat st {};
  const int fd = openForReading(path, st);
  if (fd < 0) return false;
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) != bytes.size()) {
    ::close(fd);
    return false;
  }
  char piece[65536];
  std::size_t compared = 0;
  bool same = true;
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      same = false;
      break;
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (got > bytes.size() - compared || std::memcmp(piece, bytes.data() + compared, got) != 0) {
      same = false;
      break;
    }
    compared += got;
  }
  ::close(fd);
  return same && compared == bytes.size();
}

}  // namespace

bool writeFileIfChanged(std::wstring_view path, std::string_view bytes, bool* written) {
  if (written) *written = false;
  if (holdsExactly(path, bytes)) return true;
  if (!writeFileAtomic(path, bytes)) return false;
  if (written) *written = true;
  return true;
}

bool removeFile(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  if (!insideWriteBoundary(*p, WriteAction::kRemove) || writeBlocked(path, *p)) return false;
  fs::path fp = toFsPath(*p);
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(fp, ec))) return false;
  if (::unlink(fp.c_str()) != 0) return false;
  noteEntry(fp, false);
  return true;
}

void removeFiles(const std::vector<std::wstring>& paths) {
  // Each folder (as spelled) with the names it holds, case-folded.
  std::unordered_map<std::wstring, std::unordered_set<std::wstring>> held;
  for (const std::wstring& given : paths) {
    const std::wstring native = toNativeSeparators(given);
    const std::size_t slash = native.rfind(L'/');
    const std::wstring name = slash == std::wstring::npos ? native : native.substr(slash + 1);
    if (slash == std::wstring::npos || name.empty() || name == L"." || name == L"..") {
      removeFile(given);
      continue;
    }
    auto [folder, fresh] = held.try_emplace(native.substr(0, slash == 0 ? 1 : slash));
    if (fresh) {
      std::vector<DirEntry> entries;
      listDirectory(folder->first, entries);  // a missing folder holds nothing
      for (const DirEntry& entry : entries) folder->second.insert(foldCase(entry.name));
    }
    if (folder->second.count(foldCase(name)) != 0) removeFile(given);
  }
}

bool renameFile(std::wstring_view from, std::wstring_view to) {
  auto src = findExisting(from);
  if (!src || to.empty()) return false;
  // The target: an existing entry (any case) other than the source is
  // replaced; otherwise the name as given inside the existing folder, so a
  // rename that only changes case really changes it.
  std::wstring dst;
  std::wstring toNative = toNativeSeparators(to);
  auto existing = findExisting(toNative);
  if (existing && *existing != *src) {
    dst = *existing;
  } else {
    std::wstring name = toNative;
    while (name.size() > 1 && name.back() == L'/') name.pop_back();
    std::size_t slash = name.rfind(L'/');
    if (slash == std::wstring::npos) {
      dst = name;
    } else {
      std::wstring folder = slash == 0 ? std::wstring(L"/") : resolvePath(name.substr(0, slash));
      dst = joinPath(folder, name.substr(slash + 1));
    }
  }
  if (!insideWriteBoundary(*src, WriteAction::kRename) || !insideWriteBoundary(dst, WriteAction::kRename) ||
      faultHit(from, *src) || writeBlocked(to, dst))
    return false;
  std::error_code ec;
  fs::rename(toFsPath(*src), toFsPath(dst), ec);
  if (ec) return false;
  forgetResolvedFolders();
  noteEntry(toFsPath(*src), false);
  noteEntry(toFsPath(dst), true);
  return true;
}

bool renameNoReplace(std::wstring_view from, std::wstring_view to, std::wstring* why) {
  const auto fail = [why](std::wstring reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  auto src = findExisting(from);
  if (!src) return fail(L"It is not there.");
  if (to.empty()) return fail(L"It has no name to go to.");
  std::wstring name = toNativeSeparators(to);
  while (name.size() > 1 && name.back() == L'/') name.pop_back();
  auto existing = findExisting(name);
  if (existing && *existing != *src) return fail(failureReason(toFsPath(*existing), EEXIST));
  const std::size_t slash = name.rfind(L'/');
  std::wstring dst = name;
  if (slash != std::wstring::npos) {
    const std::wstring folder = slash == 0 ? std::wstring(L"/") : resolvePath(name.substr(0, slash));
    dst = joinPath(folder, name.substr(slash + 1));
  }
  if (!insideWriteBoundary(*src, WriteAction::kRename) || !insideWriteBoundary(dst, WriteAction::kRename))
    return fail(L"It lies outside the folders this command may change.");
  if (faultHit(from, *src) || writeBlocked(to, dst)) return fail(L"It is read-only.");
  const std::string a = narrowPath(*src);
  const std::string b = narrowPath(dst);
  if (a == b) return true;
  auto moved = [&] {
    forgetResolvedFolders();
    noteEntry(fs::path(a), false);
    noteEntry(fs::path(b), true);
    return true;
  };
  beforeLanding(fs::path(b));
  if (landWhereNothingIs(a.c_str(), b.c_str(), landingRefusals())) return moved();
  const int error = errno;
  if (!existing || error != EEXIST) return fail(failureReason(fs::path(b), error));
  // Only the case differs, and the file system finds the source under the
  // new spelling too (it ignores case): the entry there is the source
  // itself, renamed in place. Anything else there now stays.
  struct stat source {};
  struct stat there {};
  if (::lstat(a.c_str(), &source) != 0 || ::lstat(b.c_str(), &there) != 0 || !sameEntry(source, there))
    return fail(failureReason(fs::path(b), EEXIST));
  if (::rename(a.c_str(), b.c_str()) != 0) return fail(failureReason(fs::path(b), errno));
  return moved();
}

bool copyFile(std::wstring_view from, std::wstring_view to, bool overwrite, std::wstring* why) {
  const auto fail = [why](std::wstring reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  auto src = findExisting(from);
  if (!src) return fail(L"Its source is not there.");
  if (to.empty()) return fail(L"It has no name to go to.");
  // The source is taken as the readers take a file: a regular one only.
  struct stat st {};
  struct Source {
    int fd;
    ~Source() {
      if (fd >= 0) ::close(fd);
    }
  } in{openForReading(*src, st, false)};
  if (in.fd < 0) return fail(L"Its source cannot be read: " + failureReason(toFsPath(*src), errno));
  std::wstring resolved = resolvePath(to);
  if (overwrite && linkRefused(resolved)) return fail(L"It is a symbolic link and is not written through.");
  fs::path target = writeTarget(resolved);
  const bool existed = entryExists(target) && !leftoverClaim(target.c_str());
  // A link of the name is found there too, wherever it leads.
  if (!overwrite &&
      (existed || (entryExists(std::wstring_view(resolved)) && !leftoverClaim(narrowPath(resolved).c_str()))))
    return fail(failureReason(target, EEXIST));
  if (!insideWriteBoundary(resolved, WriteAction::kCopy))
    return fail(L"It lies outside the folders this command may change.");
  if (writeBlocked(to, resolved)) return fail(L"It is read-only.");
  std::error_code ec;
  if (existed) {
    if (fs::equivalent(toFsPath(*src), target, ec)) return !ec || fail(fromNarrow(ec.message()) + L".");
    // Under a journal that refuses it, a found file of any kind is named.
    if (!CreationJournal::mayReplace(target.string())) return fail(failureReason(target, EEXIST));
    if (!fs::is_regular_file(target, ec)) return fail(failureReason(target, 0));
  }
  const bool whereNothingIs = !existed && (!overwrite || !CreationJournal::mayReplaceQuietly(target.string()));

  // Copy into a temporary file beside the target, then rename it into place.
  fs::path temp;
  const int out = createTempBeside(target, temp);
  if (out < 0) return fail(failureReason(target, errno));
  bool ok = copyBytes(in.fd, out) && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
  int error = ok ? 0 : errno;
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(failureReason(target, error));
  }
  bool foundThere = false;
  if (!landTemporary(temp, target, whereNothingIs, landingRefusals(), foundThere, error)) {
    if (foundThere) CreationJournal::mayReplace(target.string());  // named where a journal refuses it
    return fail(failureReason(target, error));
  }
  if (existed)
    CreationJournal::noteReplaced(target.string());
  else
    noteCreated(target, false);
  noteEntry(target, true);
  return true;
}

bool createDirectory(std::wstring_view path) {
  if (path.empty() || findExisting(path)) return false;
  std::wstring resolved = resolvePath(path);
  if (!insideWriteBoundary(resolved, WriteAction::kMakeFolder) || faultHit(path, resolved)) return false;
  if (::mkdir(narrowPath(resolved).c_str(), 0777) != 0) return false;
  noteCreated(toFsPath(resolved), true);
  noteEntry(toFsPath(resolved), true);
  return true;
}

bool createDirectories(std::wstring_view path) {
  if (path.empty()) return false;
  std::wstring resolved = resolvePath(path);
  std::error_code ec;
  fs::path p = toFsPath(resolved);
  if (fs::is_directory(p, ec)) return true;
  if (!insideWriteBoundary(resolved, WriteAction::kMakeFolder) || faultHit(path, resolved)) return false;
  std::vector<fs::path> missing;  // the deepest first
  for (fs::path up = p.has_filename() ? p : p.parent_path(); !up.empty() && !fs::exists(up, ec); up = up.parent_path()) {
    missing.push_back(up);
    if (up == up.parent_path()) break;
  }
  fs::create_directories(p, ec);
  if (!fs::is_directory(p, ec)) return false;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    noteCreated(*it, true);
    noteEntry(*it, true);
  }
  return true;
}

bool removeDirectory(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  if (!insideWriteBoundary(*p, WriteAction::kRemove) || faultHit(path, *p)) return false;
  if (::rmdir(narrowPath(*p).c_str()) != 0) return false;
  forgetListings();
  return true;
}

bool removeTree(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  if (!insideWriteBoundary(*p, WriteAction::kRemove) || faultHit(path, *p)) return false;
  std::error_code ec;
  fs::remove_all(toFsPath(*p), ec);
  forgetListings();
  return !ec;
}

std::string tempDir() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  return error ? std::string("/tmp") : base.string();
}

std::wstring makePrivateTempFolder(std::string_view prefix) {
  std::string pattern = tempDir() + "/" + std::string(prefix) + "XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  // A folder made for this work alone: what the work puts there is its own.
  if (WriteBoundary* boundary = WriteBoundary::current()) boundary->allow(fromUtf8(pattern));
  return fromUtf8(pattern);
}

bool moveToTrash(std::wstring_view path) {
  auto p = findExisting(path);
  if (!p) return false;
  // Like the desktop's delete, a read-only file may go; only the fault stops it.
  if (!insideWriteBoundary(*p, WriteAction::kRemove) || faultHit(path, *p)) return false;
  fs::path fp = toFsPath(*p);
  forgetListings();
  if (trashEntry(fp)) return true;
  std::error_code ec;
  fs::remove_all(fp, ec);
  return !ec;
}

// --- a build's folder listings -----------------------------------------------------

namespace detail {

namespace {
std::atomic<int> g_childrenRunning{0};
std::atomic<std::uint64_t> g_childGeneration{0};
}  // namespace

void noteChildStarted() {
  ++g_childrenRunning;
  ++g_childGeneration;
}
void noteChildEnded() {
  --g_childrenRunning;
  ++g_childGeneration;
}
int childrenRunning() { return g_childrenRunning.load(); }
std::uint64_t childGeneration() { return g_childGeneration.load(); }

}  // namespace detail

FolderListingScope::FolderListingScope() {
  if (t_listings != nullptr) return;
  t_listings = new KeptListings{detail::childGeneration(), {}};
  outermost_ = true;
}

FolderListingScope::~FolderListingScope() {
  if (!outermost_) return;
  delete t_listings;
  t_listings = nullptr;
}

FolderFlushScope::FolderFlushScope() {
  if (t_flushes != nullptr) return;
  auto pending = std::make_unique<PendingFlushes>();
  try {
    pending->helper = std::thread([raw = pending.get()] { raw->run(); });
  } catch (const std::system_error&) {
    return;  // no helper to be had: every folder is flushed in turn, as outside a scope
  }
  t_flushes = pending.release();
  outermost_ = true;
}

FolderFlushScope::~FolderFlushScope() {
  if (!outermost_) return;
  PendingFlushes* pending = t_flushes;
  t_flushes = nullptr;
  pending->finish();
  delete pending;
}

// --- the program folder ----------------------------------------------------------

std::wstring programDir() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_programDirOverride.empty()) return g_programDirOverride;
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::wstring();
  return fromFsPath(exe.parent_path());
}

bool programDirWritable() {
  const std::wstring dir = programDir();
  if (dir.empty() || faultHit(dir, dir + L"/")) return false;
  // Below /usr lie shareable, read-only files (where `cmake --install` and
  // the package put the program): never written, not even by root, whom
  // access() lets write everywhere.
  if (dir == L"/usr" || dir.rfind(L"/usr/", 0) == 0) return false;
  // access() answers for this user and sees a read-only mount (EROFS).
  return ::access(toFsPath(dir).c_str(), W_OK) == 0;
}

std::wstring programWriteDir() {
  if (programDirWritable()) return programDir();
  const fs::path data = userDataHome();
  if (data.empty()) return programDir();
  const fs::path own = data / "vkt";
  std::error_code ec;
  fs::create_directories(own, ec);
  return fromFsPath(own);
}

void setProgramDirOverride(std::wstring_view folder) {
  std::wstring native = toNativeSeparators(folder);
  while (native.size() > 1 && native.back() == L'/') native.pop_back();
  std::lock_guard lock(g_mutex);
  g_programDirOverride = std::move(native);
}

void setWriteFaultForTesting(std::function<bool(std::wstring_view path)> hook) {
  std::lock_guard lock(g_mutex);
  g_writeFault = std::move(hook);
}

void setBeforeLandingForTesting(std::function<void(std::wstring_view target)> hook) {
  std::lock_guard lock(g_mutex);
  g_beforeLanding = std::move(hook);
}

void setClaimMadeForTesting(std::function<void(std::wstring_view target)> hook) {
  std::lock_guard lock(g_mutex);
  g_claimMade = std::move(hook);
}

void setLandingRefusalsForTesting(LandingRefusals refused) {
  std::lock_guard lock(g_mutex);
  g_landingRefusals = refused;
}

}  // namespace plat
