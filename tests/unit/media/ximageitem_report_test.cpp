// The image item's report page, its exports (base, TW3 delta) with their
// media copies, and the empty customize file.
#include <gtest/gtest.h>

#include <sstream>

#include "support/picture_files.h"
#include "support/ui_messages.h"
#include "unit/media/image_test_support.h"

namespace ximageitem_report_test {

using namespace image_test;

// The four records each take a different path through the report: T1 has a readable picture, I1 a
// file that is no picture, a&lt;b sits in a list whose type comes out as Common, and GONE names
// none.bmp, which is never written. GONE comes last, so the rows before it show what the page
// holds when the report breaks off.
TEST(ImageItemReport, RowsShowTypeSizeAndEscapedCellsAndStopAtAMissingPicture) {
  ImageTree tree;
  vkt_test::PngSpec png;
  // Three sample bytes per pixel give 40 * 20 * 3 = 2400 bytes. The unequal sides would expose a
  // swapped width and height in "40 x 20".
  png.width = 40, png.height = 20, png.samples.assign(40 * 20 * 3, 7);
  tree.dir.write(L"p_Res/image/wide.png", vkt_test::pngFile(png));
  tree.dir.write(L"p_Res/image/anim.mng", "not decoded");
  ASSERT_EQ(tree.Load(File(List("theme", 0, Record("T1", "wide.png", "\t\t<record>\r\n", "false", "TXT_1")) +
                           List("install", 1000, Record("I1", "anim.mng")) +
                           List("icons", 2000, Record("a&lt;b", "wide.png") + Record("GONE", "none.bmp")))),
            VKT_SUCCESS);
  plat::createDirectories(tree.dir.file(L"d"));
  std::wstring page;
  // The path comes back in page although the report fails, so the partly written page can still be
  // read.
  EXPECT_EQ(tree.item->GenReport(page), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(page, tree.dir.file(L"d/image.html"));
  const std::string text = tree.dir.read(L"d/image.html");
  const std::string media = plat::toUtf8(tree.dir.file(L"p_Res/image/wide.png"));
  EXPECT_NE(text.find("<td>Theme</td>\n<td>T1</td>\n<td>wide.png</td>\n<td>40 x 20</td>\n<td>TXT_1</td>\n"
                      "<td><img src=\"file://" + media + "\"></td>\n</tr>\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<td>Install</td>\n<td>I1</td>\n<td>anim.mng</td>\n<td>0 x 0</td>\n"), std::string::npos);
  EXPECT_NE(text.find("<td>Common</td>\n<td>a&lt;b</td>\n<td>wide.png</td>\n<td>40 x 20</td>\n"), std::string::npos);
  EXPECT_NE(text.find("<h3>Image_Size</h3>"), std::string::npos);
  // The page ends before the GONE row and before the closing table tag, which separates stopping
  // from skipping the bad record and carrying on.
  EXPECT_EQ(text.find("GONE"), std::string::npos);
  EXPECT_EQ(text.find("</table>"), std::string::npos);
}

// A and B are both in the base file and both have a .cus file, but only B has a delta record. A's
// 4 bytes therefore must stay out, and the total is B's 7.
TEST(ImageItemReport, SizeReportOfACustomerGroupListsOnlyItsDeltaRecords) {
  ImageTree tree("[FEATURE]\r\nSORT_RESOURCE=0\r\n", L"Main", L"Gold");
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp") + Record("B", "b.bmp")))), VKT_SUCCESS);
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("B", "c.bmp", kDelta)), true), L"d/project/image/Main_delta.xml"),
            VKT_SUCCESS);
  tree.dir.write(L"cus/A.cus", "aaaa");
  tree.dir.write(L"cus/B.cus", "bbbbbbb");
  // The size counter is static and may already hold bytes from other tests in the same process, so
  // only the growth is compared.
  const std::int64_t before = CXResBase::_GetCusSize();
  std::ostringstream rows;
  ASSERT_EQ(tree.item->GenReportCusSize(rows, tree.dir.file(L"cus")), VKT_SUCCESS);
  EXPECT_EQ(rows.str(), "Gold,Common,image,B,7\n");
  EXPECT_EQ(CXResBase::_GetCusSize() - before, 7);
}

// All three records name the same a.bmp. The export places each copy in a folder named after the
// record's ID, so A and B no longer share a file. The exported XML is then loaded into a second
// item to prove that the written paths lead to the copies.
TEST(ImageItemExport, BaseExportGivesEachRecordItsOwnCopyAndTheExportedItemFindsThem) {
  ImageTree tree;
  tree.dir.write(L"p_Res/image/a.bmp", "bmp");
  ASSERT_EQ(tree.Load(File(List("common", 0, Record("A", "a.bmp") + Record("B", "a.bmp") + Record("..", "a.bmp")))),
            VKT_SUCCESS);
  const std::wstring root = tree.dir.file(L"out/base");
  ASSERT_EQ(tree.item->ExportBase(root), VKT_SUCCESS);
  const std::string exported = tree.dir.read(L"out/base/project/image/Main.xml");
  EXPECT_NE(exported.find("<id>A</id>\r\n\t\t\t\t\t\t<file>A\\a.bmp</file>"), std::string::npos) << exported;
  EXPECT_NE(exported.find("<id>B</id>\r\n\t\t\t\t\t\t<file>B\\a.bmp</file>"), std::string::npos);
  EXPECT_EQ(tree.dir.read(L"out/base_Res/image/A/a.bmp"), "bmp");
  EXPECT_EQ(tree.dir.read(L"out/base_Res/image/B/a.bmp"), "bmp");
  // An ID that cannot name a folder gets no copy (it would land beside the others).
  EXPECT_FALSE(plat::exists(tree.dir.file(L"out/base_Res/a.bmp")));

  // The second tree is built by hand so that its media folder is the exported one: ..\base_Res
  // taken from out/base gives out/base_Res.
  core_test::TestNode root2{1, 0, L"\\Solution"};
  core_test::TestNode* project = root2.Add(L"default")->Add(L"Common");
  project->SetBaseFolder(L"..\\base_Res");
  _VKT_FILE_CONTEXT context{};
  plat::copyToField(context.baseFolder, 1024, root);
  auto* item = new CXImageItem(L"\\Solution\\default\\Common\\image\\Main", &context);
  project->Add(L"image", VKT_CATE_IMAGE)->AddChild(item, L"Main");
  ASSERT_EQ(item->Load(tree.dir.file(L"out/base/project/image/Main.xml")), VKT_SUCCESS);
  std::wstring found;
  // Each ID must resolve to its own folder. If the export had kept the plain name a.bmp, both
  // lookups would give the same path.
  for (const std::wstring id : {L"A", L"B"}) {
    EXPECT_EQ(item->GetMediaFullFileName(Side::Base, id, found), VKT_SUCCESS) << plat::toUtf8(id);
    EXPECT_EQ(found, tree.dir.file(L"out/base_Res/image/" + id + L"/a.bmp"));
  }
}

// LOW carries "true", UP "TRUE" and ONE "1". The first two are exported, while "1" does not count
// as true.
TEST(ImageItemExport, TW3ExportKeepsRecordsMarkedTrueInAnyCaseWithoutOptions) {
  ImageTree tree;
  tree.dir.write(L"p_Res/image/t.bmp", "t");
  const std::string options =
      "\t\t\t<compile_option>\r\n\t\t\t\t<option>FEATURE_X</option>\r\n\t\t\t</compile_option>\r\n";
  std::string withOption = Record("LOW", "t.bmp", "\t\t<record>\r\n", "true");
  // Record writes an empty option block, which is swapped here for one holding FEATURE_X. The
  // searched text must match Record's output exactly, since replace throws when find returns npos.
  withOption.replace(withOption.find("\t\t\t<compile_option>"), std::string("\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n").size(), options);
  ASSERT_EQ(tree.Load(File(List("common", 0, withOption + Record("UP", "t.bmp", "\t\t<record>\r\n", "TRUE") +
                                                 Record("ONE", "t.bmp", "\t\t<record>\r\n", "1")))),
            VKT_SUCCESS);
  ASSERT_EQ(tree.item->ExportTW3Delta(tree.dir.file(L"out/tw3")), VKT_SUCCESS);
  const std::string text = tree.dir.read(L"out/tw3/project/image/Main.xml");
  EXPECT_NE(text.find("<id>LOW</id>"), std::string::npos) << text;
  EXPECT_NE(text.find("<id>UP</id>"), std::string::npos);
  EXPECT_EQ(text.find("<id>ONE</id>"), std::string::npos);
  EXPECT_EQ(text.find("FEATURE_X"), std::string::npos);
  // The option block itself stays in the exported record and only its content goes, so the layout
  // is the same as for a record that had no options.
  EXPECT_NE(text.find("<ec>true</ec>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<xdelta>\r\n</xdelta>\r\n<xdata>"), std::string::npos);
  // This export keeps the plain file name directly under the image folder, unlike the base export
  // with its folder per ID.
  EXPECT_EQ(tree.dir.read(L"out/tw3_Res/image/t.bmp"), "t");
}

// By name alpha would come first, by start code zeta (0) comes before alpha (1000). Delta files
// follow the same order, so the saved and the exported one can be compared byte for byte.
TEST(ImageItemExport, ListsFollowTheStartCodesSoTheDeltaExportMatchesTheSavedFile) {
  ImageTree tree;
  ASSERT_EQ(tree.Load(File(List("zeta", 0, Record("Z", "z.bmp")) + List("alpha", 1000, Record("A", "a.bmp")))),
            VKT_SUCCESS);
  ASSERT_EQ(tree.item->ExportBase(tree.dir.file(L"out/base")), VKT_SUCCESS);
  const std::string text = tree.dir.read(L"out/base/project/image/Main.xml");
  // A missing zeta list also fails here, because npos is the largest value and cannot be less than
  // a found position.
  EXPECT_LT(text.find("type=\"zeta\""), text.find("type=\"alpha\""));
  const std::wstring saved = tree.dir.file(L"d/project/image/Main_delta.xml");
  plat::createDirectories(tree.dir.file(L"d/project/image"));
  ASSERT_EQ(tree.item->_SaveDelta(saved), VKT_SUCCESS);
  ASSERT_EQ(tree.item->ExportDelta(tree.dir.file(L"out/delta.xml")), VKT_SUCCESS);
  EXPECT_EQ(tree.dir.read(L"out/delta.xml"), tree.dir.read(L"d/project/image/Main_delta.xml"));
}

// The first call can write its file and must report exactly one message. The second cannot, and
// must return false without claiming that a file was created.
TEST(ImageItemExport, EmptyCustomizeFileIsReportedOnlyWhenWritten) {
  ImageTree tree;
  vkt_test::UiMessages messages;
  const std::wstring file = tree.dir.file(L"new_delta.xml");
  ASSERT_TRUE(tree.item->CreateEmptyDelta(file));
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].kind, 1u);
  EXPECT_EQ(messages.entries[0].severity, 3u);
  EXPECT_NE(messages.entries[0].text.find(L": Create customize item " + file + L" file.\r\n"), std::wstring::npos);

  // A plain file takes the place of the folder, so the path blocker/new_delta.xml cannot be
  // created.
  tree.dir.write(L"blocker", "a file, not a folder");
  messages.entries.clear();
  messages.lines.clear();
  EXPECT_FALSE(tree.item->CreateEmptyDelta(tree.dir.file(L"blocker/new_delta.xml")));
  // Other messages may appear on failure; just the text announcing the created file is ruled out.
  for (const auto& entry : messages.entries) EXPECT_EQ(entry.text.find(L"Create customize item"), std::wstring::npos);
}

}  // namespace ximageitem_report_test
