// The theme and VDD category files (both forms, duplicates, names with a
// dot, customize lists), the global RS setting file, and the category
// commands: list replies, set lists, new items and renames.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "client/client.h"
#include "client/client_calls_vdd_theme.h"
#include "libcommon/client_state.h"
#include "model/theme/xthemecate.h"
#include "model/theme/xthemeitem.h"
#include "model/vdd/xvddcate.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// Builds one list element in the layout a saved category file has, CR LF included: the opening
// line, one line per item indented by two tabs, and the closing line. With no items the closing
// line directly follows the opening one.
std::string list(const char* element, const std::vector<std::string>& items) {
  std::string text = std::string("\t<") + element + ">\r\n";
  for (const std::string& item : items) text += "\t\t<item>" + item + "</item>\r\n";
  return text + "\t</" + element + ">\r\n";
}

// The text serves both as input for Load and as the exact bytes expected from a save, so the order
// of the four lists and the line ends matter. With delta set, an empty xdelta block goes before
// xdata, which gives the customize form.
std::string cateFile(const std::string& root, const std::vector<std::string>& items,
                     const std::vector<std::string>& paths = {}, bool delta = false) {
  return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<" + root + ">\r\n<xheader>\r\n</xheader>\r\n" +
         (delta ? "<xdelta>\r\n</xdelta>\r\n" : "") + "<xdata>\r\n" + list("incpath_list", paths) +
         list("incfile_list", {}) + list("cloption_list", {}) + list("item_list", items) + "</xdata>\r\n</" + root +
         ">\r\n";
}

// Doubles as the text expected of a file that CreateItem writes, so a change here also changes
// what the last test demands.
const std::string kThemeItem =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n</xdata>\r\n"
    "</xtheme>\r\n";
const std::string kVddItem =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
    "\t<record_list>\r\n\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";

class SourceCateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&context, 0, sizeof context);
    plat::copyToField(context.baseFolder, 1024, dir.file(L"prj"));
  }
  void TearDown() override { Client_setStopOnError(false); }
  // Returns a category that has read nothing yet. The common base type lets a test run the same
  // steps for both kinds.
  std::unique_ptr<CXSourceCate> make(bool theme) {
    if (theme) return std::make_unique<CXThemeCate>(L"\\Solution\\default\\Common\\theme", &context);
    return std::make_unique<CXVDDCate>(L"\\Solution\\default\\Common\\vdd", &context);
  }
  // The category file and its items' files; the loaded category.
  std::unique_ptr<CXSourceCate> load(bool theme, const std::vector<std::string>& items,
                                     const std::vector<std::string>& paths = {}) {
    const std::wstring folder = theme ? L"prj/project/theme/" : L"prj/project/vdd/";
    // The item files are written before the load because loading the category loads its items: a
    // name without a file is reported and gets no child. A name given twice just writes the same
    // file again.
    for (const std::string& item : items)
      dir.write(folder + plat::fromUtf8(item) + L".xml", theme ? kThemeItem : kVddItem);
    file = dir.write(theme ? L"prj/project/Themes.xml" : L"prj/project/VDFs.xml",
                     cateFile(theme ? "xtheme_cate" : "xvdd_cate", items, paths));
    auto cate = make(theme);
    // ASSERT_EQ needs a function that returns void, so a failed load is recorded here and the test
    // goes on with the category as it is.
    EXPECT_EQ(cate->Load(file), VKT_SUCCESS);
    return cate;
  }
  vkt_test::SolutionDir dir;
  vkt_test::UiMessages messages;
  _VKT_FILE_CONTEXT context;
  std::wstring file;
};

TEST_F(SourceCateTest, CategoryFilesOfBothKindsLoadAndSaveAsTheyWereWritten) {
  for (bool theme : {true, false}) {
    SCOPED_TRACE(theme ? "theme" : "vdd");
    const std::string root = theme ? "xtheme_cate" : "xvdd_cate";
    // Empty lists: each list an opening line directly followed by its closing line.
    auto empty = load(theme, {});
    EXPECT_EQ(empty->BuildFileText(false), cateFile(root, {}));
    EXPECT_TRUE(empty->GetChildren().empty());
    // An item named twice is loaded once and reported, and its second line is
    // kept for the save; a name with a dot keeps it.
    messages.lines.clear();
    // Three item lines give two children, while the text built from them still has all three
    // lines. Reading the saved file into a new object then shows that the category on disk loads
    // with the same two children.
    auto cate = load(theme, {"a.b", "c", "c"}, {".\\inc"});
    EXPECT_TRUE(messages.Has(L"[Error]: Duplicate item c.\r\n"));
    ASSERT_EQ(cate->GetChildren().size(), 2u);
    EXPECT_EQ(cate->BuildFileText(false), cateFile(root, {"a.b", "c", "c"}, {".\\inc"}));
    ASSERT_EQ(cate->Save(), VKT_SUCCESS);
    auto again = make(theme);
    ASSERT_EQ(again->Load(file), VKT_SUCCESS);
    ASSERT_EQ(again->GetChildren().size(), 2u);
    // The dot in a.b belongs to the name: .xml is appended and nothing is cut off.
    EXPECT_EQ(again->GetChildByName(L"a.b")->GetFilePath(Side::Base),
              dir.file(theme ? L"prj/project/theme/a.b.xml" : L"prj/project/vdd/a.b.xml"));
    // A customize file with empty lists empties the lists.
    const std::wstring delta = dir.write(L"cust/project/x.xml", cateFile(root, {}, {}, true));
    // A second Load on the same object lays the customize file over the base. Its empty include
    // path list replaces the one path .\inc, but its empty item list removes no children.
    ASSERT_EQ(again->Load(delta), VKT_SUCCESS);
    EXPECT_TRUE(again->IncludePaths().empty());
    EXPECT_EQ(again->GetChildren().size(), 2u);
  }
}

TEST_F(SourceCateTest, AnItemThatDoesNotLoadIsReportedAndWrittenBackInItsPlace) {
  for (bool theme : {true, false}) {
    SCOPED_TRACE(theme ? "theme" : "vdd");
    auto cate = load(theme, {"a", "c"});
    // The files of a and c exist from the load above; the category file is now replaced by one
    // that also names gone and lost, which have no item file. One stands at the front and one
    // between the loaded items, so a save that moved them to the end would show.
    file = dir.write(theme ? L"prj/project/Themes.xml" : L"prj/project/VDFs.xml",
                     cateFile(theme ? "xtheme_cate" : "xvdd_cate", {"gone", "a", "lost", "c"}));
    cate = make(theme);
    ASSERT_EQ(cate->Load(file), VKT_SUCCESS);
    EXPECT_TRUE(messages.Has(L"[Error]: Load item lost fail!\r\n"));
    EXPECT_EQ(cate->GetChildren().size(), 2u);
    EXPECT_EQ(cate->BuildFileText(false), cateFile(theme ? "xtheme_cate" : "xvdd_cate", {"gone", "a", "lost", "c"}));
  }
}

TEST_F(SourceCateTest, TheViewDefinitionCategoryTakesNoPartInADeltaExport) {
  auto vdd = load(false, {"v"});
  EXPECT_EQ(vdd->ExportDelta(dir.file(L"out/VDFs.xml")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(dir.file(L"out/VDFs.xml")));
  auto theme = load(true, {"t"});
  // The exported text is the loaded category in customize form, with the xdelta block, though it
  // was loaded from a base file.
  EXPECT_EQ(theme->ExportDelta(dir.file(L"prj/Exported.xml")), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"prj/Exported.xml"), cateFile("xtheme_cate", {"t"}, {}, true));
}

TEST_F(SourceCateTest, GlobalIncludePathsResolveAgainstTheSettingFilesFolder) {
  auto cate = load(true, {});
  auto* theme = static_cast<CXThemeCate*>(cate.get());
  // The path .\inc turns into global/inc, below the folder of the setting file, and not prj/inc;
  // C:\x is absolute and stays as given.
  const std::wstring setting = dir.write(L"global/rs.xml", cateFile("xtheme_cate", {"ignored"}, {".\\inc", "C:\\x"}));
  ASSERT_EQ(theme->_LoadGloalRSSetting(setting), VKT_SUCCESS);
  EXPECT_EQ(theme->GlobalIncludePaths(), (std::vector<std::wstring>{dir.file(L"global/inc"), L"C:\\x"}));
  // A file that does not load leaves the lists as they were.
  dir.write(L"global/bad.xml", "<xtheme_cate>");
  EXPECT_EQ(theme->_LoadGloalRSSetting(dir.file(L"global/bad.xml")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(theme->GlobalIncludePaths().size(), 2u);
}

TEST_F(SourceCateTest, ListRepliesAndSetListsFollowTheirSizesAndWriteNothing) {
  auto cate = load(true, {}, {"a", "b"});
  const std::wstring path = cate->GetFullName();
  auto request = vkt_test::makeRequest(0x040B0005, path);
  // These 4136 bytes are exactly enough for the two paths: the same request with one byte less is
  // answered with VKT_ERR_BUFFER_TOO_SMALL.
  std::vector<std::uint8_t> reply(2 * 2048 + 40);
  EXPECT_EQ(cate->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size())), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply, 1), L"b");
  EXPECT_EQ(cate->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size() - 1)),
            VKT_ERR_BUFFER_TOO_SMALL);
  _VKT_CMD_REPLY header;
  std::memcpy(&header, reply.data(), sizeof header);
  EXPECT_EQ(header.recordCount, 2u);
  EXPECT_EQ(header.bytesNeeded, reply.size());

  auto vdd = load(false, {}, {"p"});
  const std::string before = dir.read(L"prj/project/VDFs.xml");
  // Setting the list changes the object in memory; the file keeps the path p until VDDCate_save
  // writes it.
  ASSERT_EQ(VDDCate_setIncPath(vdd.get(), vdd->GetFullName(), {}), VKT_SUCCESS);
  EXPECT_TRUE(vdd->IncludePaths().empty());
  EXPECT_EQ(dir.read(L"prj/project/VDFs.xml"), before);
  ASSERT_EQ(VDDCate_save(vdd.get(), vdd->GetFullName()), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"prj/project/VDFs.xml"), cateFile("xvdd_cate", {}));
  auto unknown = vkt_test::makeRequest(0x0407000E, vdd->GetFullName());
  EXPECT_EQ(vdd->ExcueteCMD(unknown.get(), nullptr, 0), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(SourceCateTest, ARenameKeepsThePlaceAndIsUndoneWhenTheCategoryCannotBeSaved) {
  auto cate = load(true, {"a", "b", "c"});
  // The rename saves the category file itself, as no separate save call follows. z takes index 1,
  // where b stood, in the file and among the children, and the child's full name changes with it.
  ASSERT_TRUE(ThemeCate_renameItem(cate.get(), cate->GetFullName(), L"b", L"z"));
  EXPECT_TRUE(plat::exists(dir.file(L"prj/project/theme/z.xml")));
  EXPECT_FALSE(plat::exists(dir.file(L"prj/project/theme/b.xml")));
  EXPECT_EQ(dir.read(L"prj/project/Themes.xml"), cateFile("xtheme_cate", {"a", "z", "c"}));
  EXPECT_EQ(cate->GetChildren()[1]->GetFullName(), L"\\Solution\\default\\Common\\theme\\z");
  // A name that exists on disk is never replaced.
  dir.write(L"prj/project/theme/taken.xml", "x");
  EXPECT_FALSE(ThemeCate_renameItem(cate.get(), cate->GetFullName(), L"a", L"taken"));
  EXPECT_EQ(dir.read(L"prj/project/theme/taken.xml"), "x");
  // The category file cannot be replaced (a folder with content stands there):
  // the item file and the names go back.
  dir.write(L"prj/blocked/keep", "k");
  cate->SetBaseFile(dir.file(L"prj/blocked"));
  // The failure has to leave three things as they were: the item file is a.xml, the child answers
  // to a, and its full name at index 0 is the old one.
  EXPECT_FALSE(ThemeCate_renameItem(cate.get(), cate->GetFullName(), L"a", L"y"));
  EXPECT_TRUE(plat::exists(dir.file(L"prj/project/theme/a.xml")));
  EXPECT_FALSE(plat::exists(dir.file(L"prj/project/theme/y.xml")));
  EXPECT_NE(cate->GetChildByName(L"a"), nullptr);
  EXPECT_EQ(cate->GetChildren()[0]->GetFullName(), L"\\Solution\\default\\Common\\theme\\a");
}

TEST_F(SourceCateTest, ANewItemByCommandIsRefusedAndAnExistingFileAnswersExists) {
  auto cate = load(true, {});
  // The command is refused even though the category is empty, and it must leave no child behind.
  EXPECT_EQ(ThemeCate_newItem(cate.get(), cate->GetFullName(), L"n", L"ID", L"a.rs", L"a.h"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(cate->GetChildren().empty());
  // CreateItem writes the first item of a new category.
  CXResBase* created = cate->CreateItem(L"rs_list");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(dir.read(L"prj/project/theme/rs_list.xml"), kThemeItem);
  // The first call left a file of this name, so a second one yields null.
  EXPECT_EQ(cate->CreateItem(L"rs_list"), nullptr);
}

}  // namespace
