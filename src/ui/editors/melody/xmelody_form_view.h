// The melody editor: its frame (at least 500 x 300) and its view, the media
// editor view over a melody document.
#pragma once

#include "ui/editors/media/xmedia_form_view.h"
#include "ui/editors/melody/vkt_new_melody_dlg.h"

namespace vkt::ui {

class CXMelodyFormView : public CXMediaFormViewOf<500, 300, CVKTNewMelodyDlg, 164> {
  wxDECLARE_DYNAMIC_CLASS(CXMelodyFormView);
};

}  // namespace vkt::ui
