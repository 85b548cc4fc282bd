// A category whose item folder does not exist yet (a category just added to
// a project, or one whose items all lie elsewhere) takes its first item:
// every kind's item creation makes the kind's item folder when it is
// missing. The table walks the kind table, so a new kind fails here until it
// has its row. (A new third party category, or a font category without its
// "font" folder, once refused the item with "Write file .../X.xml fail!".)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "client/client.h"
#include "client/client_calls_engine.h"
#include "client/client_calls_font.h"
#include "client/client_calls_lang.h"
#include "client/client_calls_solution.h"
#include "model/solution/xcategory_factory.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/example_solution.h"
#include "support/ui_messages.h"

namespace {

// How the user adds the first item of a kind whose item folder is missing.
struct NewItemRow {
  std::uint32_t type;
  // The project a new category of the kind is added to (its first item, if
  // the kind makes one, comes with it); empty: the example's category of the
  // kind is used with its item folder removed first.
  std::wstring addedTo;
  std::wstring category;    // node path of the category
  std::wstring itemFolder;  // below the example's folder, "/" separated
  // The new-item command; null when the category's creation makes the item.
  std::function<bool(CXResBase*, const std::wstring&)> newItem;
  std::wstring itemFile;  // the file the item is written to; empty: the kind makes no item by command
  const char* why = "";   // for a kind without item: why
};

class NewItemFolder : public vkt_test::ExampleSolutionTest {
 protected:
  CXResBase* root() { return Solution_rootNode(solution); }
  std::wstring demo(const std::wstring& relative) const { return dir.file(L"demo/" + relative); }
};

bool newFont(CXResBase* root, const std::wstring& category, const std::wstring& source) {
  _VKT_FONT_NEWITEM item{};
  plat::copyToField(item.name, 260, L"FROW");
  plat::copyToField(item.id, 256, L"Font row");
  plat::copyToField(item.source, 256, source);
  return FontCate_NewItem(root, category, item);
}

// An engine item (IME, handwriting) of one source, zeroed but for `fill`.
template <class Item, class Fill>
std::unique_ptr<Item> engineItem(const wchar_t* name, WCHAR (*sources)[1024], Fill fill) {
  auto item = std::make_unique<Item>();
  std::memset(item.get(), 0, sizeof *item);
  plat::copyToField(item->name, 260, name);
  item->sources = sources;
  item->sourceCount = 1;
  fill(*item);
  return item;
}

bool newEngine(CXResBase* root, const std::wstring& category, bool ime) {
  WCHAR sources[1][1024] = {};
  plat::copyToField(sources[0], 1024, L"new.c");
  WCHAR languages[1][1024] = {};
  plat::copyToField(languages[0], 1024, L"FRENCH");
  if (ime) {
    const auto item = engineItem<_VKT_IME_ITEMDATA>(
        L"IME_01", sources, [](_VKT_IME_ITEMDATA& i) { plat::copyToField(i.lang_type, 256, L"0x040C"); });
    return IMECate_NewItem(root, category, *item);
  }
  const auto item = engineItem<_VKT_HANDWRITING_ITEMDATA>(L"HW_01", sources, [&](_VKT_HANDWRITING_ITEMDATA& i) {
    plat::copyToField(i.vendor, 256, L"0x02");
    i.languages = languages;
    i.languageCount = 1;
  });
  return HandwritingCate_NewItem(root, category, *item);
}

TEST_F(NewItemFolder, EveryKindsFirstItemMakesTheItemFolderItLacks) {
  dir.write(L"outside/frow.vux", "font");
  const std::wstring third = plat::resolvePath(demo(L"system/global_Res/3rd"));
  const std::wstring kGlobal = L"\\Solution\\system\\global\\";
  const std::wstring kPhone = L"\\Solution\\default\\Phone";
  const std::wstring kCommon = L"\\Solution\\default\\Common";
  const std::wstring fontSource = dir.file(L"outside/frow.vux");
  const std::vector<NewItemRow> rows = {
      {VKT_CATE_LANG, {}, kGlobal + L"lang", L"system/global_Res/lang",
       [](CXResBase* r, const std::wstring& c) { return LangCate_newItemCommon(r, c, L"FRENCH", L"0x040C") == VKT_SUCCESS; },
       L"system/global_Res/lang/FRENCH.xml"},
      {VKT_CATE_FONT, {}, kGlobal + L"font", L"system/global_Res/font",
       [&](CXResBase* r, const std::wstring& c) { return newFont(r, c, fontSource); }, L"system/global_Res/font/FROW.xml"},
      {VKT_CATE_IME, {}, kGlobal + L"ime", L"system/global_Res/ime",
       [](CXResBase* r, const std::wstring& c) { return newEngine(r, c, true); }, L"system/global_Res/ime/IME_01.xml"},
      {VKT_CATE_HANDWRITING, {}, kGlobal + L"handwriting", L"system/global_Res/handwriting",
       [](CXResBase* r, const std::wstring& c) { return newEngine(r, c, false); },
       L"system/global_Res/handwriting/HW_01.xml"},
      {VKT_CATE_3RD, kCommon, kCommon + L"\\3rd", L"default/Common/project/3rd",
       [&](CXResBase* r, const std::wstring& c) {
         _VKT_THIRD_ITEMDATA item{};
         plat::copyToField(item.id, 256, L"THIRD_NEW");
         plat::copyToField(item.source, 512, third + L"/tone.bin");
         return ThirdCate_NewItem(r, c, item);
       },
       L"default/Common/project/3rd/THIRD_NEW.xml"},
      {VKT_CATE_IMAGE, kPhone, kPhone + L"\\image", L"default/Phone/project/image", nullptr,
       L"default/Phone/project/image/image_list.xml"},
      {VKT_CATE_MELODY, kPhone, kPhone + L"\\melody", L"default/Phone/project/melody", nullptr,
       L"default/Phone/project/melody/melody_list.xml"},
      {VKT_CATE_THEME, kPhone, kPhone + L"\\theme", L"default/Phone/project/theme", nullptr,
       L"default/Phone/project/theme/rs_list.xml"},
      {VKT_CATE_PLMN, {}, {}, {}, nullptr, {}, "operator tables come with the category"},
      {VKT_CATE_MENU, {}, {}, {}, nullptr, {}, "menu items come with the category"},
      {VKT_CATE_SETTING, {}, {}, {}, nullptr, {}, "setting items come with the category"},
      {VKT_CATE_BOOT, {}, {}, {}, nullptr, {}, "the boot list comes with the category"},
      {VKT_CATE_VDD, {}, {}, {}, nullptr, {}, "new items by command are refused"},
      {VKT_CATE_DRUFONT, {}, {}, {}, nullptr, {}, "a new item's sources must lie in the item folder"},
  };
  for (const XCateKind& kind : XCateKinds()) {
    SCOPED_TRACE(plat::toUtf8(kind.name));
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const NewItemRow& r) { return r.type == kind.type; });
    ASSERT_NE(row, rows.end()) << "no row for the kind";
    if (row->itemFile.empty()) continue;
    vkt_test::UiMessages messages;
    if (row->addedTo.empty()) {
      ASSERT_TRUE(plat::removeTree(demo(row->itemFolder)));
    }
    ASSERT_FALSE(plat::exists(demo(row->itemFolder)));
    if (!row->addedTo.empty()) {
      _VKT_NODE_INFO info{};
      EXPECT_EQ(Project_CreateCate(root(), row->addedTo, kind.name, info), VKT_SUCCESS);
    }
    if (row->newItem) {
      EXPECT_TRUE(row->newItem(root(), row->category));
    }
    EXPECT_TRUE(plat::isRegularFile(demo(row->itemFile)));
    EXPECT_FALSE(messages.Has(L"fail!"));
  }
}

}  // namespace
