// CXCategoryFactory and the table of the category kinds, kKinds: one row per
// kind, which answers every question the model asks of a kind (xcategory_factory.h
// says what each column means):
//   {.type = VKT_CATE_MELODY, .name = L"melody", .create = &make<CXMelodyCate>,
//    .roots = {...}, .cus = {&C::melodyCusName, L"MELODY_NAME"}, .link = {6, 3, true},
//    .build = {...}, .clean = 5, .report = {...}, .exports = {...}, .creatable = {...}},
// A kind's facts live in its row and in its own folder (its category class),
// which only this file includes. What a kind still needs beyond them is
// listed in docs/architecture.md, "Adding a category kind": its VKT_CATE_*
// constant, its UI row (src/ui/logic/category_kinds.cpp), a case of
// runSteps (xproject_build.cpp) for a new build step, and its command words.
// A kind whose class needs a step before each category is created (the
// setting kind fills its vocabularies, CXSettingNode::InitTypeMaps) names a
// small creator function of its own in place of make<...>. A test walks
// VKT_CATE_FIRST..VKT_CATE_LAST and fails on a kind without its row on
// either side or a row without a creator.
#include "model/solution/xcategory_factory.h"

#include <algorithm>
#include <map>

#include "libcommon/kind_rows.h"
#include "model/core/vkt_command_words.h"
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

// Type names are the project file's (compared with case). The roots column
// names the root elements of the category, customize category, item and
// customize item files (a customize file carries its base's root with an
// "xdelta"). Menu, setting and DRU font write no block into the project
// .CUS, and neither does image: no image .cus is written in-process, so the
// firmware's image block (kind 5, between melody and string table) stays out.
using C = _VKT_BUILD_CONTEXT;
using S = XCateBuildStep;
using G = XCateSingleBuild;
constexpr XCateKind kKinds[] = {
    {.type = VKT_CATE_PLMN,
     .name = L"plmn",
     .create = &make<CXPLMNCate>,
     .roots = {L"xplmn_cate", nullptr, L"xplmn", nullptr},
     .cus = {&C::plmnCusName, L"PLMN_NAME"},
     .link = {9, 7},
     .build = {6, S::Plain, L"Call PLMN Category BuildAll. Ret=%d", VKT_PRJ_BUILD_PLMN, G::Alone, L"PLMN"},
     .clean = 2,
     .report = {.page = 5, .pageLabel = "PLMN Table", .cusSize = 5, .cusSizeSummary = 4},
     .loadsAside = true},
    {.type = VKT_CATE_LANG,
     .name = L"lang",
     .create = &make<CXLangCate>,
     .roots = {L"xlang_cate", L"xlang_cate", L"xlang", L"xlang"},
     .cus = {&C::languageCusName, L"LANGUAGE_NAME"},
     .link = {4, 5},
     .build = {1, S::Language, L"Call Language Category BuildAll. Ret=%d", VKT_PRJ_BUILD_LANG, G::Language,
               L"String Table"},
     .clean = 3,
     .report = {.page = 1, .pageLabel = "String Table", .cusSize = 2, .cusSizeSummary = 2},
     .exports = {.tw3Delta = true, .tw3DeltaLine = true, .translation = true},
     .creatable = {true}},
    {.type = VKT_CATE_IMAGE,
     .name = L"image",
     .create = &make<CXImageCate>,
     .roots = {L"ximage_cate", L"ximage_cate", L"ximage", L"ximage"},
     .cus = {&C::imageCusName, L"IMAGE_NAME"},
     .build = {.order = 7,
               .step = S::Plain,
               .log = L"Call Image Category BuildAll. Ret=%d",
               .word = VKT_PRJ_BUILD_IMAGE,
               .single = G::AfterLanguage,
               .shownName = L"Image",
               .textNumbers = true},
     .clean = 4,
     .report = {.page = 6, .pageLabel = "Image", .cusSize = 6, .cusSizeSummary = 5},
     .exports = {.tw3Delta = true, .tw3DeltaLine = true},
     .creatable = {true, L"Images.xml", L"image_list"},
     .loadsAside = true},
    {.type = VKT_CATE_MELODY,
     .name = L"melody",
     .create = &make<CXMelodyCate>,
     .roots = {L"xmelody_cate", L"xmelody_cate", L"xmelody", L"xmelody"},
     .cus = {&C::melodyCusName, L"MELODY_NAME"},
     .link = {6, 3, true},
     .build = {.order = 8,
               .step = S::Plain,
               .log = L"Call Melody Cateogry BuildAll. Ret=%d",
               .word = VKT_PRJ_BUILD_MELODY,
               .single = G::AfterLanguage,
               .shownName = L"Melody",
               .textNumbers = true},
     .clean = 5,
     .report = {.page = 7, .pageLabel = "Melody", .cusSize = 7, .cusSizeSummary = 6},
     .exports = {.tw3Delta = true, .tw3DeltaLine = true},
     .creatable = {true, L"Melodies.xml", L"melody_list"},
     .loadsAside = true},
    {.type = VKT_CATE_FONT,
     .name = L"font",
     .create = &make<CXFontCate>,
     .roots = {L"xfont_cate", nullptr, L"xfont", nullptr},
     .cus = {&C::fontCusName, L"FONT_NAME"},
     .link = {11, 8},
     .build = {2, S::PackFonts, L"Call Font Cateogry BuildAll. Ret=%d", VKT_PRJ_BUILD_FONT, G::Refused},
     .clean = 6,
     .report = {.page = 3, .pageLabel = "Font", .cusSize = 3, .cusSizeSummary = 3, .summaryOfPackFonts = true},
     .exports = {.translation = true}},
    {.type = VKT_CATE_MENU,
     .name = L"menu",
     .create = &make<CXMenuCate>,
     .roots = {L"xmenu_cate", L"xmenu_cate", L"xmenu", L"xmenu"},
     .cus = {&C::menuCusName, L"MENU_NAME"},
     .build = {10, S::Plain, L"Call Menu Category BuildAll. Ret=%d", VKT_PRJ_BUILD_MENU, G::Alone, L"Menu"},
     .clean = 8,
     .report = {.page = 8, .pageLabel = "Menu"},
     .loadsAside = true},
    {.type = VKT_CATE_VDD,
     .name = L"vdd",
     .create = &make<CXVDDCate>,
     .roots = {L"xvdd_cate", L"xvdd_cate", L"xvdd", L"xvdd"},
     .cus = {&C::vdfCusName, L"VDF_NAME"},
     .link = {7, 6, true},
     .build = {11, S::Plain, L"Call VDD Category BuildAll. Ret=%d", VKT_PRJ_BUILD_VDD, G::AfterLanguage, L"VDD"},
     .clean = 11,
     .report = {.page = 9, .pageLabel = "VDF"},
     .exports = {.tw3Delta = true, .tw3DeltaLine = true},
     .loadsAside = true},
    {.type = VKT_CATE_SETTING,
     .name = L"setting",
     .create = &makeSetting,
     .roots = {L"xsetting_cate", nullptr, L"xsetting", nullptr},
     .build = {9, S::SettingWithWpb, nullptr, VKT_PRJ_BUILD_SETTING, G::Setting},
     .clean = 12,
     .loadsAside = true},
    {.type = VKT_CATE_IME,
     .name = L"ime",
     .create = &make<CXIMECate>,
     .roots = {L"xime_cate", nullptr, L"xime", nullptr},
     .cus = {&C::imeCusName, L"IME_NAME"},
     .link = {12, 9},
     .build = {3, S::PackIme, L"Call IME Cateogry BuildAll. Ret=%d"},
     .clean = 9,
     .report = {.cusSizeSummary = 8}},
    {.type = VKT_CATE_HANDWRITING,
     .name = L"handwriting",
     .create = &make<CXHandwritingCate>,
     .roots = {L"xhandwriting_cate", nullptr, L"xhandwriting", nullptr},
     .cus = {&C::hwCusName, L"HW_NAME"},
     .link = {13, 10},
     .build = {4, S::PackHandwriting, L"Call Handwriting Cateogry BuildAll. Ret=%d"},
     .clean = 10,
     .report = {.cusSizeSummary = 9}},
    {.type = VKT_CATE_THEME,
     .name = L"theme",
     .create = &make<CXThemeCate>,
     .roots = {L"xtheme_cate", L"xtheme_cate", L"xtheme", L"xtheme"},
     .cus = {&C::themeCusName, L"THEME_NAME"},
     .link = {10, 12, true},
     .build = {13, S::ThemeOverCustomize, L"Call Theme Category BuildAll. Ret=%d", VKT_PRJ_BUILD_THEME,
               G::AfterLanguage, L"Theme"},
     .clean = 13,
     .report = {.cusSizeSummary = 7},
     .exports = {.tw3Delta = true},
     .creatable = {true, L"Themes.xml", L"rs_list"},
     .loadsAside = true},
    {.type = VKT_CATE_BOOT,
     .name = L"boot",
     .create = &make<CXBootCate>,
     .roots = {L"xboot_cate", L"xboot_cate", L"xboot", L"xboot"},
     .cus = {&C::bootCusName, L"BOOT_NAME"},
     .link = {14, 2, true},
     .build = {5, S::Plain, L"Call Boot Category BuildAll. Ret=%d"},
     .clean = 1,
     .report = {.page = 2, .pageLabel = "Boot", .cusSize = 1, .cusSizeSummary = 1},
     .exports = {.tw3Delta = true, .tw3DeltaLine = true}},
    {.type = VKT_CATE_3RD,
     .name = L"3rd",
     .create = &make<CXThirdCate>,
     .roots = {L"x3rd_cate", nullptr, L"x3rd", nullptr},
     .cus = {&C::thirdCusName, L"THIRD_NAME"},
     .link = {15, 11},
     .build = {14, S::Plain, L"Call Third Parth Category BuildAll. Ret=%d", VKT_PRJ_BUILD_3RD, G::Alone,
               L"Third Party"},
     .clean = 14,
     .exports = {.projectLine = false},
     .creatable = {true, L"3rd.xml"}},
    {.type = VKT_CATE_DRUFONT,
     .name = L"drufont",
     .create = &make<CXDRUFontCate>,
     .roots = {L"xdrufont_cate", nullptr, L"xdrufont", nullptr},
     .build = {0, S::None, nullptr, VKT_PRJ_BUILD_DRUFONT, G::Refused},
     .clean = 7,
     .report = {.page = 4, .pageLabel = "Font", .cusSize = 4},
     .exports = {.translation = true}},
};

static_assert(std::size(kKinds) == VKT_CATE_LAST - VKT_CATE_FIRST + 1, "one row per VKT_CATE_* kind");

// The rows of the process: the table's, then any a test added (XCateKindScope).
KindRows<XCateKind>& rows() {
  static KindRows<XCateKind> table(kKinds);
  return table;
}

// The process's replacements of the table's creators (tests, late subsystems).
std::map<std::uint32_t, CXCategoryFactory::Creator>& registered() {
  static std::map<std::uint32_t, CXCategoryFactory::Creator> table;
  return table;
}

}  // namespace

std::span<const XCateKind> XCateKinds() { return rows().all(); }

const XCateKind* XCateKindOf(std::uint32_t type) { return rows().of(type); }

const XCateKind* XCateKindOfBuildWord(std::uint32_t word) {
  if (word == 0) return nullptr;
  for (const XCateKind& kind : rows().all())
    if (kind.build.word == word) return &kind;
  return nullptr;
}

XCateKindScope::XCateKindScope(const XCateKind& kind) : m_type(kind.type) {
  // A listed type, a row without a creator, or no room: nothing to take back.
  if (kind.create == nullptr || !rows().add(kind)) m_type = VKT_CATE_NONE;
}

XCateKindScope::~XCateKindScope() {
  if (m_type == VKT_CATE_NONE) return;
  rows().remove(m_type);
  registered().erase(m_type);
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

bool XCateHasCustomize(std::uint32_t type) { return *XCateRootOf(type, XCateFile::CustomizeCategory) != L'\0'; }

std::vector<const XCateKind*> XCateOrdered(int (*order)(const XCateKind& kind)) {
  std::vector<const XCateKind*> found;
  for (const XCateKind& kind : rows().all())
    if (order(kind) > 0) found.push_back(&kind);
  std::stable_sort(found.begin(), found.end(),
                   [&](const XCateKind* a, const XCateKind* b) { return order(*a) < order(*b); });
  return found;
}

std::vector<const XCateKind*> XCateLinkOrder() {
  return XCateOrdered([](const XCateKind& kind) { return kind.link.block != 0 ? kind.link.order : 0; });
}

std::vector<const XCateKind*> XCateBuildOrder() {
  return XCateOrdered(
      [](const XCateKind& kind) { return kind.build.step != XCateBuildStep::None ? kind.build.order : 0; });
}

bool XCateTakesPart(std::uint32_t type, XCateExport part) {
  const XCateKind* kind = XCateKindOf(type);
  if (kind == nullptr) return false;
  switch (part) {
    case XCateExport::ProjectLine: return kind->exports.projectLine;
    case XCateExport::TW3Delta: return kind->exports.tw3Delta;
    case XCateExport::TW3DeltaLine: return kind->exports.tw3DeltaLine;
    case XCateExport::Translation: return kind->exports.translation;
  }
  return false;
}

const wchar_t* XCateTypeName(std::uint32_t type) {
  const XCateKind* kind = XCateKindOf(type);
  return kind != nullptr ? kind->name : nullptr;
}

bool CXCategoryFactory::IsKnownType(std::uint32_t type) { return XCateKindOf(type) != nullptr; }

CXCategory* CXCategoryFactory::Create(std::uint32_t type, const std::wstring& fullName,
                                      _VKT_FILE_CONTEXT* ownerContext) {
  const XCateKind* kind = XCateKindOf(type);
  if (kind == nullptr) return nullptr;
  // Looked up, never inserted: categories are created on several threads
  // at once while an open loads some apart.
  const auto& table = registered();
  if (const auto found = table.find(type); found != table.end() && found->second)
    return found->second(fullName.c_str(), ownerContext);
  return kind->create(fullName.c_str(), ownerContext);
}

void CXCategoryFactory::Register(std::uint32_t type, Creator creator) {
  if (IsKnownType(type)) registered()[type] = std::move(creator);
}
