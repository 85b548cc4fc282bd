// The image editor: its frame (at least 880 x 470) and its view, the media
// editor view over an image document with the preview and convert format.
#pragma once

#include "ui/editors/image/vkt_new_image_dlg.h"
#include "ui/editors/media/xmedia_form_view.h"

namespace vkt::ui {

class CXImageFormView : public CXMediaFormViewOf<880, 470, CVKTNewImageDlg, 163> {
 protected:
  void PresetImageType(CVKTNewMediaDlg& dlg, const std::wstring& type) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXImageFormView);
};

}  // namespace vkt::ui
