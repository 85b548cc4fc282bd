/*
 * Builds, fills and places the upper half of the IME editor. Vendor and description go through the
 * shared vendor view, while language and display name are read-only edits filled from the item
 * document.
 */
#include "ui/editors/ime/xime_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXIMEFormView, CAPFormView);

void CXIMEFormView::BuildProperties() {
  AddPropertyLabels(IDC_PROPERTIES, {{IDC_VENDOR_LABEL, "IME Vendor:"},
                                     {IDC_LANGUAGE_LABEL, "Language:"},
                                     {IDC_DISPLAY_LABEL, "Display Name:"},
                                     {IDC_DESCRIPTION_LABEL, "Description:"}});
  AddVendorEdit(IDC_VENDOR);
  language_ = AddReadOnlyEdit(IDC_LANGUAGE);
  display_ = AddReadOnlyEdit(IDC_DISPLAY);
  AddDescriptionEdit(IDC_DESCRIPTION);
}

bool CXIMEFormView::FillProperties() {
  ImeItemDoc& doc = GetDocument()->GetModel();
  FillVendorAndDescription();
  language_->ChangeValue(doc.LanguageId());
  display_->ChangeValue(doc.DisplayName());
  return true;
}

void CXIMEFormView::LayoutProperties(int x, int y, int w, int) {
  Place(IDC_PROPERTIES, x, y, w, 160);
  const int labels[] = {IDC_VENDOR_LABEL, IDC_LANGUAGE_LABEL, IDC_DISPLAY_LABEL, IDC_DESCRIPTION_LABEL};
  const int edits[] = {IDC_VENDOR, IDC_LANGUAGE, IDC_DISPLAY, IDC_DESCRIPTION};
  // Labels and edits pair up by index, 40 apart: the offsets are 15, 55, 95 and 135, so a fifth
  // row would not fit the group's height of 160.
  for (int i = 0; i < 4; ++i) PlaceLabelled(labels[i], edits[i], x, y + 15 + 40 * i, w - 150);
}

}  // namespace vkt::ui
