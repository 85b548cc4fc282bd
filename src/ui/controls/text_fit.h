// Widths taken from texts, so a header, label or caption is never cut: the
// text's width in the window's font plus room for the toolkit's margins.
#pragma once

#include <algorithm>

#include <wx/string.h>
#include <wx/window.h>

namespace vkt::ui {

// At least `least`, and wide enough for `text` with `margin` pixels beside it.
inline int WidthForText(const wxWindow* window, const wxString& text, int least, int margin = 24) {
  return std::max(least, window->GetTextExtent(text).x + margin);
}

}  // namespace vkt::ui
