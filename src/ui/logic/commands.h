// The command numbers of the studio's menus, keys and toolbars, the
// workspace commands and the typed request that carries one to the
// workspace frame.
//
// DO NOT CHANGE THE NUMBERS. They are the system's own: the editors post the
// same ids for their F5 to F8 keys, the resources of the system name them,
// and the workspace-command numbers are the WM_APP offsets that every sender
// of a workspace command uses. A new command takes a new number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "client/client.h"

namespace vkt::ui {

// Menu and tool ids. The toolkit takes ids below 32,767 only and keeps
// 4,999 to 5,999 for its own stock commands, so a menu item carries a
// command of the program as an id of one range each:
//   the program's own numbers, 1 to 1,999: unchanged;
//   the system's 32,000 to 33,999: less 30,000 (ids 2,000 to 3,999);
//   the system's 57,000 to 59,999: less 50,000 (ids 7,000 to 9,999).
// The tables, handlers and tests keep the commands' own numbers; only the
// menu items carry the ids, and the window that shows a menu takes the
// number back (commandOfMenuId). A number outside the ranges has no menu id
// (kNoMenuId), and a menu id outside them names no command (0).
// command_table.cpp proves at compile time that every number of the ranges
// comes back from its id; the tests walk every menu the program fills.
struct CommandRange {
  int first;
  int last;
  int shift;  // command - shift = menu id
};
inline constexpr CommandRange kCommandRanges[] = {{1, 1999, 0}, {32000, 33999, 30000}, {57000, 59999, 50000}};
inline constexpr int kNoMenuId = -3;  // the toolkit's wxID_NONE
// The toolkit's own stock ids, which no command may take.
inline constexpr int kToolkitStockFirst = 4999;
inline constexpr int kToolkitStockLast = 5999;

constexpr bool IsCommandNumber(int command) {
  for (const CommandRange& r : kCommandRanges) {
    if (command >= r.first && command <= r.last) return true;
  }
  return false;
}
constexpr int menuIdOfCommand(int command) {
  for (const CommandRange& r : kCommandRanges) {
    if (command >= r.first && command <= r.last) return command - r.shift;
  }
  return kNoMenuId;
}
constexpr int commandOfMenuId(int menuId) {
  for (const CommandRange& r : kCommandRanges) {
    if (menuId >= r.first - r.shift && menuId <= r.last - r.shift) return menuId + r.shift;
  }
  return 0;
}
// The same shift for the main menu's system commands, which the Command
// ids below carry.
constexpr int toWxId(int systemCommand) { return menuIdOfCommand(systemCommand); }
constexpr int fromWxId(int wxId) { return commandOfMenuId(wxId); }
// The toolkit's range of the ids of menu items it does not make itself.
constexpr bool IsToolkitMenuId(int id) { return id >= 0 && id < 0x7fff; }

enum Command : int {
  ID_OPEN_SOLUTION = toWxId(32772),
  ID_CLOSE_SOLUTION = toWxId(32773),
  ID_NEW_RESOURCE = toWxId(32776),
  ID_SAVE_SOLUTION = toWxId(32779),
  ID_EDIT_FIND = toWxId(32780),
  ID_FIND_RESOURCE = toWxId(32826),
  ID_VIEW_WORKSPACE = toWxId(32782),
  ID_VIEW_MESSAGE = toWxId(32783),
  ID_BUILD_ALL = toWxId(32802),
  ID_REBUILD_ALL = toWxId(32803),
  ID_CLEAN = toWxId(32804),
  ID_CLOSE_ALL_DOCUMENTS = toWxId(32808),
  ID_LINK = toWxId(32893),
  ID_BUILD_SETTING = toWxId(32982),
  ID_BUILD_CUS = toWxId(32983),
  ID_NEW_DELTA_PROJECT = toWxId(33060),
  ID_REPORT_SUMMARY = toWxId(33096),
  ID_BUILD_WPB = toWxId(33112),
  ID_LANGPACK_REGULAR = toWxId(33121),
  ID_TOOLBAR_REBUILD_ALL = toWxId(33126),
  ID_TOOLBAR_LANGPACK = toWxId(33127),
  ID_TOOLBAR_BUILD_ALL = toWxId(33128),
  ID_REPORT_CUS_SIZE = toWxId(33138),
  ID_THEMEPACK_MANAGER = toWxId(33182),
  ID_LANGPACK_DRU = toWxId(33192),
  ID_FILE_NEW = toWxId(57600),
  ID_FILE_OPEN = toWxId(57601),
  ID_FILE_CLOSE = toWxId(57602),
  ID_FILE_SAVE = toWxId(57603),
  ID_FILE_MRU_FIRST = toWxId(57616),
  ID_FILE_MRU_LAST = toWxId(57621),
  ID_EDIT_COPY = toWxId(57634),
  ID_EDIT_CUT = toWxId(57635),
  ID_EDIT_PASTE = toWxId(57637),
  ID_EDIT_UNDO = toWxId(57643),
  ID_EDIT_REDO = toWxId(57644),
  ID_WINDOW_CASCADE = toWxId(57650),
  ID_WINDOW_TILE = toWxId(57651),
  ID_APP_ABOUT = toWxId(57664),
  ID_APP_EXIT = toWxId(57665),
  ID_VIEW_TOOLBAR = toWxId(59392),
  ID_VIEW_STATUS_BAR = toWxId(59393),
  // Commands of the main frame without a menu item, key or tool yet.
  ID_ENCRYPT_FONTS = toWxId(33095),
  ID_VERIFY_STRING_TABLE = toWxId(33097),
  ID_VERIFY_STRING_LENGTH = toWxId(33098),
  ID_EXPORT_BASE_PROJECT = toWxId(33109),
  ID_EXPORT_TW3_PROJECT = toWxId(33111),
  ID_EXPORT_TRANSLATION = toWxId(33115),
  ID_PROJECT_SETTING = toWxId(33139),
};

// The workspace tree's "Build" commands (the solution's, the setting
// category's and those without a menu item) build the selected node by its
// level and category type; "Build WPB" does the same with the WPB build.
inline constexpr std::array<int, 8> kTreeBuildCommands = {32784, 32922, 32884, 32886, 32888, 32890, 32892, 32899};
inline constexpr int kTreeBuildWPBCommand = 33113;

// Workspace commands: WM_APP + n in the original, one event id here.
enum WorkspaceMessage : int {
  WS_OPEN_PROJECT = 0x00,
  WS_OPEN_NODE = 0x01,
  WS_NOTIFY = 0x03,
  WS_FIND_RESOURCE = 0x04,
  WS_BUILD = 0x05,
  WS_BUILD_CUS = 0x06,
  WS_BUILD_WPB = 0x07,
  WS_LINK = 0x08,
  WS_REBUILD = 0x09,
  WS_CLEAN = 0x0A,
  WS_LANGPACK_MANAGER = 0x0B,  // cateType: the pack kind, VKT_CATE_FONT or VKT_CATE_DRUFONT
  WS_THEMEPACK_MANAGER = 0x0C,
  WS_PROJECT_SETTING = 0x0D,
  WS_RESGROUP_SETTING = 0x0E,
  WS_SOLUTION_SETTING = 0x0F,
  WS_THEME_GROUP_MANAGER = 0x10,
  WS_TREE_THEMEPACK_MANAGER = 0x11,
  WS_REPORT_SUMMARY = 0x12,
  WS_REPORT_CUS_SIZE = 0x13,
  WS_VERIFY_STRING_TABLE = 0x14,
  WS_VERIFY_STRING_LENGTH = 0x15,
  WS_ENCRYPT_FONTS = 0x16,
  WS_EXPORT_BASE_PROJECT = 0x17,
  WS_EXPORT_TW3_PROJECT = 0x18,
  WS_EXPORT_TRANSLATION = 0x19,
  WS_STRING_LAYOUT = 0x1B,
  WS_NOTHING = 0x1C,
  WS_SETTING_LIBRARY = 0x1D,
  WS_SETTING_CLIENT = 0x1E,
  WS_SETTING_ENGINEER = 0x1F,
  WS_EXPORT_EXCEL = 0x20,
  WS_IMPORT_EXCEL = 0x21,
  WS_REFRESH_MARKS = 0x22,
  WS_FILTER = 0x23,
  WS_DROP_ITEM = 0x24,
  WS_NEW_RESOURCE = 0x25,
  WS_DELETE_NODE = 0x26,
  WS_RENAME_ITEM = 0x27,
  WS_IMPORT_RESOURCE = 0x28,
  WS_ADD_THEME = 0x29,
  WS_ADD_PROJECT = 0x2A,
  WS_ADD_CATEGORY = 0x2B,
  WS_IMAGE_TYPE_GROUP = 0x2E,
};

// A workspace command as it travels from a menu, key or tree command to the
// workspace frame: the message and its two parameters (the node level and
// the category type where the command takes them), and for WS_OPEN_PROJECT
// the solution file; a command of a tree node carries the node path.
struct WorkspaceRequest {
  WorkspaceMessage message = WS_OPEN_PROJECT;
  std::uint32_t nodeLevel = 0;             // VKT_LEVEL_*, 0 where not read
  std::uint32_t cateType = VKT_CATE_NONE;  // VKT_CATE_*
  std::wstring path = {};
  // WS_OPEN_PROJECT: the solution that was open before, opened again when
  // the new one fails to load (empty: none was open).
  std::wstring reopen = {};
};

// The docking panes of the main frame.
enum class Pane { Workspace, Message };

}  // namespace vkt::ui
