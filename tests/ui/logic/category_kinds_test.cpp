// Code under test: the kind rows of both sides, the model's
// (src/model/solution/xcategory_factory.cpp) and the user interface's
// (src/ui/logic/category_kinds.cpp).
#include "ui/logic/category_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/solution/xcategory_factory.h"
#include "ui/logic/workspace_tree.h"

namespace {

// A kind added to VKT_CATE_* without its row on one side would load as an
// unknown type or show an empty tree name; both tables must hold exactly one
// row per kind.
TEST(CategoryKinds, EveryKindHasExactlyOneRowOnEachSide) {
  std::set<std::uint32_t> modelTypes, uiTypes;
  for (const XCateKind& kind : XCateKinds()) EXPECT_TRUE(modelTypes.insert(kind.type).second) << kind.type;
  for (const vkt::ui::CategoryUi& kind : vkt::ui::categoryKinds())
    EXPECT_TRUE(uiTypes.insert(kind.type).second) << kind.type;
  for (std::uint32_t type = VKT_CATE_FIRST; type <= VKT_CATE_LAST; ++type) {
    const XCateKind* model = XCateKindOf(type);
    ASSERT_NE(model, nullptr) << "no model row for kind " << type;
    EXPECT_EQ(model->type, type);
    ASSERT_NE(model->name, nullptr) << type;
    EXPECT_NE(std::wstring(model->name), L"") << type;
    const vkt::ui::CategoryUi* ui = vkt::ui::categoryUiOf(type);
    ASSERT_NE(ui, nullptr) << "no UI row for kind " << type;
    EXPECT_EQ(ui->type, type);
    ASSERT_NE(ui->templateName, nullptr) << type;
    EXPECT_EQ(ui->shownInTree, std::wstring(ui->treeName) != L"") << type;
  }
  EXPECT_EQ(modelTypes.size(), VKT_CATE_LAST - VKT_CATE_FIRST + 1);
  EXPECT_EQ(uiTypes.size(), VKT_CATE_LAST - VKT_CATE_FIRST + 1);
  EXPECT_EQ(XCateKindOf(VKT_CATE_NONE), nullptr);
  EXPECT_EQ(vkt::ui::categoryUiOf(VKT_CATE_LAST + 1), nullptr);
}

// What the kinds were before their facts moved into rows: the project file's
// type names, the kinds the link writes no block for, and the tree's names
// and images.
TEST(CategoryKinds, RowsKeepTheNamesBlocksAndImagesOfEachKind) {
  struct Case {
    std::uint32_t type;
    const wchar_t* name;
    bool linkBlock;
    const wchar_t* treeName;
    int image;
    const char* templateName;
  } cases[] = {
      {VKT_CATE_PLMN, L"plmn", true, L"PLMN Table", 4, "PLMN Table"},
      {VKT_CATE_LANG, L"lang", true, L"String Table", 5, "String Table"},
      {VKT_CATE_IMAGE, L"image", true, L"Image", 6, "Image"},
      {VKT_CATE_MELODY, L"melody", true, L"Melody", 7, "Melody"},
      {VKT_CATE_FONT, L"font", true, L"Font", 8, "Font"},
      {VKT_CATE_MENU, L"menu", false, L"Menu", 11, "Menu"},
      {VKT_CATE_VDD, L"vdd", true, L"VDF", 9, "VDF"},
      {VKT_CATE_SETTING, L"setting", false, L"Setting", 10, "Setting"},
      {VKT_CATE_IME, L"ime", true, L"IME", 12, "IME"},
      {VKT_CATE_HANDWRITING, L"handwriting", true, L"Handwriting", 13, "Handwriting"},
      {VKT_CATE_THEME, L"theme", true, L"RS", 14, "RS"},
      {VKT_CATE_BOOT, L"boot", true, L"", 0, "Boot"},
      {VKT_CATE_3RD, L"3rd", true, L"Third Party", 16, "Third Party"},
      {VKT_CATE_DRUFONT, L"drufont", false, L"DRU Font", 8, "DRU Font"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(XCateTypeName(c.type), c.name) << c.type;
    EXPECT_EQ(XCateTypeFromName(c.name), c.type) << c.type;
    EXPECT_EQ(XCateHasCapability(c.type, XCateCap::LinkBlock), c.linkBlock) << c.type;
    EXPECT_EQ(vkt::ui::categoryDisplayName(c.type), c.treeName) << c.type;
    _VKT_NODE_INFO info{};
    info.level = VKT_LEVEL_CATEGORY;
    info.cateType = c.type;
    EXPECT_EQ(vkt::ui::nodeImage(info, 1), c.image) << c.type;
    EXPECT_STREQ(vkt::ui::categoryUiOf(c.type)->templateName, c.templateName) << c.type;
  }
}

}  // namespace
