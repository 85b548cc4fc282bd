// The glyphs the string editor measures with when a layout's font type holds
// no font with a glyph sheet (the example's FTG font is drawn by the phone's
// own engine): the toolkit's default font at a fixed pixel height, each
// character drawn black on white as wide as its advance.
//
// The toolkit draws only on the UI thread: a glyph asked for there is drawn
// and kept; a worker thread (the length check) gets only kept glyphs, so the
// view draws the characters of the rows first (`Prepare`).
#pragma once

#include <map>
#include <mutex>
#include <string>

#include <wx/font.h>

#include "client/client_comm.h"

namespace vkt::ui {

class SystemFontGlyphs : public IFallbackGlyphs {
 public:
  SystemFontGlyphs();
  // "<face> <n> px", as the preview names it.
  const std::wstring& Name() const { return name_; }
  // Draws and keeps the glyphs of every character of `text` (UI thread).
  void Prepare(const std::wstring& text);
  bool GetGlyph(unsigned code, VktImage& glyph) override;

 private:
  bool draw(unsigned code, VktImage& glyph) const;

  wxFont font_;
  std::wstring name_;
  std::mutex mutex_;
  std::map<unsigned, VktImage> glyphs_;
};

}  // namespace vkt::ui
