// The string-table build's generated sources: the label header and the
// language table source from their templates, label numbers, an unchanged
// rebuild, the data-folder copies, and the refusals (label numbers past the
// format bits, a build whose first language is not the no-translation item).
#include <gtest/gtest.h>

#include "model/core/xcompileoption.h"
#include "xlangcate_build_fixture.h"

namespace {

using namespace strbuild_test;

// Runs GenCode and BuildAll on a small two-language string table and compares the results byte for
// byte with text put together here. condition() takes the guard text from CXCompileOption itself,
// while labelLine() spells out one label line, so together they give the expected header. Besides
// the files in the section and data folders, the tests look at result codes, posted lines and the
// build error text. That error text is static state, so the tests that read it clear it before the
// build.
std::string condition(const wchar_t* option) {
  return plat::toUtf8(CXCompileOption().GetCondition(option));
}

// The number fills the low bits under the format value shifted by 12, so it has room for 0 to
// 4095. Without a description the comment is left out, but the space after the comma stays.
std::string labelLine(const std::string& id, int number, const std::string& description) {
  std::string line = "\t" + id + "=(AP_ID_GLOBAL << 16) + (FORMAT_LANGUAGE << 12) + " + std::to_string(number) + ", ";
  if (!description.empty()) line += "/* " + description + " */ ";
  return line + "\r\n";
}

// The test framework makes a new fixture for each test, so files, build indexes and posted lines
// do not carry over from one to the next.
class BuildCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assertion stops the set-up when loading fails, before the category pointer is used.
    ASSERT_TRUE(table.Load(TwoLanguages()));
    // A label without any description.
    table.cate->GetCommonLabels().SetDescription(Side::Base, L"TXT_MAIN_TITLE", L"");
  }
  StringTable table;
  Posted posted;
};

TEST_F(BuildCodeTest, HeaderAndLanguageTableFollowTheRules) {
  ASSERT_EQ(table.cate->GenCode(table.Context(), &kPackNames), VKT_SUCCESS_REBUILT);

  // Common labels are numbered from 256 in order. TXT_MAIN_OK keeps 257 even though its guard is
  // only a comment, so the next label gets 258 and numbering does not depend on the guards.
  const std::string header =
      "H textlabel.h GLOBAL 0.5.6.9a[ ]\r\n" + labelLine("TXT_NT_VER", 1, "Version") +
      labelLine("TXT_MAIN_TITLE", 256, "") +
      // FEATURE_A is not defined: the guard stays in comments.
      "/* #if " + condition(L"(FEATURE_A)") + " */\r\n" + labelLine("TXT_MAIN_OK", 257, "OK softkey") +
      "/* #endif */\r\n" +
      // !FEATURE_B holds.
      "#if " + condition(L"(!FEATURE_B)") + "\r\n" + labelLine("TXT_HELLO_X", 258, "Hello") + "#endif\r\n" +
      "END GLOBAL 5\r\n";
  EXPECT_EQ(table.Read(table.Section(L"global_textlabel.h")), header);
  EXPECT_EQ(table.Read(table.Data(L"global_textlabel.h")), header);

  // Two languages are counted and listed, with their build indexes 1 and 2. LANGUAGE_NT has index
  // 0 and does not appear in the table.
  const std::string source =
      "C all_lang_data.c GLOBAL 0.5.6.9a[ ]\r\n{2, \r\nZEL_LANG_ENGLISH, 1, \r\nZEL_LANG_CHINESE, 2, }\r\n";
  EXPECT_EQ(table.Read(table.Section(L"global_all_lang_data.c")), source);
  EXPECT_EQ(table.Read(table.Data(L"global_all_lang_data.c")), source);
  EXPECT_EQ(table.Item(L"ENGLISH")->GetBuildIndex(), 1);
  EXPECT_EQ(table.Item(L"CHINESE")->GetBuildIndex(), 2);
  EXPECT_EQ(table.Item(L"LANGUAGE_NT")->GetBuildIndex(), 0);
  // The copies into the data folder are reported.
  EXPECT_TRUE(posted.Has(table.Data(L"global_textlabel.h") + L"\r\n"));

  // This returns the bare number without the project and format bits. An unknown label gives -1,
  // which cannot be mistaken for a label number.
  EXPECT_EQ(table.cate->GetTextIDNumber(L"TXT_NT_VER"), 1);
  EXPECT_EQ(table.cate->GetTextIDNumber(L"TXT_HELLO_X"), 258);
  EXPECT_EQ(table.cate->GetTextIDNumber(L"TXT_NONE"), -1);
}

TEST_F(BuildCodeTest, UnchangedBuildKeepsTheHeaderAndRestoresADeletedCopy) {
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
  const std::wstring header = table.Section(L"global_textlabel.h");
  // The file time serves as evidence: the header's content would look the same after a rewrite,
  // but its time would change.
  const auto time = fs::last_write_time(plat::toUtf8(header));

  ASSERT_EQ(table.cate->GenCode(table.Context(), &kPackNames), VKT_SUCCESS);
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS);
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(header)), time);

  // A lost copy comes back from the .cus folder without a new header.
  ASSERT_TRUE(plat::removeFile(table.Data(L"global_textlabel.h")));
  // Earlier lines are dropped, so the copy message found below can only come from the build that
  // restores the file.
  posted.lines.clear();
  ASSERT_EQ(table.cate->GenCode(table.Context(), &kPackNames), VKT_SUCCESS);
  EXPECT_EQ(table.Read(table.Data(L"global_textlabel.h")), table.Read(header));
  EXPECT_TRUE(posted.Has(table.Data(L"global_textlabel.h")));
}

TEST_F(BuildCodeTest, NamesMatchWithoutCaseAndMissingOnesAreReported) {
  // Two names differ in case from the items and GERMAN has no item. A missing name costs one
  // posted line, not the build, as long as the user does not cancel.
  const std::vector<std::wstring> names = {L"language_nt", L"English", L"GERMAN"};
  std::vector<CXLangItem*> items;
  ASSERT_EQ(table.cate->_CollectBuildItem(&names, items), VKT_SUCCESS);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetItemName(), L"LANGUAGE_NT");
  EXPECT_EQ(items[1]->GetItemName(), L"ENGLISH");
  EXPECT_TRUE(posted.Has(L": GERMAN not found.\r\n"));

  // A cancel ends the collection.
  posted.answer = 2;
  // The list is emptied so the second call starts as the first did. GERMAN is still among the
  // names, so its message now receives the cancelling answer.
  items.clear();
  EXPECT_EQ(table.cate->_CollectBuildItem(&names, items), VKT_ERR_USER_CANCEL);
}

TEST_F(BuildCodeTest, FirstLanguageMustBeTheNoTranslationItem) {
  // Both items exist, so the refusal comes from the missing LANGUAGE_NT at the front and not from
  // an unknown name.
  const std::vector<std::wstring> names = {L"ENGLISH", L"CHINESE"};
  CXResBase::SetBuildErrorText(nullptr);
  EXPECT_EQ(table.cate->GenCode(table.Context(), &names), VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_NE(error.find(L"must be the no-translation item LANGUAGE_NT"), std::wstring::npos) << error;
  EXPECT_FALSE(plat::exists(table.Section(L"global_all_lang_data.c")));
}

TEST_F(BuildCodeTest, AHeaderThatCannotBeWrittenFailsTheBuild) {
  const std::wstring header = table.Section(L"global_textlabel.h");
  // The fault hits any path containing textlabel, so the header cannot be written while other
  // files still can.
  plat::setWriteFaultForTesting([&](std::wstring_view path) { return path.find(L"textlabel") != std::wstring_view::npos; });
  CXResBase::SetBuildErrorText(nullptr);
  const VKT_RESULT r = table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH");
  // The hook is removed before the checks run, because it would otherwise stay set and fail writes
  // in later tests.
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(r, VKT_ERR_UNSUCCESSFUL);
  std::wstring error;
  CXResBase::GetBuildErrorText(error);
  EXPECT_EQ(error, L"[String Table]: [lang] Can't write " + header + L" file.");
  // The header failure must end the build before the packed language file is written.
  EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));
}

TEST(BuildCodeLimits, LabelNumbersStopBeforeTheFormatBits) {
  // Starting at 4093 the three labels get 4093, 4094 and 4095, which just fit. Starting at 4094
  // the third gets 4096, which is 1 shifted by 12 and would run into the format bits.
  for (const auto& [start, ok] : std::vector<std::pair<std::wstring, bool>>{{L"4093", true}, {L"4094", false}}) {
    // Each start gets its own table, so a header written in the accepted round cannot show up in
    // the refused one.
    StringTable table;
    CateDef def = TwoLanguages();
    def.commonStart = start;  // the three common labels get start .. start + 2
    ASSERT_TRUE(table.Load(def));
    CXResBase::SetBuildErrorText(nullptr);
    const VKT_RESULT r = table.cate->GenCode(table.Context(), &kPackNames);
    std::wstring error;
    CXResBase::GetBuildErrorText(error);
    if (ok) {
      EXPECT_EQ(r, VKT_SUCCESS_REBUILT) << error;
    } else {
      EXPECT_EQ(r, VKT_ERR_UNSUCCESSFUL);
      EXPECT_NE(error.find(L"TXT_HELLO_X gets the number 4096"), std::wstring::npos) << error;
      EXPECT_FALSE(plat::exists(table.Section(L"global_textlabel.h")));
    }
  }
}

TEST(BuildCodeOtherProject, NoLanguageTableAndMissingTemplateFails) {
  StringTable table;
  // The same table is loaded under another project path, where the label header is generated but
  // the language table source is not.
  ASSERT_TRUE(table.Load(TwoLanguages(), L"\\Solution\\default\\Phone\\lang"));
  ASSERT_EQ(table.cate->GenCode(table.Context(), &kPackNames), VKT_SUCCESS_REBUILT);
  EXPECT_TRUE(plat::exists(table.Section(L"global_textlabel.h")));
  EXPECT_FALSE(plat::exists(table.Section(L"global_all_lang_data.c")));

  // Without the header template the build fails and writes nothing.
  ASSERT_TRUE(plat::removeFile(table.dir().file(L"Template/zel_textlabel_H.tmp")));
  // The header from the successful build is deleted first, so finding one afterwards would mean
  // the failed build wrote it.
  ASSERT_TRUE(plat::removeFile(table.Section(L"global_textlabel.h")));
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(table.Section(L"global_textlabel.h")));
}

}  // namespace
