// Every command a context menu of the studio offers keeps its own number
// and travels through the menu as an id the toolkit takes (below 32,767):
// the menu id of each command of the menu tables lies in that range and
// gives the command back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/logic/commands.h"
#include "ui/logic/lang_cate_doc_model.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/lang_layout_doc.h"
#include "ui/logic/menu_editor.h"
#include "ui/logic/record_list_logic.h"
#include "ui/logic/setting_rule.h"
#include "ui/logic/setting_tree.h"
#include "ui/logic/ws_popup.h"

namespace {

using namespace vkt::ui;

// The commands of every menu the tables give, separators left out.
std::set<int> everyMenuCommand() {
  std::set<int> out;
  auto take = [&](int command) {
    if (command != 0) out.insert(command);
  };
  for (const Popup& popup : workspacePopups()) {
    for (const PopupEntry& e : popup.entries) {
      if (e.kind == PopupEntryKind::Item) take(e.command);
    }
  }
  const std::vector<std::wstring> titles = {L"IMAGE", L"MELODY", L"VDF", L"String Table", L"RS", L"Strings"};
  for (int mode = REC_MODE_BASE; mode <= REC_MODE_ACTIVE; ++mode) {
    for (int state = 0; state <= REC_IMAGE_MISSING; ++state) {
      for (const std::wstring& title : titles) {
        RecordMenuQuery q;
        q.mode = mode;
        q.title = title;
        q.state = state;
        q.nodePath = L"\\Solution\\Gold\\Common\\image\\logo";
        for (const RecordMenuEntry& e : BuildRecordListMenu(q)) take(e.command);
        for (const bool root : {false, true}) {
          for (const RecordMenuEntry& e : BuildLangCateMenu(mode, title, state, 1, root)) take(e.command);
        }
      }
      for (const RecordMenuEntry& e : BuildLangItemMenu(LangItemMenuPopup(mode), state, L"Gold")) take(e.command);
      for (const RecordMenuEntry& e : BuildLayoutMenu(LayoutMenuPopup(mode), state)) take(e.command);
    }
  }
  take(WSCMD_STRING_LAYOUT);  // every string list adds it
  for (std::uint32_t kind = 0; kind < 64; ++kind) {
    const SettingMenu menu = settingMenuFor(kind);
    for (const SettingMenuEntry& e : menu.addSubNode) take(e.command);
    for (const SettingMenuEntry& e : menu.entries) take(e.command);
  }
  for (const bool engineer : {false, true}) {
    for (int kind = 0; kind < 16; ++kind) {
      for (const int command : SettingRulePopup(engineer, kind)) take(command);
    }
  }
  for (int position = 0; position < 16; ++position) {
    for (const MenuPopupEntry& e : MenuPopupEntries(position)) take(e.command);
  }
  for (const MenuTemplateStyle& s : MenuTemplateStyles()) take(s.command);
  return out;
}

TEST(MenuIds, EveryCommandOfAMenuHasAnIdInTheToolkitsRangeThatGivesItBack) {
  const std::set<int> commands = everyMenuCommand();
  // The record list's, the setting editor's and the menu editor's commands
  // are among them (the ones beyond the toolkit's range).
  for (const int known : {static_cast<int>(ID_DELTALIST_SCAN), static_cast<int>(SCMD_INPUT_CONFIG),
                          static_cast<int>(SRC_EDIT_VALUE), static_cast<int>(MENUCMD_TEMPLATE_LAST),
                          static_cast<int>(WSCMD_IMAGE_TYPE_GROUP)}) {
    EXPECT_EQ(commands.count(known), 1u) << known;
  }
  std::set<int> ids;
  for (const int command : commands) {
    const int id = menuIdOfCommand(command);
    EXPECT_TRUE(IsToolkitMenuId(id)) << command << " -> " << id;
    EXPECT_EQ(commandOfMenuId(id), command) << command << " -> " << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), commands.size());
}

TEST(MenuIds, NumbersOutsideTheRangesHaveNoIdAndOtherIdsNameNoCommand) {
  struct Case {
    int command;
    int id;  // kNoMenuId: none
  } cases[] = {{1, 1},         {1999, 1999},       {2000, kNoMenuId}, {31999, kNoMenuId},
               {32000, 2000},  {33999, 3999},      {34000, kNoMenuId}, {56999, kNoMenuId},
               {57000, 7000},  {59999, 9999},      {60000, kNoMenuId}, {-1, kNoMenuId}};
  for (const Case& c : cases) {
    EXPECT_EQ(menuIdOfCommand(c.command), c.id) << c.command;
    EXPECT_EQ(IsCommandNumber(c.command), c.id != kNoMenuId) << c.command;
  }
  // The ids between the ranges (the toolkit's stock ids among them) and
  // beyond them carry no command.
  for (const int id : {4000, 4990, 5003, 6999, 10000, 32766}) EXPECT_EQ(commandOfMenuId(id), 0) << id;
}

}  // namespace
