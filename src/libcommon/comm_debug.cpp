/*
 * Hands each debug message to the capture function when one is set, and otherwise writes it as a
 * UTF-8 line to stderr; one mutex guards the capture.
 */
#include "libcommon/comm_debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/text.h"

namespace {

std::mutex& debugMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::wstring&)>& debugCapture() {
  static std::function<void(const std::wstring&)> capture;
  return capture;
}

}  // namespace

bool commDebugOutput_isEnabled() {
  {
    std::lock_guard<std::mutex> lock(debugMutex());
    if (debugCapture()) return true;
  }
  const char* value = std::getenv("VKT_DEBUG_OUTPUT");
  return value != nullptr && *value != 0 && std::strcmp(value, "0") != 0;
}

void commDebugOutputTextW(const std::wstring& message) {
  try {
    const std::wstring text = plat::cutUtf16(message, 4096);
    // The capture is copied under the lock and called after its release, so a capture that writes
    // debug output itself does not block on a mutex its own thread holds.
    std::function<void(const std::wstring&)> capture;
    {
      std::lock_guard<std::mutex> lock(debugMutex());
      capture = debugCapture();
    }
    if (capture) {
      capture(text);
      return;
    }
    std::string line = plat::toUtf8(text);
    // An empty message still prints as one blank line.
    if (line.empty() || line.back() != '\n') line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  } catch (...) {
    // Diagnostics never fail the caller.
  }
}

void commDebugOutput_setCaptureForTesting(std::function<void(const std::wstring&)> capture) {
  std::lock_guard<std::mutex> lock(debugMutex());
  debugCapture() = std::move(capture);
}
