// The string-table reports: the ID check, the language pages with escaped
// cells, the length check's rows and cancel, the .cus size lines, and the
// reference-ID copy.
#include <gtest/gtest.h>

#include <sstream>

#include "xlangcate_build_fixture.h"

namespace {

using namespace strbuild_test;

// Decodes a page written as UTF-16LE with its byte-order mark. Without the mark it returns a fixed
// text instead, so the search in the caller fails and prints the cause.
std::wstring widePage(const std::string& bytes) {
  if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0) return L"(no byte-order mark)";
  return plat::fromUtf16LEBytes(bytes.substr(2));
}

// Builds the expected table row of one failing label. The ID goes in as it is, so the caller
// passes it already escaped.
std::string row(const std::string& id, const std::string& result) {
  return "<tr>\r\n<td>" + id + "</td>\r\n<td>ID Error: " + result + "</td>\r\n</tr>\r\n";
}

TEST(ReportPages, VerifyStringTableGivesTheFirstFailureOfEachLabel) {
  StringTable table;
  CateDef def = TwoLanguages();
  // L is the one layout name here, which decides the result of the IDs below.
  def.layouts = {{L"L", {L"100"}}};
  def.items = {{L"LANGUAGE_NT", true, false, L"", {}}, {L"ENGLISH", false, true, L"0x0409", {}}};
  def.nt = {{L"TXT_L_N_2", L"", L"", L""}};  // loads as "No description."
  // TXT has no parts to parse, X and <&> are not layouts, Q is neither N nor P, and ABC is the
  // wrong prefix. TXT_L_N_1 and TXTA_L_P_1 pass, and a label that passes gets no row.
  def.common = {{L"TXT", L"d", L"", L""},           {L"TXT_X_N_1", L"d", L"", L""}, {L"TXT_L_Q_1", L"d", L"", L""},
                {L"TXT_L_N_1", L"d", L"", L""},     {L"TXTA_L_P_1", L"d", L"", L""}, {L"ABC_L_N_1", L"d", L"", L""},
                {L"TXT_<&>_N_1", L"d", L"", L""}};
  ASSERT_TRUE(table.Load(def));
  std::wstring file;
  // A written page is a generated report, however many labels it lists.
  ASSERT_EQ(table.cate->GenReportVerifyStringTable(file), VKT_SUCCESS);
  EXPECT_EQ(file, table.dir().file(L"prj/verifystringtable.html"));
  const std::string head =
      "<table border=\"1\" width=\"99%\">\r\n<tr>\r\n<td><div align=\"center\"><h3>Label</h3></div></td>\r\n"
      "<td><div align=\"center\"><h3>Result</h3></div></td>\r\n</tr>\r\n";
  // The whole page is compared, so the order is fixed too: the no-translation section first, then
  // the common labels in list order.
  const std::string expected =
      "<html>\r\n<head>\r\n<title>Verify String Table</title>\r\n</head>\r\n<body>\r\n"
      "<h2>Verify String Table (No Translation)</h2>\r\n" +
      head + row("TXT_L_N_2", "no description for base") +
      "</table>\r\n<br>\r\n<br>\r\n<h2>Verify String Table (Common)</h2>\r\n" + head +
      row("TXT", "can not parse the ID") + row("TXT_X_N_1", "no layout name") +
      row("TXT_L_Q_1", "format should be N or P") + row("ABC_L_N_1", "prefix should be TXT_") +
      row("TXT_&lt;&amp;&gt;_N_1", "no layout name") + "</table>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(table.Read(file), expected);
}

TEST(ReportPages, LanguagePagesEscapeEveryCell) {
  StringTable table;
  CateDef def = TwoLanguages();
  // One string with all the characters that need escaping in a cell; the description below has the
  // angle brackets as well.
  def.items[1].strings[1] = {L"TXT_MAIN_OK", L"<b> & \"x\""};
  def.common[0].description = L"Title <main>";
  ASSERT_TRUE(table.Load(def));
  std::wstring index;
  ASSERT_EQ(table.cate->GenReport(index), VKT_SUCCESS);
  EXPECT_EQ(index, table.dir().file(L"prj/languages.html"));
  const std::string text = table.Read(index);
  // rfind with position 0 can match at the very start only, so this is a test for how the page
  // begins.
  EXPECT_EQ(text.rfind("<html>\r\n<head>\r\n<title>String Table</title>\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("<a href=\"file://" + plat::toUtf8(table.dir().file(L"prj/ENGLISH.html")) + "\">ENGLISH</a><p>\r\n"),
            std::string::npos)
      << text;

  // The index above is searched as plain bytes, while a language page has to be decoded from
  // UTF-16 first.
  const std::wstring page = widePage(table.Read(table.dir().file(L"prj/ENGLISH.html")));
  EXPECT_EQ(page.rfind(L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html>\n<head>\n<title>ENGLISH</title>\n", 0), 0u);
  // The cells are ID, description, string and reference ID. This label refers to no other, so its
  // last cell is empty; TXT_MAIN_OK below names TXT_MAIN_TITLE there.
  EXPECT_NE(page.find(L"<tr>\n<td>TXT_MAIN_TITLE</td>\n<td>Title &lt;main&gt;</td>\n<td>Title\\nA</td>\n<td></td>\n</tr>\n"),
            std::wstring::npos)
      << page;
  EXPECT_NE(page.find(L"<tr>\n<td>TXT_MAIN_OK</td>\n<td>OK softkey</td>\n<td>&lt;b&gt; &amp; &quot;x&quot;</td>\n"
                      L"<td>TXT_MAIN_TITLE</td>\n</tr>\n"),
            std::wstring::npos)
      << page;
  // The no-translation item's page lists the no-translation labels; it has
  // no language code, so the page takes the item's own name.
  const std::wstring nt = widePage(table.Read(table.dir().file(L"prj/LANGUAGE_NT.html")));
  EXPECT_NE(nt.find(L"<td>TXT_NT_VER</td>\n<td>Version</td>\n<td>V1</td>"), std::wstring::npos) << nt;
}

TEST(ReportPages, LengthCheckRowsStatusLinesAndCancel) {
  StringTable table;
  CateDef def = TwoLanguages();
  // The third label gets an empty string, which the length check lists as a row of its own.
  def.items[1].strings[2] = {L"TXT_HELLO_X", L""};
  ASSERT_TRUE(table.Load(def));
  Posted posted;
  std::wstring file;
  // The status is not looked at; the test goes by the path, the page and the posted lines.
  table.cate->GenReportVerifyStringLength(file);
  EXPECT_EQ(file, table.dir().file(L"prj/verifystringlength.html"));
  const std::wstring page = widePage(table.Read(table.dir().file(L"prj/ENGLISH_verifystringlength.html")));
  EXPECT_NE(page.find(L"<tr>\n<td>TXT_HELLO_X</td>\n<td></td>\n<td>empty string</td>\n</tr>\n"), std::wstring::npos)
      << page;
  EXPECT_TRUE(posted.Has(L"ENGLISH (0 / 3) Checking TXT_MAIN_TITLE...\r\n"));
  // The counter starts at zero, so the third of three labels shows 2 / 3.
  EXPECT_TRUE(posted.Has(L"ENGLISH (2 / 3) Checking TXT_HELLO_X...\r\n"));

  posted.answer = 2;
  // Called on the item and not on the category, so that the item's own cancel status is seen.
  EXPECT_EQ(table.Item(L"ENGLISH")->GenReportVerifyStringLength(file, table.cate->GetCommonLabels()),
            VKT_ERR_USER_CANCEL);
}

TEST(ReportPages, CusSizeLines) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  // The sizes in the report are byte counts: 7 and 2 for these files. CHINESE gets no file, which
  // gives a size of 0 and still a success.
  table.dir().write(L"cus/LANGUAGE.CUS", "1234567");
  table.dir().write(L"cus/ENGLISH.cus", "12");
  std::ostringstream stream;
  // The category adds its LANGUAGE line alone. The items' lines come from their own calls on the
  // same stream, so the order of the calls is the order of the lines.
  EXPECT_EQ(table.cate->GenReportCusSize(stream, table.dir().file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(table.Item(L"ENGLISH")->GenReportCusSize(stream, table.dir().file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(table.Item(L"CHINESE")->GenReportCusSize(stream, table.dir().file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(stream.str(),
            "system,global,string table,LANGUAGE,7\nsystem,global,string table,ENGLISH,2\n"
            "system,global,string table,CHINESE,0\n");
}

TEST(ReportPages, CheckRefIDCopiesTheReferencedString) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  CXLangItem* english = table.Item(L"ENGLISH");
  // TXT_MAIN_OK refers to TXT_MAIN_TITLE, so this call overwrites its string in the loaded item
  // with the title's.
  ASSERT_EQ(english->CheckRefID(), VKT_SUCCESS);
  std::wstring text;
  ASSERT_TRUE(english->GetLabelAttribute(Side::Base, L"TXT_MAIN_OK", L"string", text));
  // The line break stays a backslash and an n after decoding, two characters and not a real new
  // line.
  EXPECT_EQ(LangText_decode(text), L"Title\\nA");
}

}  // namespace
