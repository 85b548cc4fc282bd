#include "ui/controls/popup_menu.h"

#include <utility>

#include <wx/window.h>

#include "ui/logic/commands.h"

namespace vkt::ui {

namespace {

PopupMenuRunner& popupRunner() {
  static PopupMenuRunner runner;
  return runner;
}

}  // namespace

wxMenuItem* AppendCommand(wxMenu& menu, int command, const wxString& text, wxItemKind kind) {
  // A number no menu id gives back would reach its window as another
  // command, or as none.
  wxASSERT_MSG(IsCommandNumber(command), wxString::Format("the command %d has no menu id", command));
  return menu.Append(menuIdOfCommand(command), text, wxEmptyString, kind);
}

int CommandOfMenuEvent(const wxCommandEvent& event) { return commandOfMenuId(event.GetId()); }

void ShowPopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& at) {
  if (window == nullptr) return;
  // A copy: what the runner does may put another one in its place.
  if (const PopupMenuRunner runner = popupRunner()) {
    runner(*window, menu);
    return;
  }
  window->PopupMenu(&menu, at);
}

PopupMenuRunner SetPopupMenuRunner(PopupMenuRunner runner) { return std::exchange(popupRunner(), std::move(runner)); }

bool ChoosePopupMenuItem(wxWindow& window, wxMenu& menu, int menuId) {
  wxMenu* holder = nullptr;
  wxMenuItem* item = menu.FindItem(menuId, &holder);
  if (item == nullptr || holder == nullptr || item->IsSeparator() || item->IsSubMenu() || !item->IsEnabled()) {
    return false;
  }
  // While the menu is up its invoking window is the one it was shown on.
  wxMenuInvokingWindowSetter invoking(menu, &window);
  // A check item sends the state the click gives it.
  holder->SendEvent(menuId, item->IsCheckable() ? (item->IsChecked() ? 0 : 1) : -1);
  return true;
}

}  // namespace vkt::ui
