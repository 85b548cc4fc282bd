/*
 * Decides what an option panel does when options are clicked, assigned, typed or removed, without
 * touching a window. One table holds the limits and rules of each host, and the panel logic reads
 * them where the hosts differ. An action updates the lists, button states, description and result
 * kept here, and returns an OptionPanelChanges that tells the window what to redraw. The owner
 * takes part through optional hooks, which may refuse an entry or a removal before the lists
 * change.
 */
#include "ui/logic/compile_option_panel_logic.h"

#include <algorithm>

#include "client/client_calls_solution.h"
#include "client/client_comm.h"
#include "platform/text.h"

namespace vkt::ui {

namespace {

using Miss = OptionMissClick;
using Reselect = OptionReselect;
using AfterRemove = OptionAfterRemove;

// One row per host. The third party and project entries travel in
// 1,024-character fields that keep their terminator; the theme entry's value
// holds 1,024; the String ID Manager's entries are pending changes until its
// OK; the multiple-record dialog's units decide duplicates and removals.
std::vector<CompileOptionKind> makeKinds() {
  // The order must be that of the CompileOptionHost enumerators, because CompileOptionKindOf uses
  // the host's value as the index. A field that is not named in a row keeps its default.
  return {
      {CompileOptionHost::Media, L"media",
       {.maxLength = 1024, .typedAllowed = true, .resultRowChars = 256, .descriptionChars = 1023,
        .mergeIgnoresCase = true},
       {.emptyEntryShowsResult = true}},
      {CompileOptionHost::StringIds, L"string ids",
       {.maxLength = 1024, .typedAllowed = true, .descriptionChars = 1023},
       {.emptyEntryShowsResult = true, .typedClearsDescription = false, .reselect = Reselect::Clicked,
        .typedReselect = Reselect::Clicked}},
      {CompileOptionHost::Vdf, L"vdf", {.resultRowChars = 256},
       {.assignNeedsClick = false, .clearsDescriptionFirst = true, .removeRow = OptionRemoveRow::Selected,
        .afterRemove = AfterRemove::None}},
      {CompileOptionHost::Theme, L"theme", {.maxLength = 1024, .resultRowChars = 256},
       {.assignedMiss = Miss::Disable, .assignNeedsClick = false, .clearsDescriptionFirst = true,
        .removeRow = OptionRemoveRow::Selected, .afterRemove = AfterRemove::None}},
      {CompileOptionHost::Third, L"third",
       {.maxLength = 1023, .typedAllowed = true, .maxTypedLength = 1023, .descriptionChars = 1023,
        .duplicateCaption = L"Warning"},
       {.emptyEntryShowsResult = true, .reselect = Reselect::Clicked, .typedReselect = Reselect::ClickedOrAll}},
      {CompileOptionHost::MultiRecord, L"multiple records",
       {.resultRowChars = 256, .checksDuplicates = false, .greyLocks = false},
       {.availableMiss = Miss::Switch, .assignedMiss = Miss::Switch, .afterRemove = AfterRemove::None,
        .colourAddedRows = true}},
      {CompileOptionHost::Project, L"project", {.maxLength = 1023, .mergeIgnoresCase = true},
       {.keepsDescription = true, .reselect = Reselect::Clicked, .afterRemove = AfterRemove::StepBack,
        .emptyListDisablesRemove = true, .colourAddedRows = true}},
  };
}

// Options picked together become one entry: A and B give "A && B". The separators count towards
// the length limits.
std::wstring joinTexts(const std::vector<std::wstring>& texts) {
  std::wstring out;
  for (const std::wstring& t : texts) {
    if (!out.empty()) out += L" && ";
    out += t;
  }
  return out;
}

}  // namespace

// A failed call gives an empty comment, and whatever it may have left in the string is dropped.
std::wstring ProjectOptionComment(CXResBase* root, const std::wstring& option) {
  std::wstring comment;
  if (Project_getCOInputComment(root, option, comment) != VKT_SUCCESS) comment.clear();
  return comment;
}

const std::vector<CompileOptionKind>& CompileOptionKinds() {
  // Built on the first call and kept for the whole run, so references to its elements stay valid.
  static const std::vector<CompileOptionKind> kinds = makeKinds();
  return kinds;
}

const CompileOptionKind& CompileOptionKindOf(CompileOptionHost host) {
  return CompileOptionKinds()[static_cast<std::size_t>(host)];
}

// Looks the host up in the table and hands over to the constructor below, which also accepts a
// kind that is not in the table.
CompileOptionPanelLogic::CompileOptionPanelLogic(CompileOptionHost host, CompileOptionHooks hooks)
    : CompileOptionPanelLogic(CompileOptionKindOf(host), std::move(hooks)) {}

CompileOptionPanelLogic::CompileOptionPanelLogic(const CompileOptionKind& kind, CompileOptionHooks hooks)
    : kind_(kind), hooks_(std::move(hooks)) {}

// ---- the rules alone ----------------------------------------------------------------------------

CompileOptionRefusal CompileOptionPanelLogic::duplicateOf(const std::wstring& entry, const wchar_t* caption) const {
  // Where the host turns the check off, as the multiple-record dialog does, a repeated entry
  // passes here and add replaces the old row.
  if (!Limits().checksDuplicates) return {};
  // Compares the whole entry and minds case, so a held "A && B" does not stop "A", nor does "a".
  const bool held = std::any_of(assigned_.begin(), assigned_.end(),
                                [&](const CompileOptionRow& r) { return r.text == entry; });
  if (!held) return {};
  return {entry + Limits().duplicateTail, caption};
}

// Only checks and changes no state. The answer has a refusal, an entry, or neither when nothing
// was selected.
CompileOptionEntry CompileOptionPanelLogic::Join(const std::vector<std::wstring>& selected) const {
  CompileOptionEntry out;
  const std::wstring joined = joinTexts(selected);
  // A limit of 0 means none. With 1,024, two options of 510 characters just fit, as the separator
  // adds 4.
  if (Limits().maxLength != 0 && joined.size() > Limits().maxLength) {
    out.refusal = {Limits().tooLong, Limits().tooLongCaption};
    return out;
  }
  if (joined.empty()) return out;
  out.refusal = duplicateOf(joined, Limits().duplicateCaption);
  if (!out.refusal) out.entry = joined;
  return out;
}

CompileOptionEntry CompileOptionPanelLogic::CheckTyped(const std::wstring& statement) const {
  CompileOptionEntry out;
  if (statement.empty()) return out;
  // Validity is tested before length and duplicates, so a statement with several faults is
  // reported as invalid.
  if (!commIsValidCompileOptionW(statement)) {
    out.refusal = {Limits().invalid, Limits().invalidCaption};
    return out;
  }
  if (Limits().maxTypedLength != 0 && statement.size() > Limits().maxTypedLength) {
    out.refusal = {Limits().tooLong, Limits().tooLongCaption};
    return out;
  }
  out.refusal = duplicateOf(statement, Limits().typedDuplicateCaption);
  if (!out.refusal) out.entry = statement;
  return out;
}

// Each entry is put in brackets and the entries are joined as alternatives: "A && B" and "C" give
// "(A && B) || (C)". A rowChars other than 0 cuts each entry inside its brackets, so the brackets
// stay whole.
std::wstring CompileOptionPanelLogic::ResultOf(const std::vector<std::wstring>& rows, std::size_t rowChars) {
  std::wstring out;
  for (const std::wstring& row : rows) {
    if (!out.empty()) out += L" || ";
    out += L"(" + (rowChars == 0 ? row : row.substr(0, rowChars)) + L")";
  }
  return out;
}

// On the delta side the base's options come first as grey rows, followed by the delta's own. Off
// the delta side the delta list is ignored and no row is grey.
std::vector<CompileOptionRow> CompileOptionPanelLogic::MergeRows(const std::vector<std::wstring>& base,
                                                                 const std::vector<std::wstring>& delta,
                                                                 bool deltaSide) const {
  std::vector<CompileOptionRow> rows;
  for (const std::wstring& option : base) rows.push_back({option, deltaSide});
  if (!deltaSide) return rows;
  for (const std::wstring& option : delta) {
    // Searches the rows built so far, so a text repeated within the delta is dropped too. Where
    // case is ignored, the spelling listed first stays.
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const CompileOptionRow& r) {
      return Limits().mergeIgnoresCase ? plat::equalsNoCase(r.text, option) : r.text == option;
    });
    if (!listed) rows.push_back({option, false});
  }
  return rows;
}

// ---- the state --------------------------------------------------------------------------------------

void CompileOptionPanelLogic::SetAvailable(std::vector<std::wstring> options) {
  available_ = std::move(options);
  // The old index would point at some other option of the new list, so the click is forgotten.
  availableRow_ = -1;
}

void CompileOptionPanelLogic::SetAssigned(std::vector<CompileOptionRow> rows) {
  assigned_ = std::move(rows);
  assignedRow_ = -1;
}

// Empties the lists and forgets the clicks; the description, result and button states stay as they
// were.
void CompileOptionPanelLogic::Clear() {
  SetAvailable({});
  SetAssigned({});
}

std::vector<std::wstring> CompileOptionPanelLogic::AssignedTexts() const {
  std::vector<std::wstring> texts;
  for (const CompileOptionRow& r : assigned_) texts.push_back(r.text);
  return texts;
}

// A row outside the list, -1 included, counts as not grey, so callers need no range check.
bool CompileOptionPanelLogic::IsGrey(int row) const {
  return row >= 0 && row < static_cast<int>(assigned_.size()) && assigned_[static_cast<std::size_t>(row)].grey;
}

// Grey alone does not lock: where greyLocks is off, a grey row can still be removed.
bool CompileOptionPanelLogic::IsLocked(int row) const { return Limits().greyLocks && IsGrey(row); }

std::wstring CompileOptionPanelLogic::CurrentResult() const {
  return ResultOf(AssignedTexts(), Limits().resultRowChars);
}

// With rows A, B, C, D and row 1 the order becomes A, D, B, C. The clicked row and the stored
// result are not updated.
void CompileOptionPanelLogic::MoveLastRowTo(int row) {
  if (assigned_.empty() || row < 0 || row >= static_cast<int>(assigned_.size())) return;
  CompileOptionRow last = std::move(assigned_.back());
  assigned_.pop_back();
  assigned_.insert(assigned_.begin() + row, std::move(last));
}

// ---- the actions ---------------------------------------------------------------------------------------

std::wstring CompileOptionPanelLogic::describe(const std::wstring& option) const {
  std::wstring text = hooks_.describe ? hooks_.describe(option) : std::wstring();
  if (Limits().descriptionChars != 0 && text.size() > Limits().descriptionChars) {
    text.resize(Limits().descriptionChars);
  }
  return text;
}

void CompileOptionPanelLogic::warn(const CompileOptionRefusal& refusal) const {
  if (hooks_.warn) hooks_.warn(refusal);
}

// Sets the stored state and the reported change together, so the two cannot differ.
void CompileOptionPanelLogic::setButtons(OptionPanelChanges& c, bool assign, bool remove) {
  assignEnabled_ = assign;
  removeEnabled_ = remove;
  c.assignEnabled = assign;
  c.removeEnabled = remove;
}

void CompileOptionPanelLogic::setDescription(OptionPanelChanges& c, std::wstring text) {
  // The copy must come before the move below, which empties the text.
  description_ = text;
  c.description = std::move(text);
}

void CompileOptionPanelLogic::showResult(OptionPanelChanges& c) {
  result_ = CurrentResult();
  c.resultChanged = true;
}

// Goes by the last clicked row if it is still in the list. Without one, Clicked leaves the
// selection alone and ClickedOrAll reports -1.
void CompileOptionPanelLogic::reselect(OptionPanelChanges& c, OptionReselect how) const {
  if (how == OptionReselect::None) return;
  if (availableRow_ >= 0 && availableRow_ < static_cast<int>(available_.size())) {
    c.selectAvailable = availableRow_;
  } else if (how == OptionReselect::ClickedOrAll) {
    c.selectAvailable = -1;
  }
}

OptionPanelChanges CompileOptionPanelLogic::ShowResult() {
  OptionPanelChanges c;
  showResult(c);
  return c;
}

// Shared by both lists; a null text means that no row was hit. Only a negative row then applies
// the miss rule, and a row past the end changes nothing.
OptionPanelChanges CompileOptionPanelLogic::click(int row, const std::wstring* text, OptionMissClick miss,
                                                  bool available, bool locked) {
  OptionPanelChanges c;
  if (text == nullptr) {
    if (row < 0 && miss == OptionMissClick::Switch) setButtons(c, available, !available);
    if (row < 0 && miss == OptionMissClick::Disable) setButtons(c, false, false);
    return c;
  }
  // The description appears even when the row is locked or the panel cannot be edited; only the
  // buttons depend on that.
  setDescription(c, describe(*text));
  const bool on = !locked && shown() && editable();
  setButtons(c, on && available, on && !available);
  return c;
}

OptionPanelChanges CompileOptionPanelLogic::ClickAvailable(int row) {
  // Kept on a miss as well, so a click beside the rows makes Assign do nothing where the host
  // needs a click.
  availableRow_ = row;
  const bool hit = row >= 0 && row < static_cast<int>(available_.size());
  return click(row, hit ? &available_[static_cast<std::size_t>(row)] : nullptr, Rules().availableMiss, true, false);
}

OptionPanelChanges CompileOptionPanelLogic::ClickAssigned(int row) {
  assignedRow_ = row;
  const bool hit = row >= 0 && row < static_cast<int>(assigned_.size());
  return click(row, hit ? &assigned_[static_cast<std::size_t>(row)].text : nullptr, Rules().assignedMiss, false,
               IsLocked(row));
}

// Returns true only when the row was added. The take hook is asked before the list changes, so a
// refusal leaves the rows as they were.
bool CompileOptionPanelLogic::add(OptionPanelChanges& c, const std::wstring& entry,
                                  const CompileOptionRefusal& duplicate) {
  if (duplicate) {
    warn(duplicate);
    return false;
  }
  const OptionTake take = hooks_.take ? hooks_.take(entry) : OptionTake::Taken;
  if (take == OptionTake::Duplicate) {
    warn({entry + Limits().duplicateTail, Limits().duplicateCaption});
    return false;
  }
  if (take == OptionTake::Refused) return false;
  // A row of the same text goes first (the multiple-record dialog assigns
  // an option some records carry to all of them).
  const auto same = std::find_if(assigned_.begin(), assigned_.end(),
                                 [&](const CompileOptionRow& r) { return r.text == entry; });
  if (same != assigned_.end()) {
    // This index is from before the new row is appended, so the window must erase first and add
    // afterwards.
    c.erasedRow = static_cast<int>(same - assigned_.begin());
    assigned_.erase(same);
  }
  const CompileOptionRow row{entry, hooks_.grey && hooks_.grey(entry)};
  assigned_.push_back(row);
  c.added = row;
  return true;
}

OptionPanelChanges CompileOptionPanelLogic::Assign(const std::vector<int>& selectedRows) {
  if (Rules().assignNeedsClick && availableRow_ < 0) return {};
  std::vector<int> rows = selectedRows;
  // Puts the options in list order whatever the order of selection: rows 3 and 1 are joined as 1,
  // then 3.
  std::sort(rows.begin(), rows.end());
  std::vector<std::wstring> texts;
  for (int row : rows) {
    if (row >= 0 && row < static_cast<int>(available_.size())) texts.push_back(available_[static_cast<std::size_t>(row)]);
  }
  // Hosts that need a click go on with an empty entry, for which AssignEntry may still show the
  // result.
  if (!Rules().assignNeedsClick && texts.empty()) return {};
  return AssignEntry(joinTexts(texts));
}

OptionPanelChanges CompileOptionPanelLogic::AssignEntry(const std::wstring& entry) {
  OptionPanelChanges c;
  if (!shown()) return c;
  if (Limits().maxLength != 0 && entry.size() > Limits().maxLength) {
    warn({Limits().tooLong, Limits().tooLongCaption});
    return c;
  }
  if (entry.empty()) {
    if (Rules().emptyEntryShowsResult) showResult(c);
    return c;
  }
  // These hosts lose the description even if the entry is then refused; the others lose it only
  // after a successful add.
  if (Rules().clearsDescriptionFirst) setDescription(c, {});
  if (!add(c, entry, duplicateOf(entry, Limits().duplicateCaption))) return c;
  if (!Rules().keepsDescription && !Rules().clearsDescriptionFirst) setDescription(c, {});
  reselect(c, Rules().reselect);
  showResult(c);
  return c;
}

OptionPanelChanges CompileOptionPanelLogic::AssignTyped(const std::wstring& statement) {
  OptionPanelChanges c;
  if (!Limits().typedAllowed || statement.empty() || !shown()) return c;
  const CompileOptionEntry checked = CheckTyped(statement);
  if (checked.refusal) {
    warn(checked.refusal);
    return c;
  }
  // No duplicate is passed because CheckTyped has already looked for one.
  if (!add(c, checked.entry, {})) return c;
  if (Rules().typedClearsDescription) setDescription(c, {});
  reselect(c, Rules().typedReselect);
  showResult(c);
  // Reached only on success, so a refused statement is not cleared.
  c.statementCleared = true;
  return c;
}

OptionPanelChanges CompileOptionPanelLogic::Remove(int selectedRow) {
  OptionPanelChanges c;
  const bool bySelection = Rules().removeRow == OptionRemoveRow::Selected;
  const int row = bySelection ? selectedRow : assignedRow_;
  // Called on every way out, so Remove is also switched off when the list was already empty.
  auto emptied = [&] {
    if (!Rules().emptyListDisablesRemove || !assigned_.empty()) return;
    removeEnabled_ = false;
    c.removeEnabled = false;
  };
  if (row < 0 || row >= static_cast<int>(assigned_.size()) || !shown()) {
    emptied();
    return c;
  }
  const std::wstring text = assigned_[static_cast<std::size_t>(row)].text;
  // The lock is tested here for removal by selection; for removal by click, ClickAssigned has
  // already disabled the button on a locked row.
  if (text.empty() || (bySelection && IsLocked(row))) {
    emptied();
    return c;
  }
  if (Rules().clearsDescriptionFirst) setDescription(c, {});
  const OptionGiveUp giveUp = hooks_.giveUp ? hooks_.giveUp(text) : OptionGiveUp::Removed;
  if (giveUp == OptionGiveUp::Refused) {
    emptied();
    return c;
  }
  assigned_.erase(assigned_.begin() + row);
  c.erasedRow = row;
  // Kept means the option goes on existing, so it returns at the end with its grey state asked
  // anew: removing A from A, B, C gives B, C, A.
  if (giveUp == OptionGiveUp::Kept) {
    const CompileOptionRow kept{text, hooks_.grey && hooks_.grey(text)};
    assigned_.push_back(kept);
    c.added = kept;
  }
  if (!Rules().keepsDescription && !Rules().clearsDescriptionFirst) setDescription(c, {});
  const int count = static_cast<int>(assigned_.size());
  // Runs after a kept row is back, so count includes it. With three rows and the last one removed
  // for good, SameIndex forgets the click, while StepBack selects row 1.
  switch (Rules().afterRemove) {
    case OptionAfterRemove::SameIndex:
      if (row < count) {
        c.selectAssigned = row;
      } else {
        assignedRow_ = -1;
      }
      break;
    case OptionAfterRemove::StepBack:
      if (assignedRow_ >= count) --assignedRow_;
      if (assignedRow_ >= 0) c.selectAssigned = assignedRow_;
      break;
    case OptionAfterRemove::None:
      if (!bySelection) assignedRow_ = -1;
      break;
  }
  showResult(c);
  emptied();
  return c;
}

}  // namespace vkt::ui
