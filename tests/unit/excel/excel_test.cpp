// The workbook converters: CSV -> workbook -> CSV gives the same bytes, a
// workbook saved by a spreadsheet program reads back, and every failure
// names its file, exits non-zero and leaves nothing behind.
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "excel/workbook_exchange.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "unit/excel/workbook_files.h"

namespace {

namespace fs = std::filesystem;
using vkt_excel_test::csvBytes;
using vkt_excel_test::Rows;

// Collects bare file names, without descending into subfolders. A set makes the comparison
// independent of the order the directory is listed in, so two snapshots are equal exactly when the
// same names are present.
std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// GoogleTest builds a new fixture object for each test, so files written by one test are not seen
// by another. Cases looped over inside one test do share the folder.
class Workbooks : public ::testing::Test {
 protected:
  // The converters and argv take narrow UTF-8 paths, while the TempDir helpers take wide names
  // relative to the folder; this bridges the two.
  std::string path(const std::wstring& name) const { return plat::toUtf8(dir.file(name)); }
  vkt_test::TempDir dir;
};

TEST_F(Workbooks, CsvToWorkbookToCsvKeepsEveryByte) {
  const std::wstring header[] = {L"Theme", L"AP", L"ID", L"ENGLISH", L"CHINESE"};
  // The loop starts at 1 because U+0000 is refused, as a later test checks. The result is 33
  // characters: "a", U+0001 to U+001F and U+007F. Tab, LF and CR are among them, so csvBytes puts
  // the field in quotes.
  std::wstring controls = L"a";
  for (wchar_t c = 1; c < 0x20; ++c) controls += c;
  controls += L"\x7F";
  // The inner braces are an iterator range over the array, not two cells, so the 5 must follow the
  // length of header.
  const Rows head = {{header, header + 5}};
  // The two longest cells both come to 32767 UTF-16 units: 32767 letters, or 32765 letters plus an
  // emoji that takes a surrogate pair. A limit counted in code points would treat them
  // differently.
  struct Case {
    const char* what;
    std::vector<std::wstring> cells;  // the row after the header
  } cases[] = {
      {"commas", {L"g", L"p", L"ID", L"a, b,, c", L"x"}},
      {"quotes", {L"g", L"p", L"ID", L"say \"hi\"", L"\"\""}},
      {"CR LF, LF and CR inside cells", {L"g", L"p", L"ID", L"one\r\ntwo", L"three\nfour\rfive"}},
      {"leading and trailing blanks", {L"g", L"p", L"ID", L"  both  ", L"\ttab "}},
      {"outside the BMP and wide characters", {L"g", L"p", L"ID", L"\U0001F600 \U00020BB7", L"中文字符"}},
      {"an empty cell at the end", {L"g", L"p", L"ID", L"only English", L""}},
      {"empty cells inside", {L"g", L"", L"ID", L"", L"x"}},
      {"a row wider than the header ending empty", {L"g", L"p", L"ID", L"a", L"b", L"c", L""}},
      {"text that looks like a workbook escape", {L"g", L"p", L"ID", L"_x000D_ and _x005F_x0041_", L"_x12_"}},
      {"every control character", {L"g", L"p", L"ID", controls, L"="}},
      {"numbers and formulas stay text", {L"g", L"p", L"ID", L"0012", L"=1+1"}},
      {"the longest cell a workbook holds", {L"g", L"p", L"ID", std::wstring(32767, L'w'), L"x"}},
      {"the longest cell in UTF-16 units", {L"g", L"p", L"ID", std::wstring(32765, L'w') + L"\U0001F600", L"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows = head;
    rows.push_back(c.cells);
    const std::string bytes = csvBytes(rows);
    dir.write(L"in.csv", bytes);
    // An empty optional means success; a failure carries a value. The second conversion reads what
    // the first wrote, so a failure here ends the whole test instead of going on with the workbook
    // of the previous case.
    ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"book.xlsx"), path(L"in.csv")), std::nullopt);
    ASSERT_EQ(vkt::excel::workbookToCsv(path(L"back.csv"), path(L"book.xlsx")), std::nullopt);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files, which run to tens of
    // thousands of characters in the longest cases.
    EXPECT_TRUE(dir.read(L"back.csv") == bytes);
  }
}

TEST_F(Workbooks, FailuresNameTheFileAndLeaveNothingBehind) {
  dir.write(L"text.xlsx", "just some text\n");
  dir.write(L"ok.csv", csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID", L"x"}}));
  // 32768 is one character over the longest cell the round-trip test accepts.
  dir.write(L"long.csv", csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID", std::wstring(32768, L'w')}}));
  dir.write(L"utf8.csv", "Theme,AP,ID,ENGLISH\r\n");
  // This real workbook serves twice: as good input for the unwritable CSV case, so that only the
  // target can fail, and as the old target at the end of the test.
  ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"keep.xlsx"), path(L"ok.csv")), std::nullopt);
  struct Case {
    const char* what;
    // Selects both the direction of the conversion and the program name that the message must
    // begin with.
    bool toWorkbook;
    std::wstring out, in;
    const char* reason;
  } cases[] = {
      {"a missing CSV", true, L"new.xlsx", L"missing.csv", "the file does not exist"},
      {"a CSV without the byte-order mark", true, L"new.xlsx", L"utf8.csv", "no byte-order mark"},
      {"a cell longer than a workbook holds", true, L"new.xlsx", L"long.csv", "holds 32768 characters"},
      // A file stands where the target's folder should be (a read-only
      // folder would not stop a test run as root).
      {"an unwritable workbook", true, L"ok.csv/new.xlsx", L"ok.csv", "ok.csv/new.xlsx"},
      {"an unwritable CSV", false, L"ok.csv/new.csv", L"keep.xlsx", "ok.csv/new.csv"},
      {"a missing workbook", false, L"new.csv", L"missing.xlsx", "the file does not exist"},
      {"a text file named .xlsx", false, L"new.csv", L"text.xlsx", "not a workbook"},
      {"a CSV given as the workbook", false, L"new.csv", L"ok.csv", "not a workbook"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so a leftover is reported by the case that made it.
    const std::set<std::string> before = entries(plat::toUtf8(dir.path()));
    // These strings must outlive the call, because argv holds pointers into them.
    const std::string out = path(c.out), in = path(c.in);
    const char* program = c.toWorkbook ? "Jestrin" : "Nopral";
    std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>("-o"), const_cast<char*>(out.c_str()),
                               const_cast<char*>(in.c_str())};
    // The capture has to be closed by GetCapturedStderr before another begins, and it takes in
    // whatever is written to stderr in between.
    testing::internal::CaptureStderr();
    const int code = vkt::excel::runConverter(4, argv.data(), c.toWorkbook);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // rfind with position 0 can match only at the very start, so this tests for a prefix: the
    // program name, a colon and the opening quote of the file name.
    EXPECT_EQ(err.rfind(std::string(program) + ": \"", 0), 0u) << err;
    // One newline means the failure is reported as a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(entries(plat::toUtf8(dir.path())), before);
  }

  // A failed conversion keeps the workbook it would have replaced.
  const std::string kept = dir.read(L"keep.xlsx");
  EXPECT_NE(vkt::excel::csvToWorkbook(path(L"keep.xlsx"), path(L"long.csv")), std::nullopt);
  EXPECT_TRUE(dir.read(L"keep.xlsx") == kept);

  // Two arguments and no -o: wrong usage answers 2, which sets it apart from the 1 of a failed
  // conversion.
  std::vector<char*> usage = {const_cast<char*>("Nopral"), const_cast<char*>("out.csv")};
  testing::internal::CaptureStderr();
  EXPECT_EQ(vkt::excel::runConverter(2, usage.data(), false), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("usage: Nopral -o"), std::string::npos);
}

// U+0000 used to cut the CSV there without a word (the record reader ends
// its text at U+0000), and U+FFFE or U+FFFF went into XML that no reader
// accepts; half a surrogate pair was refused without naming its cell.
TEST_F(Workbooks, CellsAWorkbookCannotHoldAreRefusedByNameAndTheOldWorkbookStays) {
  dir.write(L"ok.csv", csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID", L"x"}}));
  ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"keep.xlsx"), path(L"ok.csv")), std::nullopt);
  const std::string kept = dir.read(L"keep.xlsx");
  // The UTF-16 units of the unwanted character, little-endian.
  struct Case {
    const char* units;
    // Both count from zero, while the cell name counts rows from one: row 1, column 3 is D2.
    std::size_t row, column;
    const char* reason;
  } cases[] = {
      {"\x00\x00", 1, 3, "cell D2 holds U+0000, a character a workbook cannot hold"},
      {"\xFE\xFF", 1, 0, "cell A2 holds U+FFFE, a character a workbook cannot hold"},
      {"\xFF\xFF", 0, 2, "cell C1 holds U+FFFF, a character a workbook cannot hold"},
      {"\x00\xD8", 2, 1, "cell B3 holds U+D800, a character a workbook cannot hold"},
      {"\x00\xDC", 2, 3, "cell D3 holds U+DC00, a character a workbook cannot hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Rows rows = {{L"Theme", L"AP", L"ID", L"ENGLISH"}, {L"g", L"p", L"ID_A", L"a"}, {L"g", L"p", L"ID_B", L"b"}};
    // U+E000 is a placeholder that occurs nowhere else in the rows. Swapping it in the finished
    // bytes puts the raw units in place without sending them through the text encoder. The letters
    // around it also keep a surrogate half from meeting a partner.
    rows[c.row][c.column] += L"\uE000";  // where the character goes, with text after it
    rows[c.row][c.column] += L"after";
    std::string bytes = csvBytes(rows);
    // The length is given because the first byte is zero; built from the bare literal, the string
    // would be empty. The same holds for the units of the cases below.
    const std::string mark("\x00\xE0", 2);
    // Two bytes replace two bytes, so the rest of the CSV keeps its alignment.
    bytes.replace(bytes.find(mark), 2, std::string(c.units, 2));
    dir.write(L"bad.csv", bytes);
    const std::string book = path(L"keep.xlsx"), csv = path(L"bad.csv");
    std::vector<char*> argv = {const_cast<char*>("Jestrin"), const_cast<char*>("-o"), const_cast<char*>(book.c_str()),
                               const_cast<char*>(csv.c_str())};
    testing::internal::CaptureStderr();
    EXPECT_EQ(vkt::excel::runConverter(4, argv.data(), true), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    // The whole message is compared, so the path, the cell and the code point must all be right.
    EXPECT_EQ(err, "Jestrin: \"" + csv + "\": " + c.reason + "\n");
    EXPECT_TRUE(dir.read(L"keep.xlsx") == kept);
  }
}

TEST_F(Workbooks, TheWorkbookHasABoldFrozenHeaderAndFittedColumns) {
  dir.write(L"in.csv", csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH"},
                                 {L"g", L"p", L"ID", std::wstring(30, L'x')},
                                 {L"g", L"p", L"ID", std::wstring(500, L'y')}}));
  ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"book.xlsx"), path(L"in.csv")), std::nullopt);
  // The entries are compressed: unpack them through the reader's library.
  int error = 0;
  zip_t* zip = zip_open(path(L"book.xlsx").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  // Unpacks one entry whole, with a buffer of the size the archive gives for it. The checks inside
  // are EXPECT because the ASSERT macros return without a value and cannot be used in a lambda
  // that returns a string.
  auto part = [&](const char* name) {
    zip_stat_t st;
    EXPECT_EQ(zip_stat(zip, name, 0, &st), 0) << name;
    std::string bytes(st.size, '\0');
    zip_file_t* f = zip_fopen(zip, name, 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return bytes;
  };
  const std::string sheet = part("xl/worksheets/sheet1.xml");
  const std::string styles = part("xl/styles.xml");
  // Closes the archive without writing anything back. Both parts are copies by now, so the
  // searches below don't need it.
  zip_discard(zip);
  // The search is for the exact text, so a writer that orders these attributes differently fails
  // here too. The pane splits after one row and scrolls from A2.
  EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
            std::string::npos)
      << sheet.substr(0, 600);
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  // Short columns keep a readable minimum, long texts a bounded width.
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"8.7109375\""), std::string::npos) << sheet.substr(0, 900);
  // Column 4 holds texts of 30 and 500 characters; its width stops near 60 instead of following
  // the longer one.
  EXPECT_NE(sheet.find("<col min=\"4\" max=\"4\" width=\"60.7109375\""), std::string::npos) << sheet.substr(0, 900);
}

TEST_F(Workbooks, AWorkbookSavedByASpreadsheetProgramReadsBack) {
  const std::wstring fixtures = vkt_test::fixturesDir() + L"/excel/";
  ASSERT_EQ(vkt::excel::workbookToCsv(path(L"back.csv"), plat::toUtf8(fixtures + L"spreadsheet_saved.xlsx")),
            std::nullopt);
  std::string expected;
  // The expected CSV lies beside the workbook fixture and is compared byte for byte, so the two
  // must be changed together.
  ASSERT_TRUE(plat::readFile(fixtures + L"spreadsheet_saved.csv", expected));
  EXPECT_TRUE(dir.read(L"back.csv") == expected);
}

TEST_F(Workbooks, AFreshWorkbookThroughLibreOfficeReadsBack) {
  const auto soffice = plat::resolveProgram(L"soffice");
  if (!soffice) GTEST_SKIP() << "soffice is not installed: the LibreOffice round trip is not checked";
  // The rows hold what another program might alter on saving: a comma with quotes, a line break
  // inside a cell, blanks at both ends, a character outside the BMP and an empty last cell.
  const std::string bytes = csvBytes({{L"Theme", L"AP", L"ID", L"ENGLISH", L"CHINESE"},
                                      {L"g", L"p", L"A", L"a, \"b\"", L"第一行\n第二行"},
                                      {L"g", L"p", L"B", L"  \U0001F600  ", L""}});
  dir.write(L"in.csv", bytes);
  ASSERT_EQ(vkt::excel::csvToWorkbook(path(L"book.xlsx"), path(L"in.csv")), std::nullopt);
  // LibreOffice names its output after the input, so a folder of its own keeps the converted
  // book.xlsx from landing on the one it reads.
  fs::create_directories(path(L"lo"));
  // HOME points into the test's folder, so settings kept under the home folder don't touch the
  // user's own.
  const std::string command = "HOME='" + path(L"home") + "' '" + plat::toUtf8(*soffice) +
                              "' --headless --calc --convert-to xlsx --outdir '" + path(L"lo") + "' '" +
                              path(L"book.xlsx") + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Reads the copy LibreOffice saved, not the workbook written above, so the bytes have passed
  // through both programs.
  ASSERT_EQ(vkt::excel::workbookToCsv(path(L"back.csv"), path(L"lo/book.xlsx")), std::nullopt);
  EXPECT_TRUE(dir.read(L"back.csv") == bytes);
}

}  // namespace
