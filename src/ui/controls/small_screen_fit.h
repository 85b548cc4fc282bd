// Dialogs on small screens: a dialog whose controls need more room than a
// screen of 900 x 600 offers keeps its full size where the screen allows,
// and can be made that small, its controls then scrolling inside it (the one
// that takes the keyboard scrolled into sight). It opens no bigger than the
// screen it opens on: its buttons at the bottom stay on the screen.
#pragma once

#include <algorithm>
#include <optional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "ui/controls/scroll_into_sight.h"

namespace vkt::ui {

// The most a dialog's controls may ask for: a 900 x 600 screen less the
// window's border and caption.
inline const wxSize kSmallScreenClient(860, 540);

// The room a dialog opening now has: the size given here (the screen a
// walk of the dialogs looks at them on), else none, and then the client
// area of the display its parent is on.
inline std::optional<wxSize>& DialogScreenRoom() {
  static std::optional<wxSize> room;
  return room;
}

inline wxSize DialogScreenOf(const wxWindow* parent) {
  if (DialogScreenRoom()) return *DialogScreenRoom();
  const wxWindow* on = parent != nullptr ? parent : wxTheApp->GetTopWindow();
  return (on != nullptr ? wxDisplay(on) : wxDisplay()).GetClientArea().GetSize();
}

// A dialog taller or wider than its screen had its bottom, its buttons with
// it, past the screen's edge, where neither moving it nor scrolling brought
// them back: it is made no bigger than the screen's room.
inline void KeepWithinScreen(wxDialog* dlg) {
  const wxSize screen = DialogScreenOf(dlg->GetParent());
  const wxSize opens = dlg->GetSize();
  if (opens.x > screen.x || opens.y > screen.y)
    dlg->SetSize(wxSize(std::min(opens.x, screen.x), std::min(opens.y, screen.y)));
}

// Called once the dialog's sizer is set: when the sizer needs more than
// kSmallScreenClient, its controls move into a scrolled window that fills
// the dialog; the dialog opens at the size its controls need.
inline void ScrollOnSmallScreens(wxDialog* dlg) {
  wxSizer* content = dlg->GetSizer();
  if (content == nullptr) return;
  const wxSize need = content->GetMinSize();
  if (need.x <= kSmallScreenClient.x && need.y <= kSmallScreenClient.y) return;
  auto* scroller = new wxScrolledWindow(dlg, wxID_ANY);
  const wxWindowList children = dlg->GetChildren();
  for (wxWindow* child : children) {
    if (child != scroller && !child->IsTopLevel()) child->Reparent(scroller);
  }
  dlg->SetSizer(nullptr, false);
  scroller->SetSizer(content);
  scroller->SetScrollRate(10, 10);
  scroller->SetMinSize(wxSize(std::min(need.x, kSmallScreenClient.x), std::min(need.y, kSmallScreenClient.y)));
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(scroller, 1, wxEXPAND);
  dlg->SetSizer(outer);
  dlg->SetMinSize(wxDefaultSize);
  outer->SetSizeHints(dlg);
  dlg->SetClientSize(need);
  KeepWithinScreen(dlg);
  KeepFocusInSight(*dlg, *scroller);
}

}  // namespace vkt::ui
