// The print side of the log: formats a message and hands it to the installed
// line writer. Any thread may print (a string table's item files are read on
// helper threads), so the switches are atomics, the module name is copied
// under a lock and the writer is called by one thread at a time: a writer
// need not guard itself.
#include "libcommon/commlog.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/text.h"

namespace {

// Longest message handed to the writer, in UTF-16 units; longer ones are cut.
constexpr std::size_t kMaxMessageUnits = 65536;
constexpr std::size_t kMaxModuleUnits = 128;

std::atomic<bool> g_printEnabled{false};
std::atomic<CommLogFilter> g_filter{nullptr};
std::atomic<CommLogWriter> g_writer{nullptr};

thread_local std::vector<CommLogLine>* t_keptLog = nullptr;

std::mutex g_moduleMutex;
std::wstring g_moduleName;
std::mutex g_writeMutex;

// The part of a source path after its last "/" or "\".
std::wstring sourceFileName(const char* path) {
  std::string_view p(path);
  std::size_t cut = p.find_last_of("/\\");
  if (cut != std::string_view::npos) p.remove_prefix(cut + 1);
  return plat::fromNarrow(p);
}

}  // namespace

void commLog_setCallbacks(CommLogFilter filter, CommLogWriter writer) {
  g_filter.store(filter);
  g_writer.store(writer);
}

void commLog_setPrintEnabled(bool on) { g_printEnabled.store(on); }

bool commLog_isPrintEnabled() { return g_printEnabled.load(); }

void commLog_setModuleName(std::wstring_view module) {
  std::lock_guard<std::mutex> lock(g_moduleMutex);
  g_moduleName = plat::cutUtf16(module, kMaxModuleUnits);
}

void commLog_printArgs(unsigned level, const char* sourceFile, int line, const wchar_t* function,
                       const wchar_t* format, const std::vector<vkt::FormatArg>& args) {
  if (!g_printEnabled.load()) return;
  CommLogFilter filter = g_filter.load();
  CommLogWriter writer = g_writer.load();
  if (filter == nullptr || writer == nullptr) return;
  if (filter(level) == 0) return;

  std::wstring message;
  if (format != nullptr) {
    message = vkt::wformatArgs(format, args);
    if (message.size() > kMaxMessageUnits / 2 && plat::utf16Length(message) > kMaxMessageUnits)
      message = plat::cutUtf16(message, kMaxMessageUnits);
  }
  std::wstring file;
  if (sourceFile != nullptr) file = sourceFileName(sourceFile);
  std::wstring module;
  {
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    module = g_moduleName;
  }
  if (t_keptLog != nullptr) {
    CommLogLine kept;
    kept.level = level;
    if (function != nullptr) kept.function = function;
    if (sourceFile != nullptr) kept.sourceFile = std::move(file);
    if (format != nullptr) kept.message = std::move(message);
    kept.line = line;
    kept.module = std::move(module);
    t_keptLog->push_back(std::move(kept));
    return;
  }
  std::lock_guard<std::mutex> lock(g_writeMutex);
  writer(level, function, sourceFile != nullptr ? file.c_str() : nullptr, line, module.c_str(), 0,
         format != nullptr ? message.c_str() : nullptr);
}

CommLogCapture::CommLogCapture(std::vector<CommLogLine>& into) : m_outer(t_keptLog) { t_keptLog = &into; }
CommLogCapture::~CommLogCapture() { t_keptLog = m_outer; }

void commLog_writeKept(const std::vector<CommLogLine>& lines) {
  if (lines.empty() || !g_printEnabled.load()) return;
  if (t_keptLog != nullptr) {
    t_keptLog->insert(t_keptLog->end(), lines.begin(), lines.end());
    return;
  }
  CommLogWriter writer = g_writer.load();
  if (writer == nullptr) return;
  const auto text = [](const std::optional<std::wstring>& value) { return value ? value->c_str() : nullptr; };
  std::lock_guard<std::mutex> lock(g_writeMutex);
  for (const CommLogLine& kept : lines)
    writer(kept.level, text(kept.function), text(kept.sourceFile), kept.line, kept.module.c_str(), 0,
           text(kept.message));
}
