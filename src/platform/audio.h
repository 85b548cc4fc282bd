// Whether the desktop can make a sound at all, so a player can say why it
// stays silent instead of seeming to play.
#pragma once

#include <string>

namespace plat {

// True when a sound output is there to play to: a sound server named by
// PULSE_SERVER, a sound server's socket ("pulse/native", "pipewire-0") in the
// user's runtime folder, or a playback device ("pcmC*D*p") of the kernel's
// sound layer. An empty `runtimeDir` stands for $XDG_RUNTIME_DIR; the sound
// devices are looked for in `soundDir`.
bool hasAudioOutput(const std::wstring& runtimeDir = {}, const std::wstring& soundDir = L"/dev/snd");

}  // namespace plat
