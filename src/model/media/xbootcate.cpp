#include "model/media/xbootcate.h"

namespace {

const CXMediaCate::Kind kBoot{L"xboot_cate", L"boot", L"Boot", L"CXBootCate", true};

}  // namespace

CXBootCate::CXBootCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator)
    : CXMediaCate(VKT_CATE_BOOT, kBoot, fullName, ownerContext, std::move(creator)) {}

CXBootCate::~CXBootCate() = default;
