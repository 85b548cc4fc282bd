// Widths taken from texts, so a header, label or caption is never cut: the
// text's width in the window's font plus room for the toolkit's margins.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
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

// Room left between two controls that had to be moved apart.
constexpr int kPlacedGap = 4;
// The most times one control moves aside: enough for a few neighbours to
// push it, and a bound where they cannot all make room.
constexpr int kPlacedMoves = 4;

// The shown children of `parent` that a placement by pixel put side by side
// (not a static box, which frames the controls it groups).
inline std::vector<wxWindow*> PlacedControls(wxWindow* parent) {
  std::vector<wxWindow*> placed;
  for (wxWindow* w : parent->GetChildren()) {
    if (w->IsTopLevel() || !w->IsShown() || dynamic_cast<wxStaticBox*>(w) != nullptr) continue;
    if (w->GetSize().x <= 0 || w->GetSize().y <= 0) continue;
    placed.push_back(w);
  }
  // Top to bottom, left to right: a control is settled before the ones it
  // pushes.
  std::stable_sort(placed.begin(), placed.end(), [](wxWindow* a, wxWindow* b) {
    const wxPoint pa = a->GetPosition(), pb = b->GetPosition();
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  return placed;
}

// Of two placed controls that cover each other, the one to move apart and
// where to: in one row (the middle of the lower of the two lies within the
// other) the right one starts after the left one, keeping its right edge
// while that leaves it the room its text needs, else moving whole; one above
// the other, the lower one moves down below the upper one. Null when they
// do not cover each other.
inline wxWindow* PlacedToMove(wxWindow* a, wxWindow* b, wxRect& to) {
  const wxRect ra = a->GetRect(), rb = b->GetRect();
  if (!ra.Intersects(rb)) return nullptr;
  const wxRect& lower = ra.height <= rb.height ? ra : rb;
  const wxRect& taller = ra.height <= rb.height ? rb : ra;
  const int middle = lower.y + lower.height / 2;
  if (middle >= taller.y && middle <= taller.GetBottom()) {
    wxWindow* right = ra.x <= rb.x ? b : a;
    const wxRect& left = ra.x <= rb.x ? ra : rb;
    to = right->GetRect();
    const int start = left.GetRight() + kPlacedGap;
    const int keptWidth = to.GetRight() - start + 1;
    const wxSize need = LabelNeed(right);
    if (keptWidth >= (need == wxDefaultSize ? 1 : need.x)) to.width = keptWidth;
    to.x = start;
    return right;
  }
  wxWindow* below = ra.y <= rb.y ? b : a;
  const wxRect& above = ra.y <= rb.y ? ra : rb;
  to = below->GetRect();
  to.y = above.GetBottom() + kPlacedGap;
  return below;
}

// After the children of `parent` were placed by pixel: every label,
// check box, radio button and button that was given less room than its text
// needs grows to it (a taller one about its middle); then a control that a
// grown one covers moves apart from it (PlacedToMove), and one that covers a
// moved one moves in turn, each a few times at most; a control placed
// inside another (a frame with its contents) stays there. So a placement
// written for one font shows its texts whole, and side by side, in another.
inline void FitPlacedLabels(wxWindow* parent) {
  const std::vector<wxWindow*> placed = PlacedControls(parent);
  std::vector<wxRect> written;
  for (wxWindow* w : placed) written.push_back(w->GetRect());
  std::vector<bool> active(placed.size(), false);
  std::vector<int> moves(placed.size(), 0);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    wxWindow* w = placed[i];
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
    active[i] = true;
  }
  // Every round moves one control that has moves left, or ends.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < placed.size() && !again; ++i) {
      for (std::size_t j = i + 1; j < placed.size() && !again; ++j) {
        if (!active[i] && !active[j]) continue;
        // One placed inside the other (a frame with its contents) stays.
        if (written[i].Contains(written[j]) || written[j].Contains(written[i])) continue;
        wxRect to;
        wxWindow* m = PlacedToMove(placed[i], placed[j], to);
        const std::size_t k = m == placed[i] ? i : j;
        if (m == nullptr || moves[k] == kPlacedMoves) continue;
        m->SetSize(to);
        ++moves[k];
        active[k] = again = true;
      }
    }
  }
}

}  // namespace vkt::ui
