/*
 * Lets wxWidgets create the melody document from its class information.
 */
#include "ui/editors/melody/xmelody_doc.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXMelodyDoc, CXMediaDoc);

}  // namespace vkt::ui
