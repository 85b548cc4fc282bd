// The workspace tree's context menus and the small rules of the tree's
// commands, without a window: which popup a node shows (the base table for
// nodes with a base file only, the delta table for the others), which of its
// commands are greyed and which filter item is checked; the resource finder's
// names; which items may be dragged; which items may be renamed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/client_calls_base.h"
#include "ui/logic/popup_id.h"
#include "ui/logic/workspace_tree.h"

namespace vkt::ui {

// The commands of the tree's menus (the system's numbers, never changed).
enum WsTreeCommand : int {
  WSCMD_BUILD_SOLUTION = 32784,
  WSCMD_NEW = 32786,
  WSCMD_DELETE = 32787,
  WSCMD_RENAME = 32788,  // no menu item: F2 on an item
  WSCMD_STRING_LAYOUT = 32793,
  WSCMD_STRING_ID_MANAGER = 32795,
  WSCMD_OPEN = 32796,
  WSCMD_FIND_RESOURCE = 32826,
  WSCMD_OPEN_VDF = 32829,
  WSCMD_MELODY_ALL = 32851,
  WSCMD_MELODY_SYSTEM = 32852,
  WSCMD_MELODY_PREDEFINE = 32853,
  WSCMD_IMAGE_ALL = 32854,
  WSCMD_IMAGE_SYSTEM = 32855,
  WSCMD_IMAGE_PREDEFINE = 32856,
  WSCMD_IMAGE_THEME = 32857,
  WSCMD_MELODY_THEME = 32873,
  WSCMD_NOTHING = 32881,
  WSCMD_OPEN_MENU = 32897,
  WSCMD_OPEN_919 = 32919,
  WSCMD_CLIENT_MODE = 32920,
  WSCMD_BUILD_SETTING = 32922,
  WSCMD_ENGINEER_MODE = 32954,
  WSCMD_LIBRARY_MODE = 32974,
  WSCMD_PROJECT_SETTING = 32986,
  WSCMD_BUILD_WPB = 33113,
  WSCMD_IMPORT = 33118,
  WSCMD_FONT_TYPE_MANAGER = 33120,
  WSCMD_HW_VENDOR_MANAGER = 33132,
  WSCMD_IME_VENDOR_MANAGER = 33134,
  WSCMD_NEW_AP = 33149,
  WSCMD_GROUP_SETTING = 33151,
  WSCMD_ADD_THEME = 33158,
  WSCMD_SOLUTION_SETTING = 33159,
  WSCMD_ADD_CATEGORY = 33162,
  WSCMD_EXPORT_EXCEL = 33177,
  WSCMD_IMPORT_EXCEL = 33178,
  WSCMD_THEME_GROUP_MANAGER = 33179,
  WSCMD_THEME_PACK_MANAGER = 33181,
  WSCMD_REBUILD_PROJECT = 33190,
  WSCMD_OPEN_SETTING_ITEM = 33301,
  WSCMD_IMAGE_TYPE_GROUP = 155,
};

inline constexpr int kPopupCount = static_cast<int>(PopupId::None);

// A rule over the right-clicked node: true greys the entry.
using PopupRule = bool (*)(const WSNodeRecord&);

// One row of a popup: an item (its command, its label and the rule that
// greys it, none for an item always enabled), a separator, or the bounds of
// a submenu (its label). The shell runs an item's command by its number.
enum class PopupEntryKind { Item, Separator, Submenu, EndSubmenu };
struct PopupEntry {
  PopupEntryKind kind;
  int command;             // Item
  const char* text;        // Item, Submenu
  PopupRule greyed = nullptr;  // Item
};
struct Popup {
  PopupId id;
  const char* name;
  std::span<const PopupEntry> entries;
};
// The popup of an id other than None.
const Popup& workspacePopup(PopupId id);
// Every popup, in the order of their ids.
std::span<const Popup> workspacePopups();
// True when some popup carries the command.
bool isPopupCommand(int command);

// The filter values of the tree view: melody 0 All, 1 System, 2 Predefine,
// 3 Theme; image 4 All, 5 System, 6 Predefine, 7 Theme.
inline constexpr int kMelodyFilterAll = 0;
inline constexpr int kImageFilterAll = 4;

struct PopupChoice {
  PopupId popup = PopupId::None;
  std::vector<int> greyed;  // commands shown disabled, in the popup's order
  int checkedFilter = 0;    // the checked item of the "Filter" submenu, 0 for none
  bool isGreyed(int command) const;
};

// The popup a node shows: the base table for nodes with a base file only
// (state 1), the delta table for the others (state 0, 2 and 3), then the
// overrides of the system group and the global project.
PopupId popupIdOf(const WSNodeRecord& node);
// What a right click on the node shows: its popup, the entries its rows
// grey, and the filter item of the view's filter values. A customer
// project's category whose popup has a Delete (one it takes from its base
// project shows the base popup) also greys it where the model refuses it
// (`customerDeleteGoes`, the model's answer for that node:
// Node_customerDeleteRefusal).
PopupChoice popupForNode(const WSNodeRecord& node, int melodyFilter, int imageFilter, bool customerDeleteGoes = false);
// Whether a node path lies in a customer group (its group neither "system"
// nor "default").
bool isCustomerNodePath(const std::wstring& nodePath);

// The question the tree's Delete asks of a node: "Delete <name> ?"; of a
// customer project's item with a customize file, also that the delete
// takes that project's customizations and leaves the base item; of a base
// category, also the customer projects whose customizations go with it and
// their customize files (`goWith`, Category_customerFiles); of a base
// project, also the customer projects over it and their folders (`goWith`,
// Project_customerProjects). A customer project's question names it with
// its group, and the folders that go with it (`folders`).
std::wstring deleteQuestion(const WSNodeRecord& node, const std::vector<CustomerFile>& goWith = {},
                            const std::vector<std::wstring>& folders = {});

// The filter command of a filter value (0-7) and back (-1 for another command).
int filterCommandOf(int filterValue);
int filterValueOf(int command);

// The resource finder's key of an item: its name, "   [", its category's
// name, "]"; none for the kinds the finder does not list.
std::optional<std::wstring> resourceFinderKey(const std::wstring& displayName, std::uint32_t cateType);

// Only font and DRU-font items move, and only while the global project has
// no delta folder.
bool isDraggableItem(std::uint32_t cateType, bool globalHasDelta);

// What a rename of an item of the kind does: a refusal (its text), or the
// caption of the name dialog.
struct RenameRule {
  std::wstring refusal;
  std::wstring dialogCaption;
};
std::optional<RenameRule> renameRuleOf(std::uint32_t cateType);
// The renamed node's paths: its node path's folder and the new name; its
// file's folder, the new name and ".xml".
std::wstring renamedNodePath(const std::wstring& nodePath, const std::wstring& newName);
std::wstring renamedFilePath(const std::wstring& filePath, const std::wstring& newName);

// The component `index` of a node path (1 "Solution", 2 the group, 3 the
// project, ...), empty when it has fewer.
std::wstring nodePathPart(const std::wstring& nodePath, int index);
bool equalsNoCase(const std::wstring& a, const std::wstring& b);

// A theme-pack file's list after a theme was deleted: the listed themes
// without it (compared with case), or none when it was not listed (the file
// is then not written).
std::optional<std::vector<std::wstring>> themeListWithout(const std::vector<std::wstring>& listed,
                                                          const std::wstring& theme);

}  // namespace vkt::ui
