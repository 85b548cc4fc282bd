// The names of the workspace tree's popups (ws_popup.h holds their rows;
// the kind rows of category_kinds.h name the popups of each kind).
#pragma once

namespace vkt::ui {

// The workspace tree's popups, by their names; None shows no menu.
enum class PopupId : int {
  Project,          // AP_PROJECT
  Cate,             // AP_CATE
  Item,             // AP_ITEM
  CateLang,         // AP_CATE_LANG
  CateVdd,          // AP_CATE_VDD
  CateMelody,       // AP_CATE_MELODY
  CateImage,        // AP_CATE_IMAGE
  CateMenu,         // AP_CATE_MENU
  CateSetting,      // AP_CATE_SETTING
  ItemLang,         // AP_ITEM_LANG
  CateFont,         // AP_CATE_FONT
  CateDruFont,      // AP_CATE_DRUFONT
  CateIme,          // AP_CATE_IME
  CateHandwriting,  // AP_CATE_HANDWRITING
  CateTheme,        // AP_CATE_THEME
  CateThird,        // AP_CATE_THIRD
  ItemMenu,         // AP_ITEM_MENU
  Solution,         // AP_SOLUTION
  SystemGroup,      // SYS_RG
  Group,            // AP_RG
  CustomerGroup,    // AP_CUS_RG
  SystemProject,    // AP_SYS_PROJECT
  CustomerProject,  // AP_CUS_PROJECT
  SystemCateLang,   // AP_SYS_CATE_LANG
  CustomerCateVdd,  // AP_CUS_CATE_VDD
  CustomerCate,     // AP_CUS_CATE
  BaseItem,         // AP_BASE_ITEM
  CateImageItem,    // AP_CATE_IMAGE_ITEM
  // A customer project's item with a customize file, of the image kind.
  CustomerItem,     // AP_CUS_ITEM
  CustomerImgItem,  // AP_CUS_IMAGE_ITEM
  None,
};

}  // namespace vkt::ui
