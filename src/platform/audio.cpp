/*
 * Checks the environment, then socket names, then device names, and stops at the first hit;
 * nothing is opened, so true means present, not working.
 */
#include "platform/audio.h"

#include <cstdlib>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"

namespace plat {

bool hasAudioOutput(const std::wstring& runtimeDir, const std::wstring& soundDir) {
  std::wstring runtime = runtimeDir;
  if (runtime.empty()) {
    // PULSE_SERVER counts only when `runtimeDir` is empty; a caller's own folder bypasses the
    // environment.
    const char* server = std::getenv("PULSE_SERVER");
    if (server != nullptr && *server != '\0') return true;
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr) runtime = fromUtf8(xdg);
  }
  if (!runtime.empty() && (exists(runtime + L"/pulse/native") || exists(runtime + L"/pipewire-0"))) return true;
  std::vector<DirEntry> devices;
  if (!listDirectory(soundDir, devices)) return false;
  for (const DirEntry& d : devices) {
    // "pcmC0D0p" (playback) passes; "pcmC0D0c" (capture) does not.
    if (d.name.rfind(L"pcmC", 0) == 0 && !d.name.empty() && d.name.back() == L'p') return true;
  }
  return false;
}

}  // namespace plat
