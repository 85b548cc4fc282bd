#include "ui/editors/media/media_player.h"

#include <wx/mediactrl.h>

#include "platform/audio.h"

namespace vkt::ui {

namespace {

// The toolkit's media control, hidden: it loads asynchronously, so Play
// starts once the file has loaded. The media framework answers a file it
// cannot decode or put out with a stop that never passed through playing.
class WxMediaPlayer : public MediaPlayer {
 public:
  explicit WxMediaPlayer(wxWindow* parent) {
    // Without a media backend there is no control: nothing plays.
    auto* ctrl = new wxMediaCtrl();
    if (!ctrl->Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(0, 0))) {
      delete ctrl;
      return;
    }
    ctrl_ = ctrl;
    ctrl_->Hide();
    ctrl_->Bind(wxEVT_MEDIA_LOADED, [this](wxMediaEvent&) {
      if (!pending_) return;
      pending_ = false;
      if (!ctrl_->Play()) end();
    });
    ctrl_->Bind(wxEVT_MEDIA_PLAY, [this](wxMediaEvent& e) {
      e.Skip();
      played_ = true;
    });
    auto stopped = [this](wxMediaEvent& e) {
      e.Skip();
      end();
    };
    ctrl_->Bind(wxEVT_MEDIA_FINISHED, stopped);
    ctrl_->Bind(wxEVT_MEDIA_STOP, stopped);
  }
  ~WxMediaPlayer() override {
    if (ctrl_ != nullptr) ctrl_->Destroy();
  }
  bool Play(const std::wstring& path) override {
    if (ctrl_ == nullptr) return false;
    active_ = pending_ = true;
    played_ = false;
    if (!ctrl_->Load(wxString(path))) {
      active_ = pending_ = false;
      return false;
    }
    return true;
  }
  void Stop() override {
    // A stop asked for here is the caller's own: it hears of no end.
    active_ = pending_ = false;
    if (ctrl_ != nullptr) ctrl_->Stop();
  }
  std::wstring Silence() const override {
    if (ctrl_ == nullptr) return L"The media framework (GStreamer) is not available: melodies cannot be played.";
    if (!plat::hasAudioOutput()) return L"No audio output was found: the melody plays without sound.";
    return {};
  }

 private:
  // The piece of the last Play came to its end, or never began.
  void end() {
    if (!active_) return;
    active_ = pending_ = false;
    if (played_) {
      if (onStopped) onStopped();
    } else if (onFailed) {
      onFailed();
    }
  }

  wxMediaCtrl* ctrl_ = nullptr;
  bool active_ = false;   // a Play the caller has not stopped
  bool pending_ = false;  // loading: it plays once loaded
  bool played_ = false;   // the piece reached playing
};

MediaPlayerFactory& factory() {
  static MediaPlayerFactory f;
  return f;
}

}  // namespace

MediaPlayerFactory SetMediaPlayerFactory(MediaPlayerFactory f) {
  MediaPlayerFactory previous = std::move(factory());
  factory() = std::move(f);
  return previous;
}

std::unique_ptr<MediaPlayer> MakeMediaPlayer(wxWindow* parent) {
  if (factory()) return factory()(parent);
  return std::make_unique<WxMediaPlayer>(parent);
}

}  // namespace vkt::ui
