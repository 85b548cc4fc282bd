// Pictures of windows for a reviewer (<build>/ui-screenshots), each taken
// from the window's own surface after it has painted. A screen capture is
// not used: the toolkit takes it once per process, so every later shot would
// repeat the first.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

#include "pump.h"

namespace vkt_ui_test {

// The window's client area as it painted it.
inline wxImage grabWindow(wxWindow* window) {
  window->Raise();
  window->Refresh();
  window->Update();
  pumpFor(300);
  const wxSize size = window->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC mem(bitmap);
    wxClientDC surface(window);
    mem.Blit(0, 0, size.x, size.y, &surface, 0, 0);
  }
  return bitmap.ConvertToImage();
}

// `top`'s picture pasted over `base`'s where it stands on the screen; a
// window that stands (partly) off `base` is moved onto it first, since what
// lies off the screen is never painted.
inline wxImage grabWindowWithTop(wxWindow* base, wxWindow* top) {
  if (top != nullptr) {
    const wxRect area(base->ClientToScreen(wxPoint(0, 0)), base->GetClientSize());
    if (!area.Contains(top->GetScreenRect())) top->Move(area.GetTopLeft() + wxPoint(40, 40));
  }
  wxImage image = grabWindow(base);
  if (top == nullptr) return image;
  const wxImage over = grabWindow(top);
  const wxPoint at = top->ClientToScreen(wxPoint(0, 0)) - base->ClientToScreen(wxPoint(0, 0));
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
