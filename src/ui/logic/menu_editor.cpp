/*
 * Passes each read and change of one menu item to the model by node handle and turns what comes
 * back into plain structures for a view. Every model call is addressed by the path given to
 * SetNodePath, so that has to come first. An accepted change raises one modified flag, which Save
 * lowers after a successful write. ReadMenuTrees builds its snapshot from the root lookups and the
 * recursive ReadMenuBranch. The popup, dialog and soft-key functions keep no changing state and
 * work on their arguments alone.
 */
#include "ui/logic/menu_editor.h"

#include <algorithm>

#include "platform/text.h"
#include "libcommon/comm_record_fields.h"
#include "ui/logic/plmn_table.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/tree_logic.h"

namespace vkt::ui {

namespace {

// Looked up again on every call, so a MenuDocModel holds only its path and no pointer into the
// solution.
CXResBase* modelRoot() { return Solution_rootNode(GetSolutionHandle()); }

using vkt_record_fields::field;
using vkt_record_fields::setField;

// GetMainRootNode needs both texts to match, while ReadMenuTrees leaves a top-level node out of
// the AP groups when either one matches.
constexpr const wchar_t* kMainName = L"Main";
constexpr const wchar_t* kMainAp = L"MAIN";

}  // namespace

// ---- the document ------------------------------------------------------------------------------

MenuNodeTexts MenuNodeTexts::Of(const _VKT_MENU_NODEDATA& data) {
  // The values are matched to the members by position, and all six are strings, so a swapped pair
  // would still compile.
  return {field(data.name), field(data.skl), field(data.skm), field(data.skr), field(data.textid), field(data.ap)};
}

_VKT_MENU_NEWNODE MenuNodeTexts::ToNewNode() const {
  // The braces zero the whole record; without them the fields not set below would hold
  // indeterminate values.
  _VKT_MENU_NEWNODE node{};
  setField(node.name, name);
  setField(node.skl, skl);
  setField(node.skm, skm);
  setField(node.skr, skr);
  setField(node.textid, textid);
  setField(node.ap, ap);
  return node;
}

// The menu editor decides the project mode by the same rule as the PLMN editor.
Side MenuProjectMode() { return PlmnTable::ReadEditMode(GetSolutionHandle()); }

void MenuDocModel::SetModified(bool modified) {
  // Only a real change of the flag reaches onModified: the six updates of UpdateNode on an
  // unmodified document call it once.
  if (modified_ == modified) return;
  // Stored before the callback runs, so IsModified() already answers the new value inside it.
  modified_ = modified;
  if (onModified) onModified(modified);
}

// Common end of the changing calls that answer a result code. A refusal leaves the flag as it was,
// so changes accepted earlier still count as unsaved.
bool MenuDocModel::changed(VKT_RESULT result) {
  if (result != VKT_SUCCESS) return false;
  SetModified(true);
  return true;
}

std::uint32_t MenuDocModel::GetRootNode() const {
  std::uint32_t node = 0;
  // A failure is folded into handle 0, which the callers read as "no node".
  if (MenuItem_getRoot(modelRoot(), path_, node) != VKT_SUCCESS) return 0;
  return node;
}

std::uint32_t MenuDocModel::GetMainRootNode() const {
  const std::uint32_t root = GetRootNode();
  std::vector<std::uint32_t> children;
  if (root == 0 || !GetChildren(root, children)) return 0;
  for (const std::uint32_t child : children) {
    _VKT_MENU_NODEDATA data{};
    // A child whose data cannot be read counts as no match and the search goes on with the next
    // one.
    if (GetNodeData(child, data) && field(data.name) == kMainName && field(data.ap) == kMainAp) return child;
  }
  return 0;
}

bool MenuDocModel::GetNodeData(std::uint32_t node, _VKT_MENU_NODEDATA& data) const {
  return MenuItem_getNodeData(modelRoot(), path_, node, data) == VKT_SUCCESS;
}

bool MenuDocModel::GetChildren(std::uint32_t node, std::vector<std::uint32_t>& children) const {
  // Emptied before the call, so handles from an earlier use of the same list are gone even when
  // the model refuses.
  children.clear();
  return MenuItem_getChildrenList(modelRoot(), path_, node, children) == VKT_SUCCESS;
}

// One text of a node, each through its own call.
#define VKT_MENU_UPDATE(FIELD)                                                  \
  bool MenuDocModel::Update##FIELD(std::uint32_t node, const std::wstring& t) { \
    return changed(MenuItem_Update##FIELD(modelRoot(), path_, node, t));        \
  }

// The macro pastes its word into both names: Name gives UpdateName, which calls
// MenuItem_UpdateName. A further text needs a line here, a declaration and a place in UpdateNode.
VKT_MENU_UPDATE(Name)
VKT_MENU_UPDATE(SKL)
VKT_MENU_UPDATE(SKM)
VKT_MENU_UPDATE(SKR)
VKT_MENU_UPDATE(TextID)
VKT_MENU_UPDATE(AP)
#undef VKT_MENU_UPDATE

bool MenuDocModel::UpdateNode(std::uint32_t node, const MenuNodeTexts& t) {
  // Nothing is rolled back: when SKM is refused, the new name and SKL already stand in the model
  // and the document is marked modified.
  return UpdateName(node, t.name) && UpdateSKL(node, t.skl) && UpdateSKM(node, t.skm) && UpdateSKR(node, t.skr) &&
         UpdateTextID(node, t.textid) && UpdateAP(node, t.ap);
}

bool MenuDocModel::MoveNode(const _VKT_MENU_MOVEINFO& move) { return changed(MenuItem_Move(modelRoot(), path_, move)); }

std::uint32_t MenuDocModel::NewNode(const _VKT_MENU_NEWNODE& node) {
  // The model answers a handle here instead of a result code, so changed() cannot be used; 0 means
  // no node was made.
  const std::uint32_t made = MenuItem_New(modelRoot(), path_, node);
  if (made != 0) SetModified(true);
  return made;
}

std::uint32_t MenuDocModel::NewSubNode(const _VKT_MENU_NEWNODE& node) {
  const std::uint32_t made = MenuItem_NewSub(modelRoot(), path_, node);
  if (made != 0) SetModified(true);
  return made;
}

bool MenuDocModel::DeleteNode(std::uint32_t node) { return changed(MenuItem_Delete(modelRoot(), path_, node)); }

// A lock goes through changed() like an edit, so it too leaves the document with something to
// save.
bool MenuDocModel::LockNode(const _VKT_MENU_LOCKINFO& lock) { return changed(MenuItem_Lock(modelRoot(), path_, lock)); }

bool MenuDocModel::RenameAP(const std::wstring& oldName, const std::wstring& newName) {
  return changed(MenuItem_renameAP(modelRoot(), path_, oldName, newName));
}

bool MenuDocModel::GetNodeCode(std::uint32_t node, std::uint32_t style, std::wstring& code) const {
  const _VKT_MENU_NODECODE request{node, style};
  return MenuItem_getNodeCode(modelRoot(), path_, request, code) == VKT_SUCCESS;
}

bool MenuDocModel::Save() {
  if (!modified_) return true;
  if (MenuItem_Save(modelRoot(), path_) != VKT_SUCCESS) return false;
  // Lowered only after the write succeeded; this also reports false through onModified.
  SetModified(false);
  return true;
}

bool MenuDocModel::Reload() { return MenuItem_Reload(modelRoot(), path_) == VKT_SUCCESS; }

// ---- the two trees -----------------------------------------------------------------------------

bool ReadMenuBranch(const MenuDocModel& doc, std::uint32_t node, MenuTreeNode& out) {
  _VKT_MENU_NODEDATA data{};
  if (!doc.GetNodeData(node, data)) return false;
  // Set only once the node's own data was read, so a non-zero handle tells ReadMenuTrees that at
  // least this node is usable.
  out.handle = node;
  out.name = field(data.name);
  out.ap = field(data.ap);
  out.locked = data.lock != 0;
  out.children.clear();
  // A leaf ends the recursion here without asking the model for a child list.
  if (data.hasChildren == 0) return true;
  std::vector<std::uint32_t> children;
  if (!doc.GetChildren(node, children)) return false;
  for (const std::uint32_t child : children) {
    MenuTreeNode branch;
    // The failing branch is not attached, but siblings read before it stay: with children A, B and
    // C and a failure in B, only A is in the list.
    if (!ReadMenuBranch(doc, child, branch)) return false;
    out.children.push_back(std::move(branch));
  }
  return true;
}

// The result's ok starts false, turns true once the main menu and the root are there, and falls
// back to false if an AP branch fails. Callers can therefore get a partly filled result together
// with ok false.
MenuTrees ReadMenuTrees(const MenuDocModel& doc) {
  MenuTrees trees;
  const std::uint32_t mainNode = doc.GetMainRootNode();
  if (mainNode == 0) return trees;
  MenuTreeNode main;
  const bool mainRead = ReadMenuBranch(doc, mainNode, main);
  // A main menu that failed deeper down is still handed over as far as it was read; the next line
  // then returns with ok false.
  if (main.handle != 0) trees.main = std::move(main);
  if (!mainRead) return trees;

  // The AP Menu tree: an unreadable or empty root leaves it empty.
  trees.root = doc.GetRootNode();
  if (trees.root == 0) return trees;
  // From here on an empty AP tree counts as success.
  trees.ok = true;
  _VKT_MENU_NODEDATA rootData{};
  std::vector<std::uint32_t> children;
  if (!doc.GetNodeData(trees.root, rootData) || rootData.hasChildren == 0 || !doc.GetChildren(trees.root, children)) {
    return trees;
  }
  for (const std::uint32_t child : children) {
    MenuTreeNode menu;
    _VKT_MENU_NODEDATA data{};
    // A top-level node whose own data cannot be read is passed over and ok stays true, unlike a
    // failure further down its branch.
    if (!doc.GetNodeData(child, data)) continue;
    if (field(data.name) == kMainName || field(data.ap) == kMainAp) continue;
    const bool read = ReadMenuBranch(doc, child, menu);
    MenuGroup* group = nullptr;
    // Groups appear in the order their AP is first met, compared exactly: menus with APs X, Y, X
    // give group X with two menus, then Y with one. The pointer is found anew for each menu
    // because adding a group may move the others in memory.
    for (MenuGroup& g : trees.groups) {
      if (g.ap == menu.ap) group = &g;
    }
    if (group == nullptr) group = &trees.groups.emplace_back(MenuGroup{menu.ap, {}});
    // Attached before the failure check, so the part of a broken branch that was read is still
    // shown.
    group->menus.push_back(std::move(menu));
    if (!read) {
      trees.ok = false;
      return trees;
    }
  }
  return trees;
}

// ---- the view's rules --------------------------------------------------------------------------

int MenuPopupPosition(MenuTreeKind tree, MenuItemKind kind, bool isRoot, bool hasChildren) {
  // In the Main Menu tree only isRoot counts; the item kind and the children make no difference.
  if (tree == MenuTreeKind::Main) return isRoot ? 0 : 1;
  switch (kind) {
    case MenuItemKind::Applications: return 2;
    case MenuItemKind::Group: return 3;
    case MenuItemKind::Node: return hasChildren ? 5 : 4;
  }
  return 4;
}

// MENUCMD_AP_ADD_SUB is offered at positions 2 to 5 under three different texts, so the command
// alone does not tell which kind of item was clicked. An unknown position gives an empty list.
std::vector<MenuPopupEntry> MenuPopupEntries(int position) {
  switch (position) {
    case 0: return {{MENUCMD_MAIN_ADD_SUB, "Add Sub-Menu ..."}};
    case 1:
      return {{MENUCMD_MAIN_EDIT, "Edit ..."},
              {MENUCMD_MAIN_ADD, "Add Menu ..."},
              {MENUCMD_MAIN_ADD_SUB, "Add Sub-Menu ..."},
              {MENUCMD_MAIN_DELETE, "Delete Menu"}};
    case 2: return {{MENUCMD_AP_ADD_SUB, "New Application Menu ..."}};
    case 3:
      return {{MENUCMD_AP_ADD_SUB, "New Application Sub-Menu"},
              {MENUCMD_AP_DELETE_GROUP, "Delete Application Menus"},
              {MENUCMD_AP_RENAME, "Rename Application"}};
    case 4:
    case 5:
      return {{MENUCMD_AP_EDIT, "Edit ..."},
              {MENUCMD_AP_ADD, "Add Menu ..."},
              {MENUCMD_AP_ADD_SUB, "Add Sub-Menu ..."},
              {MENUCMD_AP_DELETE, "Delete Menu"}};
    default: return {};
  }
}

// Commands and styles run in step: style = command - 33006, so 33013 is style 7. The row count is
// part of the return type, so another row also needs a new size in the declaration and a higher
// MENUCMD_TEMPLATE_LAST.
const std::array<MenuTemplateStyle, 14>& MenuTemplateStyles() {
  static const std::array<MenuTemplateStyle, 14> styles = {{
      {33006, "Text", 0, "Text widget style template"},
      {33007, "Image", 1, "Image widget style template"},
      {33008, "Image Text Image", 2, "Image-Text-Image widget style template"},
      {33009, "Image Text", 3, "Image-Text widget style template"},
      {33010, "Text Image", 4, "Text-Image widget style template"},
      {33011, "Double Text", 5, "Double-Text widget style template"},
      {33012, "IT SText", 6, "IT-SText widget style template"},
      {33013, "IT SIT", 7, "IT-SIT widget style template"},
      {33014, "Image Double Text", 8, "Image-Double-Text widget style template"},
      {33015, "Image TIText", 9, "Image-TIText widget style template"},
      {33016, "Image TITI", 10, "Image-TITI widget style template"},
      {33017, "Text Pick Text", 11, "Text-Pick-Text widget style template"},
      {33018, "Text Pick Image Text", 12, "Text-Pick-Image-Text widget style template"},
      {33019, "Image Text Pick Image Text", 13, "Image-Text-Pick-Image-Text widget style template"},
  }};
  return styles;
}

const MenuTemplateStyle* MenuTemplateStyleOf(int command) {
  for (const MenuTemplateStyle& s : MenuTemplateStyles()) {
    // Points into the static table, so it stays valid while the program runs and must not be
    // freed.
    if (s.command == command) return &s;
  }
  return nullptr;
}

bool MenuParentKeepsAp(MenuItemKind parentKind, const std::wstring& parentText, const std::wstring& parentAp,
                       const std::wstring& draggedAp) {
  switch (parentKind) {
    case MenuItemKind::Applications: return false;
    // A group is matched by its displayed text and parentAp is ignored. Both comparisons are
    // case-sensitive: "Abc" does not fit under "ABC".
    case MenuItemKind::Group: return parentText == draggedAp;
    case MenuItemKind::Node: return parentAp == draggedAp;
  }
  return false;
}

// ---- the node dialog ---------------------------------------------------------------------------

MenuNodeCheck CheckMenuNode(MenuNodeTexts& values, const MenuNodeTexts* start,
                            const std::function<bool(const std::wstring& menuId)>& idUsed) {
  MenuNodeCheck check;
  // Returns a copy of check, so the changed flag set further down travels with every refusal.
  auto refuse = [&check](const wchar_t* message, const wchar_t* caption = L"Message") {
    check.message = message;
    check.caption = caption;
    return check;
  };
  // Cut first, so the comparison with the start values and the menu ID both use the shortened
  // name.
  values.name = plat::cutUtf16(values.name, kMenuTextChars);
  if (start != nullptr) check.changed = !(values == *start);
  if (values.name.empty()) return refuse(L"Please fill name of menu");
  if (values.ap.empty()) return refuse(L"Please fill AP of menu");
  const std::wstring id = MenuItem_makeLabelID(values.ap, values.name);
  // Without this test, editing only the SKL of an existing menu would find that menu's own ID in
  // use and be refused.
  const bool idChanged = start == nullptr || id != MenuItem_makeLabelID(start->ap, start->name);
  // An empty idUsed skips the check. A used ID is reported before a missing SKL, SKM, SKR or Text
  // ID.
  if (idChanged && idUsed && idUsed(id)) return refuse(L"Existed menu ID!", L"Error");
  if (values.skl.empty()) return refuse(L"Please fill SKL of menu");
  if (values.skm.empty()) return refuse(L"Please fill SKM of menu");
  if (values.skr.empty()) return refuse(L"Please fill SKR of menu");
  if (values.textid.empty()) return refuse(L"Please fill Text ID of menu");
  return check;
}

// ---- the soft-key list -------------------------------------------------------------------------

int SoftKeyInsertAt(bool after, int current, int rowCount) {
  // No valid current row: "after" gives 1 in a list of three rows and 0 in an empty one.
  if (current < 0 || current >= rowCount) return after ? std::min(1, rowCount) : 0;
  return after ? current + 1 : current;
}

bool SoftKeyNameTaken(const std::vector<std::wstring>& rowNames, const std::wstring& name,
                      const std::wstring& openedWith) {
  // Only the exact opening text is let through: opened with "Back", the name "BACK" is still taken
  // while a row is called "Back".
  if (name == openedWith) return false;
  for (const std::wstring& row : rowNames) {
    if (CompareNoCase(row, name) == 0) return true;
  }
  return false;
}

std::vector<_VKT_MENU_SKINFO> SoftKeyEntries(const std::vector<SoftKeyRow>& rows) {
  std::vector<_VKT_MENU_SKINFO> entries;
  for (const SoftKeyRow& row : rows) {
    // A fresh zeroed entry for each row; order, duplicates and empty names are kept.
    _VKT_MENU_SKINFO entry{};
    setField(entry.name, row.name);
    setField(entry.value, row.value);
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace vkt::ui
