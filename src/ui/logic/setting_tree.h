// The setting item editor's tree and context menu, window-free: which nodes
// the tree shows and with which text, which entries the menu of a node kind
// enables, and the node kind each "Add Sub Node" command adds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/logic/setting_calls.h"

namespace vkt::ui {

// Commands of the item editor's context menu.
enum SettingCommand : int {
  SCMD_DELETE_NODE = 32901,
  SCMD_ADD_FILE = 32902,
  SCMD_ADD_INCLUDE = 32903,
  SCMD_ADD_DEFINE = 32904,
  SCMD_ADD_IFDEF = 32905,
  SCMD_ADD_IFNDEF = 32906,
  SCMD_ADD_ELSE = 32907,
  SCMD_ADD_TYPEDEF = 32908,
  SCMD_ADD_STRUCT = 32909,
  SCMD_ADD_ENUM = 32910,
  SCMD_ADD_UNION = 32911,
  SCMD_ADD_DECLARATOR = 32912,
  SCMD_ADD_TEXT = 32913,
  SCMD_ADD_INITIALIZER = 32914,
  SCMD_INPUT_CONFIG = 32924,
};

// One shown node: its record, its text and its shown children.
struct SettingTreeNode {
  _VKT_SETTING_NODEDATA data{};
  std::wstring text;
  std::vector<SettingTreeNode> children;
};

// The text of a node: its display name, or "[index]" when that is empty and
// the node has a position (index >= 0).
std::wstring settingNodeText(const _VKT_SETTING_NODEDATA& data, int index);

// The node and its shown subtree; false when the node is not shown (an
// array, or a value-like node outside an initializer). A child list that
// cannot be read leaves the node without children.
bool buildSettingNode(ISettingCalls& calls, const std::wstring& item, const _VKT_SETTING_NODEDATA& data,
                      bool inInitializer, int index, SettingTreeNode& out);
// The whole tree from the item's root; false when the root or its record
// cannot be had.
bool buildSettingTree(ISettingCalls& calls, const std::wstring& item, SettingTreeNode& out);

struct SettingMenuEntry {
  int command = 0;  // 0: a separator
  std::wstring label;
  bool enabled = false;
};

// The context menu of a node kind: the "Add Sub Node" entries (empty for a
// value) and the entries after it.
struct SettingMenu {
  std::vector<SettingMenuEntry> addSubNode;
  std::vector<SettingMenuEntry> entries;
};
SettingMenu settingMenuFor(std::uint32_t kind);

// The node kind an "Add Sub Node" command adds; -1 for any other command.
int settingKindOfAddCommand(int command);

}  // namespace vkt::ui
