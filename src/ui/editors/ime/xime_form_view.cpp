#include "ui/editors/ime/xime_form_view.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXIMEFormView, CAPFormView);

void CXIMEFormView::BuildProperties(wxPanel* panel) {
  new wxStaticBox(panel, IDC_PROPERTIES, "Properties");
  new wxStaticText(panel, IDC_VENDOR_LABEL, "IME Vendor:");
  new wxStaticText(panel, IDC_LANGUAGE_LABEL, "Language:");
  new wxStaticText(panel, IDC_DISPLAY_LABEL, "Display Name:");
  new wxStaticText(panel, IDC_DESCRIPTION_LABEL, "Description:");
  vendor_ = new wxTextCtrl(panel, IDC_VENDOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  language_ = new wxTextCtrl(panel, IDC_LANGUAGE, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  display_ = new wxTextCtrl(panel, IDC_DISPLAY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  description_ = new wxTextCtrl(panel, IDC_DESCRIPTION);
  description_->SetMaxLength(1023);
  description_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (ready_) GetDocument()->GetModel().SetDescription(description_->GetValue().ToStdWstring());
  });
}

bool CXIMEFormView::FillProperties() {
  ImeItemDoc& doc = GetDocument()->GetModel();
  vendor_->ChangeValue(doc.VendorName());
  language_->ChangeValue(doc.LanguageId());
  display_->ChangeValue(doc.DisplayName());
  description_->ChangeValue(doc.Description());
  return true;
}

void CXIMEFormView::LayoutProperties(int x, int y, int w, int) {
  Place(IDC_PROPERTIES, x, y, w, 160);
  const int labels[] = {IDC_VENDOR_LABEL, IDC_LANGUAGE_LABEL, IDC_DISPLAY_LABEL, IDC_DESCRIPTION_LABEL};
  const int edits[] = {IDC_VENDOR, IDC_LANGUAGE, IDC_DISPLAY, IDC_DESCRIPTION};
  for (int i = 0; i < 4; ++i) {
    Place(labels[i], x + 15, y + 15 + 40 * i, 100, 20);
    Place(edits[i], x + 115, y + 15 + 40 * i, w - 150, 20);
  }
}

void CXIMEFormView::RenameVendor(const std::wstring& oldName, const std::wstring& newName) {
  if (GetDocument() != nullptr && GetDocument()->GetModel().RenameVendor(oldName, newName)) {
    vendor_->ChangeValue(newName);
  }
}

}  // namespace vkt::ui
