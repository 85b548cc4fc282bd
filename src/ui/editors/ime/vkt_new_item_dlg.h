// The common ground of the new-item dialogs of the engine-data and third
// party kinds: the inputs are reset each time the dialog is shown (the
// document manager keeps one dialog per kind), OK and Cancel buttons, and
// an end that works with and without a modal loop.
#pragma once

#include <wx/sizer.h>

#include "ui/shell/new_res_dlg.h"

namespace vkt::ui {

class CVKTNewItemDlg : public CAPNewResDlg {
 public:
  int ShowModal() override {
    Prepare();
    return CAPNewResDlg::ShowModal();
  }
  // Clears the inputs and refills the lists.
  virtual void Prepare() = 0;
  virtual void OnOK() = 0;
  // The code the dialog ended with (0 while open).
  int GetEndCode() const { return endCode_; }

 protected:
  using CAPNewResDlg::CAPNewResDlg;
  // OK and Cancel at the bottom right of `top`, then the dialog's sizer.
  void AddButtonsAndFit(wxBoxSizer* top);
  void Finish(int code);
  int endCode_ = 0;
};

}  // namespace vkt::ui
