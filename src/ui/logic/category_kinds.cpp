#include "ui/logic/category_kinds.h"

namespace vkt::ui {

namespace {

// Tree images are positions in the workspace tree's image list.
constexpr CategoryUi kKinds[] = {
    {VKT_CATE_PLMN, L"PLMN Table", 4, true, true, "PLMN Table"},
    {VKT_CATE_LANG, L"String Table", 5, true, true, "String Table"},
    {VKT_CATE_IMAGE, L"Image", 6, true, true, "Image"},
    {VKT_CATE_MELODY, L"Melody", 7, true, true, "Melody"},
    {VKT_CATE_FONT, L"Font", 8, true, true, "Font"},
    {VKT_CATE_MENU, L"Menu", 11, true, true, "Menu"},
    {VKT_CATE_VDD, L"VDF", 9, true, true, "VDF"},
    {VKT_CATE_SETTING, L"Setting", 10, true, false, "Setting"},
    {VKT_CATE_IME, L"IME", 12, true, true, "IME"},
    {VKT_CATE_HANDWRITING, L"Handwriting", 13, true, true, "Handwriting"},
    {VKT_CATE_THEME, L"RS", 14, true, true, "RS"},
    {VKT_CATE_BOOT, L"", 0, false, true, "Boot"},
    {VKT_CATE_3RD, L"Third Party", 16, true, true, "Third Party"},
    {VKT_CATE_DRUFONT, L"DRU Font", 8, true, true, "DRU Font"},
};

}  // namespace

std::span<const CategoryUi> categoryKinds() { return kKinds; }

const CategoryUi* categoryUiOf(std::uint32_t type) {
  for (const CategoryUi& kind : kKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

}  // namespace vkt::ui
