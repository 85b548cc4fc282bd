// The menu editor without windows: the document that forwards every read and
// change of one menu item to the model (it keeps no copy of the tree, only
// whether there are unsaved changes), the snapshot of the two menu trees the
// view shows, the popup and widget-template tables, the node dialog's checks
// and the soft-key list rules of the menu category's setting dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"

namespace vkt::ui {

// Commands of the editor's popup menu (menu 168) and its widget templates.
enum MenuEditorCommand : int {
  MENUCMD_MAIN_ADD_SUB = 32939,
  MENUCMD_AP_ADD_SUB = 32940,  // also "New Application Menu ..." and "New Application Sub-Menu"
  MENUCMD_AP_EDIT = 32941,
  MENUCMD_AP_ADD = 32942,
  MENUCMD_MAIN_EDIT = 32948,
  MENUCMD_MAIN_ADD = 32949,
  MENUCMD_MAIN_DELETE = 32950,
  MENUCMD_AP_DELETE = 32951,
  MENUCMD_AP_DELETE_GROUP = 32952,
  MENUCMD_AP_RENAME = 32976,
  MENUCMD_TEMPLATE_FIRST = 33006,
  MENUCMD_TEMPLATE_LAST = 33019,
};

// ---- the document ------------------------------------------------------------------------------

// The six texts of a node the dialogs edit, in the order the model stores them.
struct MenuNodeTexts {
  std::wstring name, skl, skm, skr, textid, ap;
  static MenuNodeTexts Of(const _VKT_MENU_NODEDATA& data);
  // A new-node record with these texts (handle and parent 0).
  _VKT_MENU_NEWNODE ToNewNode() const;
  bool operator==(const MenuNodeTexts&) const = default;
};

// The project mode of every menu document of the open solution: 2 when the
// global project has a delta folder, else 1 (also when its context cannot be
// read).
Side MenuProjectMode();

class MenuDocModel {
 public:
  void SetNodePath(const std::wstring& path) { path_ = path; }
  const std::wstring& NodePath() const { return path_; }
  Side ProjectMode() const { return projectMode_; }
  void SetProjectMode(Side mode) { projectMode_ = mode; }

  std::uint32_t GetRootNode() const;
  // The first top-level node named "Main" whose AP is "MAIN" (exact); 0 when
  // there is none or a read fails.
  std::uint32_t GetMainRootNode() const;
  bool GetNodeData(std::uint32_t node, _VKT_MENU_NODEDATA& data) const;
  bool GetChildren(std::uint32_t node, std::vector<std::uint32_t>& children) const;

  // Changes; each marks the document modified when the model took it.
  bool UpdateName(std::uint32_t node, const std::wstring& text);
  bool UpdateSKL(std::uint32_t node, const std::wstring& text);
  bool UpdateSKM(std::uint32_t node, const std::wstring& text);
  bool UpdateSKR(std::uint32_t node, const std::wstring& text);
  bool UpdateTextID(std::uint32_t node, const std::wstring& text);
  bool UpdateAP(std::uint32_t node, const std::wstring& text);
  // The six updates in order, stopping at the first the model refuses;
  // false then.
  bool UpdateNode(std::uint32_t node, const MenuNodeTexts& texts);
  bool MoveNode(const _VKT_MENU_MOVEINFO& move);
  std::uint32_t NewNode(const _VKT_MENU_NEWNODE& node);
  std::uint32_t NewSubNode(const _VKT_MENU_NEWNODE& node);
  bool DeleteNode(std::uint32_t node);
  bool LockNode(const _VKT_MENU_LOCKINFO& lock);
  bool RenameAP(const std::wstring& oldName, const std::wstring& newName);
  // The menu-model text of the node in widget style 0 to 13.
  bool GetNodeCode(std::uint32_t node, std::uint32_t style, std::wstring& code) const;

  // Writes the item when modified (nothing is sent otherwise); false when
  // the model refused, the document then stays modified.
  bool Save();
  // Drops the unsaved changes: the item reads its file again. False when it
  // could not (the changes stay).
  bool Reload();

  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  std::function<void(bool)> onModified;

 private:
  bool changed(VKT_RESULT result);
  std::wstring path_;
  Side projectMode_ = Side::Base;
  bool modified_ = false;
};

// ---- the two trees -----------------------------------------------------------------------------

struct MenuTreeNode {
  std::uint32_t handle = 0;
  std::wstring name, ap;
  bool locked = false;
  std::vector<MenuTreeNode> children;
};

struct MenuGroup {
  std::wstring ap;
  std::vector<MenuTreeNode> menus;
};

// What the view shows, read in one pass (the loading worker reads; the
// windows are filled on the UI thread).
struct MenuTrees {
  bool ok = false;                    // false: the main menu or a branch could not be read
  std::optional<MenuTreeNode> main;   // the "Main Menu" tree's root
  std::uint32_t root = 0;             // the item's root node (the groups' handle)
  std::vector<MenuGroup> groups;      // the "AP Menu" tree's groups in model order
};

// A node with its subtree; false when a read failed (what was read stays).
bool ReadMenuBranch(const MenuDocModel& doc, std::uint32_t node, MenuTreeNode& out);
MenuTrees ReadMenuTrees(const MenuDocModel& doc);

// ---- the view's rules --------------------------------------------------------------------------

enum class MenuTreeKind { AP, Main };
enum class MenuItemKind { Applications, Group, Node };

// The sub-menu of menu 168 a right click on the item offers: 0 the Main Menu
// root, 1 another Main Menu item, 2 "Applications", 3 a group, 4 a node
// without children, 5 a node with children (with "Generate VDF Template").
int MenuPopupPosition(MenuTreeKind tree, MenuItemKind kind, bool isRoot, bool hasChildren);

struct MenuPopupEntry {
  int command;
  const char* text;
};
// The items of a sub-menu of menu 168 in order; position 5 adds the
// "Generate VDF Template" sub-menu (MenuTemplateStyles) after them.
std::vector<MenuPopupEntry> MenuPopupEntries(int position);

struct MenuTemplateStyle {
  int command;
  const char* menuText;
  std::uint32_t style;
  const char* caption;
};
const std::array<MenuTemplateStyle, 14>& MenuTemplateStyles();
// The style of a widget-template command; null for another command.
const MenuTemplateStyle* MenuTemplateStyleOf(int command);

// Whether a node of `draggedAp` may go under a parent in the AP Menu tree: a
// group of that name, or a node of that AP ("Applications" never).
bool MenuParentKeepsAp(MenuItemKind parentKind, const std::wstring& parentText, const std::wstring& parentAp,
                       const std::wstring& draggedAp);

// ---- the node dialog ---------------------------------------------------------------------------

// The names the node dialog cuts to.
inline constexpr std::size_t kMenuTextChars = 259;

struct MenuNodeCheck {
  std::wstring message, caption;  // empty message: the values pass
  bool changed = false;           // "Menu Information": a value differs from its start text
};

// OK of the node dialog: the checks in their order with their messages. The
// name is cut to 259 characters in `values`. `start` holds the values the
// "Menu Information" form opened with (null when creating): the menu-ID
// check then runs only when the ID changed. `idUsed` asks the model.
MenuNodeCheck CheckMenuNode(MenuNodeTexts& values, const MenuNodeTexts* start,
                            const std::function<bool(const std::wstring& menuId)>& idUsed);

// ---- the soft-key list -------------------------------------------------------------------------

struct SoftKeyRow {
  std::wstring name, value;
};

// The row "Add Before" or "Add After" inserts at: before or after the current
// row; with none, the top or the second place (the end of an empty list).
int SoftKeyInsertAt(bool after, int current, int rowCount);
// The Softkey Editor's check: a name that differs (case-sensitive) from the
// one it was opened with may not equal any row's name in any letter case.
bool SoftKeyNameTaken(const std::vector<std::wstring>& rowNames, const std::wstring& name,
                      const std::wstring& openedWith);
// The entries the category takes (texts cut to 255 characters).
std::vector<_VKT_MENU_SKINFO> SoftKeyEntries(const std::vector<SoftKeyRow>& rows);

}  // namespace vkt::ui
