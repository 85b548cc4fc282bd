// "Layout Editor" (dialog 156): the name, font type and template picture of a
// new layout (mode 1), of a delta part over an existing base layout (mode 3:
// the name is preset and fixed) or of a pure delta layout (mode 5). The
// String Layout Manager reads the result with GetLayoutData and changes its
// document itself; the editor only checks the input and, at OK, puts the
// template picture under the final name.
//
// "Set Image" converts into a temporary file of the template folder; OK
// moves it onto the final name, Cancel removes it, so a template of another
// layout is never overwritten before the name is checked.
#pragma once

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/lang_layout_doc.h"

namespace vkt::ui {

class CxStatic;

class CLangCateEditLayoutDlg : public CAPDialog {
 public:
  enum { IDC_NAME = 1119, IDC_FONT = 1130, IDC_PREVIEW = 1494, IDC_SET_IMAGE = 1495, IDC_CLEAR_IMAGE = 1496 };
  CLangCateEditLayoutDlg(wxWindow* parent, int mode, const LayoutData* data,
                         const std::vector<std::wstring>& layoutList);
  ~CLangCateEditLayoutDlg() override;

  void OnOK();
  void OnSetImage();
  void OnClearImage();
  LayoutData GetLayoutData() const { return data_; }

  wxTextCtrl* GetNameEdit() const { return nameEdit_; }
  wxChoice* GetFontCombo() const { return fontCombo_; }
  CxStatic* GetPreview() const { return preview_; }
  const std::wstring& GetImagePath() const { return imagePath_; }

 private:
  void loadPreview();
  void dropTemporary();

  int mode_;
  LayoutData data_;
  std::wstring initialName_;
  std::vector<std::wstring> layoutList_;
  std::wstring imagePath_;
  std::wstring temporary_;  // the converted picture not yet under its name
  wxTextCtrl* nameEdit_ = nullptr;
  wxChoice* fontCombo_ = nullptr;
  CxStatic* preview_ = nullptr;
};

}  // namespace vkt::ui
