// The context menus shown while a MenuChoice lives are read as the user
// sees them (the popup runner stands in for the toolkit's wait for a click)
// and, where it names a command, that item is clicked as the user would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/menu.h>

#include "ui/controls/popup_menu.h"
#include "ui/logic/commands.h"

namespace vkt_ui_test {

struct ShownMenuItem {
  int command;  // the program's own number
  std::wstring text;
  bool enabled;
};

class MenuChoice {
 public:
  // `choose`: the command whose item is clicked (0: none; a menu without
  // it enabled is a failure).
  explicit MenuChoice(int choose = 0)
      : choose_(choose),
        previous_(vkt::ui::SetPopupMenuRunner([this](wxWindow& window, wxMenu& menu) { look(window, menu); })) {}
  ~MenuChoice() { vkt::ui::SetPopupMenuRunner(std::move(previous_)); }
  MenuChoice(const MenuChoice&) = delete;
  MenuChoice& operator=(const MenuChoice&) = delete;

  int menus = 0;                    // menus shown
  std::vector<ShownMenuItem> shown;  // the last menu's items, a sub-menu's in its place

 private:
  void look(wxWindow& window, wxMenu& menu) {
    ++menus;
    shown.clear();
    read(menu);
    if (choose_ != 0 && !vkt::ui::ChoosePopupMenuItem(window, menu, vkt::ui::menuIdOfCommand(choose_))) {
      ADD_FAILURE() << "no enabled menu item for the command " << choose_;
    }
  }
  void read(wxMenu& menu) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSubMenu()) {
        read(*item->GetSubMenu());
      } else if (!item->IsSeparator()) {
        shown.push_back({vkt::ui::commandOfMenuId(item->GetId()), item->GetItemLabelText().ToStdWstring(),
                         item->IsEnabled()});
      }
    }
  }

  int choose_;
  vkt::ui::PopupMenuRunner previous_;
};

}  // namespace vkt_ui_test
