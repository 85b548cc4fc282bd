// Running the studio's event loop from a window test.
#pragma once

#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace vkt_ui_test {

// Runs the event loop until `done` holds (or a generous limit passes).
inline bool pumpUntil(const std::function<bool()>& done, int maxMs = 30000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(5);
  }
  return true;
}

inline void pumpFor(int ms) {
  pumpUntil([] { return false; }, ms);
}

// A press of the button as a click sends it: its command event, handled by
// the button and then by its parents.
inline void pressButton(wxWindow* button) {
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->ProcessWindowEvent(press);
}

}  // namespace vkt_ui_test
