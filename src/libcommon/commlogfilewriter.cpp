// The log writer. Every line opens the current file, appends and closes it,
// so nothing is lost when the process ends abruptly. The writer's state is
// guarded by one mutex: lines may come from any thread, and choosing a new
// file rewrites the current file name.
#include "libcommon/commlogfilewriter.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "libcommon/commlog.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

// Appends printed lines to dated, numbered files and moves on to another number when the current
// one grows past its limit. Configuration calls change g_state under g_mutex, while printed lines
// come back through the two callbacks that LogWritter_init installs: the filter, then the line
// writer. The mutex is not recursive, and LogWritter_setEnable and LogWritter_setLogLevel print
// lines of their own that re-enter those callbacks, so the lock has to be released before printing
// and before localNow. LogWritter_init must come before LogWritter_setLogFile, which otherwise
// returns at once.
constexpr std::size_t kWriterMaxModuleUnits = 128;
constexpr int kMinSizeKB = 1024;
constexpr int kMaxSizeKB = 102400;
constexpr int kMaxFileNumber = 99;

struct LevelRow {
  unsigned level;
  const wchar_t* letter;
  const wchar_t* name;
};

// Rows must stay in ascending level order, because levelRow stops at the first match: 35 is shown
// as Debug, 50 as Data.
constexpr LevelRow kLevels[] = {
    {10, L"F", L"Critical"}, {20, L"E", L"Error"}, {30, L"W", L"Alert"}, {40, L"D", L"Debug"},
    {41, L"D", L"Trace"},    {42, L"D", L"Trace"}, {60, L"I", L"Data"},
};

// The first row whose level is at least the given one; anything above the
// last row is shown as the last row.
const LevelRow& levelRow(unsigned level) {
  for (const LevelRow& row : kLevels)
    if (row.level >= level) return row;
  return kLevels[std::size(kLevels) - 1];
}

struct WriterState {
  bool hasLock = false;  // created by init, deleted by exit
  bool initialised = false;
  bool enabled = false;
  // Highest level still written: 40 lets 10 to 40 through and holds back 41, 42 and 60.
  unsigned threshold = 0;
  int sizeLimitKB = kMinSizeKB;
  // Kept as given, so that a later rollover can build a new name from it with the date of that
  // moment.
  std::wstring basePath;
  std::wstring currentFile;  // native path
  std::wstring folder;       // native path
  std::wstring moduleName;
};

std::mutex g_mutex;
WriterState g_state;
std::function<std::tm()> g_clock;

// Copies the clock under the lock but calls it after release. Callers must not hold g_mutex, since
// it is taken here.
std::tm localNow() {
  std::function<std::tm()> clock;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    clock = g_clock;
  }
  if (clock) return clock();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

// Empty for every failure of stat, which chooseFileLocked then treats as a free number.
std::optional<std::uint64_t> sizeOf(const std::string& nativePath) {
  struct stat st {};
  if (::stat(nativePath.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

// Picks today's file from the base path: the first number that is missing or
// below the size limit; number 99 is emptied and taken when all are full.
// Holds g_mutex.
void chooseFileLocked(std::wstring_view basePath, const std::tm& today) {
  std::wstring base = plat::toNativeSeparators(basePath);
  std::wstring folder;
  std::wstring rest;
  std::size_t sep = base.rfind(L'/');
  if (sep == std::wstring::npos) {
    folder = L".";
    rest = base;
  } else {
    folder = base.substr(0, sep);
    rest = base.substr(sep + 1);
    // A base such as "/VKT.log" leaves an empty folder part, which means the root.
    if (folder.empty()) folder = L"/";
  }
  std::wstring name = rest;
  std::wstring ext = L"log";
  // Searched in the last path part alone, so a dot in a folder name does not start an extension;
  // "a.b.log" splits into "a.b" and "log".
  std::size_t dot = rest.rfind(L'.');
  if (dot != std::wstring::npos) {
    name = rest.substr(0, dot);
    ext = rest.substr(dot + 1);
  }
  std::wstring prefix = folder == L"/" ? folder : folder + L"/";

  // Widened before multiplying; 1024 KB gives 1,048,576 bytes.
  const std::uint64_t limit = static_cast<std::uint64_t>(g_state.sizeLimitKB) * 1024;
  std::wstring chosen;
  for (int nn = 0; nn <= kMaxFileNumber; ++nn) {
    // Base "/logs/VKT.log" with tm_year 100, tm_mon 0, tm_mday 2 and nn 3 gives
    // "/logs/VKT20000102_03.log".
    std::wstring candidate =
        vkt::wformat(L"%s%s%04d%02d%02d_%02d.%s", prefix, name, today.tm_year + 1900,
                     today.tm_mon + 1, today.tm_mday, nn, ext);
    std::optional<std::uint64_t> size = sizeOf(plat::narrowPath(candidate));
    if (nn == kMaxFileNumber) {
      // The last number of the day always starts empty.
      if (size) ::unlink(plat::narrowPath(candidate).c_str());
      chosen = candidate;
      break;
    }
    // The scan starts at 00 each time, so a partly filled file is continued after a restart.
    if (!size || *size < limit) {
      chosen = candidate;
      break;
    }
  }
  g_state.currentFile = chosen;
  g_state.folder = folder;
  // Opening a file for append does not create its folder. A failure here shows up later, when the
  // line writer cannot open the file and drops the line.
  if (!plat::isDirectory(folder)) plat::createDirectory(folder);
}

std::wstring orNa(const wchar_t* text) { return text != nullptr ? std::wstring(text) : L"n/a"; }

}  // namespace

void LogWritter_init(std::wstring_view moduleName) {
  std::wstring module = plat::cutUtf16(moduleName, kWriterMaxModuleUnits);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_state.hasLock = true;
    g_state.initialised = true;
    g_state.moduleName = module;
  }
  commLog_setModuleName(module);
  commLog_setCallbacks(&LogWritter_acceptsLevel, &LogWritter_writeLine);
}

void LogWritter_setLogFile(std::wstring_view basePath, unsigned threshold, int enable,
                           int sizeLimitKB) {
  // Read before the lock below, because localNow takes the same mutex.
  std::tm today = localNow();
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_state.hasLock) return;
    g_state.threshold = threshold;
    // Settled before chooseFileLocked, which compares existing files with this limit. 500 becomes
    // 1024, 10240 stays, 200000 becomes 102400.
    if (sizeLimitKB > kMaxSizeKB)
      g_state.sizeLimitKB = kMaxSizeKB;
    else if (sizeLimitKB <= kMinSizeKB)
      g_state.sizeLimitKB = kMinSizeKB;
    else
      g_state.sizeLimitKB = sizeLimitKB;
    chooseFileLocked(basePath, today);
    g_state.basePath = std::wstring(basePath);
    g_state.initialised = true;
    // Provisional: LogWritter_setEnable below sets the flag again, so an enable of 2 also ends as
    // on.
    g_state.enabled = enable == 1;
  }
  LogWritter_setEnable(enable >= 1 ? 1 : 0);
}

void LogWritter_setEnable(int on) {
  std::wstring module;
  bool enabled = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_state.initialised || !g_state.hasLock) return;
    g_state.enabled = on > 0;
    enabled = g_state.enabled;
    module = g_state.moduleName;
  }
  std::tm t = localNow();
  const wchar_t* kFormat = L"%s %s,%04d/%02d/%02d %02d:%02d:%02d %s%s";
  if (enabled) {
    // Printing has to be on before the line is printed, or the print side would drop it; the other
    // branch prints first and turns printing off afterwards.
    commLog_setPrintEnabled(true);
    commLog_print(VKT_LOG_CRITICAL, __FILE__, __LINE__, L"LogWritter_setEnable()", kFormat,
                  L" -+-+-+ ", module, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec, L"Turn ON logging", L" -+-+-+ ");
  } else {
    commLog_print(VKT_LOG_CRITICAL, __FILE__, __LINE__, L"LogWritter_setEnable()", kFormat,
                  L" -+-+-+ ", module, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec, L"Turn OFF logging", L" -+-+-+ ");
    commLog_setPrintEnabled(false);
  }
}

void LogWritter_setLogLevel(unsigned threshold) {
  bool enabled = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_state.initialised) return;
    // Stored even while logging is off, so it applies once logging is turned on.
    g_state.threshold = threshold;
    enabled = g_state.enabled;
  }
  if (!enabled) return;
  std::tm t = localNow();
  // The new threshold already filters this line, so a threshold below 10 suppresses it too. For 40
  // the text contains "Change logging level to:40(Debug)".
  commLog_print(VKT_LOG_CRITICAL, __FILE__, __LINE__, L"LogWritter_setLogLevel()",
                L"%s%04d/%02d/%02d %02d:%02d:%02d %s:%d(%s) %s", L" -+-+-+ ", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                L"Change logging level to", threshold, levelRow(threshold).name, L" -+-+-+ ");
}

void LogWritter_exit() {
  // Must run while the state is still initialised; otherwise it would return early, without the
  // turn-off line and with printing left on.
  LogWritter_setEnable(0);
  commLog_setModuleName(L"");
  std::lock_guard<std::mutex> lock(g_mutex);
  g_state.initialised = false;
  g_state.enabled = false;
  g_state.currentFile.clear();
  g_state.basePath.clear();
  g_state.folder.clear();
  g_state.hasLock = false;
}

void LogWritter_appendText(std::wstring_view file, std::wstring_view text) {
  std::string path = plat::narrowPath(plat::toNativeSeparators(file));
  std::FILE* f = std::fopen(path.c_str(), "a+");
  if (f == nullptr) return;
  std::string bytes = plat::toUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The enabled flag is not tested here, since turning printing off is the print side's task.
int LogWritter_acceptsLevel(unsigned level) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_state.initialised && g_state.threshold >= level ? 1 : 0;
}

void LogWritter_writeLine(unsigned level, const wchar_t* function, const wchar_t* sourceFile,
                          int line, const wchar_t* module, unsigned reserved,
                          const wchar_t* message) {
  // Taken before the lock, so lines of two threads may land slightly out of time order.
  std::tm now = localNow();
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_state.initialised || g_state.currentFile.empty()) return;

  std::FILE* f = std::fopen(plat::narrowPath(g_state.currentFile).c_str(), "ab");
  if (f != nullptr) {
    struct stat st {};
    const std::uint64_t limit = static_cast<std::uint64_t>(g_state.sizeLimitKB) * 1024;
    // Checked before appending, so a file can exceed the limit by the last line written. Size
    // alone causes the move: after midnight lines continue in the current file until it is too
    // large.
    if (::fstat(::fileno(f), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > limit) {
      std::fclose(f);
      chooseFileLocked(g_state.basePath, now);
      f = std::fopen(plat::narrowPath(g_state.currentFile).c_str(), "ab");
    }
  }
  if (f == nullptr) return;

  std::wstring file = L"n/a";
  if (sourceFile != nullptr) {
    file = sourceFile;
    std::size_t cut = file.find_last_of(L"/\\");
    if (cut != std::wstring::npos) file.erase(0, cut + 1);
  }
  // The module name and the reserved value do not appear in the line; level 20 gives the letter E.
  std::wstring text = vkt::wformat(
      L"%04d/%02d/%02d %02d:%02d:%02d %04x:%04x\t00\t%s\t[%s]: %s\t[%s(%d)]\r\n",
      now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec,
      static_cast<unsigned>(::getpid()), static_cast<unsigned>(::gettid()),
      levelRow(level).letter, orNa(function), orNa(message), file, line);
  std::string bytes = plat::toUtf16LEBytes(text);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  std::fclose(f);
}

std::wstring LogWritter_getCurrentFile() {
  // Returns a copy made under the lock, since a rollover on another thread may replace the name.
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_state.currentFile;
}

void LogWritter_setClockForTesting(std::function<std::tm()> localNow) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_clock = std::move(localNow);
}
