// Every command a string category or a string table answers, sent to a
// customer project in each of its states (see support/customer_gate.h):
// written into the customer's own customize files and there after a reopen,
// or refused by name with every file byte for byte; the base project's files
// never change. Then the customer project whose table's customize file did
// not load: every change that would reach that table is refused, naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/core/vkt_command_words.h"
#include "model/lang/lang_text.h"
#include "support/customer_gate.h"
#include "support/record_edits.h"
#include "support/ui_messages.h"

namespace customer_gate_lang_test {

using vkt_test::gate::addBaseRowsButDelete;
using vkt_test::gate::addReads;
using vkt_test::gate::Always;
using vkt_test::gate::Kind;
using vkt_test::gate::kStates;
using vkt_test::gate::Outcome;
using vkt_test::gate::Row;
using vkt_test::gate::sendBare;
using vkt_test::gate::State;
using vkt_test::gate::StateName;
using vkt_test::gate::Target;
using vkt_test::gate::Walk;

using Changes = std::deque<_VKT_LANG_SYNCINFO>;

constexpr const wchar_t* kBaseLabel = L"TXT_DEMO_TITLE";   // default's label, with a base text in ENGLISH
constexpr const wchar_t* kOwnLabel = L"TXT_CUSTOMER_OWN";  // the customer project's own label
constexpr const wchar_t* kBaseLayout = L"MAIN";            // default's layout, with a base font and row
constexpr const wchar_t* kDefaultLang = L"\\Solution\\default\\Common\\lang";

// ----- sending ------------------------------------------------------------------------------------

// One entry of a change list, as the string and layout editors send it.
void add(Changes& list, std::uint32_t action, std::wstring_view id, std::wstring_view text, Side side,
         std::wstring_view text2 = {}) {
  // The entry is appended first and then filled in place. What `id` and `text` mean depends on the
  // action: an add puts the neighbouring label in `id` and the new label in `text`, while a
  // description puts the label itself in `id` and its words in `text`.
  _VKT_LANG_SYNCINFO& entry = list.emplace_back();
  entry.action = action;
  // The side goes into both layoutSide and labelSide[0], because this one helper builds label
  // lists and layout lists alike and the caller does not say which kind it is building.
  entry.layoutSide = static_cast<std::uint32_t>(SideNumber(side));
  plat::copyToField(entry.id, 256, id);
  plat::copyToField(entry.text, VKT_LANG_TEXT_UNITS, text);
  plat::copyToField(entry.text2, 256, text2);
  entry.labelSide[0] = static_cast<WCHAR>(SideNumber(side));
}
Changes one(std::uint32_t action, std::wstring_view id, std::wstring_view text, Side side,
            std::wstring_view text2 = {}) {
  // Used where a single entry is the whole request. Rows that need a second entry start from this
  // list and append with add(), so the entries stay in the order they were written.
  Changes list;
  add(list, action, id, text, side, text2);
  return list;
}

// A label of the customer's own side added as the String ID Manager adds
// one: the label, then its description.
Changes customerLabel(const wchar_t* id, const wchar_t* after) {
  Changes list;
  // An empty `after` means there is no neighbour to name, so the label is added before an empty
  // id. For example, TXT_CUSTOMER_NEW after TXT_DEMO_TITLE gives an ADD_AFTER entry with id
  // TXT_DEMO_TITLE and text TXT_CUSTOMER_NEW, followed by a description entry with id
  // TXT_CUSTOMER_NEW.
  add(list, after[0] != 0 ? VKT_LANG_ACT_ADD_AFTER : VKT_LANG_ACT_ADD_BEFORE, after, id, Side::Delta);
  // This must come second: it names the label that the entry before it adds. Both entries travel
  // in one list, since an add that arrives without a description is expected to be refused.
  add(list, VKT_LANG_ACT_DESCRIPTION, id, L"A customer label", Side::Delta);
  return list;
}

// Texts are sent and compared in this encoded form, so an expectation has to pass through here
// just like the text that was sent. Two values bypass it on purpose: kLangEmptyText, which stands
// for an empty string, and a plain L"", which stands for no customize text.
std::wstring encoded(const wchar_t* text) { return LangText_encode(text); }

// ----- reading back -------------------------------------------------------------------------------

std::optional<CVKTLangLabel> labelOf(CXResBase* root, const std::wstring& category, const std::wstring& id,
                                     bool nt = false) {
  // Reads the whole list and returns a copy of the first label with this id. The status of the
  // read is not looked at, so a list that could not be read gives nullopt just as a missing label
  // does.
  std::vector<CVKTLangLabel> labels;
  (nt ? LangCate_getLabelRecordsNT : LangCate_getLabelRecordsCommon)(root, category, labels);
  for (const CVKTLangLabel& label : labels)
    if (label.id == id) return label;
  return std::nullopt;
}

// Only the customize half is returned; the base text is read because the call delivers both. The
// check on the status is an EXPECT, since an ASSERT cannot be used in a function that returns a
// value, so a failed read marks the test failed and still returns `delta`.
std::wstring customizeString(CXResBase* root, const std::wstring& table, const std::wstring& id) {
  std::wstring base, delta;
  EXPECT_EQ(LangItem_getStringByID(root, table, id, base, delta), VKT_SUCCESS);
  return delta;
}

// Holds copies of the two customize values the checks need, so that nothing points into the layout
// records once they have been freed.
struct LayoutRead {
  std::wstring deltaFont;
  std::uint32_t deltaRows = 0;
};
std::optional<LayoutRead> layoutOf(CXResBase* root, const std::wstring& category, const std::wstring& name) {
  std::deque<_VKT_LANGLAYOUT_RECORD> records;
  // Stays empty when the read fails or no record has this name. The loop does not stop at a match,
  // so if two records shared a name the later one would be returned.
  std::optional<LayoutRead> read;
  if (LangCate_getLayoutRecords(root, category, records) == VKT_SUCCESS)
    for (const _VKT_LANGLAYOUT_RECORD& record : records)
      if (plat::fromField(record.name, 256) == name)
        read = LayoutRead{plat::fromField(record.deltaFont, 256), record.deltaRowCount};
  // Runs after a failed read as well, so records that were filled in before the failure are
  // released too. The result was copied out above and does not depend on them.
  LangCate_freeLayoutRecords(records);
  return read;
}

// The customize category file lists exactly the tables that have a
// customize file of their own.
void expectListsItsTables(CXResBase* root, const Target& target) {
  // The ASSERTs below leave only this function, not the test. A caller that goes on to further
  // checks does so even when one of these has failed.
  const CXResBase* category = root->FindNode(target.category);
  ASSERT_NE(category, nullptr);
  ASSERT_TRUE(category->HasDeltaFile());
  std::string bytes;
  ASSERT_TRUE(plat::readFile(category->GetFilePath(Side::Delta), bytes));
  // `listed` comes from the bytes on disk and `own` from the open tree. Comparing the two catches
  // a table that has a customize file but no line, and a line whose table has no customize file.
  std::vector<std::string> listed, own;
  for (std::size_t at = bytes.find("<item "); at != std::string::npos; at = bytes.find("<item ", at + 1)) {
    // Takes the text between the end of the opening tag and the closing tag, so an element that
    // holds ENGLISH yields "ENGLISH". The bytes are compared as they stand, without resolving XML
    // entities, which suits plain table names.
    const std::size_t open = bytes.find('>', at), close = bytes.find("</item>", at);
    listed.push_back(bytes.substr(open + 1, close - open - 1));
  }
  for (const CXResBase* table : category->GetChildren())
    if (table->HasDeltaFile()) own.push_back(plat::toUtf8(table->GetName()));
  // Sorting takes the order of the lines and of the child nodes out of the comparison. Duplicates
  // are kept, so a table listed twice still makes the two vectors differ.
  std::sort(listed.begin(), listed.end());
  std::sort(own.begin(), own.end());
  EXPECT_EQ(listed, own);
}

// ----- the states ---------------------------------------------------------------------------------

// default\Common's string category (the example has none), its label with a
// base text in ENGLISH and a layout with a base font and row, and Gold's own
// string category (when `gold`: made beside it, as Gold takes default's
// once default has one); saved.
void makeBaseStrings(Walk& walk, bool gold) {
  // The create call needs somewhere to report the new node. Nothing here reads it, and the same
  // variable serves both calls.
  _VKT_NODE_INFO info{};
  ASSERT_EQ(Project_CreateCate(walk.rootNode(), L"\\Solution\\default\\Common", L"lang", info), VKT_SUCCESS);
  if (gold) {
    ASSERT_EQ(Project_CreateCate(walk.rootNode(), L"\\Solution\\Gold\\Common", L"lang", info), VKT_SUCCESS);
  }
  vkt_test::addLabel(walk.solution, kDefaultLang, kBaseLabel);
  const std::wstring english = std::wstring(kDefaultLang) + L"\\ENGLISH";
  // The label has to exist before a text can be set for it. On default's table this call sets the
  // base text; customizeStrings uses the same call on a customer table, where it sets the
  // customize text.
  ASSERT_EQ(LangItem_setStringByLabel(walk.rootNode(), english, kBaseLabel, encoded(L"Title")), VKT_SUCCESS);
  Changes layout;
  // The layout is set before its row is added, because the row entry refers to the layout by name.
  // MAIN ends up with the font base_font and the one base row 120, which CustomizeBaseLayout later
  // adds to.
  add(layout, VKT_LANG_ACT_LAYOUT_SET, kBaseLayout, L"base_font", Side::Base);
  add(layout, VKT_LANG_ACT_ROW_ADD, kBaseLayout, L"120", Side::Base);
  ASSERT_EQ(LangCate_syncLangLayout(walk.rootNode(), kDefaultLang, layout), VKT_SUCCESS);
  ASSERT_EQ(LangCate_saveAll(walk.rootNode(), kDefaultLang), VKT_SUCCESS);
  // The reopen makes the rows run against what the files hold, not against what is still in memory
  // from the calls above.
  walk.saveAllAndReopen();
}

// The customer group's string category with a label of its own and a
// customize text of the base label in ENGLISH, saved.
void customizeStrings(Walk& walk, const std::wstring& group) {
  const std::wstring category = L"\\Solution\\" + group + L"\\Common\\lang";
  const CXResBase* node = walk.rootNode()->FindNode(category);
  // The group must already have a string category with a customize file at this point: prepare has
  // it made for Gold, and addSilver comes first for Silver. Without one there would be nowhere to
  // keep the label and the text set below.
  ASSERT_TRUE(node != nullptr && node->HasDeltaFile());
  ASSERT_EQ(LangCate_syncLangCommonAll(walk.rootNode(), category, customerLabel(kOwnLabel, kBaseLabel)), VKT_SUCCESS);
  ASSERT_EQ(LangItem_setStringByLabel(walk.rootNode(), category + L"\\ENGLISH", kBaseLabel, encoded(L"Customer title")),
            VKT_SUCCESS);
  ASSERT_EQ(LangCate_saveAll(walk.rootNode(), category), VKT_SUCCESS);
  walk.saveAllAndReopen();
  // Looks the label up after the reopen, so a label that was only held in memory and never written
  // stops the preparation here instead of confusing the rows that rely on it.
  ASSERT_TRUE(labelOf(walk.rootNode(), category, kOwnLabel).has_value());
}

// Builds one starting state and returns the group that the commands are then sent to: Silver for
// kMadeByAddAP and Gold for the other states. An empty string means the preparation failed.
std::wstring prepare(Walk& walk, State state) {
  // Gold gets a category of its own only in the two states that customize it. For kTaken it is
  // left out, so Gold shows the category it takes from default, and for kMadeByAddAP the
  // customizing is done in Silver.
  makeBaseStrings(walk, state == State::kOwn || state == State::kItemDeleted);
  // A failed ASSERT in a helper returns from that helper only. Each step that depends on the one
  // before therefore has to ask for a fatal failure itself, or it would carry on with a half-built
  // solution.
  if (::testing::Test::HasFatalFailure()) return {};
  switch (state) {
    case State::kOwn: customizeStrings(walk, L"Gold"); break;
    case State::kMadeByAddAP:
      walk.addSilver();
      customizeStrings(walk, L"Silver");
      return ::testing::Test::HasFatalFailure() ? std::wstring() : L"Silver";
    case State::kTaken: break;
    case State::kItemDeleted: {
      // The customer table deleted with its own delete: the open gives it
      // its customize file again (it customizes nothing now), the next save
      // lists it.
      customizeStrings(walk, L"Gold");
      if (::testing::Test::HasFatalFailure()) return {};
      const std::wstring english = L"\\Solution\\Gold\\Common\\lang\\ENGLISH";
      EXPECT_TRUE(LangCate_deleteItem(walk.rootNode(), english));
      // Two rounds are needed. The first reopen brings the customize file back, but the category
      // file was saved before that; the second save writes the list with the table in it again.
      walk.saveAllAndReopen();
      walk.saveAllAndReopen();
      const CXResBase* table = walk.rootNode()->FindNode(english);
      EXPECT_TRUE(table != nullptr && table->HasDeltaFile());
      EXPECT_EQ(customizeString(walk.rootNode(), english, kBaseLabel), L"");
      break;
    }
  }
  return ::testing::Test::HasFatalFailure() ? std::wstring() : L"Gold";
}

// ----- outcomes -----------------------------------------------------------------------------------

// A change of the customer's own label: there is none in the category the
// customer project takes from its base, and an entry on a label that is not
// there changes nothing.
Outcome OwnLabelWritten(State state) { return state == State::kTaken ? Outcome::kUnchanged : Outcome::kWritten; }
Outcome OwnLabelRefused(State state) { return state == State::kTaken ? Outcome::kUnchanged : Outcome::kRefused; }
// A table's delete: the customer table goes with its customize file (the
// open gives it an empty one again); the category taken from the base has
// none to delete.
Outcome TableDeleted(State state) { return state == State::kTaken ? Outcome::kRefused : Outcome::kWritten; }

// After a delete and a reopen: the table is there again, customizing nothing.
void tableCustomizesNothing(CXResBase* root, const Target& target) {
  // Shared by the rows that delete a table. The customize text of the base label must be gone, and
  // the table must have a customize file again, which shows that the delete took the customer's
  // data and not the table itself.
  const CXResBase* table = root->FindNode(target.item);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->HasDeltaFile());
  EXPECT_EQ(customizeString(root, target.item, kBaseLabel), L"");
}

// ----- the rows -----------------------------------------------------------------------------------

// The base commands every node answers; the category's delete takes the
// customer table, the table's names the table itself, which holds none.
void addBaseRows(std::vector<Row>& rows, std::uint32_t level) {
  // The shared helper leaves the delete out because its outcome differs here by level and by
  // state, so that one row is added by hand below.
  addBaseRowsButDelete(rows, level, VKT_CATE_LANG);
  const bool category = level == VKT_LEVEL_CATEGORY;
  // At category level the outcome depends on the state, so a function of the state is passed. At
  // table level the delete finds nothing below the table and leaves the files unchanged in each
  // state.
  rows.push_back({level, VKT_BASE_DELETE_ITEM, category ? "BaseDeleteTable" : "BaseDeleteNothing",
                  category ? std::function<Outcome(State)>(&TableDeleted) : Always(Outcome::kUnchanged),
                  [=](CXResBase* root, const Target& target) {
                    // Both levels send the path of the table. What differs is the level packed
                    // into the command, which decides whether the category or the table answers.
                    return sendBare(root, VKT_MAKE_CMD(level, VKT_CATE_LANG, VKT_BASE_DELETE_ITEM), target.item);
                  },
                  &tableCustomizesNothing});
}

// The change lists the editors send: a table's strings (`sync`) and the
// category's label lists and layouts. Operation codes of the two levels
// overlap: `op` is the category's unless it is the table's `sync`.
enum class List { kCommon, kNT, kLayout, kTable };
// Turns a change list into a row. The list is passed as a function and built when the row is sent,
// so each send starts from a fresh list and an earlier run cannot have altered it.
Row syncRow(List list, const char* name, std::function<Outcome(State)> expect, std::function<Changes()> changes,
            std::function<void(CXResBase*, const Target&)> check = {}) {
  const std::uint32_t op = list == List::kTable    ? VKT_CMD_CODE(VKT_CMD_LANGITEM_SYNC)
                           : list == List::kLayout ? VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_LAYOUT)
                           : list == List::kNT     ? VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_NT)
                                                   : VKT_CMD_CODE(VKT_CMD_LANGCATE_SYNC_COMMON);
  return {list == List::kTable ? VKT_LEVEL_ITEM : VKT_LEVEL_CATEGORY, op, name, std::move(expect),
          [list, changes](CXResBase* root, const Target& target) {
            // The common list breaks out to the return below the switch. That leaves the lambda
            // with a return on every path without needing a default case, so a value added to the
            // enum can still draw a compiler warning here.
            switch (list) {
              case List::kTable: return LangItem_syncLangItem(root, target.item, changes());
              case List::kLayout: return LangCate_syncLangLayout(root, target.category, changes());
              case List::kNT: return LangCate_syncLangNTAll(root, target.category, changes());
              case List::kCommon: break;
            }
            return LangCate_syncLangCommonAll(root, target.category, changes());
          },
          // Whatever a list wrote, the customize category file lists
          // exactly the tables with a customize file.
          [check](CXResBase* root, const Target& target) {
            expectListsItsTables(root, target);
            // Many rows pass no check of their own, and calling an empty std::function throws,
            // hence the test before the call.
            if (check) check(root, target);
          }};
}

// The customize text of the base label in the customer's ENGLISH is `text`.
std::function<void(CXResBase*, const Target&)> englishReads(const wchar_t* text) {
  // Captures the pointer and not a copy of the text, so it must be given a string that outlives
  // the rows, such as the literals used here. The encoding happens when the check runs.
  return [text](CXResBase* root, const Target& target) {
    EXPECT_EQ(customizeString(root, target.item, kBaseLabel), encoded(text));
  };
}

// Lists the commands a category answers, each with the outcome it must have in each state. A
// refused row often sits beside a written one that differs in a single respect, such as the side
// or whose label it is, so the pair shows what the refusal depends on.
void addCategoryRows(std::vector<Row>& rows) {
  const std::uint32_t C = VKT_LEVEL_CATEGORY;
  addReads(rows, C, VKT_CATE_LANG,
              {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_LANGCATE_LAYOUT_LIST),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_FONT_BY_LAYOUT), VKT_CMD_CODE(VKT_CMD_LANGCATE_ROW_BY_LAYOUT),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_REF_OBJ_NAME), VKT_CMD_CODE(VKT_CMD_LANGCATE_SUPPORT_ISO639),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_SAVE_ALL), VKT_CMD_CODE(VKT_CMD_LANGCATE_STR_PARAM_COMMON),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_STR_PARAM_NT), VKT_CMD_CODE(VKT_CMD_LANGCATE_LANG_COMMON),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_REF_LANG), VKT_CMD_CODE(VKT_CMD_LANGCATE_COMMON_BY_REF_ID),
               VKT_CMD_CODE(VKT_CMD_LANGCATE_NT_BY_REF_ID), VKT_CMD_CODE(VKT_CMD_LANGCATE_NODE_INFO)});
  addReads(rows, C, VKT_CATE_LANG, {VKT_CMD_CODE(VKT_CMD_LANGCATE_BUILD_ALL)}, true);
  // The reads whose records carry arrays the receiver frees.
  for (const bool nt : {false, true})
    rows.push_back({C, VKT_CMD_CODE(nt ? VKT_CMD_LANGCATE_LABEL_NT_ALL : VKT_CMD_LANGCATE_LABEL_COMMON_ALL),
                    "ReadLabels", Always(Outcome::kUnchanged), [nt](CXResBase* root, const Target& target) {
                      std::vector<_VKT_LANG_LABELINFO> labels;
                      // The status is held in a variable so that the list can be freed before
                      // returning, whether the read succeeded or not.
                      const VKT_RESULT answer =
                          (nt ? LangCate_getLabelNTAll : LangCate_getLabelCommonAll)(root, target.category, labels);
                      LangCate_freeLabelList(labels);
                      return answer;
                    }});
  for (const bool nt : {false, true})
    rows.push_back({C, VKT_CMD_CODE(nt ? VKT_CMD_LANGCATE_LABEL_NT : VKT_CMD_LANGCATE_LABEL_COMMON), "ReadLabel",
                    Always(Outcome::kUnchanged), [nt](CXResBase* root, const Target& target) {
                      // Starts out zeroed because it is freed below even when the read fails, and
                      // the free must then not meet indeterminate pointers.
                      _VKT_LANG_LABELINFO label{};
                      const VKT_RESULT answer = (nt ? LangCate_getLabelNT : LangCate_getLabelCommon)(
                          root, target.category, kBaseLabel, label);
                      LangCate_freeLabel(label);
                      return answer;
                    }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_LAYOUT_RECORDS), "ReadLayouts", Always(Outcome::kUnchanged),
                  [](CXResBase* root, const Target& target) {
                    std::deque<_VKT_LANGLAYOUT_RECORD> layouts;
                    const VKT_RESULT answer = LangCate_getLayoutRecords(root, target.category, layouts);
                    LangCate_freeLayoutRecords(layouts);
                    return answer;
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_RELOAD_ITEM), "ReloadTable", Always(Outcome::kUnchanged),
                  [](CXResBase* root, const Target& target) { return LangCate_reloadItem(root, target.item); }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_EXPORT_CSV), "ExportCsv", Always(Outcome::kUnchanged),
                  [](CXResBase* root, const Target& target) {
                    // Beside the copy: an export writes no file of the solution.
                    const std::wstring file = target.folder + L"/../export.csv";
                    // Part 1 of the category path is the group: for \Solution\Gold\Common\lang the
                    // prefix is "Gold,Common,", the same two leading columns, Theme and AP, that
                    // the import rows below use.
                    const std::wstring prefix = CXResBase::GetPathPart(target.category, 1) + L",Common,";
                    return LangCate_exportCSV(root, target.category, {prefix, L"ENGLISH", file});
                  }});

  // ----- label change lists
  const List common = List::kCommon;
  rows.push_back(syncRow(
      common, "AddCustomerLabel", Always(Outcome::kWritten),
      [] { return customerLabel(L"TXT_CUSTOMER_NEW", kBaseLabel); },
      [](CXResBase* root, const Target& target) {
        // The label has to show up in two places: in the category's list with its description, and
        // in the ENGLISH table, where looking it up by id must succeed. No text is expected there,
        // since the change list sets none.
        const std::optional<CVKTLangLabel> label = labelOf(root, target.category, L"TXT_CUSTOMER_NEW");
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->deltaDescription, L"A customer label");
        std::wstring base, delta;
        EXPECT_EQ(LangItem_getStringByID(root, target.item, L"TXT_CUSTOMER_NEW", base, delta), VKT_SUCCESS);
      }));
  // Without its description no file would keep it.
  rows.push_back(syncRow(common, "AddCustomerLabelWithoutDescription", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_ADD_AFTER, kBaseLabel, L"TXT_CUSTOMER_NEW", Side::Delta); }));
  // The description is sent along on purpose. An add without one is refused anyway, so leaving it
  // out would hide whether the base side alone is enough for a refusal.
  rows.push_back(syncRow(common, "AddBaseLabel", Always(Outcome::kRefused), [] {
    Changes list = one(VKT_LANG_ACT_ADD_AFTER, kBaseLabel, L"TXT_BASE_NEW", Side::Base);
    add(list, VKT_LANG_ACT_DESCRIPTION, L"TXT_BASE_NEW", L"A base label", Side::Base);
    return list;
  }));
  rows.push_back(syncRow(
      common, "DescribeBaseLabel", Always(Outcome::kWritten),
      [] { return one(VKT_LANG_ACT_DESCRIPTION, kBaseLabel, L"Customer words", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        // A label that is not found is replaced by a default one with an empty description. The
        // comparison then fails with a readable message instead of dereferencing an empty
        // optional.
        EXPECT_EQ(labelOf(root, target.category, kBaseLabel).value_or(CVKTLangLabel{}).deltaDescription,
                  L"Customer words");
      }));
  // The same action on the same label as DescribeBaseLabel, with only the side changed to Base: a
  // customer project may describe the label in its own file but not in that of the base project.
  rows.push_back(syncRow(common, "DescribeBaseLabelOnItsBase", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_DESCRIPTION, kBaseLabel, L"Base words", Side::Base); }));
  rows.push_back(syncRow(
      common, "OptionOfBaseLabel", Always(Outcome::kWritten),
      [] { return one(VKT_LANG_ACT_ADD_OPTION, kBaseLabel, L"CUSTOMER_OPTION", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        // Compares the whole vector, so an option stored twice or a stray second one fails as
        // surely as a missing one.
        EXPECT_EQ(labelOf(root, target.category, kBaseLabel).value_or(CVKTLangLabel{}).deltaOptions,
                  std::vector<std::wstring>{L"CUSTOMER_OPTION"});
      }));
  rows.push_back(syncRow(
      common, "DisableBaseLabel", Always(Outcome::kWritten),
      [] { return one(VKT_LANG_ACT_DISABLE, kBaseLabel, L"", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        EXPECT_TRUE(labelOf(root, target.category, kBaseLabel).value_or(CVKTLangLabel{}).disabled);
      }));
  // A label with customize data is not switched off: nothing would keep it so.
  rows.push_back(syncRow(common, "DisableOwnLabel", &OwnLabelRefused,
                         [] { return one(VKT_LANG_ACT_DISABLE, kOwnLabel, L"", Side::Delta); }));
  rows.push_back(syncRow(
      common, "RemoveOwnLabel", &OwnLabelWritten, [] { return one(VKT_LANG_ACT_REMOVE, kOwnLabel, L"", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        EXPECT_FALSE(labelOf(root, target.category, kOwnLabel).has_value());
      }));
  // Sent on the customize side, so the refusal rests on the label belonging to the base project
  // and not on the side of the entry. RenameBaseLabel and ParameterOfBaseLabel are built the same
  // way.
  rows.push_back(syncRow(common, "RemoveBaseLabel", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_REMOVE, kBaseLabel, L"", Side::Delta); }));
  rows.push_back(syncRow(
      common, "RenameOwnLabel", &OwnLabelWritten,
      [] { return one(VKT_LANG_ACT_RENAME, kOwnLabel, L"TXT_CUSTOMER_RENAMED", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        // Both halves matter: a rename that only added the new name would leave the old label
        // behind, and one that only dropped the old name would lose the label.
        EXPECT_FALSE(labelOf(root, target.category, kOwnLabel).has_value());
        EXPECT_TRUE(labelOf(root, target.category, L"TXT_CUSTOMER_RENAMED").has_value());
      }));
  rows.push_back(syncRow(common, "RenameBaseLabel", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_RENAME, kBaseLabel, L"TXT_DEMO_RENAMED", Side::Delta); }));
  rows.push_back(syncRow(
      common, "ParameterOfOwnLabel", &OwnLabelWritten,
      [] { return one(VKT_LANG_ACT_ADD_PARAM, kOwnLabel, L"%d", Side::Delta); },
      [](CXResBase* root, const Target& target) {
        std::vector<std::wstring> params;
        EXPECT_EQ(LangCate_getStrParamCommon(root, target.category, kOwnLabel, params), VKT_SUCCESS);
        EXPECT_EQ(params, std::vector<std::wstring>{L"%d"});
      }));
  rows.push_back(syncRow(common, "ParameterOfBaseLabel", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_ADD_PARAM, kBaseLabel, L"%d", Side::Delta); }));
  // Here a text is sent to the category instead of to one table. The check reads it back from
  // ENGLISH as a sample of the tables that it reaches.
  rows.push_back(syncRow(
      common, "TablesCustomizeText", Always(Outcome::kWritten),
      [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"All tables"), Side::Delta); },
      englishReads(L"All tables")));
  // A customize file holds no empty string: the base text would be back.
  rows.push_back(syncRow(common, "TablesEmptyTextOverBase", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, kLangEmptyText, Side::Delta); }));
  rows.push_back(syncRow(common, "TablesBaseText", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"Base"), Side::Base); }));
  const List nt = List::kNT;
  // The empty neighbour makes customerLabel use ADD_BEFORE with an empty id, so no NT label has to
  // exist beforehand. The check passes true to labelOf to read the NT list, because the common
  // list would not show the label.
  rows.push_back(syncRow(
      nt, "AddCustomerNTLabel", Always(Outcome::kWritten), [] { return customerLabel(L"TXT_CUSTOMER_NT", L""); },
      [](CXResBase* root, const Target& target) {
        EXPECT_TRUE(labelOf(root, target.category, L"TXT_CUSTOMER_NT", true).has_value());
      }));
  rows.push_back(syncRow(nt, "AddBaseNTLabel", Always(Outcome::kRefused), [] {
    Changes list = one(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_BASE_NT", Side::Base);
    add(list, VKT_LANG_ACT_DESCRIPTION, L"TXT_BASE_NT", L"A base label", Side::Base);
    return list;
  }));

  // ----- layouts
  const List layout = List::kLayout;
  rows.push_back(syncRow(
      layout, "AddCustomerLayout", Always(Outcome::kWritten),
      [] {
        // The layout is created first and the row added to it second. Both entries are on the
        // customize side, so the check expects gold_font and exactly one customize row.
        Changes list = one(VKT_LANG_ACT_LAYOUT_SET, L"GOLD", L"gold_font", Side::Delta);
        add(list, VKT_LANG_ACT_ROW_ADD, L"GOLD", L"100", Side::Delta);
        return list;
      },
      [](CXResBase* root, const Target& target) {
        const std::optional<LayoutRead> layout = layoutOf(root, target.category, L"GOLD");
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->deltaFont, L"gold_font");
        EXPECT_EQ(layout->deltaRows, 1u);
      }));
  rows.push_back(syncRow(layout, "AddBaseLayout", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_LAYOUT_SET, L"NEWBASE", L"base_font", Side::Base); }));
  rows.push_back(syncRow(
      layout, "CustomizeBaseLayout", Always(Outcome::kWritten),
      [] {
        // The font entry has to be in the list with the row: the same row sent alone is refused
        // below. MAIN keeps its base row 120 and gains the customize row 90, so the customize
        // count is 1 and not 2.
        Changes list = one(VKT_LANG_ACT_LAYOUT_FONT, kBaseLayout, L"gold_font", Side::Delta);
        add(list, VKT_LANG_ACT_ROW_ADD, kBaseLayout, L"90", Side::Delta);
        return list;
      },
      [](CXResBase* root, const Target& target) {
        const std::optional<LayoutRead> layout = layoutOf(root, target.category, kBaseLayout);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->deltaFont, L"gold_font");
        EXPECT_EQ(layout->deltaRows, 1u);
      }));
  // The customize file keeps a layout's customize rows only with its
  // customize font.
  rows.push_back(syncRow(layout, "CustomizeRowsWithoutFont", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_ROW_ADD, kBaseLayout, L"90", Side::Delta); }));
  rows.push_back(syncRow(layout, "BaseLayoutFont", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_LAYOUT_FONT, kBaseLayout, L"other_font", Side::Base); }));
  // The layout's name comes from the base project, so even a rename sent on the customize side is
  // refused.
  rows.push_back(syncRow(layout, "RenameBaseLayout", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_LAYOUT_RENAME, kBaseLayout, L"RENAMED", Side::Delta); }));

  // ----- what only the base project's file holds
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_LAYOUT_FONTS), "ReplaceLayouts", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    // This call takes a complete list of names and fonts and has no argument for a
                    // side, so unlike the change lists above it cannot be aimed at the customize
                    // file. The row replacement below is the same.
                    return LangCate_setLayoutNameFontList(root, target.category, {L"ONLY"}, {L"font"});
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_ROWS), "ReplaceRows", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    return LangCate_setRowByLayoutName(root, target.category, kBaseLayout, {L"80"});
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_NEW_ITEM_COMMON), "NewTable", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    return LangCate_newItemCommon(root, target.category, L"FRENCH", L"French");
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_NEW_ITEM_NT), "NewNTTable", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) { return LangCate_newItemNT(root, target.category); }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_SET_REF_LANG), "ChooseReference", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    return LangCate_setRefLang(root, target.category + L"\\CHINESE");
                  }});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_MOVE_ITEM), "MoveTable", Always(Outcome::kRefused),
                  [](CXResBase* root, const Target& target) {
                    // The call answers with a bool, while a row needs a result code, so false is
                    // mapped to a failure that can be recognised as a refusal. The table deletes
                    // below do the same.
                    return LangCate_moveItem(root, target.category, target.item, L"") ? VKT_SUCCESS
                                                                                      : VKT_ERR_UNSUCCESSFUL;
                  }});
  for (const bool common : {true, false})
    rows.push_back({C, VKT_CMD_CODE(common ? VKT_CMD_LANGCATE_DELETE_ITEM_COMMON : VKT_CMD_LANGCATE_DELETE_ITEM),
                    "DeleteTable", &TableDeleted,
                    [common](CXResBase* root, const Target& target) {
                      // Two commands delete a table, and both must behave alike: same expectation,
                      // same check after the reopen.
                      return (common ? LangCate_deleteItemCommon : LangCate_deleteItem)(root, target.item)
                                 ? VKT_SUCCESS
                                 : VKT_ERR_UNSUCCESSFUL;
                    },
                    &tableCustomizesNothing});
  rows.push_back({C, VKT_CMD_CODE(VKT_CMD_LANGCATE_IMPORT_CSV), "ImportCsv", Always(Outcome::kWritten),
                  [](CXResBase* root, const Target& target) {
                    const std::wstring group = CXResBase::GetPathPart(target.category, 1);
                    // The import takes its lines from globals, not from an argument. The first
                    // line names the columns, and the second must carry the group and Common to
                    // match this category; for Gold it is "Gold,Common,TXT_DEMO_TITLE,Imported".
                    g_ImportCSVLines = {L"Theme,AP,ID,ENGLISH", group + L",Common," + kBaseLabel + L",Imported"};
                    g_ImportMatchThemeAP = true;
                    const VKT_RESULT answer = LangCate_importCSV(root, target.category);
                    // The lines and the missing ids are global too, so they are cleared before
                    // returning; otherwise they would still be there for whatever runs next in
                    // this process.
                    g_ImportCSVLines.clear();
                    g_ImportMissingIDs.clear();
                    return answer;
                  },
                  englishReads(L"Imported")});
}

// The same questions asked of a single table. The texts are sent both through the direct set
// command and through a change list, since these are separate commands and each has to keep the
// rules by itself.
void addItemRows(std::vector<Row>& rows) {
  const std::uint32_t I = VKT_LEVEL_ITEM;
  const List sync = List::kTable;
  addReads(rows, I, VKT_CATE_LANG,
              {VKT_OP_CHILD_INFO, VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_STRING), VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_TYPE),
               VKT_CMD_CODE(VKT_CMD_LANGITEM_SAVE), VKT_CMD_CODE(VKT_CMD_LANGITEM_FILE_PATH),
               VKT_CMD_CODE(VKT_CMD_LANGITEM_HAS_DELTA), VKT_CMD_CODE(VKT_CMD_LANGITEM_NODE_INFO),
               VKT_CMD_CODE(VKT_CMD_LANGITEM_GET_CODE)});
  const std::uint32_t set = VKT_CMD_CODE(VKT_CMD_LANGITEM_SET_STRING);
  // This row and the next share one operation code and differ only in the text: a real text is
  // written, while an empty string over a base text is refused.
  rows.push_back({I, set, "SetCustomizeText", Always(Outcome::kWritten),
                  [](CXResBase* root, const Target& target) {
                    return LangItem_setStringByLabel(root, target.item, kBaseLabel, encoded(L"Set"));
                  },
                  englishReads(L"Set")});
  rows.push_back({I, set, "SetEmptyTextOverBase", Always(Outcome::kRefused), [](CXResBase* root, const Target& target) {
                    return LangItem_setStringByLabel(root, target.item, kBaseLabel, kLangEmptyText);
                  }});
  rows.push_back(syncRow(
      sync, "SyncCustomizeText", Always(Outcome::kWritten),
      [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"Synced"), Side::Delta); },
      englishReads(L"Synced")));
  rows.push_back(syncRow(sync, "SyncBaseText", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"Base"), Side::Base); }));
  rows.push_back(syncRow(sync, "SyncEmptyTextOverBase", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, kLangEmptyText, Side::Delta); }));
  // An empty text takes the customer's text back: the base text shows.
  rows.push_back(syncRow(
      sync, "SyncTakeBackCustomizeText",
      [](State state) {
        // Only these two states have a customize text to take back, the "Customer title" set by
        // customizeStrings. After the table delete, or where the category is taken from the base,
        // there is none, so the entry changes nothing.
        return state == State::kOwn || state == State::kMadeByAddAP ? Outcome::kWritten : Outcome::kUnchanged;
      },
      [] { return one(VKT_LANG_ACT_SET_STRING, kBaseLabel, L"", Side::Delta); },
      [](CXResBase* root, const Target& target) { EXPECT_EQ(customizeString(root, target.item, kBaseLabel), L""); }));
  rows.push_back(syncRow(sync, "SyncRemoveBaseLabel", Always(Outcome::kRefused),
                         [] { return one(VKT_LANG_ACT_REMOVE, kBaseLabel, L"", Side::Delta); }));
  rows.push_back({I, VKT_CMD_CODE(VKT_CMD_LANGITEM_IMPORT), "ImportTableFile", Always(Outcome::kWritten),
                  [](CXResBase* root, const Target& target) {
                    // default's ENGLISH with another text, beside the copy.
                    std::string text;
                    // The imported file is built from default's own table, so it is complete and
                    // well formed and differs from the base in one text. That one difference is
                    // what must arrive as the customer's text.
                    EXPECT_TRUE(plat::readFile(target.folder + L"/default/Common/project/lang/ENGLISH.xml", text));
                    const std::string title = plat::toUtf8(encoded(L"Title"));
                    const std::size_t at = text.find(title);
                    EXPECT_NE(at, std::string::npos);
                    // The replacement is skipped when the title was not found, because replace
                    // throws for a position past the end. The EXPECT above has already reported
                    // the failure by then.
                    if (at != std::string::npos) text.replace(at, title.size(), plat::toUtf8(encoded(L"Imported")));
                    const std::wstring file = target.folder + L"/../ENGLISH.xml";
                    EXPECT_TRUE(plat::writeFileAtomic(file, text));
                    return LangItem_import(root, target.item, file);
                  },
                  englishReads(L"Imported")});
}

Kind langKind() {
  Kind kind{"lang", L"lang", L"ENGLISH"};
  kind.prepare = &prepare;
  kind.saveItem = [](CXResBase* root, const Target& target) { return LangItem_save(root, target.item); };
  kind.saveCategory = [](CXResBase* root, const Target& target) { return LangCate_saveAll(root, target.category); };
  addBaseRows(kind.rows, VKT_LEVEL_CATEGORY);
  addBaseRows(kind.rows, VKT_LEVEL_ITEM);
  addCategoryRows(kind.rows);
  addItemRows(kind.rows);
  return kind;
}

// ----- the walk -----------------------------------------------------------------------------------

class CustomerGateLang : public Walk, public ::testing::WithParamInterface<State> {};

// One list of rows serves each state, because a row carries its expected outcome as a function of
// the state and not as a fixed value.
TEST_P(CustomerGateLang, EveryCommandLandsInTheCustomersFilesOrIsRefused) { walk(langKind(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(State, CustomerGateLang, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<State>& info) { return StateName(info.param); });

// ----- a table's customize file that did not load ------------------------------------------------

// Gold's customize file of ENGLISH, in a way that keeps it from loading.
struct Unread {
  const char* name;
  // Called while the solution is closed, so it works on the files alone and the next open is the
  // first to see the damage.
  void (*apply)(Walk& walk);
  bool endsCategory;  // the customize load of the category ends there: no change of it is taken
};

const wchar_t* kGoldEnglishFile = L"Gold/Common/project/lang/ENGLISH.xml";

// Cut in half: the open ends the customize load of Gold's string category there.
void cutInHalf(Walk& walk) {
  // Keeps the first half of the bytes: of a 600-byte file, 300 remain. The root element is then
  // never closed, so the file is no longer well-formed XML.
  std::string text;
  ASSERT_TRUE(plat::readFile(walk.at(kGoldEnglishFile), text));
  ASSERT_TRUE(plat::writeFileAtomic(walk.at(kGoldEnglishFile), text.substr(0, text.size() / 2)));
}
// A link to default's ENGLISH: the open takes it for no customize file of
// Gold's own and keeps its line; ENGLISH shows default's table.
void linkToBase(Walk& walk) {
  // The file has to go first, since a symlink cannot be created where something already exists.
  // The error_code overload then reports a failure through the ASSERT below and not as an
  // exception.
  ASSERT_TRUE(plat::removeFile(walk.at(kGoldEnglishFile)));
  std::error_code error;
  std::filesystem::create_symlink(plat::narrowPath(walk.at(L"default/Common/project/lang/ENGLISH.xml")),
                                  plat::narrowPath(walk.at(kGoldEnglishFile)), error);
  ASSERT_FALSE(error) << error.message();
}

// A change of Gold's string category or of one of its tables.
struct Change {
  const char* name;
  bool reachesEnglish;  // refused while ENGLISH's customize file did not load
  // A plain function pointer, so the lambdas in the table cannot capture. Paths, labels and texts
  // must come from constants or be built inside the call.
  VKT_RESULT (*send)(CXResBase* root);
};

const wchar_t* kGoldLang = L"\\Solution\\Gold\\Common\\lang";
const wchar_t* kGoldEnglish = L"\\Solution\\Gold\\Common\\lang\\ENGLISH";
const wchar_t* kGoldChinese = L"\\Solution\\Gold\\Common\\lang\\CHINESE";

// The first five changes reach ENGLISH, either directly or through the category, whose lists and
// imports touch its tables. The last goes to CHINESE alone and shows whether damage to one table
// also blocks its neighbour.
const Change kChanges[] = {
    {"EnglishText", true,
     [](CXResBase* root) { return LangItem_setStringByLabel(root, kGoldEnglish, kBaseLabel, encoded(L"Gold")); }},
    {"EnglishSync", true,
     [](CXResBase* root) {
       return LangItem_syncLangItem(root, kGoldEnglish,
                                    one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"Gold"), Side::Delta));
     }},
    {"CustomerLabel", true,
     [](CXResBase* root) { return LangCate_syncLangCommonAll(root, kGoldLang, customerLabel(L"TXT_GOLD_NEW", L"")); }},
    {"TablesText", true,
     [](CXResBase* root) {
       return LangCate_syncLangCommonAll(root, kGoldLang,
                                         one(VKT_LANG_ACT_SET_STRING, kBaseLabel, encoded(L"Gold"), Side::Delta));
     }},
    {"ImportCsv", true,
     [](CXResBase* root) {
       // The row has a column for both tables. Because ENGLISH cannot take its text, the whole
       // import must be refused, and CHINESE must not receive its half either.
       g_ImportCSVLines = {L"Theme,AP,ID,ENGLISH,CHINESE", std::wstring(L"Gold,Common,") + kBaseLabel + L",Gold,Gold"};
       g_ImportMatchThemeAP = true;
       const VKT_RESULT answer = LangCate_importCSV(root, kGoldLang);
       g_ImportCSVLines.clear();
       g_ImportMissingIDs.clear();
       return answer;
     }},
    {"ChineseText", false,
     [](CXResBase* root) { return LangItem_setStringByLabel(root, kGoldChinese, kBaseLabel, encoded(L"Gold")); }},
};

class CustomerLangUnread : public Walk, public ::testing::WithParamInterface<Unread> {};

// For each change: prepare Gold, damage ENGLISH's customize file while closed, reopen, send the
// change, run the saves, then compare the files with those from just before the change.
TEST_P(CustomerLangUnread, EveryChangeThatReachesTheTableIsRefusedNamingItsFile) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    // Each change gets a new copy of the solution, so neither the damage nor the saves of the
    // previous one can affect the result.
    freshCopy();
    reopen();
    ASSERT_EQ(prepare(*this, State::kOwn), L"Gold");
    // prepare leaves the solution open with the intact table in memory. It has to be closed before
    // the file is damaged, so that the reopen below has to read the damaged one.
    Solution_close(&solution);
    GetParam().apply(*this);
    {
      // The collector lives only for this block. Messages from the open stay out of the later
      // list, which must hold exactly one error for a refused change.
      vkt_test::UiMessages messages;
      reopen();
      const bool named = std::any_of(messages.entries.begin(), messages.entries.end(), [](const auto& entry) {
        return entry.text.find(L"ENGLISH") != std::wstring::npos;
      });
      EXPECT_TRUE(named) << "the open names the table";
    }
    // Taken after the open, so anything the open itself wrote is not counted as an effect of the
    // change.
    const auto before = files();
    std::vector<std::wstring> errors;
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    {
      vkt_test::UiMessages messages;
      answer = change.send(rootNode());
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
    }
    // The saves the editors and Save Solution make.
    for (const wchar_t* table : {kGoldEnglish, kGoldChinese}) {
      // A table may be absent from the tree after the damage, in which case there is nothing to
      // save. The saves as a whole matter after a refusal too: a change that was refused but left
      // behind in memory would reach the files here and show up in the comparison.
      if (rootNode()->FindNode(table) != nullptr) {
        EXPECT_FALSE(VKT_FAILED(LangItem_save(rootNode(), table)));
      }
    }
    EXPECT_FALSE(VKT_FAILED(LangCate_saveAll(rootNode(), kGoldLang)));
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    // With the file cut in half the category's load ends, so all six changes are refused. With the
    // link only the five that reach ENGLISH are, and ChineseText goes on to the checks below.
    if (change.reachesEnglish || GetParam().endsCategory) {
      EXPECT_TRUE(VKT_FAILED(answer));
      // An ASSERT because errors[0] is read next. It also holds the refusal to one message, so a
      // change that touches several tables must not report once for each.
      ASSERT_EQ(errors.size(), 1u);
      // The message shows the path with the platform's separators, whereas the constant is written
      // with forward slashes, so the path is converted before the search.
      EXPECT_NE(errors[0].find(plat::toNativeSeparators(at(kGoldEnglishFile))), std::wstring::npos)
          << plat::toUtf8(errors[0]);
      EXPECT_NE(errors[0].find(L"Nothing was changed"), std::wstring::npos);
      EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
      continue;
    }
    // Another table's change lands in its own customize file.
    EXPECT_EQ(answer, VKT_SUCCESS);
    EXPECT_EQ(errors, std::vector<std::wstring>{});
    // Exactly one file may differ. The category's customize file must stay as it was, and so must
    // ENGLISH's, despite the saves that ran over both.
    std::vector<std::string> changed = vkt_test::changedContents(before, files());
    EXPECT_EQ(changed, std::vector<std::string>{"Gold/Common/project/lang/CHINESE.xml"});
    // Reads the text back from disk after a new open, which proves that the change was stored and
    // that the unread ENGLISH does not keep CHINESE from loading.
    reopen();
    EXPECT_EQ(customizeString(rootNode(), kGoldChinese, kBaseLabel), encoded(L"Gold"));
  }
}

// The two kinds of damage differ in reach: the cut file ends the load of the whole category, while
// the link leaves the other tables usable. The flag in each entry selects which outcome the test
// expects for ChineseText.
INSTANTIATE_TEST_SUITE_P(Damage, CustomerLangUnread,
                         ::testing::Values(Unread{"CutInHalf", &cutInHalf, true},
                                           Unread{"LinkToBase", &linkToBase, false}),
                         [](const ::testing::TestParamInfo<Unread>& info) { return std::string(info.param.name); });

}  // namespace customer_gate_lang_test
