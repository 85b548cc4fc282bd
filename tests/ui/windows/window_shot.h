// Pictures of windows for a reviewer (<build>/ui-screenshots), each taken
// from the window's own surface after it has painted. A screen capture is
// not used: the toolkit takes it once per process, so every later shot would
// repeat the first.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "pump.h"

namespace vkt_ui_test {

inline void paintNow(wxWindow* window) {
  window->Raise();
  window->Refresh();
  window->Update();
  pumpFor(300);
}

inline wxImage copySurface(wxDC& surface, const wxSize& size) {
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC mem(bitmap);
    mem.Blit(0, 0, size.x, size.y, &surface, 0, 0);
  }
  return bitmap.ConvertToImage();
}

// The window's client area as it painted it.
inline wxImage grabWindow(wxWindow* window) {
  paintNow(window);
  wxClientDC surface(window);
  return copySurface(surface, window->GetClientSize());
}

// The whole frame as it painted it: its menu bar, toolbar, client area and
// status bar, each taken from its own surface (the frame's own surface on
// this toolkit is its client area alone) and laid where it stands.
inline wxImage grabWholeFrame(wxFrame* frame) {
  paintNow(frame);
  const wxPoint origin = frame->GetScreenPosition();
  wxImage whole(frame->GetSize().x, frame->GetSize().y);
  whole.SetRGB(wxRect(whole.GetSize()), 0xF6, 0xF5, 0xF4);
  const auto paste = [&](wxWindow* part) {
    if (part == nullptr || !part->IsShown()) return;
    wxClientDC surface(part);
    const wxImage image = copySurface(surface, part->GetClientSize());
    const wxPoint at = part->ClientToScreen(wxPoint(0, 0)) - origin;
    whole.Paste(image, at.x, at.y);
  };
  paste(frame->GetMenuBar());
  paste(frame->GetToolBar());
  paste(frame);
  paste(frame->GetStatusBar());
  return whole;
}

// The whole frame with `top`'s picture pasted over it where it stands on the
// screen; a window that stands (partly) off the frame's client area is moved
// onto it first, since what lies off the screen is never painted.
inline wxImage grabFrameWithTop(wxFrame* frame, wxWindow* top) {
  if (top != nullptr) {
    const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    if (!area.Contains(top->GetScreenRect())) top->Move(area.GetTopLeft() + wxPoint(40, 40));
  }
  wxImage image = grabWholeFrame(frame);
  if (top == nullptr) return image;
  const wxImage over = grabWindow(top);
  const wxPoint at = top->ClientToScreen(wxPoint(0, 0)) - frame->GetScreenPosition();
  const int x = std::max(0, std::min(at.x, image.GetWidth() - over.GetWidth()));
  const int y = std::max(0, std::min(at.y, image.GetHeight() - over.GetHeight()));
  image.Paste(over, x, y);
  return image;
}

inline bool saveShot(const char* name, const wxImage& image) {
  std::filesystem::create_directories(VKT_UI_SCREENSHOT_DIR);
  return image.SaveFile(std::string(VKT_UI_SCREENSHOT_DIR "/") + name, wxBITMAP_TYPE_PNG);
}

// The window's own picture as <build>/ui-screenshots/<name>.
inline bool saveWindowShot(const char* name, wxWindow* window) { return saveShot(name, grabWindow(window)); }

}  // namespace vkt_ui_test
