/*
 * Shows a handwriting item's vendor, description and languages in the area above the shared source
 * and data array lists. Add and Remove change the document first and then refill the list box from
 * it, so the box is only a view of the document's languages. Refilling clears the selection, so
 * each removal needs a new choice by the user.
 */
#include "ui/editors/handwriting/xhandwriting_form_view.h"

#include <list>

#include "libcommon/langcode.h"
#include "ui/controls/ap_menu_add_dlg.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXHandwritingFormView, CAPFormView);

void CXHandwritingFormView::BuildProperties() {
  AddPropertyLabels(IDC_PROPERTIES,
                    {{IDC_VENDOR_LABEL, "Handwriting Vendor:"}, {IDC_DESCRIPTION_LABEL, "Description:"}});
  AddVendorEdit(IDC_VENDOR);
  AddDescriptionEdit(IDC_DESCRIPTION);
  new wxStaticBox(panel_, IDC_LANGUAGE_GROUP, "Language Type");
  languages_ = new wxListBox(panel_, IDC_LANGUAGES, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxLB_SINGLE | wxLB_SORT);
  new wxButton(panel_, IDC_ADD_LANGUAGE, "Add");
  new wxButton(panel_, IDC_REMOVE_LANGUAGE, "Remove");
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddLanguage(); }, IDC_ADD_LANGUAGE);
  panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveLanguage(); }, IDC_REMOVE_LANGUAGE);
}

// Returning true lets the engine view go on to fill its source and data array lists.
bool CXHandwritingFormView::FillProperties() {
  FillVendorAndDescription();
  FillLanguageList();
  return true;
}

void CXHandwritingFormView::FillLanguageList() {
  languages_->Clear();
  for (const std::wstring& code : GetDocument()->GetModel().GetLanguageList()) languages_->Append(code);
}

void CXHandwritingFormView::LayoutProperties(int x, int y, int w, int) {
  Place(IDC_PROPERTIES, x, y, w / 2 - 15, 160);
  PlaceLabelled(IDC_VENDOR_LABEL, IDC_VENDOR, x, y + 35, w / 2 - 135);
  PlaceLabelled(IDC_DESCRIPTION_LABEL, IDC_DESCRIPTION, x, y + 95, w / 2 - 135);
  Place(IDC_LANGUAGE_GROUP, x + w / 2, y, w / 2, 160);
  Place(IDC_LANGUAGES, x + w / 2 + 15, y + 15, w / 2 - 30, 120);
  // With w at 880 the list is 410 wide and half is 205, so the two buttons together span the list
  // exactly.
  const int half = (w / 2 - 30) / 2;
  Place(IDC_ADD_LANGUAGE, x + w / 2 + 15, y + 135, half, 20);
  Place(IDC_REMOVE_LANGUAGE, x + w / 2 + 15 + half, y + 135, half, 20);
}

void CXHandwritingFormView::OnAddLanguage() {
  HandwritingItemDoc& doc = GetDocument()->GetModel();
  // Empty on cancel, when no language is left to offer and when the language table cannot be read;
  // the document then stays as it was.
  const std::vector<std::wstring> added = AskLanguagesToAdd(panel_, doc.GetLanguageList());
  if (added.empty()) return;
  doc.AddLanguages(added);
  FillLanguageList();
}

void CXHandwritingFormView::OnRemoveLanguage() {
  // Tested before the selection, so a single remaining language brings up the message even when it
  // is not selected.
  if (languages_->GetCount() == 1) {
    ShowMessageBox(kLastLanguageText, "Information", wxOK, panel_);
    return;
  }
  const int selected = languages_->GetSelection();
  if (selected == wxNOT_FOUND) return;
  // The box sorts its entries, so an index need not match the document's order; the text
  // identifies the language.
  GetDocument()->GetModel().RemoveLanguage(languages_->GetString(static_cast<unsigned>(selected)).ToStdWstring());
  FillLanguageList();
}

}  // namespace vkt::ui
