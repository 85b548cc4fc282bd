// The string editor's document without windows: its records and
// operations, the list rows, the edit-zone rules, the save with its replay
// to customer tables and open editors, and the two whole-list checks.
#include "ui/logic/lang_doc_model.h"

#include <gtest/gtest.h>

#include <map>

#include "client/client_comm.h"
#include "demo_solution.h"
#include "lang_fake_model.h"
#include "support/forwarding_root.h"
#include "support/record_edits.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/lang_checks.h"
#include "ui/logic/lang_editor_registry.h"
#include "ui/logic/stringutllib.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeLabel;
using vkt_ui_test::FakeLangModel;

// The stored form of an empty text, which differs from a zero-length string. A label whose base is
// kEmpty is listed among the base rows, while one whose base is {} counts as having no base at
// all.
const std::wstring kEmpty = kLangEmptyEscText;
// A table of the default group opens with Side::Base as its edit mode; one of another group, such
// as kGoldTable, opens with Side::Delta. The choice of path therefore decides which rules a test
// runs under.
const std::wstring kDefault = L"\\Solution\\default\\P\\lang\\ENGLISH";
const std::wstring kGoldTable = L"\\Solution\\Gold\\P\\lang\\ENGLISH";

std::wstring esc(const std::wstring& text) { return vkt_ui_test::escText(text); }

// A category with labels and the strings of one table.
struct Fixture {
  // Records what the document sends, so the save tests can compare the exact sequence of calls.
  vkt_test::RecordingRoot root;
  FakeLangModel model;
  // Makes the table exist and also makes it its own reference. A test that needs another reference
  // table sets model.refObj before it calls Load.
  explicit Fixture(const std::wstring& table = kDefault) {
    model.install(root);
    model.refObj = table;
    model.tables.insert(table);
  }
  // The texts belong to the one table, but the label goes to the list shared by the common tables.
  // An empty delta means the table has none. Without the sort flag, the order of these calls is
  // the order of the records and rows.
  void add(const std::wstring& table, FakeLabel label, const std::wstring& base, const std::wstring& delta = {}) {
    // Reads label.id before the next line moves the label away; swapping the two lines would store
    // the texts under a moved-from ID.
    model.strings[table][label.id] = {base, delta};
    model.common.push_back(std::move(label));
  }
  CXSolutionRoot* handle() { return &root; }
};

// Copies the IDs in document order, so a comparison checks positions as well as contents.
std::vector<std::wstring> ids(const CXLangDocModel& doc) { return {doc.Ids().begin(), doc.Ids().end()}; }

// ---- records and operations --------------------------------------------------------------------

TEST(LangDocModel, ChangeRecordOperations) {
  // One operation sequence with the state expected after it. The act functions check the return
  // values themselves; the loop below checks what is left in the document.
  struct Case {
    const char* name;
    std::function<void(CXLangDocModel&)> act;
    std::vector<std::wstring> ids;
    // Lists just the records whose refID matters to the case; an empty map checks none.
    std::map<std::wstring, std::wstring> refIds;  // ID -> expected refID
    // Also stands for the modified flag: the loop expects IsModified() to be true exactly when
    // this is not 0.
    std::size_t changes;
  };
  const std::vector<Case> cases = {
      {"op 1 records one change",
       [](CXLangDocModel& d) {
         EXPECT_TRUE(d.ChangeRecord(L"TXT_MAIN_OK", Side::Delta, LANG_OP_SET_STRING, L"x", false));
       },
       {L"TXT_MAIN_OK", L"TXT_MAINMENU_OK", L"TXT_HOME_B"},
       {},
       1},
      {"ops 3-13 record nothing",
       [](CXLangDocModel& d) {
         // The steps build on each other: TXT_A_NEW is added, edited, renamed to TXT_A_OLD and
         // deleted under that name. The list ends with its three starting IDs, and neither the
         // change list nor the modified flag shows a trace.
         EXPECT_TRUE(d.ChangeRecord({}, Side::Base, LANG_OP_ADD, L"TXT_A_NEW", false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_DISABLE, {}, false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_ENABLE, {}, false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_SET_DESCRIPTION, L"d", false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_SET_REFSTRING, L"r", false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_CLEAR_STRING, {}, false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_NEW", Side::Base, LANG_OP_RENAME, L"TXT_A_OLD", false));
         EXPECT_TRUE(d.ChangeRecord(L"TXT_A_OLD", Side::Base, LANG_OP_DELETE, {}, false));
       },
       {L"TXT_MAIN_OK", L"TXT_MAINMENU_OK", L"TXT_HOME_B"},
       {},
       0},
      {"op 9 naming a missing ID fails",
       [](CXLangDocModel& d) {
         // False does not mean the record is untouched: its refID still becomes TXT_NONE, as the
         // expected map shows. What stays as it was is the text, which
         // OperationNineWithAMissingIdKeepsBothStrings checks.
         EXPECT_FALSE(d.ChangeRecord(L"TXT_MAIN_OK", Side::Base, LANG_OP_SET_REFID, L"TXT_NONE", false));
       },
       {L"TXT_MAIN_OK", L"TXT_MAINMENU_OK", L"TXT_HOME_B"},
       {{L"TXT_MAIN_OK", L"TXT_NONE"}},
       0},
      {"op 11 deletes the whole layout segment only",
       [](CXLangDocModel& d) { EXPECT_TRUE(d.ChangeRecord(L"MAIN", Side::Base, LANG_OP_DELETE_LAYOUT, {}, false)); },
       {L"TXT_MAINMENU_OK", L"TXT_HOME_B"},
       {{L"TXT_HOME_B", L""}},
       0},
      {"op 12 renames IDs and Ref IDs of the segment",
       [](CXLangDocModel& d) {
         // TXT_MAIN_OK becomes TXT_HOME_OK and keeps its first place instead of moving next to
         // TXT_HOME_B. TXT_MAINMENU_OK stays, because the segment must match as a whole and not as
         // a prefix.
         EXPECT_TRUE(d.ChangeRecord(L"MAIN", Side::Base, LANG_OP_RENAME_LAYOUT, L"HOME", false));
       },
       {L"TXT_HOME_OK", L"TXT_MAINMENU_OK", L"TXT_HOME_B"},
       {{L"TXT_HOME_B", L"TXT_HOME_A"}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture and document per case, since the operations change the document and a later
    // case must start from the same three labels.
    Fixture f;
    f.add(kDefault, {L"TXT_MAIN_OK"}, esc(L"ok"));
    f.add(kDefault, {L"TXT_MAINMENU_OK"}, esc(L"menu"));
    // The refID points into MAIN although no TXT_MAIN_A exists. Layout operations go by the
    // segment in the refID and need no such record: deleting MAIN empties it, renaming MAIN to
    // HOME turns it into TXT_HOME_A.
    f.add(kDefault, {L"TXT_HOME_B", L"TXT_MAIN_A"}, esc(L"b"));
    CXLangDocModel doc(false);
    ASSERT_TRUE(doc.Load(f.handle(), kDefault));
    c.act(doc);
    EXPECT_EQ(ids(doc), c.ids);
    for (const auto& [id, refId] : c.refIds) {
      // Stops the test before the next line would dereference a null record.
      ASSERT_NE(doc.FindRecord(id), nullptr) << id;
      EXPECT_EQ(doc.FindRecord(id)->refID, refId) << id;
    }
    EXPECT_EQ(doc.GetChangeCount(), c.changes);
    EXPECT_EQ(doc.IsModified(), c.changes != 0);
  }
}

TEST(LangDocModel, SetStringRecordsActionEightWithTheModeAndMarksTheDocument) {
  Fixture f;
  f.add(kDefault, {L"TXT_A_X"}, esc(L"x"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  bool hooked = false;
  // The hook gets the new state of the modified flag, true here and false after a save that goes
  // through.
  doc.onModified = [&](bool m) { hooked = m; };
  // An empty text (the table has no delta for the ID yet) is a change too.
  ASSERT_TRUE(doc.ChangeRecord(L"TXT_A_X", Side::Delta, LANG_OP_SET_STRING, L"", false));
  ASSERT_EQ(doc.Changes().size(), 1u);
  // The entry carries an action code for the replay, not the operation that was passed in:
  // LANG_OP_SET_STRING is recorded as LANG_ACT_STRING, with the ID, the new text and the side that
  // was edited.
  EXPECT_EQ(doc.Changes()[0], (LangChange{LANG_ACT_STRING, L"TXT_A_X", L"", Side::Delta}));
  EXPECT_TRUE(doc.FindRecord(L"TXT_A_X")->modified);
  EXPECT_TRUE(hooked);
  // Quiet: a change, but the document is not marked.
  CXLangDocModel quiet(false);
  quiet.Load(f.handle(), kDefault);
  quiet.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, L"y", true);
  EXPECT_EQ(quiet.GetChangeCount(), 1u);
  EXPECT_FALSE(quiet.IsModified());
}

TEST(LangDocModel, OperationNineWithAMissingIdKeepsBothStrings) {
  Fixture f;
  f.add(kDefault, {L"TXT_A_X"}, esc(L"x"));
  f.add(kDefault, {L"TXT_A_Y"}, esc(L"y"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  // The lookup of the named ID decides whether text is copied. When it fails, neither the edited
  // record nor its neighbour may lose its string.
  EXPECT_FALSE(doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_REFID, L"TXT_A_NONE", false));
  EXPECT_EQ(doc.FindRecord(L"TXT_A_X")->baseString, esc(L"x"));
  EXPECT_EQ(doc.FindRecord(L"TXT_A_Y")->baseString, esc(L"y"));
  // A Ref ID that exists copies its text.
  EXPECT_TRUE(doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_REFID, L"TXT_A_Y", false));
  EXPECT_EQ(doc.FindRecord(L"TXT_A_X")->baseString, esc(L"y"));
}

TEST(LangDocModel, AddedIdsTakeTheirSortedPlaceOnlyWithTheSortFlag) {
  // The flag goes to the constructor, so both settings need a document of their own.
  for (bool sort : {true, false}) {
    SCOPED_TRACE(sort);
    Fixture f;
    f.add(kDefault, {L"TXT_C_Y"}, esc(L"c"));
    CXLangDocModel doc(sort);
    doc.Load(f.handle(), kDefault);
    // The new ID travels in the text argument and the ID argument stays empty. TXT_B_X sorts
    // before TXT_C_Y, so the sorted document puts it first and the unsorted one appends it.
    ASSERT_TRUE(doc.ChangeRecord({}, Side::Base, LANG_OP_ADD, L"TXT_B_X", false));
    EXPECT_FALSE(doc.ChangeRecord({}, Side::Base, LANG_OP_ADD, L"TXT_B_X", false));  // exists
    EXPECT_EQ(ids(doc), (sort ? std::vector<std::wstring>{L"TXT_B_X", L"TXT_C_Y"}
                              : std::vector<std::wstring>{L"TXT_C_Y", L"TXT_B_X"}));
    // A new record starts with the stored empty text, not a zero-length one, so it counts as
    // having a base string.
    EXPECT_EQ(doc.FindRecord(L"TXT_B_X")->baseString, kEmpty);
    EXPECT_EQ(doc.FindRecord(L"TXT_B_X")->baseDescription, L"No description.");
  }
}

TEST(LangDocModel, LoadReadsTypeReferenceAndStates) {
  Fixture f;
  // Another table is the reference here, so the record's refString can be told apart from its own
  // texts.
  f.model.refObj = L"\\Solution\\Gold\\P\\lang\\CHINESE";
  f.add(kGoldTable, {L"TXT_A_BASE"}, esc(L"b"));
  // The label's fields are given in the order ID, refID, base description, delta description,
  // disabled flag; a sixth one lists the options it depends on.
  f.add(kGoldTable, {L"TXT_A_BOTH", {}, L"bd", L"dd"}, esc(L"b"), esc(L"d"));
  f.add(kGoldTable, {L"TXT_A_PURE"}, {}, esc(L"p"));
  f.add(kGoldTable, {L"TXT_A_OFF", {}, {}, {}, true}, esc(L"o"));
  // The reference table has entries for two of the IDs: one with a base text alone, one with both.
  // Where both exist, the delta is what refString shows, so TXT_A_BOTH gets "rd" and not "rb".
  f.model.strings[f.model.refObj][L"TXT_A_BASE"] = {esc(L"rb"), {}};
  f.model.strings[f.model.refObj][L"TXT_A_BOTH"] = {esc(L"rb"), esc(L"rd")};
  CXLangDocModel doc(false);
  ASSERT_TRUE(doc.Load(f.handle(), kGoldTable));
  EXPECT_EQ(doc.GetEditMode(), Side::Delta);
  EXPECT_FALSE(doc.IsRefLang());
  // The state follows from which texts exist: base alone is 1, base with delta 3, delta alone 5.
  // Disabled comes before these, so TXT_A_OFF is 6 although it has a base text, and an unknown ID
  // gives 7 instead of failing.
  EXPECT_EQ(doc.GetRecordState(L"TXT_A_BASE"), 1);
  EXPECT_EQ(doc.GetRecordState(L"TXT_A_BOTH"), 3);
  EXPECT_EQ(doc.GetRecordState(L"TXT_A_PURE"), 5);
  EXPECT_EQ(doc.GetRecordState(L"TXT_A_OFF"), 6);
  EXPECT_EQ(doc.GetRecordState(L"TXT_NONE"), 7);
  EXPECT_EQ(doc.FindRecord(L"TXT_A_BASE")->refString, esc(L"rb"));
  EXPECT_EQ(doc.FindRecord(L"TXT_A_BOTH")->refString, esc(L"rd"));

  // A table that is its own reference shows its own delta, else its base.
  f.model.refObj = kGoldTable;
  CXLangDocModel self(false);
  ASSERT_TRUE(self.Load(f.handle(), kGoldTable));
  EXPECT_TRUE(self.IsRefLang());
  EXPECT_EQ(self.FindRecord(L"TXT_A_BASE")->refString, esc(L"b"));
  EXPECT_EQ(self.FindRecord(L"TXT_A_BOTH")->refString, esc(L"d"));
  EXPECT_EQ(self.FindRecord(L"TXT_A_PURE")->refString, esc(L"p"));

  // A table of another language type loads nothing and still opens.
  Fixture other;
  // Load still returns true for this type, so callers have to look at Ids() to notice that the
  // document is empty.
  other.model.langTypes[kDefault] = 5;
  other.add(kDefault, {L"TXT_A_X"}, esc(L"x"));
  CXLangDocModel empty(false);
  EXPECT_TRUE(empty.Load(other.handle(), kDefault));
  EXPECT_TRUE(empty.Ids().empty());
}

// ---- rows ---------------------------------------------------------------------------------------

TEST(LangItemRows, FiltersAndListModes) {
  Fixture f(kGoldTable);
  // One label per kind: base alone, stored empty base, base with delta, delta alone, disabled, and
  // one that depends on an undefined option. The lists below differ in which of these they leave
  // out.
  f.add(kGoldTable, {L"TXT_A_BASE", {}, L"only in base"}, esc(L"base text"));
  f.add(kGoldTable, {L"TXT_A_EMPTY"}, kEmpty);
  f.add(kGoldTable, {L"TXT_A_BOTH"}, esc(L"b"), esc(L"delta text"));
  f.add(kGoldTable, {L"TXT_A_PURE"}, {}, esc(L"p"));
  f.add(kGoldTable, {L"TXT_A_OFF", {}, L"desc", {}, true}, esc(L"o"));
  f.add(kGoldTable, {L"TXT_A_CROSS", {}, {}, {}, false, {L"NO_SUCH_OPTION_DEFINED"}}, esc(L"c"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kGoldTable);

  // Builds new rows on each call, so edits made between two calls show up in the result.
  auto rowIds = [&](const std::wstring& filter, int mode) {
    std::vector<std::wstring> out;
    for (const LangItemRow& r : BuildLangItemRows(doc, filter, mode)) out.push_back(r.id);
    return out;
  };
  using V = std::vector<std::wstring>;
  // "*" keeps edited rows, and nothing has been edited yet.
  EXPECT_EQ(rowIds(L"*", LANG_LIST_BASE_OF_DELTA), V{});
  // "?" keeps rows whose text is empty. TXT_A_EMPTY has a stored but empty base text.
  EXPECT_EQ(rowIds(L"?", LANG_LIST_BASE_OF_DELTA), V{L"TXT_A_EMPTY"});
  // Other filters are searched for without regard to case. This one is found in the description,
  // the next one in the text that is in force, here the delta.
  EXPECT_EQ(rowIds(L"only IN", LANG_LIST_BASE_OF_DELTA), V{L"TXT_A_BASE"});
  EXPECT_EQ(rowIds(L"DELTA TEXT", LANG_LIST_ACTIVE), V{L"TXT_A_BOTH"});
  // The delta list takes rows with a delta and disabled rows too, which is why TXT_A_OFF appears
  // without having a delta text.
  EXPECT_EQ(rowIds(L"", LANG_LIST_DELTA), (V{L"TXT_A_BOTH", L"TXT_A_PURE", L"TXT_A_OFF"}));
  // The active list drops the disabled row but keeps TXT_A_CROSS: an undefined option marks a row
  // and does not hide it.
  EXPECT_EQ(rowIds(L"", LANG_LIST_ACTIVE), (V{L"TXT_A_BASE", L"TXT_A_EMPTY", L"TXT_A_BOTH", L"TXT_A_PURE", L"TXT_A_CROSS"}));
  // The base list drops TXT_A_PURE, which has no base text, and keeps the disabled row.
  EXPECT_EQ(rowIds(L"", LANG_LIST_BASE), (V{L"TXT_A_BASE", L"TXT_A_EMPTY", L"TXT_A_BOTH", L"TXT_A_OFF", L"TXT_A_CROSS"}));
  // An unknown list mode gives an empty list, not an error.
  EXPECT_EQ(rowIds(L"", 9), V{});

  std::map<std::wstring, LangItemRow> delta;
  for (const LangItemRow& r : BuildLangItemRows(doc, L"", LANG_LIST_DELTA)) delta[r.id] = r;
  EXPECT_EQ(delta[L"TXT_A_OFF"].image, 6);
  // The label has the base description "desc" and the base text "o", but the delta list shows the
  // delta side alone, so both cells are empty.
  EXPECT_EQ(delta[L"TXT_A_OFF"].cols[LANG_COL_DESCRIPTION], L"");
  EXPECT_EQ(delta[L"TXT_A_OFF"].cols[LANG_COL_STRING], L"");
  EXPECT_EQ(delta[L"TXT_A_PURE"].image, 5);
  EXPECT_EQ(delta[L"TXT_A_BOTH"].image, 3);
  // Cells hold the readable text, not the stored escaped form.
  EXPECT_EQ(delta[L"TXT_A_BOTH"].cols[LANG_COL_STRING], L"delta text");

  std::map<std::wstring, LangItemRow> base;
  for (const LangItemRow& r : BuildLangItemRows(doc, L"", LANG_LIST_BASE)) base[r.id] = r;
  // TXT_A_CROSS has a base text like TXT_A_BASE, but its option is not defined, so its image is 2
  // instead of 1.
  EXPECT_EQ(base[L"TXT_A_CROSS"].image, 2);
  EXPECT_EQ(base[L"TXT_A_BASE"].image, 1);
  EXPECT_EQ(base[L"TXT_A_BASE"].cols[LANG_COL_STRING], L"base text");
  EXPECT_EQ(base[L"TXT_A_BASE"].cols[LANG_COL_DESCRIPTION], L"only in base");

  // One edit: "*" shows that row only.
  doc.ChangeRecord(L"TXT_A_BASE", Side::Delta, LANG_OP_SET_STRING, esc(L"new"), false);
  EXPECT_EQ(rowIds(L"*", LANG_LIST_ACTIVE), V{L"TXT_A_BASE"});
  EXPECT_EQ(BuildLangItemRows(doc, L"*", LANG_LIST_ACTIVE)[0].cols[LANG_COL_MODIFIED], L"*");
}

TEST(LangItemRows, TheThemeOverlayTakesTheThemeTablesDeltaAndDisabledFlag) {
  Fixture f(kGoldTable);
  f.add(kGoldTable, {L"TXT_A_X", {}, L"own desc"}, esc(L"own"));
  f.add(kGoldTable, {L"TXT_A_Y"}, esc(L"y"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kGoldTable);
  // Returning false means the theme has nothing for the ID, and the row keeps its own texts. On
  // true, the fields written to out are laid over the record.
  LangThemeLookup theme = [](const std::wstring& id, LangDocRecord& out) {
    if (id != L"TXT_A_X") return false;
    out.deltaDescription = L"theme desc";
    out.deltaString = esc(L"theme text");
    out.disabled = false;
    return true;
  };
  // TXT_A_X shows the theme's delta in place of its own base text "own"; TXT_A_Y, which the lookup
  // refuses, still shows "y".
  const auto rows = BuildLangItemRows(doc, L"", LANG_LIST_ACTIVE, theme);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cols[LANG_COL_STRING], L"theme text");
  EXPECT_EQ(rows[0].cols[LANG_COL_DESCRIPTION], L"theme desc");
  EXPECT_EQ(rows[1].cols[LANG_COL_STRING], L"y");

  // Calls the overlay directly to tell its fields apart: the disabled flag and the reference text
  // come from the theme's record, while the base text stays the table's own.
  LangDocRecord own, other;
  own.baseString = L"b";
  own.refString = L"r";
  other.disabled = true;
  other.refString = L"tr";
  const LangDocRecord merged = LangOverlayTheme(own, other);
  EXPECT_TRUE(merged.disabled);
  EXPECT_EQ(merged.baseString, L"b");  // an empty theme delta keeps the own text
  EXPECT_EQ(merged.refString, L"tr");
}

// ---- edit zone ----------------------------------------------------------------------------------

TEST(LangEditZone, EditSideByModeTabAndState) {
  // The side is empty where nothing may be edited.
  struct Case {
    Side mode;
    int tab, state;
    std::optional<Side> side;
  };
  const Side B = Side::Base, D = Side::Delta;
  const std::optional<Side> none;
  // In base mode the rows expect the base side whatever the tab or state, even tab -1. In delta
  // mode tab 0 edits the base; tab 1 the delta, or nothing when the state is 6 (disabled); tab 2
  // whichever text is in force, so state 1 gives the base and states 3 and 5 the delta. Tab 3 does
  // not exist and gives no side.
  for (const Case& c : std::vector<Case>{{B, 0, 1, B},
                                         {B, 2, 5, B},
                                         {B, -1, 6, B},
                                         {D, 0, 3, B},
                                         {D, 1, 6, none},
                                         {D, 1, 3, D},
                                         {D, 1, 5, D},
                                         {D, 2, 1, B},
                                         {D, 2, 3, D},
                                         {D, 2, 5, D},
                                         {D, 3, 1, none}}) {
    EXPECT_EQ(LangEditSide(c.mode, c.tab, c.state), c.side) << SideNumber(c.mode) << " " << c.tab << " " << c.state;
  }
}

TEST(LangEditZone, StoredFormFollowsTheEscapeFlag) {
  // The flag chooses between the escaped and the plain form, except for an empty text: that is
  // stored as kEmpty either way, which keeps it distinct from having no text.
  EXPECT_EQ(LangStoredForm(L"Hi", true), esc(L"Hi"));
  EXPECT_EQ(LangStoredForm(L"", true), kEmpty);
  EXPECT_EQ(LangStoredForm(L"Hi", false), L"Hi");
  EXPECT_EQ(LangStoredForm(L"", false), kEmpty);
  EXPECT_EQ(LangReadable(esc(L"Hi")), L"Hi");
  // A text that is not in the escaped form passes through unchanged, so both stored forms can be
  // read the same way.
  EXPECT_EQ(LangReadable(L"plain"), L"plain");

  vkt_test::TempDir dir;
  // Points the program directory at the temporary one, so the test sees the VKT.INI written here.
  // The setting is read again on each call: 0 turns escaping off, while 2 or a missing file leaves
  // it on.
  vkt_test::ProgramDirScope scope(dir.path());
  EXPECT_TRUE(LangEscapeMode());  // no VKT.INI
  dir.write(L"VKT.INI", "[LANG]\r\nWCCODE=0\r\n");
  EXPECT_FALSE(LangEscapeMode());
  dir.write(L"VKT.INI", "[LANG]\r\nWCCODE=2\r\n");
  EXPECT_TRUE(LangEscapeMode());
}

TEST(LangEditZone, LayoutNamesCutsAndThemePaths) {
  // The layout is the part between the first underscore and the next one, or the end of the ID. An
  // ID without an underscore has no layout.
  EXPECT_EQ(LangLayoutOf(L"TXT_MAIN_OK"), L"MAIN");
  EXPECT_EQ(LangLayoutOf(L"TXT_MAIN"), L"MAIN");
  EXPECT_EQ(LangLayoutOf(L"PLAIN"), L"");
  const std::wstring long300(300, L'a');
  // The limit applies to the text before the mark is added: 300 characters become 256 plus the six
  // dots, 262 in total. A text within the limit gets no mark.
  EXPECT_EQ(LangCutForFit(long300, L"......"), std::wstring(256, L'a') + L"......");
  EXPECT_EQ(LangCutForFit(L"short", L"..."), L"short");
  const LangTablePath p = LangTablePath::Of(kGoldTable);
  EXPECT_EQ(p.group, L"Gold");
  EXPECT_EQ(p.project, L"P");
  EXPECT_EQ(p.table, L"ENGLISH");
  EXPECT_EQ(p.category, L"\\Solution\\Gold\\P\\lang");
  // The theme's name replaces the group in the path. With the last argument true, the table's own
  // group gives an empty path; with false it gives the table itself. The default group and an
  // empty theme name give no path.
  EXPECT_EQ(LangThemeTablePath(L"Silver", p, true), L"\\Solution\\Silver\\P\\lang\\ENGLISH");
  EXPECT_EQ(LangThemeTablePath(L"Gold", p, true), L"");
  EXPECT_EQ(LangThemeTablePath(L"Gold", p, false), kGoldTable);
  EXPECT_EQ(LangThemeTablePath(L"default", p, false), L"");
  EXPECT_EQ(LangThemeTablePath(L"", p, false), L"");
}

TEST(LangEditZone, TabsAndMenu250ByListMode) {
  const LangTabPlan base = LangTabsOf(Side::Base, L"default");
  ASSERT_EQ(base.tabs.size(), 1u);
  EXPECT_EQ(base.tabs[0].title, L"Default");
  EXPECT_EQ(base.tabs[0].listMode, LANG_LIST_BASE);
  EXPECT_EQ(base.selected, 0);
  // A customer table: "Default" (not shown), the group's tab, "Active" shown and selected.
  const LangTabPlan customer = LangTabsOf(Side::Delta, L"Gold");
  ASSERT_EQ(customer.tabs.size(), 3u);
  EXPECT_EQ(customer.tabs[0].title, L"Default");
  EXPECT_EQ(customer.tabs[1].title, L"Gold");
  EXPECT_EQ(customer.tabs[2].title, L"Active");
  EXPECT_EQ(customer.tabs[0].listMode, LANG_LIST_BASE_OF_DELTA);
  EXPECT_EQ(customer.tabs[1].listMode, LANG_LIST_DELTA);
  EXPECT_EQ(customer.tabs[2].listMode, LANG_LIST_ACTIVE);
  EXPECT_EQ(customer.selected, 2);

  // An empty popup name means that the list has no item menu.
  EXPECT_EQ(LangItemMenuPopup(LANG_LIST_BASE), L"ITEM_BASE");
  EXPECT_EQ(LangItemMenuPopup(LANG_LIST_BASE_OF_DELTA), L"");
  EXPECT_EQ(LangItemMenuPopup(LANG_LIST_DELTA), L"");
  EXPECT_EQ(LangItemMenuPopup(LANG_LIST_ACTIVE), L"ITEM_DELTA_ACTIVE");
  const auto baseMenu = BuildLangItemMenu(L"ITEM_BASE", 1, L"Gold");
  ASSERT_EQ(baseMenu.size(), 2u);
  EXPECT_EQ(baseMenu[0].text, L"Check Length");
  EXPECT_EQ(baseMenu[1].command, ID_DELTALIST_CHECK_REFID);
  struct Case {
    int state;
    bool add, del;
  };
  // Adding needs a base text without a delta (state 1), deleting needs a delta over a base (state
  // 3). A label with a delta alone (state 5) allows neither. The group's name is put into both
  // menu texts.
  for (const Case& c : {Case{1, true, false}, Case{3, false, true}, Case{5, false, false}}) {
    const auto menu = BuildLangItemMenu(L"ITEM_DELTA_ACTIVE", c.state, L"Gold");
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0].text, L"Add Gold (On Default)");
    EXPECT_EQ(menu[0].enabled, c.add) << c.state;
    EXPECT_EQ(menu[1].text, L"Delete Gold");
    EXPECT_EQ(menu[1].enabled, c.del) << c.state;
    EXPECT_TRUE(menu[3].enabled);
  }
  EXPECT_TRUE(BuildLangItemMenu(L"NO_SUCH_POPUP", 1, L"Gold").empty());
}

// ---- save ---------------------------------------------------------------------------------------

// An open editor of another table, window-free: its own document takes the
// changes as the string editor's ApplyChanges does.
class FakeEditor : public ILangEditor {
 public:
  // Loads the document before registering, so a save that finds this editor finds it with its
  // records in place. The root is not owned and must outlive the editor.
  FakeEditor(CXSolutionRoot* root, const std::wstring& path) : root_(root) {
    doc.Load(root, path);
    LangEditorRegistry::Add(this);
  }
  // Leaves the registry, so that a later save cannot reach a destroyed editor.
  ~FakeEditor() override { LangEditorRegistry::Remove(this); }
  // Describes the table this editor has open: group, project, table name, category, language type
  // and edit mode, taken from the loaded document.
  LangEditorInfo EditorInfo() const override {
    const LangTablePath p = doc.Path();
    return {p.group, p.project, p.table, p.category, doc.GetLangType(), doc.GetEditMode()};
  }
  // Type 1 tables take the common list, other types the NT list. A change is noted in received
  // before it is applied, so the tests see it even if the document refuses it; the result of
  // LangApplyToDoc does not reach the caller.
  bool ApplyChanges(const LangChangeList& common, const LangChangeList& nt) override {
    for (const LangChange& c : doc.GetLangType() == 1 ? common : nt) {
      received.push_back(c);
      LangApplyToDoc(doc, root_, c);
    }
    return true;
  }
  void ReloadActiveThemeList() override { ++reloads; }

  CXLangDocModel doc{false};
  LangChangeList received;
  int reloads = 0;

 private:
  CXSolutionRoot* root_;
};

// Four tables hold the same label and text, but B's is left out of model.tables, so it has strings
// without counting as an existing table. A save of the default table therefore replays to A and C
// and passes over B.
struct SaveFixture : Fixture {
  const std::wstring a = L"\\Solution\\A\\P\\lang\\ENGLISH";
  const std::wstring b = L"\\Solution\\B\\P\\lang\\ENGLISH";
  const std::wstring c = L"\\Solution\\C\\P\\lang\\ENGLISH";
  SaveFixture() {
    model.groups = {L"system", L"default", L"A", L"B", L"C"};
    model.tables = {kDefault, a, c};
    for (const std::wstring& t : {kDefault, a, b, c}) model.strings[t][L"TXT_A_X"] = {esc(L"x"), {}};
    model.common.push_back({L"TXT_A_X"});
  }
};

TEST(LangDocSave, ADefaultTableSendsToItselfThenToTheCustomerTablesThatHaveIt) {
  SaveFixture f;
  FakeEditor editorA(f.handle(), f.a);
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, esc(L"new"), false);
  // Forgets what loading sent, so the list below holds the traffic of Save alone.
  f.root.sent.clear();
  ASSERT_TRUE(doc.Save(f.handle()));
  // The order matters: the customer tables are checked before the first write, then the document's
  // own table is synced and saved, then each customer table in turn.
  EXPECT_EQ(FakeLangModel::sends(f.root),
            (std::vector<std::wstring>{L"check:" + f.a, L"check:" + f.c, L"sync:" + kDefault, L"save:" + kDefault,
                                       L"sync:" + f.a, L"save:" + f.a, L"sync:" + f.c, L"save:" + f.c}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetChangeCount(), 0u);
  EXPECT_FALSE(doc.FindRecord(L"TXT_A_X")->modified);
  // A's open editor holds the entry as its own unsaved edit.
  EXPECT_TRUE(editorA.doc.IsModified());
  // The replay reaches A twice, once as the saved table and once through the open editor, whose
  // document keeps the change in its own list until that editor saves.
  ASSERT_EQ(editorA.doc.GetChangeCount(), 1u);
  EXPECT_EQ(editorA.doc.FindRecord(L"TXT_A_X")->baseString, esc(L"new"));
}

TEST(LangDocSave, AFailedReplayKeepsTheListAndTheRetrySendsOnlyToTheRest) {
  SaveFixture f;
  // The default table and A succeed before C fails, so the save ends half done.
  f.model.failSync.insert(f.c);
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, esc(L"new"), false);
  EXPECT_FALSE(doc.Save(f.handle()));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetChangeCount(), 1u);
  EXPECT_TRUE(doc.FindRecord(L"TXT_A_X")->modified);

  f.model.failSync.clear();
  f.root.sent.clear();
  EXPECT_TRUE(doc.Save(f.handle()));
  // The document remembers which tables have taken the list. The retry leaves out the default
  // table and A, and it does not repeat the checks either.
  EXPECT_EQ(FakeLangModel::sends(f.root), (std::vector<std::wstring>{L"sync:" + f.c, L"save:" + f.c}));
  EXPECT_FALSE(doc.IsModified());
}

TEST(LangDocSave, CustomerTablesNeverReplayAndCleanDocumentsSendNothing) {
  SaveFixture f;
  CXLangDocModel doc(false);
  doc.Load(f.handle(), f.a);
  f.root.sent.clear();
  // With no changes Save succeeds without a single call.
  EXPECT_TRUE(doc.Save(f.handle()));
  EXPECT_TRUE(f.root.sent.empty());

  doc.ChangeRecord(L"TXT_A_X", Side::Delta, LANG_OP_SET_STRING, esc(L"d"), false);
  EXPECT_TRUE(doc.Save(f.handle()));
  // A customer table writes itself and stops there: no checks and no replay to other tables.
  EXPECT_EQ(FakeLangModel::sends(f.root), (std::vector<std::wstring>{L"sync:" + f.a, L"save:" + f.a}));
}

// A set string is a change even when it brings the text back to what is
// stored: the record keeps its "*", the change list its entries and the
// document its flag until a save goes through; the next load starts clean.
TEST(LangDocSave, AStringSetBackToItsStoredTextStaysAChangeUntilTheSave) {
  SaveFixture f;
  f.add(kDefault, {L"TXT_A_Y"}, esc(L"y"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  bool marked = false;
  doc.onModified = [&](bool m) { marked = m; };
  // The text goes from "x" to "x2" and back. Both steps stay in the list in order; they are
  // neither merged nor cancelled out against the stored text.
  doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, esc(L"x2"), false);
  doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, esc(L"x"), false);
  EXPECT_TRUE(marked);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.FindRecord(L"TXT_A_X")->modified);
  EXPECT_FALSE(doc.FindRecord(L"TXT_A_Y")->modified);
  EXPECT_EQ(doc.Changes(), (LangChangeList{{LANG_ACT_STRING, L"TXT_A_X", esc(L"x2"), Side::Base},
                                           {LANG_ACT_STRING, L"TXT_A_X", esc(L"x"), Side::Base}}));

  // A failed save keeps all three; one that goes through clears them.
  f.model.failSync.insert(kDefault);
  EXPECT_FALSE(doc.Save(f.handle()));
  EXPECT_TRUE(marked);
  EXPECT_EQ(doc.GetChangeCount(), 2u);
  EXPECT_TRUE(doc.FindRecord(L"TXT_A_X")->modified);
  f.model.failSync.clear();
  ASSERT_TRUE(doc.Save(f.handle()));
  EXPECT_FALSE(marked);
  EXPECT_EQ(doc.GetChangeCount(), 0u);
  EXPECT_FALSE(doc.FindRecord(L"TXT_A_X")->modified);

  // A load empties the list of a document that has changes.
  doc.ChangeRecord(L"TXT_A_Y", Side::Base, LANG_OP_SET_STRING, esc(L"y"), false);
  EXPECT_EQ(doc.GetChangeCount(), 1u);
  doc.Load(f.handle(), kDefault);
  EXPECT_EQ(doc.GetChangeCount(), 0u);
}

TEST(LangDocSave, ReferenceStringsReachTheirProjectsCommonTablesAndStayInTheirGroup) {
  SaveFixture f;
  // Makes ENGLISH the reference language, so saving an ENGLISH table also concerns the open
  // editors of other languages.
  f.model.refLang = L"ENGLISH";
  const std::wstring aNT = L"\\Solution\\A\\P\\lang\\NT";
  const std::wstring aOther = L"\\Solution\\A\\P\\lang\\CHINESE";
  const std::wstring bOther = L"\\Solution\\B\\P\\lang\\CHINESE";
  const std::wstring otherProject = L"\\Solution\\A\\Q\\lang\\CHINESE";
  // Type 0 makes this an NT table with labels from the nt list. It lies in the same group and
  // project as A's CHINESE table, so the type alone keeps it from receiving anything.
  f.model.langTypes[aNT] = 0;
  f.model.nt.push_back({L"TXT_A_X"});
  for (const std::wstring& t : {aNT, aOther, bOther, otherProject}) f.model.strings[t][L"TXT_A_X"] = {esc(L"x"), {}};
  FakeEditor nt(f.handle(), aNT), chineseA(f.handle(), aOther), chineseB(f.handle(), bOther),
      other(f.handle(), otherProject);

  // The default project's reference table reaches every group's common tables of P.
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  doc.ChangeRecord(L"TXT_A_X", Side::Base, LANG_OP_SET_STRING, esc(L"new"), false);
  ASSERT_TRUE(doc.Save(f.handle()));
  // Two editors are passed over for different reasons: one has an NT table, the other belongs to
  // project Q instead of P.
  EXPECT_TRUE(nt.received.empty());
  EXPECT_TRUE(other.received.empty());
  ASSERT_EQ(chineseA.received.size(), 1u);
  // The other languages get the change as a new reference text, not as a string of their own, so
  // their translations are not overwritten.
  EXPECT_EQ(chineseA.received[0].action, LANG_ACT_REFSTRING);
  EXPECT_EQ(chineseB.received.size(), 1u);
  // Customer tables re-read their own reference table's text.
  EXPECT_EQ(chineseA.doc.FindRecord(L"TXT_A_X")->refString, esc(L"x"));

  // A's reference table reaches A's editors only.
  chineseA.received.clear();
  chineseB.received.clear();
  CXLangDocModel customer(false);
  customer.Load(f.handle(), f.a);
  customer.ChangeRecord(L"TXT_A_X", Side::Delta, LANG_OP_SET_STRING, esc(L"d"), false);
  ASSERT_TRUE(customer.Save(f.handle()));
  EXPECT_EQ(chineseA.received.size(), 1u);
  EXPECT_TRUE(chineseB.received.empty());
}

TEST(LangDocSave, SavingTheActiveThemesTableReloadsTheOtherEditorsOfThatTable) {
  SaveFixture f;
  // A is the active theme, so B's open ENGLISH editor shows texts from the table about to be saved
  // and has to refresh them. B's CHINESE editor does not depend on that table.
  f.model.theme = L"A";
  FakeEditor sameInB(f.handle(), f.b), otherTable(f.handle(), L"\\Solution\\B\\P\\lang\\CHINESE");
  CXLangDocModel doc(false);
  doc.Load(f.handle(), f.a);
  doc.ChangeRecord(L"TXT_A_X", Side::Delta, LANG_OP_SET_STRING, esc(L"d"), false);
  ASSERT_TRUE(doc.Save(f.handle()));
  EXPECT_EQ(sameInB.reloads, 1);
  EXPECT_EQ(otherTable.reloads, 0);

  f.model.theme = L"B";
  doc.ChangeRecord(L"TXT_A_X", Side::Delta, LANG_OP_SET_STRING, esc(L"e"), false);
  ASSERT_TRUE(doc.Save(f.handle()));
  // With B as the theme, saving A's table changes nothing the other editors display, so the count
  // stays at 1.
  EXPECT_EQ(sameInB.reloads, 1);
}

TEST(LangDocSave, IncomingChangesFollowTheDocumentsRules) {
  SaveFixture f;
  CXLangDocModel base(false), customer(false);
  base.Load(f.handle(), kDefault);
  customer.Load(f.handle(), f.a);
  // The same change goes to both documents, so the different results come from the kind of table
  // alone.
  const LangChange set{LANG_ACT_STRING, L"TXT_A_X", esc(L"s"), Side::Base};
  EXPECT_FALSE(LangApplyToDoc(base, f.handle(), set));  // only customer tables take replayed strings
  EXPECT_TRUE(LangApplyToDoc(customer, f.handle(), set));
  EXPECT_TRUE(customer.IsModified());
  // The first ID is the record to insert behind, the text is the new ID. The list checked below
  // confirms the place right after TXT_A_X.
  EXPECT_TRUE(LangApplyToDoc(base, f.handle(), {LANG_ACT_ADD_AFTER, L"TXT_A_X", L"TXT_A_NEW", Side::Base}));
  EXPECT_EQ(base.GetRecordState(L"TXT_A_NEW"), 1);
  // Renames the segment in both records, including the one just added, and keeps their order.
  EXPECT_TRUE(LangApplyToDoc(base, f.handle(), {LANG_ACT_LAYOUT_RENAME, L"A", L"B", Side::Base}));
  EXPECT_EQ(ids(base), (std::vector<std::wstring>{L"TXT_B_X", L"TXT_B_NEW"}));
  // The reference table ignores a cleared string.
  f.model.refObj = kDefault;
  CXLangDocModel ref(false);
  ref.Load(f.handle(), kDefault);
  ASSERT_TRUE(ref.IsRefLang());
  // False here means the change was ignored, and the base text must still be there afterwards.
  EXPECT_FALSE(LangApplyToDoc(ref, f.handle(), {LANG_ACT_CLEAR_STRING, L"TXT_A_X", {}, Side::Base}));
  EXPECT_EQ(ref.FindRecord(L"TXT_A_X")->baseString, esc(L"x"));
}

// ---- checks -------------------------------------------------------------------------------------

TEST(LangChecks, LengthCheckCutsLongTextsAndMarksWhatDoesNotFit) {
  Fixture f;
  f.add(kDefault, {L"TXT_A_LONG"}, esc(std::wstring(300, L'w')));
  f.add(kDefault, {L"TXT_A_SHORT"}, esc(L"ok"));
  f.add(kDefault, {L"TXT_A_NOANSWER"}, esc(L"?"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  std::vector<std::wstring> handed, statuses;
  // Stands in for the real measurement: one unit of width per character, and less than 10 fits.
  // One ID gets no answer, and one claims the system font, which the report mentions.
  const LangFitFn fit = [&](const std::wstring& id, const std::wstring& text) {
    handed.push_back(text);
    LangFit answer;
    answer.answered = id != L"TXT_A_NOANSWER";
    answer.fits = text.size() < 10;
    answer.width = static_cast<int>(text.size());
    answer.systemFont = id == L"TXT_A_SHORT";
    return answer;
  };
  std::map<std::wstring, LangLengthAnswer> answers;
  // The status function returns true to go on. Measured strings land in answers and in the records
  // of the document, where the "!" filter and the Length cells find them.
  ASSERT_TRUE(LangCheckLength(doc, BuildLangItemRows(doc, L"", LANG_LIST_BASE), fit,
                              [&](const std::wstring& s) { statuses.push_back(s); return true; }, answers));
  ASSERT_EQ(handed.size(), 3u);
  // The measured text is the cut one, 256 characters plus three dots, which is why the Length cell
  // below shows 259 and not 300.
  EXPECT_EQ(handed[0], std::wstring(256, L'w') + L"...");
  EXPECT_TRUE(doc.FindRecord(L"TXT_A_LONG")->overLength);
  EXPECT_FALSE(doc.FindRecord(L"TXT_A_SHORT")->overLength);
  // A string without an answer gets no entry, so it counts neither as fitting nor as too long.
  EXPECT_EQ(answers.count(L"TXT_A_NOANSWER"), 0u);
  // The status comes after a string is measured and names the one that follows: with TXT_A_LONG
  // done, it reports 1 of 3 and TXT_A_SHORT.
  EXPECT_EQ(statuses[0], L"(1 / 3) Checking TXT_A_SHORT...");
  EXPECT_EQ(BuildLangItemRows(doc, L"!", LANG_LIST_BASE).size(), 1u);
  // The Length cells carry the widths; an unmeasured string keeps an empty cell.
  std::map<std::wstring, std::wstring> lengths;
  for (const LangItemRow& row : BuildLangItemRows(doc, L"", LANG_LIST_BASE)) lengths[row.id] = row.cols[LANG_COL_LENGTH];
  EXPECT_EQ(lengths, (std::map<std::wstring, std::wstring>{
                         {L"TXT_A_LONG", L"! 259"}, {L"TXT_A_NOANSWER", L""}, {L"TXT_A_SHORT", L"2"}}));
  // The unmeasured count is the number of strings minus the number of answers, here 3 - 2 = 1. The
  // second line appears because one answer used the system font.
  EXPECT_EQ(LangCheckLengthReport(3, answers, L"Sans 16 px"),
            L"3 strings checked: 1 over length, 1 could not be measured.\n"
            L"Measured with the system font Sans 16 px where the layout's font has no glyphs.");
  // Removing that answer leaves one for two strings, so one is still unmeasured, and the line
  // about the system font goes away.
  answers.erase(L"TXT_A_SHORT");
  EXPECT_EQ(LangCheckLengthReport(2, answers, L"Sans 16 px"), L"2 strings checked: 1 over length, 1 could not be measured.");

  // A cancel stops after the step reported.
  handed.clear();
  // The status function refuses at once, but it is asked after the first measurement, so one text
  // has been handed over by then.
  EXPECT_FALSE(LangCheckLength(doc, BuildLangItemRows(doc, L"", LANG_LIST_BASE), fit,
                               [](const std::wstring&) { return false; }, answers));
  EXPECT_EQ(handed.size(), 1u);
  // An empty list of rows also returns false, and the status function may be empty.
  EXPECT_FALSE(LangCheckLength(doc, {}, fit, {}, answers));
}

TEST(LangChecks, AnUnmeasuredStringSaysWhy) {
  // Two reasons are told apart: the ID has no layout segment, or it names a layout for which there
  // is no usable font.
  EXPECT_EQ(LangUnmeasuredText(L"HELLO"), L"No preview: the ID HELLO names no layout.");
  EXPECT_EQ(LangUnmeasuredText(L"TXT_MAIN_TITLE"),
            L"No preview: no font can measure the layout MAIN of this string table.");
}

TEST(LangChecks, RefIdCheckCopiesOnlyWhatDiffers) {
  Fixture f;
  f.add(kDefault, {L"TXT_A_SRC"}, esc(L"src"));
  f.add(kDefault, {L"TXT_A_SAME", L"TXT_A_SRC"}, esc(L"src"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  // Collects the shown texts by ID. The check takes them as an argument, so they must be built
  // again after an edit.
  auto strings = [&] {
    std::map<std::wstring, std::wstring> out;
    for (const LangItemRow& r : BuildLangItemRows(doc, L"", LANG_LIST_BASE)) out[r.id] = r.cols[LANG_COL_STRING];
    return out;
  };
  std::vector<LangRefIdFix> fixes;
  ASSERT_TRUE(LangCheckRefId(doc, BuildLangItemRows(doc, L"", LANG_LIST_BASE), strings(), {}, {}, fixes));
  EXPECT_TRUE(fixes.empty());
  EXPECT_EQ(doc.GetChangeCount(), 0u);
  EXPECT_FALSE(doc.IsModified());

  // The quiet edit changes the source without marking the document. TXT_A_SAME still has "src" and
  // now differs from the text its refID points to.
  doc.ChangeRecord(L"TXT_A_SRC", Side::Base, LANG_OP_SET_STRING, esc(L"changed"), true);
  ASSERT_TRUE(LangCheckRefId(doc, BuildLangItemRows(doc, L"", LANG_LIST_BASE), strings(), {}, {}, fixes));
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes[0].id, L"TXT_A_SAME");
  // The fix reports the readable text, while the record gets the stored escaped form.
  EXPECT_EQ(fixes[0].text, L"changed");
  EXPECT_EQ(doc.FindRecord(L"TXT_A_SAME")->baseString, esc(L"changed"));
}

// A font of 8-pixel cells whose every glyph is two pixels of ink, and the
// layout MAIN of one 20-pixel row.
class OneRowLayout : public ILayoutQueries {
 public:
  // The glyph of character c starts at x = c * 8, so 'a' (97) has its ink at 776 and 777. Codes 33
  // to 126 are drawn; the space stays blank.
  explicit OneRowLayout(const vkt_test::TempDir& dir) : dir_(dir) {
    VktImage sheet;
    sheet.Create(256 * 8, 16);
    for (int c = 33; c < 127; ++c)
      for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 16; ++y) sheet.SetPixelColor(c * 8 + x, y, kVktBlack);
    sheet.Save(dir.file(L"Latin.bmp"), VKT_IMAGE_FORMAT_BMP);
    // Registers the object for the whole process once the sheet is on disk, so a query finds the
    // font ready.
    commSetLayoutQueries(this);
  }
  // Takes the registration back, otherwise later tests would call a destroyed object.
  ~OneRowLayout() override { commSetLayoutQueries(nullptr); }
  bool GetLayoutFont(const std::wstring&, const std::wstring& layout, std::wstring& font) override {
    // The name is filled in even for an unknown layout; the return value tells whether it counts.
    font = L"main";
    return layout == L"MAIN";
  }
  bool GetLayoutRows(const std::wstring&, const std::wstring& layout, std::vector<std::wstring>& rows) override {
    // One row 20 pixels wide. At three pixels per character, as the widths below show, six
    // characters fit.
    rows = {L"20"};
    return layout == L"MAIN";
  }
  bool GetStringParams(const std::wstring&, const std::wstring&, int, std::vector<std::wstring>& p) override {
    p.clear();
    return true;
  }
  bool GetSupportFonts(const std::wstring&, const std::wstring&, std::vector<std::wstring>& items) override {
    items = {L"Latin"};
    return true;
  }
  bool GetFontDataBlock(const std::wstring&, VktFontBlockTexts& block) override {
    block = {L"0x11", L"0x8", L"0x10", L"0", L"1"};
    return true;
  }
  bool GetFontFullPath(const std::wstring&, std::wstring& bdf) override {
    // The path ends in .bdf, but the constructor writes just the .bmp of the same name beside it.
    bdf = dir_.file(L"Latin.bdf");
    return true;
  }

 private:
  // Held by reference, so the directory must be declared before the layout and outlive it.
  const vkt_test::TempDir& dir_;
};

TEST(LangChecks, TheFitCheckRendersInTheLayoutOfTheId) {
  vkt_test::TempDir dir;
  OneRowLayout layout(dir);
  // Two characters take 6 pixels and fit into 20; the sixteen characters below take 48 and do not.
  const LangFit fits = LangCheckFit(L"TXT_MAIN_OK", L"ab", 1);
  EXPECT_TRUE(fits.answered);
  EXPECT_TRUE(fits.fits);
  const LangFit tooWide = LangCheckFit(L"TXT_MAIN_OK", L"abcdefghijklmnop", 1);
  EXPECT_TRUE(tooWide.answered);
  EXPECT_FALSE(tooWide.fits);
  // GetLayoutFont refuses this layout, so the result is "not answered" and not "does not fit".
  EXPECT_FALSE(LangCheckFit(L"TXT_NOLAYOUT_OK", L"ab", 1).answered);

  Fixture f;
  f.add(kDefault, {L"TXT_MAIN_WIDE"}, esc(L"abcdefghijklmnop"));
  f.add(kDefault, {L"TXT_MAIN_OK"}, esc(L"ab"));
  CXLangDocModel doc(false);
  doc.Load(f.handle(), kDefault);
  std::map<std::wstring, LangLengthAnswer> answers;
  // Runs the whole path with the real measurement in place of a fake one, and without a status
  // function, which is allowed.
  ASSERT_TRUE(LangCheckLength(
      doc, BuildLangItemRows(doc, L"", LANG_LIST_BASE),
      [&](const std::wstring& id, const std::wstring& text) { return LangCheckFit(id, text, doc.GetLangType()); }, {},
      answers));
  EXPECT_EQ(answers[L"TXT_MAIN_OK"].width, 6);
  // Built after the check, because the Length cells are filled from what the check left in the
  // records.
  const auto rows = BuildLangItemRows(doc, L"", LANG_LIST_BASE);
  EXPECT_EQ(rows[0].cols[LANG_COL_LENGTH], L"! 48");
  EXPECT_EQ(rows[1].cols[LANG_COL_LENGTH], L"6");
}

// On a copy of the example whose Gold\Common has a string table of its own:
// a text the base project's editor saves reaches Gold's table too, which
// takes it on its base side as following its base project.
TEST(LangDocModelOnTheExample, ABaseTextSavedReachesTheCustomerTables) {
  vkt_test::TempDir dir;
  const std::wstring solution = vkt_ui_test::copyDemo(dir);
  {
    // This root lives in its own block, so it is closed before the copy is opened again and the
    // document works on what was saved to disk.
    vkt_test::ForwardingRoot made{solution};
    ASSERT_TRUE(made.Opened());
    _VKT_NODE_INFO info{};
    ASSERT_EQ(Project_CreateCate(&made, L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
    ASSERT_EQ(Project_CreateCate(&made, L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
    // The label is added to the default project's category alone; Gold's category is created
    // without it.
    vkt_test::addLabel(&made, L"\\Solution\\default\\Common\\lang", L"TXT_DEMO_TITLE");
    ASSERT_EQ(Solution_saveAll(&made), VKT_SUCCESS);
  }
  // A new root on the same copy, so nothing from the setup is still held in memory.
  vkt_test::ForwardingRoot root{solution};
  ASSERT_TRUE(root.Opened());
  CXResBase* node = Solution_rootNode(&root);

  CXLangDocModel doc(false);
  ASSERT_TRUE(doc.Load(&root, L"\\Solution\\default\\Common\\lang\\ENGLISH"));
  ASSERT_EQ(doc.GetEditMode(), Side::Base);
  // Written in the stored escaped form, so the text read back from Gold's table can be compared
  // directly.
  const std::wstring text = L"\\x90\\x00\\x01\\x00\\x42";  // "B"
  ASSERT_TRUE(doc.ChangeRecord(L"TXT_DEMO_TITLE", Side::Base, LANG_OP_SET_STRING, text, false));
  ASSERT_TRUE(doc.Save(&root));
  std::wstring base, delta;
  // Reads Gold's table through the solution's own interface instead of a document, which shows
  // that the replay reached the table itself.
  ASSERT_EQ(LangItem_getStringByID(node, L"\\Solution\\Gold\\Common\\lang\\ENGLISH", L"TXT_DEMO_TITLE", base, delta),
            VKT_SUCCESS);
  EXPECT_EQ(base, text);
}

}  // namespace
