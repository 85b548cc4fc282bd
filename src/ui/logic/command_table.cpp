/*
 * Keeps the main window's commands as constant tables and answers lookups over them. An id leads
 * through commandRow to one row, whose rule turns a UiState into an enabled and a checked state,
 * and whose handler calls an ICommandHost, either directly or by posting a WorkspaceRequest. The
 * menu, key alias, help and tool bar tables refer to the rows by id, so a label, rule or handler
 * is written once. Nothing here changes at run time, and two static_asserts stop the build when an
 * id does not belong to a command number.
 */
#include "ui/logic/command_table.h"

namespace vkt::ui {

namespace {

// ----- rules ---------------------------------------------------------------------
CommandState always(const UiState&) { return {true, std::nullopt}; }
// The first value enables the command. The nullopt beside it says that the item has no check mark
// at all, which differs from false, the answer for a check item that is not ticked.
CommandState whenSolutionOpen(const UiState& s) { return {s.solutionOpen, std::nullopt}; }
// The editors are tabs: cascading has no meaning there.
CommandState never(const UiState&) { return {false, std::nullopt}; }
// The four check rules keep their items enabled even while the pane or bar is hidden, because the
// same command is what shows it again. The mark is read from the UiState each time, so a toggle
// handler has no mark to set.
CommandState workspaceCheck(const UiState& s) { return {true, s.workspaceShown}; }
CommandState messageCheck(const UiState& s) { return {true, s.messageShown}; }
CommandState toolbarCheck(const UiState& s) { return {true, s.toolbarShown}; }
CommandState statusBarCheck(const UiState& s) { return {true, s.statusBarShown}; }
// Looks at the editor alone and not at solutionOpen, so closing by key follows the active tab
// whatever the solution's state.
CommandState whenEditorActive(const UiState& s) { return {s.editorActive, std::nullopt}; }
// Undo and Redo act on the typing of the focused field, through the active
// editor: without either there is nothing to take back.
CommandState undoRule(const UiState& s) { return {s.editorActive && s.canUndo, std::nullopt}; }
// Reads its own flag, apart from undoRule: with editorActive true, canUndo false and canRedo true,
// Redo is enabled while Undo is not. Both rows have a null handler, so the command itself goes on
// to the active editor.
CommandState redoRule(const UiState& s) { return {s.editorActive && s.canRedo, std::nullopt}; }

// ----- handlers ------------------------------------------------------------------
void post(ICommandHost& host, WorkspaceMessage message, std::uint32_t level, std::uint32_t type) {
  // The path is left empty, so a request made here names no tree node; level and type are the only
  // parameters a menu command hands over.
  host.post(WorkspaceRequest{message, level, type, {}});
}
// Serves two rows, the menu's Build All and the tool bar's, which have ids of their own. A change
// here therefore changes both.
void buildAll(ICommandHost& h) { post(h, WS_BUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE); }
// Differs from buildAll in the message alone; the level is still the whole solution.
void buildCus(ICommandHost& h) { post(h, WS_BUILD_CUS, VKT_LEVEL_SOLUTION, VKT_CATE_NONE); }
// Sends the same WS_BUILD as buildAll and narrows it through the parameters: category level with
// the setting type in place of solution level with no type.
void buildSetting(ICommandHost& h) { post(h, WS_BUILD, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING); }
// Takes the parameters of buildSetting but the WPB message, so the level and type must stay in
// step with the message when either is changed.
void buildWpb(ICommandHost& h) { post(h, WS_BUILD_WPB, VKT_LEVEL_CATEGORY, VKT_CATE_SETTING); }
// Level 0 with VKT_CATE_NONE marks a command that takes no node parameters, as in the other
// handlers below that pass both.
void link(ICommandHost& h) { post(h, WS_LINK, 0, VKT_CATE_NONE); }
void rebuildAll(ICommandHost& h) { post(h, WS_REBUILD, VKT_LEVEL_SOLUTION, VKT_CATE_NONE); }
void clean(ICommandHost& h) { post(h, WS_CLEAN, 0, VKT_CATE_NONE); }
void findResource(ICommandHost& h) { post(h, WS_FIND_RESOURCE, 0, VKT_CATE_NONE); }
void reportSummary(ICommandHost& h) { post(h, WS_REPORT_SUMMARY, 0, VKT_CATE_NONE); }
void reportCusSize(ICommandHost& h) { post(h, WS_REPORT_CUS_SIZE, 0, VKT_CATE_NONE); }
void verifyStringTable(ICommandHost& h) { post(h, WS_VERIFY_STRING_TABLE, 0, VKT_CATE_NONE); }
void verifyStringLength(ICommandHost& h) { post(h, WS_VERIFY_STRING_LENGTH, 0, VKT_CATE_NONE); }
void encryptFonts(ICommandHost& h) { post(h, WS_ENCRYPT_FONTS, 0, VKT_CATE_NONE); }
void exportBase(ICommandHost& h) { post(h, WS_EXPORT_BASE_PROJECT, 0, VKT_CATE_NONE); }
void exportTW3(ICommandHost& h) { post(h, WS_EXPORT_TW3_PROJECT, 0, VKT_CATE_NONE); }
void exportTranslation(ICommandHost& h) { post(h, WS_EXPORT_TRANSLATION, 0, VKT_CATE_NONE); }
// Regular and DRU packs share one message, and the category type is what tells them apart. The
// tool bar's Language Pack Manager row uses this handler too, so that button opens the regular
// kind.
void langPackRegular(ICommandHost& h) { post(h, WS_LANGPACK_MANAGER, 0, VKT_CATE_FONT); }
void langPackDru(ICommandHost& h) { post(h, WS_LANGPACK_MANAGER, 0, VKT_CATE_DRUFONT); }
void themePackManager(ICommandHost& h) { post(h, WS_THEMEPACK_MANAGER, 0, VKT_CATE_NONE); }
// The selected project's settings, else the global project's (the frame decides).
void projectSetting(ICommandHost& h) { post(h, WS_PROJECT_SETTING, 0, VKT_CATE_NONE); }

// Marks a row that adds nothing to the accelerator table. The label may still show a key: Open
// Solution shows Ctrl+O, while the key itself is bound by the ID_FILE_OPEN row, whose handler
// makes the same openSolution call.
constexpr Accelerator kNoKey{ACCEL_NONE, 0};

// clang-format off
constexpr CommandRow kRows[] = {
    // id                       label                         check  accel                  art                        tool label               tool tip                 rule              handler
    {ID_OPEN_SOLUTION,          "&Open Solution...\tCtrl+O",  false, kNoKey,                "wxART_FILE_OPEN",         "Open Solution",         "Open Solution",         always,           [](ICommandHost& h) { h.openSolution(); }},
    {ID_CLOSE_SOLUTION,         "Close Solution",             false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, [](ICommandHost& h) { h.closeSolution(); }},
    {ID_SAVE_SOLUTION,          "Save Solution",              false, kNoKey,                "wxART_FILE_SAVE",         "Save Solution",         "Save All",              whenSolutionOpen, [](ICommandHost& h) { h.saveSolution(); }},
    {ID_FILE_MRU_FIRST,         "Recent Solutions",           false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 nullptr,          nullptr},
    {ID_APP_EXIT,               "E&xit",                      false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 always,           [](ICommandHost& h) { h.exitProgram(); }},
    {ID_EDIT_CUT,               "&Cut\tCtrl+X",               false, kNoKey,                "wxART_CUT",               "Cut",                   "Cut",                   whenSolutionOpen, nullptr},
    {ID_EDIT_COPY,              "&Copy\tCtrl+C",              false, kNoKey,                "wxART_COPY",              "Copy",                  "Copy",                  whenSolutionOpen, nullptr},
    {ID_EDIT_PASTE,             "&Paste\tCtrl+V",             false, kNoKey,                "wxART_PASTE",             "Paste",                 "Paste",                 whenSolutionOpen, nullptr},
    {ID_EDIT_FIND,              "&Find\tCtrl+F",              false, {ACCEL_CTRL, 'F'},     nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, [](ICommandHost& h) { h.showFind(); }},
    {ID_FIND_RESOURCE,          "Find Resource...",           false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, findResource},
    {ID_EDIT_UNDO,              "&Undo\tCtrl+Z",              false, {ACCEL_CTRL, 'Z'},     nullptr,                   nullptr,                 nullptr,                 undoRule,         nullptr},
    {ID_EDIT_REDO,              "&Redo\tCtrl+Y",              false, {ACCEL_CTRL, 'Y'},     nullptr,                   nullptr,                 nullptr,                 redoRule,         nullptr},
    {ID_VIEW_TOOLBAR,           "&Toolbar",                   true,  kNoKey,                nullptr,                   nullptr,                 nullptr,                 toolbarCheck,     [](ICommandHost& h) { h.toggleToolbar(); }},
    {ID_VIEW_STATUS_BAR,        "&Status Bar",                true,  kNoKey,                nullptr,                   nullptr,                 nullptr,                 statusBarCheck,   [](ICommandHost& h) { h.toggleStatusBar(); }},
    {ID_VIEW_WORKSPACE,         "Workspace\tAlt+W",           true,  {ACCEL_ALT, 'W'},      nullptr,                   nullptr,                 nullptr,                 workspaceCheck,   [](ICommandHost& h) { h.togglePane(Pane::Workspace); }},
    {ID_VIEW_MESSAGE,           "Message Space\tAlt+M",       true,  {ACCEL_ALT, 'M'},      nullptr,                   nullptr,                 nullptr,                 messageCheck,     [](ICommandHost& h) { h.togglePane(Pane::Message); }},
    {ID_BUILD_ALL,              "Build All\tF5",              false, {ACCEL_NONE, KEY_F5},  nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, buildAll},
    {ID_BUILD_CUS,              nullptr,                      false, {ACCEL_NONE, KEY_F6},  nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, buildCus},
    {ID_BUILD_SETTING,          nullptr,                      false, {ACCEL_NONE, KEY_F7},  nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, buildSetting},
    {ID_BUILD_WPB,              nullptr,                      false, {ACCEL_NONE, KEY_F8},  nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, buildWpb},
    {ID_LINK,                   "Link",                       false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, link},
    {ID_REBUILD_ALL,            "Rebuild All",                false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, rebuildAll},
    {ID_CLEAN,                  "Clean",                      false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, clean},
    {ID_LANGPACK_REGULAR,       "Regular Lang Pack",          false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, langPackRegular},
    {ID_LANGPACK_DRU,           "DRU Font Lang Pack",         false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, langPackDru},
    {ID_THEMEPACK_MANAGER,      "Theme Pack Manager",         false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, themePackManager},
    {ID_WINDOW_CASCADE,         "&Cascade",                   false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 never,            nullptr},
    {ID_WINDOW_TILE,            "&Tile",                      false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 always,           [](ICommandHost& h) { h.tileWindows(); }},
    {ID_CLOSE_ALL_DOCUMENTS,    "Close All Documents",        false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, [](ICommandHost& h) { h.closeAllDocuments(); }},
    {ID_REPORT_SUMMARY,         "Summary",                    false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, reportSummary},
    {ID_REPORT_CUS_SIZE,        "CUS Size",                   false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, reportCusSize},
    {ID_TOOLBAR_BUILD_ALL,      nullptr,                      false, kNoKey,                "wxART_EXECUTABLE_FILE",   "Build All",             "Build All",             whenSolutionOpen, buildAll},
    {ID_TOOLBAR_REBUILD_ALL,    nullptr,                      false, kNoKey,                "wxART_REDO",              "Rebuild All",           "Rebuild All",           whenSolutionOpen, rebuildAll},
    {ID_TOOLBAR_LANGPACK,       nullptr,                      false, kNoKey,                "wxART_LIST_VIEW",         "Language Pack Manager", "Language Pack Manager", whenSolutionOpen, langPackRegular},
    {ID_APP_ABOUT,              "&About...",                  false, kNoKey,                "wxART_INFORMATION",       "About",                 "About",                 always,           [](ICommandHost& h) { h.showAbout(); }},
    {ID_FILE_NEW,               nullptr,                      false, {ACCEL_CTRL, 'N'},     nullptr,                   nullptr,                 nullptr,                 nullptr,          [](ICommandHost& h) { h.newResource(); }},
    // Ctrl+O is the key the File menu shows beside Open Solution: the
    // document manager's own open would show a solution file as an empty
    // document.
    {ID_FILE_OPEN,              nullptr,                      false, {ACCEL_CTRL, 'O'},     nullptr,                   nullptr,                 nullptr,                 nullptr,          [](ICommandHost& h) { h.openSolution(); }},
    {ID_FILE_CLOSE,             nullptr,                      false, {ACCEL_CTRL, 'W'},     nullptr,                   nullptr,                 nullptr,                 whenEditorActive, [](ICommandHost& h) { h.closeActiveEditor(); }},
    {ID_FILE_SAVE,              nullptr,                      false, {ACCEL_CTRL, 'S'},     nullptr,                   nullptr,                 nullptr,                 nullptr,          nullptr},
    {ID_NEW_RESOURCE,           nullptr,                      false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, nullptr},
    {ID_NEW_DELTA_PROJECT,      "New Delta Project...",       false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, [](ICommandHost& h) { h.newDeltaProject(); }},
    {ID_VERIFY_STRING_TABLE,    "Verify String Table",        false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, verifyStringTable},
    {ID_VERIFY_STRING_LENGTH,   "Verify String Length",       false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, verifyStringLength},
    {ID_ENCRYPT_FONTS,          "Encrypt Fonts",              false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, encryptFonts},
    {ID_EXPORT_BASE_PROJECT,    "Base Project...",            false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, exportBase},
    {ID_EXPORT_TW3_PROJECT,     "TW3 Project...",             false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, exportTW3},
    {ID_EXPORT_TRANSLATION,     "Translation Version...",     false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, exportTranslation},
    {ID_PROJECT_SETTING,        "Project Setting...",         false, kNoKey,                nullptr,                   nullptr,                 nullptr,                 whenSolutionOpen, projectSetting},
};

// A flat list that is read in order. A Menu entry starts a new top-level menu and the next Menu
// entry ends it, while a Submenu runs until its EndSubmenu, so the two must stay paired. For
// example, Language Pack Manager holds the two entries up to its EndSubmenu, and Theme Pack
// Manager after it is back in Build. Items have no title here because the text comes from the row,
// so an id listed here needs a row in kRows with a label that is not null.
constexpr MenuEntry kMenu[] = {
    {MenuEntryKind::Menu, 0, "&File"},
    {MenuEntryKind::Item, ID_OPEN_SOLUTION, nullptr},
    {MenuEntryKind::Item, ID_CLOSE_SOLUTION, nullptr},
    {MenuEntryKind::Item, ID_SAVE_SOLUTION, nullptr},
    {MenuEntryKind::Item, ID_NEW_DELTA_PROJECT, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Item, ID_FILE_MRU_FIRST, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Item, ID_APP_EXIT, nullptr},
    {MenuEntryKind::Menu, 0, "Edit"},
    {MenuEntryKind::Item, ID_EDIT_UNDO, nullptr},
    {MenuEntryKind::Item, ID_EDIT_REDO, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Item, ID_EDIT_CUT, nullptr},
    {MenuEntryKind::Item, ID_EDIT_COPY, nullptr},
    {MenuEntryKind::Item, ID_EDIT_PASTE, nullptr},
    {MenuEntryKind::Item, ID_EDIT_FIND, nullptr},
    {MenuEntryKind::Item, ID_FIND_RESOURCE, nullptr},
    {MenuEntryKind::Menu, 0, "&View"},
    {MenuEntryKind::Item, ID_VIEW_TOOLBAR, nullptr},
    {MenuEntryKind::Item, ID_VIEW_STATUS_BAR, nullptr},
    {MenuEntryKind::Item, ID_VIEW_WORKSPACE, nullptr},
    {MenuEntryKind::Item, ID_VIEW_MESSAGE, nullptr},
    {MenuEntryKind::Menu, 0, "Build"},
    {MenuEntryKind::Item, ID_BUILD_ALL, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Item, ID_REBUILD_ALL, nullptr},
    {MenuEntryKind::Item, ID_CLEAN, nullptr},
    {MenuEntryKind::Item, ID_LINK, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Submenu, 0, "Language Pack Manager"},
    {MenuEntryKind::Item, ID_LANGPACK_REGULAR, nullptr},
    {MenuEntryKind::Item, ID_LANGPACK_DRU, nullptr},
    {MenuEntryKind::EndSubmenu, 0, nullptr},
    {MenuEntryKind::Item, ID_THEMEPACK_MANAGER, nullptr},
    {MenuEntryKind::Menu, 0, "Window"},
    {MenuEntryKind::Item, ID_WINDOW_CASCADE, nullptr},
    {MenuEntryKind::Item, ID_WINDOW_TILE, nullptr},
    {MenuEntryKind::Item, ID_CLOSE_ALL_DOCUMENTS, nullptr},
    {MenuEntryKind::Menu, 0, "Tools"},
    {MenuEntryKind::Submenu, 0, "Report"},
    {MenuEntryKind::Item, ID_REPORT_SUMMARY, nullptr},
    {MenuEntryKind::Item, ID_REPORT_CUS_SIZE, nullptr},
    {MenuEntryKind::EndSubmenu, 0, nullptr},
    {MenuEntryKind::Item, ID_VERIFY_STRING_TABLE, nullptr},
    {MenuEntryKind::Item, ID_VERIFY_STRING_LENGTH, nullptr},
    {MenuEntryKind::Item, ID_ENCRYPT_FONTS, nullptr},
    {MenuEntryKind::Submenu, 0, "Export"},
    {MenuEntryKind::Item, ID_EXPORT_BASE_PROJECT, nullptr},
    {MenuEntryKind::Item, ID_EXPORT_TW3_PROJECT, nullptr},
    {MenuEntryKind::Item, ID_EXPORT_TRANSLATION, nullptr},
    {MenuEntryKind::EndSubmenu, 0, nullptr},
    {MenuEntryKind::Separator, 0, nullptr},
    {MenuEntryKind::Item, ID_PROJECT_SETTING, nullptr},
    {MenuEntryKind::Menu, 0, "&Help"},
    {MenuEntryKind::Item, ID_APP_ABOUT, nullptr},
};

// A CommandRow has room for one accelerator, so a second key goes here. Ctrl+F4 carries the id of
// the row that already has Ctrl+W and thus shares its rule and handler.
constexpr KeyAlias kKeyAliases[] = {
    {{ACCEL_CTRL, KEY_F4}, ID_FILE_CLOSE},
};

// Build All and Rebuild All build what the workspace tree has selected (the
// selected node's path goes to the build): with a project selected, only
// that project.
constexpr struct {
  // A menu id as in kRows. The tool bar's own Build All and Rebuild All ids have no entry, so
  // commandHelp gives null for them.
  int id;
  // Must agree with what the handler of the same id asks for; the text is not derived from the row
  // and has to be changed by hand along with it.
  const char* help;
} kHelp[] = {
    {ID_BUILD_ALL, "Builds the selected project, or the whole solution when no project is selected"},
    {ID_REBUILD_ALL, "Cleans the solution, then builds the selected project, or the whole solution when no project is selected"},
};

// Nine tools in four groups, split by the zeros. Each id needs a row with art and tool texts,
// since the number is all that is stored here. The two build tools use the ID_TOOLBAR ids because
// the menu rows of the same commands have no art. Open Solution is left out while a solution is
// open and stays reachable from the File menu.
constexpr int kToolsOpen[] = {ID_SAVE_SOLUTION,     0, ID_EDIT_CUT,           ID_EDIT_COPY,        ID_EDIT_PASTE, 0,
                              ID_TOOLBAR_BUILD_ALL, ID_TOOLBAR_REBUILD_ALL,   ID_TOOLBAR_LANGPACK, 0,             ID_APP_ABOUT};
// Holds the two tools whose rule is always; the other tools of the open layout depend on an open
// solution and would only stand disabled here.
constexpr int kToolsClosed[] = {ID_OPEN_SOLUTION, ID_APP_ABOUT};
// clang-format on

// The shift of commands.h over every number a command can have: each number
// of its ranges comes back from its menu id, which lies in the toolkit's
// range and outside its stock ids (so no two numbers share an id), and a
// number outside them has no id.
constexpr bool everyCommandNumberRoundTrips() {
  // The upper bound lies above the last command number, 59,999, so the numbers between and beyond
  // the ranges are tried as well. The loop runs inside the compiler, and compilers limit the steps
  // of a constant evaluation, so a much larger bound or costlier body may stop the build.
  for (int command = 0; command <= 0xFFFF; ++command) {
    // For example, 32,772 lies in the second range and gives 2,772, and 57,600 lies in the third
    // and gives 7,600.
    const int id = menuIdOfCommand(command);
    // A number outside the ranges must give kNoMenuId and not some usable id. 2,000 is such a
    // number: it follows the first range, and its value as a menu id already belongs to command
    // 32,000.
    if (!IsCommandNumber(command)) {
      if (id != kNoMenuId) return false;
      continue;
    }
    // Guards the shifts of kCommandRanges. A range that took in 55,000 with a shift of 50,000
    // would give id 5,000, which lies among the toolkit's stock ids, and the check would fail
    // here.
    if (!IsToolkitMenuId(id) || (id >= kToolkitStockFirst && id <= kToolkitStockLast)) return false;
    // Also proves that ids are not shared: commandOfMenuId gives one answer per id, so of two
    // commands with the same id at least one would come back as the other and fail.
    if (commandOfMenuId(id) != command) return false;
  }
  return true;
}
// Adding or moving a range in commands.h is tested here, before any menu is built from it.
static_assert(everyCommandNumberRoundTrips());

// Every id the main menu, its keys and tools carry is the menu id of a
// command number.
constexpr bool carriesCommand(int id) { return IsCommandNumber(commandOfMenuId(id)) && menuIdOfCommand(commandOfMenuId(id)) == id; }
// Catches an enumerator made from a number outside the ranges. toWxId then yields kNoMenuId, which
// is -3; commandOfMenuId turns that into 0, and 0 is no command number. The rows are not compared
// with each other, so keeping their ids distinct is left to whoever adds one.
constexpr bool everyRowCarriesACommand() {
  for (const CommandRow& row : kRows) {
    if (!carriesCommand(row.id)) return false;
  }
  // An alias holds an id of its own and is not reached through a row, so it needs the same test.
  for (const KeyAlias& alias : kKeyAliases) {
    if (!carriesCommand(alias.id)) return false;
  }
  return true;
}
// Covers the rows and aliases only. The ids in kMenu and the two tool lists rest on having a row,
// which this does not test.
static_assert(everyRowCarriesACommand());

}  // namespace

// The span looks straight into the constant array, so it and pointers to its rows stay valid for
// the whole run and need no owner.
std::span<const CommandRow> commandRows() { return kRows; }

// Takes the menu id and not the command number: Build All is found under 2,802, while 32,802 gives
// null. The search goes from the top and stops at the first match, so a second row with the same
// id would never be returned.
const CommandRow* commandRow(int id) {
  for (const CommandRow& row : kRows)
    if (row.id == id) return &row;
  // Callers must expect this for ids without a row, such as ID_FILE_MRU_LAST; of the recent-file
  // ids only the first has one.
  return nullptr;
}

// Gives only the extra keys. A full accelerator table needs the keys of commandRows as well.
std::span<const KeyAlias> commandKeyAliases() { return kKeyAliases; }

// Searches the short help list and not the rows, so null is the usual answer even for an id that
// has a row.
const char* commandHelp(int id) {
  for (const auto& h : kHelp)
    if (h.id == id) return h.help;
  return nullptr;
}

// Titles are set on Menu and Submenu entries only, so a reader must look at the kind before it
// uses the id or the title.
std::span<const MenuEntry> mainMenuLayout() { return kMenu; }

// The two layouts differ in length and content, so the tool bar has to be filled again when a
// solution opens or closes; updating the enabled states is not enough.
std::span<const int> toolbarLayout(bool solutionOpen) {
  if (solutionOpen) return kToolsOpen;
  return kToolsClosed;
}

}  // namespace vkt::ui
