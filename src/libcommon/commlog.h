// The one entry point of diagnostic lines: commLog_print formats a message
// and hands it, through two installed callbacks (a level filter and a line
// writer), to the log writer (commlogfilewriter.h). Until callbacks are
// installed nothing is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcommon/wformat.h"

// Levels of the log writer.
inline constexpr unsigned VKT_LOG_CRITICAL = 10;
inline constexpr unsigned VKT_LOG_ERROR = 20;
inline constexpr unsigned VKT_LOG_ALERT = 30;
inline constexpr unsigned VKT_LOG_DEBUG = 40;
inline constexpr unsigned VKT_LOG_TRACE = 41;
inline constexpr unsigned VKT_LOG_TRACE2 = 42;
inline constexpr unsigned VKT_LOG_DATA = 60;

// Answers non-zero when lines of the level are to be written.
using CommLogFilter = int (*)(unsigned level);
// (level, function name, source file name, line, module name, reserved 0, message);
// a null text stands for a missing one.
using CommLogWriter = void (*)(unsigned level, const wchar_t* function, const wchar_t* sourceFile,
                               int line, const wchar_t* module, unsigned reserved,
                               const wchar_t* message);

void commLog_setCallbacks(CommLogFilter filter, CommLogWriter writer);
void commLog_setPrintEnabled(bool on);
bool commLog_isPrintEnabled();
void commLog_setModuleName(std::wstring_view module);  // at most 128 characters

// `sourceFile` is __FILE__ (the part after its last "/" or "\" is written);
// `function` may be null ("n/a"); `format` is a printf-style system text.
void commLog_printArgs(unsigned level, const char* sourceFile, int line, const wchar_t* function,
                       const wchar_t* format, const std::vector<vkt::FormatArg>& args);

template <typename... Args>
void commLog_print(unsigned level, const char* sourceFile, int line, const wchar_t* function,
                   const wchar_t* format, const Args&... args) {
  commLog_printArgs(level, sourceFile, line, function, format,
                    std::vector<vkt::FormatArg>{vkt::detail::makeArg(args)...});
}

// A line printed while a CommLogCapture lived on its thread: what the
// writer would have been handed (a null text kept as absent).
struct CommLogLine {
  unsigned level = 0;
  std::optional<std::wstring> function, sourceFile, message;
  int line = 0;
  std::wstring module;
};

// While a CommLogCapture lives on the calling thread, the lines it prints
// (those the level filter takes) are kept in `into` instead of written;
// the innermost capture keeps them. Work done ahead of its turn keeps its
// lines so, to write them in its turn (commLog_writeKept) or drop them
// when the work is done again.
class CommLogCapture {
 public:
  explicit CommLogCapture(std::vector<CommLogLine>& into);
  ~CommLogCapture();
  CommLogCapture(const CommLogCapture&) = delete;
  CommLogCapture& operator=(const CommLogCapture&) = delete;

 private:
  std::vector<CommLogLine>* m_outer;
};

// Prints kept lines now, in order, as their print would have: written, or
// kept by a capture living on this thread.
void commLog_writeKept(const std::vector<CommLogLine>& lines);

// commLog_print with this source file and line.
#define VKT_LOG(level, function, ...) commLog_print((level), __FILE__, __LINE__, (function), __VA_ARGS__)
