#include "ui/editors/drufont/xdrufont_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXDRUFontFormView, CAPFormView);

void CXDRUFontFormView::BuildProperties(wxPanel* panel) {
  new wxStaticBox(panel, IDC_PROPERTIES, "Properties");
  new wxStaticText(panel, IDC_LANGUAGE_LABEL, "Language:");
  new wxStaticText(panel, IDC_HEIGHT_LABEL, "Height:");
  new wxStaticText(panel, IDC_WIDTH_LABEL, "Width:");
  language_ = new wxTextCtrl(panel, IDC_LANGUAGE, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  height_ = new wxStaticText(panel, IDC_HEIGHT, wxEmptyString);
  width_ = new wxStaticText(panel, IDC_WIDTH, wxEmptyString);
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
  for (int i = 0; i < 3; ++i) {
    Place(labels[i], x + 15, y + 25 + 40 * i, 100, 20);
    Place(fields[i], x + 115, y + 25 + 40 * i, w - 150, 20);
  }
}

}  // namespace vkt::ui
