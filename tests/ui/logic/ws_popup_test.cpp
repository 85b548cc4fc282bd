/*
 * Checks the rules behind the workspace tree's context menus without opening a window: which popup
 * a node gets and which commands are greyed, what the delete question says, and how filters,
 * finder keys, dragging, renaming and theme lists behave. The tests build a node record from a
 * level, a category type, a path and a state, pass it to the logic function and compare the answer
 * with a table or a literal text. They share only the node helper and keep no state between them.
 * The expected greyed commands are compared as ordered lists, so a change in their order fails as
 * well as a change in their content.
 */
#include "ui/logic/ws_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ui/logic/category_kinds.h"

namespace {

using namespace vkt::ui;

// Takes the display name from the text after the last backslash, so \Solution\Gold\Common is named
// "Common". A path without a backslash is used whole, because npos + 1 wraps to 0. State 1 is the
// default, so the cases that leave it out describe nodes that use the base file; tests that need a
// friendlier name set displayName afterwards.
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
    PopupId popup;
    std::vector<int> greyed;
  };
  using P = PopupId;
  const std::wstring d = L"\\Solution\\default\\Phone";
  // Neighbouring rows differ in one thing to pin the rule that separates them. The second row
  // repeats the first in another letter case, so the system paths are matched without case. Common
  // under default has its Delete greyed while Phone has not, and the group default_L has it greyed
  // while Gold has not. A string table item gets Item under system but BaseItem under default. The
  // theme item under Gold gets CustomerItem with state 2 but BaseItem with state 1, so the path
  // alone does not decide.
  const Case cases[] = {
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\system\\global"), P::SystemProject, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\SOLUTION\\System\\Global"), P::SystemProject, {}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\system"), P::SystemGroup, {}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\default"), P::Group, {}},
      {node(VKT_LEVEL_SOLUTION, VKT_CATE_NONE, L"\\Solution"), P::Solution, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\default\\Common"), P::Project, {WSCMD_DELETE}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, d), P::Project, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, L"\\Solution\\system\\global\\lang"), P::SystemCateLang, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, d + L"\\lang"), P::CateLang, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, L"\\Solution\\system\\global\\lang\\CHINESE"), P::Item, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, d + L"\\lang\\CHINESE"), P::BaseItem, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_MENU, d + L"\\menu\\main"), P::Item, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_VDD, d + L"\\vdf\\v"), P::Item, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_IMAGE, d + L"\\image\\LOGO"), P::CateImageItem, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, d + L"\\image"), P::CustomerCate, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_MENU, d + L"\\menu"), P::CateMenu, {WSCMD_NEW}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_PLMN, L"\\Solution\\system\\global\\plmn"), P::None, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_3RD, L"\\Solution\\system\\global\\3rd"), P::CateThird, {}},
      // delta data (state 2 or 3, and nodes without a file)
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_PLMN, L"\\Solution\\Gold\\Phone\\plmn", 2),
       P::Cate,
       {WSCMD_NEW, WSCMD_DELETE}},
      // a customer project's string table or image category of its own shows no menu
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_LANG, L"\\Solution\\Gold\\Phone\\lang", 2), P::None, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, L"\\Solution\\Gold\\Phone\\image", 3), P::None, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_3RD, L"\\Solution\\Gold\\Phone\\3rd", 2), P::None, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_3RD, L"\\Solution\\Gold\\Phone\\3rd\\x", 2), P::None, {}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_FONT, L"\\Solution\\Gold\\Phone\\font", 2), P::CateFont, {WSCMD_NEW}},
      {node(VKT_LEVEL_CATEGORY, VKT_CATE_MENU, L"\\Solution\\Gold\\Phone\\menu", 0),
       P::CateMenu,
       {WSCMD_OPEN_MENU, WSCMD_NEW}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\default_L", 0), P::CustomerGroup, {WSCMD_DELETE}},
      {node(VKT_LEVEL_GROUP, VKT_CATE_NONE, L"\\Solution\\Gold", 0), P::CustomerGroup, {}},
      {node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\Gold\\Phone", 2), P::CustomerProject, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_LANG, L"\\Solution\\Gold\\Phone\\lang\\X", 3), P::CustomerItem, {}},
      // a customer project's item with a customize file goes by its Delete
      {node(VKT_LEVEL_ITEM, VKT_CATE_IMAGE, L"\\Solution\\Gold\\Phone\\image\\i", 2), P::CustomerImgItem, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_MELODY, L"\\Solution\\Gold\\Phone\\melody\\m", 2), P::CustomerItem, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_THEME, L"\\Solution\\Gold\\Phone\\theme\\t", 2), P::CustomerItem, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_VDD, L"\\Solution\\Gold\\Phone\\vdd\\v", 2), P::CustomerItem, {}},
      // one that shows its base project's file is the base project's
      {node(VKT_LEVEL_ITEM, VKT_CATE_THEME, L"\\Solution\\Gold\\Phone\\theme\\t"), P::BaseItem, {}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_PLMN, L"\\Solution\\Gold\\Phone\\plmn\\X", 3), P::Item, {WSCMD_DELETE}},
      {node(VKT_LEVEL_ITEM, VKT_CATE_FONT, L"\\Solution\\Gold\\Phone\\font\\f", 2), P::Item, {WSCMD_DELETE}},
  };
  for (const Case& c : cases) {
    // Both filters stand at "all" and the argument for the model's consent to a delete is left at
    // its default; the next test varies that one.
    const PopupChoice got = popupForNode(c.node, kMelodyFilterAll, kImageFilterAll);
    EXPECT_EQ(got.popup, c.popup) << c.node.nodePath;
    // Vector equality takes order into account: New before Delete is the expected order where both
    // are greyed.
    EXPECT_EQ(got.greyed, c.greyed) << c.node.nodePath;
  }
}

// A customer project's category of each kind row, whatever the model says
// of its delete: one with a file of its own (state 2 or 3) or none (state
// 0) shows the delta popup of its kind, which a string table, image or
// melody category does not have, a theme category's being "Open..." alone
// and a VDF category's Delete greyed; one it takes from its base project
// (state 1) shows the base popup, its Delete greyed unless the model lets
// it go. A base project's category keeps its table's rule.
TEST(WsPopup, ACustomerCategoryShowsThePopupOfItsKindWhateverTheModelSaysOfItsDelete) {
  // Expected answer for one category kind; the state picks which of the two maps below it is read
  // from.
  struct Shown {
    PopupId popup;
    std::vector<int> greyed;  // with the model letting the delete go
  };
  using P = PopupId;
  // clang-format off
  const std::map<std::uint32_t, Shown> ownFile = {
      {VKT_CATE_PLMN, {P::Cate, {WSCMD_NEW, WSCMD_DELETE}}},
      {VKT_CATE_LANG, {P::None, {}}},
      {VKT_CATE_IMAGE, {P::None, {}}},
      {VKT_CATE_MELODY, {P::None, {}}},
      {VKT_CATE_FONT, {P::CateFont, {WSCMD_NEW}}},
      {VKT_CATE_MENU, {P::CateMenu, {WSCMD_OPEN_MENU, WSCMD_NEW}}},
      {VKT_CATE_VDD, {P::CateVdd, {WSCMD_DELETE}}},
      {VKT_CATE_SETTING, {P::CateSetting, {}}},
      {VKT_CATE_IME, {P::CateIme, {WSCMD_NEW}}},
      {VKT_CATE_HANDWRITING, {P::CateHandwriting, {WSCMD_NEW}}},
      {VKT_CATE_THEME, {P::CustomerCateVdd, {}}},
      {VKT_CATE_BOOT, {P::None, {}}},
      {VKT_CATE_3RD, {P::None, {}}},
      {VKT_CATE_DRUFONT, {P::CateDruFont, {WSCMD_NEW}}},
  };
  // Holds the answers for state 1. The lists leave out the Delete that is greyed only when the
  // model refuses it, as the loop adds that one.
  const std::map<std::uint32_t, Shown> takenFromBase = {
      {VKT_CATE_PLMN, {P::None, {}}},
      {VKT_CATE_LANG, {P::CateLang, {}}},
      {VKT_CATE_IMAGE, {P::CustomerCate, {}}},
      {VKT_CATE_MELODY, {P::CustomerCate, {}}},
      {VKT_CATE_FONT, {P::CateFont, {}}},
      {VKT_CATE_MENU, {P::CateMenu, {WSCMD_NEW}}},
      {VKT_CATE_VDD, {P::CateVdd, {}}},
      {VKT_CATE_SETTING, {P::CateSetting, {}}},
      {VKT_CATE_IME, {P::CateIme, {}}},
      {VKT_CATE_HANDWRITING, {P::CateHandwriting, {}}},
      {VKT_CATE_THEME, {P::CateVdd, {}}},
      {VKT_CATE_BOOT, {P::None, {}}},
      {VKT_CATE_3RD, {P::CateThird, {}}},
      {VKT_CATE_DRUFONT, {P::CateDruFont, {}}},
  };
  // clang-format on
  const auto hasDelete = [](PopupId popup) {
    // None stands for no menu at all, so it has no Delete and is answered without a lookup.
    if (popup == P::None) return false;
    const auto entries = workspacePopup(popup).entries;
    return std::any_of(entries.begin(), entries.end(), [](const PopupEntry& e) { return e.command == WSCMD_DELETE; });
  };
  // Walks the program's own list of kinds instead of the keys of the maps, so a kind added there
  // without a row in both maps makes the test fail.
  for (const CategoryUi& kind : categoryKinds()) {
    // The last path part is the type's number and not a real folder name, so the popup has to
    // follow from the type field and the state.
    const std::wstring path = L"\\Solution\\Gold\\Common\\" + std::to_wstring(kind.type);
    for (const std::uint32_t state : {0u, 1u, 2u, 3u})
      for (const bool goes : {false, true}) {
        // States 0, 2 and 3 share one table, and "goes" must make no difference to them.
        const std::map<std::uint32_t, Shown>& table = state == 1 ? takenFromBase : ownFile;
        const auto expected = table.find(kind.type);
        // Stops before the iterator is dereferenced, which would be undefined for end().
        ASSERT_NE(expected, table.end()) << "kind " << kind.type;
        // A copy, because the line below may append to it and the table row is used again for the
        // other states. With state 1 and a refused delete, a popup that carries Delete gets it
        // added last; the PLMN kind, whose popup is then None, keeps its empty list.
        std::vector<int> greyed = expected->second.greyed;
        // The base popup's Delete (its last greyed entry) waits for the model.
        if (state == 1 && !goes && hasDelete(expected->second.popup)) greyed.push_back(WSCMD_DELETE);
        // The kind, the state and the model's consent are the only inputs that vary here; the
        // group stays Gold, a customer group.
        const PopupChoice got =
            popupForNode(node(VKT_LEVEL_CATEGORY, kind.type, path, state), kMelodyFilterAll, kImageFilterAll, goes);
        EXPECT_EQ(got.popup, expected->second.popup) << "kind " << kind.type << " state " << state << " " << goes;
        EXPECT_EQ(got.greyed, greyed) << "kind " << kind.type << " state " << state << " " << goes;
      }
  }
  // The theme category's popup of its own has nothing but "Open...".
  const auto theme = workspacePopup(P::CustomerCateVdd).entries;
  // A fatal check, since the lines below read the first entry and must not run on an empty list.
  ASSERT_EQ(theme.size(), 1u);
  EXPECT_EQ(theme[0].command, WSCMD_OPEN_VDF);
  // Compares the characters; a plain equality check on C strings would compare the pointers.
  EXPECT_STREQ(theme[0].text, "Open...");
  // A base project's category keeps its table's rule.
  EXPECT_TRUE(popupForNode(node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, L"\\Solution\\default\\Common\\image"),
                           kMelodyFilterAll, kImageFilterAll, false)
                  .greyed.empty());
  // The last argument says the model refuses the delete, yet nothing is greyed: under default that
  // refusal does not reach the popup.
  EXPECT_TRUE(popupForNode(node(VKT_LEVEL_CATEGORY, VKT_CATE_VDD, L"\\Solution\\default\\Common\\vdd"),
                           kMelodyFilterAll, kImageFilterAll, false)
                  .greyed.empty());
}

// Checks the popup table's shape: ids run 0, 1, 2 and so on in row order, and no popup is empty. A
// row inserted in the table but not at the same place in the ids shifts the rows after it and
// fails here.
TEST(WsPopup, EachPopupRowSitsAtItsIdAndItsCommandsAreKnown) {
  int at = 0;
  for (const Popup& popup : workspacePopups()) {
    EXPECT_EQ(static_cast<int>(popup.id), at++) << popup.name;
    EXPECT_FALSE(popup.entries.empty()) << popup.name;
    for (const PopupEntry& e : popup.entries) {
      // Only real items carry a command to check; other entries, such as the marks that open and
      // close a submenu, are passed over.
      if (e.kind == PopupEntryKind::Item) {
        EXPECT_TRUE(isPopupCommand(e.command)) << e.text;
      }
    }
  }
  // The check inside the loop cannot notice rows missing at the end of the table; the total can.
  EXPECT_EQ(at, kPopupCount);
  EXPECT_FALSE(isPopupCommand(WSCMD_RENAME));  // F2 only
}

// The long text needs both an item and a customer state: the same theme item with state 1 under
// default gets the plain question, and so does a category with state 2 when no files are passed
// along. The "Silver\Common" in the text is the group and project from the node's path.
TEST(WsPopup, TheDeleteOfACustomerItemSaysItTakesItsCustomizationsAlone) {
  EXPECT_EQ(deleteQuestion(node(VKT_LEVEL_ITEM, VKT_CATE_THEME, L"\\Solution\\default\\Common\\theme\\rs_list")),
            L"Delete rs_list ?");
  EXPECT_EQ(deleteQuestion(node(VKT_LEVEL_ITEM, VKT_CATE_THEME, L"\\Solution\\Silver\\Common\\theme\\rs_list", 2)),
            L"Delete rs_list ?\n\nThis deletes the customizations of rs_list in Silver\\Common (its customize file); "
            L"the base project's item stays.");
  EXPECT_EQ(deleteQuestion(node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, L"\\Solution\\Silver\\Common\\image", 2)),
            L"Delete image ?");
}

// A base category's delete names each customer project once, in the order
// the model gives, with the customize files that go with it; a base
// project's names the customer projects over it with their folders.
TEST(WsPopup, TheDeleteOfABaseCategoryNamesTheCustomerFilesThatGoWithIt) {
  WSNodeRecord image = node(VKT_LEVEL_CATEGORY, VKT_CATE_IMAGE, L"\\Solution\\default\\Common\\image");
  // The question takes its wording from the display name and not from the path, so it must say
  // "Image" although the folder is "image".
  image.displayName = L"Image";
  struct Case {
    // Entries of the same project stand next to each other, one per file, as project and path
    // pairs.
    std::vector<CustomerFile> goWith;
    std::wstring asked;
  } cases[] = {
      {{}, L"Delete Image ?"},
      {{{L"Gold\\Common", L"/s/Gold/Common/project/Images.xml"},
        {L"Gold\\Common", L"/s/Gold/Common/project/image/image_list.xml"}},
       L"Delete Image ?\n\nThis also deletes the customizations of Image in the customer project(s) over it, with "
       L"their customize files: Gold\\Common (/s/Gold/Common/project/Images.xml, "
       L"/s/Gold/Common/project/image/image_list.xml)."},
      {{{L"Gold\\Common", L"/s/Gold/Common/project/Images.xml"},
        {L"Silver\\Common", L"/s/Silver/Common/project/Images.xml"},
        {L"Silver\\Common", L"/s/Silver/Common/project/image/image_list.xml"}},
       L"Delete Image ?\n\nThis also deletes the customizations of Image in the customer project(s) over it, with "
       L"their customize files: Gold\\Common (/s/Gold/Common/project/Images.xml); Silver\\Common "
       L"(/s/Silver/Common/project/Images.xml, /s/Silver/Common/project/image/image_list.xml)."},
  };
  // Files of one project are joined with a comma and projects with a semicolon, so three entries
  // for Gold, Silver and Silver give two groups: Gold with one path, then Silver with two. An
  // empty list leaves the bare question without the second paragraph.
  for (const Case& c : cases) EXPECT_EQ(deleteQuestion(image, c.goWith), c.asked);
  WSNodeRecord common = node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\default\\Common");
  common.displayName = L"Common";
  // The same pair type carries a folder instead of a file when the node is a project, and the
  // wording changes with the node's level.
  EXPECT_EQ(deleteQuestion(common, {{L"Gold\\Common", L"/s/Gold/Common"}, {L"Silver\\Common", L"/s/Silver/Common"}}),
            L"Delete Common ?\n\nThis also deletes the customer project(s) over it, with their folders: Gold\\Common "
            L"(/s/Gold/Common); Silver\\Common (/s/Silver/Common).");
}

// A customer project's question names its group (default has a project of
// the same name) and the folders that go with every file in them.
TEST(WsPopup, TheDeleteOfACustomerProjectNamesItsGroupAndTheFoldersThatGo) {
  WSNodeRecord gold = node(VKT_LEVEL_PROJECT, VKT_CATE_NONE, L"\\Solution\\Gold\\Common", 2);
  // The second argument stays empty because no other project goes along; the folders to be removed
  // are the third. Unlike the project under default, which is asked about as plain "Common", this
  // one is named with its group.
  EXPECT_EQ(deleteQuestion(gold, {}, {L"/s/Gold/Common", L"/s/Gold/Common_Res"}),
            L"Delete Gold\\Common ?\n\nThis deletes the customer project Gold\\Common and its folders with every file "
            L"in them (its customize files and its own pictures and melodies): /s/Gold/Common, /s/Gold/Common_Res. The "
            L"base project's files stay.");
  // Without folders only the first line remains, but the group is still part of the name.
  EXPECT_EQ(deleteQuestion(gold), L"Delete Gold\\Common ?");
}

// One pair of functions serves both filters, so the values of images and melodies must not
// overlap: 5 and 7 belong to images, 2 and 3 to melodies, and the two "all" values must differ as
// well. A command that is not a filter gives -1.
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
  const Popup& image = workspacePopup(PopupId::CateImage);
  std::vector<std::string> filter;
  // Tells whether the walk is between a submenu's opening and closing marks, so that items of the
  // popup's main level are left out.
  bool in = false;
  for (const PopupEntry& e : image.entries) {
    if (e.kind == PopupEntryKind::Submenu) in = true;
    if (e.kind == PopupEntryKind::EndSubmenu) in = false;
    // The opening mark is not an item itself, so the submenu's caption does not get into the list.
    if (in && e.kind == PopupEntryKind::Item) filter.push_back(e.text);
  }
  EXPECT_EQ(filter, (std::vector<std::string>{"All", "System Image", "Predefine Image", "Theme Image"}));
}

// The key is the item's name, three spaces and the category's shown name in brackets. An empty
// result means that the item gets no key, which holds for themes, for boot images and for a type
// that is not known, such as 99.
TEST(WsPopup, ResourceFinderKeysNameTheCategoryAndSkipThemesAndBootImages) {
  EXPECT_EQ(resourceFinderKey(L"LOGO", VKT_CATE_IMAGE), L"LOGO   [Image]");
  EXPECT_EQ(resourceFinderKey(L"en", VKT_CATE_LANG), L"en   [String Table]");
  EXPECT_EQ(resourceFinderKey(L"f", VKT_CATE_DRUFONT), L"f   [DRU Font]");
  EXPECT_FALSE(resourceFinderKey(L"t", VKT_CATE_THEME));
  EXPECT_FALSE(resourceFinderKey(L"b", VKT_CATE_BOOT));
  EXPECT_FALSE(resourceFinderKey(L"b", 99));
}

// Both conditions have to hold: the type is one of the two font kinds, and the flag for a global
// delta folder is false. The same font type is tried with both flag values to show that the flag
// alone can forbid the move.
TEST(WsPopup, OnlyFontItemsMoveAndOnlyWithoutAGlobalDeltaFolder) {
  EXPECT_TRUE(isDraggableItem(VKT_CATE_FONT, false));
  EXPECT_TRUE(isDraggableItem(VKT_CATE_DRUFONT, false));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_FONT, true));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_MELODY, false));
  EXPECT_FALSE(isDraggableItem(VKT_CATE_IMAGE, false));
}

// A rule holds either a refusal to show or a caption for the rename dialog. An empty refusal means
// that renaming may go on, and a kind without a rule gives an empty result, so callers must test
// it before they read the fields.
TEST(WsPopup, RenameRefusesTheFixedKindsAndNamesTheDialogOfTheOthers) {
  EXPECT_EQ(renameRuleOf(VKT_CATE_LANG)->refusal, L"Can not rename the item in String Table!");
  EXPECT_EQ(renameRuleOf(VKT_CATE_DRUFONT)->refusal, L"Can not rename the item in DRUFont!");
  EXPECT_EQ(renameRuleOf(VKT_CATE_IMAGE)->dialogCaption, L"Rename image item");
  EXPECT_TRUE(renameRuleOf(VKT_CATE_IMAGE)->refusal.empty());
  EXPECT_EQ(renameRuleOf(VKT_CATE_THEME)->dialogCaption, L"Rename Theme item");
  // No rule at all is a different answer from a rule with a refusal: there is no text to show for
  // this kind.
  EXPECT_FALSE(renameRuleOf(VKT_CATE_3RD));
  EXPECT_EQ(renamedNodePath(L"\\Solution\\default\\P\\image\\LOGO", L"LOGO2"), L"\\Solution\\default\\P\\image\\LOGO2");
  // Replaces only the file's base name and keeps both the folder and the extension.
  EXPECT_EQ(renamedFilePath(L"/d/image/LOGO.xml", L"LOGO2"), L"/d/image/LOGO2.xml");
  // A backslash is also recognised as the end of the folder, but the new name is joined with a
  // forward slash, so the result mixes the two.
  EXPECT_EQ(renamedFilePath(L"c:\\d\\LOGO.xml", L"LOGO2"), L"c:\\d/LOGO2.xml");
}

// Parts count from 1 and the leading backslash adds no empty part: in
// \Solution\default\Phone\lang\en part 2 is "default" and part 3 is "Phone". Asking past the end
// gives an empty string and no error.
TEST(WsPopup, NodePathPartsCountFromTheSolution) {
  EXPECT_EQ(nodePathPart(L"\\Solution\\default\\Phone\\lang\\en", 1), L"Solution");
  EXPECT_EQ(nodePathPart(L"\\Solution\\default\\Phone\\lang\\en", 3), L"Phone");
  EXPECT_EQ(nodePathPart(L"\\Solution\\default", 3), L"");
}

// The result is empty when the theme is not listed, which tells the caller that there is nothing
// to write; otherwise it holds the remaining names in their old order.
TEST(WsPopup, AThemePackIsRewrittenOnlyWhenItListsTheTheme) {
  const std::vector<std::wstring> listed = {L"default", L"Gold", L"Blue"};
  EXPECT_EQ(themeListWithout(listed, L"Gold"), (std::vector<std::wstring>{L"default", L"Blue"}));
  EXPECT_FALSE(themeListWithout(listed, L"gold"));  // with case
  EXPECT_FALSE(themeListWithout({L"default"}, L"Gold"));
}

}  // namespace
