#include "ui/logic/ws_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vkt::ui;

WSNodeRecord node(std::uint32_t level, std::uint32_t type, const std::wstring& path, std::uint32_t state = 1) {
  WSNodeRecord n;
  n.level = level;
  n.cateType = type;
  n.nodePath = path;
  n.displayName = path.substr(path.rfind(L'\\') + 1);
  n.state = state;
  return n;
}

TEST(WsPopup, EachNodeShowsThePopupOfItsTableWithItsOverridesAndGreying) {
  struct Case {
    WSNodeRecord node;
    int index;
    std::vector<int> greyed;
  };
  const std::wstring d = L"\\Solution\\default\\Phone";
  const Case cases[] = {
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\system\\global"), 21, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\SOLUTION\\System\\Global"), 21, {}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\system"), 18, {}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\default"), 19, {}},
      {node(VKT_LEVEL_SOLUTION, VKT_CATE_NONE, L"\\Solution"), 17, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\default\\Common"), 0, {WSCMD_DELETE}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, d), 0, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, L"\\Solution\\system\\global\\lang"), 23, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, d + L"\\lang"), 3, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, L"\\Solution\\system\\global\\lang\\CHINESE"), 2, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, d + L"\\lang\\CHINESE"), 26, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_MENU, d + L"\\menu\\main"), 2, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_VDD, d + L"\\vdf\\v"), 2, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_IMAGE, d + L"\\image\\LOGO"), 27, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, d + L"\\image"), 25, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_MENU, d + L"\\menu"), 7, {WSCMD_NEW}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_PLMN, L"\\Solution\\system\\global\\plmn"), kNoPopup, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_3RD, L"\\Solution\\system\\global\\3rd"), 15, {}},
      // delta data (state 2 or 3, and nodes without a file)
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_PLMN, L"\\Solution\\Gold\\Phone\\plmn", 2), 1, {WSCMD_NEW, WSCMD_DELETE}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, L"\\Solution\\Gold\\Phone\\lang", 2), kNoPopup, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, L"\\Solution\\Gold\\Phone\\image", 3), kNoPopup, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_3RD, L"\\Solution\\Gold\\Phone\\3rd", 2), kNoPopup, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_3RD, L"\\Solution\\Gold\\Phone\\3rd\\x", 2), kNoPopup, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_FONT, L"\\Solution\\Gold\\Phone\\font", 2), 10, {WSCMD_NEW}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_MENU, L"\\Solution\\Gold\\Phone\\menu", 0), 7, {WSCMD_OPEN_MENU, WSCMD_NEW}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\default_L", 0), 20, {WSCMD_DELETE}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\Gold", 0), 20, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\Gold\\Phone", 2), 22, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, L"\\Solution\\Gold\\Phone\\lang\\X", 3), 26, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_PLMN, L"\\Solution\\Gold\\Phone\\plmn\\X", 3), 2, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_FONT, L"\\Solution\\Gold\\Phone\\font\\f", 2), 2, {WSCMD_DELETE}},
  };
  for (const Case& c : cases) {
    const PopupChoice got = popupForNode(c.node, kMelodyFilterAll, kImageFilterAll);
    EXPECT_EQ(got.index, c.index) << c.node.nodePath;
    EXPECT_EQ(got.greyed, c.greyed) << c.node.nodePath;
  }
}

TEST(WsPopup, FilterSubmenusCheckTheItemOfTheViewsFilterValue) {
  // No table entry chooses the filter popups; their check rule still holds
  // for the commands the popups carry.
  EXPECT_EQ(filterCommandOf(kImageFilterAll), WSCMD_IMAGE_ALL);
  EXPECT_EQ(filterCommandOf(7), WSCMD_IMAGE_THEME);
  EXPECT_EQ(filterCommandOf(kMelodyFilterAll), WSCMD_MELODY_ALL);
  EXPECT_EQ(filterCommandOf(2), WSCMD_MELODY_PREDEFINE);
  EXPECT_EQ(filterValueOf(WSCMD_MELODY_THEME), 3);
  EXPECT_EQ(filterValueOf(WSCMD_IMAGE_SYSTEM), 5);
  EXPECT_EQ(filterValueOf(WSCMD_DELETE), -1);
  const Popup& image = workspacePopup(6);
  std::vector<std::string> filter;
  bool in = false;
  for (const PopupEntry& e : image.entries) {
    if (e.kind == PopupEntryKind::Submenu) in = true;
    if (e.kind == PopupEntryKind::EndSubmenu) in = false;
    if (in && e.kind == PopupEntryKind::Item) filter.push_back(e.text);
  }
  EXPECT_EQ(filter, (std::vector<std::string>{"All", "System Image", "Predefine Image", "Theme Image"}));
}

TEST(WsPopup, ResourceFinderKeysNameTheCategoryAndSkipThemesAndBootImages) {
  EXPECT_EQ(resourceFinderKey(L"LOGO", VKT_CATE_IMAGE), L"LOGO   [Image]");
  EXPECT_EQ(resourceFinderKey(L"en", VKT_CATE_LANG), L"en   [String Table]");
  EXPECT_EQ(resourceFinderKey(L"f", VKT_CATE_DRUFONT), L"f   [DRU Font]");
  EXPECT_FALSE(resourceFinderKey(L"t", VKT_CATE_THEME));
  EXPECT_FALSE(resourceFinderKey(L"b", VKT_CATE_BOOT));
  EXPECT_FALSE(resourceFinderKey(L"b", 99));
}

TEST(WsPopup, OnlyFontItemsMoveAndOnlyWithoutAGlobalDeltaFolder) {
  EXPECT_TRUE(isDraggableItem(VKT_CATE_FONT, false));
  EXPECT_TRUE(isDraggableItem(VKT_CATE_DRUFONT, false));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_FONT, true));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_MELODY, false));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_IMAGE, false));
}

TEST(WsPopup, RenameRefusesTheFixedKindsAndNamesTheDialogOfTheOthers) {
  EXPECT_EQ(renameRuleOf(VKT_CATE_LANG)->refusal, L"Can not rename the item in String Table!");
  EXPECT_EQ(renameRuleOf(VKT_CATE_DRUFONT)->refusal, L"Can not rename the item in DRUFont!");
  EXPECT_EQ(renameRuleOf(VKT_CATE_IMAGE)->dialogCaption, L"Rename image item");
  EXPECT_TRUE(renameRuleOf(VKT_CATE_IMAGE)->refusal.empty());
  EXPECT_EQ(renameRuleOf(VKT_CATE_THEME)->dialogCaption, L"Rename Theme item");
  EXPECT_FALSE(renameRuleOf(VKT_CATE_3RD));
  EXPECT_EQ(renamedNodePath(L"\\Solution\\default\\P\\image\\LOGO", L"LOGO2"), L"\\Solution\\default\\P\\image\\LOGO2");
  EXPECT_EQ(renamedFilePath(L"/d/image/LOGO.xml", L"LOGO2"), L"/d/image/LOGO2.xml");
  EXPECT_EQ(renamedFilePath(L"c:\\d\\LOGO.xml", L"LOGO2"), L"c:\\d/LOGO2.xml");
}

TEST(WsPopup, NodePathPartsCountFromTheSolution) {
  EXPECT_EQ(nodePathPart(L"\\Solution\\default\\Phone\\lang\\en", 1), L"Solution");
  EXPECT_EQ(nodePathPart(L"\\Solution\\default\\Phone\\lang\\en", 3), L"Phone");
  EXPECT_EQ(nodePathPart(L"\\Solution\\default", 3), L"");
}

TEST(WsPopup, AThemePackIsRewrittenOnlyWhenItListsTheTheme) {
  const std::vector<std::wstring> listed = {L"default", L"Gold", L"Blue"};
  EXPECT_EQ(themeListWithout(listed, L"Gold"), (std::vector<std::wstring>{L"default", L"Blue"}));
  EXPECT_FALSE(themeListWithout(listed, L"gold"));  // with case
  EXPECT_FALSE(themeListWithout({L"default"}, L"Gold"));
}

}  // namespace
