// The settings editor's logic on the example solution through the real
// client calls: the demo item's tree, a value edited and a define added and
// changed, the item saved and its file read; the lists and the password key.
#include "ui/logic/setting_calls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo_solution.h"
#include "libcommon/client_state.h"
#include "ui/logic/setting_node_form.h"
#include "ui/logic/setting_tree.h"
#include "ui/logic/setting_values.h"

namespace {

using namespace vkt::ui;

// Full path of the demo item. Item calls get it as it stands; category calls get what
// settingCategoryOf makes of it.
const std::wstring kSettingItemName = L"\\Solution\\system\\global\\setting\\demo";

// Depth-first search that tests a node before its children, so with duplicate texts the first one
// in tree order wins. The result points into the searched tree and is good only while that tree
// lives unchanged; null means no node has the text.
const SettingTreeNode* find(const SettingTreeNode& from, const std::wstring& text) {
  if (from.text == text) return &from;
  for (const SettingTreeNode& c : from.children) {
    if (const SettingTreeNode* f = find(c, text)) return f;
  }
  return nullptr;
}

class SettingDemo : public vkt_ui_test::OpenDemo {
 protected:
  SettingClientCalls calls;
};

TEST_F(SettingDemo, TheDemoItemShowsEditsAndSavesThroughTheClientCalls) {
  SettingTreeNode tree;
  ASSERT_TRUE(buildSettingTree(calls, kSettingItemName, tree));
  const SettingTreeNode* volume = find(tree, L"volume");
  const SettingTreeNode* fileNode = find(tree, L"demo_cfg.c");
  ASSERT_NE(volume, nullptr);
  ASSERT_NE(fileNode, nullptr);
  EXPECT_NE(find(tree, L"ring"), nullptr);
  EXPECT_EQ(find(tree, L"[0]"), nullptr);  // the ring's elements have neither name nor children

  // Starts at 0 so that the check for a non-zero value further down shows settingValueKindOf
  // filled it in.
  std::uint32_t declarator = 0;
  const auto kind = settingValueKindOf(calls, kSettingItemName, volume->data.id, declarator);
  ASSERT_TRUE(kind.has_value());
  EXPECT_EQ(*kind, SVK_STRING);
  EXPECT_NE(declarator, 0u);
  SettingValueEditor value(calls);
  value.SetNode(volume->data.id, declarator, kSettingItemName, true, false);
  value.LoadValue(true);
  EXPECT_EQ(value.Text(), L"5");
  value.SetText(L"9");
  ASSERT_TRUE(value.SaveValue(L"", false, [] { return false; }));

  // Adding takes the parent's handle and true; the editor for a change, further down, takes the
  // node's own handle and false.
  SettingNodeEditor add(calls, VKT_SETTING_NODE_DEFINE, fileNode->data.id, true, kSettingItemName, {});
  add.Open();
  // The texts are keyed by number: here 1280 takes the name, 1281 the value and 1282 the format.
  add.texts[1282] = L"numeric";
  add.texts[1280] = L"DEMO_CFG_VERSION";
  add.texts[1281] = L"1";
  ASSERT_TRUE(add.OK().ok);
  // GetNode() names the define just created, so this editor has to come after the successful OK()
  // of the first one.
  SettingNodeEditor edit(calls, VKT_SETTING_NODE_DEFINE, add.GetNode(), false, kSettingItemName, {});
  edit.Open();
  EXPECT_EQ(edit.texts[1280], L"DEMO_CFG_VERSION");
  edit.texts[1281] = L"2";
  ASSERT_TRUE(edit.OK().ok);
  // The file is read back only after this save; the two OK() calls and SaveValue() come before it
  // so that their results are in it.
  ASSERT_TRUE(calls.itemSave(kSettingItemName));
  const std::string saved = read("system/global_Res/setting/demo.xml");
  EXPECT_NE(saved.find("DEMO_CFG_VERSION"), std::string::npos) << saved;
  // Looks for the 9 as element text between two tags, so a 9 inside an attribute or a longer
  // number does not pass.
  EXPECT_NE(saved.find(">9<"), std::string::npos) << saved;
}

TEST_F(SettingDemo, ListsComeFromTheGlobalProject) {
  std::vector<std::wstring> languages, modules;
  ASSERT_TRUE(calls.languageNames(languages));
  EXPECT_NE(std::find(languages.begin(), languages.end(), L"ENGLISH"), languages.end());
  ASSERT_TRUE(calls.cateGetInputModuleString(settingCategoryOf(kSettingItemName), modules));
  ASSERT_EQ(modules.size(), 14u);
  EXPECT_EQ(modules[2], L"bool");
  std::deque<std::wstring> types;
  ASSERT_TRUE(calls.cateGetDataTypeList(settingCategoryOf(kSettingItemName), types));
  EXPECT_NE(std::find(types.begin(), types.end(), L"demo_cfg_struct"), types.end());
}

TEST(SettingPasswordKeyTest, ComesFromTheIniAndRefusesAnEvenFactor) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  // The temporary program directory holds no VKT.INI yet, so this is the default factor.
  EXPECT_EQ(settingPasswordKey().factor, 7u);
  Ini_setString(dir.file(L"VKT.INI"), L"SETTING", L"PASSWORD_FACTOR", L"9");
  Ini_setString(dir.file(L"VKT.INI"), L"SETTING", L"PASSWORD_STEP", L"3");
  const SettingPasswordKey key = settingPasswordKey();
  EXPECT_EQ(key.factor, 9u);
  EXPECT_EQ(key.step, 3u);
  // No offset was written to the ini, so 29 is the default standing beside the two values that
  // were read.
  EXPECT_EQ(key.offset, 29u);
  // An even factor is refused and the default 7 comes back, not the 9 read before.
  Ini_setString(dir.file(L"VKT.INI"), L"SETTING", L"PASSWORD_FACTOR", L"4");
  EXPECT_EQ(settingPasswordKey().factor, 7u);
}

}  // namespace
