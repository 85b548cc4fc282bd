// "Create a new 3rd party item" (dialog 307): an ID, a file of the global
// project's "3rd" folder and a description. OK creates the item in the
// global third party category and hands it on to be opened.
#pragma once

#include "ui/editors/ime/vkt_new_item_dlg.h"

namespace vkt::ui {

class CVKTNewThirdDlg : public CVKTNewItemDlg {
 public:
  enum { IDC_ID = 1889, IDC_FILE = 1888, IDC_DESCRIPTION = 1887, IDC_BROWSE = 1886 };
  explicit CVKTNewThirdDlg(wxWindow* parent = nullptr, int id = 307);

  void Prepare() override;
  void OnBrowse() override;
  // What the file chooser answered.
  void TakeFile(const std::wstring& chosen) override;
  void OnOK() override;

 private:
  wxTextCtrl* id_ = nullptr;
  wxTextCtrl* file_ = nullptr;
  wxTextCtrl* description_ = nullptr;
};

}  // namespace vkt::ui
