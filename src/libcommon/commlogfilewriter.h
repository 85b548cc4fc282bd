// The log writer: appends one UTF-16LE line per call to a dated, numbered log
// file (<folder>/<name><YYYYMMDD>_<NN>.<ext>), moves on to the next number
// when the current file passes its size limit and keeps at most one hundred
// files a day (number 99 is emptied and reused). LogWritter_init installs the
// writer's level filter and line writer as the print side's callbacks
// (commlog.h), so every commLog_print ends up here.
//
// Start-up sequence of the model:
//   LogWritter_init(L"VKT.log");
//   LogWritter_setLogFile(programDir + L"\\VKT\\VKT.log", 40, 1, 10240);
//   ...
//   LogWritter_exit();
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// Creates the writer's state, keeps the module name (at most 128 characters)
// for the writer and the print side and installs the callbacks. Printing
// stays off until LogWritter_setLogFile / LogWritter_setEnable turn it on.
void LogWritter_init(std::wstring_view moduleName);

// Base path: folder, name and extension of the dated files ("/" or "\"
// separators; a missing extension is "log"). Lines of a level at most
// `threshold` are written. The size limit is clamped to 1,024..102,400 KB.
// `enable` >= 1 turns logging on (and writes the turn-on line).
void LogWritter_setLogFile(std::wstring_view basePath, unsigned threshold, int enable,
                           int sizeLimitKB);

// on > 0 turns logging on and writes "Turn ON logging"; otherwise writes
// "Turn OFF logging" and turns printing off.
void LogWritter_setEnable(int on);

void LogWritter_setLogLevel(unsigned threshold);

// Turns logging off and forgets the files; the callbacks stay installed but
// are never called while printing is off.
void LogWritter_exit();

// Appends `text` (UTF-8) to `file`; nothing when the file cannot be opened.
void LogWritter_appendText(std::wstring_view file, std::wstring_view text);

// The installed callbacks (commlog.h). The line writer writes a null
// function, file or message as "n/a".
int LogWritter_acceptsLevel(unsigned level);
void LogWritter_writeLine(unsigned level, const wchar_t* function, const wchar_t* sourceFile,
                          int line, const wchar_t* module, unsigned reserved,
                          const wchar_t* message);

// The file now written (native path); empty before a file was chosen.
std::wstring LogWritter_getCurrentFile();

// Tests fix the local time used for file names and lines; an empty function
// restores the real clock.
void LogWritter_setClockForTesting(std::function<std::tm()> localNow);
