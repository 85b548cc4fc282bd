// The string editor's copy of one string table, without windows: one record
// per string ID in display order, the change list the save sends back, the
// save itself (own table, then the same-named tables of the customer groups,
// then the open editors through LangEditorRegistry), the rows the editor's
// lists show and the small rules of its edit zone.
//
// Every model access goes through the client calls on the root handed in
// (the solution handle in the studio, a recording root in tests).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcommon/side.h"
#include "ui/logic/lang_change_action.h"
#include "ui/logic/record_list_logic.h"

class CXSolutionRoot;
struct _VKT_LANG_SYNCINFO;

namespace vkt::ui {

// "\x90\x00\x00": the empty text in escape form.
inline constexpr const wchar_t* kLangEmptyEscText = L"\\x90\\x00\\x00";
// The longest text the String edit commits.
inline constexpr std::size_t kLangMaxEditChars = 4096;
// Characters of a change's text that reach the model.
inline constexpr std::size_t kLangChangeTextChars = 32780;

// Operations of CXLangDocModel::ChangeRecord.
enum LangDocOp : int {
  LANG_OP_SET_STRING = 1,
  LANG_OP_ADD = 3,
  LANG_OP_DELETE = 4,
  LANG_OP_DISABLE = 5,
  LANG_OP_ENABLE = 6,
  LANG_OP_RENAME = 7,
  LANG_OP_SET_DESCRIPTION = 8,
  LANG_OP_SET_REFID = 9,
  LANG_OP_SET_REFSTRING = 10,
  LANG_OP_DELETE_LAYOUT = 11,
  LANG_OP_RENAME_LAYOUT = 12,
  LANG_OP_CLEAR_STRING = 13,
};

// One change-list entry: what crosses the client interface as a
// _VKT_LANG_SYNCINFO, without its fixed 64 KB text field.
struct LangChange {
  std::uint32_t action = 0;
  std::wstring id;
  std::wstring text;
  std::optional<Side> mode;  // none for a change of no side
  bool operator==(const LangChange&) const = default;
};
using LangChangeList = std::vector<LangChange>;
// The entries from `from` on as the client's sync records.
std::deque<_VKT_LANG_SYNCINFO> LangSyncList(const LangChangeList& changes, std::size_t from = 0);

// One string of the table.
struct LangDocRecord {
  std::wstring ID;
  bool disabled = false;
  bool modified = false;
  bool overLength = false;
  int measuredWidth = -1;  // the widest row of the last fit check in pixels; -1: not measured
  std::wstring refString;
  std::wstring refID;
  std::wstring baseDescription;
  std::wstring baseString;  // stored (escape) form
  std::vector<std::wstring> baseCompileOptions;
  std::wstring deltaDescription;
  std::wstring deltaString;  // empty: no delta
  std::vector<std::wstring> deltaCompileOptions;
};

// The texts of a node path of a string table: "\Solution\<group>\<project>\lang\<table>".
struct LangTablePath {
  std::wstring group, project, table, category;
  static LangTablePath Of(const std::wstring& nodePath);
};

// VKT.INI [FEATURE] SORT_RESOURCE = "1" beside the program.
bool LangSortResource();
// VKT.INI [LANG] WCCODE is not "0": typed texts are stored as escape text.
bool LangEscapeMode();
// The readable form of a stored text (escape text decoded, others unchanged).
std::wstring LangReadable(const std::wstring& stored);
// The stored form of a typed text: escape text, or with `escape` off the
// text itself ("\x90\x00\x00" for an empty one).
std::wstring LangStoredForm(const std::wstring& typed, bool escape);
// The layout name of an ID: the text between its first and second "_".
std::wstring LangLayoutOf(const std::wstring& id);
// A text cut for the fit check: its first 256 characters and `tail` when it
// has 256 or more.
std::wstring LangCutForFit(const std::wstring& text, const wchar_t* tail);
// The Length cell: the measured width in pixels, after "!" when the string is
// over length; only "!" (or nothing) when it has not been measured here.
std::wstring LangLengthText(bool overLength, int width);

class CXLangDocModel {
 public:
  explicit CXLangDocModel(bool sort = LangSortResource());

  // Load: node path, edit mode, language type, records; the change list
  // emptied. True whatever the records gave (the editor opens with what
  // loaded).
  bool Load(CXSolutionRoot* root, const std::wstring& nodePath);
  bool LoadRecords(CXSolutionRoot* root);
  void DeleteAllRecords();

  // The mode is none for a change of no side (it then edits as the delta would).
  bool ChangeRecord(const std::wstring& id, std::optional<Side> mode, int op, const std::wstring& text, bool quiet);
  bool GetRecord(const std::wstring& id, LangDocRecord& out) const;
  const LangDocRecord* FindRecord(const std::wstring& id) const;
  // The record of the same ID in another table of the model (the theme's).
  bool GetRecordOfItem(CXSolutionRoot* root, const std::wstring& id, const std::wstring& itemPath,
                       LangDocRecord& out) const;
  int GetRecordState(const std::wstring& id) const;
  // The answer of a fit check: over length or not, and the widest row drawn
  // (-1: not known).
  bool SetOverLength(const std::wstring& id, bool flag, int width = -1);
  bool GetLangCode(CXSolutionRoot* root, std::wstring& out) const;

  const std::wstring& NodePath() const { return nodePath_; }
  LangTablePath Path() const { return LangTablePath::Of(nodePath_); }
  Side GetEditMode() const { return editMode_; }
  std::uint32_t GetLangType() const { return langType_; }
  bool IsRefLang() const { return refLang_; }
  bool IsSorted() const { return sort_; }
  const std::deque<std::wstring>& Ids() const { return ids_; }
  const LangChangeList& Changes() const { return changes_; }
  std::size_t GetChangeCount() const { return changes_.size(); }
  bool AddChange(const LangChange& change);
  bool ClearChanges();

  // The document's modified flag; the hook mirrors it to the window's
  // document (the "*" of the title).
  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  std::function<void(bool)> onModified;

  // The save: true when saved or nothing was to save. Only when every step
  // went through is the document clean; a failure keeps the change list and
  // the "*", and the next save sends only to the tables that did not take
  // the list yet.
  bool Save(CXSolutionRoot* root);
  // The tables (node paths) that took the current list.
  const std::set<std::wstring>& TablesSent() const { return sent_; }

 private:
  // The same table of the same project of every customer group (group,
  // node path), which follows what this base table takes.
  struct CustomerTable {
    std::wstring group, path;
  };
  bool customerTables(CXSolutionRoot* root, std::vector<CustomerTable>& tables) const;
  bool replayToCustomerProjects(CXSolutionRoot* root, const std::vector<CustomerTable>& tables);
  // `followsBase`: a base table's saved changes sent on to a customer table.
  bool sendTo(CXSolutionRoot* root, const std::wstring& tablePath, bool followsBase = false);
  void propagateRefStrings(CXSolutionRoot* root);
  void insertId(const std::wstring& id);
  void sortIds();

  std::deque<std::wstring> ids_;
  std::unordered_map<std::wstring, LangDocRecord> records_;
  std::wstring nodePath_;
  std::uint32_t langType_ = 1;
  Side editMode_ = Side::Base;
  bool refLang_ = false;
  bool sort_ = false;
  bool modified_ = false;
  LangChangeList changes_;
  std::set<std::wstring> sent_;
};

// ---- the rows of the lists ----------------------------------------------------------------------

// List modes of the string lists.
enum LangListMode : int {
  LANG_LIST_BASE = 0,         // the table's own list in a base project
  LANG_LIST_BASE_OF_DELTA = 1, // the table's own list in a customer project
  LANG_LIST_DELTA = 2,        // the customer group's delta list
  LANG_LIST_ACTIVE = 3,       // the "Active" list
};

// Columns of a string list.
enum LangColumn : int {
  LANG_COL_ID = 0,
  LANG_COL_MODIFIED = 1,
  LANG_COL_LENGTH = 2,
  LANG_COL_DESCRIPTION = 3,
  LANG_COL_REFERENCE = 4,
  LANG_COL_STRING = 5,
  LANG_COL_REFID = 6,
  LANG_COL_COUNT = 7,
};

struct LangItemRow {
  std::wstring id;  // the full ID ("\"-separated parts are folders)
  int image = 1;
  std::wstring cols[LANG_COL_COUNT];
};

// Reads the theme table's record of an ID (false: no overlay for it).
using LangThemeLookup = std::function<bool(const std::wstring& id, LangDocRecord& out)>;

// The record as a theme overlays it: `theme`'s disabled flag, and its delta
// description, delta string and reference string where not empty in place of
// the own base description, base string and reference string.
LangDocRecord LangOverlayTheme(const LangDocRecord& own, const LangDocRecord& theme);

// The rows a list of `listMode` shows for the document, in display order.
std::vector<LangItemRow> BuildLangItemRows(const CXLangDocModel& doc, const std::wstring& filter, int listMode,
                                           const LangThemeLookup& theme = {});
// The one row of an ID as BuildLangItemRows would give it without a filter;
// false when the list mode does not list it.
bool BuildLangItemRow(const CXLangDocModel& doc, const std::wstring& id, int listMode, const LangThemeLookup& theme,
                      LangItemRow& out);

// ---- the edit zone --------------------------------------------------------------------------------

// The side the String edit changes; none when it changes nothing.
std::optional<Side> LangEditSide(Side editMode, int tab, int recordState);

// The theme table path the Active list overlays, or empty: the active theme
// names a customer group other than `ownGroup` (with `excludeOwn`).
std::wstring LangThemeTablePath(const std::wstring& theme, const LangTablePath& table, bool excludeOwn);

// The tabs of the editor: "Default" alone in edit mode 1; in edit mode 2
// "Default", the customer group's tab and "Active", the last one selected
// (only the selected tab's list is shown).
struct LangTab {
  std::wstring title;
  int listMode = LANG_LIST_BASE;
};
struct LangTabPlan {
  std::vector<LangTab> tabs;
  int selected = 0;
};
LangTabPlan LangTabsOf(Side editMode, const std::wstring& group);

// Menu 250 of the string lists: the popup a list mode opens ("ITEM_BASE" for
// mode 0, "ITEM_DELTA_ACTIVE" for mode 3, none else) and its entries for a
// row state; `group` names the customer group in the delta popup's texts.
inline constexpr int ID_LANG_CHECK_LENGTH = ID_DELTALIST_SCAN;
inline constexpr int ID_LANG_CHECK_REFID = ID_DELTALIST_CHECK_REFID;
std::wstring LangItemMenuPopup(int listMode);
std::vector<RecordMenuEntry> BuildLangItemMenu(const std::wstring& popup, int state, const std::wstring& group);

}  // namespace vkt::ui
