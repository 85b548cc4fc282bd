// Code under test: the kind rows of both sides, the model's
// (src/model/solution/xcategory_factory.cpp) and the user interface's
// (src/ui/logic/category_kinds.cpp).
#include "ui/logic/category_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/solution/xcategory_factory.h"
#include "ui/logic/ui_client.h"
#include "ui/logic/workspace_tree.h"
#include "ui/logic/ws_popup.h"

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
      {VKT_CATE_IMAGE, L"image", false, L"Image", 6, "Image"},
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
    EXPECT_EQ(XCateKindOf(c.type)->link.block != 0, c.linkBlock) << c.type;
    EXPECT_EQ(vkt::ui::categoryDisplayName(c.type), c.treeName) << c.type;
    _VKT_NODE_INFO info{};
    info.level = VKT_LEVEL_CATEGORY;
    info.cateType = c.type;
    EXPECT_EQ(vkt::ui::nodeImage(info, 1), c.image) << c.type;
    EXPECT_STREQ(vkt::ui::categoryUiOf(c.type)->templateName, c.templateName) << c.type;
  }
}

// The project build runs the kinds in the rows' order, the project header
// between the view definitions and the theme.
TEST(CategoryKinds, BuildAndLinkColumnsOrderTheKinds) {
  std::vector<std::uint32_t> built;
  bool headerSeen = false;
  for (const XCateKind* kind : XCateBuildOrder()) {
    if (!headerSeen && kind->build.order > kHeaderBuildOrder) {
      headerSeen = true;
      built.push_back(0);
    }
    built.push_back(kind->type);
  }
  EXPECT_EQ(built, (std::vector<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_FONT, VKT_CATE_IME, VKT_CATE_HANDWRITING,
                                               VKT_CATE_BOOT, VKT_CATE_PLMN, VKT_CATE_IMAGE, VKT_CATE_MELODY,
                                               VKT_CATE_SETTING, VKT_CATE_MENU, VKT_CATE_VDD, 0, VKT_CATE_THEME,
                                               VKT_CATE_3RD}));
  std::set<int> blocks;
  for (const XCateKind* kind : XCateLinkOrder()) {
    EXPECT_TRUE(blocks.insert(kind->link.block).second) << kind->type;
    EXPECT_NE(kind->link.cusName, nullptr) << kind->type;
  }
}

// What the user may add to a project, and which kinds a customer project
// overlays with customize files (and takes from its default project).
TEST(CategoryKinds, CreatableAndCustomizeColumns) {
  std::set<std::uint32_t> creatable, customize;
  for (const XCateKind& kind : XCateKinds()) {
    if (kind.creatable.allowed) creatable.insert(kind.type);
    if (XCateHasCustomize(kind.type)) customize.insert(kind.type);
  }
  EXPECT_EQ(creatable, (std::set<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_IMAGE, VKT_CATE_MELODY, VKT_CATE_THEME,
                                                VKT_CATE_3RD}));
  EXPECT_EQ(customize, (std::set<std::uint32_t>{VKT_CATE_LANG, VKT_CATE_IMAGE, VKT_CATE_MELODY, VKT_CATE_MENU,
                                                VKT_CATE_VDD, VKT_CATE_THEME, VKT_CATE_BOOT}));
}

// The workspace's answers for a kind come from its row: the popups of its
// nodes, its resource finder key, its rename rule, dragging, and the
// single-category build.
TEST(CategoryKinds, WorkspaceAnswersComeFromTheUiRows) {
  using namespace vkt::ui;
  for (const CategoryUi& kind : categoryKinds()) {
    SCOPED_TRACE(kind.type);
    WSNodeRecord node;
    node.cateType = kind.type;
    node.nodePath = L"\\Solution\\default\\Phone\\x\\y";
    for (std::uint32_t state : {1u, 2u}) {
      node.state = state;
      node.level = VKT_LEVEL_CATEGORY;
      EXPECT_EQ(popupIdOf(node), state == 1 ? kind.popups.baseCategory : kind.popups.deltaCategory);
      node.level = VKT_LEVEL_ITEM;
      EXPECT_EQ(popupIdOf(node), state == 1 ? kind.popups.baseItem : kind.popups.deltaItem);
    }
    EXPECT_EQ(resourceFinderKey(L"N", kind.type).has_value(), kind.finderName != nullptr);
    const auto rule = renameRuleOf(kind.type);
    EXPECT_EQ(rule.has_value(), kind.renameRefusal != nullptr || kind.renameCaption != nullptr);
    if (rule && kind.renameCaption != nullptr) {
      EXPECT_EQ(rule->dialogCaption, kind.renameCaption);
    }
    EXPECT_EQ(isDraggableItem(kind.type, false), kind.ops.draggable);
    EXPECT_EQ(client::hasCategoryBuild(kind.type), kind.buildWord != 0);
  }
}

}  // namespace
