// A scrolled window whose controls stand deeper than its own children (on a
// panel, in a group box): the toolkit scrolls a focused control into sight
// only when it is a direct child, so a field reached with the keyboard
// stayed where no one saw it. These bring it into sight.
#pragma once

#include <wx/scrolwin.h>
#include <wx/window.h>

namespace vkt::ui {

// Scrolls `scroller` as little as shows all of `control` (one of its
// descendants); a control bigger than what the scroller shows stays put.
void ScrollIntoSight(wxScrolledWindow& scroller, wxWindow& control);

// Every control of `scroller` that takes the keyboard is scrolled into
// sight. `listener` is a window the focus news of those controls passes:
// the panel they stand on, or the window that holds the scroller.
void KeepFocusInSight(wxWindow& listener, wxScrolledWindow& scroller);

}  // namespace vkt::ui
