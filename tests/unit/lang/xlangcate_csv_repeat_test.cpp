// The CSV exchange over a solution's projects: each export into one file
// takes over the records of the ones before (those the last export wrote
// are taken whole while the file still holds exactly them), and each
// category's import picks its own rows out of every project's.
#include <gtest/gtest.h>

#include "libcommon/comm_files.h"
#include "model/lang/lang_text.h"
#include "model/lang/xlangcate_csv.h"
#include "xlangcate_test_support.h"

namespace {

using namespace langcate_test;

std::string Utf16Of(const std::wstring& text) { return plat::toUtf16LEBytes(text); }
std::string Utf16CsvOf(const std::wstring& text) { return std::string("\xFF\xFE", 2) + Utf16Of(text); }

// The records of an exported file after its byte-order mark and header.
std::string CsvRecordsOf(const std::string& file) {
  const std::string_view body = std::string_view(file).substr(2);
  for (std::size_t i = 0; i + 3 < body.size(); i += 2)
    if (body.compare(i, 4, std::string_view("\r\0\n\0", 4)) == 0) return std::string(body.substr(i + 4));
  return {};
}

class LangCsvRepeatTest : public ::testing::Test {
 protected:
  CateFolder folder;
  std::unique_ptr<CXLangCate> ap1 = folder.LoadProject(L"AP1");
  std::unique_ptr<CXLangCate> ap2 = folder.LoadProject(L"AP2");
  std::wstring csv = folder.File(L"ExcelConverter/UniCodeExport.csv");
  std::wstring alone = folder.File(L"ExcelConverter/Alone.csv");

  void SetUp() override {
    commCreateDirectoryW(csv);
    Item(*ap1, L"ENGLISH")->SetLabelString(Side::Base, L"TXT_HELLO", LangText_encode(L"two\r\nlines, \"quoted\""));
    g_ImportMatchThemeAP = true;
    g_ImportMissingIDs.clear();
  }
  void TearDown() override {
    g_ImportCSVLines.clear();
    g_ImportMissingIDs.clear();
  }
  // The rows project AP2 exports into a file of its own.
  std::string Ap2Rows() {
    plat::removeFile(alone);
    EXPECT_EQ(ap2->ExportToCSV(alone, {L"G,AP2,", L"ENGLISH"}), VKT_SUCCESS);
    return CsvRecordsOf(ReadBytes(alone));
  }
};

TEST_F(LangCsvRepeatTest, EachExportPutsItsRowsBeforeTheRecordsTheFileHeld) {
  enum class Earlier { LastExport, ChangedSince, Foreign };
  struct Case {
    const char* name;
    Earlier earlier;
  };
  const Case cases[] = {
      {"the file the last export wrote", Earlier::LastExport},
      // The same size as the last export wrote, other bytes: read as it stands.
      {"a file changed since", Earlier::ChangedSince},
      // Bare line ends, a blank record and an unclosed quote, read as records.
      {"a foreign file", Earlier::Foreign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::removeFile(csv);
    ASSERT_EQ(ap1->ExportToCSV(csv, {L"G,AP1,", L"ENGLISH"}), VKT_SUCCESS);
    std::string kept = CsvRecordsOf(ReadBytes(csv));
    ASSERT_NE(kept.find(Utf16Of(L"\"two\r\nlines, \"\"quoted\"\"\"")), std::string::npos);
    if (c.earlier == Earlier::ChangedSince) {
      std::string file = ReadBytes(csv);
      const std::size_t at = file.find(Utf16Of(L",Hi"));
      ASSERT_NE(at, std::string::npos);
      file.replace(at, Utf16Of(L",Yo").size(), Utf16Of(L",Yo"));
      folder.dir.write(L"ExcelConverter/UniCodeExport.csv", file);
      kept = CsvRecordsOf(file);
    } else if (c.earlier == Earlier::Foreign) {
      folder.dir.write(L"ExcelConverter/UniCodeExport.csv",
                       std::string("\xFF\xFE", 2) +
                           Utf16Of(L"Theme,AP,ID,ENGLISH\nG,AP9,TXT_Y,y\n\nG,AP9,TXT_Z,\"open"));
      kept = Utf16Of(L"G,AP9,TXT_Y,y\r\nG,AP9,TXT_Z,\"open\r\n");
    }
    const std::string rows = Ap2Rows();
    ASSERT_EQ(ap2->ExportToCSV(csv, {L"G,AP2,", L"ENGLISH"}), VKT_SUCCESS);
    EXPECT_EQ(ReadBytes(csv), std::string("\xFF\xFE", 2) + Utf16Of(L"Theme,AP,ID,ENGLISH\r\n") + rows + kept);
    if (c.earlier == Earlier::Foreign) continue;  // its open quote takes in the record ends that follow
    // A third export takes over both.
    const std::string both = CsvRecordsOf(ReadBytes(csv));
    ASSERT_EQ(ap1->ExportToCSV(csv, {L"G,AP1,", L"ENGLISH"}), VKT_SUCCESS);
    const std::string third = CsvRecordsOf(ReadBytes(csv));
    ASSERT_GT(third.size(), both.size());
    EXPECT_EQ(third.substr(third.size() - both.size()), both);
  }
}

TEST_F(LangCsvRepeatTest, ImportTakesItsRowsWhetherTheirFieldsAreQuotedOrNot) {
  const std::wstring file = folder.dir.write(L"ExcelConverter/UniCodeImport.csv",
                                             Utf16CsvOf(L"Theme,AP,ID,ENGLISH\r\n"
                                                         L"\"G\",\"AP1\",TXT_MAIN_OK,Quoted\r\n"
                                                         L"G,AP12,TXT_MAIN_TITLE,Other\r\n"
                                                         L"G,\"AP1\",TXT_MAIN_TITLE,Mine\r\n"
                                                         L"G2,AP1,TXT_HELLO,Other group\r\n"));
  ASSERT_TRUE(LoadImportCSVFile(file));
  ASSERT_EQ(ap1->ImportFromCSV(file), VKT_SUCCESS);
  EXPECT_EQ(LangText_decode(lang_test::String(*Item(*ap1, L"ENGLISH"), L"TXT_MAIN_OK")), L"Quoted");
  EXPECT_EQ(LangText_decode(lang_test::String(*Item(*ap1, L"ENGLISH"), L"TXT_MAIN_TITLE")), L"Mine");
  EXPECT_EQ(LangText_decode(lang_test::String(*Item(*ap1, L"ENGLISH"), L"TXT_HELLO")), L"two\r\nlines, \"quoted\"");
}

// The load splits the file's code units into records and decodes each: the
// records are those of its whole text decoded (up to a NUL) and split, half
// a surrogate pair alone kept as its own value for the import to name.
TEST_F(LangCsvRepeatTest, LoadingReadsTheRecordsOfTheDecodedText) {
  const std::string pair = std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600
  const std::string lone = std::string("\x00\xD8", 2);            // a high surrogate alone
  const std::string bodies[] = {
      Utf16Of(L"Theme,AP,ID,EN\r\nG,P,TXT_A,\"a\r\nb\"\r\n\r\nG,P,TXT_B,b\n"),
      Utf16Of(L"Theme,AP,ID,EN\nG,P,TXT_A,") + pair + Utf16Of(L"x\r\nG,P,TXT_B,") + lone + Utf16Of(L",\"open\r\nmore"),
      Utf16Of(L"Theme,AP,ID,EN\r\nG,P,TXT_A,a") + std::string(2, '\0') + Utf16Of(L"\r\nG,P,TXT_B,b\r\n"),
      Utf16Of(L"Theme\r\n") + "x",  // an odd last byte
  };
  for (const std::string& body : bodies) {
    std::wstring text =
        plat::fromUtf16LEBytesKeepingLoneSurrogates(std::string_view(body).substr(0, body.size() & ~std::size_t{1}));
    text.resize(std::min(text.size(), text.find(L'\0')));
    std::vector<std::wstring> expected;
    CSV_splitRecords(text, expected);
    ASSERT_TRUE(LoadImportCSVFile(folder.dir.write(L"load.csv", std::string("\xFF\xFE", 2) + body)));
    EXPECT_EQ(g_ImportCSVLines, expected);
  }
}

TEST_F(LangCsvRepeatTest, AnIdOnSeveralRowsTakesTheLastTextEachLanguageIsGiven) {
  const std::wstring tooLong(70000, L'x');
  const std::wstring file = folder.dir.write(L"ExcelConverter/UniCodeImport.csv",
                                             Utf16CsvOf(L"Theme,AP,ID,ENGLISH\r\n"
                                                         L"G,AP1,TXT_MAIN_OK,first\r\n"
                                                         L"G,AP1,TXT_HELLO,kept\r\n"
                                                         L"G,AP1,TXT_MAIN_OK,second\r\n"
                                                         L"G,AP1,TXT_HELLO," + tooLong + L"\r\n"));
  ASSERT_TRUE(LoadImportCSVFile(file));
  // The string too long is not imported, and the import says so.
  EXPECT_EQ(ap1->ImportFromCSV(file), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(LangText_decode(lang_test::String(*Item(*ap1, L"ENGLISH"), L"TXT_MAIN_OK")), L"second");
  EXPECT_EQ(LangText_decode(lang_test::String(*Item(*ap1, L"ENGLISH"), L"TXT_HELLO")), L"kept");
}

}  // namespace
