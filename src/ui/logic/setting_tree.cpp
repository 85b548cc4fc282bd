/*
 * Turns the stored nodes of a setting item into the tree the editor shows, and works out the
 * context menu for a node kind. The tree starts at the item's root and is built depth first
 * through the ISettingCalls reads, dropping nodes that should not appear and passing down whether
 * the walk is already inside an initializer. The menu side rests on one constant table, which
 * gives the submenu its order and labels and also maps a chosen command back to the node kind to
 * add. No state is kept between calls.
 */
#include "ui/logic/setting_tree.h"

#include <algorithm>

#include "platform/text.h"

namespace vkt::ui {

namespace {

struct AddEntry {
  int command;
  const wchar_t* label;
  int kind;
};

// The "Add Sub Node" submenu in its order; 0 marks a separator.
constexpr AddEntry kAddEntries[] = {
    {SCMD_ADD_FILE, L"File Node", VKT_SETTING_NODE_FILE},
    {0, L"", -1},
    {SCMD_ADD_INCLUDE, L"Include Node", VKT_SETTING_NODE_INCLUDE},
    {SCMD_ADD_DEFINE, L"Define Node", VKT_SETTING_NODE_DEFINE},
    {SCMD_ADD_IFDEF, L"Ifdef Node", VKT_SETTING_NODE_IFDEF},
    {SCMD_ADD_IFNDEF, L"Ifndef Node", VKT_SETTING_NODE_IFNDEF},
    {SCMD_ADD_ELSE, L"Else Node", VKT_SETTING_NODE_ELSE},
    {0, L"", -1},
    {SCMD_ADD_TYPEDEF, L"Typedef Node", VKT_SETTING_NODE_TYPEDEF},
    {SCMD_ADD_STRUCT, L"Struct Node", VKT_SETTING_NODE_STRUCT},
    {SCMD_ADD_ENUM, L"Enum Node", VKT_SETTING_NODE_ENUM},
    {SCMD_ADD_UNION, L"Union Node", VKT_SETTING_NODE_UNION},
    {SCMD_ADD_DECLARATOR, L"Declarator Node", VKT_SETTING_NODE_DECLARATOR},
    {SCMD_ADD_INITIALIZER, L"Initializer Node", VKT_SETTING_NODE_INITIALIZER},
    {SCMD_ADD_TEXT, L"Text Node", VKT_SETTING_NODE_TEXT},
};

// The kinds each parent kind may add from its menu.
std::vector<int> addableKinds(std::uint32_t kind) {
  // Else is left out here because it only makes sense under an #ifdef or #ifndef, which append it
  // to their own copy below.
  const std::vector<int> inFile = {VKT_SETTING_NODE_INCLUDE, VKT_SETTING_NODE_DEFINE,     VKT_SETTING_NODE_IFDEF,
                                   VKT_SETTING_NODE_IFNDEF,  VKT_SETTING_NODE_TYPEDEF,    VKT_SETTING_NODE_STRUCT,
                                   VKT_SETTING_NODE_ENUM,    VKT_SETTING_NODE_DECLARATOR, VKT_SETTING_NODE_INITIALIZER,
                                   VKT_SETTING_NODE_TEXT};
  switch (static_cast<std::int32_t>(kind)) {
    case VKT_SETTING_NODE_ROOT: return {VKT_SETTING_NODE_FILE};
    case VKT_SETTING_NODE_FILE: return inFile;
    case VKT_SETTING_NODE_IFDEF:
    case VKT_SETTING_NODE_IFNDEF: {
      std::vector<int> kinds = inFile;
      kinds.push_back(VKT_SETTING_NODE_ELSE);
      return kinds;
    }
    // An else block takes what an #ifdef takes but another else.
    case VKT_SETTING_NODE_ELSE: return inFile;
    case VKT_SETTING_NODE_STRUCT:
    case VKT_SETTING_NODE_ENUM:
    case VKT_SETTING_NODE_UNION:
      return {VKT_SETTING_NODE_IFDEF, VKT_SETTING_NODE_IFNDEF, VKT_SETTING_NODE_DECLARATOR};
    // Any other kind, such as a define or a text node, takes no sub nodes, so its whole submenu
    // comes out disabled.
    default: return {};
  }
}

}  // namespace

std::wstring settingNodeText(const _VKT_SETTING_NODEDATA& data, int index) {
  std::wstring text = plat::fromField(data.name, 260);
  // An index of -1 means the node has no position, as for the root, so its text may stay empty.
  if (text.empty() && index != -1) text = L"[" + std::to_wstring(index) + L"]";
  return text;
}

bool buildSettingNode(ISettingCalls& calls, const std::wstring& item, const _VKT_SETTING_NODEDATA& data,
                      bool inInitializer, int index, SettingTreeNode& out) {
  // The two rejections come before `out` is touched, so a false return leaves the caller's node as
  // it was.
  const auto kind = static_cast<std::int32_t>(data.kind);
  if (kind == VKT_SETTING_NODE_ARRAY) return false;
  if (!inInitializer) {
    // This test relies on the numeric order of the kind constants: outside an initializer,
    // whatever sorts after the declarator is hidden. Once an initializer has been entered, the
    // flag goes down to all its descendants and only arrays are still refused.
    if (kind > VKT_SETTING_NODE_DECLARATOR) return false;
    if (kind == VKT_SETTING_NODE_INITIALIZER) inInitializer = true;
  }
  out = SettingTreeNode{};
  out.data = data;
  out.text = settingNodeText(data, index);
  if (data.hasChildren == 0) return true;
  std::vector<_VKT_SETTING_NODEDATA> children;
  // A failed read of the children still counts as a shown node.
  if (!calls.itemGetChildren(item, data.id, children)) return true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const _VKT_SETTING_NODEDATA& child = children[i];
    // A value with neither name nor children has nothing to show. An unnamed value that does have
    // children is kept and gets its index as text.
    if (static_cast<std::int32_t>(child.kind) == VKT_SETTING_NODE_VALUE && child.hasChildren == 0 &&
        plat::fromField(child.name, 260).empty()) {
      continue;
    }
    SettingTreeNode shown;
    // The index is the position in the full child list, not among the shown ones. If child 0 is
    // skipped, an unnamed child 1 still reads "[1]".
    if (buildSettingNode(calls, item, child, inInitializer, static_cast<int>(i), shown)) {
      out.children.push_back(std::move(shown));
    }
  }
  return true;
}

bool buildSettingTree(ISettingCalls& calls, const std::wstring& item, SettingTreeNode& out) {
  const std::uint32_t root = calls.itemGetRoot(item);
  if (root == 0) return false;
  _VKT_SETTING_NODEDATA data{};
  if (!calls.itemGetNodeData(item, root, data)) return false;
  return buildSettingNode(calls, item, data, false, -1, out);
}

SettingMenu settingMenuFor(std::uint32_t kind) {
  SettingMenu menu;
  // A value gets neither a submenu nor Delete Node.
  if (static_cast<std::int32_t>(kind) == VKT_SETTING_NODE_VALUE) {
    menu.entries.push_back({SCMD_INPUT_CONFIG, L"Input Config", true});
    return menu;
  }
  const std::vector<int> kinds = addableKinds(kind);
  for (const AddEntry& e : kAddEntries) {
    // Entries that do not apply stay in the menu, only disabled. Union is disabled for every
    // parent kind, and so are the separators, since their kind of -1 is in none of the lists.
    const bool enabled = e.kind != VKT_SETTING_NODE_UNION &&
                         std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end();
    menu.addSubNode.push_back({e.command, e.label, enabled});
  }
  menu.entries.push_back({SCMD_DELETE_NODE, L"Delete Node", true});
  return menu;
}

int settingKindOfAddCommand(int command) {
  for (const AddEntry& e : kAddEntries) {
    // Separators share command 0, so they are passed over rather than matched.
    if (e.command != 0 && e.command == command) return e.kind;
  }
  return -1;
}

}  // namespace vkt::ui
