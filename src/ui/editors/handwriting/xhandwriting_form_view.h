// The handwriting item editor (dialog 277): vendor and description, the
// sorted list of supported languages, and the shared source and data-array
// lists.
#pragma once

#include <wx/listbox.h>

#include "ui/editors/ime/engine_form_view.h"
#include "ui/editors/ime/ximedoc.h"

namespace vkt::ui {

class CXHandwritingFormView : public CXVendorFormViewOf<CXHandwritingDoc, 900, 450> {
 public:
  enum {
    IDC_PROPERTIES = 1690,
    IDC_VENDOR_LABEL = 1674,
    IDC_VENDOR = 1677,
    IDC_DESCRIPTION_LABEL = 1675,
    IDC_DESCRIPTION = 1676,
    IDC_LANGUAGE_GROUP = 1663,
    IDC_LANGUAGES = 1687,
    IDC_ADD_LANGUAGE = 1688,
    IDC_REMOVE_LANGUAGE = 1689,
  };

  void OnAddLanguage();
  void OnRemoveLanguage();
  void FillLanguageList();
  wxListBox* GetLanguageList() const { return languages_; }

 protected:
  ListIds Ids() const override { return {1678, 1691, 1692, 1679, 1681, 1683, 1684, 1680, 1682, 1685, 1686}; }
  void BuildProperties() override;
  bool FillProperties() override;
  void LayoutProperties(int x, int y, int w, int h) override;

 private:
  wxListBox* languages_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CXHandwritingFormView);
};

}  // namespace vkt::ui
