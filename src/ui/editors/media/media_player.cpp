#include "ui/editors/media/media_player.h"

#include <wx/mediactrl.h>

#include "platform/audio.h"

namespace vkt::ui {

namespace {

// The toolkit's media control, hidden: it loads asynchronously, so Play
// starts once the file has loaded.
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
      if (pending_) ctrl_->Play();
      pending_ = false;
    });
    auto stopped = [this](wxMediaEvent& e) {
      e.Skip();
      if (onStopped) onStopped();
    };
    ctrl_->Bind(wxEVT_MEDIA_FINISHED, stopped);
    ctrl_->Bind(wxEVT_MEDIA_STOP, stopped);
  }
  ~WxMediaPlayer() override {
    if (ctrl_ != nullptr) ctrl_->Destroy();
  }
  bool Play(const std::wstring& path) override {
    if (ctrl_ == nullptr) return false;
    pending_ = true;
    if (!ctrl_->Load(wxString(path))) {
      pending_ = false;
      return false;
    }
    return true;
  }
  void Stop() override {
    pending_ = false;
    if (ctrl_ != nullptr) ctrl_->Stop();
  }
  std::wstring Silence() const override {
    if (ctrl_ == nullptr) return L"The media framework (GStreamer) is not available: melodies cannot be played.";
    if (!plat::hasAudioOutput()) return L"No audio output was found: the melody plays without sound.";
    return {};
  }

 private:
  wxMediaCtrl* ctrl_ = nullptr;
  bool pending_ = false;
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
