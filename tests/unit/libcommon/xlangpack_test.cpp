// CXLangPack: reading and writing language-pack INI files.
#include <gtest/gtest.h>

#include "libcommon/xlangpack.h"
#include "platform/fs.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::wstring>;

// Every file a test writes has the same name, so a later write replaces the earlier one.
class LangPackFile : public ::testing::Test {
 protected:
  vkt_test::TempDir dir;
  std::wstring write(const std::string& text) { return dir.write(L"LP.ini", text); }
};

// String_Table_02 is missing, so the reading stops after two tables and GERMAN is never seen.
// Table names and the writing language come back in upper case, while fonts, input methods,
// handwriting names and the CUS file keep their spelling.
TEST_F(LangPackFile, ReadsListsUntilTheFirstGapAndUpperCasesTables) {
  const std::wstring file = write(
      "[Build]\r\nCUS_File=lp_one\r\n"
      "[String_Table]\r\nDefault_String_Table=chinese\r\nString_Table_00=english\r\nString_Table_01=Chinese\r\n"
      "String_Table_03=GERMAN\r\n"
      "[Font]\r\nFont_00=Arial_12\r\n"
      "[IME]\r\nDefault_Writing_Language=english\r\nIME_00=ezi_en\r\n"
      "[Handwriting]\r\nHandwriting_00=hw_Latin\r\n");
  CXLangPack pack;
  ASSERT_TRUE(pack.Load(file));
  Names tables;
  EXPECT_EQ(pack.GetStringTableList(tables), 2u);
  EXPECT_EQ(tables, (Names{L"ENGLISH", L"CHINESE"}));
  // The default differs from a listed table only in case: it stays.
  EXPECT_EQ(pack.GetDefaultStringTable(), L"CHINESE");
  EXPECT_EQ(pack.GetDefaultWritingLanguage(), L"ENGLISH");
  Names fonts{L"kept"};
  // The result is the size of the list after appending, "kept" included, not the number of fonts
  // added.
  EXPECT_EQ(pack.GetFontList(fonts), 2u);  // appends to what the list held
  EXPECT_EQ(fonts, (Names{L"kept", L"Arial_12"}));
  Names imes, hws;
  pack.GetIMEList(imes);
  pack.GetHandwritingList(hws);
  EXPECT_EQ(imes, (Names{L"ezi_en"}));
  EXPECT_EQ(hws, (Names{L"hw_Latin"}));
  EXPECT_EQ(pack.GetCusFile(), L"lp_one");
}

TEST_F(LangPackFile, TableGapAndDefaultRules) {
  // Row by row: the gap at 01 leaves only A, which also serves as the default when none is given.
  // X is not among the listed tables, so the first one, A, replaces it. With no tables to check
  // against, x is kept in upper case. With neither, the default is empty.
  struct Case {
    const char* text;
    std::size_t tables;
    const wchar_t* defaultTable;
  } cases[] = {
      {"[String_Table]\r\nString_Table_00=A\r\nString_Table_02=C\r\n", 1, L"A"},
      {"[String_Table]\r\nDefault_String_Table=X\r\nString_Table_00=A\r\nString_Table_01=B\r\n", 2, L"A"},
      {"[String_Table]\r\nDefault_String_Table=x\r\n", 0, L"X"},
      {"[Build]\r\nCUS_File=c\r\n", 0, L""},
  };
  for (const Case& c : cases) {
    // A fresh pack for each row, so that no default carries over from the row before.
    CXLangPack pack;
    ASSERT_TRUE(pack.Load(write(c.text))) << c.text;
    Names tables;
    EXPECT_EQ(pack.GetStringTableList(tables), c.tables) << c.text;
    EXPECT_EQ(pack.GetDefaultStringTable(), c.defaultTable) << c.text;
  }
}

// A failed load is not without effect: the lists from the earlier load are emptied and the new
// file name is taken, yet the writing language survives. Callers cannot count on the old contents
// after a false result.
TEST_F(LangPackFile, MissingFileClearsButKeepsTheWritingLanguage) {
  CXLangPack pack;
  ASSERT_TRUE(pack.Load(write("[IME]\r\nDefault_Writing_Language=english\r\n[Font]\r\nFont_00=F\r\n")));
  EXPECT_FALSE(pack.Load(dir.file(L"missing.ini")));
  Names fonts;
  EXPECT_EQ(pack.GetFontList(fonts), 0u);
  EXPECT_EQ(pack.GetDefaultWritingLanguage(), L"ENGLISH");
  EXPECT_EQ(pack.GetFileName(), dir.file(L"missing.ini"));
}

TEST_F(LangPackFile, SaveWritesTheWholeFileAndRoundTrips) {
  CXLangPack pack;
  Names tables;
  // T0 to T100 push the counter past two digits: keys are padded to two, as in String_Table_07,
  // and then grow to String_Table_100.
  for (int i = 0; i < 101; ++i) tables.push_back(L"T" + std::to_wstring(i));
  pack.SetStringTableList(tables);
  pack.SetDefaultStringTable(L"T5");
  pack.SetCusFile(L"CUS");
  pack.AddIME(L"ime");
  // An old file with a longer font list leaves no stale key behind.
  const std::wstring file = write("[Font]\r\nFont_00=a\r\nFont_01=b\r\n");
  ASSERT_TRUE(pack.Save(file.c_str()));
  const std::string text = dir.read(L"LP.ini");
  EXPECT_NE(text.find("String_Table_100=T100\r\n"), std::string::npos);
  EXPECT_NE(text.find("String_Table_07=T7\r\n"), std::string::npos);
  // A section whose list is empty is left out entirely, so the old fonts vanish with it. The
  // default writing language differs: its key is written even when empty.
  EXPECT_EQ(text.find("[Font]"), std::string::npos);
  EXPECT_EQ(text.find("[Handwriting]"), std::string::npos);
  EXPECT_NE(text.find("Default_Writing_Language=\r\n"), std::string::npos);

  // A second object, so that the values compared can only have come from the file.
  CXLangPack again;
  ASSERT_TRUE(again.Load(file));
  Names read;
  EXPECT_EQ(again.GetStringTableList(read), 101u);
  EXPECT_EQ(read.back(), L"T100");
  EXPECT_EQ(again.GetDefaultStringTable(), L"T5");
  Names imes;
  again.GetIMEList(imes);
  EXPECT_EQ(imes, (Names{L"ime"}));
}

TEST_F(LangPackFile, SaveThatCannotWriteKeepsTheOldFile) {
  const std::wstring file = write("[Build]\r\nCUS_File=old\r\n");
  CXLangPack pack;
  pack.SetCusFile(L"new");
  // Refuses every write, whatever the path.
  plat::setWriteFaultForTesting([](std::wstring_view) { return true; });
  EXPECT_FALSE(pack.Save(file.c_str()));
  // Cleared before the next Save, so that the second refusal comes from the value and not from the
  // hook.
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(dir.read(L"LP.ini"), "[Build]\r\nCUS_File=old\r\n");
  // A value that the INI form cannot carry is refused, not split into keys.
  pack.SetCusFile(L"a\r\nString_Table_00=X");
  EXPECT_FALSE(pack.Save(file.c_str()));
  EXPECT_EQ(dir.read(L"LP.ini"), "[Build]\r\nCUS_File=old\r\n");
}

TEST(LangPackLists, RemoveDropsOnlyTheFirstExactMatch) {
  CXLangPack pack;
  pack.SetFontList({L"A", L"B", L"A"});
  // Returns true although nothing matches. If case were ignored, this call would take the first A
  // and the next call the other, leaving only B.
  EXPECT_TRUE(pack.RemoveFont(L"a"));
  EXPECT_TRUE(pack.RemoveFont(L"A"));
  Names fonts;
  pack.GetFontList(fonts);
  EXPECT_EQ(fonts, (Names{L"B", L"A"}));
}

}  // namespace
