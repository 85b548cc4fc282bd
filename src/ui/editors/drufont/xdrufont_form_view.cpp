/*
 * Shows a DRU font's language, height and width as fields the user can't edit. BuildProperties
 * creates the controls, FillProperties copies the document's values into them, and
 * LayoutProperties positions them.
 */
#include "ui/editors/drufont/xdrufont_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXDRUFontFormView, CAPFormView);

void CXDRUFontFormView::BuildProperties() {
  AddPropertyLabels(IDC_PROPERTIES,
                    {{IDC_LANGUAGE_LABEL, "Language:"}, {IDC_HEIGHT_LABEL, "Height:"}, {IDC_WIDTH_LABEL, "Width:"}});
  language_ = AddReadOnlyEdit(IDC_LANGUAGE);
  height_ = new wxStaticText(panel_, IDC_HEIGHT, wxEmptyString);
  width_ = new wxStaticText(panel_, IDC_WIDTH, wxEmptyString);
}

bool CXDRUFontFormView::FillProperties() {
  DruFontItemDoc& doc = GetDocument()->GetModel();
  language_->ChangeValue(doc.Language());
  height_->SetLabel(doc.Height());
  width_->SetLabel(doc.Width());
  return true;
}

void CXDRUFontFormView::LayoutProperties(int x, int y, int w, int) {
  Place(IDC_PROPERTIES, x, y, w, 160);
  const int labels[] = {IDC_LANGUAGE_LABEL, IDC_HEIGHT_LABEL, IDC_WIDTH_LABEL};
  const int fields[] = {IDC_LANGUAGE, IDC_HEIGHT, IDC_WIDTH};
  // The two arrays pair up by index, so they must keep the same order. Rows start 25, 65 and 105
  // pixels below y, within the box's 160.
  for (int i = 0; i < 3; ++i) PlaceLabelled(labels[i], fields[i], x, y + 25 + 40 * i, w - 150);
}

}  // namespace vkt::ui
