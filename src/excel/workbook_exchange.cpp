#include "excel/workbook_exchange.h"

#include <fcntl.h>
#include <libxml/xmlreader.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "libcommon/comm_csv.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt::excel {

namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::wstring>;

constexpr std::size_t kWidthSampleRows = 1000;
constexpr double kMinWidth = 8, kMaxWidth = 60;

// A worksheet's last column (XFD) and last row.
constexpr std::size_t kMaxColumns = 16384, kMaxRows = 1048576;
// The most one part of a package may unpack to: some six times the worksheet
// of the largest translation workbook we know (20,000 IDs in 30 languages of
// ten projects give about 40 MB).
constexpr std::uint64_t kMaxPartBytes = std::uint64_t{256} << 20;
// Deflate gives at most 1,032 bytes for one compressed byte; a part that
// claims more lies about its size.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// What the reader holds (the shared strings, the CSV it makes) stays within
// 128 times the workbook file's size, at least 32 MiB: a translation
// workbook's text packs some ten times, so more can only come from a damaged
// or crafted file.
constexpr std::uint64_t kHoldFloor = std::uint64_t{32} << 20, kHoldPerFileByte = 128;

// SIGXFSZ (a write beyond the file-size limit) noted instead of ending the
// converter: the write then fails with EFBIG and the conversion fails whole.
volatile std::sig_atomic_t g_fileTooLarge = 0;
extern "C" void noteFileTooLarge(int) { g_fileTooLarge = 1; }

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// A conversion refused; `why` does not name the file, the caller does.
struct Refusal {
  std::string why;
};

std::string columnName(std::size_t col) {
  std::string name;
  for (std::size_t c = col + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

std::string cellName(std::size_t row, std::size_t col) { return columnName(col) + std::to_string(row + 1); }

std::string codePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// ----- characters a workbook cannot hold ----------------------------------------------------

// The CSV's UTF-16 units that are no character (U+0000, half a surrogate
// pair) are kept above the last code point, so the cell holding one can be
// named: the CSV record reader would end the whole text at U+0000.
constexpr char32_t kUnitMark = 0x110000;

// The first character of `text` that XML, and so a workbook, cannot hold
// even escaped: U+0000, U+FFFE, U+FFFF or half a surrogate pair. (The other
// control characters are written as "_xHHHH_" and read back.)
std::optional<char32_t> unheldCharacter(std::wstring_view text) {
  for (wchar_t wc : text) {
    const auto c = static_cast<char32_t>(wc);
    if (c >= kUnitMark) return c - kUnitMark;
    if (c == 0xFFFE || c == 0xFFFF) return c;
  }
  return std::nullopt;
}

// ----- the CSV side -------------------------------------------------------------------------

std::wstring decodeCsvText(std::string_view bytes) {
  std::wstring text = plat::fromUtf16LEBytesKeepingLoneSurrogates(bytes);
  for (wchar_t& c : text) {
    const auto u = static_cast<char32_t>(c);
    if (u == 0 || (u >= 0xD800 && u <= 0xDFFF)) c = static_cast<wchar_t>(kUnitMark + u);
  }
  return text;
}

std::vector<Record> readCsv(const std::string& csv) {
  const std::wstring path = plat::fromUtf8(csv);
  if (!plat::isRegularFile(path)) throw Refusal{"the file does not exist"};
  std::string bytes;
  if (!plat::readFile(path, bytes)) throw Refusal{"the file cannot be read"};
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    throw Refusal{"not a UTF-16 CSV file (no byte-order mark FF FE)"};
  std::string_view body(bytes);
  body.remove_prefix(2);
  if (body.size() % 2 != 0) throw Refusal{"not a UTF-16 CSV file (an odd number of bytes)"};
  const std::wstring text = decodeCsvText(body);
  std::string().swap(bytes);
  std::vector<Record> records;
  commCsvForEachRecord(text, [&](const std::wstring& line) {
    Record fields;
    commCsvParseFields(line, fields, static_cast<std::size_t>(-1));
    records.push_back(std::move(fields));
  });
  return records;
}

// Appends UTF-16 units as UTF-16LE bytes.
void appendUtf16(std::string& out, std::u16string_view units) {
  for (char16_t u : units) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
}

// ----- cell texts ---------------------------------------------------------------------------

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "_xHHHH_" at `i` of `s`.
bool escapeAt(std::string_view s, std::size_t i) {
  if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
  return isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4]) && isHex(s[i + 5]);
}

// A workbook writes a character it cannot hold as "_xHHHH_"; a text that
// holds such a run itself keeps it by escaping its "_" as "_x005F_".
std::string protectEscapes(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (escapeAt(text, i)) out += "_x005F";
    out += text[i];
  }
  return out;
}

// The text of a workbook cell with its "_xHHHH_" runs decoded (pairs of
// escaped surrogates join into one character). A run that gives no
// character (U+0000, half a pair) is kept as its mark; the caller refuses
// it as it refuses U+FFFE and U+FFFF.
std::wstring decodeCellText(std::string_view utf8) {
  if (utf8.find("_x") == std::string_view::npos) return plat::fromUtf8(utf8);
  std::string units;  // UTF-16LE
  std::size_t plainFrom = 0;
  auto flushPlain = [&](std::size_t to) {
    if (to > plainFrom) appendUtf16(units, plat::toUtf16(plat::fromUtf8(utf8.substr(plainFrom, to - plainFrom))));
  };
  for (std::size_t i = 0; i < utf8.size();) {
    if (!escapeAt(utf8, i)) {
      ++i;
      continue;
    }
    flushPlain(i);
    const auto u = static_cast<char16_t>(std::stoul(std::string(utf8.substr(i + 2, 4)), nullptr, 16));
    appendUtf16(units, std::u16string_view(&u, 1));
    i += 7;
    plainFrom = i;
  }
  flushPlain(utf8.size());
  return decodeCsvText(units);
}

// The width a text asks for: its longest line, wide (East Asian) characters
// counted twice.
double displayWidth(const std::wstring& text) {
  double best = 0, line = 0;
  for (wchar_t c : text) {
    if (c == L'\n') {
      best = std::max(best, line);
      line = 0;
      continue;
    }
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    line += wide ? 2 : 1;
  }
  return std::max(best, line);
}

// A temporary file name beside the target.
std::string temporaryBeside(const std::string& target) {
  const fs::path t(target);
  return (t.parent_path() / ("." + t.filename().string() + "." + std::to_string(::getpid()) + ".tmp")).string();
}

// The temporary file being written, for the handler of the signals that
// end the converter: a converter ended by one (a cancel, a session or
// terminal that ends, a quit key, a fault of its own) removes it before it
// ends as the signal asks; the target was never touched. A path too long for
// the buffer is created nowhere (no name that long is opened).
char g_temporary[4096] = {};
volatile std::sig_atomic_t g_temporarySet = 0;

// What each signal did before the converter's handler took it over.
struct sigaction g_previousAction[NSIG] = {};

// The signals a fault of the program's own raises: such a signal comes back
// when the handler returns, under the action it had before (the default, or
// a sanitizer's report).
bool isFaultSignal(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP || sig == SIGSYS;
}

extern "C" void removeTemporaryAndEnd(int sig, siginfo_t* info, void*) {
  if (g_temporarySet) ::unlink(g_temporary);
  g_temporarySet = 0;
  ::sigaction(sig, &g_previousAction[sig], nullptr);
  // A fault of the converter's own happens again on return; a signal sent
  // to it (kill, raise, abort) is sent again, and is taken once the handler
  // returns.
  if (isFaultSignal(sig) && info != nullptr && info->si_code > 0) return;
  ::raise(sig);
}

// Every signal whose default action ends the process and that a handler can
// take: SIGKILL and SIGSTOP cannot be, SIGXFSZ is noted instead (above).
std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
                              SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

// Takes over every ending signal the converter was not started ignoring (a
// converter run under nohup goes on after a hang-up, as it would have).
void removeTemporaryOnEndingSignals() {
  const std::vector<int> signals = endingSignals();
  struct sigaction ending {};
  ending.sa_sigaction = removeTemporaryAndEnd;
  ending.sa_flags = SA_SIGINFO;
  sigemptyset(&ending.sa_mask);
  for (int sig : signals) sigaddset(&ending.sa_mask, sig);
  for (int sig : signals) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    g_previousAction[sig] = current;
    ::sigaction(sig, &ending, nullptr);
  }
}

// Removes the file on the way out unless it was kept; while it lives the
// signal handler knows the file. Made before the file is created.
struct PendingFile {
  std::string path;
  bool kept = false;
  explicit PendingFile(std::string file) : path(std::move(file)) {
    if (path.size() >= sizeof g_temporary) return;
    g_temporarySet = 0;
    std::memcpy(g_temporary, path.c_str(), path.size() + 1);
    g_temporarySet = 1;
    // A test sees the moment the file may exist: the converter stops itself.
    if (const char* stop = std::getenv("VKT_CONVERTER_STOP_WITH_TEMPORARY"); stop != nullptr && *stop == '1')
      pauseWithTemporary = true;
  }
  ~PendingFile() {
    g_temporarySet = 0;
    if (!kept && !path.empty()) ::unlink(path.c_str());
  }
  // After the file was created: stops the process when the test asks.
  void created() const {
    if (pauseWithTemporary) ::raise(SIGSTOP);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

 private:
  bool pauseWithTemporary = false;
};

// Flushes a written file to the disk: a delayed write error (a full disk, a
// network file system) shows here, not after the rename.
bool syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced) errno = saved;
  return synced && closed;
}

void syncFolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the bytes to a temporary file beside the target and renames it
// over the target; false (errno set) when any step fails, the target then
// as it was.
bool writeBeside(const std::string& target, std::string_view bytes) {
  PendingFile pending{temporaryBeside(target)};
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  const int fd = ::open(pending.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    pending.kept = true;  // another's file of that name stays
    return false;
  }
  pending.created();
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  const int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  if (!ok || ::rename(pending.path.c_str(), target.c_str()) != 0) return false;
  pending.kept = true;
  syncFolderOf(target);
  return true;
}

// Standard error pointed at /dev/null while a library that reports only
// there runs: the converter's own line is the one line a failure prints.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// ----- reading the workbook --------------------------------------------------------------------

// How much the reader may still hold: every buffer that grows with the
// input grows through it, so what it holds is what it was allowed.
class Allowance {
 public:
  explicit Allowance(std::uint64_t fileSize)
      : total_(fileSize > UINT64_MAX / kHoldPerFileByte ? UINT64_MAX
                                                        : std::max(kHoldFloor, fileSize * kHoldPerFileByte)),
        left_(total_),
        fileSize_(fileSize) {}
  void take(std::uint64_t bytes) {
    if (bytes > left_) {
      throw Refusal{"the workbook unpacks to more than " + std::to_string(total_ >> 20) +
                    " MiB of text, more than a file of " + std::to_string(fileSize_) +
                    " bytes can hold: it is damaged or crafted"};
    }
    left_ -= bytes;
  }
  // Room in `buffer` for `extra` more elements: it grows as a vector grows
  // (doubling) while the allowance lasts, then by what is left of it.
  template <class Buffer>
  void reserve(Buffer& buffer, std::size_t extra) {
    const std::size_t size = buffer.size(), capacity = buffer.capacity();
    if (size + extra <= capacity) return;
    constexpr std::size_t unit = sizeof(typename Buffer::value_type);
    const std::size_t affordable = capacity + static_cast<std::size_t>(left_ / unit);
    const std::size_t wanted = std::max(size + extra, std::min(std::max<std::size_t>(2 * capacity, 4096), affordable));
    take((wanted - capacity) * unit);
    // A string's own reserve rounds a growth of less than double up to
    // double, past the allowance; one reserved from empty gets what it asks.
    Buffer grown;
    grown.reserve(wanted);
    grown.insert(grown.end(), buffer.begin(), buffer.end());
    buffer.swap(grown);
  }

 private:
  std::uint64_t total_, left_, fileSize_;
};

// Where the rows of a worksheet go: each cell of a row in column order, then
// the row's end with its width (at least the first row's). Rows without a
// cell are left out.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void cell(std::size_t col, std::wstring_view text, Allowance& hold) = 0;
  virtual void endRow(std::size_t width, Allowance& hold) = 0;
};

struct Part {
  std::string name;
  zip_uint64_t index = 0;
  zip_uint64_t size = 0;
};

std::string damaged(const std::string& part, const std::string& why) {
  return "the workbook is damaged: " + part + " " + why;
}

// The zip package of a workbook.
class Package {
 public:
  explicit Package(const std::string& book) {
    struct stat st {};
    if (::stat(book.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw Refusal{"the file does not exist"};
    fileSize_ = static_cast<std::uint64_t>(st.st_size);
    int error = 0;
    archive_ = zip_open(book.c_str(), ZIP_RDONLY, &error);
    if (archive_ != nullptr) return;
    if (error == ZIP_ER_OPEN || error == ZIP_ER_READ) throw Refusal{"the file cannot be read"};
    if (error == ZIP_ER_NOZIP) throw Refusal{"not a workbook (.xlsx): the file is no zip package"};
    if (error == ZIP_ER_MEMORY) throw std::bad_alloc();
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    const std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    throw Refusal{"not a workbook (.xlsx): the zip package is damaged (" + text + ")"};
  }
  ~Package() { zip_discard(archive_); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  zip_t* archive() const { return archive_; }
  std::uint64_t fileSize() const { return fileSize_; }

  // The part of that name, its sizes checked against the file before a byte
  // of it is unpacked; nothing when there is no such part.
  std::optional<Part> find(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
      throw Refusal{damaged(name, "cannot be read (" + std::string(zip_strerror(archive_)) + ")")};
    }
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if ((st.valid & needed) != needed) throw Refusal{damaged(name, "has no size in the zip directory")};
    if (st.encryption_method != ZIP_EM_NONE) throw Refusal{damaged(name, "is encrypted, which a workbook is not")};
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
      throw Refusal{damaged(name, "is packed by compression method " + std::to_string(st.comp_method) +
                                      ", which a workbook does not use (only stored or deflated)")};
    }
    if (st.comp_size > fileSize_) {
      throw Refusal{damaged(name, "claims " + std::to_string(st.comp_size) + " packed bytes in a file of " +
                                      std::to_string(fileSize_))};
    }
    const std::uint64_t most = st.comp_method == ZIP_CM_STORE ? st.comp_size : st.comp_size * kMaxDeflateRatio;
    if (st.size > most) {
      throw Refusal{damaged(name, "claims " + std::to_string(st.size) + " bytes from " +
                                      std::to_string(st.comp_size) + " packed bytes")};
    }
    if (st.size > kMaxPartBytes) {
      throw Refusal{damaged(name, "claims " + std::to_string(st.size) + " bytes, more than a workbook part may hold (" +
                                      std::to_string(kMaxPartBytes) + ")")};
    }
    return Part{name, static_cast<zip_uint64_t>(index), st.size};
  }

 private:
  zip_t* archive_ = nullptr;
  std::uint64_t fileSize_ = 0;
};

// A streaming XML reader over one part, unpacked as it is read and never
// beyond the size its entry claims. Parser errors are kept for the one line
// of the converter, never printed.
class PartXml {
 public:
  PartXml(const Package& package, const Part& part) : name_(part.name), left_(part.size) {
    file_ = zip_fopen_index(package.archive(), part.index, 0);
    if (file_ == nullptr) {
      throw Refusal{damaged(name_, "cannot be unpacked (" + std::string(zip_strerror(package.archive())) + ")")};
    }
    reader_ = xmlReaderForIO(&PartXml::readPiece, &PartXml::closePieces, this, nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (reader_ == nullptr) {
      zip_fclose(file_);
      if (!ioError_.empty()) throw Refusal{damaged(name_, ioError_)};
      throw Refusal{damaged(name_, "cannot be read as XML")};
    }
    xmlTextReaderSetStructuredErrorHandler(reader_, &PartXml::keepError, this);
  }
  ~PartXml() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
    zip_fclose(file_);
  }
  PartXml(const PartXml&) = delete;
  PartXml& operator=(const PartXml&) = delete;

  // True on a node, false at the end; a damaged part is refused.
  bool next() {
    const int status = xmlTextReaderRead(reader_);
    if (status == 1) return true;
    if (status == 0 && ioError_.empty()) return false;
    if (!ioError_.empty()) throw Refusal{damaged(name_, ioError_)};
    throw Refusal{damaged(name_, "is not well-formed XML" + (xmlError_.empty() ? std::string() : " (" + xmlError_ + ")"))};
  }
  int type() const { return xmlTextReaderNodeType(reader_); }
  bool empty() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  bool isElement(const char* name) const { return type() == XML_READER_TYPE_ELEMENT && localName() == name; }
  bool isEnd(const char* name) const { return type() == XML_READER_TYPE_END_ELEMENT && localName() == name; }
  std::string_view localName() const {
    const xmlChar* n = xmlTextReaderConstLocalName(reader_);
    return n != nullptr ? reinterpret_cast<const char*>(n) : "";
  }
  std::string_view value() const {
    const xmlChar* v = xmlTextReaderConstValue(reader_);
    return v != nullptr ? reinterpret_cast<const char*>(v) : "";
  }
  bool isText() const {
    const int t = type();
    return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE ||
           t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
  }
  std::optional<std::string> attribute(const char* name, const char* ns = nullptr) const {
    xmlChar* v = ns != nullptr ? xmlTextReaderGetAttributeNs(reader_, BAD_CAST name, BAD_CAST ns)
                               : xmlTextReaderGetAttribute(reader_, BAD_CAST name);
    if (v == nullptr) return std::nullopt;
    std::string out = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return out;
  }
  const std::string& name() const { return name_; }

 private:
  static int readPiece(void* context, char* buffer, int length) {
    auto* self = static_cast<PartXml*>(context);
    if (!self->ioError_.empty() || length <= 0) return -1;
    const zip_int64_t got = zip_fread(self->file_, buffer, static_cast<zip_uint64_t>(length));
    if (got < 0) {
      self->ioError_ = "cannot be unpacked (" + std::string(zip_file_strerror(self->file_)) + ")";
      return -1;
    }
    if (static_cast<zip_uint64_t>(got) > self->left_) {
      self->ioError_ = "unpacks to more bytes than its entry claims";
      return -1;
    }
    self->left_ -= static_cast<zip_uint64_t>(got);
    return static_cast<int>(got);
  }
  static int closePieces(void*) { return 0; }
  static void keepError(void* context, xmlErrorPtr error) {
    auto* self = static_cast<PartXml*>(context);
    if (error == nullptr || error->level < XML_ERR_ERROR || !self->xmlError_.empty()) return;
    std::string message = error->message != nullptr ? error->message : "an error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    self->xmlError_ = "line " + std::to_string(error->line) + ": " + message;
  }

  std::string name_;
  zip_uint64_t left_;
  zip_file_t* file_ = nullptr;
  xmlTextReaderPtr reader_ = nullptr;
  std::string ioError_, xmlError_;
};

constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kStrictRelNs = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// The most UTF-8 bytes a cell's text may take in XML: every UTF-16 unit
// written as a seven-byte "_xHHHH_" run.
constexpr std::size_t kMaxCellXmlBytes = 7 * kMaxCellUnits;

// Appends a text node to a cell's text, refusing one far beyond what a cell holds.
void appendCellXml(std::string& text, std::string_view value, const PartXml& xml, const std::string& cell) {
  if (text.size() + value.size() > kMaxCellXmlBytes) {
    throw Refusal{damaged(xml.name(), "holds " + cell + " with more than " + std::to_string(kMaxCellUnits) + " characters")};
  }
  text += value;
}

// The text of a string item (<si> or <is>): its <t> runs, phonetic runs left out.
// The reader stands on the item's start element.
std::string itemText(PartXml& xml, const char* item, const std::string& cell) {
  std::string text;
  if (xml.empty()) return text;
  int skip = 0;  // inside <rPh>
  bool inT = false;
  while (xml.next()) {
    const int t = xml.type();
    if (t == XML_READER_TYPE_ELEMENT) {
      if (xml.localName() == "rPh" && !xml.empty()) ++skip;
      if (xml.localName() == "t" && !xml.empty()) inT = true;
    } else if (t == XML_READER_TYPE_END_ELEMENT) {
      if (xml.localName() == "rPh") --skip;
      if (xml.localName() == "t") inT = false;
      if (xml.localName() == item) break;
    } else if (inT && skip == 0 && xml.isText()) {
      appendCellXml(text, xml.value(), xml, cell);
    }
  }
  return text;
}

// The package's relationship targets of workbook.xml by id, and the shared
// strings part.
struct Relations {
  std::vector<std::pair<std::string, std::string>> byId;
  std::string sharedStrings;
};

std::string partPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

Relations readRelations(const Package& package, const Part& part) {
  Relations out;
  PartXml xml(package, part);
  while (xml.next()) {
    if (!xml.isElement("Relationship")) continue;
    const auto id = xml.attribute("Id");
    const auto target = xml.attribute("Target");
    const auto type = xml.attribute("Type");
    if (!id || !target) continue;
    if (out.byId.size() >= 65536) throw Refusal{damaged(part.name, "lists more than 65536 relationships")};
    out.byId.emplace_back(*id, partPath(*target));
    if (type && type->size() >= 14 && type->compare(type->size() - 14, 14, "/sharedStrings") == 0) {
      out.sharedStrings = partPath(*target);
    }
  }
  return out;
}

// The shared strings as the workbook writes them (escapes not yet decoded),
// one buffer for all.
struct SharedStrings {
  std::string text;
  std::vector<std::size_t> ends;
  std::size_t size() const { return ends.size(); }
  std::string_view at(std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(from, ends[i] - from);
  }
};

SharedStrings readSharedStrings(const Package& package, const Part& part, Allowance& hold) {
  SharedStrings shared;
  PartXml xml(package, part);
  while (xml.next()) {
    if (!xml.isElement("si")) continue;
    const std::string item = itemText(xml, "si", "shared string " + std::to_string(shared.size()));
    hold.reserve(shared.text, item.size());
    hold.reserve(shared.ends, 1);
    shared.text += item;
    shared.ends.push_back(shared.text.size());
  }
  return shared;
}

// "AB12" -> column 27 (0-based); nothing without letters. A column beyond
// XFD is refused.
std::optional<std::size_t> columnOf(const std::string& ref, const PartXml& xml) {
  std::size_t col = 0, letters = 0;
  for (char c : ref) {
    if (c < 'A' || c > 'Z') break;
    col = col * 26 + static_cast<std::size_t>(c - 'A' + 1);
    if (++letters > 3 || col > kMaxColumns) {
      throw Refusal{damaged(xml.name(), "names cell " + ref.substr(0, 24) + (ref.size() > 24 ? "..." : "") +
                                            ", beyond the last column XFD")};
    }
  }
  if (letters == 0) return std::nullopt;
  return col - 1;
}

// The cells of the first worksheet, row by row, into `sink`.
void readWorkbook(const std::string& book, RowSink& sink) {
  Package package(book);
  Allowance hold(package.fileSize());
  const auto workbookPart = package.find("xl/workbook.xml");
  const auto relsPart = package.find("xl/_rels/workbook.xml.rels");
  if (!workbookPart || !relsPart) throw Refusal{"not a workbook (.xlsx): xl/workbook.xml is missing"};

  // The first sheet in the workbook's order.
  std::optional<std::string> sheetId;
  {
    PartXml xml(package, *workbookPart);
    while (!sheetId && xml.next()) {
      if (!xml.isElement("sheet")) continue;
      sheetId = xml.attribute("id", kRelNs);
      if (!sheetId) sheetId = xml.attribute("id", kStrictRelNs);
    }
  }
  const Relations relations = readRelations(package, *relsPart);
  std::string sheetName;
  for (const auto& [id, target] : relations.byId) {
    if (sheetId && id == *sheetId) sheetName = target;
  }
  if (sheetName.empty()) throw Refusal{"the workbook has no worksheet"};
  const auto sheetPart = package.find(sheetName);
  if (!sheetPart) throw Refusal{"the worksheet " + sheetName + " is missing"};

  SharedStrings shared;
  if (!relations.sharedStrings.empty()) {
    if (const auto part = package.find(relations.sharedStrings)) shared = readSharedStrings(package, *part, hold);
  }

  PartXml xml(package, *sheetPart);
  std::size_t rows = 0;         // <row> elements seen
  std::size_t rowIndex = 0;     // of the current row, for cell names
  std::size_t headerWidth = 0;  // of the first row with a cell
  bool first = true, inRow = false;
  std::size_t width = 0;  // of the current row: its last cell's column + 1, 0 without a cell
  auto endRow = [&] {
    inRow = false;
    if (width == 0) return;
    if (first) headerWidth = width;
    first = false;
    width = std::max(width, headerWidth);
    sink.endRow(width, hold);
    width = 0;
  };
  while (xml.next()) {
    if (xml.isEnd("row")) {
      endRow();
      continue;
    }
    if (xml.type() != XML_READER_TYPE_ELEMENT) continue;
    if (xml.localName() == "row") {
      if (++rows > kMaxRows) throw Refusal{damaged(xml.name(), "holds more than " + std::to_string(kMaxRows) + " rows")};
      rowIndex = rows - 1;
      inRow = !xml.empty();
      continue;
    }
    if (xml.localName() != "c" || !inRow) continue;
    std::size_t col = width;
    const auto ref = xml.attribute("r");
    if (ref) {
      if (const auto c = columnOf(*ref, xml)) col = *c;
    }
    const std::string cell = ref ? "cell " + ref->substr(0, 24) : "cell " + cellName(rowIndex, col);
    if (col >= kMaxColumns) throw Refusal{damaged(xml.name(), "holds a cell beyond the last column XFD")};
    if (col < width) throw Refusal{damaged(xml.name(), "holds " + cell + " out of order")};
    const std::string type = xml.attribute("t").value_or("n");
    std::string v, inlineText;
    bool hasInline = false;
    if (!xml.empty()) {
      bool inV = false;
      while (xml.next()) {
        const int ct = xml.type();
        if (ct == XML_READER_TYPE_ELEMENT) {
          if (xml.localName() == "v" && !xml.empty()) inV = true;
          if (xml.localName() == "is") {
            inlineText = itemText(xml, "is", cell);
            hasInline = true;
          }
        } else if (ct == XML_READER_TYPE_END_ELEMENT) {
          if (xml.localName() == "v") inV = false;
          if (xml.localName() == "c") break;
        } else if (inV && xml.isText()) {
          appendCellXml(v, xml.value(), xml, cell);
        }
      }
    }
    std::wstring text;
    if (type == "s") {
      char* end = nullptr;
      const unsigned long long index = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || index >= shared.size()) {
        throw Refusal{damaged(xml.name(), "holds " + cell + ", which names a shared string that does not exist")};
      }
      text = decodeCellText(shared.at(static_cast<std::size_t>(index)));
    } else if (type == "inlineStr") {
      text = hasInline ? decodeCellText(inlineText) : std::wstring();
    } else if (type == "str") {
      text = decodeCellText(v);
    } else if (type == "b") {
      text = v == "1" ? L"TRUE" : v.empty() ? L"" : L"FALSE";
    } else {
      text = plat::fromUtf8(v);
    }
    if (const auto c = unheldCharacter(text)) {
      throw Refusal{damaged(xml.name(), "holds " + cell + " with " + codePoint(*c) + ", which is no text character")};
    }
    const std::size_t units = plat::utf16Length(text);
    if (units > kMaxCellUnits) {
      throw Refusal{damaged(xml.name(), "holds " + cell + " with more than " + std::to_string(kMaxCellUnits) + " characters")};
    }
    sink.cell(col, text, hold);
    width = col + 1;
  }
  endRow();
}

// The rows as CSV text: UTF-16LE with the byte-order mark, fields quoted
// where they must be, CR LF record ends.
class CsvSink : public RowSink {
 public:
  CsvSink() : bytes_("\xFF\xFE") {}
  void cell(std::size_t col, std::wstring_view text, Allowance& hold) override {
    for (; next_ < col; ++next_) separator(hold);
    separator(hold);
    put(plat::toUtf16(commCsvQuoteField(text)), hold);
    next_ = col + 1;
  }
  void endRow(std::size_t width, Allowance& hold) override {
    for (; next_ < width; ++next_) separator(hold);
    put(u"\r\n", hold);
    next_ = 0;
    started_ = false;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void put(std::u16string_view units, Allowance& hold) {
    hold.reserve(bytes_, 2 * units.size());
    appendUtf16(bytes_, units);
  }
  // The comma before every field but a row's first.
  void separator(Allowance& hold) {
    if (started_) put(u",", hold);
    started_ = true;
  }
  std::string bytes_;
  std::size_t next_ = 0;
  bool started_ = false;
};

// Compares what a workbook reads back with the records written into it: an
// empty cell at a row's end was written as a blank, every row is read at
// least as wide as the first, records without a field are not written.
class SameAsWritten : public RowSink {
 public:
  explicit SameAsWritten(const std::vector<Record>& records) : records_(records) {
    skipEmpty();
    if (row_ < records_.size()) headerWidth_ = records_[row_].size();
  }
  void cell(std::size_t col, std::wstring_view text, Allowance&) override {
    if (row_ >= records_.size()) throw Refusal{"it holds more rows than were written"};
    const Record& record = records_[row_];
    for (; next_ < col; ++next_)
      if (next_ < record.size() && !record[next_].empty()) differs(next_);
    if (col < record.size() ? record[col] != text : !text.empty()) differs(col);
    next_ = col + 1;
  }
  void endRow(std::size_t width, Allowance&) override {
    if (row_ >= records_.size()) throw Refusal{"it holds more rows than were written"};
    const Record& record = records_[row_];
    if (next_ != record.size() || width != std::max(record.size(), headerWidth_)) differs(next_);
    next_ = 0;
    ++row_;
    skipEmpty();
  }
  void finish() const {
    if (row_ < records_.size()) throw Refusal{"row " + std::to_string(row_ + 1) + " and those after it are missing"};
  }

 private:
  void skipEmpty() {
    while (row_ < records_.size() && records_[row_].empty()) ++row_;
  }
  [[noreturn]] void differs(std::size_t col) const {
    throw Refusal{"cell " + cellName(row_, col) + " holds another text"};
  }
  const std::vector<Record>& records_;
  std::size_t row_ = 0, next_ = 0, headerWidth_ = 0;
};

// ----- writing the workbook ------------------------------------------------------------------

// Closes the workbook if an exception leaves before the writer did.
struct OpenWorkbook {
  lxw_workbook* workbook = nullptr;
  ~OpenWorkbook() {
    if (workbook != nullptr) workbook_close(workbook);
  }
  lxw_error close() {
    lxw_workbook* w = workbook;
    workbook = nullptr;
    return workbook_close(w);
  }
};

void writeWorkbook(const std::string& book, const std::string& csv, const std::vector<Record>& records) {
  // Every cell is checked before anything is written: a cell the workbook
  // cannot hold fails the conversion, it is never cut.
  std::size_t columns = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    columns = std::max(columns, records[r].size());
    for (std::size_t c = 0; c < records[r].size(); ++c) {
      if (const auto unheld = unheldCharacter(records[r][c])) {
        throw Refusal{quoted(csv) + ": cell " + cellName(r, c) + " holds " + codePoint(*unheld) +
                      ", a character a workbook cannot hold"};
      }
      const std::size_t units = plat::utf16Length(records[r][c]);
      if (units > kMaxCellUnits) {
        throw Refusal{quoted(csv) + ": cell " + cellName(r, c) + " holds " + std::to_string(units) +
                      " characters; a workbook cell holds at most " + std::to_string(kMaxCellUnits)};
      }
    }
  }
  if (records.size() > kMaxRows || columns > kMaxColumns) {
    throw Refusal{quoted(csv) + ": " + std::to_string(records.size()) + " rows of " + std::to_string(columns) +
                  " columns do not fit one worksheet"};
  }

  const std::string target = quoted(book) + ": ";
  const std::string temporary = temporaryBeside(book);
  // The library says why it cannot write only on standard error, in words of
  // its own: find out first, in the converter's one line.
  PendingFile pending{temporary};
  const int probe = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (probe < 0) {
    pending.kept = true;  // another's file of that name stays
    throw Refusal{target + "the file cannot be written (" + std::strerror(errno) + ")"};
  }
  ::close(probe);
  pending.created();
  g_fileTooLarge = 0;
  auto cannotWrite = [&](const std::string& why) {
    if (g_fileTooLarge) return Refusal{target + "the file cannot be written (" + std::strerror(EFBIG) + ")"};
    return Refusal{target + why};
  };
  {
    const QuietStandardError quiet;
    const std::string tmpdir = fs::path(book).parent_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.empty() ? nullptr : const_cast<char*>(tmpdir.c_str());
    options.use_zip64 = LXW_TRUE;
    OpenWorkbook open{workbook_new_opt(temporary.c_str(), &options)};
    if (open.workbook == nullptr) throw cannotWrite("the file cannot be written here");
    lxw_worksheet* sheet = workbook_add_worksheet(open.workbook, nullptr);
    lxw_format* bold = workbook_add_format(open.workbook);
    // An empty cell at the end of a row is stored as a text-formatted blank,
    // so the row keeps its width.
    lxw_format* blank = workbook_add_format(open.workbook);
    if (sheet == nullptr || bold == nullptr || blank == nullptr) throw std::bad_alloc();
    format_set_bold(bold);
    format_set_num_format(blank, "@");

    std::vector<double> widths(columns, kMinWidth);
    for (std::size_t r = 0; r < records.size() && r < kWidthSampleRows; ++r) {
      for (std::size_t c = 0; c < records[r].size(); ++c) {
        widths[c] = std::max(widths[c], std::min(kMaxWidth, displayWidth(records[r][c]) + 1));
      }
    }
    for (std::size_t c = 0; c < columns; ++c) {
      worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);

    for (std::size_t r = 0; r < records.size(); ++r) {
      const Record& record = records[r];
      lxw_format* format = r == 0 ? bold : nullptr;
      for (std::size_t c = 0; c < record.size(); ++c) {
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        lxw_error e = LXW_NO_ERROR;
        if (!record[c].empty()) {
          e = worksheet_write_string(sheet, row, col, protectEscapes(plat::toUtf8(record[c])).c_str(), format);
        } else if (c + 1 == record.size()) {
          e = worksheet_write_blank(sheet, row, col, format != nullptr ? format : blank);
        }
        if (e != LXW_NO_ERROR) throw cannotWrite("cell " + cellName(r, c) + ": " + lxw_strerror(e));
      }
    }
    errno = 0;
    const lxw_error closed = open.close();
    if (closed != LXW_NO_ERROR) {
      const int why = errno;
      throw cannotWrite(std::string("the file cannot be written (") +
                        (why != 0 ? std::strerror(why) : lxw_strerror(closed)) + ")");
    }
  }
  if (!syncFile(temporary)) throw cannotWrite(std::string("the file cannot be written (") + std::strerror(errno) + ")");
  // The library writes its parts through temporary files of its own and does
  // not check those writes (a full disk or the file-size limit cuts a sheet
  // in the middle of a cell): the workbook replaces the target only once it
  // reads back as written.
  try {
    SameAsWritten same(records);
    readWorkbook(temporary, same);
    same.finish();
  } catch (const Refusal& refusal) {
    throw cannotWrite("the workbook written does not read back as written (" + refusal.why + ")");
  }
  if (::rename(temporary.c_str(), book.c_str()) != 0) {
    throw Refusal{target + "the file cannot be replaced (" + std::strerror(errno) + ")"};
  }
  pending.kept = true;
  syncFolderOf(book);
}

// The one line of a failure, whatever it was.
template <class Convert>
std::optional<std::string> failureOf(const std::string& file, Convert&& convert) {
  try {
    convert();
    return std::nullopt;
  } catch (const Refusal& refusal) {
    return refusal.why;
  } catch (const std::bad_alloc&) {
    return quoted(file) + ": there is not enough memory to convert it";
  }
}

}  // namespace

std::optional<std::string> csvToWorkbook(const std::string& book, const std::string& csv) {
  return failureOf(csv, [&] {
    std::vector<Record> records;
    try {
      records = readCsv(csv);
    } catch (const Refusal& refusal) {
      throw Refusal{quoted(csv) + ": " + refusal.why};
    }
    writeWorkbook(book, csv, records);
  });
}

std::optional<std::string> workbookToCsv(const std::string& csv, const std::string& book) {
  return failureOf(book, [&] {
    CsvSink sink;
    try {
      readWorkbook(book, sink);
    } catch (const Refusal& refusal) {
      throw Refusal{quoted(book) + ": " + refusal.why};
    }
    if (!writeBeside(csv, sink.bytes())) {
      throw Refusal{quoted(csv) + ": the file cannot be written (" + std::strerror(errno) + ")"};
    }
  });
}

int runConverter(int argc, char** argv, bool toWorkbook) {
  const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "converter";
  if (argc != 4 || std::string(argv[1]) != "-o") {
    std::cerr << program << ": usage: " << program
              << (toWorkbook ? " -o \"BOOK.xlsx\" \"CSV\"" : " -o \"CSV\" \"BOOK.xlsx\"") << "\n";
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = noteFileTooLarge;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXFSZ, &action, nullptr);
  removeTemporaryOnEndingSignals();
  std::optional<std::string> error;
  try {
    error = toWorkbook ? csvToWorkbook(argv[2], argv[3]) : workbookToCsv(argv[2], argv[3]);
  } catch (const std::exception& e) {
    error = quoted(argv[3]) + ": the conversion failed (" + e.what() + ")";
  }
  if (error) {
    // One line, whatever the reason quotes from the file.
    std::replace_if(error->begin(), error->end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::cerr << program << ": " << *error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace vkt::excel
