// A window's control by the id its class declares, as the type it was made
// with. Callers that only read or drive a control (the window tests among
// them) reach it this way rather than through one getter per control; the
// ids are the dialogs' fixed contract anyway.
#pragma once

#include <wx/window.h>

namespace vkt::ui {

// The first window with `id` below `owner` (or `owner` itself) when it is a
// T; null when there is none or it is of another type.
template <class T>
T* ControlOf(const wxWindow& owner, wxWindowID id) {
  return dynamic_cast<T*>(owner.FindWindow(id));
}

}  // namespace vkt::ui
