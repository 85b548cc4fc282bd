/*
 * Registers the image document class with wxWidgets for dynamic creation.
 */
#include "ui/editors/image/ximage_doc.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXImageDoc, CXMediaDoc);

}  // namespace vkt::ui
