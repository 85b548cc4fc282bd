// The compile-option panel without its window: the "Available" options, the
// "Assigned" rows with their grey (inherited) flags, the row clicked last in
// each list, the states of ">>" and "<<", the description and the "Assigned
// Result" "(A) || (B && C)". Every editor that assigns compile options (the
// melody and image view, the String ID Manager, the VDF and theme view, the
// third party view, the multiple-record dialog and the project's "Compile
// Option" page) runs this one object: it joins the selected options with
// " && ", checks a typed statement, refuses a too long or duplicate entry
// and decides what each click and button changes. What differs by host is
// data: the kind's limits and texts (`CompileOptionLimits`) and its panel
// rules (`CompileOptionPanelRules`), both rows of `CompileOptionKindOf`.
// The host answers what only it knows through `CompileOptionHooks` (the
// option's description, whether a record is shown and editable, whether the
// record takes or gives up an entry) and shows refusals.
//
// Every action answers the changes the window applies (`OptionPanelChanges`);
// CompileOptionPanel (ui/controls) is that window. Tests drive the object
// without one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CXResBase;

namespace vkt::ui {

// A message that refuses an entry.
struct CompileOptionRefusal {
  std::wstring text;
  std::wstring caption;
  explicit operator bool() const { return !text.empty(); }
  bool operator==(const CompileOptionRefusal&) const = default;
};

// A kind's limits and refusal texts.
struct CompileOptionLimits {
  // The longest entry ">>" assigns; 0: any length.
  std::size_t maxLength = 0;
  // Whether the host has a typed statement ("-->"), and its longest text (0: any).
  bool typedAllowed = false;
  std::size_t maxTypedLength = 0;
  // Each row's text in the Assigned Result is cut to this many characters (0: whole).
  std::size_t resultRowChars = 0;
  // The shown description is cut to this many characters (0: whole).
  std::size_t descriptionChars = 0;
  // Whether an entry the Assigned rows hold already is refused here; the
  // multiple-record dialog leaves that to its units.
  bool checksDuplicates = true;
  // A delta option that equals a base option but for case is not listed again.
  bool mergeIgnoresCase = false;
  // Grey rows can be neither assigned over nor removed (the multiple-record
  // dialog greys rows only some records carry; they stay removable).
  bool greyLocks = true;
  const wchar_t* tooLong = L"Your compile option length > 1024";
  const wchar_t* tooLongCaption = L"Warning";
  const wchar_t* invalid = L"Invalid characters in compile option statement.";
  const wchar_t* invalidCaption = L"Error";
  // "<entry> has been in assigned list already." with the caption of ">>" and of "-->".
  const wchar_t* duplicateTail = L" has been in assigned list already.";
  const wchar_t* duplicateCaption = L"Confirm";
  const wchar_t* typedDuplicateCaption = L"Confirm";
};

// What a click beside the rows does.
enum class OptionMissClick { Ignore, Switch, Disable };
// Which Available row is selected and focused again after an assignment.
enum class OptionReselect { None, Clicked, ClickedOrAll };
// Which Assigned row "<<" removes, and which row is selected afterwards.
enum class OptionRemoveRow { Clicked, Selected };
enum class OptionAfterRemove { None, SameIndex, StepBack };

// A host's panel rules: the small differences in what clicks and buttons do.
struct CompileOptionPanelRules {
  // A click beside the rows: ignored, switches the buttons as a click on a
  // row would (multiple-record dialog), or disables both (theme view's Assigned).
  OptionMissClick availableMiss = OptionMissClick::Ignore;
  OptionMissClick assignedMiss = OptionMissClick::Ignore;
  // ">>" acts only after a click on an Available row; else a selection suffices.
  bool assignNeedsClick = true;
  // ">>" with nothing selected shows the Assigned Result again.
  bool emptyEntryShowsResult = false;
  // The description is emptied before the entry is checked (also when it is refused).
  bool clearsDescriptionFirst = false;
  // The description stays after ">>" and "<<" (the project page shows the last click's).
  bool keepsDescription = false;
  // "-->" empties the description.
  bool typedClearsDescription = true;
  OptionReselect reselect = OptionReselect::None;
  OptionReselect typedReselect = OptionReselect::None;
  // "<<" takes the selected row and never a grey one (else the clicked row).
  OptionRemoveRow removeRow = OptionRemoveRow::Clicked;
  OptionAfterRemove afterRemove = OptionAfterRemove::SameIndex;
  // "<<" is disabled once the Assigned list is empty.
  bool emptyListDisablesRemove = false;
  // Rows added after the fill get their colour (grey or black) set.
  bool colourAddedRows = false;
};

// The hosts of the panel; each row of the table below is one.
enum class CompileOptionHost { Media, StringIds, Vdf, Theme, Third, MultiRecord, Project };
struct CompileOptionKind {
  CompileOptionHost host;
  const wchar_t* name;
  CompileOptionLimits limits;
  CompileOptionPanelRules rules;
};
const CompileOptionKind& CompileOptionKindOf(CompileOptionHost host);
// Every host's row, in the order of the enum.
const std::vector<CompileOptionKind>& CompileOptionKinds();

struct CompileOptionRow {
  std::wstring text;
  bool grey = false;  // inherited from the base (or, multiple records: some carry it)
  bool operator==(const CompileOptionRow&) const = default;
};

// An option's description from the project's option files (empty when they
// hold none): the `describe` answer of every host.
std::wstring ProjectOptionComment(CXResBase* root, const std::wstring& option);

// What the host answers. Unset hooks: no description, a record is shown
// and editable, an entry is taken and given up, rows are black, no message.
enum class OptionTake { Taken, Refused, Duplicate };
enum class OptionGiveUp { Removed, Kept, Refused };
struct CompileOptionHooks {
  std::function<std::wstring(const std::wstring& option)> describe;
  std::function<bool()> shown;
  std::function<bool()> editable;
  // The record takes the entry (Refused: the host said why; Duplicate: the
  // panel shows the duplicate refusal).
  std::function<OptionTake(const std::wstring& entry)> take;
  // The record gives up the entry (Kept: the row stays, added again at the end).
  std::function<OptionGiveUp(const std::wstring& entry)> giveUp;
  // The grey flag of a row added by ">>" or kept by "<<".
  std::function<bool(const std::wstring& entry)> grey;
  std::function<void(const CompileOptionRefusal& refusal)> warn;
};

// What an action changed, for the window to show.
struct OptionPanelChanges {
  std::optional<bool> assignEnabled, removeEnabled;
  std::optional<std::wstring> description;
  bool resultChanged = false;
  int erasedRow = -1;                       // the Assigned row deleted first
  std::optional<CompileOptionRow> added;    // then the row appended
  std::optional<int> selectAvailable;       // -1: every row
  std::optional<int> selectAssigned;
  bool statementCleared = false;
};

// The outcome of joining or checking an entry: the entry to assign, or the
// refusal; an empty entry without refusal assigns nothing.
struct CompileOptionEntry {
  std::wstring entry;
  CompileOptionRefusal refusal;
};

class CompileOptionPanelLogic {
 public:
  explicit CompileOptionPanelLogic(CompileOptionHost host, CompileOptionHooks hooks = {});
  CompileOptionPanelLogic(const CompileOptionKind& kind, CompileOptionHooks hooks);
  void SetHooks(CompileOptionHooks hooks) { hooks_ = std::move(hooks); }
  const CompileOptionLimits& Limits() const { return kind_.limits; }
  const CompileOptionPanelRules& Rules() const { return kind_.rules; }

  // ---- the rules alone ------------------------------------------------------------------------
  // ">>": the selected Available texts, top down, joined with " && ".
  CompileOptionEntry Join(const std::vector<std::wstring>& selected) const;
  // "-->": the typed statement (letters, digits, blank and ! & ( ) _ |).
  CompileOptionEntry CheckTyped(const std::wstring& statement) const;
  // "(A) || (B)" of the rows; empty for none.
  static std::wstring ResultOf(const std::vector<std::wstring>& rows, std::size_t rowChars = 0);
  // The Assigned rows of a record: its base options, and on the delta side
  // (grey base rows) the delta options not listed yet.
  std::vector<CompileOptionRow> MergeRows(const std::vector<std::wstring>& base,
                                          const std::vector<std::wstring>& delta, bool deltaSide) const;

  // ---- the panel's state -----------------------------------------------------------------------
  // New lists: the clicked rows are forgotten; buttons, description and
  // result are left as they are.
  void SetAvailable(std::vector<std::wstring> options);
  void SetAssigned(std::vector<CompileOptionRow> rows);
  void Clear();
  const std::vector<std::wstring>& Available() const { return available_; }
  const std::vector<CompileOptionRow>& Assigned() const { return assigned_; }
  std::vector<std::wstring> AssignedTexts() const;
  bool IsGrey(int row) const;
  // A grey row that the kind locks.
  bool IsLocked(int row) const;
  int AvailableRow() const { return availableRow_; }
  int AssignedRow() const { return assignedRow_; }
  bool AssignEnabled() const { return assignEnabled_; }
  bool RemoveEnabled() const { return removeEnabled_; }
  const std::wstring& Description() const { return description_; }
  // The text the result box shows after the last change that showed it.
  const std::wstring& Result() const { return result_; }
  std::wstring CurrentResult() const;
  // The window put the appended row at `row` (a sorted list).
  void MoveLastRowTo(int row);

  // ---- the user's actions -----------------------------------------------------------------------
  // A click on a row (-1: beside the rows).
  OptionPanelChanges ClickAvailable(int row);
  OptionPanelChanges ClickAssigned(int row);
  // ">>" with the selected Available rows (top down).
  OptionPanelChanges Assign(const std::vector<int>& selectedRows);
  // ">>" for an entry already joined (also one the Available list does not offer).
  OptionPanelChanges AssignEntry(const std::wstring& entry);
  // "-->" with the typed statement.
  OptionPanelChanges AssignTyped(const std::wstring& statement);
  // "<<"; `selectedRow` is the Assigned list's selected row (-1: none).
  OptionPanelChanges Remove(int selectedRow = -1);
  // The result box shows the rows now.
  OptionPanelChanges ShowResult();

 private:
  bool shown() const { return !hooks_.shown || hooks_.shown(); }
  bool editable() const { return !hooks_.editable || hooks_.editable(); }
  std::wstring describe(const std::wstring& option) const;
  void warn(const CompileOptionRefusal& refusal) const;
  void setButtons(OptionPanelChanges& c, bool assign, bool remove);
  void setDescription(OptionPanelChanges& c, std::wstring text);
  void showResult(OptionPanelChanges& c);
  void reselect(OptionPanelChanges& c, OptionReselect how) const;
  // A click on `row` of the Available (`available`) or Assigned list; `text`
  // is the row's, null beside the rows.
  OptionPanelChanges click(int row, const std::wstring* text, OptionMissClick miss, bool available, bool locked);
  // The entry into the record and the rows; false when it did not go in.
  bool add(OptionPanelChanges& c, const std::wstring& entry, const CompileOptionRefusal& duplicate);
  CompileOptionRefusal duplicateOf(const std::wstring& entry, const wchar_t* caption) const;

  CompileOptionKind kind_;
  CompileOptionHooks hooks_;
  std::vector<std::wstring> available_;
  std::vector<CompileOptionRow> assigned_;
  int availableRow_ = -1, assignedRow_ = -1;
  bool assignEnabled_ = false, removeEnabled_ = false;
  std::wstring description_, result_;
};

}  // namespace vkt::ui
