// The one entry point of diagnostic lines: commLog_print formats a message
// and hands it, through two installed callbacks (a level filter and a line
// writer), to the log writer (commlogfilewriter.h). Until callbacks are
// installed nothing is written.
#pragma once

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

// commLog_print with this source file and line.
#define VKT_LOG(level, function, ...) commLog_print((level), __FILE__, __LINE__, (function), __VA_ARGS__)
