// Widths taken from texts, so a header, label or caption is never cut: the
// text's width in the window's font plus room for the toolkit's margins.
#pragma once

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/window.h>

namespace vkt::ui {

// The least height of a list, tree or grid in a window that lays out by
// sizers: a header and a few rows, so a small window scrolls rather than
// squeezing the list away.
constexpr int kListLeastHeight = 120;

// At least `least`, and wide enough for `text` with `margin` pixels beside it.
inline int WidthForText(const wxWindow* window, const wxString& text, int least, int margin = 24) {
  return std::max(least, window->GetTextExtent(text).x + margin);
}

// The size a label, check box, radio button or button needs to show its
// text whole; wxDefaultSize for any other window and an empty label. A
// button is measured as one that fits its label: the toolkit's best size of
// a plain button is its default button size, which says nothing of the text.
inline wxSize LabelNeed(wxWindow* w) {
  if (w->GetLabel().empty()) return wxDefaultSize;
  if (auto* button = dynamic_cast<wxButton*>(w)) {
    const long style = button->GetWindowStyleFlag();
    button->SetWindowStyleFlag(style | wxBU_EXACTFIT);
    button->InvalidateBestSize();
    const wxSize need = button->GetBestSize();
    button->SetWindowStyleFlag(style);
    button->InvalidateBestSize();
    return need;
  }
  if (dynamic_cast<wxStaticText*>(w) != nullptr || dynamic_cast<wxCheckBox*>(w) != nullptr ||
      dynamic_cast<wxRadioButton*>(w) != nullptr) {
    return w->GetBestSize();
  }
  return wxDefaultSize;
}

// After the children of `parent` were placed by pixel: every label,
// check box, radio button and button that was given less room than its text
// needs grows to it (a taller one about its middle), and a control that
// stands right of a grown one in its row starts after it, keeping its right
// edge. So a placement written for one font shows its texts whole in another.
inline void FitPlacedLabels(wxWindow* parent) {
  for (wxWindow* w : parent->GetChildren()) {
    if (w->IsTopLevel()) continue;
    const wxSize need = LabelNeed(w);
    if (need == wxDefaultSize) continue;
    const wxRect was = w->GetRect();
    wxRect now = was;
    now.width = std::max(was.width, need.x);
    if (need.y > was.height) {
      now.y -= (need.y - was.height) / 2;
      now.height = need.y;
    }
    if (now == was) continue;
    w->SetSize(now);
    if (now.width == was.width) continue;
    for (wxWindow* other : parent->GetChildren()) {
      if (other == w || other->IsTopLevel()) continue;
      const wxRect r = other->GetRect();
      const bool sameRow = r.y < now.GetBottom() && now.y < r.GetBottom();
      const bool coveredStart = r.x > was.x && r.x <= now.GetRight();
      if (!sameRow || !coveredStart) continue;
      const int right = r.GetRight();
      const int left = now.GetRight() + 4;
      other->SetSize(left, r.y, std::max(right - left + 1, LabelNeed(other).x), r.height);
    }
  }
}

}  // namespace vkt::ui
