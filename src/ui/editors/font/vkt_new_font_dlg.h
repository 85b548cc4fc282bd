// "Create a new Font" (dialog 161): a font source file (font-row image, BDF,
// FTG, vector or TrueType font) of the global project, the starting row and
// glyph size in hexadecimal spins, the spacing and the language. OK creates
// the item in the global font category with its language and hands it on to
// be opened.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "ui/editors/ime/vkt_new_item_dlg.h"
#include "ui/logic/font_glyphs.h"

namespace vkt::ui {

class CVKTNewFontDlg : public CVKTNewItemDlg {
 public:
  enum {
    IDC_FILE_NAME = 1167,
    IDC_ID = 1168,
    IDC_FONT_FILE = 1165,
    IDC_BROWSE = 1166,
    IDC_FIXED = 1150,
    IDC_PROPORTIONAL = 1151,
    IDC_AUTO_BLANK = 1152,
    IDC_START_ROW = 1153,
    IDC_WIDTH = 1155,
    IDC_HEIGHT = 1157,
    IDC_LANGUAGE = 1505,
  };
  explicit CVKTNewFontDlg(wxWindow* parent = nullptr, int id = 161);

  void Prepare() override;
  void OnBrowse() override;
  // What the file chooser answered.
  void TakeFile(const std::wstring& chosen) override;
  void OnFixedOrProportional();
  void OnOK() override;
  bool IsNameExisted(const wxString& name) override;
  bool IsIDExisted(const wxString& id) override;

  FontSourceKind GetKind() const { return kind_; }

 private:
  wxTextCtrl* fontFile_ = nullptr;
  wxRadioButton *fixed_ = nullptr, *proportional_ = nullptr;
  wxCheckBox* autoBlank_ = nullptr;
  wxSpinCtrl *startRow_ = nullptr, *width_ = nullptr, *height_ = nullptr;
  wxChoice* language_ = nullptr;
  // Kept from the last browse, also of an earlier run.
  FontSourceKind kind_ = FontSourceKind::Bitmap;
};

}  // namespace vkt::ui
