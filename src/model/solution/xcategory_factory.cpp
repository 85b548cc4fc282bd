// CXCategoryFactory and the table of the category kinds.
//
// Adding a kind (or replacing its placeholder) is one row of kKinds and the
// include of the kind's class, nothing else in the model: its creator, the
// roots of its files, its block in the project .CUS, its step in the project
// build and whether the user may add it to a project:
//   {VKT_CATE_MELODY, L"melody", &make<CXMelodyCate>, {L"xmelody_cate", ...},
//    {6, 3, &C::melodyCusName, true}, {8, S::WithLanguage, L"... Ret=%d"}, {true, L"Melodies.xml", L"melody_list"}},
// A kind whose class needs a step before each category is created (the
// setting kind fills its vocabularies, CXSettingNode::InitTypeMaps) names a
// small creator function of its own in place of make<...>.
// The UI keeps the same kind of row for its side (src/ui/logic/category_kinds.cpp);
// a test walks VKT_CATE_FIRST..VKT_CATE_LAST and fails on a kind without its
// row on either side.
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
    {VKT_CATE_PLMN,
     L"plmn",
     &make<CXPLMNCate>,
     {L"xplmn_cate", nullptr, L"xplmn", nullptr},
     {9, 7, &C::plmnCusName},
     {6, S::Plain, L"Call PLMN Category BuildAll. Ret=%d", VKT_PRJ_BUILD_PLMN, G::Alone, L"PLMN"},
     {}},
    {VKT_CATE_LANG,
     L"lang",
     &make<CXLangCate>,
     {L"xlang_cate", L"xlang_cate", L"xlang", L"xlang"},
     {4, 5, &C::languageCusName},
     {1, S::Language, L"Call Language Category BuildAll. Ret=%d", VKT_PRJ_BUILD_LANG, G::Language, L"String Table"},
     {true}},
    {VKT_CATE_IMAGE,
     L"image",
     &make<CXImageCate>,
     {L"ximage_cate", L"ximage_cate", L"ximage", L"ximage"},
     {},
     {7, S::WithLanguage, L"Call Image Category BuildAll. Ret=%d", VKT_PRJ_BUILD_IMAGE, G::AfterLanguage, L"Image"},
     {true, L"Images.xml", L"image_list"}},
    {VKT_CATE_MELODY,
     L"melody",
     &make<CXMelodyCate>,
     {L"xmelody_cate", L"xmelody_cate", L"xmelody", L"xmelody"},
     {6, 3, &C::melodyCusName, true},
     {8, S::WithLanguage, L"Call Melody Cateogry BuildAll. Ret=%d", VKT_PRJ_BUILD_MELODY, G::AfterLanguage, L"Melody"},
     {true, L"Melodies.xml", L"melody_list"}},
    {VKT_CATE_FONT,
     L"font",
     &make<CXFontCate>,
     {L"xfont_cate", nullptr, L"xfont", nullptr},
     {11, 8, &C::fontCusName},
     {2, S::PackFonts, L"Call Font Cateogry BuildAll. Ret=%d", VKT_PRJ_BUILD_FONT, G::Refused},
     {}},
    {VKT_CATE_MENU,
     L"menu",
     &make<CXMenuCate>,
     {L"xmenu_cate", L"xmenu_cate", L"xmenu", L"xmenu"},
     {},
     {10, S::Plain, L"Call Menu Category BuildAll. Ret=%d", VKT_PRJ_BUILD_MENU, G::Alone, L"Menu"},
     {}},
    {VKT_CATE_VDD,
     L"vdd",
     &make<CXVDDCate>,
     {L"xvdd_cate", L"xvdd_cate", L"xvdd", L"xvdd"},
     {7, 6, &C::vdfCusName, true},
     {11, S::Plain, L"Call VDD Category BuildAll. Ret=%d", VKT_PRJ_BUILD_VDD, G::AfterLanguage, L"VDD"},
     {}},
    {VKT_CATE_SETTING,
     L"setting",
     &makeSetting,
     {L"xsetting_cate", nullptr, L"xsetting", nullptr},
     {},
     {9, S::SettingWithWpb, nullptr, VKT_PRJ_BUILD_SETTING, G::Setting},
     {}},
    {VKT_CATE_IME,
     L"ime",
     &make<CXIMECate>,
     {L"xime_cate", nullptr, L"xime", nullptr},
     {12, 9, &C::imeCusName},
     {3, S::PackIme, L"Call IME Cateogry BuildAll. Ret=%d"},
     {}},
    {VKT_CATE_HANDWRITING,
     L"handwriting",
     &make<CXHandwritingCate>,
     {L"xhandwriting_cate", nullptr, L"xhandwriting", nullptr},
     {13, 10, &C::hwCusName},
     {4, S::PackHandwriting, L"Call Handwriting Cateogry BuildAll. Ret=%d"},
     {}},
    {VKT_CATE_THEME,
     L"theme",
     &make<CXThemeCate>,
     {L"xtheme_cate", L"xtheme_cate", L"xtheme", L"xtheme"},
     {10, 12, &C::themeCusName, true},
     {13, S::ThemeOverCustomize, L"Call Theme Category BuildAll. Ret=%d", VKT_PRJ_BUILD_THEME, G::AfterLanguage,
      L"Theme"},
     {true, L"Themes.xml", L"rs_list"}},
    {VKT_CATE_BOOT,
     L"boot",
     &make<CXBootCate>,
     {L"xboot_cate", L"xboot_cate", L"xboot", L"xboot"},
     {14, 2, &C::bootCusName, true},
     {5, S::Plain, L"Call Boot Category BuildAll. Ret=%d"},
     {}},
    {VKT_CATE_3RD,
     L"3rd",
     &make<CXThirdCate>,
     {L"x3rd_cate", nullptr, L"x3rd", nullptr},
     {15, 11, &C::thirdCusName},
     {14, S::Plain, L"Call Third Parth Category BuildAll. Ret=%d", VKT_PRJ_BUILD_3RD, G::Alone, L"Third Party"},
     {true, L"3rd.xml"}},
    {VKT_CATE_DRUFONT,
     L"drufont",
     &make<CXDRUFontCate>,
     {L"xdrufont_cate", nullptr, L"xdrufont", nullptr},
     {},
     {0, S::None, nullptr, VKT_PRJ_BUILD_DRUFONT, G::Refused},
     {}},
};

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
  if (!rows().add(kind)) m_type = VKT_CATE_NONE;  // a listed type, or no room: nothing to take back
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

namespace {
template <class Key>
std::vector<const XCateKind*> ordered(Key key) {
  std::vector<const XCateKind*> found;
  for (const XCateKind& kind : rows().all())
    if (key(kind) > 0) found.push_back(&kind);
  std::sort(found.begin(), found.end(), [&](const XCateKind* a, const XCateKind* b) { return key(*a) < key(*b); });
  return found;
}
}  // namespace

std::vector<const XCateKind*> XCateLinkOrder() {
  return ordered([](const XCateKind& kind) { return kind.link.block != 0 ? kind.link.order : 0; });
}

std::vector<const XCateKind*> XCateBuildOrder() {
  return ordered([](const XCateKind& kind) { return kind.build.step != XCateBuildStep::None ? kind.build.order : 0; });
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
