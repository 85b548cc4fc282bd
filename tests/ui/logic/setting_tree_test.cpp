// The setting item editor's tree rules and context menu over a scripted tree.
#include "ui/logic/setting_tree.h"

#include "ui/logic/setting_node_form.h"

#include <gtest/gtest.h>

#include "setting_fake_calls.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeSettingCalls;

// Renders a tree depth first, one node per line with two spaces per level, so one string
// comparison checks text, order and nesting together. A missing or extra node at any depth changes
// the result.
std::wstring dump(const SettingTreeNode& n, int depth = 0) {
  std::wstring out = std::wstring(depth * 2, L' ') + n.text + L"\n";
  for (const SettingTreeNode& c : n.children) out += dump(c, depth + 1);
  return out;
}

// The expected dump is as much about what is absent: the array below "d", the value and the text
// line directly under the file, and the blank value under "init" are all added to the fake but
// must not appear.
TEST(SettingTree, ShowsDeclarationsAndOnlyTheNamedOrParentValuesBelowAnInitializer) {
  FakeSettingCalls calls;
  const auto root = calls.add(0, VKT_SETTING_NODE_ROOT, L"Settings");
  const auto file = calls.add(root, VKT_SETTING_NODE_FILE, L"a.c");
  const auto decl = calls.add(file, VKT_SETTING_NODE_DECLARATOR, L"d");
  // The inner add returns the handle of the array node, which becomes the parent of "4". Neither
  // shows up, so "d" is expected as a leaf.
  calls.add(calls.add(decl, VKT_SETTING_NODE_ARRAY, L"array"), VKT_SETTING_NODE_ARRAYVALUE, L"4");
  calls.add(file, VKT_SETTING_NODE_VALUE, L"stray");  // a value outside an initializer
  calls.add(file, VKT_SETTING_NODE_TEXTLINE, L"line");
  const auto init = calls.add(file, VKT_SETTING_NODE_INITIALIZER, L"init");
  calls.add(init, VKT_SETTING_NODE_VALUE, L"volume");
  calls.add(init, VKT_SETTING_NODE_VALUE, L"");  // neither name nor children
  const auto ring = calls.add(init, VKT_SETTING_NODE_VALUE, L"ring");
  // A value without a name is kept when it has children, and is then shown by its position, here
  // as [0].
  const auto unnamed = calls.add(ring, VKT_SETTING_NODE_VALUE, L"");
  calls.add(unnamed, VKT_SETTING_NODE_VALUE, L"x");
  // Blank and childless, so it is left out, yet it still uses up position 1. That is why the next
  // unnamed value is expected as [2] and not [1].
  calls.add(ring, VKT_SETTING_NODE_VALUE, L"");
  const auto second = calls.add(ring, VKT_SETTING_NODE_VALUE, L"");
  calls.add(second, VKT_SETTING_NODE_VALUE, L"y");

  SettingTreeNode tree;
  ASSERT_TRUE(buildSettingTree(calls, L"item", tree));
  EXPECT_EQ(dump(tree),
            L"Settings\n  a.c\n    d\n    init\n      volume\n      ring\n        [0]\n          x\n        [2]\n"
            L"          y\n");
}

TEST(SettingTree, FailsWithoutARootAndKeepsANodeWhoseChildrenCannotBeRead) {
  FakeSettingCalls calls;
  SettingTreeNode tree;
  // An empty fake has no root, so the build must report failure instead of returning an empty tree
  // as a success.
  EXPECT_FALSE(buildSettingTree(calls, L"item", tree));
  const auto root = calls.add(0, VKT_SETTING_NODE_ROOT, L"Settings");
  _VKT_SETTING_NODEDATA data = calls.dataOf(root);
  data.hasChildren = 1;  // says it has children, the list is empty
  // Calls the node builder directly, because the altered record exists only in this local copy.
  // Finding no children must not fail the node: it stays as a leaf.
  ASSERT_TRUE(buildSettingNode(calls, L"item", data, false, -1, tree));
  EXPECT_EQ(dump(tree), L"Settings\n");
}

TEST(SettingTree, MenuEnablesTheChildKindsAndEntriesEachKindAllows) {
  // Condenses a menu into one string: the first word of each enabled child kind followed by a
  // comma, then a bar, then the enabled entries. A struct gives "Ifdef,Ifndef,Declarator,|Delete
  // Node".
  auto enabled = [](std::uint32_t kind) {
    std::wstring out;
    const SettingMenu menu = settingMenuFor(kind);
    for (const auto& e : menu.addSubNode) {
      // Cuts the label at its first space. A label without a space is kept whole, since substr
      // accepts npos as a length.
      if (e.enabled) out += e.label.substr(0, e.label.find(L' ')) + L",";
    }
    out += L"|";
    for (const auto& e : menu.entries) {
      // Entries are joined whole and without a separator, so a second enabled entry would run into
      // the first and fail the comparison.
      if (e.enabled) out += e.label;
    }
    return out;
  };
  // A value is the one kind here that offers Input Config and cannot be deleted. Ifdef differs
  // from file and else only by also allowing an Else child.
  const std::pair<std::uint32_t, std::wstring> table[] = {
      {VKT_SETTING_NODE_VALUE, L"|Input Config"},
      {VKT_SETTING_NODE_INCLUDE, L"|Delete Node"},
      {VKT_SETTING_NODE_DEFINE, L"|Delete Node"},
      {VKT_SETTING_NODE_TYPEDEF, L"|Delete Node"},
      {VKT_SETTING_NODE_TEXT, L"|Delete Node"},
      {VKT_SETTING_NODE_INITIALIZER, L"|Delete Node"},
      {VKT_SETTING_NODE_DECLARATOR, L"|Delete Node"},
      {VKT_SETTING_NODE_STRUCT, L"Ifdef,Ifndef,Declarator,|Delete Node"},
      {VKT_SETTING_NODE_ROOT, L"File,|Delete Node"},
      {VKT_SETTING_NODE_FILE,
       L"Include,Define,Ifdef,Ifndef,Typedef,Struct,Enum,Declarator,Initializer,Text,|Delete Node"},
      {VKT_SETTING_NODE_IFDEF,
       L"Include,Define,Ifdef,Ifndef,Else,Typedef,Struct,Enum,Declarator,Initializer,Text,|Delete Node"},
      {VKT_SETTING_NODE_ELSE,
       L"Include,Define,Ifdef,Ifndef,Typedef,Struct,Enum,Declarator,Initializer,Text,|Delete Node"},
  };
  // The kind is streamed because many rows share the same expected string, which alone would not
  // tell which row failed.
  for (const auto& [kind, expected] : table) EXPECT_EQ(enabled(kind), expected) << kind;
  EXPECT_EQ(settingKindOfAddCommand(SCMD_ADD_INITIALIZER), VKT_SETTING_NODE_INITIALIZER);
  EXPECT_EQ(settingKindOfAddCommand(SCMD_ADD_TEXT), VKT_SETTING_NODE_TEXT);
  // "Else Node" adds a kind without a dialog, so nothing is added.
  EXPECT_EQ(settingKindOfAddCommand(SCMD_ADD_ELSE), VKT_SETTING_NODE_ELSE);
  EXPECT_EQ(settingNodeForm(VKT_SETTING_NODE_ELSE), nullptr);
  // A command that adds nothing maps to -1, so callers can tell it from a node kind.
  EXPECT_EQ(settingKindOfAddCommand(SCMD_DELETE_NODE), -1);
}

}  // namespace
