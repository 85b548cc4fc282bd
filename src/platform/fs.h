// Files and folders the way the system expects them on Linux.
//
// Paths are std::wstring holding native POSIX paths ("/" separators). Input
// paths may still carry "\" (texts from the system's own files); every
// function here accepts both and works on the "/" form.
//
// Finding an existing file (exists, open, delete, rename, list) whose exact
// name is missing tries a case-insensitive match one component at a time,
// because solutions authored on Windows mix cases. Creating uses the name as
// given. "Read-only" means the user write bit is off.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/noncopyable.h"

namespace plat {

// --- path texts --------------------------------------------------------------
// Every "\" becomes "/".
std::wstring toNativeSeparators(std::wstring_view path);
// Every "/" becomes "\" (the form stored in the system's files).
std::wstring toStoredSeparators(std::wstring_view path);
// True for "/..." and for a Windows drive form ("C:\..." or "C:/..."),
// which counts as absolute but never exists here.
bool isAbsolutePath(std::wstring_view path);
// The UTF-8 bytes of a path for the C library.
std::string narrowPath(std::wstring_view path);
std::wstring widePath(std::string_view narrow);

// The existing entry that `path` names: the exact path when it exists, else
// the first case-insensitive match per component; nullopt when none exists
// (a file claim a killed landing left counts as none; see renameNoReplace).
std::optional<std::wstring> findExisting(std::wstring_view path);
// findExisting, or the path in native form when nothing matches (so callers
// that create can use the answer too).
std::wstring resolvePath(std::wstring_view path);

// Where the kernel finds the path, for telling where a change lands and
// whether two paths name one place: absolute; the existing part resolved one
// component at a time (the exact name, else the first match without regard
// to case, as findExisting matches), each symbolic link followed where it is
// met, so a ".." after a link climbs from where the link leads; the missing
// rest as given, its "." and ".." taken by name. Empty for a relative path
// and for one whose links go round in a loop.
std::wstring identityPath(std::wstring_view path);
// The two below compare where paths lead: the names that exist exactly (once
// resolved, "sol" and "SOL" are two folders here), the names that do not
// exist yet without regard to case (the lookup above finds whichever
// spelling is made first).
// True when `path` is `folder` or lies below it.
bool isSameOrInside(std::wstring_view folder, std::wstring_view path);
// True when both name one file or folder.
bool isSamePath(std::wstring_view a, std::wstring_view b);
// identityPath with the names that do not exist yet in one case: two paths
// resolved at one time have one key exactly when isSamePath holds. Empty
// where identityPath is.
std::wstring identityKey(std::wstring_view path);

// --- queries -------------------------------------------------------------------
bool exists(std::wstring_view path);          // file or folder
bool isDirectory(std::wstring_view path);
bool isRegularFile(std::wstring_view path);
// True when the entry the path names is itself a symbolic link.
bool isSymbolicLink(std::wstring_view path);
std::optional<std::uint64_t> fileSize(std::wstring_view path);
// Modification time in seconds since 1970-01-01 UTC.
std::optional<std::int64_t> modificationTime(std::wstring_view path);
// What tells one state of a file from another without reading it: a write
// through writeFileAtomic makes another file (another inode), a write in
// place moves the change time.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStamp(std::wstring_view path);
bool isReadOnly(std::wstring_view path);
bool setReadOnly(std::wstring_view path, bool readOnly);

struct DirEntry {
  std::wstring name;   // without folder
  bool isDirectory = false;
};
// Entries of a folder without "." and ".." in name order; false when the
// folder cannot be listed.
bool listDirectory(std::wstring_view folder, std::vector<DirEntry>& out);

// --- reading and writing ---------------------------------------------------------
// The readers below read regular files only: a fifo, a device or a socket
// (or a link to one) is refused without being opened for a blocking read (a
// fifo's open waits for a writer, a device like /dev/zero reads without
// end). A file larger than kMaxReadBytes is refused too: no reader of the
// system takes more (the XML parser's input length is an int), and a file
// another program keeps growing is not read without end.
inline constexpr std::uint64_t kMaxReadBytes = 0x7FFFFFFF;
// What the path leads to when it is no regular file a reader would take,
// said as "a fifo", "a device" or "a socket"; empty for a regular file, a
// folder or nothing.
std::wstring specialFileKind(std::wstring_view path);
bool readFile(std::wstring_view path, std::string& bytes);
// The same; `why` gets why a read failed (unreadableReason).
bool readFile(std::wstring_view path, std::string& bytes, std::wstring* why);
// Reads the whole file onto the end of `bytes` (which keeps what it held):
// a caller putting many files together reserves their sizes, and one byte
// more, once. On failure `bytes` is as it was.
bool appendFile(std::wstring_view path, std::string& bytes);

// A read buffer that a caller keeps across many files: it grows to the
// largest file read and is never cleared byte by byte, so reading a run of
// files costs one allocation and no page faults after the first.
struct ReadBuffer {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
  // Frees the storage when it is larger than `keep` bytes.
  void shrink(std::size_t keep);
};
// readFile into the buffer (its earlier content is replaced); the bytes read
// are followed by a NUL byte, outside the size. `why`, when given, gets why a
// read failed (unreadableReason).
bool readFile(std::wstring_view path, ReadBuffer& buffer, std::wstring* why = nullptr);
// Why a reader above did not read `path`, for the line that reports it
// ("it is a folder.", "it is a fifo, not a regular file.", "it is larger
// than ... bytes.", "it cannot be read: <the system's error text>."), the
// failed call having left `error`.
std::wstring unreadableReason(std::wstring_view path, int error);
// Writes the whole file through a temporary file in the same folder renamed
// over the target, so a crash or a full disk never leaves half a file.
// The target keeps its permission bits when it existed. A target that is
// no regular file is never written. Where a found file may not be written
// over (under a journal of a command that makes new files only, below), a
// target found missing lands only where nothing is, the kernel deciding in
// the same step as renameNoReplace: a file another program makes there
// meanwhile stays as it is, the write fails (the journal notes the file as
// refused) and its temporary file is removed. Such a journal refuses a link
// of the target's name as found there too, wherever the link leads.
// `why`, when given, gets why a write failed, in words for the line that
// reports it: what lies there when that is no file to be written (a folder,
// a fifo, a link a journal refuses), that it is read-only, or the system's
// error text.
bool writeFileAtomic(std::wstring_view path, std::string_view bytes, std::wstring* why = nullptr);
// The same for a file whose bytes are several pieces, written in turn: a
// file made of parts held apart is never copied into one buffer first.
bool writeFileAtomic(std::wstring_view path, std::initializer_list<std::string_view> pieces,
                     std::wstring* why = nullptr);
// writeFileAtomic at the path's own name: a symbolic link of that name is
// replaced by the file, and what the link leads to is left as it is. A
// write boundary judges the name itself, in its folder as the kernel finds
// that folder (writeFileAtomic writes through a link, where the link leads).
bool replaceFileAtomic(std::wstring_view path, std::string_view bytes, std::wstring* why = nullptr);
// Several files written as writeFileAtomic writes each one; answers, in
// order, whether each was written. The names are looked up and checked on
// the calling thread; the bytes are written, flushed and renamed into place
// on up to `threads` threads at once, so their waits for the disk overlap,
// and each folder is flushed once at the end. A file that fails keeps what
// it held and does not stop the others; when one name comes twice the
// files are written in turn, so the last bytes win.
struct FileToWrite {
  std::wstring_view path;
  std::string_view bytes;
};
std::vector<bool> writeFilesAtomic(const std::vector<FileToWrite>& files, unsigned threads);
// Writes only when the bytes differ from what the file holds (so unchanged
// files keep their modification time). `written` tells whether it wrote.
bool writeFileIfChanged(std::wstring_view path, std::string_view bytes, bool* written = nullptr);

bool removeFile(std::wstring_view path);
// removeFile for each path, in order. Each folder is listed once first, so a
// name that is not there in any case costs no look-up of its own (a clean
// before a first build asks for thousands of such names).
void removeFiles(const std::vector<std::wstring>& paths);
// Replaces an existing target.
bool renameFile(std::wstring_view from, std::wstring_view to);
// Never replaces: false when anything of the target's name exists (in any
// case, other than the source itself) or appears meanwhile. renameat2 with
// RENAME_NOREPLACE; where the file system refuses that, a hard link then the
// unlink of the source (link never replaces either); where it refuses links
// too (some FUSE mounts), the name is claimed with a new file (or empty
// folder) made only where nothing is, and the source renamed over its own
// claim; a claim that cannot be finished is removed. A file claim holds a
// mark of its own, so one left by a program killed before the rename counts
// as nothing there for every later look-up and landing. A change of case only
// ("a.xml" to "A.xml") renames the file itself. `why` as writeFileAtomic's.
bool renameNoReplace(std::wstring_view from, std::wstring_view to, std::wstring* why = nullptr);
// Copies a regular file (the reader's rule) through a temporary file beside
// the target, keeping the source's permission bits. Without `overwrite`, and
// under a journal that refuses replacing, the copy lands only where nothing
// is, as writeFileAtomic lands a file found missing; a link of the target's
// name counts as found. `why` as writeFileAtomic's.
bool copyFile(std::wstring_view from, std::wstring_view to, bool overwrite, std::wstring* why = nullptr);
// One folder; false when it exists already or cannot be made.
bool createDirectory(std::wstring_view path);
// Every missing folder along the path; true when the folder exists afterwards.
bool createDirectories(std::wstring_view path);
// Removes an empty folder.
bool removeDirectory(std::wstring_view path);
// Removes a folder with everything in it.
bool removeTree(std::wstring_view path);
// The system's temporary folder ($TMPDIR when it names a folder, else /tmp).
std::string tempDir();
// A new folder only this user may enter, "<temp>/<prefix>XXXXXX"; empty when
// none could be made.
std::wstring makePrivateTempFolder(std::string_view prefix);
// Moves a file or folder into the user's trash (the desktop's recycle bin,
// ~/.local/share/Trash); falls back to removing it when no trash is usable.
bool moveToTrash(std::wstring_view path);

// --- what an operation created ---------------------------------------------------
// While a CreationJournal lives on a thread, the files and folders that the
// writers above create on that thread (not those they replace) are noted in
// it, each with what tells it from anything put under its name later: the
// file or folder itself (device and inode) and a file's bytes (size and
// hash). A file the journal made that a writer on the thread writes again
// while the journal lives is noted with its new bytes. takeBack() removes
// what was made, newest first, each only while it is still as noted, a
// folder only when it is empty; takeBackFolders() removes only the folders
// (the files stay, as a move that failed and put its files back leaves
// them) and forgets the files too. A journal that ends without either
// hands its notes to the journal it was opened inside, so an outer
// operation that fails also takes back what an inner one that succeeded
// created.
// A journal of a command that makes new files only (Replacing::kRefused)
// also keeps the command from replacing what it finds: while the journal
// lives, a write on its thread over an existing file that neither it nor a
// journal opened inside it made fails, and the file is noted in refused().
// A file a command finds already there and uses instead of writing it is
// noted as adopted: it is the made node's to keep while that node stays,
// but no take-back removes it, nor may the command write over it.
class CreationJournal : private NonCopyable {
 public:
  struct Entry {
    std::string path;
    bool folder = false;
    // What was made there; a zero inode when it could not be told.
    std::uint64_t device = 0, inode = 0;
    std::uint64_t size = 0;
    std::size_t hash = 0;
    bool adopted = false;  // found there, not made
    bool operator==(const Entry&) const = default;
  };
  enum class Replacing { kAllowed, kRefused };

  explicit CreationJournal(Replacing replacing = Replacing::kAllowed);
  ~CreationJournal();

  void takeBack();
  // Removes the folders it made that are empty, leaving every file.
  void takeBackFolders();
  // What was noted so far, in the order it was made; the journal forgets
  // it, so neither takeBack() nor the outer journal removes it any more.
  std::vector<Entry> handOver();
  // The existing files a write was refused over, in the order refused.
  const std::vector<std::wstring>& refused() const { return refused_; }
  // The innermost journal of this thread; null when none is open.
  static CreationJournal* current();
  void noteCreated(std::string path, bool folder);
  // For the writers above: the existing file `path` is about to be written
  // over (false when a journal of this thread refuses it, which notes it),
  // and it was written over.
  static bool mayReplace(const std::string& path);
  // mayReplace without noting anything: whether a file that appears at
  // `path` may be written over.
  static bool mayReplaceQuietly(const std::string& path);
  static void noteReplaced(const std::string& path);
  // The existing file `path` is used as it is; noted in this thread's
  // innermost journal, when one is open.
  static void noteAdopted(std::wstring_view path);

 private:
  // The journal of this thread that refuses a write over `path`; null when
  // none does.
  static CreationJournal* refuserOf(const std::string& path);

  CreationJournal* outer_ = nullptr;
  const Replacing replacing_;
  std::vector<Entry> created_;
  std::vector<std::wstring> refused_;
};
// Removes what a journal handed over, newest first, never an adopted file:
// a file only while it is still what was made (the same file under that very
// name, holding the same bytes), a folder only while it is the same folder
// and empty. Each removal goes through removeFile or removeDirectory, so an
// open WriteBoundary judges it. Answers how many entries were removed.
std::size_t removeCreated(const std::vector<CreationJournal::Entry>& created);
// Whether what an entry notes is still there as it was made; and whether
// something else lies under its name now (the file written again since, by
// its node's editor or by another program), which a take-back must spare.
bool stillAsMade(const CreationJournal::Entry& made);
bool changedSinceMade(const CreationJournal::Entry& made);
// The entry of a file a command made, taken as it is now: what lies under
// its name when that is a regular file (written again since, in place or by
// a rename), so that removeCreated removes it; the entry as it was for a
// folder, an adopted file, a link or anything else.
CreationJournal::Entry asItIsNow(const CreationJournal::Entry& made);

// --- a build's folder listings -----------------------------------------------------
// While a FolderListingScope lives on a thread, the case-insensitive look-ups
// of that thread (a name whose exact spelling is missing: every file a build
// writes anew) read each folder's listing once and keep it, instead of
// listing the folder again for every name: a build that writes hundreds of
// files into one folder lists it once. The answers stay those of a fresh
// listing: the writers above update the kept listing of the folder they
// change, a kept listing whose folder was changed otherwise (its
// modification or change time moved) is read again, and while a child
// process runs, or once one ran, nothing kept is trusted. Scopes nest (the
// outermost one keeps the listings); other threads are not affected.
class FolderListingScope : private NonCopyable {
 public:
  FolderListingScope();
  ~FolderListingScope();

 private:
  bool outermost_ = false;
};

// --- a build's folder flushes ------------------------------------------------------
// While a FolderFlushScope lives on a thread, the flush of the folder that
// follows each atomic write's rename on that thread (writeFileAtomic) is
// done by a helper thread of the scope while this one goes on; a folder
// that waits for its flush already is flushed once for all its renames.
// Nothing else changes: the file's bytes are on disk before its rename, and
// every answer is what it was. The scope's end waits until every folder is
// flushed, so what a build wrote is on disk when the build returns. Scopes
// nest (the outermost one owns the helper); other threads are not affected.
class FolderFlushScope : private NonCopyable {
 public:
  FolderFlushScope();
  ~FolderFlushScope();

 private:
  bool outermost_ = false;
};

// --- the write boundary ------------------------------------------------------------
// What a refused change would have done to its target.
enum class WriteAction { kWrite, kCopy, kRename, kRemove, kMakeFolder };
// A folder a write boundary lets changes in.
struct BoundaryFolder {
  std::wstring path;
  // True when `path` is an identityPath() taken earlier (the solution's
  // folders, resolved when it opened): it is held as it stands, so a folder
  // turned into a link since is judged like any other link. Otherwise the
  // boundary resolves it when it first judges a change.
  bool resolved = false;
};
namespace detail {
struct ResolvedFolders;
// A resolved path: its names from the root, the first `existing` of them
// found on disk.
struct Place {
  std::vector<std::wstring> parts;
  std::size_t existing = 0;
  std::wstring text() const;
};
// insideWriteBoundary for a change that lands at `target` (none: its path
// leads nowhere); a refusal is reported for `path`.
bool insideWriteBoundaryAt(const std::optional<Place>& target, std::wstring_view path, WriteAction action);
}  // namespace detail
// While a WriteBoundary lives on a thread, every change that the functions
// above make on that thread (write, copy, rename (both names), remove, make
// or remove a folder, move to the trash) is made only when its target lies
// inside one of the boundary's folders: the target resolved as identityPath
// resolves it (each link followed where it is met), compared with the
// folders as isSameOrInside compares (the existing names exactly); a
// relative target counts from the working folder. A folder
// above a boundary's folder that does not exist yet may be made (on the way
// to it); nothing else is changed there. A target outside fails as a
// read-only file does, before anything is touched, and is handed to the
// reporter of the innermost boundary (resolved) with what would have been
// done. Boundaries nest: a target inside the folders of any boundary of the
// thread passes, and a refusal counts in every one of them. The folders are
// asked for at the first change judged, not before, so a boundary around
// work that changes nothing costs nothing. While the outermost boundary
// lives, the folder of each path it resolves is resolved once (again after
// this thread removed or renamed a folder, and once a child process ran).
// Other threads are not affected.
class WriteBoundary : private NonCopyable {
 public:
  using Folders = std::function<std::vector<BoundaryFolder>()>;
  using Reporter = std::function<void(std::wstring_view path, WriteAction action)>;
  WriteBoundary(Folders folders, Reporter reporter);
  ~WriteBoundary();

  // A folder inside which this boundary lets changes pass too, from now
  // until it ends (a target the user chose: an export's folder, a String ID
  // base), resolved where it lies now.
  void allow(std::wstring_view folder);
  // How many changes this boundary refused.
  std::size_t refused() const { return refused_; }
  // The innermost boundary of this thread; null when none is open.
  static WriteBoundary* current();
  // The boundary this one was opened inside; null for the outermost.
  WriteBoundary* outer() const { return outer_; }

 private:
  friend bool detail::insideWriteBoundaryAt(const std::optional<detail::Place>& target, std::wstring_view path,
                                            WriteAction action);
  friend bool withinWriteBoundary(std::wstring_view path, WriteAction action);
  bool holds(const detail::Place& target, WriteAction action);
  void hold(const BoundaryFolder& folder);

  Folders folders_;
  Reporter reporter_;
  bool resolved_ = false;
  std::vector<BoundaryFolder> allowed_;  // allowed before the folders were asked for
  std::vector<detail::Place> roots_;
  std::size_t refused_ = 0;
  WriteBoundary* outer_ = nullptr;
  std::unique_ptr<detail::ResolvedFolders> kept_;  // the outermost boundary's
};
// True when no boundary is open on this thread or `path` lies inside one;
// otherwise reports the path and answers false. For targets that the
// functions above do not reach: a file a child process is told to write.
bool insideWriteBoundary(std::wstring_view path, WriteAction action);
// Whether a change of `path` would pass the write boundaries open on this
// thread (true when none is), asked before trying: nothing is reported and
// no refusal counted.
bool withinWriteBoundary(std::wstring_view path, WriteAction action);

// --- the program folder ----------------------------------------------------------
// The folder of the executable (/proc/self/exe), or the override.
std::wstring programDir();
// Tests point the program folder elsewhere; an empty text clears the override.
// Nothing may cache a path derived from programDir() past a change.
void setProgramDirOverride(std::wstring_view folder);
// True when this user can write the program folder: not below /usr (an
// installed program, read-only for root too), not read-only for them, not on
// a read-only mount, not refused by the injected write fault.
bool programDirWritable();
// Where the program writes what it keeps beside itself (logs, the size
// counter, translation exports and TW3 module folders, the studio's profile,
// the working files of view-definition builds): the program folder while it
// can be written (a portable folder, the build tree), else the user's own
// folder $XDG_DATA_HOME/vkt (~/.local/share/vkt), made when first asked for.
// An installed program folder is read-only and so is never written. Asked
// anew each time, like programDir(); never cached.
std::wstring programWriteDir();

// --- injected faults (tests run as root, so read-only cannot be tested with chmod)
// When set, every write, remove or rename of a path for which the hook answers
// true fails as if the file were read-only.
void setWriteFaultForTesting(std::function<bool(std::wstring_view path)> hook);
// When set, called with the target of every atomic write and copy after the
// temporary file is on disk, and of every renameNoReplace, just before the
// file is renamed into place: a test makes another program's file appear
// at the very moment.
void setBeforeLandingForTesting(std::function<void(std::wstring_view target)> hook);
// When set, called with the target of every landing that claimed the name
// with a new file or folder of its own (the road of a file system that
// takes neither rename flags nor links), once the claim is made, just
// before the file is renamed over it: a test replaces the claim at that
// moment, takes the file to land away, or ends the program there.
void setClaimMadeForTesting(std::function<void(std::wstring_view target)> hook);
// What a file system may refuse of a landing that never replaces: rename
// flags (RENAME_NOREPLACE), hard links, and the claim of a name with a new
// file. A test stands in for such a file system by refusing them.
struct LandingRefusals {
  bool renameFlags = false;
  bool links = false;
  bool claims = false;
};
// Every landing from now on takes the file system to refuse these; a
// default LandingRefusals clears it.
void setLandingRefusalsForTesting(LandingRefusals refused);

}  // namespace plat
