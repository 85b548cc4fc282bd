// The image editor: its frame (at least 880 x 470) and its view, the media
// editor view over an image document with the preview and convert format.
#pragma once

#include "ui/editors/media/xmedia_form_view.h"

namespace vkt::ui {

using CXImageMDIFrm = CAPMDIFrmOf<880, 470>;

class CXImageFormView : public CXMediaFormView {
 protected:
  CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) override;
  std::unique_ptr<CVKTNewMediaDlg> MakeNewRecordDialog() override;
  void PresetImageType(CVKTNewMediaDlg& dlg, const std::wstring& type) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXImageFormView);
};

}  // namespace vkt::ui
