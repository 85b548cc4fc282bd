/*
 * Supplies the shared CXMediaCate code with the melody names and type and a creator for
 * CXMelodyItem children.
 */
#include "model/media/xmelodycate.h"

#include "model/media/xmelodyitem.h"

namespace {

const CXMediaCate::Kind kMelody{L"melody", L"Melody", L"CXMelodyCate", false};

}  // namespace

CXMelodyCate::CXMelodyCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext)
    : CXMediaCate(VKT_CATE_MELODY, kMelody, fullName, ownerContext, CreatorOr<CXMelodyItem>({})) {}
