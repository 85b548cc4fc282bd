/*
 * Lets wxWidgets create the melody view from its class information.
 */
#include "ui/editors/melody/xmelody_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXMelodyFormView, CXMediaFormView);

}  // namespace vkt::ui
