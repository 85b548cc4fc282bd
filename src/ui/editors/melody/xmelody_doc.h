// The document of the melody editor (category type 4).
#pragma once

#include "ui/editors/media/xmedia_doc.h"

namespace vkt::ui {

VKT_KIND_DOC_CLASS(CXMelodyDoc, CXMediaDoc, MediaKind::Melody);

}  // namespace vkt::ui
