/*
 * Hands CXMediaCate the constants of the image kind and a default item creator, and adds no
 * behaviour itself.
 */
#include "model/media/ximagecate.h"

#include "model/media/ximageitem.h"

namespace {

const CXMediaCate::Kind kImage{L"image", L"Image", L"CXImageCate", false};

}  // namespace

CXImageCate::CXImageCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator)
    : CXMediaCate(VKT_CATE_IMAGE, kImage, fullName, ownerContext, CreatorOr<CXImageItem>(std::move(creator))) {}
