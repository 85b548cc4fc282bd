// The studio's program: a small one that links no toolkit. It answers the
// options itself, before the toolkit starts: GTK cannot start without a
// display, and asking the program what it is, or giving it an option it does
// not know, must not need one. Then it settles the heap (platform/heap.h: the
// second start for huge pages starts only this small program again) and
// loads the studio proper, a library in the program folder
// (studio_entry.h), which it hands the arguments.
// The studio opens solutions from its File menu only: an argument that is no
// option (a solution file, say) is ignored, and the studio starts as it does
// without one, with no document and no solution open.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/heap.h"
#include "ui/studio_entry.h"
#include "vkt_version.h"

namespace {

constexpr const char* kUsage =
    "usage: vkt [--help] [--version]\n"
    "\n"
    "The VKT resource studio: edits the MMI resources of a solution (string tables,\n"
    "images, melodies, fonts, menus, themes, settings) and builds them into C\n"
    "sources and .cus files. It starts with no solution open; a file named on its\n"
    "command line is ignored: choose File > Open Solution.\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "To build a solution without a window, use vktconsole (vktconsole --help).\n";

// Why a fifo, a device or a socket is no library; empty for anything else.
std::string notRegular(mode_t mode) {
  const char* kind = S_ISFIFO(mode)                   ? "a fifo"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : nullptr;
  return kind ? std::string("it is ") + kind + ", not a regular file" : std::string();
}

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, void* into, std::size_t size, std::uintmax_t offset) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::pread(fd, at, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    offset += static_cast<std::uintmax_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Why the shared object at `path` is damaged where the loader would die of
// it, or empty. A fifo, a device or a socket (or a link to one) in its
// place is neither read nor handed to the loader: the open of a fifo waits
// for a writer, a device like /dev/zero reads without end, and the loader
// would do both; it is looked at before it is opened, and the open neither
// waits nor takes a terminal. The loader reads the ELF header and the
// program headers and refuses, with its own reason, a file that is no
// shared object for this machine; but it maps each segment where its
// program header places it in the file, and a segment that reaches past
// the end of a file cut short kills the process at its first touch
// (SIGBUS). So: every program header's segment and the section header
// table lie within the file. A file that cannot be read or whose header is
// not of this machine's class and byte order is left to the loader, which
// tells why.
std::string damageOf(const std::string& path) {
  struct stat st {};
  std::string refusal = ::stat(path.c_str(), &st) == 0 ? notRegular(st.st_mode) : std::string();
  if (!refusal.empty()) return refusal;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return {};
  if (refusal = notRegular(st.st_mode); !refusal.empty()) return refusal;
  const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
  ElfW(Ehdr) header{};
  if (!S_ISREG(st.st_mode) || !readAt(fd, &header, sizeof header, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (__ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_ident[EI_DATA] != (__BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB) ||
      header.e_phentsize != sizeof(ElfW(Phdr)))
    return {};
  auto within = [size](std::uintmax_t offset, std::uintmax_t length) {
    return offset <= size && length <= size - offset;
  };
  // A count of sections past 0xff00 is kept in the table's first entry.
  const std::uintmax_t sections = header.e_shnum != 0 ? header.e_shnum : header.e_shoff != 0 ? 1 : 0;
  bool whole = within(header.e_phoff, std::uintmax_t{header.e_phnum} * header.e_phentsize) &&
               within(header.e_shoff, sections * header.e_shentsize);
  for (unsigned i = 0; whole && i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!readAt(fd, &segment, sizeof segment, header.e_phoff + std::uintmax_t{i} * sizeof segment)) return {};
    whole = within(segment.p_offset, segment.p_filesz);
  }
  if (whole) return {};
  return "damaged: cut short at " + std::to_string(size) + " bytes, its headers name data past them";
}

// The line a fault while the library loads ends the program with.
std::string g_loadFaultLine;

extern "C" void onLoadFault(int) {
  // Only what a signal handler may do: one write, then the exit.
  if (::write(STDERR_FILENO, g_loadFaultLine.data(), g_loadFaultLine.size()) < 0) {
  }
  ::_exit(1);
}

// While it lives, a fault (a library whose headers are whole but whose
// loaded bytes are not, a zeroed tail, say: the loader relocates into
// them, its constructors run them) ends the program with one line naming
// the library, not a signal; the handlers before are put back at its end,
// before the studio runs.
class LoadFaultGuard {
 public:
  explicit LoadFaultGuard(const std::string& path) {
    g_loadFaultLine = "vkt: cannot load " + path + ": damaged: loading it faulted\n";
    struct sigaction action {};
    action.sa_handler = onLoadFault;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &before_[i]);
  }
  ~LoadFaultGuard() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
  }
  LoadFaultGuard(const LoadFaultGuard&) = delete;
  LoadFaultGuard& operator=(const LoadFaultGuard&) = delete;

 private:
  static constexpr std::array<int, 4> kSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
  std::array<struct sigaction, 4> before_{};
};

// The studio library in the program folder (the folder of /proc/self/exe,
// as everywhere), started with the arguments; exit status 1 with one line
// on standard error when it cannot be loaded or is damaged.
int runStudio(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "vkt: the program folder is unknown (/proc/self/exe: %s)\n", error.message().c_str());
    return 1;
  }
  const std::string path = (exe.parent_path() / VKT_STUDIO_LIBRARY).string();
  std::string damage = damageOf(path);
  std::optional<LoadFaultGuard> guard(std::in_place, path);
  // Bound at once, so a missing symbol is told here and not midway; global,
  // as the toolkit's libraries were when the program linked them itself.
  void* library = damage.empty() ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) : nullptr;
  void* entry = library ? ::dlsym(library, vkt::ui::kStudioEntryName) : nullptr;
  // The entry is called: a data object of its name would kill the program
  // (SIGSEGV) instead. (A symbol's type reads alike in either ELF class.)
  void* symbol = nullptr;  // its ElfW(Sym)
  Dl_info found{};
  if (entry != nullptr && (::dladdr1(entry, &found, &symbol, RTLD_DL_SYMENT) == 0 || symbol == nullptr ||
                           ELF64_ST_TYPE(static_cast<const ElfW(Sym)*>(symbol)->st_info) != STT_FUNC)) {
    damage = std::string("damaged: its entry ") + vkt::ui::kStudioEntryName + " is no function";
    entry = nullptr;
  }
  guard.reset();
  if (entry == nullptr) {
    // The loader's reason mostly starts with the path: named once.
    const char* why = damage.empty() ? ::dlerror() : damage.c_str();
    std::string_view reason = why ? why : "no entry";
    if (reason.substr(0, path.size() + 2) == path + ": ") reason.remove_prefix(path.size() + 2);
    std::fprintf(stderr, "vkt: cannot load %s: %.*s\n", path.c_str(), static_cast<int>(reason.size()), reason.data());
    return 1;
  }
  return reinterpret_cast<decltype(&vkt_studio_main)>(entry)(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;  // what follows is no option
      continue;
    }
    if (options && std::strcmp(arg, "--version") == 0) {
      std::fputs("vkt " VKT_VERSION "\n", stdout);
      return 0;
    }
    if (options && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // "-" alone names standard input, an argument like any other.
    if (options && arg[0] == '-' && arg[1] != '\0') {
      std::fprintf(stderr, "vkt: unknown option '%s'\n\n%s", arg, kUsage);
      return 2;
    }
    // Any other argument names a file: nothing opens at start.
  }
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  return runStudio(argc, argv);
}
