// The melody editor: its frame (at least 500 x 300) and its view, the media
// editor view over a melody document.
#pragma once

#include "ui/editors/media/xmedia_form_view.h"

namespace vkt::ui {

using CXMelodyMDIFrm = CAPMDIFrmOf<500, 300>;

class CXMelodyFormView : public CXMediaFormView {
 protected:
  CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) override;
  std::unique_ptr<CVKTNewMediaDlg> MakeNewRecordDialog() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXMelodyFormView);
};

}  // namespace vkt::ui
