// CXBootCate: the boot-image category of a project (level 4, type 12,
// "boot"): root element "xboot_cate", items in "boot" beside the category
// file. Its files are never written (no editor changes them), a delete by
// command is refused, and it builds through the two-argument BuildAll.
#pragma once

#include "model/media/xmediacate.h"

class CXBootCate : public CXMediaCate {
 public:
  // Without a creator the category makes CXBootItem items.
  CXBootCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext, ItemCreator creator = {});
};
