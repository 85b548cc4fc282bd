// The String ID Manager's copy of the string IDs of one string-table
// category, without windows: one record per ID of both groups ("Common" and
// "No Translation"), the ordered ID list the lists show, the two change
// lists (one per group) and the save that sends them to the category, to the
// same project of every customer group and to the open string editors of the
// project. Also the rows the manager's lists show, the rules of its edit
// zone and the multiple compile-option edit.
//
// Every model access goes through the client calls on the root handed in
// (the solution handle in the studio, a recording root in tests).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libcommon/side.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/multi_co_logic.h"
#include "ui/logic/record_list_logic.h"

class CXSolutionRoot;

namespace vkt::ui {

// Groups of a string ID.
enum LangCateGroup : int { LANGCATE_GROUP_NT = 0, LANGCATE_GROUP_COMMON = 1 };

// Fields of CXLangCateDocModel::ModifyRecord.
enum LangCateField : int {
  LANGCATE_FIELD_RENAME = 1,
  LANGCATE_FIELD_DESCRIPTION = 2,
  LANGCATE_FIELD_REFID = 3,
  LANGCATE_FIELD_CLEAR_PARAMS = 4,
  LANGCATE_FIELD_ADD_PARAM = 5,
  LANGCATE_FIELD_ADD_OPTION = 6,
  LANGCATE_FIELD_REMOVE_OPTION = 7,
  LANGCATE_FIELD_CLEAR_STRINGS = 8,
};

// Folder names and the list title.
inline constexpr const wchar_t* kLangCateCommon = L"Common";
inline constexpr const wchar_t* kLangCateNT = L"No Translation";
inline constexpr const wchar_t* kLangCateTitle = L"String Table";
inline constexpr const wchar_t* kLangCateNoDescription = L"No description.";
// The longest full ID the edit zone commits.
inline constexpr std::size_t kLangCateMaxIdChars = 128;

// One string ID (VKT_LANGCATE_DOCRECORD).
struct LangCateRecord {
  std::wstring ID;
  int group = LANGCATE_GROUP_COMMON;
  bool disabled = false;
  bool modified = false;
  std::deque<std::wstring> params;
  std::wstring refID;
  std::wstring baseDescription;
  std::deque<std::wstring> baseOptions;
  std::wstring deltaDescription;
  std::deque<std::wstring> deltaOptions;
};

// What AddRecord takes of a label.
struct LangCateLabel {
  std::wstring id, refId, baseDescription, deltaDescription;
};

// Where the change lists of a save have gone: the entries of each list that
// a category took, and whether it saved after the last of them.
struct LangCateSent {
  std::size_t common = 0, nt = 0;
  bool saved = false;
};

class CXLangCateDocModel {
 public:
  // Edit mode Base until Load reads the global project's context;
  // sorted by VKT.INI [FEATURE] SORT_RESOURCE.
  explicit CXLangCateDocModel(bool sort = LangSortResource());

  // Node path and edit mode (2 when the global project has a delta folder),
  // then the labels of both groups; the change lists emptied. True whatever
  // the labels gave (the manager opens with what loaded).
  bool Load(CXSolutionRoot* root, const std::wstring& nodePath);
  bool LoadRecords(CXSolutionRoot* root);
  void Clear();
  void ClearChangeLists();

  Side GetEditMode() const { return editMode_; }
  void SetEditMode(Side mode) { editMode_ = mode; }
  bool IsSorted() const { return sort_; }
  const std::wstring& NodePath() const { return nodePath_; }
  // The project of the node path (\Solution\group\project\lang).
  std::wstring ProjectName() const;
  const std::deque<std::wstring>& Ids() const { return ids_; }
  const LangChangeList& CommonChanges() const { return common_; }
  const LangChangeList& NTChanges() const { return nt_; }

  bool GetRecord(const std::wstring& id, LangCateRecord& out) const;
  const LangCateRecord* FindRecord(const std::wstring& id) const;
  bool HasRecord(const std::wstring& id) const { return records_.count(id) != 0; }
  // 7 unknown, 6 disabled, 3 base and delta, 5 delta only, 1 base only, 7 neither.
  int GetRecordState(const std::wstring& id) const;
  // The IDs whose Ref ID is `refId` (case ignored), ascending.
  std::vector<std::wstring> FindRecordsByRefID(const std::wstring& refId) const;

  // Mode Base or Delta; the new ID goes after (`after`) or before `neighbour`.
  bool AddRecord(const std::wstring& neighbour, Side mode, const LangCateLabel& label, int group, bool after);
  // Base the whole record, Delta its delta part (a delta on base keeps its base).
  bool DeleteRecord(const std::wstring& id, Side mode, int group);
  bool SetRecordDisabled(const std::wstring& id, bool disabled);
  bool ModifyRecord(const std::wstring& id, Side mode, int field, const std::wstring& text = {});
  // The neighbour after which a new ID of `group` goes (empty: the front).
  bool FindInsertAfter(const std::wstring& newId, std::wstring& out, int group) const;
  bool AppendChange(const LangChange& change, int group);

  // The record's modified flags and the document's.
  bool IsModified() const { return modified_; }
  void SetModified(bool modified);
  std::function<void(bool)> onModified;

  // The save: the own category, then (base editing, not "global") the same
  // project's category of every customer group, then the open string editors
  // of the project. True when saved or nothing was to save; a failure keeps
  // the lists and the flags, and the next save sends each category only the
  // entries it has not taken yet.
  bool Save(CXSolutionRoot* root);
  // Hands both lists to the open string editors of the same project.
  bool PushChangesToEditors() const;
  // The customer group category the save passes this category's lists on
  // to that already holds the label `id`; empty when none does.
  std::wstring CustomerCategoryHolding(CXSolutionRoot* root, const std::wstring& id);
  const std::map<std::wstring, LangCateSent>& Sent() const { return sent_; }

 private:
  // `follow`: the mode of a list passed on to a customer group (0 for the
  // document's own category).
  bool sendTo(CXSolutionRoot* root, const std::wstring& path, bool common, bool nt, std::uint32_t follow = 0);
  // The same project's category of every customer group (base editing, not
  // "global"), which follows what the document's category takes.
  std::vector<std::wstring> customerCategories(CXSolutionRoot* root, const std::wstring& project);
  bool checkCustomerGroups(CXSolutionRoot* root, const std::vector<std::wstring>& categories);
  bool replayToCustomerGroups(CXSolutionRoot* root, const std::vector<std::wstring>& categories, int group);
  void insertId(const std::wstring& id);
  void eraseId(const std::wstring& id);
  void append(int group, std::uint32_t action, const std::wstring& id, const std::wstring& text,
              std::optional<Side> mode);

  std::deque<std::wstring> ids_;
  std::map<std::wstring, LangCateRecord> records_;
  std::wstring nodePath_;
  Side editMode_ = Side::Base;
  bool sort_ = false;
  bool modified_ = false;
  LangChangeList common_, nt_;
  std::map<std::wstring, LangCateSent> sent_;
};

// "TXT_LIL_N_<name>" (format 0) or "TXT_LIL_P_<name>" (format 1); empty for
// another format or an empty name.
std::wstring LangCateComposeID(int format, const std::wstring& name);
// The pieces of TXT_layout_kind_name: kind 0 "N", 1 "P", 2 other. False when
// one of the three "_" is missing.
bool LangCateSplitID(const std::wstring& id, std::wstring& layout, int& kind, std::wstring& name);
// The format message of an ID, empty when it has the form TXT_layout_N|P_name.
std::wstring LangCateIDFormatError(const std::wstring& id);

// What the Ref ID check compares: the shown ID and its Ref ID, with their
// groups as the lists show them.
struct LangCateRefQuery {
  std::wstring shownId, refId;
  int shownGroup = LANGCATE_GROUP_COMMON, refGroup = LANGCATE_GROUP_COMMON;
};
// The message of a refused Ref ID, empty when it may stand.
std::wstring LangCateRefIDError(const CXLangCateDocModel& doc, const LangCateRefQuery& q);
// The message of a refused commit of the shown ID (length, description, an
// ID a "system" or "default" project holds: `heldBy` is its path).
std::wstring LangCateCommitError(const std::wstring& newId, const std::wstring& description,
                                 bool renamed, const std::wstring& heldBy);

// The option edit mode of the shown record: base when its options are the
// base's (fixed in a delta project), delta for base (inherited) and delta
// options, the delta ones editable, none for a disabled base in the delta tab.
std::optional<Side> LangCateOptionEditMode(Side editMode, int tab, int recordState);
// The row order after dragging row `from` onto row `to`.
std::vector<std::wstring> LangCateDropRow(std::vector<std::wstring> rows, int from, int to);

// ---- the lists --------------------------------------------------------------------------------------

// One row of a String ID list: the folder path ("Common\ID"), the image and
// the texts of the "*", "Description" and "Ref ID" columns.
struct LangCateRow {
  std::wstring path;
  std::wstring id;
  DeltaRowState state;
  std::wstring description;
  std::wstring refId;
};
// Whether a record's options hold for the project.
using LangCateOptionsHold = std::function<bool(const std::vector<std::wstring>& options)>;
bool LangCateOptionsHoldForProject(const std::vector<std::wstring>& options);
// The folder path of an ID of a group.
std::wstring LangCatePathOf(int group, const std::wstring& id);
// The group a list path names: "No Translation" anywhere in it gives 0.
int LangCateGroupOfPath(const std::wstring& path);

// The rows of a list mode (0-3) for the filter ("" all, "*" modified, else a
// text in the ID or the shown description), in the document's order. False
// for another list mode.
bool BuildLangCateRows(const CXLangCateDocModel& doc, const std::wstring& filter, int listMode,
                       std::vector<LangCateRow>& out, const LangCateOptionsHold& hold = LangCateOptionsHoldForProject);
// The one row of an ID in a list mode; false when the list mode does not list it.
bool BuildLangCateRow(const CXLangCateDocModel& doc, const std::wstring& id, int listMode, LangCateRow& out,
                      const LangCateOptionsHold& hold = LangCateOptionsHoldForProject);

// Commands of menu 251 that the list itself handles.
inline constexpr int ID_LANGCATE_CLEAR_STRING = 33094;
inline constexpr int ID_LANGCATE_QUERY_STRING = 33099;
// Menu 251 for a list mode, the root's text, the clicked item's state and
// the number of selected items; empty when no menu opens.
std::vector<RecordMenuEntry> BuildLangCateMenu(int listMode, const std::wstring& title, int state, int selected,
                                               bool isRoot);

// ---- the tabs -----------------------------------------------------------------------------------------

struct LangCateTab {
  std::wstring title;
  int listMode = REC_MODE_BASE;
  bool shown = false;
};
// Edit mode Base: "Default" alone; Delta: "Default", the customer group, "Active" (shown).
std::vector<LangCateTab> LangCateTabsOf(Side editMode, const std::wstring& group);

// ---- the multiple compile-option edit -------------------------------------------------------------

// The state of an option for N selected IDs: b base matches, d delta-only carriers.
int ComputeMultiCOState(Side editMode, int b, int d, int n);
// The units for the selected IDs: the project's options, then every option a
// selected ID carries. False when a selected ID is unknown.
bool BuildLangCateCOUnits(const CXLangCateDocModel& doc, const std::vector<std::wstring>& selected,
                          const std::vector<std::wstring>& projectOptions, MultiCOUnitMap& units,
                          const std::function<std::wstring(const std::wstring&)>& describe = {});
// Applies the editor's result after OK; the IDs that changed in `changed`.
bool ApplyLangCateCOUnits(CXLangCateDocModel& doc, const std::vector<std::wstring>& selected,
                          const MultiCOUnitMap& units, bool keepOriginal, std::vector<std::wstring>& changed);

// ---- list commands --------------------------------------------------------------------------------

// The next proposal of "Add" (with the project name) or "Add Delta (Pure)"
// (without): the counter grows past proposals the document holds.
std::wstring LangCateProposeID(const CXLangCateDocModel& doc, const std::wstring& project, int& counter);
// Clears the Ref IDs that name a deleted ID (document records of this
// session included); the IDs cleared.
std::vector<std::wstring> LangCateClearRefsTo(CXLangCateDocModel& doc, const std::wstring& deleted, Side mode);
// The text of "Query String": one line per table of the group.
std::wstring LangCateQueryString(CXSolutionRoot* root, const std::wstring& categoryPath, const std::wstring& id,
                                 int group);

// ---- the Language Batch Editor ------------------------------------------------------------------

// One row of the batch editor as typed.
struct LangBatchRow {
  std::wstring name;
  int format = 0;  // 0 "Pure String", 1 "With % Symbol"
  std::wstring refId;
  std::wstring description;
};
// Collects the rows into records by ID (a later equal ID replaces the earlier).
void LangBatchCollect(const std::vector<LangBatchRow>& rows, int group, std::map<std::wstring, LangCateRecord>& out);

}  // namespace vkt::ui
