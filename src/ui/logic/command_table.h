// The studio's commands, one row each: the fixed id (commands.h says why it
// never changes), the menu label with its key text, the accelerator, the
// tool-bar art and texts, the rule that enables and checks it over a small
// UI state, and its handler. The main frame builds its menus, tool bar and
// accelerator table from these rows and answers wxEVT_UPDATE_UI from the
// rules; nothing pushes an enabled state. Window-free: the handlers reach
// the frame through ICommandHost, so tests run every row with a stand-in.
//
// An editor adds its commands as rows of the same form (its own table,
// handled while its view is active).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ui/logic/commands.h"

namespace vkt::ui {

// What the rules look at.
struct UiState {
  bool solutionOpen = false;
  bool editorActive = false;                    // an editor tab is active
  std::uint32_t selectionLevel = 0;             // VKT_LEVEL_* of the tree's selection, 0 for none
  std::uint32_t selectionType = VKT_CATE_NONE;  // its category type
  bool workspaceShown = true;
  bool messageShown = true;
  bool toolbarShown = true;
  bool statusBarShown = true;
  // The focused field has typing to take back (to bring back again).
  bool canUndo = false;
  bool canRedo = false;
};

// The answer of a rule: enabled, and for a check item whether it is checked.
struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;
};

// What the handlers ask of the main frame.
class ICommandHost {
 public:
  virtual ~ICommandHost() = default;
  virtual void openSolution() = 0;
  virtual void closeSolution() = 0;
  virtual void saveSolution() = 0;
  virtual void closeAllDocuments() = 0;
  virtual void showAbout() = 0;
  virtual void exitProgram() = 0;
  virtual void post(const WorkspaceRequest& request) = 0;
  virtual void togglePane(Pane pane) = 0;
  virtual void toggleToolbar() = 0;
  virtual void toggleStatusBar() = 0;
  virtual void tileWindows() = 0;
  // File > New: the category chooser of the document manager.
  virtual void newResource() = 0;
  // The Find dialog (Ctrl+F).
  virtual void showFind() = 0;
  // File > "New Delta Project...": a delta project over the open base.
  virtual void newDeltaProject() = 0;
  // Ctrl+W, Ctrl+F4: closes the active editor as its tab's close button
  // does (a modified one asks first).
  virtual void closeActiveEditor() = 0;
};

struct Accelerator {
  int flags;  // ACCEL_* below (the toolkit's values)
  int key;    // a character or a KEY_* below
};
inline constexpr int ACCEL_NONE = 0x0000;
inline constexpr int ACCEL_ALT = 0x0001;
inline constexpr int ACCEL_CTRL = 0x0002;
inline constexpr int KEY_F4 = 343;
inline constexpr int KEY_F5 = 344;
inline constexpr int KEY_F6 = 345;
inline constexpr int KEY_F7 = 346;
inline constexpr int KEY_F8 = 347;

struct CommandRow {
  Command id;
  const char* label;     // the menu label with its key text; null: not in a menu
  bool checkItem;        // a menu item with a check mark
  Accelerator accel;     // {0, 0}: no entry in the accelerator table
  const char* art;       // the tool-bar art id; null: no tool
  const char* toolLabel;
  const char* toolTip;
  // Null: the frame leaves the item's state alone.
  CommandState (*state)(const UiState&);
  // Null: the command goes on to the active editor and the document manager.
  void (*handler)(ICommandHost&);
};

std::span<const CommandRow> commandRows();
// The row of an id, or null.
const CommandRow* commandRow(int id);

// A second key of a row's command.
struct KeyAlias {
  Accelerator accel;
  Command id;
};
std::span<const KeyAlias> commandKeyAliases();

// The status-bar help of a menu item; null: none.
const char* commandHelp(int id);

// The main menu: the menus, their items (by id) and separators, in order.
enum class MenuEntryKind { Menu, Item, Separator, Submenu, EndSubmenu };
struct MenuEntry {
  MenuEntryKind kind;
  int id;             // Item
  const char* title;  // Menu, Submenu
};
std::span<const MenuEntry> mainMenuLayout();
// The tool bar while a solution is open and while none is; 0 is a separator.
std::span<const int> toolbarLayout(bool solutionOpen);

}  // namespace vkt::ui
