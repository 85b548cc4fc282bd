/*
 * Checks plat::hasAudioOutput against temporary folders that stand in for the runtime folder and
 * the kernel's sound folder, so the result does not depend on the machine's own devices.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using vkt_test::TempDir;

TEST(HasAudioOutput, ASoundServerSocketOrAPlaybackDeviceCountsAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::vector<std::wstring> runtimeFiles, soundFiles;
    bool expected;
  };
  // The last letter decides for pcm devices: pcmC0D0p plays and counts, pcmC0D0c captures and does
  // not.
  const std::vector<Case> cases = {
      {"nothing at all", {}, {}, false},
      {"a PulseAudio socket", {L"pulse/native"}, {}, true},
      {"a PipeWire socket", {L"pipewire-0"}, {}, true},
      {"a playback device", {}, {L"pcmC0D0p"}, true},
      {"only capture devices and controls", {L"bus"}, {L"pcmC0D0c", L"controlC0", L"timer"}, false},
  };
  for (const Case& c : cases) {
    // Fresh folders keep one case's files out of the next.
    TempDir runtime, sound;
    for (const std::wstring& f : c.runtimeFiles) runtime.write(f, "");
    for (const std::wstring& f : c.soundFiles) sound.write(f, "");
    EXPECT_EQ(plat::hasAudioOutput(runtime.path(), sound.path()), c.expected) << c.what;
  }
  // A machine without the kernel's sound folder has no device.
  TempDir runtime;
  EXPECT_FALSE(plat::hasAudioOutput(runtime.path(), runtime.path() + L"/no-snd"));
}

}  // namespace
