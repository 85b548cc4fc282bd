// Code under test: the command rows of the studio (src/ui/logic/command_table.cpp).
#include "ui/logic/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace vkt::ui;

// Records what a handler asked of the frame.
struct RecordingHost : ICommandHost {
  // Methods other than post() add a fixed word here in call order, so a handler's direct calls on
  // the frame stay apart from its workspace requests.
  std::vector<std::string> calls;
  // Holds copies of the requests, so they can still be read after the handler has returned and its
  // own request object is gone.
  std::vector<WorkspaceRequest> posted;
  void openSolution() override { calls.push_back("open"); }
  void closeSolution() override { calls.push_back("close"); }
  void saveSolution() override { calls.push_back("save"); }
  void closeAllDocuments() override { calls.push_back("closeAll"); }
  void showAbout() override { calls.push_back("about"); }
  void exitProgram() override { calls.push_back("exit"); }
  void post(const WorkspaceRequest& request) override { posted.push_back(request); }
  // The pane is folded into one of two words: Pane::Workspace gives "workspace", and whatever else
  // is passed gives "message".
  void togglePane(Pane pane) override { calls.push_back(pane == Pane::Workspace ? "workspace" : "message"); }
  void toggleToolbar() override { calls.push_back("toolbar"); }
  void toggleStatusBar() override { calls.push_back("statusBar"); }
  void tileWindows() override { calls.push_back("tile"); }
  void newResource() override { calls.push_back("new"); }
  void showFind() override { calls.push_back("find"); }
  void newDeltaProject() override { calls.push_back("new delta"); }
  void closeActiveEditor() override { calls.push_back("close editor"); }
};

UiState noSolution() { return {}; }
UiState openNothingSelected() {
  UiState s;
  s.solutionOpen = true;
  return s;
}
// Starts from openNothingSelected(), so solutionOpen stays true and only the selection differs
// from that state.
UiState openProjectSelected() {
  UiState s = openNothingSelected();
  s.selectionLevel = VKT_LEVEL_PROJECT;
  return s;
}
UiState openStringCategorySelected() {
  UiState s = openNothingSelected();
  s.selectionLevel = VKT_LEVEL_CATEGORY;
  s.selectionType = VKT_CATE_LANG;
  return s;
}
// Sets both flags because Undo is expected only when editorActive and canUndo hold together;
// either one alone would leave it grey.
UiState editorWithTypingToUndo() {
  UiState s = openNothingSelected();
  s.editorActive = true;
  s.canUndo = true;
  return s;
}

// The greying the studio has always had: these commands need an open
// solution (the system's numbers), cascading is never offered (the editors
// are tabs), Undo and Redo only while the active editor's focused field has
// typing to take back (forward), everything else is always there.
TEST(CommandTable, EveryRowIsEnabledAsTheGreyingOfTheStudioGives) {
  // These are compared with fromWxId(row.id), not with row.id itself, so a new entry has to be
  // given in the system's numbering.
  const std::set<int> needSolution = {32776, 32773, 32779, 57635, 57634, 57637, 32780, 32802, 32983,
                                      32982, 33112, 32803, 32804, 33121, 33192, 33182, 33096, 33138,
                                      33097, 33098, 33095, 33109, 33111, 33115, 32808, 33060, 33128,
                                      33126, 33127, 32826, 32893, 33139};
  struct Case {
    const char* name;
    UiState state;
  } cases[] = {{"no solution", noSolution()},
               {"solution open, nothing selected", openNothingSelected()},
               {"a project selected", openProjectSelected()},
               {"a string category selected", openStringCategorySelected()},
               {"an editor with typing to take back", editorWithTypingToUndo()}};
  // Each state is tried against the whole command table. The check inside is an EXPECT, so one run
  // reports every mismatch with its state and command number.
  for (const Case& c : cases) {
    for (const CommandRow& row : commandRows()) {
      if (row.state == nullptr) continue;  // the frame leaves it alone
      const int system = fromWxId(row.id);
      // The first matching branch decides, and a command that matches none stays enabled. With the
      // editor state, ID_EDIT_UNDO gives true && true, so it is expected enabled, while
      // ID_WINDOW_CASCADE is false whatever the state holds.
      bool expected = true;
      if (row.id == ID_WINDOW_CASCADE) expected = false;
      else if (row.id == ID_FILE_CLOSE) expected = c.state.editorActive;
      else if (row.id == ID_EDIT_UNDO) expected = c.state.editorActive && c.state.canUndo;
      else if (row.id == ID_EDIT_REDO) expected = c.state.editorActive && c.state.canRedo;
      else if (needSolution.count(system) != 0) expected = c.state.solutionOpen;
      EXPECT_EQ(row.state(c.state).enabled, expected) << c.name << ", command " << system;
    }
  }
}

TEST(CommandTable, ViewItemsAreCheckedWhileTheirBarIsShown) {
  // Only the workspace pane and the tool bar are switched off. The message pane and the status bar
  // keep the defaults of UiState, which the checks below expect to be shown.
  UiState s;
  s.workspaceShown = false;
  s.toolbarShown = false;
  EXPECT_EQ(commandRow(ID_VIEW_WORKSPACE)->state(s).checked, false);
  EXPECT_EQ(commandRow(ID_VIEW_MESSAGE)->state(s).checked, true);
  EXPECT_EQ(commandRow(ID_VIEW_TOOLBAR)->state(s).checked, false);
  EXPECT_EQ(commandRow(ID_VIEW_STATUS_BAR)->state(s).checked, true);
  // A command that is no toggle carries no check value at all. That differs from false: an empty
  // optional would not compare equal to the false expected of the hidden bars above.
  EXPECT_FALSE(commandRow(ID_BUILD_ALL)->state(s).checked.has_value());
}

// The build keys post the requests the workspace frame has always received.
TEST(CommandTable, BuildCommandsPostTheirTypedRequests) {
  // The menu and tool bar variants of a command must give the same request, as ID_BUILD_ALL and
  // ID_TOOLBAR_BUILD_ALL do. ID_BUILD_SETTING and ID_BUILD_WPB aim at the same category and differ
  // only in the message.
  struct Case {
    Command id;
    WorkspaceMessage message;
    std::uint32_t level;
    std::uint32_t type;
  } cases[] = {
      {ID_BUILD_ALL, WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE},
      {ID_TOOLBAR_BUILD_ALL, WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE},
      {ID_BUILD_CUS, WS_BUILD_CUS, VKT_LEVEL_SOLUTION, VKT_CATE_NONE},
      {ID_BUILD_SETTING, WS_BUILD, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING},
      {ID_BUILD_WPB, WS_BUILD_WPB, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING},
      {ID_LINK, WS_LINK, 0, VKT_CATE_NONE},
      {ID_REBUILD_ALL, WS_REBUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE},
      {ID_TOOLBAR_REBUILD_ALL, WS_REBUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE},
      {ID_CLEAN, WS_CLEAN, 0, VKT_CATE_NONE},
      {ID_FIND_RESOURCE, WS_FIND_RESOURCE, 0, VKT_CATE_NONE},
  };
  for (const Case& c : cases) {
    // A fresh host for each case keeps the count below to the requests of this one handler.
    RecordingHost host;
    const CommandRow* row = commandRow(c.id);
    ASSERT_NE(row, nullptr) << fromWxId(c.id);
    ASSERT_NE(row->handler, nullptr) << fromWxId(c.id);
    row->handler(host);
    // Must be an ASSERT: a handler that posts nothing would leave posted[0] out of range. A
    // handler that posts twice fails here too.
    ASSERT_EQ(host.posted.size(), 1u) << fromWxId(c.id);
    EXPECT_EQ(host.posted[0].message, c.message) << fromWxId(c.id);
    EXPECT_EQ(host.posted[0].nodeLevel, c.level) << fromWxId(c.id);
    EXPECT_EQ(host.posted[0].cateType, c.type) << fromWxId(c.id);
  }
}

// The report, verification, encryption and export items post the workspace
// messages of their handlers, without a node (the handlers choose it).
TEST(CommandTable, ToolsCommandsPostTheirWorkspaceMessages) {
  const std::pair<Command, WorkspaceMessage> cases[] = {
      {ID_REPORT_SUMMARY, WS_REPORT_SUMMARY},           {ID_REPORT_CUS_SIZE, WS_REPORT_CUS_SIZE},
      {ID_VERIFY_STRING_TABLE, WS_VERIFY_STRING_TABLE}, {ID_VERIFY_STRING_LENGTH, WS_VERIFY_STRING_LENGTH},
      {ID_ENCRYPT_FONTS, WS_ENCRYPT_FONTS},             {ID_EXPORT_BASE_PROJECT, WS_EXPORT_BASE_PROJECT},
      {ID_EXPORT_TW3_PROJECT, WS_EXPORT_TW3_PROJECT},   {ID_EXPORT_TRANSLATION, WS_EXPORT_TRANSLATION},
  };
  // A set drops repeated ids, so a count of 1 below means that the item is in the menu, not that
  // it is there only once.
  std::set<int> inMenu;
  for (const MenuEntry& entry : mainMenuLayout())
    if (entry.kind == MenuEntryKind::Item) inMenu.insert(entry.id);
  for (const auto& [id, message] : cases) {
    RecordingHost host;
    const CommandRow* row = commandRow(id);
    ASSERT_NE(row, nullptr) << fromWxId(id);
    ASSERT_NE(row->handler, nullptr) << fromWxId(id);
    row->handler(host);
    ASSERT_EQ(host.posted.size(), 1u) << fromWxId(id);
    EXPECT_EQ(host.posted[0].message, message) << fromWxId(id);
    EXPECT_TRUE(host.posted[0].path.empty()) << fromWxId(id);
    EXPECT_EQ(inMenu.count(id), 1u) << fromWxId(id);
  }
  // These two are checked only for their place in the menu; the request ID_LINK posts is covered
  // by the build commands' table.
  EXPECT_EQ(inMenu.count(ID_LINK), 1u);
  EXPECT_EQ(inMenu.count(ID_NEW_DELTA_PROJECT), 1u);
}

// Every id the menus and the tool bars name has its row, once.
TEST(CommandTable, MenusAndToolbarsNameOnlyRowsAndEachRowOnce) {
  std::set<int> ids;
  // insert() reports false in second when the id is already there, so a duplicate row fails at the
  // row that repeats it.
  for (const CommandRow& row : commandRows()) EXPECT_TRUE(ids.insert(row.id).second) << fromWxId(row.id);
  for (const MenuEntry& entry : mainMenuLayout()) {
    if (entry.kind != MenuEntryKind::Item) continue;
    const CommandRow* row = commandRow(entry.id);
    ASSERT_NE(row, nullptr) << fromWxId(entry.id);
    // A label is required only of rows that a menu item names, as art below is only of rows on a
    // tool bar.
    EXPECT_NE(row->label, nullptr) << fromWxId(entry.id);
  }
  // The layout depends on whether a solution is open, so both variants are walked; a button
  // present in just one of them is still checked.
  for (bool open : {false, true}) {
    for (int id : toolbarLayout(open)) {
      // Zero stands for no command in the layout, so it is passed over before the row lookup,
      // which would otherwise have to find a row for it.
      if (id == 0) continue;
      const CommandRow* row = commandRow(id);
      ASSERT_NE(row, nullptr) << fromWxId(id);
      EXPECT_NE(row->art, nullptr) << fromWxId(id);
    }
  }
}

}  // namespace
