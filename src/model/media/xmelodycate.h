// CXMelodyCate: the melody category of a project (level 4, type 4, "melody"):
// root element "xmelody_cate", items in "melody" beside the category file,
// CXMelodyItem items.
#pragma once

#include "model/media/xmediacate.h"

class CXMelodyCate : public CXMediaCate {
 public:
  CXMelodyCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);
};
