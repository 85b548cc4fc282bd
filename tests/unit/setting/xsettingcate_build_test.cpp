// The category's build, clean and export, with the real node kinds, on
// files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/setting/isettinglookup.h"
#include "model/setting/xsettingcate.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The struct S is declared here with a mapping start of 10 and one member, a, mapped to ID_A. The
// initializer main carries the mapping attributes that lead to m_map.h, whose text the build test
// expects as ID_S=10, ID_A, ID_E. The item list names it.v2, so SetUp has to provide a file of
// that name.
const std::string kCategory =
    "<xsetting_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<item_list>\r\n<item>it.v2</item>\r\n</item_list>\r\n"
    "<node_list>\r\n<node class=\"file\" filename=\"g.h\" path=\".\">"
    "<node class=\"struct\" tag=\"tS\" declarator=\"S\" mapping_idstart=\"10\">"
    "<node class=\"declarator\" type=\"u8\" name=\"a\" mappingid=\"ID_A\"/></node>"
    "<node class=\"initializer\" type=\"S\" name=\"main\" mapping_type=\"T\" mapping_name=\"tab\" "
    "mapping_macro=\"M\" mapping_path=\".\" mapping_file=\"m_map.h\" mapping_start=\"ID_S\" mapping_end=\"ID_E\">"
    "<node class=\"value\" name=\"a\">1</node></node>"
    "</node>\r\n</node_list>\r\n</xdata>\r\n</xsetting_cate>";

// The initializer cfg has type S, which only the category's tree declares, so the item depends on
// the category. Its value 7 is what the build test looks for in gen/i.c.
const std::string kItem =
    "<xsetting>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n<wpb>\r\n\t<range_list>\r\n\t</range_list>\r\n</wpb>\r\n"
    "<node_list>\r\n<node class=\"file\" filename=\"i.c\" path=\"gen\">"
    "<node class=\"initializer\" type=\"S\" name=\"cfg\"><node class=\"value\" name=\"a\">7</node></node>"
    "</node>\r\n</node_list>\r\n</xdata>\r\n</xsetting>";

// Each test gets its own folder and a freshly loaded category. Members are destroyed in reverse
// order, so the category goes before the context it was given a pointer to, and the folder goes
// last.
class SettingCateBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    CXSettingNode::InitTypeMaps();
    // The relative paths in the XML count from here: "." puts g.h in the temporary folder itself
    // and "gen" puts i.c one level below.
    plat::copyToField(context.baseFolder, 1024, dir.path());
    fs::create_directories(fs::path(dir.file(L"gen")));
    const std::wstring file = dir.write(L"setting.xml", kCategory);
    // Items live in a folder named like the category file without its extension: setting.xml goes
    // with setting/, and the item's full name, dot included, comes before .xml.
    dir.write(L"setting/it.v2.xml", kItem);
    category = std::make_unique<CXSettingCate>(L"\\Solution\\system\\global\\setting", &context);
    XSettingSetLookup(category.get());
    ASSERT_EQ(category->Load(file), VKT_SUCCESS);
    ASSERT_EQ(category->InitializerValueAfterLoad(), VKT_SUCCESS);
    // This assigns the whole structure, so the output folder must be filled in after it.
    build = vkt_test::buildContext(L"\\Solution\\system\\global");
    plat::copyToField(build.projectCusFolder, 512, dir.file(L"out"));
  }
  // The lookup holds a plain pointer to the fixture's category, which dies with the fixture, so it
  // is cleared first.
  void TearDown() override { XSettingSetLookup(nullptr); }
  bool exists(const std::wstring& relative) { return fs::exists(fs::path(dir.file(relative))); }

  vkt_test::TempDir dir;
  _VKT_FILE_CONTEXT context{};
  _VKT_BUILD_CONTEXT build{};
  std::unique_ptr<CXSettingCate> category;
};

TEST_F(SettingCateBuild, GenCusWritesTheMappingHeaderTheTreeAndEveryItem) {
  ASSERT_EQ(category->GenCus(&build, nullptr), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"m_map.h").find("ID_S=10, \r\nID_A, \r\nID_E\r\n"), std::string::npos) << dir.read(L"m_map.h");
  EXPECT_NE(dir.read(L"g.h").find("M(ID_A, a), \r\n"), std::string::npos) << dir.read(L"g.h");
  EXPECT_NE(dir.read(L"gen/i.c").find("7/*a*/"), std::string::npos) << dir.read(L"gen/i.c");
}

// The item is called it.v2, yet its outputs are it.rai, it.wpb and it.wpb.bak: the part after the
// dot is dropped. x.rai belongs to no item and goes because the whole RAI folder does.
TEST_F(SettingCateBuild, CleanRemovesItemOutputsAndTheRAIFolder) {
  for (const wchar_t* name : {L"out/RAI/x.rai", L"out/it.rai", L"out/it.wpb", L"out/it.wpb.bak", L"out/keep.txt"})
    dir.write(name, "x");
  ASSERT_EQ(category->CleanCus(&build), VKT_SUCCESS);
  for (const wchar_t* name : {L"out/RAI", L"out/it.rai", L"out/it.wpb", L"out/it.wpb.bak"})
    EXPECT_FALSE(exists(name)) << plat::toUtf8(name);
  EXPECT_TRUE(exists(L"out/keep.txt"));
  EXPECT_EQ(category->CleanCus(&build), VKT_SUCCESS);  // nothing left to delete
}

TEST_F(SettingCateBuild, ExportWritesTheCategoryAndEachItemUnderProject) {
  ASSERT_EQ(category->ExportBase(dir.file(L"E")), VKT_SUCCESS);
  // The files as a save writes them.
  ASSERT_EQ(category->_SaveActive(dir.file(L"saved.xml")), VKT_SUCCESS);
  CXSettingItem* item = category->GetItems()[0];
  ASSERT_EQ(item->_SaveActive(dir.file(L"saved_item.xml"), dir.path()), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"E/project/setting.xml"), dir.read(L"saved.xml"));
  EXPECT_EQ(dir.read(L"E/project/setting/it.v2.xml"), dir.read(L"saved_item.xml"));
  // Two empty files would pass the comparisons above, so the export must also show the item's
  // initializer.
  EXPECT_NE(dir.read(L"E/project/setting/it.v2.xml").find("name=\"cfg\""), std::string::npos);
}

TEST_F(SettingCateBuild, TheTW3ExportCopiesTheGeneratedFilesAndListsTheirSources) {
  ASSERT_EQ(category->ExportTW3HFile(dir.file(L"T") + L"/"), VKT_SUCCESS);
  // Generated on the way when the project was never built.
  EXPECT_EQ(dir.read(L"T/include/g.h"), dir.read(L"g.h"));
  // The list names the source in the project folder, not the copy under include. Comparing the
  // whole text also proves that g.h is the only entry.
  EXPECT_EQ(dir.read(L"T/include/HFileList.txt"), plat::toUtf8(dir.file(L"g.h")) + "\r\n");
}

}  // namespace
