// The third party item's file and the stored form of its source paths.
#include "model/font/xthirditem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/text.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// The text after the last folder named 3rd is kept, and its separators become backslashes:
// /sol/system/global_Res/3rd/sub/a.bin gives sub\a.bin. A path without such a folder gives an
// empty text.
TEST(ThirdFileOf, TakesThePartAfterTheLastThirdPartyFolderInEitherForm) {
  const struct {
    const wchar_t* path;
    const wchar_t* stored;
  } cases[] = {
      {L"C:\\sol\\system\\global_Res\\3rd\\a.bin", L"a.bin"},
      {L"/sol/system/global_Res/3rd/sub/a.bin", L"sub\\a.bin"},
      {L"/sol/3rd/x/3rd/a.bin", L"a.bin"},  // an inner "3rd" folder wins
      {L"/sol/global_Res/a.bin", L""},
      {L"\\3rd\\a.bin", L""},  // only at the very start
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(XThirdFileOf(c.path), c.stored) << plat::toUtf8(c.path);
}

// The context is a fixture member, so it outlives the items that the tests build on its address.
// The recorder is a member too and is in place before the first load.
class ThirdItemFile : public ::testing::Test {
 protected:
  // Writes the text to the same file at each call and loads it into a new item, so nothing carries
  // over from an earlier load. The item is returned even when the load was expected to fail.
  std::unique_ptr<CXThirdItem> load(const std::string& text, VKT_RESULT expect = VKT_SUCCESS) {
    const std::wstring file = dir.write(L"prj/3rd/T.xml", text);
    auto item = std::make_unique<CXThirdItem>(L"\\Solution\\default\\P\\3rd\\T", &context);
    EXPECT_EQ(item->Load(file), expect);
    return item;
  }
  vkt_test::SolutionDir dir;
  _VKT_FILE_CONTEXT context{};
  vkt_test::UiMessages messages;
};

TEST_F(ThirdItemFile, LoadsSourcesWithTheirConditionsAndSavesThemInOrder) {
  // The first source lists its options out of order with an empty one between them; the second has
  // no compile_option element at all.
  auto item = load(
      "<x3rd><xdata><id>T &amp; U</id><description>d</description><source_list>"
      "<source file=\"b.bin\"><compile_option><option>ZED</option><option></option><option>ALPHA</option>"
      "</compile_option></source><source file=\"a\\c.bin\"/></source_list></xdata></x3rd>");
  ASSERT_EQ(item->SourceCount(), 2u);
  EXPECT_EQ(item->GetDisplayName(), L"T & U");
  std::vector<std::wstring> options;
  EXPECT_EQ(item->GetCompileOptionList(0, options), 2u);
  // The empty option is dropped and the rest are sorted.
  EXPECT_EQ(options, (std::vector<std::wstring>{L"ALPHA", L"ZED"}));
  EXPECT_EQ(item->GetCompileOptionList(1, options), 0u);
  // Without a file name the item is saved to the file it was loaded from.
  ASSERT_EQ(item->Save(nullptr), VKT_SUCCESS);
  // Sources keep their file order, b.bin before a\c.bin; sorting applies to the options alone. The
  // ampersand is escaped again.
  EXPECT_EQ(dir.read(L"prj/3rd/T.xml"),
            "<x3rd>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<id>T &amp; U</id>\r\n"
            "\t\t<description>d</description>\r\n\t\t<source_list>\r\n"
            "\t\t\t<source file=\"b.bin\">\r\n\t\t\t\t<compile_option>\r\n"
            "\t\t\t\t\t<option>ALPHA</option>\r\n\t\t\t\t\t<option>ZED</option>\r\n"
            "\t\t\t\t</compile_option>\r\n\t\t\t</source>\r\n"
            "\t\t\t<source file=\"a\\c.bin\">\r\n\t\t\t\t<compile_option>\r\n\t\t\t\t</compile_option>\r\n"
            "\t\t\t</source>\r\n\t\t</source_list>\r\n\t</xdata>\r\n</x3rd>");
}

TEST_F(ThirdItemFile, FilesWithoutAnIdOrASourceFileDoNotLoad) {
  // An empty source list is valid; the failing cases lack the id, lack the file attribute, or
  // break off in the middle of the XML.
  EXPECT_EQ(load("<x3rd><xdata><id>T</id><source_list/></xdata></x3rd>")->SourceCount(), 0u);
  load("<x3rd><xdata><source_list/></xdata></x3rd>", VKT_ERR_UNSUCCESSFUL);
  load("<x3rd><xdata><id>T</id><source_list><source/></source_list></xdata></x3rd>", VKT_ERR_UNSUCCESSFUL);
  load("<x3rd><xdata>", VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[Error] Load item file "));
}

TEST_F(ThirdItemFile, CreateStoresTheFileBelowTheThirdPartyFolderWithoutConditions) {
  _VKT_THIRD_ITEMDATA record{};
  plat::copyToField(record.id, 256, L"T");
  plat::copyToField(record.source, 512, L"/x/global_Res/3rd/sub/a.bin");
  plat::copyToField(record.description, 1024, L"desc");
  CXThirdItem item(L"\\Solution\\default\\P\\3rd\\T", &context);
  // Create also writes the file, which the last check reads back without a Save.
  ASSERT_EQ(item.Create(dir.file(L"prj/3rd/T.xml"), &record), VKT_SUCCESS);
  ASSERT_EQ(item.SourceCount(), 1u);
  std::wstring file;
  item.Source(0).GetAttribute(Side::Base, L"file", file);
  EXPECT_EQ(file, L"sub\\a.bin");
  // The text is read before load() writes it back to the same path, so this loads exactly what
  // Create stored.
  EXPECT_EQ(load(dir.read(L"prj/3rd/T.xml"))->GetDescription(), L"desc");
}

}  // namespace
