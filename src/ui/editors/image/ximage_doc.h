// The document of the image editor (category type 3).
#pragma once

#include "ui/editors/media/xmedia_doc.h"

namespace vkt::ui {

class CXImageDoc : public CXMediaDoc {
 public:
  CXImageDoc() : CXMediaDoc(MediaKind::Image) {}

 private:
  wxDECLARE_DYNAMIC_CLASS(CXImageDoc);
};

}  // namespace vkt::ui
