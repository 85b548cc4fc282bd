#include "ui/editors/melody/xmelody_form_view.h"

#include "ui/editors/melody/vkt_new_melody_dlg.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXMelodyFormView, CXMediaFormView);

CAPMDIFrm* CXMelodyFormView::MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) {
  return new CXMelodyMDIFrm(doc, this, parent, doc->GetUserReadableName());
}

std::unique_ptr<CVKTNewMediaDlg> CXMelodyFormView::MakeNewRecordDialog() {
  return std::make_unique<CVKTNewMelodyDlg>(GetFrame(), 164, Doc().NodePath());
}

}  // namespace vkt::ui
