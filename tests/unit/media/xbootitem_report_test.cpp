// The boot item's report page, size report and exports.
#include <gtest/gtest.h>

#include <sstream>

#include "support/ui_messages.h"
#include "unit/media/boot_test_support.h"

namespace xbootitem_report_test {

using namespace boot_test;

// Both records name the same file, which can't be decoded as a picture. The page must still list
// them, with 0 x 0 as the size, instead of failing.
TEST(BootItemReport, EveryTypeCellReadsCommonAndSizesListEveryEnabledRecord) {
  BootTree tree;
  tree.dir.write(L"p_Res/boot/a.bmp", "not a picture");
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp") + Record("B", "a.bmp"))), VKT_SUCCESS);
  plat::createDirectories(tree.dir.file(L"d"));
  std::wstring page;
  ASSERT_EQ(tree.item->GenReport(page), VKT_SUCCESS);
  EXPECT_EQ(page, tree.dir.file(L"d/image.html"));
  const std::string text = tree.dir.read(L"d/image.html");
  std::size_t commons = 0;
  // Each search resumes one character behind the last hit, so the loop ends at npos and the count
  // is the number of cells, one for each record.
  for (std::size_t at = text.find("<td>Common</td>"); at != std::string::npos; at = text.find("<td>Common</td>", at + 1))
    ++commons;
  EXPECT_EQ(commons, 2u);
  EXPECT_NE(text.find("<td>A</td>\n<td>a.bmp</td>\n<td>0 x 0</td>\n"), std::string::npos) << text;

  tree.dir.write(L"cus/A.cus", "12345");
  std::ostringstream rows;
  ASSERT_EQ(tree.item->GenReportCusSize(rows, tree.dir.file(L"cus")), VKT_SUCCESS);
  // Just A has a record file, of 5 bytes. B gets a row with 0, so a file that has not been built
  // doesn't stop the size report.
  EXPECT_EQ(rows.str(), "system,global,boot image,A,5\nsystem,global,boot image,B,0\n");
}

// The three records differ in their TW3 value: "true" and "TRUE" count as set, "1" does not. The
// base export takes no notice of it, the TW3 export filters by it.
TEST(BootItemExport, ExportsShareOnePictureCopyAndTheTw3ExportIgnoresCase) {
  BootTree tree;
  tree.dir.write(L"p_Res/boot/a.bmp", "pic");
  ASSERT_EQ(tree.Load(File(Record("A", "a.bmp", "", "true") + Record("B", "a.bmp", "ARGB8888", "TRUE") +
                           Record("C", "a.bmp", "", "1"))),
            VKT_SUCCESS);
  ASSERT_EQ(tree.item->ExportBase(tree.dir.file(L"out/base")), VKT_SUCCESS);
  const std::string base = tree.dir.read(L"out/base/project/boot/Logo.xml");
  EXPECT_NE(base.find("<xdata>\r\n\t<record_list type=\"img\">\r\n\t\t<record>\r\n\t\t\t<id>A</id>\r\n"
                      "\t\t\t\t\t\t<file>a.bmp</file>\r\n"),
            std::string::npos)
      << base;
  // The second occurrence is also the last one, so the text holds just an opening and a closing
  // tag, that is a single list.
  EXPECT_EQ(base.find("record_list", base.find("record_list") + 1), base.rfind("record_list"));
  EXPECT_NE(base.find("<rd_flag>ARGB8888</rd_flag>"), std::string::npos);
  // Resources go to a sibling folder, the target name with _Res appended, and not below the target
  // itself.
  EXPECT_EQ(tree.dir.read(L"out/base_Res/boot/a.bmp"), "pic");

  ASSERT_EQ(tree.item->ExportTW3Delta(tree.dir.file(L"out/tw3")), VKT_SUCCESS);
  const std::string tw3 = tree.dir.read(L"out/tw3/project/boot/Logo.xml");
  EXPECT_NE(tw3.find("<id>A</id>"), std::string::npos) << tw3;
  EXPECT_NE(tw3.find("<id>B</id>"), std::string::npos);
  EXPECT_EQ(tw3.find("<id>C</id>"), std::string::npos);
  EXPECT_NE(tw3.find("<xdelta>\r\n</xdelta>"), std::string::npos);
  EXPECT_EQ(tree.dir.read(L"out/tw3_Res/boot/a.bmp"), "pic");
  // Exporting a delta and importing are refused for a boot item, even with a well-formed file just
  // exported.
  EXPECT_EQ(tree.item->ExportDelta(tree.dir.file(L"out/delta.xml")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(tree.item->Import(tree.dir.file(L"out/base/project/boot/Logo.xml")), VKT_ERR_UNSUCCESSFUL);
}

}  // namespace xbootitem_report_test
