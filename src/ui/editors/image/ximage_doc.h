// The document of the image editor (category type 3).
#pragma once

#include "ui/editors/media/xmedia_doc.h"

namespace vkt::ui {

VKT_KIND_DOC_CLASS(CXImageDoc, CXMediaDoc, MediaKind::Image);

}  // namespace vkt::ui
