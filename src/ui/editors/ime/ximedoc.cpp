/*
 * Registers the three document classes for creation by class name.
 */
#include "ui/editors/ime/ximedoc.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXIMEDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXHandwritingDoc, CAPDoc);
wxIMPLEMENT_DYNAMIC_CLASS(CXDRUFontDoc, CAPDoc);

}  // namespace vkt::ui
