// The user's own keys and clicks for the window tests: through the X
// server (wxUIActionSimulator), into a modal dialog while its loop runs and
// onto an item of a tree where the item stands on the screen.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "pump.h"
#include "ui/controls/popup_menu.h"

namespace vkt_ui_test {

// Shows `dlg` modally and runs `script` inside its modal loop once it is up,
// with the dialog raised; a dialog the script leaves open is ended with
// `stuck` after `limitMs`. Answers the dialog's code.
inline int RunModalWith(wxDialog& dlg, const std::function<void()>& script, int stuck = wxID_CANCEL,
                        int limitMs = 15000) {
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dlg.IsModal()) dlg.EndModal(stuck);
  });
  guard.StartOnce(limitMs);
  dlg.CallAfter([&] {
    dlg.Raise();
    pumpUntil([&] { return dlg.IsActive(); }, 2000);
    script();
  });
  const int code = dlg.ShowModal();
  guard.Stop();
  return code;
}

// Gives `window` the keyboard of the display: its top-level window raised,
// the focus set. False when the focus did not arrive.
inline bool FocusWindow(wxWindow* window) {
  wxGetTopLevelParent(window)->Raise();
  window->SetFocus();
  return pumpUntil([&] { return wxWindow::FindFocus() == window; }, 2000);
}

// Types `text` at the end of `field` with the keyboard, the focus given to
// it first. False when the focus or the text did not arrive.
inline bool TypeAtEnd(wxTextCtrl* field, const char* text) {
  if (!FocusWindow(field)) return false;
  const wxString typed = field->GetValue() + text;
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  keys.Text(text);
  return pumpUntil([&] { return field->GetValue() == typed; }, 2000);
}

// Takes the last `count` characters of `field` back with Backspace, the
// focus given to it first. False when the focus or the keys did not arrive.
inline bool EraseAtEnd(wxTextCtrl* field, int count) {
  if (!FocusWindow(field)) return false;
  const wxString kept = field->GetValue().Left(field->GetValue().length() - static_cast<std::size_t>(count));
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  for (int i = 0; i < count; ++i) keys.Char(WXK_BACK);
  return pumpUntil([&] { return field->GetValue() == kept; }, 2000);
}

// The pointer on the label of `item`, scrolled into sight first; false
// when the item shows no label.
inline bool PointAtTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item) {
  tree->EnsureVisible(item);
  pumpFor(50);
  wxRect label;
  if (!tree->GetBoundingRect(item, label, true)) return false;
  wxGetTopLevelParent(tree)->Raise();
  wxUIActionSimulator().MouseMove(tree->ClientToScreen(wxPoint(label.x + label.width / 2, label.y + label.height / 2)));
  pumpFor(30);
  return true;
}

// A click of `button` on the label of `item`, scrolled into sight first.
inline void ClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item, int button = wxMOUSE_BTN_LEFT) {
  if (!PointAtTreeItem(tree, item)) return;
  wxUIActionSimulator().MouseClick(button);
  pumpFor(100);
}

// A double click on the label of `item`, scrolled into sight first.
inline void DoubleClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item) {
  if (!PointAtTreeItem(tree, item)) return;
  wxUIActionSimulator().MouseDblClick();
  pumpFor(100);
}

// A click of `window` with the pointer, at its middle; a window that is
// not shown or not enabled fails the test.
inline void ClickWithPointer(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsShownOnScreen() && window->IsEnabled()) << window->GetLabel();
  wxUIActionSimulator sim;
  sim.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
  pumpFor(30);
  sim.MouseClick();
  pumpFor(80);
}

// A right click on `item` and its menu's entry `text` chosen, as the user
// does; a menu without that entry enabled fails the test.
inline void ChooseFromTreeMenu(wxTreeCtrl* tree, const wxTreeItemId& item, const char* text) {
  vkt::ui::SetPopupMenuRunner([text](wxWindow& window, wxMenu& menu) {
    const int id = menu.FindItem(text);
    EXPECT_TRUE(id != wxNOT_FOUND && vkt::ui::ChoosePopupMenuItem(window, menu, id)) << "no " << text << " to choose";
  });
  ClickTreeItem(tree, item, wxMOUSE_BTN_RIGHT);
  vkt::ui::SetPopupMenuRunner({});
}

}  // namespace vkt_ui_test
