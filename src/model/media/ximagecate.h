// CXImageCate: the image category of a project (level 4, type 3, "image"):
// root element "ximage_cate", items in "image" beside the category file. It
// has no link block: nothing writes an image .cus in-process.
#pragma once

#include "model/media/xmediacate.h"

class CXImageCate : public CXMediaCate {
 public:
  // Items are CXImageItem objects unless another creator is given.
  CXImageCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator = {});
};
