#include "ui/editors/image/ximage_form_view.h"

#include "ui/editors/image/vkt_new_image_dlg.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXImageFormView, CXMediaFormView);

CAPMDIFrm* CXImageFormView::MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) {
  return new CXImageMDIFrm(doc, this, parent, doc->GetUserReadableName());
}

std::unique_ptr<CVKTNewMediaDlg> CXImageFormView::MakeNewRecordDialog() {
  return std::make_unique<CVKTNewImageDlg>(GetFrame(), 163, Doc().NodePath());
}

void CXImageFormView::PresetImageType(CVKTNewMediaDlg& dlg, const std::wstring& type) {
  if (auto* image = dynamic_cast<CVKTNewImageDlg*>(&dlg)) image->SetImageType(type);
}

}  // namespace vkt::ui
