// The third party editor without windows: the file check, and the document
// and the new-item record through the client calls on a copy of the example
// solution.
#include "ui/logic/third_item_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "demo_solution.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

// Folders are compared without regard to case, and a subfolder of the current file's folder is
// accepted. The result converts to true when the file is refused, and its text then names the
// current folder, not the one refused.
TEST(ThirdItemRules, AnotherFileMustLieInTheCurrentFilesFolder) {
  EXPECT_FALSE(CheckOtherThirdFile(L"/p/3rd/a.bin", L"/P/3RD/sub/b.bin"));
  EXPECT_EQ(CheckOtherThirdFile(L"/p/3rd/a.bin", L"/p/other/b.bin").text, InvalidFolderText(L"/p/3rd"));
}

class ThirdItemDemo : public vkt_ui_test::ProgramDemo {
 protected:
  static std::string read(const fs::path& file) { return readFile(file); }
};

TEST_F(ThirdItemDemo, TheItemLoadsEditsAndSavesThroughTheClient) {
  const std::wstring node = L"\\Solution\\default\\Phone\\3rd\\THIRD_TABLE";
  ThirdItemDoc doc;
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), node));
  EXPECT_EQ(doc.GetID(), L"THIRD_TABLE");
  EXPECT_EQ(doc.GetDescription(), L"Lookup table and its extension");
  EXPECT_FALSE(doc.IsModified());
  doc.AddOption(L"DEMO_FEATURE");
  EXPECT_TRUE(doc.IsModified());
  // Save alone puts the option into the item's own XML file, which is read from disk right after
  // it with no Solution_saveAll between, and it also clears the modified state.
  ASSERT_TRUE(doc.Save(GetSolutionHandle()));
  EXPECT_FALSE(doc.IsModified());
  const std::string text = read(demo() / "default" / "Phone" / "project" / "3rd" / "THIRD_TABLE.xml");
  EXPECT_NE(text.find("<option>DEMO_FEATURE</option>"), std::string::npos);

  // A clean document sends nothing: another document's save stays.
  ThirdItemDoc other;
  ASSERT_TRUE(other.Load(GetSolutionHandle(), node));
  // The answer tells whether the option was there, so the second removal of the same option fails.
  EXPECT_TRUE(other.RemoveOption(L"DEMO_FEATURE"));
  EXPECT_FALSE(other.RemoveOption(L"DEMO_FEATURE"));
  other.SetDescription(L"Other");
  ASSERT_TRUE(other.Save(GetSolutionHandle()));
  // doc was loaded before the other document's save and still holds the old description. If it
  // wrote its record here, the text "Other" would be lost from the file.
  ASSERT_TRUE(doc.Save(GetSolutionHandle()));
  EXPECT_NE(read(demo() / "default" / "Phone" / "project" / "3rd" / "THIRD_TABLE.xml").find("Other"),
            std::string::npos);
}

TEST_F(ThirdItemDemo, NewItemsAreCheckedAndCreatedInTheGlobalCategory) {
  // The example's global project has no third party category: OK refuses
  // without a message.
  std::wstring node, file;
  const NewItemRefusal none = CreateThirdItem(GetSolutionHandle(), L"THIRD_NEW", L"/x", L"", node, file);
  EXPECT_TRUE(none);
  EXPECT_EQ(none.text, L"");

  // With one (its category file beside the others, the line in the project).
  ReleaseSolutionHandle();
  // The files are edited between the release of the old handle and the Solution_open below, so the
  // newly opened solution reads the added category line.
  const fs::path project = demo() / "system" / "global" / "global.xml";
  std::string text = read(project);
  const std::size_t at = text.find("<category type=\"drufont\">");
  ASSERT_NE(at, std::string::npos);
  text.insert(at, "<category type=\"3rd\">..\\global_Res\\3rd</category>\r\n\t");
  // Binary mode keeps the \r\n line ends exactly as they are spelled in the strings, on every
  // platform.
  std::ofstream(project, std::ios::binary) << text;
  std::ofstream(demo() / "system" / "global_Res" / "3rd.xml", std::ios::binary)
      << "<x3rd_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n\t\t</item_list>\r\n"
         "\t</xdata>\r\n</x3rd_cate>";
  ASSERT_EQ(Solution_open(CreateSolutionHandle(), solution), VKT_SUCCESS);
  // Only the path is built here, inside the folder that belongs to the new category; the test
  // itself writes no file there.
  const std::wstring bin = plat::fromUtf8((demo() / "system" / "global_Res" / "3rd" / "table.bin").string());
  struct Case {
    const char* name;
    std::wstring id, file, text;
  };
  // Each row leaves out one input and keeps the other filled, so the message can have only one
  // cause.
  const std::vector<Case> cases = {
      {"no ID", L"", bin, L"Please give your new 3rd party item an ID!"},
      {"no file", L"THIRD_NEW", L"", L"Please assign a file to your new 3rd party item!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateThirdItem(GetSolutionHandle(), c.id, c.file, L"", node, file).text, c.text);
  }
  // False means that nothing was refused: the item exists now and node holds its path, the global
  // category's path followed by the ID.
  ASSERT_FALSE(CreateThirdItem(GetSolutionHandle(), L"THIRD_NEW", bin, L"New one", node, file));
  EXPECT_EQ(node, Path_getGlobalCategory(VKT_CATE_3RD) + L"\\THIRD_NEW");
  ThirdItemDoc doc;
  ASSERT_TRUE(doc.Load(GetSolutionHandle(), node));
  EXPECT_EQ(doc.GetDescription(), L"New one");
  // IDs that differ only in case count as duplicates, so third_new collides with the THIRD_NEW
  // made above.
  EXPECT_EQ(CreateThirdItem(GetSolutionHandle(), L"third_new", bin, L"", node, file).text,
            L"Duplicate 3rd party item ID!");
}

}  // namespace
