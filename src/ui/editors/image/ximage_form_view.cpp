/*
 * Registers the image view for dynamic creation and presets the type in its dialog.
 */
#include "ui/editors/image/ximage_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXImageFormView, CXMediaFormView);

void CXImageFormView::PresetImageType(CVKTNewMediaDlg& dlg, const std::wstring& type) {
  // A dialog of another class is left alone.
  if (auto* image = dynamic_cast<CVKTNewImageDlg*>(&dlg)) image->SetImageType(type);
}

}  // namespace vkt::ui
