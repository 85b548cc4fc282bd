// The DRU-font item editor (dialog 318): language, height and width shown
// above the shared source and data-array lists; sources are BDF files below
// the global DRU-font folder.
#pragma once

#include "ui/editors/ime/engine_form_view.h"
#include "ui/editors/ime/ximedoc.h"

namespace vkt::ui {

class CXDRUFontFormView : public CXEngineFormViewOf<CXDRUFontDoc, 1300, 900> {
 public:
  enum {
    IDC_PROPERTIES = 1915,
    IDC_LANGUAGE_LABEL = 1916,
    IDC_LANGUAGE = 1917,
    IDC_HEIGHT_LABEL = 1918,
    IDC_HEIGHT = 1919,
    IDC_WIDTH_LABEL = 1920,
    IDC_WIDTH = 1921,
  };

 protected:
  ListIds Ids() const override { return {1922, 1923, 1924, 1925, 1928, 1931, 1932, 1926, 1927, 1929, 1930}; }
  wxString SourceFilter() const override { return "Source Code Files (*.bdf)|*.bdf"; }
  void BuildProperties() override;
  bool FillProperties() override;
  void LayoutProperties(int x, int y, int w, int h) override;

 private:
  wxTextCtrl* language_ = nullptr;
  wxStaticText *height_ = nullptr, *width_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CXDRUFontFormView);
};

}  // namespace vkt::ui
