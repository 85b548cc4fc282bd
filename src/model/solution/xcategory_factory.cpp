// CXCategoryFactory and the table of the category kinds.
//
// Adding a kind (or replacing its placeholder) is one row of kKinds and the
// include of the kind's class, nothing else in the model:
//   {VKT_CATE_IMAGE, L"image", XCateCap::LinkBlock, &make<CXImageCate>,
//    {L"ximage_cate", L"ximage_cate", L"ximage", L"ximage"}},
// A kind whose class needs a step before each category is created (the
// setting kind fills its vocabularies, CXSettingNode::InitTypeMaps) names a
// small creator function of its own in place of make<...>.
// The UI keeps the same kind of row for its side (src/ui/logic/category_kinds.cpp);
// a test walks VKT_CATE_FIRST..VKT_CATE_LAST and fails on a kind without its
// row on either side.
#include "model/solution/xcategory_factory.h"

#include <array>

#include "model/font/xdrufontcate.h"
#include "model/font/xfontcate.h"
#include "model/font/xhandwritingcate.h"
#include "model/font/ximecate.h"
#include "model/font/xthirdcate.h"
#include "model/lang/xlangcate.h"
#include "model/menu/xmenucate.h"
#include "model/plmn/xplmncate.h"
#include "model/media/xbootcate.h"
#include "model/media/ximagecate.h"
#include "model/media/xmelodycate.h"
#include "model/setting/xsettingcate.h"
#include "model/solution/xplaceholdercate.h"
#include "model/theme/xthemecate.h"
#include "model/vdd/xvddcate.h"

namespace {

template <class Cate>
CXCategory* make(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext) {
  return new Cate(fullName, ownerContext);
}

// The setting kind fills its node vocabularies before its first category.
CXCategory* makeSetting(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext) {
  CXSettingNode::InitTypeMaps();
  return new CXSettingCate(fullName, ownerContext);
}

// Type names are the project file's (compared with case); menu, setting and
// DRU font never write a block into the project .CUS. The last column names
// the root elements of the category, customize category, item and customize
// item files (a customize file carries its base's root with an "xdelta").
constexpr XCateKind kKinds[] = {
    {VKT_CATE_PLMN, L"plmn", XCateCap::LinkBlock, &make<CXPLMNCate>,
     {L"xplmn_cate", nullptr, L"xplmn", nullptr}},
    {VKT_CATE_LANG, L"lang", XCateCap::LinkBlock, &make<CXLangCate>,
     {L"xlang_cate", L"xlang_cate", L"xlang", L"xlang"}},
    {VKT_CATE_IMAGE, L"image", XCateCap::LinkBlock, &make<CXImageCate>,
     {L"ximage_cate", L"ximage_cate", L"ximage", L"ximage"}},
    {VKT_CATE_MELODY, L"melody", XCateCap::LinkBlock, &make<CXMelodyCate>,
     {L"xmelody_cate", L"xmelody_cate", L"xmelody", L"xmelody"}},
    {VKT_CATE_FONT, L"font", XCateCap::LinkBlock, &make<CXFontCate>,
     {L"xfont_cate", nullptr, L"xfont", nullptr}},
    {VKT_CATE_MENU, L"menu", XCateCap::None, &make<CXMenuCate>,
     {L"xmenu_cate", L"xmenu_cate", L"xmenu", L"xmenu"}},
    {VKT_CATE_VDD, L"vdd", XCateCap::LinkBlock, &make<CXVDDCate>,
     {L"xvdd_cate", L"xvdd_cate", L"xvdd", L"xvdd"}},
    {VKT_CATE_SETTING, L"setting", XCateCap::None, &makeSetting,
     {L"xsetting_cate", nullptr, L"xsetting", nullptr}},
    {VKT_CATE_IME, L"ime", XCateCap::LinkBlock, &make<CXIMECate>,
     {L"xime_cate", nullptr, L"xime", nullptr}},
    {VKT_CATE_HANDWRITING, L"handwriting", XCateCap::LinkBlock, &make<CXHandwritingCate>,
     {L"xhandwriting_cate", nullptr, L"xhandwriting", nullptr}},
    {VKT_CATE_THEME, L"theme", XCateCap::LinkBlock, &make<CXThemeCate>,
     {L"xtheme_cate", L"xtheme_cate", L"xtheme", L"xtheme"}},
    {VKT_CATE_BOOT, L"boot", XCateCap::LinkBlock, &make<CXBootCate>,
     {L"xboot_cate", L"xboot_cate", L"xboot", L"xboot"}},
    {VKT_CATE_3RD, L"3rd", XCateCap::LinkBlock, &make<CXThirdCate>,
     {L"x3rd_cate", nullptr, L"x3rd", nullptr}},
    {VKT_CATE_DRUFONT, L"drufont", XCateCap::None, &make<CXDRUFontCate>,
     {L"xdrufont_cate", nullptr, L"xdrufont", nullptr}},
};

constexpr std::uint32_t kTypeSlots = VKT_CATE_LAST + 1;

// The process's replacements of the table's creators (tests, late subsystems).
std::array<CXCategoryFactory::Creator, kTypeSlots>& registered() {
  static std::array<CXCategoryFactory::Creator, kTypeSlots> table;
  return table;
}

}  // namespace

std::span<const XCateKind> XCateKinds() { return kKinds; }

const XCateKind* XCateKindOf(std::uint32_t type) {
  for (const XCateKind& kind : kKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

const wchar_t* XCateRootOf(std::uint32_t type, XCateFile file) {
  const XCateKind* kind = XCateKindOf(type);
  if (kind == nullptr) return L"";
  const wchar_t* root = nullptr;
  switch (file) {
    case XCateFile::Category: root = kind->roots.category; break;
    case XCateFile::CustomizeCategory: root = kind->roots.customizeCategory; break;
    case XCateFile::Item: root = kind->roots.item; break;
    case XCateFile::CustomizeItem: root = kind->roots.customizeItem; break;
  }
  return root != nullptr ? root : L"";
}

bool XCateHasCapability(std::uint32_t type, XCateCap cap) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr && XCateHas(kind->caps, cap);
}

const wchar_t* XCateTypeName(std::uint32_t type) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr ? kind->name : nullptr;
}

bool CXCategoryFactory::IsKnownType(std::uint32_t type) { return XCateKindOf(type) != nullptr; }

bool CXCategoryFactory::IsPlaceholderType(std::uint32_t type) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr && !registered()[type] && kind->create == nullptr;
}

CXCategory* CXCategoryFactory::Create(std::uint32_t type, const std::wstring& fullName,
                                      _VKT_FILE_CONTEXT* ownerContext) {
  const XCateKind* kind = XCateKindOf(type);
  if (kind == nullptr) return nullptr;
  if (const Creator& creator = registered()[type]) return creator(fullName.c_str(), ownerContext);
  if (kind->create != nullptr) return kind->create(fullName.c_str(), ownerContext);
  return new CXPlaceholderCate(type, fullName.c_str(), ownerContext);
}

void CXCategoryFactory::Register(std::uint32_t type, Creator creator) {
  if (IsKnownType(type)) registered()[type] = std::move(creator);
}
