/*
 * Builds the boot category from one fixed kind description, with CXBootItem items unless the
 * caller passes its own creator.
 */
#include "model/media/xbootcate.h"

#include "model/media/xbootitem.h"

namespace {

const CXMediaCate::Kind kBoot{L"boot", L"Boot", L"CXBootCate", true};

}  // namespace

CXBootCate::CXBootCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator)
    : CXMediaCate(VKT_CATE_BOOT, kBoot, fullName, ownerContext, CreatorOr<CXBootItem>(std::move(creator))) {}
