// The String ID Manager's document without windows: its records and change
// lists, the save with its replay to customer groups and open editors, the
// list rows and menu, the edit-zone checks, the option and parameter rules,
// the batch editor's collect and the multiple compile-option edit.
#include "ui/logic/lang_cate_doc_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "lang_fake_model.h"
#include "ui/logic/lang_editor_registry.h"

namespace {

using namespace vkt::ui;
using vkt_ui_test::FakeLabel;
using vkt_ui_test::FakeLangModel;

// The second segment names the group. Save reaches a customer group through the same path with
// only that segment changed, so this one becomes \Solution\Gold\P\lang for Gold.
const std::wstring kCate = L"\\Solution\\default\\P\\lang";

// sends() prints these words as eight hex digits, so the expected lists below begin with 04020008,
// 0402000D or 0402001D. A request of interest must be added both here and to the filter in
// sends(), or it passes unseen.
constexpr std::uint32_t kSyncCommon = 0x04020008, kSyncNT = 0x04020009, kSave = 0x0402000D, kInfo = 0x0402001D;

// The string model of FakeLangModel plus what the category document asks
// beyond it: the global project's context, which customer categories exist,
// failing syncs, the project's options and the common tables.
struct CateFixture {
  // Records each request in root.sent. Tests clear that vector just before the call they examine,
  // because Load sends requests of its own.
  vkt_test::RecordingRoot root;
  FakeLangModel model;
  std::wstring deltaFolder;
  // Holds whole category paths, not group names, since the script compares them with the request's
  // nodePath as it stands.
  std::set<std::wstring> categories;  // customer categories LangCate_getInfo finds
  // Two sets are needed because a save first checks a customer category and sends the lists later.
  // A path only in failSync passes the check and then fails the real send, the one way to reach a
  // half-finished save.
  std::set<std::wstring> failSync, failCheck;  // the lists themselves, their checks
  std::vector<std::wstring> options, tables;

  CateFixture() {
    // The order matters: the expected requests ask Gold, Silver and Bronze in this sequence. The
    // first two groups are never asked as customers.
    model.groups = {L"system", L"default", L"Gold", L"Silver", L"Bronze"};
    model.install(root);
    // Take a copy before root.script is replaced. Looking root.script up inside the new handler
    // would find the handler itself and recurse without end.
    auto base = root.script;
    // The handler captures this, so it reads the sets and the delta folder anew for each request.
    // That lets a test clear failSync between two saves, and it also means a fixture must not be
    // copied or moved after construction.
    root.script = [this, base](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t size) -> VKT_RESULT {
      const std::wstring path = plat::fromField(r.nodePath, 260);
      switch (r.command) {
        case 0x03000004: {
          _VKT_FILE_CONTEXT context{};
          // This field settles the edit mode in Load: with "/delta" the document answers
          // Side::Delta. Left empty, the context carries no delta folder.
          plat::copyToField(context.deltaFolder, 1024, deltaFolder);
          std::memcpy(vktReplyRecords(reply), &context, sizeof context);
          return VKT_SUCCESS;
        }
        // Only existence is answered here. A category absent from the set counts as a customer
        // group that does not hold the project, and Save then sends it neither a check nor a list.
        case kInfo: return categories.count(path) != 0 ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
        case kSyncCommon:
        case kSyncNT:
          // mode2 tells the check from the real sync. The own category's sync and a customer's
          // replay both look in failSync, so kCate in that set makes the save fail at its first
          // step.
          return (r.mode2 == VKT_SYNC_FOLLOWS_BASE_CHECK ? failCheck : failSync).count(path) != 0 ? VKT_ERR_UNSUCCESSFUL
                                                                                                  : VKT_SUCCESS;
        case 0x0300001F: return texts(reply, options);
        case 0x04020014: return texts(reply, tables);
        // Everything else goes to the fake string model, including the save command itself, which
        // therefore cannot be made to fail through this fixture's sets.
        default: return base(r, reply, size);
      }
    };
  }
  // Writes a reply of fixed-size text records: each takes 2048 bytes, room for 1024 two-byte
  // characters, so list[1] starts at byte 2048. recordCount must be set too, since the records
  // carry no end mark.
  static VKT_RESULT texts(std::uint8_t* reply, const std::vector<std::wstring>& list) {
    reinterpret_cast<_VKT_CMD_REPLY*>(reply)->recordCount = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
      plat::copyToField(reinterpret_cast<WCHAR*>(vktReplyRecords(reply) + i * 2048), 1024, list[i]);
    return VKT_SUCCESS;
  }
  CXSolutionRoot* handle() { return &root; }
  // "<word>:<path>" of the requests of interest, in order.
  std::vector<std::wstring> sends() const {
    // Filters the recorded requests down to syncs, saves and existence queries, so that reads made
    // along the way do not upset the expected order.
    std::vector<std::wstring> out;
    for (const vkt_test::Sent& s : root.sent) {
      const std::uint32_t w = s.word();
      if (w == kSyncCommon || w == kSyncNT || w == kSave || w == kInfo) {
        wchar_t word[16];
        std::swprintf(word, 16, L"%08X", w);
        // A list passed on to a customer group is marked "^", its check "?".
        const std::uint32_t mode = s.request->mode2;
        // Without the mark, the check and the replay to one customer would look the same, as both
        // use the same word and path. A check for Gold reads "04020008?:\Solution\Gold\P\lang",
        // the replay "04020008^:" and the same path.
        const wchar_t* mark = mode == VKT_SYNC_FOLLOWS_BASE ? L"^" : mode == VKT_SYNC_FOLLOWS_BASE_CHECK ? L"?" : L"";
        out.push_back(std::wstring(word) + mark + L":" + s.path());
      }
    }
    return out;
  }
};

// Keeps the document's own order, so comparing with it also tests where a record was inserted.
std::vector<std::wstring> ids(const CXLangCateDocModel& doc) { return {doc.Ids().begin(), doc.Ids().end()}; }
// Reduces a change list to its action codes in order. IDs, values and sides are dropped; a test
// that cares about those compares whole LangChange entries.
std::vector<std::uint32_t> actions(const LangChangeList& list) {
  std::vector<std::uint32_t> out;
  for (const LangChange& c : list) out.push_back(c.action);
  return out;
}
// The parameters are ordered by how often tests need them, while LangCateLabel takes the Ref ID
// second, so the return statement reorders them. Passing {} as base, as the delta adds do, leaves
// the base description empty.
LangCateLabel label(const std::wstring& id, const std::wstring& base = L"d", const std::wstring& delta = {},
                    const std::wstring& ref = {}) {
  return {id, ref, base, delta};
}

// ---- records and change lists ------------------------------------------------------------------

TEST(LangCateDocModel, RecordOperationsKeepRecordsAndListsInStep) {
  // Each case acts on a fresh document, then names the IDs left, the action codes in the Common
  // list and the state of chosen IDs. A state may also be given for an ID that is gone.
  struct Case {
    const char* name;
    std::function<void(CXLangCateDocModel&)> act;
    std::vector<std::wstring> ids;
    std::vector<std::uint32_t> common;
    std::map<std::wstring, int> states;
  };
  // Adding a record writes three entries, 2, 7 and 9; deleting writes 3 and disabling writes 5.
  // Cases that prepare records first call ClearChangeLists, so only the entries of the step under
  // test remain.
  const std::vector<Case> cases = {
      {"adding the same base ID twice answers 0 the second time",
       [](CXLangCateDocModel& d) {
         EXPECT_TRUE(d.AddRecord({}, Side::Base, label(L"A_1"), 1, true));
         // The refused add must leave no trace: the list stays at the three entries of the first
         // add and does not grow to six.
         EXPECT_FALSE(d.AddRecord({}, Side::Base, label(L"A_1", L"other"), 1, true));
       },
       {L"A_1"},
       {2, 7, 9},
       {{L"A_1", 1}}},
      {"a delta add over a base ID keeps one record in state 3",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Base, label(L"A_1"), 1, true);
         d.ClearChangeLists();
         EXPECT_TRUE(d.AddRecord({}, Side::Delta, label(L"A_1", {}, L"delta"), 1, true));
       },
       {L"A_1"},
       {2, 7, 9},
       {{L"A_1", 3}}},
      {"deleting the delta of a state-3 record leaves state 1",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Base, label(L"A_1"), 1, true);
         d.AddRecord({}, Side::Delta, label(L"A_1", {}, L"delta"), 1, true);
         // Gives the delta side something beyond its description, so that the deletion can be seen
         // to clear the delta options as well.
         d.ModifyRecord(L"A_1", Side::Delta, LANGCATE_FIELD_ADD_OPTION, L"OPT");
         d.ClearChangeLists();
         EXPECT_TRUE(d.DeleteRecord(L"A_1", Side::Delta, 1));
         EXPECT_TRUE(d.FindRecord(L"A_1")->deltaOptions.empty());
       },
       {L"A_1"},
       {3},
       {{L"A_1", 1}}},
      {"deleting the delta of a state-1 record answers 0",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Base, label(L"A_1"), 1, true);
         d.ClearChangeLists();
         EXPECT_FALSE(d.DeleteRecord(L"A_1", Side::Delta, 1));
       },
       {L"A_1"},
       {},
       {{L"A_1", 1}}},
      {"a rename onto an existing ID answers 0 and changes nothing",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Base, label(L"A_1", L"one"), 1, true);
         d.AddRecord({}, Side::Base, label(L"A_3", L"three"), 1, true);
         d.ClearChangeLists();
         // The target ID is already taken, so the rename is refused before either record is
         // touched. Both descriptions are compared because an overwrite would still leave two
         // plausible IDs.
         EXPECT_FALSE(d.ModifyRecord(L"A_1", Side::Base, LANGCATE_FIELD_RENAME, L"A_3"));
         EXPECT_EQ(d.FindRecord(L"A_1")->baseDescription, L"one");
         EXPECT_EQ(d.FindRecord(L"A_3")->baseDescription, L"three");
       },
       {L"A_1", L"A_3"},
       {},
       {{L"A_1", 1}, {L"A_3", 1}}},
      {"a pure delta deleted in delta mode leaves every list",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Delta, label(L"A_1", {}, L"delta"), 1, true);
         d.ClearChangeLists();
         // With no base side beneath it, the record itself disappears. GetRecordState then answers
         // 7, the state of an ID the document does not hold, while the list still carries the
         // deletion for the save.
         EXPECT_TRUE(d.DeleteRecord(L"A_1", Side::Delta, 1));
       },
       {},
       {3},
       {{L"A_1", 7}}},
      {"disable clears the delta options and marks state 6",
       [](CXLangCateDocModel& d) {
         d.AddRecord({}, Side::Base, label(L"A_1"), 1, true);
         // The record has a base side only, yet a delta option can be put on it. Disabling has to
         // drop that option, and it does so without an entry of its own: the list holds just the
         // 5.
         d.ModifyRecord(L"A_1", Side::Delta, LANGCATE_FIELD_ADD_OPTION, L"OPT");
         d.ClearChangeLists();
         EXPECT_TRUE(d.SetRecordDisabled(L"A_1", true));
         EXPECT_TRUE(d.FindRecord(L"A_1")->deltaOptions.empty());
       },
       {L"A_1"},
       {5},
       {{L"A_1", 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXLangCateDocModel doc(false);
    c.act(doc);
    EXPECT_EQ(ids(doc), c.ids);
    EXPECT_EQ(actions(doc.CommonChanges()), c.common);
    // All cases use group 1, whose changes go to the Common list. An entry here would mean a
    // change was filed under the wrong group.
    EXPECT_TRUE(doc.NTChanges().empty());
    for (const auto& [id, state] : c.states) EXPECT_EQ(doc.GetRecordState(id), state) << id;
  }
}

TEST(LangCateDocModel, SortResourceDecidesWhereANewIdGoes) {
  // A_2 is added last on purpose. Sorted, it lands between A_1 and A_3; unsorted, it stays behind
  // A_3 in the order of arrival.
  for (const bool sort : {true, false}) {
    CXLangCateDocModel doc(sort);
    doc.AddRecord({}, Side::Base, label(L"A_1"), 1, true);
    doc.AddRecord({}, Side::Base, label(L"A_3"), 1, true);
    doc.AddRecord({}, Side::Base, label(L"A_2"), 1, true);
    const std::vector<std::wstring> sorted = {L"A_1", L"A_2", L"A_3"}, appended = {L"A_1", L"A_3", L"A_2"};
    EXPECT_EQ(ids(doc), sort ? sorted : appended);
  }
}

TEST(LangCateDocModel, FindInsertAfterStepsOverTheOtherGroupAndNeverAnswersTheFront) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::wstring, int>> records;  // in order, sorted document
    std::wstring newId;
    int group;
    bool ok;
    std::wstring out;
  };
  // The search finds the first ID not smaller than the new one, then walks back to a record of the
  // wanted group. For D in A, B, C (group 0), E it stops at E, passes C and answers B. If the walk
  // ends at the front record, as in A, C (group 0), E, the answer is true with an empty string.
  const std::vector<Case> cases = {
      {"empty document", {}, L"B", 1, true, L""},
      {"a record of the other group is stepped over", {{L"A", 1}, {L"B", 1}, {L"C", 0}, {L"E", 1}}, L"D", 1, true, L"B"},
      {"the same group just before", {{L"A", 1}, {L"B", 1}, {L"C", 1}, {L"E", 1}}, L"D", 1, true, L"C"},
      {"the front ID is never returned", {{L"A", 1}, {L"C", 0}, {L"E", 1}}, L"D", 1, true, L""},
      {"nothing not smaller", {{L"A", 1}, {L"B", 1}}, L"Z", 1, false, L"keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXLangCateDocModel doc(true);
    for (const auto& [id, group] : c.records) doc.AddRecord({}, Side::Base, label(id), group, true);
    // The start value shows whether the call wrote to the parameter. When no ID is large enough it
    // returns false and leaves "keep" in place, so a caller must test the result before using the
    // string.
    std::wstring out = L"keep";
    EXPECT_EQ(doc.FindInsertAfter(c.newId, out, c.group), c.ok);
    EXPECT_EQ(out, c.out);
  }
}

TEST(LangCateDocModel, LoadReadsBothGroupsAndTheEditModeFromTheGlobalContext) {
  CateFixture f;
  f.model.nt = {FakeLabel(L"TXT_LIL_N_B", {}, L"nt")};
  f.model.common = {FakeLabel(L"TXT_LIL_N_A", L"TXT_LIL_N_C", L"common")};
  f.deltaFolder = L"/delta";
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  EXPECT_EQ(doc.GetEditMode(), Side::Delta);
  // The NT record comes first although its ID sorts after the Common one: Load reads the NT group
  // before the Common group, and an unsorted document keeps that order.
  EXPECT_EQ(ids(doc), (std::vector<std::wstring>{L"TXT_LIL_N_B", L"TXT_LIL_N_A"}));
  EXPECT_EQ(doc.FindRecord(L"TXT_LIL_N_B")->group, 0);
  EXPECT_EQ(doc.FindRecord(L"TXT_LIL_N_A")->refID, L"TXT_LIL_N_C");
  // Loading builds records without writing change entries. Otherwise a document just opened would
  // already ask to be saved.
  EXPECT_FALSE(doc.IsModified());
}

// ---- the save -----------------------------------------------------------------------------------

struct RecordingEditor : ILangEditor {
  LangEditorInfo info;
  // Stores copies of both lists. The document empties its own after a successful save, so
  // references kept here would show nothing afterwards.
  std::vector<std::pair<LangChangeList, LangChangeList>> got;
  explicit RecordingEditor(std::wstring project) { info.project = std::move(project); }
  LangEditorInfo EditorInfo() const override { return info; }
  bool ApplyChanges(const LangChangeList& common, const LangChangeList& nt) override {
    got.emplace_back(common, nt);
    return true;
  }
  void ReloadActiveThemeList() override {}
};

TEST(LangCateDocModel, SaveSendsTheOwnCategoryThenEveryCustomerGroupHoldingTheProject) {
  CateFixture f;
  // Silver is left out, so it must appear once in the expected requests, as the existence query,
  // and get no check or replay.
  f.categories = {L"\\Solution\\Gold\\P\\lang", L"\\Solution\\Bronze\\P\\lang"};
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_A"), 1, true);
  f.root.sent.clear();
  EXPECT_TRUE(doc.Save(f.handle()));
  const std::wstring gold = L"\\Solution\\Gold\\P\\lang", bronze = L"\\Solution\\Bronze\\P\\lang";
  // Every customer category is asked first whether it would follow; then
  // the own category takes the list and each customer category follows.
  EXPECT_EQ(f.sends(), (std::vector<std::wstring>{L"0402001D:" + gold, L"0402001D:\\Solution\\Silver\\P\\lang",
                                                  L"0402001D:" + bronze, L"04020008?:" + gold, L"04020008?:" + bronze,
                                                  L"04020008:" + kCate, L"0402000D:" + kCate, L"04020008^:" + gold,
                                                  L"0402000D:" + gold, L"04020008^:" + bronze, L"0402000D:" + bronze}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.CommonChanges().empty());
  // The record's own flag must fall together with the lists, since the list filter "*" and the
  // modified mark of a row depend on it.
  EXPECT_FALSE(doc.FindRecord(L"TXT_LIL_N_A")->modified);
}

TEST(LangCateDocModel, SaveReplaysOnlyWhereItMay) {
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring deltaFolder;
    std::vector<std::wstring> sends;
  };
  const std::wstring global = L"\\Solution\\system\\global\\lang";
  const std::wstring gold = L"\\Solution\\Gold\\P\\lang";
  // In both cases Gold holds the project, so a replay would be possible. The global category and a
  // document in delta mode must not even send the existence query, which is why the expected lists
  // hold just the sync and the save.
  const std::vector<Case> cases = {
      {"global never replays", global, {}, {L"04020008:" + global, L"0402000D:" + global}},
      {"edit mode 2 syncs and saves its own category", gold, L"/delta",
       {L"04020008:" + gold, L"0402000D:" + gold}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CateFixture f;
    f.categories = {gold};
    f.deltaFolder = c.deltaFolder;
    CXLangCateDocModel doc(false);
    doc.Load(f.handle(), c.path);
    doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_A"), 1, true);
    f.root.sent.clear();
    EXPECT_TRUE(doc.Save(f.handle()));
    EXPECT_EQ(f.sends(), c.sends);
  }
}

// A customer category that would not follow stops the save before any
// category takes the lists; one whose replay fails is the only one the
// next save sends them to.
TEST(LangCateDocModel, ARetryAfterAFailedReplaySendsOnlyToTheCategoriesThatMissedIt) {
  CateFixture f;
  const std::wstring gold = L"\\Solution\\Gold\\P\\lang", silver = L"\\Solution\\Silver\\P\\lang";
  const std::wstring bronze = L"\\Solution\\Bronze\\P\\lang";
  f.categories = {gold, silver};
  // Gold passes its check and Silver fails it. The requests then stop at Silver's check: no
  // unmarked 04020008 for the own category, and no replay to Gold, although Gold had agreed.
  f.failCheck = {silver};
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_A"), 1, true);
  f.root.sent.clear();
  EXPECT_FALSE(doc.Save(f.handle()));
  EXPECT_EQ(f.sends(), (std::vector<std::wstring>{L"0402001D:" + gold, L"0402001D:" + silver, L"0402001D:" + bronze,
                                                  L"04020008?:" + gold, L"04020008?:" + silver}));

  f.failCheck.clear();
  // Now the checks pass and only Silver's replay fails. The own category and Gold have taken the
  // lists by then, yet the document must keep all three entries and stay modified, or Silver could
  // never catch up.
  f.failSync = {silver};
  EXPECT_FALSE(doc.Save(f.handle()));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.CommonChanges().size(), 3u);

  f.failSync.clear();
  f.root.sent.clear();
  EXPECT_TRUE(doc.Save(f.handle()));
  // The existence queries go out to all three groups again, but the check, the replay and the save
  // go to Silver alone. The own category gets no request at all.
  EXPECT_EQ(f.sends(),
            (std::vector<std::wstring>{L"0402001D:" + gold, L"0402001D:" + silver, L"0402001D:" + bronze,
                                       L"04020008?:" + silver, L"04020008^:" + silver, L"0402000D:" + silver}));
}

TEST(LangCateDocModel, AnEditAfterAFailedSaveSendsEachCategoryOnlyTheEntriesItLacks) {
  CateFixture f;
  const std::wstring gold = L"\\Solution\\Gold\\P\\lang";
  f.categories = {gold};
  f.failSync = {gold};
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_C"), 1, true);
  EXPECT_FALSE(doc.Save(f.handle()));
  doc.ModifyRecord(L"TXT_LIL_N_C", Side::Base, LANGCATE_FIELD_DESCRIPTION, L"new");
  f.failSync.clear();
  f.root.sent.clear();
  EXPECT_TRUE(doc.Save(f.handle()));
  std::vector<std::pair<std::wstring, std::uint32_t>> syncs;
  for (const vkt_test::Sent& s : f.root.sent) {
    // Checks are left out because they carry a list without delivering it. The plain sync and the
    // marked replay both count, and argCount gives the number of entries sent.
    if (s.word() == kSyncCommon && s.request->mode2 != VKT_SYNC_FOLLOWS_BASE_CHECK)
      syncs.emplace_back(s.path(), s.request->argCount);
  }
  // The own category took the first three entries before: only the fourth
  // goes there; Gold took none and gets all four. No add arrives twice.
  EXPECT_EQ(syncs, (std::vector<std::pair<std::wstring, std::uint32_t>>{{kCate, 1}, {gold, 4}}));
}

TEST(LangCateDocModel, TheOpenEditorsOfTheProjectReceiveTheListsAfterTheSave) {
  CateFixture f;
  RecordingEditor mine(L"P"), other(L"Q");
  // The registry is shared by the whole test program and is given the addresses of local objects.
  // Both must be removed before this function ends, or later saves would call editors that no
  // longer exist.
  LangEditorRegistry::Add(&mine);
  LangEditorRegistry::Add(&other);
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_A"), 1, true);
  // The own category refuses the lists, so the editors must hear nothing: they would otherwise
  // show strings that were never stored.
  f.failSync = {kCate};
  EXPECT_FALSE(doc.Save(f.handle()));
  EXPECT_TRUE(mine.got.empty());
  f.failSync.clear();
  EXPECT_TRUE(doc.Save(f.handle()));
  // One delivery after two attempts: the failed save neither reached the editor nor caused a
  // second copy later. The editor of project Q gets none, as its project name differs from the one
  // in the path.
  ASSERT_EQ(mine.got.size(), 1u);
  EXPECT_EQ(actions(mine.got[0].first), (std::vector<std::uint32_t>{2, 7, 9}));
  EXPECT_TRUE(other.got.empty());
  LangEditorRegistry::Remove(&mine);
  LangEditorRegistry::Remove(&other);
}

// ---- the lists ----------------------------------------------------------------------------------

TEST(LangCateRows, ListModeAndStateDecideRowImageAndDescription) {
  // Records: base, base with a failing option, delta on base, pure delta, disabled base.
  CXLangCateDocModel doc(false);
  // The records below cover states 1, 3, 5 and 6. X is in state 1 like B and differs only by an
  // option that the predicate rejects, which turns its image from 1 to 2.
  doc.AddRecord({}, Side::Base, label(L"B", L"base"), 1, true);
  doc.AddRecord({}, Side::Base, label(L"X", L"crossed"), 1, true);
  doc.ModifyRecord(L"X", Side::Base, LANGCATE_FIELD_ADD_OPTION, L"NO");
  doc.AddRecord({}, Side::Base, label(L"D", L"base of d"), 1, true);
  doc.AddRecord({}, Side::Delta, label(L"D", {}, L"delta of d"), 1, true);
  doc.AddRecord({}, Side::Delta, label(L"P", {}, L"pure", L"B"), 0, true);
  doc.AddRecord({}, Side::Base, label(L"G", L"gone", {}, L"B"), 1, true);
  doc.SetRecordDisabled(L"G", true);
  // Stands in for the evaluation of compile options: a record holds unless its list contains "NO".
  // An empty list therefore holds.
  const LangCateOptionsHold hold = [](const std::vector<std::wstring>& o) {
    return std::find(o.begin(), o.end(), L"NO") == o.end();
  };
  struct Row {
    std::wstring id;
    int image;
    std::wstring description, refId;
  };
  // Mode 0 lists base records, 2 the delta side and 3 both merged. D shows image 1 in mode 0
  // because its delta is ignored there, and 3 elsewhere. G, disabled, is an ordinary base row in
  // mode 0, an empty row with image 6 in mode 2, and absent from mode 3.
  const std::map<int, std::vector<Row>> expected = {
      {0, {{L"B", 1, L"base", {}}, {L"X", 2, L"crossed", {}}, {L"D", 3 - 2, L"base of d", {}}, {L"G", 1, L"gone", L"B"}}},
      {2, {{L"D", 3, L"base of d", {}}, {L"P", 5, L"pure", L"B"}, {L"G", 6, {}, {}}}},
      {3, {{L"B", 1, L"base", {}}, {L"X", 2, L"crossed", {}}, {L"D", 3, L"base of d", {}}, {L"P", 5, L"pure", L"B"}}},
  };
  for (const auto& [mode, want] : expected) {
    SCOPED_TRACE(mode);
    std::vector<LangCateRow> rows;
    ASSERT_TRUE(BuildLangCateRows(doc, {}, mode, rows, hold));
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].id, want[i].id);
      EXPECT_EQ(rows[i].state.image, want[i].image) << rows[i].id;
      EXPECT_EQ(rows[i].description, want[i].description) << rows[i].id;
      EXPECT_EQ(rows[i].refId, want[i].refId) << rows[i].id;
    }
  }
  std::vector<LangCateRow> rows;
  // An unknown list mode is refused by the return value, so callers must not rely on the rows in
  // that case.
  EXPECT_FALSE(BuildLangCateRows(doc, {}, 4, rows, hold));
  ASSERT_TRUE(BuildLangCateRows(doc, {}, 1, rows, hold));
  EXPECT_EQ(rows.size(), 4u);  // the pure delta is not a base record
  EXPECT_EQ(rows[0].path, L"Common\\B");
}

TEST(LangCateRows, FiltersMatchIdsDecodedDescriptionsOrModifiedRecords) {
  CateFixture f;
  // The description is stored in escaped form. The filter "öffn" finds it only if the text is
  // decoded first and compared without regard to case.
  f.model.common = {FakeLabel(L"TXT_LIL_N_OPEN", {}, vkt_ui_test::escText(L"Öffnen")),
                    FakeLabel(L"TXT_LIL_N_CLOSE", {}, L"close")};
  CXLangCateDocModel doc(false);
  doc.Load(f.handle(), kCate);
  // This makes CLOSE the one modified record after loading. The filter "*" then selects by that
  // flag and is not searched for as a character.
  doc.ModifyRecord(L"TXT_LIL_N_CLOSE", Side::Base, LANGCATE_FIELD_REFID, L"TXT_LIL_N_OPEN");
  const LangCateOptionsHold hold = [](const std::vector<std::wstring>&) { return true; };
  struct Case {
    std::wstring filter;
    std::vector<std::wstring> ids;
  };
  for (const Case& c : std::vector<Case>{{L"öffn", {L"TXT_LIL_N_OPEN"}},
                                         {L"*", {L"TXT_LIL_N_CLOSE"}},
                                         {L"n_clo", {L"TXT_LIL_N_CLOSE"}},
                                         {L"nothing", {}},
                                         {L"", {L"TXT_LIL_N_OPEN", L"TXT_LIL_N_CLOSE"}}}) {
    SCOPED_TRACE(std::string(c.filter.begin(), c.filter.end()));
    std::vector<LangCateRow> rows;
    BuildLangCateRows(doc, c.filter, 0, rows, hold);
    std::vector<std::wstring> got;
    for (const LangCateRow& r : rows) got.push_back(r.id);
    EXPECT_EQ(got, c.ids);
    for (const LangCateRow& r : rows) EXPECT_EQ(r.state.modified, r.id == L"TXT_LIL_N_CLOSE");
  }
}

TEST(LangCateMenu, EntriesAreEnabledByListModeStateAndSelection) {
  // An entry that is missing counts as a test failure of its own. Without that, every check for a
  // disabled entry would also pass when the entry had vanished from the menu.
  const auto enabled = [](const std::vector<RecordMenuEntry>& menu, int command) {
    for (const RecordMenuEntry& e : menu)
      if (e.command == command) return e.enabled;
    ADD_FAILURE() << "no entry " << command;
    return false;
  };
  EXPECT_TRUE(BuildLangCateMenu(0, kLangCateTitle, 0, 1, true).empty());
  EXPECT_TRUE(BuildLangCateMenu(1, kLangCateTitle, 1, 1, false).empty());
  // State 7 is that of an ID the document does not hold. The string commands stay in the menu but
  // are disabled; with state 1 the query becomes available.
  const auto folder = BuildLangCateMenu(0, kLangCateTitle, 7, 1, false);
  EXPECT_FALSE(enabled(folder, ID_LANGCATE_CLEAR_STRING));
  EXPECT_FALSE(enabled(folder, ID_LANGCATE_QUERY_STRING));
  EXPECT_TRUE(enabled(BuildLangCateMenu(0, kLangCateTitle, 1, 1, false), ID_LANGCATE_QUERY_STRING));
  struct Case {
    int state, selected;
    bool enable;
  };
  // Enabling a base record again needs state 6 and a single selection: the same state with two
  // rows selected is refused, as are states 3 and 5.
  for (const Case& c : std::vector<Case>{{6, 1, true}, {6, 2, false}, {3, 1, false}, {5, 1, false}}) {
    EXPECT_EQ(enabled(BuildLangCateMenu(2, kLangCateTitle, c.state, c.selected, false), ID_DELTALIST_ENABLE_BASE),
              c.enable)
        << c.state << "/" << c.selected;
  }
  // In the merged list, state 1 is the one that can still take a delta or be disabled, while
  // deletion needs an existing delta side, as in states 3 and 5. Adding several pure deltas stays
  // off for all three.
  for (const int state : {1, 3, 5}) {
    const auto menu = BuildLangCateMenu(3, kLangCateTitle, state, 1, false);
    EXPECT_FALSE(enabled(menu, ID_DELTALIST_ADD_DELTA_PURE_MULTI));
    EXPECT_EQ(enabled(menu, ID_DELTALIST_ADD_DELTA_ON_BASE), state == 1);
    EXPECT_EQ(enabled(menu, ID_DELTALIST_DELETE), state != 1);
    EXPECT_EQ(enabled(menu, ID_DELTALIST_DISABLE_BASE), state == 1);
  }
}

// ---- the edit zone ------------------------------------------------------------------------------

TEST(LangCateEditZone, ChecksAnswerTheirMessages) {
  CXLangCateDocModel doc(false);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_X"), 1, true);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_R"), 1, true);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_HASREF", L"d", {}, L"TXT_LIL_N_R"), 1, true);
  // A second document in which eleven records point to TXT_LIL_N_X. An ID that others refer to may
  // not take a Ref ID itself, because references must not form chains.
  CXLangCateDocModel many(false);
  many.AddRecord({}, Side::Base, label(L"TXT_LIL_N_X"), 1, true);
  many.AddRecord({}, Side::Base, label(L"TXT_LIL_N_Y"), 1, true);
  std::wstring eleven = L"11 ID(s) set Ref ID (TXT_LIL_N_X)";
  // The IDs run from R10 to R20, two digits each, so number order and text order agree. The
  // message counts all eleven but names only the first ten, R10 to R19, and ends with "..." in
  // place of R20.
  for (int i = 0; i < 11; ++i) {
    const std::wstring id = L"TXT_LIL_N_R" + std::to_wstring(10 + i);
    many.AddRecord({}, Side::Base, label(id, L"d", {}, L"TXT_LIL_N_X"), 1, true);
    if (i < 10) eleven += L"\n" + id;
  }
  eleven += L"\n...";
  struct Case {
    const char* name;
    std::function<std::wstring()> check;
    std::wstring message;
  };
  // The checks are stored as functions and run later in the loop, inside their trace. Those that
  // need a document capture it by reference. The last two numbers given to LangCateRefIDError are
  // the groups of the ID and of its Ref ID, so 1 and 0 differ.
  const std::vector<Case> cases = {
      {"prefix", [] { return LangCateIDFormatError(L"ABC_LIL_N_X"); }, L"ID Error: prefix should be TXT_"},
      {"format", [] { return LangCateIDFormatError(L"TXT_LIL_Q_X"); }, L"ID Error: format should be N or P"},
      {"parse", [] { return LangCateIDFormatError(L"TXT_LIL"); }, L"ID Error: can not parse the ID"},
      {"good ID", [] { return LangCateIDFormatError(L"TXT_LIL_P_X"); }, L""},
      {"other group",
       [&] { return LangCateRefIDError(doc, {L"TXT_LIL_N_X", L"TXT_LIL_N_R", 1, 0}); },
       L"Ref ID can not be the different type (Common/NT)"},
      {"Ref ID with its own Ref ID",
       [&] { return LangCateRefIDError(doc, {L"TXT_LIL_N_X", L"TXT_LIL_N_HASREF", 1, 1}); },
       L"TXT_LIL_N_HASREF has a Ref ID (TXT_LIL_N_R)"},
      {"itself", [&] { return LangCateRefIDError(doc, {L"TXT_LIL_N_X", L"TXT_LIL_N_X", 1, 1}); },
       L"Ref ID can not be the itself ID"},
      {"eleven IDs name the shown ID",
       [&] { return LangCateRefIDError(many, {L"TXT_LIL_N_X", L"TXT_LIL_N_Y", 1, 1}); }, eleven},
      {"a good Ref ID", [&] { return LangCateRefIDError(doc, {L"TXT_LIL_N_X", L"TXT_LIL_N_R", 1, 1}); }, L""},
      {"empty description", [] { return LangCateCommitError(L"TXT_LIL_N_X", L"", false, {}); },
       L"Description can not be empty"},
      {"rename onto a default project's ID",
       [] { return LangCateCommitError(L"TXT_LIL_N_Y", L"d", true, L"\\Solution\\default\\Q\\lang\\ENGLISH"); },
       L"Update fail: Duplicate Label ID with \\Solution\\default\\Q\\lang\\ENGLISH"},
      {"128 characters pass", [] { return LangCateCommitError(std::wstring(128, L'A'), L"d", false, {}); }, L""},
      {"129 characters fail", [] { return LangCateCommitError(std::wstring(129, L'A'), L"d", false, {}); },
       L"Invalid ID! The ID length is over 128 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.check(), c.message);
  }
  // Kind 1 gives the letter P and 0 gives N. Any missing part, a kind of -1 or an empty name,
  // yields an empty ID, which callers can use as the sign that there is nothing to add yet.
  EXPECT_EQ(LangCateComposeID(1, L"OPEN"), L"TXT_LIL_P_OPEN");
  EXPECT_EQ(LangCateComposeID(0, L"OPEN"), L"TXT_LIL_N_OPEN");
  EXPECT_EQ(LangCateComposeID(-1, L"OPEN"), L"");
  EXPECT_EQ(LangCateComposeID(0, L""), L"");
  std::wstring layout, name;
  int kind = -1;
  // P1 is accepted as kind 1, so a digit may follow the letter. kind starts at -1 so that the
  // value 1 can only come from the call.
  EXPECT_TRUE(LangCateSplitID(L"TXT_MENU_P1_OPEN", layout, kind, name));
  EXPECT_EQ(layout, L"MENU");
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(name, L"OPEN");
  EXPECT_FALSE(LangCateSplitID(L"TXT_MENU", layout, kind, name));
}

// ---- options and parameters ---------------------------------------------------------------------

TEST(LangCateOptions, OptionEditModeFollowsEditModeTabAndState) {
  struct Case {
    Side editMode;
    int tab, state;
    std::optional<Side> result;
  };
  const Side B = Side::Base, D = Side::Delta;
  // Tab 0 gives the base side in either edit mode. Tab 1 gives the delta side, or no side at all
  // for the disabled state 6. Tab 2 goes by the state: 1 has only a base side, so Base; 3 and 5
  // have a delta, so Delta.
  for (const Case& c : std::vector<Case>{{B, 0, 3, B},
                                         {D, 0, 3, B},
                                         {D, 1, 6, std::nullopt},
                                         {D, 1, 3, D},
                                         {D, 2, 1, B},
                                         {D, 2, 3, D},
                                         {D, 2, 5, D}}) {
    EXPECT_EQ(LangCateOptionEditMode(c.editMode, c.tab, c.state), c.result)
        << SideNumber(c.editMode) << "/" << c.tab << "/" << c.state;
  }
}

TEST(LangCateOptions, DraggingAParameterRowMovesIt) {
  const std::vector<std::wstring> rows = {L"1", L"2", L"3"};
  EXPECT_EQ(LangCateDropRow(rows, 2, 0), (std::vector<std::wstring>{L"3", L"1", L"2"}));
  // The target index refers to the list before the row is taken out, and the row lands in front of
  // that target. Moving row 0 to 2 puts "1" before "3"; a target equal to the size, 3 here, puts
  // it at the end.
  EXPECT_EQ(LangCateDropRow(rows, 0, 2), (std::vector<std::wstring>{L"2", L"1", L"3"}));
  EXPECT_EQ(LangCateDropRow(rows, 0, 3), (std::vector<std::wstring>{L"2", L"3", L"1"}));
  // A source row outside the list leaves the order as it was.
  EXPECT_EQ(LangCateDropRow(rows, 5, 0), rows);
}

// ---- list commands and the batch editor ---------------------------------------------------------

TEST(LangCateCommands, BatchRowsWithEqualPreviewsGiveOneRecordOfTheLaterRow) {
  // Rows are keyed by the ID composed from kind and name. The first and third both give
  // TXT_LIL_N_OPEN, so the third replaces the whole record, Ref ID included; the row with an empty
  // name composes no ID and is skipped.
  std::map<std::wstring, LangCateRecord> out;
  LangBatchCollect({{L"OPEN", 0, L"TXT_LIL_N_A", L"first"},
                    {L"", 0, {}, L"skipped"},
                    {L"OPEN", 0, L"TXT_LIL_N_B", L"second"},
                    {L"OPEN", 1, {}, L"param"}},
                   1, out);
  // The size must be tested before the lookups below, since operator[] on a map inserts a missing
  // key and would hide a record that was never collected.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[L"TXT_LIL_N_OPEN"].refID, L"TXT_LIL_N_B");
  EXPECT_EQ(out[L"TXT_LIL_N_OPEN"].baseDescription, L"second");
  EXPECT_EQ(out[L"TXT_LIL_P_OPEN"].group, 1);
}

TEST(LangCateCommands, ProposalsSkipTakenIdsAndCountOn) {
  CXLangCateDocModel doc(false);
  // Number 2 is taken in advance. The counter starts at 1 and gives 1, then passes over 2 and
  // gives 3, then gives 4, and ends at 5. It is passed by reference and moves past each number
  // tried, so successive proposals differ even before they are added.
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_MAIN_NEW_STRING_2"), 1, true);
  int counter = 1;
  EXPECT_EQ(LangCateProposeID(doc, L"main", counter), L"TXT_LIL_N_MAIN_NEW_STRING_1");
  EXPECT_EQ(LangCateProposeID(doc, L"main", counter), L"TXT_LIL_N_MAIN_NEW_STRING_3");
  EXPECT_EQ(LangCateProposeID(doc, {}, counter), L"TXT_LIL_N_NEW_STRING_4");
  EXPECT_EQ(counter, 5);
}

TEST(LangCateCommands, DeletingAPureDeltaClearsARefIdSetInThisSession) {
  CXLangCateDocModel doc(false);
  // The mode is set by hand because this document is never loaded, and Load is what otherwise
  // takes it from the global context.
  doc.SetEditMode(Side::Delta);
  doc.AddRecord({}, Side::Base, label(L"TXT_LIL_N_BASE"), 1, true);
  doc.AddRecord({}, Side::Delta, label(L"TXT_LIL_N_PURE", {}, L"d"), 1, true);
  doc.ModifyRecord(L"TXT_LIL_N_BASE", Side::Delta, LANGCATE_FIELD_REFID, L"TXT_LIL_N_PURE");
  doc.ClearChangeLists();
  EXPECT_TRUE(doc.DeleteRecord(L"TXT_LIL_N_PURE", Side::Delta, 1));
  // Deleting a record does not touch the references to it; this second call does, and returns the
  // IDs it changed. It must come after the deletion here, as the list is expected to hold the 3
  // for PURE first and the 9 that empties BASE's Ref ID second.
  EXPECT_EQ(LangCateClearRefsTo(doc, L"TXT_LIL_N_PURE", Side::Delta), std::vector<std::wstring>{L"TXT_LIL_N_BASE"});
  EXPECT_EQ(doc.FindRecord(L"TXT_LIL_N_BASE")->refID, L"");
  ASSERT_EQ(doc.CommonChanges().size(), 2u);
  EXPECT_EQ(doc.CommonChanges()[0], (LangChange{3, L"TXT_LIL_N_PURE", L"", Side::Delta}));
  EXPECT_EQ(doc.CommonChanges()[1], (LangChange{9, L"TXT_LIL_N_BASE", L"", Side::Delta}));
}

TEST(LangCateCommands, QueryStringOfANoTranslationIdReadsTheOneTable) {
  CateFixture f;
  // The two tables hold different texts under one ID, so the output shows which was read. Group 0
  // reads Language_NT alone, decoded; group 1 goes through the project's tables, prefers the delta
  // text to the base "b", and still prints a line for GERMAN, where the string is missing.
  f.model.strings[kCate + L"\\Language_NT"][L"TXT_LIL_N_A"] = {vkt_ui_test::escText(L"base"), L""};
  f.model.strings[kCate + L"\\ENGLISH"][L"TXT_LIL_N_A"] = {L"b", L"delta"};
  f.tables = {L"ENGLISH", L"GERMAN"};
  EXPECT_EQ(LangCateQueryString(f.handle(), kCate, L"TXT_LIL_N_A", 0), L"Language_NT: base\n");
  EXPECT_EQ(LangCateQueryString(f.handle(), kCate, L"TXT_LIL_N_A", 1), L"ENGLISH: delta\nGERMAN: \n");
}

// ---- the multiple compile-option edit -----------------------------------------------------------

TEST(LangCateMultiCO, StateTable) {
  struct Case {
    Side mode;
    // b and d count the selected IDs that carry the option on the base and on the delta side, and
    // n is the number selected. In delta mode with n = 3, b 1 and d 2 cover all through both sides
    // and give 2, whereas b 1 and d 1 leave one ID without it and give 5.
    int b, d, n, state;
  };
  const Side B = Side::Base, D = Side::Delta;
  const std::vector<Case> cases = {
      {B, 3, 0, 3, 0}, {B, 2, 0, 3, 3}, {B, 0, 0, 3, 6},                   // base editing
      {D, 3, 0, 3, 1}, {D, 0, 3, 3, 0}, {D, 1, 2, 3, 2},                   // all carry it
      {D, 2, 0, 3, 4}, {D, 0, 2, 3, 3}, {D, 1, 1, 3, 5}, {D, 0, 0, 3, 6},  // some or none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeMultiCOState(c.mode, c.b, c.d, c.n), c.state) << SideNumber(c.mode) << " b" << c.b << " d" << c.d;
  }
}

TEST(LangCateMultiCO, UnitsCountCarriersAndApplyAllAddsOrRemoves) {
  CXLangCateDocModel doc(false);
  for (const wchar_t* id : {L"I1", L"I2", L"I3"}) doc.AddRecord({}, Side::Base, label(id), 1, true);
  doc.ModifyRecord(L"I1", Side::Base, LANGCATE_FIELD_ADD_OPTION, L"A");
  doc.ModifyRecord(L"I2", Side::Base, LANGCATE_FIELD_ADD_OPTION, L"A");
  doc.ModifyRecord(L"I3", Side::Base, LANGCATE_FIELD_ADD_OPTION, L"ONLY");
  const std::vector<std::wstring> selected = {L"I1", L"I2", L"I3"};
  MultiCOUnitMap units;
  // The units come from the project's options and from those the selected records carry. A and B
  // are offered, ONLY is found on I3, which makes three; without the second source the user could
  // not see or remove ONLY.
  ASSERT_TRUE(BuildLangCateCOUnits(doc, selected, {L"A", L"B"}, units));
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[L"A"]->state, 3);
  EXPECT_EQ(units[L"A"]->items, (std::deque<std::wstring>{L"I1", L"I2"}));
  EXPECT_EQ(units[L"B"]->state, 6);
  EXPECT_EQ(units[L"ONLY"]->state, 3);  // not offered by the project, carried by one ID

  // Keep Original with every action 2 (Cancel-like): nothing changes.
  doc.ClearChangeLists();
  std::vector<std::wstring> changed;
  ASSERT_TRUE(ApplyLangCateCOUnits(doc, selected, units, true, changed));
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(doc.CommonChanges().empty());

  // Apply All: state 6 (B, and ONLY after the user removed it) goes from
  // everyone, any other state (A) reaches everyone.
  units[L"ONLY"]->state = 6;
  // I1 and I2 already carry A, so it is added to I3 alone, and ONLY is taken from I3. B is in
  // state 6 too, but nobody carries it, so it writes no entry.
  ASSERT_TRUE(ApplyLangCateCOUnits(doc, selected, units, false, changed));
  EXPECT_EQ(doc.FindRecord(L"I3")->baseOptions, (std::deque<std::wstring>{L"A"}));
  EXPECT_EQ(doc.FindRecord(L"I1")->baseOptions, (std::deque<std::wstring>{L"A"}));
  // I3 changed twice, once for each option, but is reported once.
  EXPECT_EQ(changed, (std::vector<std::wstring>{L"I3"}));
  // 12 is the added A and 13 the removed ONLY. IDs that already had the wanted options leave no
  // entries, so the next save sends nothing needless.
  EXPECT_EQ(actions(doc.CommonChanges()), (std::vector<std::uint32_t>{12, 13}));
}

}  // namespace
