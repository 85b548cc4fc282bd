// The local clock of the debug log's time lines (loads, builds); defined
// in xresbase.cpp beside the node's own load line.
#pragma once

#include <ctime>

// Local time now.
std::tm XLocalNow();
// Local time of a clock reading.
std::tm XLocalTime(std::time_t time);
// The log lines "<label> time start: hh:mm:ss" and "<label> time end: hh:mm:ss".
void XLogTimeSpan(const wchar_t* where, const wchar_t* label, const std::tm& start, const std::tm& end);
