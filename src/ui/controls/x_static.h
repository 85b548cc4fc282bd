// The program's picture control: shows an image file or an image held in
// memory, sizes itself to the picture (image + 7 pixels each way) and plays
// multi-frame GIF pictures on a timer. The painted part (display image) of a
// loaded file leaves out its first two columns and rows, as the previews
// expect. A file that fails to decode answers FALSE and keeps the pictures
// shown before.
#pragma once

#include <memory>

#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

class VktImage;

namespace vkt::ui {

// The image kit's picture as a toolkit image; false for an empty one.
bool VktImageToWx(const VktImage& kit, wxImage& out);

class CxStatic : public wxWindow {
 public:
  enum { ANIMATION_TIMER = 5124 };

  CxStatic(wxWindow* parent, wxWindowID id = wxID_ANY);

  bool LoadFile(const wxString& path);
  bool SetImage(const wxImage& image);
  bool ResizeImage(int width, int height);
  // The image kit's format code of the source (GIF 2; 0 when unknown).
  int GetImageType() const { return type_; }
  bool Play();
  bool Stop();
  bool ClearImage();
  bool SetPos(int x, int y);
  bool SetImageWidth(int pixels);
  bool SetImageHeight(int pixels);
  int GetImageWidth() const { return width_ - 2; }
  int GetImageHeight() const { return height_ - 2; }
  // One animation tick of timer `id`.
  virtual void OnTimer(int id);

  bool IsPlaying() const { return playing_; }
  int GetFrameCount() const { return frames_; }
  int GetCurrentFrame() const { return current_; }
  int GetFrameInterval() const { return interval_; }
  const wxImage& GetDisplayImage() const { return display_; }

 private:
  void afterSource(int cropFrom);
  void resizeControl();
  void onPaint(wxPaintEvent& e);

  wxImage display_;
  wxImage source_;
  wxImage loaded_;  // the picture as loaded, before any resize
  std::shared_ptr<wxGIFDecoder> gif_;
  int width_ = 10, height_ = 10;
  int x_ = 0, y_ = 0;
  int frames_ = 0;
  int current_ = 0;
  int interval_ = 0;
  bool playing_ = false;
  bool firstTickDone_ = false;
  int type_ = 0;
  wxString path_;
  wxTimer timer_;
};

}  // namespace vkt::ui
