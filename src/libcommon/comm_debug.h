// The developer's debug output: diagnostics that help whoever works on the
// code (a caller's faulty arguments, an XML wrapper's complaint) and never
// reach the user or the log file. A message (a printf-style system text, at
// most 4,096 characters) goes to stderr only when the environment variable
// VKT_DEBUG_OUTPUT is set to something other than "" or "0"; any thread may
// write.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "libcommon/wformat.h"

void commDebugOutputTextW(const std::wstring& message);
bool commDebugOutput_isEnabled();
// Tests capture the messages (then written whatever the environment says);
// an empty function ends the capture.
void commDebugOutput_setCaptureForTesting(std::function<void(const std::wstring&)> capture);

template <typename... Args>
void commDebugOutputW(std::wstring_view format, const Args&... args) {
  if (!commDebugOutput_isEnabled()) return;
  try {
    commDebugOutputTextW(vkt::wformat(format, args...));
  } catch (...) {
    // A message that cannot be formatted is dropped; diagnostics never fail the caller.
  }
}
