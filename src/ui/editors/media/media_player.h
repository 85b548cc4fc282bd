// The melody editor's player behind a small interface: Play a file, Stop, and
// a call when playing ended by itself, or when the file loaded but never
// played. The studio plays through the toolkit's media control; tests put a
// fake in through the factory.
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxWindow;

namespace vkt::ui {

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  // Starts playing the file; false when it cannot be loaded.
  virtual bool Play(const std::wstring& path) = 0;
  virtual void Stop() = 0;
  // Why nothing will be heard (no media framework, no audio output); empty
  // when the desktop can play.
  virtual std::wstring Silence() const { return {}; }
  // The piece played and reached the "Stopped" status by itself (not through
  // Stop).
  std::function<void()> onStopped;
  // The file loaded but did not play (the media framework found no decoder
  // or no output for it); the player has stopped.
  std::function<void()> onFailed;
};

using MediaPlayerFactory = std::function<std::unique_ptr<MediaPlayer>(wxWindow* parent)>;
// The factory the views make their player with; an empty one restores the
// media control. Answers the previous factory.
MediaPlayerFactory SetMediaPlayerFactory(MediaPlayerFactory factory);
std::unique_ptr<MediaPlayer> MakeMediaPlayer(wxWindow* parent);

}  // namespace vkt::ui
