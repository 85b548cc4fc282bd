// The IME item editor (dialog 276): vendor, language, display name and
// description above the shared source and data-array lists.
#pragma once

#include "ui/editors/ime/engine_form_view.h"
#include "ui/editors/ime/ximedoc.h"

namespace vkt::ui {

class CXIMEFormView : public CXVendorFormViewOf<CXIMEDoc, 1300, 900> {
 public:
  enum {
    IDC_PROPERTIES = 1661,
    IDC_VENDOR_LABEL = 1663,
    IDC_VENDOR = 1507,
    IDC_LANGUAGE_LABEL = 1664,
    IDC_LANGUAGE = 1506,
    IDC_DISPLAY_LABEL = 1675,
    IDC_DISPLAY = 1502,
    IDC_DESCRIPTION_LABEL = 1665,
    IDC_DESCRIPTION = 1503,
  };

 protected:
  ListIds Ids() const override { return {1662, 1674, 1504, 1666, 1668, 1670, 1671, 1667, 1669, 1672, 1673}; }
  void BuildProperties() override;
  bool FillProperties() override;
  void LayoutProperties(int x, int y, int w, int h) override;

 private:
  wxTextCtrl *language_ = nullptr, *display_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CXIMEFormView);
};

}  // namespace vkt::ui
