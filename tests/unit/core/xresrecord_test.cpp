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
  r.SetAttribute(1, L"id", L"R1");
  r.SetAttribute(1, L"file", L"b.bmp");
  r.SetAttribute(1, L"only_base", L"ob");
  r.AddCompileOption(1, L"BO");
  r.AddFile(1, L"b.bmp", L"BC");
}
// Delta side: attribute file=d.bmp, option DO, file d.bmp if DC.
void fillDelta(CXResRecord& r) {
  r.SetAttribute(2, L"file", L"d.bmp");
  r.AddCompileOption(2, L"DO");
  r.AddFile(2, L"d.bmp", L"DC");
}

const std::map<std::string, std::function<void(CXResRecord&)>>& states() {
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
         fillBase(r);
         r.AddCompileOption(2, L"DO");
       }},
      {"DeltaAttrs",
       [](CXResRecord& r) {
         fillBase(r);
         r.SetAttribute(2, L"file", L"d.bmp");
       }},
      {"Disabled",
       [](CXResRecord& r) {
         fillBase(r);
         fillDelta(r);
         r.SetDisabled(true);
       }},
  };
  return table;
}

// Which sides hold something, looked at with the disabled flag lifted so the
// answer shows where a write really went.
std::wstring sidesOf(CXResRecord& r, const std::function<bool(CXResRecord&, int)>& has) {
  const bool disabled = r.IsDisabled();
  r.SetDisabled(false);
  std::wstring s;
  if (has(r, 1)) s += L"B";
  if (has(r, 2)) s += L"D";
  r.SetDisabled(disabled);
  return s.empty() ? L"-" : s;
}
std::wstring attrSides(CXResRecord& r, const wchar_t* name) {
  return sidesOf(r, [&](CXResRecord& x, int side) { return x.GetAttributes(side).count(name) != 0; });
}
std::wstring optionSides(CXResRecord& r, const wchar_t* option) {
  return sidesOf(r, [&](CXResRecord& x, int side) { return x.HasCompileOption(side, option); });
}
std::wstring fileSides(CXResRecord& r, const wchar_t* file) {
  return sidesOf(r, [&](CXResRecord& x, int side) {
    std::vector<std::wstring> list;
    x.GetFileList(side, list);
    return std::find(list.begin(), list.end(), file) != list.end();
  });
}

std::wstring getAttr(CXResRecord& r, int mode, const wchar_t* name, bool fallback) {
  std::wstring value = L"stale";
  const bool found = r.GetAttribute(mode, name, value, fallback);
  return flag(found) + L":" + value;
}

// Each operation answers a short text: its result and, for writes, where the
// change landed.
const std::map<std::string, std::function<std::wstring(CXResRecord&, int)>>& operations() {
  static const std::map<std::string, std::function<std::wstring(CXResRecord&, int)>> table = {
      {"has", [](CXResRecord& r, int) { return flag(r.HasBase()) + flag(r.HasDelta()); }},
      {"get_id", [](CXResRecord& r, int m) { return getAttr(r, m, L"id", false); }},
      {"get_file", [](CXResRecord& r, int m) { return getAttr(r, m, L"file", true); }},
      {"get_ob_nofb", [](CXResRecord& r, int m) { return getAttr(r, m, L"only_base", false); }},
      {"get_ob_fb", [](CXResRecord& r, int m) { return getAttr(r, m, L"only_base", true); }},
      {"get_missing_nofb", [](CXResRecord& r, int m) { return getAttr(r, m, L"nothing", false); }},
      {"set",
       [](CXResRecord& r, int m) {
         r.SetAttribute(m, L"x", L"v");
         return attrSides(r, L"x");
       }},
      {"remove_file",
       [](CXResRecord& r, int m) {
         r.RemoveAttribute(m, L"file");
         return attrSides(r, L"file");
       }},
      {"add_opt",
       [](CXResRecord& r, int m) {
         const bool ok = r.AddCompileOption(m, L"N");
         return flag(ok) + L":" + optionSides(r, L"N");
       }},
      {"has_BO", [](CXResRecord& r, int m) { return flag(r.HasCompileOption(m, L"BO")); }},
      {"has_DO", [](CXResRecord& r, int m) { return flag(r.HasCompileOption(m, L"DO")); }},
      {"count", [](CXResRecord& r, int m) { return std::to_wstring(r.GetCompileOptionCount(m)); }},
      {"list",
       [](CXResRecord& r, int m) {
         std::vector<std::wstring> list{L"stale"};
         const std::size_t n = r.GetCompileOptionList(m, list);
         EXPECT_EQ(n, list.size());
         return join(list);
       }},
      {"remove_opt",
       [](CXResRecord& r, int m) {
         r.RemoveCompileOption(m, L"BO");
         r.RemoveCompileOption(m, L"DO");
         return optionSides(r, L"BO") + L"/" + optionSides(r, L"DO");
       }},
      {"add_file",
       [](CXResRecord& r, int m) {
         const bool ok = r.AddFile(m, L"n.bmp", L"NC");
         return flag(ok) + L":" + fileSides(r, L"n.bmp");
       }},
      {"files",
       [](CXResRecord& r, int m) {
         std::vector<std::wstring> list{L"stale"};
         const std::size_t n = r.GetFileList(m, list);
         EXPECT_EQ(n, list.size());
         return join(list);
       }},
      {"cond_b",
       [](CXResRecord& r, int m) {
         std::wstring c = L"stale";
         const bool ok = r.GetFileCondition(m, L"b.bmp", c);
         return flag(ok) + L":" + c;
       }},
      {"cond_d",
       [](CXResRecord& r, int m) {
         std::wstring c = L"stale";
         const bool ok = r.GetFileCondition(m, L"d.bmp", c);
         return flag(ok) + L":" + c;
       }},
      {"rename",
       [](CXResRecord& r, int m) {
         const bool ok = r.RenameFile(m, L"b.bmp", L"r.bmp");
         const bool disabled = r.IsDisabled();
         r.SetDisabled(false);
         std::vector<std::wstring> list;
         r.GetFileList(1, list);
         r.SetDisabled(disabled);
         return flag(ok) + L":" + join(list);
       }},
  };
  return table;
}

struct ModeCase {
  const char* state;
  const char* op;
  int mode;
  const wchar_t* expected;
};

std::ostream& operator<<(std::ostream& os, const ModeCase& c) {
  return os << c.state << "/" << c.op << "/mode" << c.mode;
}

class RecordModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RecordModeTest, OperationUsesTheSideOfItsMode) {
  const ModeCase& c = GetParam();
  CXResRecord record;
  states().at(c.state)(record);
  EXPECT_EQ(operations().at(c.op)(record, c.mode), c.expected);
}

// clang-format off
const ModeCase kModeCases[] = {
    // Side facts: files alone count for nothing, a disabled record has neither.
    {"New", "has", 0, L"00"},
    {"Base", "has", 0, L"10"},
    {"Both", "has", 0, L"11"},
    {"DeltaOpts", "has", 0, L"11"},
    {"Disabled", "has", 0, L"00"},
    // "id" is the record's ID in every mode, also on a disabled record.
    {"New", "get_id", 1, L"1:"},
    {"New", "get_id", 3, L"1:"},
    {"Disabled", "get_id", 4, L"1:R1"},
    // GetAttribute.
    {"New", "get_file", 3, L"0:"},
    {"Base", "get_file", 1, L"1:b.bmp"},
    {"Base", "get_file", 2, L"1:b.bmp"},
    {"Both", "get_file", 1, L"1:b.bmp"},
    {"Both", "get_file", 2, L"1:d.bmp"},
    {"Both", "get_file", 3, L"1:d.bmp"},
    {"Both", "get_file", 4, L"0:"},
    {"Both", "get_ob_nofb", 2, L"1:"},
    {"Both", "get_ob_fb", 2, L"1:ob"},
    {"Both", "get_ob_nofb", 3, L"1:ob"},
    {"New", "get_missing_nofb", 2, L"1:"},
    {"Disabled", "get_file", 2, L"1:b.bmp"},
    {"Disabled", "get_file", 3, L"1:b.bmp"},
    {"Disabled", "get_file", 4, L"1:b.bmp"},
    // SetAttribute / RemoveAttribute: mode 3 writes the delta side only when
    // it has attributes.
    {"Base", "set", 1, L"B"},
    {"Base", "set", 2, L"D"},
    {"Base", "set", 3, L"B"},
    {"DeltaOpts", "set", 3, L"B"},
    {"Both", "set", 3, L"D"},
    {"Base", "set", 4, L"-"},
    {"Base", "set", 0, L"-"},
    {"Disabled", "set", 3, L"D"},
    {"Both", "remove_file", 1, L"D"},
    {"Both", "remove_file", 2, L"B"},
    {"Both", "remove_file", 3, L"B"},
    {"DeltaOpts", "remove_file", 3, L"-"},
    {"Both", "remove_file", 4, L"BD"},
    // AddCompileOption.
    {"Base", "add_opt", 1, L"1:B"},
    {"Base", "add_opt", 2, L"1:D"},
    {"Base", "add_opt", 3, L"1:B"},
    {"DeltaOpts", "add_opt", 3, L"1:B"},
    {"DeltaAttrs", "add_opt", 3, L"1:D"},
    {"Base", "add_opt", 4, L"0:-"},
    {"Base", "add_opt", 5, L"0:-"},
    {"Disabled", "add_opt", 3, L"0:-"},
    {"Disabled", "add_opt", 1, L"1:B"},
    {"Disabled", "add_opt", 2, L"1:D"},
    // HasCompileOption: mode 3 looks only at the delta set once HasDelta.
    {"Base", "has_BO", 3, L"1"},
    {"Both", "has_BO", 1, L"1"},
    {"Both", "has_BO", 2, L"0"},
    {"Both", "has_BO", 3, L"0"},
    {"Both", "has_DO", 3, L"1"},
    {"Both", "has_BO", 4, L"0"},
    {"DeltaOpts", "has_DO", 3, L"1"},
    {"DeltaOpts", "has_BO", 3, L"0"},
    {"Disabled", "has_BO", 1, L"1"},
    {"Disabled", "has_BO", 3, L"0"},
    {"Disabled", "has_BO", 4, L"0"},
    // GetCompileOptionCount.
    {"New", "count", 4, L"0"},
    {"Base", "count", 3, L"1"},
    {"Both", "count", 1, L"1"},
    {"Both", "count", 3, L"1"},
    {"Both", "count", 4, L"2"},
    {"Both", "count", 5, L"0"},
    {"DeltaAttrs", "count", 3, L"0"},
    {"Disabled", "count", 1, L"1"},
    {"Disabled", "count", 2, L"0"},
    {"Disabled", "count", 3, L"0"},
    {"Disabled", "count", 4, L"1"},
    // GetCompileOptionList.
    {"New", "list", 4, L""},
    {"Both", "list", 1, L"BO"},
    {"Both", "list", 2, L"DO"},
    {"Both", "list", 3, L"DO"},
    {"Both", "list", 4, L"(BO) && (DO)"},
    {"Base", "list", 4, L"(BO)"},
    {"DeltaAttrs", "list", 3, L""},
    {"DeltaAttrs", "list", 4, L"(BO)"},
    {"DeltaOpts", "list", 4, L"(BO) && (DO)"},
    {"Both", "list", 0, L""},
    {"Disabled", "list", 2, L""},
    {"Disabled", "list", 4, L"BO"},
    // RemoveCompileOption: modes 1 and 2 only.
    {"Both", "remove_opt", 1, L"-/D"},
    {"Both", "remove_opt", 2, L"B/-"},
    {"Both", "remove_opt", 3, L"B/D"},
    {"Disabled", "remove_opt", 1, L"-/D"},
    // AddFile.
    {"Base", "add_file", 1, L"1:B"},
    {"Base", "add_file", 2, L"1:D"},
    {"Base", "add_file", 3, L"1:B"},
    {"DeltaOpts", "add_file", 3, L"1:B"},
    {"DeltaAttrs", "add_file", 3, L"1:D"},
    {"Base", "add_file", 4, L"0:-"},
    {"Disabled", "add_file", 3, L"0:-"},
    {"Disabled", "add_file", 2, L"1:D"},
    // GetFileList: mode 3 takes the delta order when the delta side has
    // attributes or files.
    {"Base", "files", 1, L"b.bmp"},
    {"Base", "files", 2, L""},
    {"Base", "files", 3, L"b.bmp"},
    {"Base", "files", 4, L""},
    {"Both", "files", 3, L"d.bmp"},
    {"DeltaAttrs", "files", 3, L""},
    {"DeltaOpts", "files", 3, L"b.bmp"},
    {"Disabled", "files", 1, L"b.bmp"},
    {"Disabled", "files", 2, L""},
    {"Disabled", "files", 3, L""},
    {"Disabled", "files", 4, L"b.bmp"},
    // GetFileCondition: delta first, then base, for modes 2 and 3.
    {"Both", "cond_b", 1, L"1:BC"},
    {"Both", "cond_b", 2, L"1:BC"},
    {"Both", "cond_d", 1, L"0:"},
    {"Both", "cond_d", 2, L"1:DC"},
    {"Both", "cond_d", 3, L"1:DC"},
    {"Disabled", "cond_d", 3, L"1:DC"},
    // RenameFile: base side only; other modes answer true and change nothing.
    {"Base", "rename", 1, L"1:r.bmp"},
    {"Base", "rename", 2, L"1:b.bmp"},
    {"Base", "rename", 3, L"1:b.bmp"},
    {"Base", "rename", 4, L"1:b.bmp"},
    {"Disabled", "rename", 1, L"1:r.bmp"},
    {"New", "rename", 1, L"0:"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ModeTable, RecordModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.state) + "_" + info.param.op + "_" +
                                  std::to_string(info.param.mode) + "_" + std::to_string(info.index);
                         });

// --- joined conditions, files, delta handling ---------------------------------------

TEST(ResRecord, BothModeJoinsEachSideIntoOneCondition) {
  CXResRecord r;
  r.AddCompileOption(1, L"B");
  r.AddCompileOption(1, L"A");
  r.AddCompileOption(1, L"A");  // a present option stays once
  r.AddCompileOption(2, L"C");
  std::vector<std::wstring> list;
  ASSERT_EQ(r.GetCompileOptionList(4, list), 1u);
  EXPECT_EQ(list[0], L"(A||B) && (C)");
  EXPECT_EQ(r.GetCompileOptionCount(4), 3u);
}

TEST(ResRecord, FilesKeepTheirOrderAndConditions) {
  CXResRecord r;
  EXPECT_TRUE(r.AddFile(1, L"a.bmp", L"X"));
  EXPECT_TRUE(r.AddFile(1, L"c.bmp", L"Y"));
  EXPECT_TRUE(r.AddFile(1, L"a.bmp", L"X"));
  std::vector<std::wstring> list;
  EXPECT_EQ(r.GetFileList(1, list), 3u);
  EXPECT_EQ(join(list), L"a.bmp,c.bmp,a.bmp");

  // The first a.bmp is renamed in place; the condition of the new name is empty.
  EXPECT_TRUE(r.RenameFile(1, L"a.bmp", L"b.bmp"));
  r.GetFileList(1, list);
  EXPECT_EQ(join(list), L"b.bmp,c.bmp,a.bmp");
  std::wstring cond = L"stale";
  EXPECT_TRUE(r.GetFileCondition(1, L"b.bmp", cond));
  EXPECT_EQ(cond, L"");
  EXPECT_FALSE(r.GetFileCondition(1, L"a.bmp", cond));
  EXPECT_EQ(cond, L"");
  EXPECT_TRUE(r.GetFileCondition(1, L"c.bmp", cond));
  EXPECT_EQ(cond, L"Y");

  EXPECT_FALSE(r.RenameFile(1, L"missing.bmp", L"z.bmp"));
  r.GetFileList(1, list);
  EXPECT_EQ(join(list), L"b.bmp,c.bmp,a.bmp");
}

TEST(ResRecord, RenamingAFileToItselfKeepsItsCondition) {
  CXResRecord r;
  r.AddFile(1, L"a.bmp", L"X");
  EXPECT_TRUE(r.RenameFile(1, L"a.bmp", L"a.bmp"));
  std::wstring cond;
  EXPECT_TRUE(r.GetFileCondition(1, L"a.bmp", cond));
  EXPECT_EQ(cond, L"X");
  std::vector<std::wstring> list;
  EXPECT_EQ(r.GetFileList(1, list), 1u);
}

// A delta file that marks a base record "disable": the record drops out of
// both sides' facts and reads its base values; its delta side can be reset.
TEST(ResRecord, DeltaSideDisablesBaseRecord) {
  CXResRecord r;
  r.SetAttribute(1, L"id", L"IMG_A");
  r.SetAttribute(1, L"file", L"a.bmp");
  r.AddCompileOption(1, L"BASE_OPT");
  r.SetAttribute(2, L"file", L"a2.bmp");
  r.AddCompileOption(2, L"DELTA_OPT");
  r.AddFile(2, L"a2.bmp", L"");
  ASSERT_TRUE(r.HasBase());
  ASSERT_TRUE(r.HasDelta());

  r.SetDisabled(true);
  EXPECT_TRUE(r.IsDisabled());
  EXPECT_FALSE(r.HasBase());
  EXPECT_FALSE(r.HasDelta());
  std::wstring value;
  for (int mode = 1; mode <= 4; ++mode) {
    EXPECT_TRUE(r.GetAttribute(mode, L"file", value)) << mode;
    EXPECT_EQ(value, L"a.bmp") << mode;
  }
  EXPECT_FALSE(r.AddCompileOption(3, L"NEW"));
  EXPECT_FALSE(r.AddFile(3, L"n.bmp", L""));
  r.SetAttribute(2, L"text_id", L"T");  // writes still reach the side
  EXPECT_EQ(r.GetAttributes(2).at(L"text_id"), L"T");

  EXPECT_TRUE(r.ResetDelta());
  EXPECT_FALSE(r.IsDisabled());
  EXPECT_TRUE(r.HasBase());
  EXPECT_FALSE(r.HasDelta());
  std::vector<std::wstring> files;
  EXPECT_EQ(r.GetFileList(2, files), 1u);  // delta files survive the reset
  EXPECT_TRUE(r.GetAttribute(3, L"file", value));
  EXPECT_EQ(value, L"a.bmp");
}

TEST(ResRecord, CopyBaseOptionsToDeltaOnlyIntoAnEmptySet) {
  CXResRecord r;
  r.AddCompileOption(1, L"A");
  EXPECT_TRUE(r.CopyBaseOptionsToDelta());
  EXPECT_TRUE(r.HasCompileOption(2, L"A"));
  r.AddCompileOption(1, L"B");
  EXPECT_FALSE(r.CopyBaseOptionsToDelta());
  EXPECT_FALSE(r.HasCompileOption(2, L"B"));
}

TEST(ResRecord, CopySharesNothingWithItsSource) {
  CXResRecord a;
  a.SetAttribute(1, L"id", L"X");
  a.SetAttribute(1, L"file", L"a.bmp");
  a.AddFile(1, L"a.bmp", L"C");
  a.SetDisabled(true);
  CXResRecord b(a);
  a.SetAttribute(1, L"file", L"changed");
  a.AddFile(1, L"z.bmp", L"");
  std::wstring v;
  EXPECT_TRUE(b.IsDisabled());
  EXPECT_EQ(b.GetID(), L"X");
  b.GetAttribute(1, L"file", v);
  EXPECT_EQ(v, L"a.bmp");
  std::vector<std::wstring> files;
  EXPECT_EQ(b.GetFileList(1, files), 1u);
}

// Attribute and option maps are ordered by UTF-16 units: a character above
// U+FFFF (a surrogate pair, D800..) sorts before U+FFFD.
TEST(ResRecord, NamesAreOrderedByUtf16Units) {
  EXPECT_TRUE(XUtf16Less(L"a", L"b"));
  EXPECT_TRUE(XUtf16Less(L"ab", L"abc"));
  EXPECT_FALSE(XUtf16Less(L"abc", L"ab"));
  EXPECT_TRUE(XUtf16Less(L"Z", L"a"));
  EXPECT_TRUE(XUtf16Less(L"x\U00010000", L"x\uFFFD"));
  EXPECT_FALSE(XUtf16Less(L"x\uFFFD", L"x\U00010000"));

  CXResRecord r;
  r.AddCompileOption(1, L"\uFFFD");
  r.AddCompileOption(1, L"\U00010000");
  r.AddCompileOption(1, L"A");
  std::vector<std::wstring> list;
  r.GetCompileOptionList(1, list);
  EXPECT_EQ(list, (std::vector<std::wstring>{L"A", L"\U00010000", L"\uFFFD"}));
}

// --- search --------------------------------------------------------------------------

struct CollectOutput : XSearch::IXSearchOutput {
  std::vector<std::pair<std::wstring, std::wstring>> hits;
  void Output(const std::wstring& path, const std::wstring& text) override { hits.emplace_back(path, text); }
};

TEST(ResRecordSearch, ReportsMatchingAttributesAndOptionsOfTheBaseSide) {
  CXResRecord r;
  r.SetAttribute(1, L"id", L"foo");
  r.SetAttribute(1, L"file", L"Bar.png");
  r.AddCompileOption(1, L"BARX");
  r.AddCompileOption(1, L"Z");
  r.AddFile(1, L"bar.png", L"BAR_FILE");  // files are not searched

  CollectOutput out;
  EXPECT_EQ(r.Search(L"bar", &out, false, false, -1), 2);
  ASSERT_EQ(out.hits.size(), 2u);
  EXPECT_EQ(out.hits[0], std::make_pair(std::wstring(L"foo"), std::wstring(L"file = Bar.png")));
  EXPECT_EQ(out.hits[1], std::make_pair(std::wstring(L"foo"), std::wstring(L"Compile option: BARX")));

  CollectOutput whole;
  EXPECT_EQ(r.Search(L"bar", &whole, false, true, 0), 0);
  EXPECT_TRUE(whole.hits.empty());
}

TEST(ResRecordSearch, ReportsTheIdAndTheDeltaSideWhenItExists) {
  CXResRecord r;
  r.SetAttribute(1, L"id", L"STR_KEY");
  r.SetAttribute(1, L"text", L"key in base");
  r.SetAttribute(2, L"text", L"KEY in delta");
  r.AddCompileOption(2, L"__KEY__");

  CollectOutput out;
  EXPECT_EQ(r.Search(L"key", &out, false, false, 0), 3);
  ASSERT_EQ(out.hits.size(), 3u);
  EXPECT_EQ(out.hits[0].first, L"STR_KEY");
  EXPECT_EQ(out.hits[0].second, L"Object name = STR_KEY");
  EXPECT_EQ(out.hits[1].second, L"text = KEY in delta");
  EXPECT_EQ(out.hits[2].second, L"Compile option: __KEY__");

  CollectOutput exact;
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
  const MediaCase cases[] = {
      {L"archive.tar.gif", VKT_SUCCESS, 2},
      {L"Ring.MP3", VKT_SUCCESS, 7},
      {L"logo.PNG", VKT_SUCCESS, 3},
      {L"clip.3Gp", VKT_SUCCESS, 16},
      {L"tone.ogg", VKT_SUCCESS, 0},
      {L"dir.d/file.", VKT_SUCCESS, 0},
      {L"noext", VKT_ERR_LOAD_FILE, 99},
      {L"", VKT_ERR_LOAD_FILE, 99},
      {nullptr, VKT_ERR_LOAD_FILE, 99},
  };
  for (const auto& c : cases) {
    std::uint16_t kind = 99;
    EXPECT_EQ(GetMediaType(c.name, kind), c.result) << (c.name ? c.name : L"(null)");
    EXPECT_EQ(kind, c.kind) << (c.name ? c.name : L"(null)");
  }
}

TEST(MediaType, EveryKindMapsBackToItsExtension) {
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
  EXPECT_EQ(melody.GetMediaType(nullptr, kind), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(kind, 99);
  melody.SetAttribute(1, L"file", L"ring.mid");
  melody.SetAttribute(2, L"file", L"ring.amr");
  EXPECT_EQ(melody.GetMediaType(nullptr, kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(melody.GetMediaType(L"x.wav", kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 10);

  CXImageRecord image;
  image.SetAttribute(1, L"file", L"noext");
  EXPECT_EQ(image.GetMediaType(nullptr, kind), VKT_ERR_LOAD_FILE);
  CXBootRecord boot;
  boot.SetAttribute(1, L"file", L"logo.jpg");
  EXPECT_EQ(boot.GetMediaType(nullptr, kind), VKT_SUCCESS);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(boot.GetListType(), 0);
}

TEST(MelodyRecord, TypeOfEachMode) {
  CXMelodyRecord r;
  EXPECT_EQ(r.GetType(1), 4);
  EXPECT_EQ(r.GetType(3), 4);
  r.SetBaseType(3);
  EXPECT_EQ(r.GetType(2), 3);  // delta type not set
  EXPECT_EQ(r.GetType(5), 4);
  r.SetDeltaType(2);
  EXPECT_EQ(r.GetType(2), 2);
  EXPECT_EQ(r.GetType(3), 3);  // no delta data: the base type stands
  r.SetAttribute(2, L"file", L"x.mp3");
  EXPECT_EQ(r.GetType(3), 2);
  r.SetDisabled(true);
  EXPECT_EQ(r.GetType(3), 3);
}

TEST(ImageRecord, TypeNameOfEachMode) {
  CXImageRecord r;
  r.SetBaseType(L"icon");
  EXPECT_EQ(r.GetType(2), L"icon");
  EXPECT_EQ(r.GetType(0), L"");
  r.SetDeltaType(L"wallpaper");
  EXPECT_EQ(r.GetType(1), L"icon");
  EXPECT_EQ(r.GetType(2), L"wallpaper");
  EXPECT_EQ(r.GetType(3), L"icon");
  r.AddCompileOption(2, L"OPT");
  EXPECT_EQ(r.GetType(3), L"wallpaper");
  std::wstring out;
  r.GetType(out, 3);
  EXPECT_EQ(out, L"wallpaper");
}

// --- theme group ---------------------------------------------------------------------

std::unique_ptr<CXThemeRecord> themeRecord(const wchar_t* id) {
  auto r = std::make_unique<CXThemeRecord>();
  r->SetAttribute(1, L"id", id);
  r->SetAttribute(1, L"file", std::wstring(id) + L".rs");
  return r;
}

TEST(ThemeGroup, HoldsRecordsByIdInListOrder) {
  CXThemeGroup group;
  EXPECT_FALSE(group.AddRecord(themeRecord(L"")));
  EXPECT_EQ(group.GetRecordCount(), 0);
  EXPECT_TRUE(group.AddRecord(themeRecord(L"b")));
  EXPECT_TRUE(group.AddRecord(themeRecord(L"a")));
  EXPECT_FALSE(group.AddRecord(themeRecord(L"a")));  // a second record of an ID is refused
  EXPECT_EQ(join(group.GetRecordIDList()), L"b,a");
  group.SortRecordIDs();
  EXPECT_EQ(join(group.GetRecordIDList()), L"a,b");

  std::wstring value = L"stale";
  EXPECT_TRUE(group.GetRecordAttributeAt(1, 3, L"file", value));
  EXPECT_EQ(value, L"b.rs");
  EXPECT_FALSE(group.GetRecordAttributeAt(2, 3, L"file", value));
  EXPECT_EQ(value, L"");

  // Reads go with the fallback on.
  EXPECT_TRUE(group.GetRecordAttribute(L"a", 2, L"file", value));
  EXPECT_EQ(value, L"a.rs");
  EXPECT_FALSE(group.GetRecordAttribute(L"a", 1, L"hfile", value));
  EXPECT_EQ(value, L"");
  EXPECT_FALSE(group.GetRecordAttribute(L"zz", 1, L"file", value));

  EXPECT_TRUE(group.AddRecordCompileOption(L"a", 2, L"OPT", 1));
  EXPECT_TRUE(group.RecordHasDelta(L"a"));
  EXPECT_TRUE(group.RecordHasCompileOption(L"a", 3, L"OPT"));
  EXPECT_TRUE(group.RemoveRecordCompileOption(L"a", 2, L"NOT_THERE"));
  EXPECT_FALSE(group.RemoveRecordCompileOption(L"zz", 2, L"OPT"));
  EXPECT_EQ(group.GetRecordCompileOptionCount(L"zz", 4), 0u);
  EXPECT_EQ(group.GetRecordInsertAfter(L"zz"), nullptr);
  ASSERT_NE(group.GetRecordInsertAfter(L"a"), nullptr);
  EXPECT_FALSE(group.AddRecordCompileOption(L"a", 4, L"X", 1));

  // A copy owns copies of the records.
  CXThemeGroup copy(group);
  EXPECT_TRUE(group.RemoveRecord(L"a"));
  EXPECT_FALSE(group.HasRecord(L"a"));
  EXPECT_EQ(join(group.GetRecordIDList()), L"b");
  EXPECT_TRUE(copy.HasRecord(L"a"));
  EXPECT_TRUE(copy.RecordHasCompileOption(L"a", 2, L"OPT"));
}

}  // namespace
