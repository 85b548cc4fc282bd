/*
 * Holds the table that tells the user interface how to treat each category kind, and answers
 * lookups in it. The constant rows seed one table for the whole process, which rows() hands to the
 * two lookup functions and to CategoryUiScope alike, so a row added by a scope is seen by both
 * lookups until the scope ends. A row carries plain data and function pointers into the client; a
 * null pointer, a zero or an empty group means the kind lacks that feature.
 */
#include "ui/logic/category_kinds.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "client/client_command_words.h"
#include "libcommon/kind_rows.h"

namespace vkt::ui {

namespace {

// A PLMN item goes through the base delete, which answers a result code.
bool deletePlmnItem(CXResBase* root, std::wstring_view itemPath) { return !VKT_FAILED(Base_deleteItem(root, itemPath)); }

using P = PopupId;
// Fills a popup slot that stays empty. The slots are given by position (base category, base item,
// delta category, delta item), so a gap before a later popup has to be written out: the PLMN row
// starts with one and thus has no popup on its base category node, while its base items do.
constexpr P N = P::None;

// Tree images are positions in the workspace tree's image list.
// clang-format off
constexpr CategoryUi kKinds[] = {
    {VKT_CATE_PLMN, L"PLMN Table", 4, true, true, "PLMN Table",
     {N, P::BaseItem, P::Cate, P::Item}, L"PLMN Table", L"PLMN Table", nullptr, VKT_PRJ_BUILD_PLMN,
     {.deleteItem = &deletePlmnItem, .moveItem = &PLMNCate_moveItem},
     {1, 0x6040A0}, {}, {.fromNothing = FindFromNothing::UpRunsOut, .saysRanOut = false}},
    {VKT_CATE_LANG, L"String Table", 5, true, true, "String Table",
     {P::CateLang, P::BaseItem, N, P::CustomerItem}, L"String Table", L"String Table", nullptr, VKT_PRJ_BUILD_LANG,
     {.deleteItem = &LangCate_deleteItem, .tellDeleteFailure = false, .moveItem = &LangCate_moveItem,
      .itemInfo = &LangItem_getInfo},
     {2, 0x2080C0, true, true}, {}, {.fromNothing = FindFromNothing::UpRunsOut}},
    {VKT_CATE_IMAGE, L"Image", 6, true, true, "Image",
     {P::CustomerCate, P::CateImageItem, N, P::CustomerImgItem}, L"Image", nullptr, L"Rename image item",
     VKT_PRJ_BUILD_IMAGE,
     {.deleteItem = &ImageCate_deleteItem, .renameItem = &ImageCate_renameItem, .moveItem = &ImageCate_moveItem},
     {3, 0xC04040}, {}, {.fromNothing = FindFromNothing::AskStartPoint}},
    {VKT_CATE_MELODY, L"Melody", 7, true, true, "Melody",
     {P::CustomerCate, P::BaseItem, N, P::CustomerItem}, L"Melody", nullptr, L"Rename melody item", VKT_PRJ_BUILD_MELODY,
     {.deleteItem = &MelodyCate_deleteItem, .renameItem = &MelodyCate_renameItem, .moveItem = &MelodyCate_moveItem},
     {4, 0xC06090}, {}, {.fromNothing = FindFromNothing::AskStartPoint}},
    {VKT_CATE_FONT, L"Font", 8, true, true, "Font",
     {P::CateFont, P::Item, P::CateFont, P::Item}, L"Font", L"Font", nullptr, VKT_PRJ_BUILD_FONT,
     {.deleteItem = &FontCate_deleteItem, .moveItem = &FontCate_moveItem, .draggable = true,
      .itemInfo = &FontItem_getInfo},
     {5, 0x404040, true, false, "Please assign type of new font in Font-Type Manager."},
     {.langPacks = true}, {.fromNothing = FindFromNothing::UpRunsOut, .saysRanOut = false}},
    {VKT_CATE_MENU, L"Menu", 11, true, true, "Menu",
     {P::CateMenu, P::Item, P::CateMenu, P::Item}, L"Menu", L"Menu", nullptr, VKT_PRJ_BUILD_MENU,
     {.deleteRefusal = "Not support yet!", .moveItem = &MenuCate_moveItem},
     {8, 0x805000}, {}, {.saysRanOut = false}},
    {VKT_CATE_VDD, L"VDF", 9, true, true, "VDF",
     {P::CateVdd, P::Item, P::CateVdd, P::CustomerItem}, L"VDF", nullptr, L"Rename VDF item", VKT_PRJ_BUILD_VDD,
     {.deleteItem = &VDDCate_deleteItem, .renameItem = &VDDCate_renameItem, .moveItem = &VDDCate_moveItem},
     {6, 0x008080}, {}, {.fromNothing = FindFromNothing::RunsOut}},
    {VKT_CATE_SETTING, L"Setting", 10, true, false, "Setting",
     {P::CateSetting, P::Item, P::CateSetting, P::Item}, L"Setting", L"Setting", nullptr, VKT_PRJ_BUILD_SETTING,
     {.deleteRefusal = "Not support yet!", .moveItem = &SettingCate_moveItem},
     {7, 0x606000}, {}},
    {VKT_CATE_IME, L"IME", 12, true, true, "IME",
     {P::CateIme, P::Item, P::CateIme, P::Item}, L"IME", L"IME", nullptr, 0,
     {.deleteItem = &IMECate_deleteItem, .itemInfo = &IMEItem_getInfo},
     {9, 0x4060A0, true}, {.vendorMode = 0}},
    {VKT_CATE_HANDWRITING, L"Handwriting", 13, true, true, "Handwriting",
     {P::CateHandwriting, P::Item, P::CateHandwriting, P::Item}, L"Handwriting", L"Handwriting", nullptr, 0,
     {.deleteItem = &HandwritingCate_deleteItem, .itemInfo = &HandwritingItem_getInfo},
     {10, 0x607040, true}, {.vendorMode = 1}},
    {VKT_CATE_THEME, L"RS", 14, true, true, "RS",
     {P::CateVdd, P::BaseItem, P::CustomerCateVdd, P::CustomerItem}, nullptr, nullptr, L"Rename Theme item", 0,
     {.deleteItem = &ThemeCate_deleteItem, .tellDeleteFailure = false, .renameItem = &ThemeCate_renameItem},
     {},
     {},
     {.fromNothing = FindFromNothing::RunsOut}},
    {VKT_CATE_BOOT, L"", 0, false, true, "Boot", {}, nullptr, nullptr, nullptr, 0, {}, {}, {}},
    {VKT_CATE_3RD, L"Third Party", 16, true, true, "Third Party",
     {P::CateThird, P::Item, N, N}, L"Third Party", nullptr, nullptr, 0,
     {.deleteItem = &ThirdCate_deleteItem, .itemInfo = &ThirdItem_getInfo},
     {11, 0x507070, true, true}, {}},
    {VKT_CATE_DRUFONT, L"DRU Font", 8, true, true, "DRU Font",
     {P::CateDruFont, P::Item, P::CateDruFont, P::Item}, L"DRU Font", L"DRUFont", nullptr, VKT_PRJ_BUILD_DRUFONT,
     {.deleteItem = &DRUFontCate_deleteItem, .moveItem = &DRUFontCate_moveItem, .draggable = true,
      .itemInfo = &DRUFontItem_getInfo},
     {12, 0xA04080, true}, {.langPacks = true}},
};
// clang-format on

// The rows of the process: the table's, then any a test added (CategoryUiScope).
KindRows<CategoryUi>& rows() {
  // Built from the constant rows on the first call and kept until the program ends. As a local
  // static it is ready even for a caller that runs during the start-up of another source file, and
  // every caller gets the same object, which the scopes rely on when they add and remove rows.
  static KindRows<CategoryUi> table(kKinds);
  return table;
}

}  // namespace

// The span has a fixed size, so one held while a CategoryUiScope begins or ends does not follow
// the change; ask again for each walk.
std::span<const CategoryUi> categoryKinds() { return rows().all(); }

// Searches the same rows as categoryKinds(), so the row of a living scope is found by its type
// too. Check for null before reading a field when the type may have no row.
const CategoryUi* categoryUiOf(std::uint32_t type) { return rows().of(type); }

// The type is noted first and reset to VKT_CATE_NONE when the row is refused, which is how the
// destructor knows whether it owns a row. A scope for VKT_CATE_FONT, for example, is refused
// because the table lists that type, and its end leaves the listed row alone. A row must not use
// VKT_CATE_NONE as its own type, as it would never be taken back.
CategoryUiScope::CategoryUiScope(const CategoryUi& kind) : m_type(kind.type) {
  if (!rows().add(kind)) m_type = VKT_CATE_NONE;  // a listed type, or no room: nothing to take back
}

// Removes only the row this scope added. The class cannot be copied, so no second scope takes the
// same row back again. A pointer that categoryUiOf() gave for this type must not be used
// afterwards.
CategoryUiScope::~CategoryUiScope() {
  if (m_type != VKT_CATE_NONE) rows().remove(m_type);
}

}  // namespace vkt::ui
