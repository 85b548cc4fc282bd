// The translation CSV exchange: field syntax, the export of a project's
// common labels, the two-pass import and the item-file import.
#include <gtest/gtest.h>

#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate_csv.h"
#include "xlangcate_test_support.h"

namespace {

using namespace langcate_test;
using lang_test::Messages;

// The byte order mark has to lead the file: the loader refuses a file without it.
std::string Utf16File(const std::wstring& text) { return std::string("\xFF\xFE", 2) + plat::toUtf16LEBytes(text); }

std::vector<std::wstring> Parse(const std::wstring& line) {
  std::vector<std::wstring> fields;
  _ParseCSVText(line, fields);
  return fields;
}

TEST(LangCsvSyntaxTest, FieldsOfOneRecord) {
  struct Case {
    std::wstring line;
    std::vector<std::wstring> fields;
  };
  // An empty line has no fields at all, while a comma at the end adds an empty one. In the case
  // with x after the closing quote, x is swallowed in place of a separator, so the comma after it
  // ends an empty field before y. An unclosed quote runs to the end of the line.
  const Case cases[] = {
      {L"", {}},
      {L"a,b,c", {L"a", L"b", L"c"}},
      {L"a,b,", {L"a", L"b", L""}},
      {L"\"a,\"\"b\"\"\",c", {L"a,\"b\"", L"c"}},
      {L"\"\"\"\"", {L"\""}},
      {L"\"q\"x,y", {L"q", L"", L"y"}},  // the character after a closing quote is dropped
      {L"\"open,end", {L"open,end"}},
      {L"\"two\nlines\",z", {L"two\nlines", L"z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.line), c.fields) << c.line;
}

TEST(LangCsvSyntaxTest, RecordsKeepLineBreaksInsideQuotes) {
  std::vector<std::wstring> records;
  // Blank lines are dropped and the last record needs no line break. The quotes stay in the
  // record, because _ParseCSVText needs them to find the fields.
  CSV_splitRecords(L"\r\nh1,h2\r\n\"a\r\nb\",c\r\n\r\nlast", records);
  EXPECT_EQ(records, (std::vector<std::wstring>{L"h1,h2", L"\"a\r\nb\",c", L"last"}));
  // Quotes are added only where a comma, a quote or a line break calls for them, and inner quotes
  // are doubled.
  EXPECT_EQ(CSV_quoteField(L"a,\"b\""), L"\"a,\"\"b\"\"\"");
  EXPECT_EQ(CSV_quoteField(L"x\ny"), L"\"x\ny\"");
  EXPECT_EQ(CSV_quoteField(L"plain"), L"plain");
}

TEST(LangCsvSyntaxTest, LoadingRefusesForeignFilesAndFilterKeepsTheHeader) {
  vkt_test::TempDir dir;
  EXPECT_FALSE(LoadImportCSVFile(dir.file(L"missing.csv")));
  EXPECT_FALSE(LoadImportCSVFile(dir.write(L"ansi.csv", "Theme,AP,ID,EN\r\n")));
  EXPECT_TRUE(g_ImportCSVLines.empty());
  // A file with just the byte order mark is valid and gives no records, so success does not
  // promise a header line.
  ASSERT_TRUE(LoadImportCSVFile(dir.write(L"bom.csv", "\xFF\xFE")));
  EXPECT_TRUE(g_ImportCSVLines.empty());

  ASSERT_TRUE(LoadImportCSVFile(dir.write(L"a.csv", Utf16File(L"Theme,AP,ID,EN\r\nG,P,TXT_A,a\r\nG,P,TXT_B,b"))));
  ASSERT_EQ(g_ImportCSVLines.size(), 3u);
  // The header stays although its ID is not in the list, because the import reads the item names
  // from it.
  FilterImportCSVFile({L"TXT_B"});
  EXPECT_EQ(g_ImportCSVLines, (std::vector<std::wstring>{L"Theme,AP,ID,EN", L"G,P,TXT_B,b"}));
  // The lines are global and would otherwise be seen by the next test.
  g_ImportCSVLines.clear();
}

// Two projects' string categories over copies of the base fixture.
class LangCsvTest : public ::testing::Test {
 protected:
  // Declared before the two projects and the CSV path, which are made by calls on it.
  CateFolder folder;
  std::unique_ptr<CXLangCate> ap1 = folder.LoadProject(L"AP1");
  std::unique_ptr<CXLangCate> ap10 = folder.LoadProject(L"AP10");
  std::wstring csv = folder.File(L"ExcelConverter/UniCodeExport.csv");

  void SetUp() override {
    // Given the path of the file, this makes the folders above it; the CSV itself must not exist
    // yet, as the export test checks.
    commCreateDirectoryW(csv);
    // These globals steer the import and outlive a test, so they are set here and put back in
    // TearDown.
    g_ImportMatchThemeAP = true;
    g_ImportMissingIDs.clear();
  }
  void TearDown() override {
    g_ImportCSVLines.clear();
    g_ImportMissingIDs.clear();
    g_ImportMatchThemeAP = true;
  }
  static std::wstring Text(const CXLangCate& cate, const std::wstring& item, const std::wstring& id) {
    // Decoded text, for comparison with plain literals. The item must exist.
    return LangText_decode(lang_test::String(*Item(cate, item), id));
  }
};

TEST_F(LangCsvTest, ExportWritesUtf16WithQuotedFieldsAndAppendsEarlierRows) {
  // A language with a single text set, so the other rows show how an empty translation is written:
  // nothing after the last comma.
  ASSERT_NE(ap1->CreateItem(L"FRENCH", VKT_LANG_TYPE_COMMON, false, L"0x040C"), nullptr);
  CXLangItem* english = Item(*ap1, L"ENGLISH");
  english->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"a,\"b\""));
  english->SetLabelString(Side::Base, L"TXT_HELLO", LangText_encode(L"line one\r\nline two"));
  Item(*ap1, L"FRENCH")->SetLabelString(Side::Base, L"TXT_MAIN_TITLE", LangText_encode(L"Titre"));

  // The first entry is the prefix of each row and the rest are item names. One unknown name fails
  // the whole export, and no file is left behind.
  EXPECT_EQ(ap1->ExportToCSV(csv, {L"G,AP1,", L"ENGLISH", L"GERMAN"}), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(csv));
  ASSERT_EQ(ap1->ExportToCSV(csv, {L"G,AP1,", L"ENGLISH", L"FRENCH"}), VKT_SUCCESS);
  const std::string bytes = ReadBytes(csv);
  const std::string header = Utf16File(L"Theme,AP,ID,ENGLISH,FRENCH\r\n");
  ASSERT_EQ(bytes.substr(0, header.size()), header);
  const std::wstring text = plat::fromUtf16LEBytes(std::string_view(bytes).substr(2));
  EXPECT_NE(text.find(L"G,AP1,TXT_MAIN_TITLE,Hi,Titre\r\n"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"G,AP1,TXT_MAIN_OK,\"a,\"\"b\"\"\",\r\n"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"G,AP1,TXT_HELLO,\"line one\r\nline two\",\r\n"), std::wstring::npos) << text;

  // A second project goes in front; the first one's rows stay, its header goes.
  ASSERT_EQ(ap10->ExportToCSV(csv, {L"G,AP10,", L"ENGLISH"}), VKT_SUCCESS);
  std::wstring both;
  // Read back through the loader, so a text with a line break counts as one record.
  ASSERT_TRUE(LoadImportCSVFile(csv));
  // The new header names only the items of the second export. The AP1 rows keep their five fields
  // below this header of four.
  EXPECT_EQ(g_ImportCSVLines.front(), L"Theme,AP,ID,ENGLISH");
  EXPECT_EQ(g_ImportCSVLines[1], L"G,AP10,TXT_MAIN_TITLE,Hi");
  EXPECT_EQ(std::count(g_ImportCSVLines.begin(), g_ImportCSVLines.end(), L"G,AP1,TXT_MAIN_TITLE,Hi,Titre"), 1);
  EXPECT_EQ(std::count_if(g_ImportCSVLines.begin(), g_ImportCSVLines.end(),
                          [](const std::wstring& l) { return l.rfind(L"Theme", 0) == 0; }),
            1);
}

TEST_F(LangCsvTest, TextsSurviveExportAndImportUnchanged) {
  const std::wstring tricky = L"a,\"b\"\r\nsecond line\nthird \u00E9";
  // The text puts a comma, quotes, both kinds of line break and a character outside ASCII into one
  // field.
  Item(*ap1, L"ENGLISH")->SetLabelString(Side::Base, L"TXT_HELLO", LangText_encode(tricky));
  ASSERT_EQ(ap1->ExportToCSV(csv, {L"G,AP1,", L"ENGLISH"}), VKT_SUCCESS);
  // Replaced after the export, so the original can only come back from the file.
  Item(*ap1, L"ENGLISH")->SetLabelString(Side::Base, L"TXT_HELLO", LangText_encode(L"overwritten"));

  // The import works on the global lines that this call fills, so the load has to come first.
  ASSERT_TRUE(LoadImportCSVFile(csv));
  ASSERT_EQ(ap1->ImportFromCSV(csv), VKT_SUCCESS);
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_HELLO"), tricky);
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_TITLE"), L"Hi");
}

TEST_F(LangCsvTest, TwoPassImport) {
  // The rows cover one empty translation, one row with four fields under five headings, one row of
  // the other project, one label that has since moved, and one that no project has.
  const std::wstring file = folder.dir.write(L"ExcelConverter/UniCodeImport.csv",
                                             Utf16File(L"Theme,AP,ID,ENGLISH,CHINESE\r\n"
                                                       L"G,AP1,TXT_MAIN_OK,Okay,\r\n"
                                                       L"G,AP1,TXT_HELLO,short\r\n"
                                                       L"G,AP10,TXT_MAIN_TITLE,Tenth,Shi\r\n"
                                                       L"G,AP10,TXT_MOVED,Moved,Yi\r\n"
                                                       L"G,AP1,TXT_UNKNOWN,x,y\r\n"));
  // A label that moved from AP10 to AP1 since the file was exported.
  _VKT_LANG_SYNCINFO add = lang_test::Entry(VKT_LANG_ACT_ADD_BEFORE, L"", L"TXT_MOVED");
  ASSERT_EQ(ap1->SyncLabels(ap1->GetCommonLabels(), VKT_LANG_TYPE_COMMON, &add, 1), VKT_SUCCESS);
  // Has to exist before the import starts, or the posted lines are missed.
  Messages messages;
  ASSERT_TRUE(LoadImportCSVFile(file));

  // Pass 1: each category takes its own rows; "AP1" does not take AP10's.
  ASSERT_EQ(ap1->ImportFromCSV(file), VKT_SUCCESS);
  ASSERT_EQ(ap10->ImportFromCSV(file), VKT_SUCCESS);
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_OK"), L"Okay");
  EXPECT_EQ(lang_test::String(*Item(*ap1, L"CHINESE"), L"TXT_MAIN_OK"), std::wstring(kLangEmptyText));  // cleared
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_TITLE"), L"Hi");
  EXPECT_EQ(Text(*ap10, L"ENGLISH", L"TXT_MAIN_TITLE"), L"Tenth");
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MOVED"), L"");
  EXPECT_TRUE(messages.Has(L"[Fail] Error record format:[G,AP1,TXT_HELLO,short]"));
  // The order follows the calls and not the file: ap1 reports TXT_UNKNOWN first, then ap10 reports
  // TXT_MOVED, which no longer matches a label of its own.
  EXPECT_EQ(g_ImportMissingIDs, (std::vector<std::wstring>{L"TXT_UNKNOWN", L"TXT_MOVED"}));
  // The item saved itself.
  EXPECT_NE(ReadBytes(Item(*ap1, L"ENGLISH")->GetFilePath(Side::Base)).find("\\x00\\x79"), std::string::npos);

  // Pass 2: the rows no item knew are offered to every category.
  FilterImportCSVFile(g_ImportMissingIDs);
  // Emptied so that the second pass collects just the IDs that are still unknown after it.
  g_ImportMissingIDs.clear();
  // With the check of theme and project off, ap1 takes a row that is marked AP10.
  g_ImportMatchThemeAP = false;
  ASSERT_EQ(g_ImportCSVLines.size(), 3u);
  ASSERT_EQ(ap1->ImportFromCSV(file), VKT_SUCCESS);
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MOVED"), L"Moved");
  EXPECT_EQ(Text(*ap1, L"CHINESE", L"TXT_MOVED"), L"Yi");
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_TITLE"), L"Hi");
  EXPECT_EQ(g_ImportMissingIDs, std::vector<std::wstring>{L"TXT_UNKNOWN"});
}

TEST_F(LangCsvTest, ItemFileImportChecksTheLanguage) {
  CXLangItem* english = Item(*ap1, L"ENGLISH");
  CXLangItem* chinese = Item(*ap1, L"CHINESE");
  const std::wstring source = Item(*ap10, L"ENGLISH")->GetFilePath(Side::Base);
  Item(*ap10, L"ENGLISH")->SetLabelString(Side::Base, L"TXT_MAIN_OK", LangText_encode(L"Imported"));
  // The import reads the file on disk, so the changed text has to be saved first.
  ASSERT_EQ(Item(*ap10, L"ENGLISH")->Save(nullptr), VKT_SUCCESS);

  Messages messages;
  // The language codes are compared before texts are taken over: an English file must not fill the
  // Chinese item.
  EXPECT_EQ(chinese->_ImportItemFile(source, false), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[CHINESE]:  Error language code in import file!"));
  EXPECT_EQ(english->_ImportItemFile(folder.File(L"missing.xml"), false), VKT_ERR_UNSUCCESSFUL);

  ASSERT_EQ(english->_ImportItemFile(source, false), VKT_SUCCESS);
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_OK"), L"Imported");
  EXPECT_EQ(Text(*ap1, L"ENGLISH", L"TXT_MAIN_TITLE"), L"Hi");

  // Into the customize side only what differs from the base.
  english->SetLabelString(Side::Base, L"TXT_MAIN_TITLE", LangText_encode(L"Other"));
  ASSERT_EQ(english->_ImportItemFile(source, true), VKT_SUCCESS);
  EXPECT_TRUE(english->GetLabelRecord(L"TXT_MAIN_TITLE")->HasDelta());
  EXPECT_FALSE(english->GetLabelRecord(L"TXT_MAIN_OK")->HasDelta());
}

}  // namespace
