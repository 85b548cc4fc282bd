// The document of the melody editor (category type 4).
#pragma once

#include "ui/editors/media/xmedia_doc.h"

namespace vkt::ui {

class CXMelodyDoc : public CXMediaDoc {
 public:
  CXMelodyDoc() : CXMediaDoc(MediaKind::Melody) {}

 private:
  wxDECLARE_DYNAMIC_CLASS(CXMelodyDoc);
};

}  // namespace vkt::ui
