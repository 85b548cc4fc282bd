// CXCategoryFactory: one creator per category type.
//
// The string table ("lang") has its own class; every other kind is still
// served by the temporary placeholder. When a category
// subsystem lands, it replaces the placeholder line of its type in
// creatorOf() below with its own class, e.g.
//   case VKT_CATE_IMAGE: return new CXImageCate(fullName, ownerContext);
// (the setting kind also fills its vocabularies first,
// CXSettingNode::InitTypeMaps, before each setting category is created).
#include "model/solution/xcategory_factory.h"

#include <array>

#include "model/lang/xlangcate.h"
#include "model/plmn/xplmncate.h"
#include "model/media/ximagecate.h"
#include "model/media/xmelodycate.h"
#include "model/solution/xplaceholdercate.h"

namespace {

constexpr std::uint32_t kTypeCount = 15;

std::array<CXCategoryFactory::Creator, kTypeCount>& registered() {
  static std::array<CXCategoryFactory::Creator, kTypeCount> table;
  return table;
}

// The built-in creator of a known type; null while the kind has no class of
// its own yet.
CXCategory* createBuiltIn(std::uint32_t type, const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext) {
  switch (type) {
    case VKT_CATE_LANG:
      return new CXLangCate(fullName, ownerContext);
    case VKT_CATE_PLMN: return new CXPLMNCate(fullName, ownerContext);
    case VKT_CATE_MELODY: return new CXMelodyCate(fullName, ownerContext);
    case VKT_CATE_IMAGE: return new CXImageCate(fullName, ownerContext);
    // The kinds whose subsystem is not built yet load through the placeholder.
    default:
      (void)fullName;
      (void)ownerContext;
      return nullptr;
  }
}

// True for the types createBuiltIn() serves; keep the two in step.
constexpr bool hasBuiltIn(std::uint32_t type) {
  return type == VKT_CATE_LANG || type == VKT_CATE_PLMN || type == VKT_CATE_MELODY || type == VKT_CATE_IMAGE;
}

}  // namespace

bool CXCategoryFactory::IsKnownType(std::uint32_t type) { return type >= 1 && type < kTypeCount; }

bool CXCategoryFactory::IsPlaceholderType(std::uint32_t type) {
  return IsKnownType(type) && !registered()[type] && !hasBuiltIn(type);
}

CXCategory* CXCategoryFactory::Create(std::uint32_t type, const std::wstring& fullName,
                                      _VKT_FILE_CONTEXT* ownerContext) {
  if (!IsKnownType(type)) return nullptr;
  if (const Creator& creator = registered()[type]) return creator(fullName.c_str(), ownerContext);
  if (CXCategory* category = createBuiltIn(type, fullName.c_str(), ownerContext)) return category;
  return new CXPlaceholderCate(type, fullName.c_str(), ownerContext);
}

void CXCategoryFactory::Register(std::uint32_t type, Creator creator) {
  if (IsKnownType(type)) registered()[type] = std::move(creator);
}
