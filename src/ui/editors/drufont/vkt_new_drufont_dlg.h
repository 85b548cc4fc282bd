// "Create a new DRU Font" (dialog 317): a BDF file below the global
// DRU-font folder (its name becomes the ID and the file name), the glyph
// width and height in hexadecimal, the language. OK creates the item in the
// global DRU-font category and hands it on to be opened.
#pragma once

#include <wx/choice.h>
#include <wx/spinctrl.h>

#include "ui/editors/ime/vkt_new_item_dlg.h"

namespace vkt::ui {

class CVKTNewDRUFontDlg : public CVKTNewItemDlg {
 public:
  enum {
    IDC_FILE_NAME = 1935,
    IDC_ID = 1937,
    IDC_FONT_FILE = 1939,
    IDC_BROWSE = 1940,
    IDC_WIDTH = 1944,
    IDC_HEIGHT = 1947,
    IDC_LANGUAGE = 1949,
  };
  explicit CVKTNewDRUFontDlg(wxWindow* parent = nullptr, int id = 317);

  void Prepare() override;
  void OnBrowse() override;
  // What the file chooser answered.
  void TakeFile(const std::wstring& chosen) override;
  void OnOK() override;
  bool IsIDExisted(const wxString& id) override;

 private:
  wxTextCtrl* fontFile_ = nullptr;
  wxSpinCtrl* width_ = nullptr;
  wxSpinCtrl* height_ = nullptr;
  wxChoice* language_ = nullptr;
};

}  // namespace vkt::ui
