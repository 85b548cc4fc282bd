// Dialog 257 "Layout": a layout's name, width and height; OK refuses an
// empty field with a warning and stays open.
#pragma once

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CInputMResDlg : public CAPDialog {
 public:
  enum { IDC_LAYOUT = 1614, IDC_HEIGHT = 1615, IDC_WIDTH = 1617 };

  explicit CInputMResDlg(wxWindow* parent);
  void OnOK();

  wxString GetLayoutName() const { return name_; }
  wxString GetWidthText() const { return width_; }
  wxString GetHeightText() const { return height_; }

 private:
  wxTextCtrl *nameEdit_, *widthEdit_, *heightEdit_;
  wxString name_, width_, height_;
};

}  // namespace vkt::ui
