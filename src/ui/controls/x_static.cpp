/*
 * Decodes a picture through the program's image kit or the toolkit and paints it in a control that
 * sizes itself to it. LoadFile, SetImage and ResizeImage put the picture in source_, and
 * afterSource then derives the control's size and the painted part, display_, from it. loaded_
 * keeps the unresized picture for later zooming. While a GIF plays, OnTimer swaps source_ and
 * display_ frame by frame, and onPaint stretches display_ to width_ by height_.
 */
#include "ui/controls/x_static.h"

#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "libcommon/imagekit.h"
#include "ui/logic/picture_logic.h"

namespace vkt::ui {

namespace {

constexpr int kGifType = 2;

// A code without an entry falls to wxBITMAP_TYPE_ANY, which lets the toolkit detect the format
// from the file's content.
wxBitmapType toolkitType(int code) {
  switch (code) {
    case 1: return wxBITMAP_TYPE_BMP;
    case 2: return wxBITMAP_TYPE_GIF;
    case 3: return wxBITMAP_TYPE_JPEG;
    case 4: return wxBITMAP_TYPE_PNG;
    case 6: return wxBITMAP_TYPE_ICO;
    case 7: return wxBITMAP_TYPE_TIFF;
    case 8: return wxBITMAP_TYPE_TGA;
    case 9: return wxBITMAP_TYPE_PCX;
    case 17: return wxBITMAP_TYPE_PNM;
    default: return wxBITMAP_TYPE_ANY;
  }
}

// A picture of the program's image kit file as a toolkit image.
bool decodeWithKit(const wxString& path, int code, wxImage& out) {
  VktImage kit;
  return kit.Decode(path.ToStdWstring(), code) && VktImageToWx(kit, out);
}

}  // namespace

bool VktImageToWx(const VktImage& kit, wxImage& out) {
  if (!kit.IsValid()) return false;
  // The kit counts rows from the bottom.
  const int w = static_cast<int>(kit.GetWidth()), h = static_cast<int>(kit.GetHeight());
  // Left uncleared, since the loop below writes every pixel.
  out.Create(w, h, false);
  unsigned char* rgb = out.GetData();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = kit.GetRow(static_cast<std::uint32_t>(h - 1 - y));
    for (int x = 0; x < w; ++x, rgb += 3) {
      // The kit stores blue first and the toolkit red first, so the outer two bytes change places.
      rgb[0] = row[x * 3 + 2];
      rgb[1] = row[x * 3 + 1];
      rgb[2] = row[x * 3];
    }
  }
  return true;
}

CxStatic::CxStatic(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(15, 15)), timer_(this, ANIMATION_TIMER) {
  // wxAutoBufferedPaintDC requires this style; onPaint fills the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CxStatic::onPaint, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& e) { OnTimer(e.GetId()); });
}

bool CxStatic::LoadFile(const wxString& path) {
  const PictureFormat format = PictureFormatOfPath(path.ToStdWstring());
  if (format.decoder == PictureDecoder::Refused || !wxFileName::FileExists(path)) return false;
  if (format.decoder == PictureDecoder::ImageKit) {
    wxImage image;
    if (!decodeWithKit(path, format.code, image)) return false;
    path_ = path;
    source_ = loaded_ = image;
    type_ = format.code;
    afterSource(2);
    return true;
  }
  if (wxImage::FindHandler(toolkitType(format.code)) == nullptr) wxInitAllImageHandlers();
  wxImage image;
  auto gif = std::make_shared<wxGIFDecoder>();
  {
    // Decoding goes into locals, with the toolkit's error messages silenced, so a failure returns
    // before a member changes.
    wxLogNull quiet;
    if (!image.LoadFile(path, toolkitType(format.code)) || !image.IsOk()) return false;
    // The image above holds one still frame; the decoder reads the file again to keep the frames
    // OnTimer steps through.
    if (format.code == kGifType) {
      wxFileInputStream in(path);
      if (!in.IsOk() || gif->LoadGIF(in) != wxGIF_OK) return false;
    }
  }
  path_ = path;
  source_ = loaded_ = image;
  type_ = format.code;
  if (format.code == kGifType) {
    gif_ = gif;
    frames_ = static_cast<int>(gif_->GetFrameCount());
    // The toolkit reports the delay in milliseconds (hundredths x 10).
    const int ms = frames_ > 0 ? static_cast<int>(gif_->GetDelay(0)) : 0;
    // A delay of 100 ms is passed on as 10 hundredths.
    interval_ = GifFrameIntervalMs(ms / 10);
  }
  afterSource(2);
  return true;
}

bool CxStatic::SetImage(const wxImage& image) {
  // wxImage shares its pixels by reference; the deep copy keeps later changes to the caller's
  // image out of the control.
  source_ = image.Copy();
  loaded_ = source_;
  afterSource(0);
  return true;
}

bool CxStatic::ResizeImage(int width, int height) {
  width_ = width + 2;
  height_ = height + 2;
  Refresh();
  // Every size is taken from the picture as loaded, so zooming out and in
  // again loses nothing; a size of nothing shows nothing.
  if (width <= 0 || height <= 0) {
    display_ = wxImage();
    return true;
  }
  if (loaded_.IsOk()) source_ = loaded_.Scale(width, height, wxIMAGE_QUALITY_NEAREST);
  afterSource(2);
  return true;
}

// For a file 100 pixels wide and cropFrom 2, width_ becomes 102, the control 107 wide and display_
// 98 wide, which onPaint stretches to 102. A picture no larger than the crop in either direction
// leaves display_ empty.
void CxStatic::afterSource(int cropFrom) {
  if (!source_.IsOk()) return;
  SetImageWidth(source_.GetWidth());
  SetImageHeight(source_.GetHeight());
  const int w = source_.GetWidth() - cropFrom, h = source_.GetHeight() - cropFrom;
  display_ = w > 0 && h > 0 ? source_.GetSubImage(wxRect(cropFrom, cropFrom, w, h)) : wxImage();
  Refresh();
}

// Passes the stored position too, so a move not made through SetPos is undone by the next size
// change.
void CxStatic::resizeControl() { SetSize(x_, y_, width_ + 5, height_ + 5); }

bool CxStatic::Play() {
  if (!playing_) {
    timer_.Start(interval_ > 0 ? interval_ : 100);
    playing_ = true;
  }
  return true;
}

bool CxStatic::Stop() {
  if (playing_) {
    timer_.Stop();
    playing_ = false;
    // Rewinds the counter alone; display_ keeps the frame shown last.
    current_ = 0;
  }
  return true;
}

bool CxStatic::ClearImage() {
  // loaded_ stays, so a later ResizeImage to a positive size brings the picture back.
  display_ = wxImage();
  Refresh();
  return true;
}

bool CxStatic::SetPos(int x, int y) {
  x_ = x;
  y_ = y;
  resizeControl();
  return true;
}

bool CxStatic::SetImageWidth(int pixels) {
  width_ = pixels + 2;
  resizeControl();
  return true;
}

bool CxStatic::SetImageHeight(int pixels) {
  height_ = pixels + 2;
  resizeControl();
  return true;
}

void CxStatic::OnTimer(int id) {
  if (id != ANIMATION_TIMER) return;
  if (frames_ < 2) {
    if (firstTickDone_) return;
    firstTickDone_ = true;
    current_ = 0;
  } else {
    // With 3 frames the ticks from 0 give 1, 2, 0.
    current_ = current_ + 1 > frames_ - 1 ? 0 : current_ + 1;
  }
  wxImage frame;
  if (gif_ && current_ < static_cast<int>(gif_->GetFrameCount()) &&
      gif_->ConvertToImage(static_cast<unsigned>(current_), &frame)) {
    {
      // width_ and height_ are left alone, so a zoomed picture keeps its size while it plays.
      source_ = frame;
      const int w = source_.GetWidth() - 2, h = source_.GetHeight() - 2;
      display_ = w > 0 && h > 0 ? source_.GetSubImage(wxRect(2, 2, w, h)) : wxImage();
    }
  }
  Refresh();
}

void CxStatic::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent() != nullptr ? GetParent()->GetBackgroundColour() : *wxWHITE));
  dc.Clear();
  if (display_.IsOk()) {
    // Scale needs positive sizes, hence the floor of 1.
    dc.DrawBitmap(wxBitmap(display_.Scale(std::max(1, width_), std::max(1, height_))), 0, 0);
  }
}

}  // namespace vkt::ui
