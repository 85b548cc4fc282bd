/*
 * Draws characters in the toolkit's GUI font into kit images and keeps them by code point.
 * GetGlyph answers from the map under the mutex; on a miss only the main thread draws and stores,
 * so Prepare must run there before a worker measures the text.
 */
#include "ui/editors/lang/system_font_glyphs.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/thread.h>

namespace vkt::ui {

namespace {

// About the line height of a phone's text font.
constexpr int kGlyphPixels = 16;

}  // namespace

SystemFontGlyphs::SystemFontGlyphs() : font_(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {
  font_.SetPixelSize(wxSize(0, kGlyphPixels));
  name_ = font_.GetFaceName().ToStdWstring() + L" " + std::to_wstring(kGlyphPixels) + L" px";
}

void SystemFontGlyphs::Prepare(const std::wstring& text) {
  VktImage glyph;
  for (wchar_t c : text) GetGlyph(unsigned(c), glyph);
}

bool SystemFontGlyphs::GetGlyph(unsigned code, VktImage& glyph) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = glyphs_.find(code);
    if (it != glyphs_.end()) {
      glyph = it->second;
      return glyph.IsValid();
    }
  }
  if (!wxThread::IsMain()) return false;
  VktImage drawn;
  draw(code, drawn);
  std::lock_guard<std::mutex> lock(mutex_);
  // A failed draw is stored too, as the image it left, so the code is not tried again.
  glyph = glyphs_.emplace(code, std::move(drawn)).first->second;
  return glyph.IsValid();
}

bool SystemFontGlyphs::draw(unsigned code, VktImage& glyph) const {
  // Surrogates and values past U+10FFFF are not characters.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  const wxString text(1, wxUniChar(code));
  // Text can be measured only with a bitmap selected, and the real size is not known yet.
  wxBitmap probe(1, 1, 24);
  wxMemoryDC dc(probe);
  dc.SetFont(font_);
  const wxSize size(dc.GetTextExtent(text).x, dc.GetCharHeight());
  if (size.x <= 0 || size.y <= 0) return false;
  wxBitmap bitmap(size.x, size.y, 24);
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text, 0, 0);
  // The bitmap is released from the DC before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  if (!glyph.Create(std::uint32_t(size.x), std::uint32_t(size.y), 24, kVktWhite)) return false;
  // The kit counts rows from the bottom.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      glyph.SetPixelColor(x, size.y - 1 - y, {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
  return true;
}

}  // namespace vkt::ui
