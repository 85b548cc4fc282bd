// Resource records: which side every operation reads and writes in each
// mode, files and their conditions, disabling, search, the media records and
// the theme group.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcommon/comm_text.h"
#include "model/core/xmediarecords.h"
#include "model/core/xresrecord.h"

namespace {

// A comma goes in once the text is no longer empty, so an empty list and a list holding one empty
// string look the same. Tests that need the difference check the returned count as well.
std::wstring join(const std::vector<std::wstring>& list) {
  std::wstring text;
  for (const auto& s : list) {
    if (!text.empty()) text += L",";
    text += s;
  }
  return text;
}

std::wstring flag(bool b) { return b ? L"1" : L"0"; }

// --- record states of the mode table ---------------------------------------------

// Base side: attributes file=b.bmp and only_base=ob, option BO, file b.bmp if BC.
void fillBase(CXResRecord& r) {
  // Each value names its origin: BO is a base option, BC a base file condition, DO and DC their
  // delta counterparts. An expected text thus shows at once which side was read. The attribute
  // only_base has no delta value on purpose, to exercise the fallback.
  r.SetAttribute(Side::Base, L"id", L"R1");
  r.SetAttribute(Side::Base, L"file", L"b.bmp");
  r.SetAttribute(Side::Base, L"only_base", L"ob");
  r.AddCompileOption(Side::Base, L"BO");
  r.AddFile(Side::Base, L"b.bmp", L"BC");
}
// Delta side: attribute file=d.bmp, option DO, file d.bmp if DC.
void fillDelta(CXResRecord& r) {
  // The delta side gets attributes, options and a file, but no id: the record's ID is kept on the
  // base side.
  r.SetAttribute(Side::Delta, L"file", L"d.bmp");
  r.AddCompileOption(Side::Delta, L"DO");
  r.AddFile(Side::Delta, L"d.bmp", L"DC");
}

const std::map<std::string, std::function<void(CXResRecord&)>>& states() {
  // Built on first use and shared by all cases. The entries fill a record handed in by the caller,
  // so no record state passes from one case to the next.
  static const std::map<std::string, std::function<void(CXResRecord&)>> table = {
      {"New", [](CXResRecord&) {}},
      {"Base", [](CXResRecord& r) { fillBase(r); }},
      {"Both",
       [](CXResRecord& r) {
         fillBase(r);
         fillDelta(r);
       }},
      {"DeltaOpts",
       [](CXResRecord& r) {
         // Options without attributes. HasDelta is true here, yet writes in the active mode still
         // go to the base side, since they look at the delta attributes. Reads of options in the
         // active mode already use the delta set.
         fillBase(r);
         r.AddCompileOption(Side::Delta, L"DO");
       }},
      {"DeltaAttrs",
       [](CXResRecord& r) {
         // The opposite of DeltaOpts: attributes without options. Active writes go to the delta
         // side, and an active read of the options finds none instead of falling back to BO.
         fillBase(r);
         r.SetAttribute(Side::Delta, L"file", L"d.bmp");
       }},
      {"Disabled",
       [](CXResRecord& r) {
         // Both sides are filled before the flag is set, because a disabled record refuses options
         // and files added in the active mode.
         fillBase(r);
         fillDelta(r);
         r.SetDisabled(true);
       }},
  };
  return table;
}

// Which sides hold something, looked at with the disabled flag lifted so the
// answer shows where a write really went.
std::wstring sidesOf(CXResRecord& r, const std::function<bool(CXResRecord&, Side)>& has) {
  // The flag is lifted while both sides are probed and put back before returning, so the operation
  // under test leaves the record as it found it. Otherwise a disabled record would hide its delta
  // side and a write that landed there would look lost.
  const bool disabled = r.IsDisabled();
  r.SetDisabled(false);
  std::wstring s;
  if (has(r, Side::Base)) s += L"B";
  if (has(r, Side::Delta)) s += L"D";
  r.SetDisabled(disabled);
  // The answer is B, D or BD, and a dash when neither side holds the item, which keeps a refused
  // write apart from an empty result.
  return s.empty() ? L"-" : s;
}
std::wstring attrSides(CXResRecord& r, const wchar_t* name) {
  // Looks at the raw attribute map of one side, since GetAttribute could answer from the other
  // side through its fallback.
  return sidesOf(r, [&](CXResRecord& x, Side side) { return x.GetAttributes(side).count(name) != 0; });
}
std::wstring optionSides(CXResRecord& r, const wchar_t* option) {
  return sidesOf(r, [&](CXResRecord& x, Side side) { return x.HasCompileOption(side, option); });
}
std::wstring fileSides(CXResRecord& r, const wchar_t* file) {
  // Goes through GetFileList, as files are kept in an ordered list. A file counts as present
  // whatever its condition is.
  return sidesOf(r, [&](CXResRecord& x, Side side) {
    std::vector<std::wstring> list;
    x.GetFileList(side, list);
    return std::find(list.begin(), list.end(), file) != list.end();
  });
}

std::wstring getAttr(CXResRecord& r, Side mode, const wchar_t* name, bool fallback) {
  // The old content shows whether a failed read clears the output: the table expects 0: and not
  // 0:stale.
  std::wstring value = L"stale";
  // Found and empty are separate facts. For the record Both, only_base in delta mode without
  // fallback gives 1: with an empty value; with fallback on, it gives 1:ob from the base side.
  const bool found = r.GetAttribute(mode, name, value, fallback);
  return flag(found) + L":" + value;
}

// Each operation answers a short text: its result and, for writes, where the
// change landed.
const std::map<std::string, std::function<std::wstring(CXResRecord&, Side)>>& operations() {
  // The keys are the names used in the op column of the case table. An operation takes the record
  // and the mode, and one that has no use for the mode, such as has, ignores it.
  static const std::map<std::string, std::function<std::wstring(CXResRecord&, Side)>> table = {
      {"has", [](CXResRecord& r, Side) { return flag(r.HasBase()) + flag(r.HasDelta()); }},
      {"get_id", [](CXResRecord& r, Side m) { return getAttr(r, m, L"id", false); }},
      {"get_file", [](CXResRecord& r, Side m) { return getAttr(r, m, L"file", true); }},
      {"get_ob_nofb", [](CXResRecord& r, Side m) { return getAttr(r, m, L"only_base", false); }},
      {"get_ob_fb", [](CXResRecord& r, Side m) { return getAttr(r, m, L"only_base", true); }},
      {"get_missing_nofb", [](CXResRecord& r, Side m) { return getAttr(r, m, L"nothing", false); }},
      {"set",
       [](CXResRecord& r, Side m) {
         r.SetAttribute(m, L"x", L"v");
         return attrSides(r, L"x");
       }},
      {"remove_file",
       [](CXResRecord& r, Side m) {
         // The result tells which sides still hold the attribute after the removal. For the record
         // Both, base mode leaves D and delta mode leaves B, while Side::Both removes nothing and
         // gives BD.
         r.RemoveAttribute(m, L"file");
         return attrSides(r, L"file");
       }},
      {"add_opt",
       [](CXResRecord& r, Side m) {
         // Reports the return value and the landing place together, so an operation that claims
         // success without storing anything would show as 1:- and fail the row.
         const bool ok = r.AddCompileOption(m, L"N");
         return flag(ok) + L":" + optionSides(r, L"N");
       }},
      {"has_BO", [](CXResRecord& r, Side m) { return flag(r.HasCompileOption(m, L"BO")); }},
      {"has_DO", [](CXResRecord& r, Side m) { return flag(r.HasCompileOption(m, L"DO")); }},
      {"count", [](CXResRecord& r, Side m) { return std::to_wstring(r.GetCompileOptionCount(m)); }},
      {"list",
       [](CXResRecord& r, Side m) {
         // The preset entry must vanish: the list is replaced, not appended to. For Side::Both the
         // entries come back joined, as in (BO) && (DO), but a disabled record gives the plain BO.
         std::vector<std::wstring> list{L"stale"};
         const std::size_t n = r.GetCompileOptionList(m, list);
         EXPECT_EQ(n, list.size());
         return join(list);
       }},
      {"remove_opt",
       [](CXResRecord& r, Side m) {
         // Both options are removed under one mode, and the two halves of the answer show each
         // one's fate. Delta mode on the record Both gives B/-, and active mode touches neither,
         // giving B/D.
         r.RemoveCompileOption(m, L"BO");
         r.RemoveCompileOption(m, L"DO");
         return optionSides(r, L"BO") + L"/" + optionSides(r, L"DO");
       }},
      {"add_file",
       [](CXResRecord& r, Side m) {
         // The landing side follows the same rule as for options: in active mode a file goes to
         // the delta side only when that side has attributes, and Side::Both is refused.
         const bool ok = r.AddFile(m, L"n.bmp", L"NC");
         return flag(ok) + L":" + fileSides(r, L"n.bmp");
       }},
      {"files",
       [](CXResRecord& r, Side m) {
         std::vector<std::wstring> list{L"stale"};
         // Compares the returned count with the list for each state and mode that uses this
         // operation, also where the list has to come back empty.
         const std::size_t n = r.GetFileList(m, list);
         EXPECT_EQ(n, list.size());
         return join(list);
       }},
      {"cond_b",
       [](CXResRecord& r, Side m) {
         std::wstring c = L"stale";
         // For the record Both, b.bmp is found from delta mode too, because the lookup goes on to
         // the base side. The other way round there is no such step: d.bmp in base mode gives 0:
         // with the output cleared.
         const bool ok = r.GetFileCondition(m, L"b.bmp", c);
         return flag(ok) + L":" + c;
       }},
      {"cond_d",
       [](CXResRecord& r, Side m) {
         std::wstring c = L"stale";
         const bool ok = r.GetFileCondition(m, L"d.bmp", c);
         return flag(ok) + L":" + c;
       }},
      {"rename",
       [](CXResRecord& r, Side m) {
         // Whatever the mode, the answer shows the base list, since that is the one a rename may
         // alter. In delta, active and both mode the call returns true and b.bmp stays, so true
         // does not prove that a file was renamed.
         const bool ok = r.RenameFile(m, L"b.bmp", L"r.bmp");
         const bool disabled = r.IsDisabled();
         r.SetDisabled(false);
         std::vector<std::wstring> list;
         r.GetFileList(Side::Base, list);
         r.SetDisabled(disabled);
         return flag(ok) + L":" + join(list);
       }},
  };
  return table;
}

// One row of the table: a prepared record, an operation, the mode it runs in and the text it must
// answer. The two names are keys of states() and operations().
struct ModeCase {
  const char* state;
  const char* op;
  Side mode;
  // Compared as text, so the format must match the operation's own: 1:B means accepted and stored
  // on the base side, and 0:- means refused and stored nowhere.
  const wchar_t* expected;
};

// Lets the test framework print a failing row as state, operation and mode number instead of raw
// bytes. It has to stay in the namespace of ModeCase to be found.
std::ostream& operator<<(std::ostream& os, const ModeCase& c) {
  return os << c.state << "/" << c.op << "/mode" << SideNumber(c.mode);
}

class RecordModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RecordModeTest, OperationUsesTheSideOfItsMode) {
  const ModeCase& c = GetParam();
  CXResRecord record;
  // Each row starts from an empty record. The lookup with at() throws on an unknown name, so a
  // misspelled row fails rather than being skipped.
  states().at(c.state)(record);
  EXPECT_EQ(operations().at(c.op)(record, c.mode), c.expected);
}

// clang-format off
const ModeCase kModeCases[] = {
    // Side facts: files alone count for nothing, a disabled record has neither.
    {"New", "has", Side::Base, L"00"},
    {"Base", "has", Side::Base, L"10"},
    {"Both", "has", Side::Base, L"11"},
    {"DeltaOpts", "has", Side::Base, L"11"},
    {"Disabled", "has", Side::Base, L"00"},
    // "id" is the record's ID in every mode, also on a disabled record.
    {"New", "get_id", Side::Base, L"1:"},
    {"New", "get_id", Side::Active, L"1:"},
    {"Disabled", "get_id", Side::Both, L"1:R1"},
    // GetAttribute.
    {"New", "get_file", Side::Active, L"0:"},
    {"Base", "get_file", Side::Base, L"1:b.bmp"},
    {"Base", "get_file", Side::Delta, L"1:b.bmp"},
    {"Both", "get_file", Side::Base, L"1:b.bmp"},
    {"Both", "get_file", Side::Delta, L"1:d.bmp"},
    {"Both", "get_file", Side::Active, L"1:d.bmp"},
    {"Both", "get_file", Side::Both, L"0:"},
    {"Both", "get_ob_nofb", Side::Delta, L"1:"},
    {"Both", "get_ob_fb", Side::Delta, L"1:ob"},
    {"Both", "get_ob_nofb", Side::Active, L"1:ob"},
    {"New", "get_missing_nofb", Side::Delta, L"1:"},
    {"Disabled", "get_file", Side::Delta, L"1:b.bmp"},
    {"Disabled", "get_file", Side::Active, L"1:b.bmp"},
    {"Disabled", "get_file", Side::Both, L"1:b.bmp"},
    // SetAttribute / RemoveAttribute: mode 3 writes the delta side only when
    // it has attributes.
    {"Base", "set", Side::Base, L"B"},
    {"Base", "set", Side::Delta, L"D"},
    {"Base", "set", Side::Active, L"B"},
    {"DeltaOpts", "set", Side::Active, L"B"},
    {"Both", "set", Side::Active, L"D"},
    {"Base", "set", Side::Both, L"-"},
    {"Disabled", "set", Side::Active, L"D"},
    {"Both", "remove_file", Side::Base, L"D"},
    {"Both", "remove_file", Side::Delta, L"B"},
    {"Both", "remove_file", Side::Active, L"B"},
    {"DeltaOpts", "remove_file", Side::Active, L"-"},
    {"Both", "remove_file", Side::Both, L"BD"},
    // AddCompileOption.
    {"Base", "add_opt", Side::Base, L"1:B"},
    {"Base", "add_opt", Side::Delta, L"1:D"},
    {"Base", "add_opt", Side::Active, L"1:B"},
    {"DeltaOpts", "add_opt", Side::Active, L"1:B"},
    {"DeltaAttrs", "add_opt", Side::Active, L"1:D"},
    {"Base", "add_opt", Side::Both, L"0:-"},
    {"Disabled", "add_opt", Side::Active, L"0:-"},
    {"Disabled", "add_opt", Side::Base, L"1:B"},
    {"Disabled", "add_opt", Side::Delta, L"1:D"},
    // HasCompileOption: mode 3 looks only at the delta set once HasDelta.
    {"Base", "has_BO", Side::Active, L"1"},
    {"Both", "has_BO", Side::Base, L"1"},
    {"Both", "has_BO", Side::Delta, L"0"},
    {"Both", "has_BO", Side::Active, L"0"},
    {"Both", "has_DO", Side::Active, L"1"},
    {"Both", "has_BO", Side::Both, L"0"},
    {"DeltaOpts", "has_DO", Side::Active, L"1"},
    {"DeltaOpts", "has_BO", Side::Active, L"0"},
    {"Disabled", "has_BO", Side::Base, L"1"},
    {"Disabled", "has_BO", Side::Active, L"0"},
    {"Disabled", "has_BO", Side::Both, L"0"},
    // GetCompileOptionCount.
    {"New", "count", Side::Both, L"0"},
    {"Base", "count", Side::Active, L"1"},
    {"Both", "count", Side::Base, L"1"},
    {"Both", "count", Side::Active, L"1"},
    {"Both", "count", Side::Both, L"2"},
    {"DeltaAttrs", "count", Side::Active, L"0"},
    {"Disabled", "count", Side::Base, L"1"},
    {"Disabled", "count", Side::Delta, L"0"},
    {"Disabled", "count", Side::Active, L"0"},
    {"Disabled", "count", Side::Both, L"1"},
    // GetCompileOptionList.
    {"New", "list", Side::Both, L""},
    {"Both", "list", Side::Base, L"BO"},
    {"Both", "list", Side::Delta, L"DO"},
    {"Both", "list", Side::Active, L"DO"},
    {"Both", "list", Side::Both, L"(BO) && (DO)"},
    {"Base", "list", Side::Both, L"(BO)"},
    {"DeltaAttrs", "list", Side::Active, L""},
    {"DeltaAttrs", "list", Side::Both, L"(BO)"},
    {"DeltaOpts", "list", Side::Both, L"(BO) && (DO)"},
    {"Disabled", "list", Side::Delta, L""},
    {"Disabled", "list", Side::Both, L"BO"},
    // RemoveCompileOption: modes 1 and 2 only.
    {"Both", "remove_opt", Side::Base, L"-/D"},
    {"Both", "remove_opt", Side::Delta, L"B/-"},
    {"Both", "remove_opt", Side::Active, L"B/D"},
    {"Disabled", "remove_opt", Side::Base, L"-/D"},
    // AddFile.
    {"Base", "add_file", Side::Base, L"1:B"},
    {"Base", "add_file", Side::Delta, L"1:D"},
    {"Base", "add_file", Side::Active, L"1:B"},
    {"DeltaOpts", "add_file", Side::Active, L"1:B"},
    {"DeltaAttrs", "add_file", Side::Active, L"1:D"},
    {"Base", "add_file", Side::Both, L"0:-"},
    {"Disabled", "add_file", Side::Active, L"0:-"},
    {"Disabled", "add_file", Side::Delta, L"1:D"},
    // GetFileList: mode 3 takes the delta order when the delta side has
    // attributes or files.
    {"Base", "files", Side::Base, L"b.bmp"},
    {"Base", "files", Side::Delta, L""},
    {"Base", "files", Side::Active, L"b.bmp"},
    {"Base", "files", Side::Both, L""},
    {"Both", "files", Side::Active, L"d.bmp"},
    {"DeltaAttrs", "files", Side::Active, L""},
    {"DeltaOpts", "files", Side::Active, L"b.bmp"},
    {"Disabled", "files", Side::Base, L"b.bmp"},
    {"Disabled", "files", Side::Delta, L""},
    {"Disabled", "files", Side::Active, L""},
    {"Disabled", "files", Side::Both, L"b.bmp"},
    // GetFileCondition: delta first, then base, for modes 2 and 3.
    {"Both", "cond_b", Side::Base, L"1:BC"},
    {"Both", "cond_b", Side::Delta, L"1:BC"},
    {"Both", "cond_d", Side::Base, L"0:"},
    {"Both", "cond_d", Side::Delta, L"1:DC"},
    {"Both", "cond_d", Side::Active, L"1:DC"},
    {"Disabled", "cond_d", Side::Active, L"1:DC"},
    // RenameFile: base side only; other modes answer true and change nothing.
    {"Base", "rename", Side::Base, L"1:r.bmp"},
    {"Base", "rename", Side::Delta, L"1:b.bmp"},
    {"Base", "rename", Side::Active, L"1:b.bmp"},
    {"Base", "rename", Side::Both, L"1:b.bmp"},
    {"Disabled", "rename", Side::Base, L"1:r.bmp"},
    {"New", "rename", Side::Base, L"0:"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ModeTable, RecordModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. The row index at the end keeps two rows apart even if
                           // they share state, operation and mode.
                           return std::string(info.param.state) + "_" + info.param.op + "_" +
                                  std::to_string(SideNumber(info.param.mode)) + "_" + std::to_string(info.index);
                         });

// --- joined conditions, files, delta handling ---------------------------------------

TEST(ResRecord, BothModeJoinsEachSideIntoOneCondition) {
  CXResRecord r;
  r.AddCompileOption(Side::Base, L"B");
  r.AddCompileOption(Side::Base, L"A");
  r.AddCompileOption(Side::Base, L"A");  // a present option stays once
  r.AddCompileOption(Side::Delta, L"C");
  std::vector<std::wstring> list;
  // The joined form is one entry however many options there are, while the count below still adds
  // up the sides: A and B on the base side plus C on the delta side make 3. Inside a side the
  // options are ordered, so A comes before B although it was added later.
  ASSERT_EQ(r.GetCompileOptionList(Side::Both, list), 1u);
  EXPECT_EQ(list[0], L"(A||B) && (C)");
  EXPECT_EQ(r.GetCompileOptionCount(Side::Both), 3u);
}

TEST(ResRecord, FilesKeepTheirOrderAndConditions) {
  CXResRecord r;
  // The list keeps order and duplicates, unlike the options. The condition, however, belongs to
  // the name, so the two a.bmp entries share one.
  EXPECT_TRUE(r.AddFile(Side::Base, L"a.bmp", L"X"));
  EXPECT_TRUE(r.AddFile(Side::Base, L"c.bmp", L"Y"));
  EXPECT_TRUE(r.AddFile(Side::Base, L"a.bmp", L"X"));
  std::vector<std::wstring> list;
  EXPECT_EQ(r.GetFileList(Side::Base, list), 3u);
  EXPECT_EQ(join(list), L"a.bmp,c.bmp,a.bmp");

  // The first a.bmp is renamed in place; the condition of the new name is empty.
  EXPECT_TRUE(r.RenameFile(Side::Base, L"a.bmp", L"b.bmp"));
  r.GetFileList(Side::Base, list);
  EXPECT_EQ(join(list), L"b.bmp,c.bmp,a.bmp");
  std::wstring cond = L"stale";
  // The renamed file is known but has no condition, hence true with an empty text. The remaining
  // a.bmp is still in the list, yet its condition went with the rename, so the lookup below fails
  // and clears the output.
  EXPECT_TRUE(r.GetFileCondition(Side::Base, L"b.bmp", cond));
  EXPECT_EQ(cond, L"");
  EXPECT_FALSE(r.GetFileCondition(Side::Base, L"a.bmp", cond));
  EXPECT_EQ(cond, L"");
  EXPECT_TRUE(r.GetFileCondition(Side::Base, L"c.bmp", cond));
  EXPECT_EQ(cond, L"Y");

  // A name that is not in the list gives false and leaves both the order and the names alone.
  EXPECT_FALSE(r.RenameFile(Side::Base, L"missing.bmp", L"z.bmp"));
  r.GetFileList(Side::Base, list);
  EXPECT_EQ(join(list), L"b.bmp,c.bmp,a.bmp");
}

TEST(ResRecord, RenamingAFileToItselfKeepsItsCondition) {
  CXResRecord r;
  r.AddFile(Side::Base, L"a.bmp", L"X");
  // A rename normally gives the new name an empty condition. With equal names that step would wipe
  // X, so this case has to be treated as no change.
  EXPECT_TRUE(r.RenameFile(Side::Base, L"a.bmp", L"a.bmp"));
  std::wstring cond;
  EXPECT_TRUE(r.GetFileCondition(Side::Base, L"a.bmp", cond));
  EXPECT_EQ(cond, L"X");
  std::vector<std::wstring> list;
  EXPECT_EQ(r.GetFileList(Side::Base, list), 1u);
}

// A delta file that marks a base record "disable": the record drops out of
// both sides' facts and reads its base values; its delta side can be reset.
TEST(ResRecord, DeltaSideDisablesBaseRecord) {
  // The delta side carries an attribute, an option and a file, so the reset further down can show
  // which of them it drops.
  CXResRecord r;
  r.SetAttribute(Side::Base, L"id", L"IMG_A");
  r.SetAttribute(Side::Base, L"file", L"a.bmp");
  r.AddCompileOption(Side::Base, L"BASE_OPT");
  r.SetAttribute(Side::Delta, L"file", L"a2.bmp");
  r.AddCompileOption(Side::Delta, L"DELTA_OPT");
  r.AddFile(Side::Delta, L"a2.bmp", L"");
  ASSERT_TRUE(r.HasBase());
  ASSERT_TRUE(r.HasDelta());

  r.SetDisabled(true);
  EXPECT_TRUE(r.IsDisabled());
  // The base side still holds its data; the flag alone makes both facts false. Code that asks
  // HasBase to learn whether a record exists must take this into account.
  EXPECT_FALSE(r.HasBase());
  EXPECT_FALSE(r.HasDelta());
  std::wstring value;
  // While the record is disabled, the mode no longer matters for an attribute: even Side::Both,
  // which finds nothing on an enabled record, answers with the base value.
  for (Side mode : {Side::Base, Side::Delta, Side::Active, Side::Both}) {
    EXPECT_TRUE(r.GetAttribute(mode, L"file", value)) << SideNumber(mode);
    EXPECT_EQ(value, L"a.bmp") << SideNumber(mode);
  }
  // The active mode has no side to write to on a disabled record, so both calls are refused.
  // Naming the side directly still works, as the next write shows.
  EXPECT_FALSE(r.AddCompileOption(Side::Active, L"NEW"));
  EXPECT_FALSE(r.AddFile(Side::Active, L"n.bmp", L""));
  r.SetAttribute(Side::Delta, L"text_id", L"T");  // writes still reach the side
  EXPECT_EQ(r.GetAttributes(Side::Delta).at(L"text_id"), L"T");

  // The reset lifts the disabled flag too, which is why HasBase turns true again without a call to
  // SetDisabled.
  EXPECT_TRUE(r.ResetDelta());
  EXPECT_FALSE(r.IsDisabled());
  EXPECT_TRUE(r.HasBase());
  // False although a2.bmp is still listed on the delta side: attributes and options make up this
  // fact, files do not.
  EXPECT_FALSE(r.HasDelta());
  std::vector<std::wstring> files;
  EXPECT_EQ(r.GetFileList(Side::Delta, files), 1u);  // delta files survive the reset
  EXPECT_TRUE(r.GetAttribute(Side::Active, L"file", value));
  EXPECT_EQ(value, L"a.bmp");
}

TEST(ResRecord, CopyBaseOptionsToDeltaOnlyIntoAnEmptySet) {
  CXResRecord r;
  r.AddCompileOption(Side::Base, L"A");
  // The copy is made because the delta set is empty. Afterwards it holds A, so the second call is
  // refused as a whole, and B, added to the base side in between, does not get across.
  EXPECT_TRUE(r.CopyBaseOptionsToDelta());
  EXPECT_TRUE(r.HasCompileOption(Side::Delta, L"A"));
  r.AddCompileOption(Side::Base, L"B");
  EXPECT_FALSE(r.CopyBaseOptionsToDelta());
  EXPECT_FALSE(r.HasCompileOption(Side::Delta, L"B"));
}

TEST(ResRecord, CopySharesNothingWithItsSource) {
  CXResRecord a;
  a.SetAttribute(Side::Base, L"id", L"X");
  a.SetAttribute(Side::Base, L"file", L"a.bmp");
  a.AddFile(Side::Base, L"a.bmp", L"C");
  // The flag is set before the copy is taken, so it must travel with the data. The changes to the
  // source come after the copy and may not show in it.
  a.SetDisabled(true);
  CXResRecord b(a);
  a.SetAttribute(Side::Base, L"file", L"changed");
  a.AddFile(Side::Base, L"z.bmp", L"");
  std::wstring v;
  EXPECT_TRUE(b.IsDisabled());
  EXPECT_EQ(b.GetID(), L"X");
  b.GetAttribute(Side::Base, L"file", v);
  EXPECT_EQ(v, L"a.bmp");
  std::vector<std::wstring> files;
  EXPECT_EQ(b.GetFileList(Side::Base, files), 1u);
}

// The delta side is made on its first write: a copy or an assignment must
// take it whole (or drop the target's) and never share it with its source.
TEST(ResRecord, CopyAndAssignmentOwnTheirDeltaSide) {
  // Fills each part of the delta side, the insert position included, so that a copy which forgets
  // one of them fails below.
  CXResRecord a;
  a.SetAttribute(Side::Delta, L"file", L"d.bmp");
  a.AddCompileOption(Side::Delta, L"D");
  a.AddFile(Side::Delta, L"d.bmp", L"C");
  a.SetInsertAfter(L"A0");
  CXResRecord copy(a);
  // Starts without a delta side, so the assignment has to create one. The copy constructor above
  // is a separate path, and the loop checks both targets in the same way.
  CXResRecord assigned;
  assigned = a;
  // These writes change the source after both targets were made. Had a target kept a pointer to
  // the same delta side, it would read changed, two files and A1.
  a.SetAttribute(Side::Delta, L"file", L"changed");
  a.AddFile(Side::Delta, L"z.bmp", L"");
  a.SetInsertAfter(L"A1");
  for (const CXResRecord* r : {&copy, &assigned}) {
    EXPECT_EQ(r->Attribute(Side::Delta, L"file"), L"d.bmp");
    EXPECT_EQ(r->GetInsertAfter(), L"A0");
    EXPECT_TRUE(r->HasCompileOption(Side::Delta, L"D"));
    std::vector<std::wstring> files;
    EXPECT_EQ(r->GetFileList(Side::Delta, files), 1u);
  }
  CXResRecord plain;
  plain.SetAttribute(Side::Base, L"file", L"b.bmp");
  // The opposite direction: the target has a delta side and the source has none. The old delta
  // data must go, or the active mode would still read d.bmp instead of b.bmp.
  assigned = plain;
  EXPECT_FALSE(assigned.HasDelta());
  EXPECT_EQ(assigned.Attribute(Side::Active, L"file"), L"b.bmp");
  EXPECT_TRUE(assigned.GetAttributes(Side::Delta).empty());
  EXPECT_EQ(assigned.GetInsertAfter(), L"");
}

// Attribute and option maps are ordered by UTF-16 units: a character above
// U+FFFF (a surrogate pair, D800..) sorts before U+FFFD.
TEST(ResRecord, NamesAreOrderedByUtf16Units) {
  // Comparison goes unit by unit, a prefix sorts before the longer text, and case is not folded: Z
  // is 0x5A and a is 0x61, so Z comes first.
  EXPECT_TRUE(XUtf16Less(L"a", L"b"));
  EXPECT_TRUE(XUtf16Less(L"ab", L"abc"));
  EXPECT_FALSE(XUtf16Less(L"abc", L"ab"));
  EXPECT_TRUE(XUtf16Less(L"Z", L"a"));
  // U+10000 is the pair D800 DC00, and D800 is less than FFFD. Comparing whole characters would
  // give the opposite, since 0x10000 is greater than 0xFFFD, so a plain wide string comparison on
  // a platform with 32-bit wchar_t would reorder the maps.
  EXPECT_TRUE(XUtf16Less(L"x\U00010000", L"x\uFFFD"));
  EXPECT_FALSE(XUtf16Less(L"x\uFFFD", L"x\U00010000"));

  CXResRecord r;
  // Added in an order that differs from the expected one, so the list can only be right if the set
  // itself sorts by UTF-16 units.
  r.AddCompileOption(Side::Base, L"\uFFFD");
  r.AddCompileOption(Side::Base, L"\U00010000");
  r.AddCompileOption(Side::Base, L"A");
  std::vector<std::wstring> list;
  r.GetCompileOptionList(Side::Base, list);
  EXPECT_EQ(list, (std::vector<std::wstring>{L"A", L"\U00010000", L"\uFFFD"}));
}

// --- search --------------------------------------------------------------------------

struct CollectOutput : XSearch::IXSearchOutput {
  // Hits are kept in the order they are reported, which the tests rely on: the ID first, then
  // attributes, then compile options.
  std::vector<std::pair<std::wstring, std::wstring>> hits;
  void Output(const std::wstring& path, const std::wstring& text) override { hits.emplace_back(path, text); }
};

TEST(ResRecordSearch, ReportsMatchingAttributesAndOptionsOfTheBaseSide) {
  CXResRecord r;
  r.SetAttribute(Side::Base, L"id", L"foo");
  r.SetAttribute(Side::Base, L"file", L"Bar.png");
  r.AddCompileOption(Side::Base, L"BARX");
  r.AddCompileOption(Side::Base, L"Z");
  r.AddFile(Side::Base, L"bar.png", L"BAR_FILE");  // files are not searched

  CollectOutput out;
  // The two hits are the attribute value Bar.png and the option BARX, found without regard to
  // case. The path of a hit is the record's ID, foo, since a record has no tree path of its own.
  EXPECT_EQ(r.Search(L"bar", &out, false, false, -1), 2);
  ASSERT_EQ(out.hits.size(), 2u);
  EXPECT_EQ(out.hits[0], std::make_pair(std::wstring(L"foo"), std::wstring(L"file = Bar.png")));
  EXPECT_EQ(out.hits[1], std::make_pair(std::wstring(L"foo"), std::wstring(L"Compile option: BARX")));

  CollectOutput whole;
  // Whole word is stricter than a word boundary: Bar.png does not match bar even though a dot
  // follows it.
  EXPECT_EQ(r.Search(L"bar", &whole, false, true, 0), 0);
  EXPECT_TRUE(whole.hits.empty());
}

TEST(ResRecordSearch, ReportsTheIdAndTheDeltaSideWhenItExists) {
  CXResRecord r;
  r.SetAttribute(Side::Base, L"id", L"STR_KEY");
  r.SetAttribute(Side::Base, L"text", L"key in base");
  r.SetAttribute(Side::Delta, L"text", L"KEY in delta");
  r.AddCompileOption(Side::Delta, L"__KEY__");

  CollectOutput out;
  // The three hits are the ID, the delta text and the delta option. The base text also contains
  // key, but it is not reported, because a record with a delta side is searched through that side.
  EXPECT_EQ(r.Search(L"key", &out, false, false, 0), 3);
  ASSERT_EQ(out.hits.size(), 3u);
  EXPECT_EQ(out.hits[0].first, L"STR_KEY");
  EXPECT_EQ(out.hits[0].second, L"Object name = STR_KEY");
  EXPECT_EQ(out.hits[1].second, L"text = KEY in delta");
  EXPECT_EQ(out.hits[2].second, L"Compile option: __KEY__");

  CollectOutput exact;
  // The ID, the delta text and the option hold KEY in capitals, so nothing matches. The base text
  // has it in small letters, and a hit here would mean that the hidden base value was searched.
  EXPECT_EQ(r.Search(L"key", &exact, true, false, 0), 0);  // match case

  // Without a sink the hits are still counted.
  EXPECT_EQ(r.Search(L"KEY", nullptr, true, false, 0), 3);
}

// --- media kinds and record types ----------------------------------------------------

struct MediaCase {
  const wchar_t* name;
  VKT_RESULT result;
  std::uint16_t kind;  // 99: left unwritten
};

TEST(MediaType, KindOfTheLastExtensionWithoutRegardToCase) {
  // An unknown or empty extension is a success with kind 0, while a name without any extension is
  // an error. Dots in folder names must not count, with either separator: res.old\noext has no
  // extension, but res.old\tone.Wav gives 10.
  const MediaCase cases[] = {
      {L"archive.tar.gif", VKT_SUCCESS, 2},
      {L"Ring.MP3", VKT_SUCCESS, 7},
      {L"logo.PNG", VKT_SUCCESS, 3},
      {L"clip.3Gp", VKT_SUCCESS, 16},
      {L"tone.ogg", VKT_SUCCESS, 0},
      {L"dir.d/file.", VKT_SUCCESS, 0},
      {L"noext", VKT_ERR_LOAD_FILE, 99},
      {L"/tmp/sol.v2/res/melody/noext", VKT_ERR_LOAD_FILE, 99},
      {L"res.old\\noext", VKT_ERR_LOAD_FILE, 99},
      {L"res.old\\tone.Wav", VKT_SUCCESS, 10},
      {L"", VKT_ERR_LOAD_FILE, 99},
      {nullptr, VKT_ERR_LOAD_FILE, 99},
  };
  for (const auto& c : cases) {
    // Set anew for each row, since the error rows expect the variable to be left unwritten and
    // would otherwise see the kind of the row before.
    std::uint16_t kind = 99;
    EXPECT_EQ(GetMediaType(c.name, kind), c.result) << (c.name ? c.name : L"(null)");
    EXPECT_EQ(kind, c.kind) << (c.name ? c.name : L"(null)");
  }
}

TEST(MediaType, EveryKindMapsBackToItsExtension) {
  // GetMediaFileExt answers without the dot, so it is added here. Starting kind at 0, a value
  // outside the range 1 to 16, keeps a call that writes nothing from passing.
  for (std::uint16_t k = 1; k <= 16; ++k) {
    std::uint16_t kind = 0;
    const std::wstring name = std::wstring(L"x.") + GetMediaFileExt(k);
    ASSERT_EQ(GetMediaType(name, kind), VKT_SUCCESS);
    EXPECT_EQ(kind, k) << name;
  }
}

TEST(MediaType, RecordWithoutFileNameUsesItsActiveFileAttribute) {
  CXMelodyRecord melody;
  std::uint16_t kind = 99;
  // No name given and no file attribute either: this is VKT_ERR_UNSUCCESSFUL, apart from the
  // VKT_ERR_LOAD_FILE that a name without an extension gets below.
  EXPECT_EQ(melody.GetMediaType(nullptr, kind), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(kind, 99);
  melody.SetAttribute(Side::Base, L"file", L"ring.mid");
  melody.SetAttribute(Side::Delta, L"file", L"ring.amr");
  // With a null name the active attribute decides, so ring.amr on the delta side wins over
  // ring.mid and gives 9. A name passed in takes precedence over the attribute, as x.wav with 10
  // shows.
  EXPECT_EQ(melody.GetMediaType(nullptr, kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(melody.GetMediaType(L"x.wav", kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 10);

  CXImageRecord image;
  image.SetAttribute(Side::Base, L"file", L"noext");
  EXPECT_EQ(image.GetMediaType(nullptr, kind), VKT_ERR_LOAD_FILE);
  CXBootRecord boot;
  boot.SetAttribute(Side::Base, L"file", L"logo.jpg");
  EXPECT_EQ(boot.GetMediaType(nullptr, kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(boot.GetListType(), 0);
}

TEST(MelodyRecord, TypeOfEachMode) {
  CXMelodyRecord r;
  // An untouched record answers 4. That is also the answer for Side::Both later on, when base and
  // delta types have been set to other values.
  EXPECT_EQ(r.GetType(Side::Base), 4);
  EXPECT_EQ(r.GetType(Side::Active), 4);
  r.SetBaseType(3);
  EXPECT_EQ(r.GetType(Side::Delta), 3);  // delta type not set
  EXPECT_EQ(r.GetType(Side::Both), 4);
  r.SetDeltaType(2);
  EXPECT_EQ(r.GetType(Side::Delta), 2);
  // Setting a delta type does not create a delta side. The active mode asks HasDelta first, so it
  // stays at 3 until an attribute is written, and goes back to 3 when the record is disabled.
  EXPECT_EQ(r.GetType(Side::Active), 3);  // no delta data: the base type stands
  r.SetAttribute(Side::Delta, L"file", L"x.mp3");
  EXPECT_EQ(r.GetType(Side::Active), 2);
  r.SetDisabled(true);
  EXPECT_EQ(r.GetType(Side::Active), 3);
}

TEST(ImageRecord, TypeNameOfEachMode) {
  CXImageRecord r;
  r.SetBaseType(L"icon");
  // Delta mode falls back to the base name while no delta name is set. Side::Both answers an empty
  // name, where the melody record answers 4.
  EXPECT_EQ(r.GetType(Side::Delta), L"icon");
  EXPECT_EQ(r.GetType(Side::Both), L"");
  r.SetDeltaType(L"wallpaper");
  EXPECT_EQ(r.GetType(Side::Base), L"icon");
  EXPECT_EQ(r.GetType(Side::Delta), L"wallpaper");
  EXPECT_EQ(r.GetType(Side::Active), L"icon");
  // An option is enough to make HasDelta true, so the active type changes from icon to wallpaper
  // without any delta attribute.
  r.AddCompileOption(Side::Delta, L"OPT");
  EXPECT_EQ(r.GetType(Side::Active), L"wallpaper");
  std::wstring out;
  r.GetType(out, Side::Active);
  EXPECT_EQ(out, L"wallpaper");
}

// --- theme group ---------------------------------------------------------------------

std::unique_ptr<CXThemeRecord> themeRecord(const wchar_t* id) {
  // The record is handed over as a unique_ptr, so the group that takes it becomes its owner. The
  // file name is made from the ID, b giving b.rs, which lets a test tell from the attribute which
  // record it reached.
  auto r = std::make_unique<CXThemeRecord>();
  r->SetAttribute(Side::Base, L"id", id);
  r->SetAttribute(Side::Base, L"file", std::wstring(id) + L".rs");
  return r;
}

TEST(ThemeGroup, HoldsRecordsByIdInListOrder) {
  CXThemeGroup group;
  // A record needs an ID, as the group finds it by that. A refused record must leave the count at
  // 0.
  EXPECT_FALSE(group.AddRecord(themeRecord(L"")));
  EXPECT_EQ(group.GetRecordCount(), 0);
  EXPECT_TRUE(group.AddRecord(themeRecord(L"b")));
  EXPECT_TRUE(group.AddRecord(themeRecord(L"a")));
  EXPECT_FALSE(group.AddRecord(themeRecord(L"a")));  // a second record of an ID is refused
  // The list shows the order of adding until SortRecordIDs is called. The refused second a must
  // not appear in it twice.
  EXPECT_EQ(join(group.GetRecordIDList()), L"b,a");
  group.SortRecordIDs();
  EXPECT_EQ(join(group.GetRecordIDList()), L"a,b");

  std::wstring value = L"stale";
  // The index refers to the current list, so after sorting, 1 is b. Index 2 is past the end: the
  // call answers false and clears the output instead of leaving b.rs in it.
  EXPECT_TRUE(group.GetRecordAttributeAt(1, Side::Active, L"file", value));
  EXPECT_EQ(value, L"b.rs");
  EXPECT_FALSE(group.GetRecordAttributeAt(2, Side::Active, L"file", value));
  EXPECT_EQ(value, L"");

  // Reads go with the fallback on.
  EXPECT_TRUE(group.GetRecordAttribute(L"a", Side::Delta, L"file", value));
  EXPECT_EQ(value, L"a.rs");
  // A known record without the attribute gives false and an empty value. The fallback cannot help
  // in base mode, as there is nothing further to look at.
  EXPECT_FALSE(group.GetRecordAttribute(L"a", Side::Base, L"hfile", value));
  EXPECT_EQ(value, L"");
  EXPECT_FALSE(group.GetRecordAttribute(L"zz", Side::Base, L"file", value));

  // Writing one delta option is what gives the record its delta side, so the two checks below
  // depend on this call.
  EXPECT_TRUE(group.AddRecordCompileOption(L"a", Side::Delta, L"OPT", 1));
  EXPECT_TRUE(group.RecordHasDelta(L"a"));
  EXPECT_TRUE(group.RecordHasCompileOption(L"a", Side::Active, L"OPT"));
  // True means that the record was found, not that an option was removed. An unknown ID gives
  // false.
  EXPECT_TRUE(group.RemoveRecordCompileOption(L"a", Side::Delta, L"NOT_THERE"));
  EXPECT_FALSE(group.RemoveRecordCompileOption(L"zz", Side::Delta, L"OPT"));
  EXPECT_EQ(group.GetRecordCompileOptionCount(L"zz", Side::Both), 0u);
  // For an unknown ID the answer is null. A known record without an insert position gives a
  // pointer that is not null, so callers have to test the pointer before reading the text.
  EXPECT_EQ(group.GetRecordInsertAfter(L"zz"), nullptr);
  ASSERT_NE(group.GetRecordInsertAfter(L"a"), nullptr);
  EXPECT_FALSE(group.AddRecordCompileOption(L"a", Side::Both, L"X", 1));

  // A copy owns copies of the records.
  CXThemeGroup copy(group);
  // Removing a from the source takes it out of both the lookup and the ID list. The copy still has
  // the record with its delta option, which holds only if the records themselves were copied, not
  // their pointers.
  EXPECT_TRUE(group.RemoveRecord(L"a"));
  EXPECT_FALSE(group.HasRecord(L"a"));
  EXPECT_EQ(join(group.GetRecordIDList()), L"b");
  EXPECT_TRUE(copy.HasRecord(L"a"));
  EXPECT_TRUE(copy.RecordHasCompileOption(L"a", Side::Delta, L"OPT"));
}

}  // namespace
