// The studio's context menus: every popup of a tree, list or editor is
// filled and shown through here. Its items carry their commands as menu ids
// in the toolkit's range (menuIdOfCommand); the window that shows the menu
// gets the command back with CommandOfMenuEvent.
//
// The toolkit's popup waits for the user, so the window tests replace the
// showing with a runner that looks at the real menu and may choose one of
// its items as a click would.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

namespace vkt::ui {

// Appends an item for the program's command (its own number) to `menu`.
wxMenuItem* AppendCommand(wxMenu& menu, int command, const wxString& text, wxItemKind kind = wxITEM_NORMAL);
// The program's command of a menu event of a menu filled by AppendCommand.
int CommandOfMenuEvent(const wxCommandEvent& event);

// Shows `menu` on `window` at `at` (window coordinates; the pointer where
// it is by default) and returns when it is gone, its choice sent as a menu
// event to `window`.
void ShowPopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& at = wxDefaultPosition);

// What shows a popup instead of the toolkit (none: the toolkit).
using PopupMenuRunner = std::function<void(wxWindow& window, wxMenu& menu)>;
// Answers the runner it replaces.
PopupMenuRunner SetPopupMenuRunner(PopupMenuRunner runner);
// Sends the choice of the item `menuId` of `menu` (or of one of its
// sub-menus) to `window`, as the toolkit does when the user clicks it.
// False when the menu has no enabled item of that id.
bool ChoosePopupMenuItem(wxWindow& window, wxMenu& menu, int menuId);

}  // namespace vkt::ui
