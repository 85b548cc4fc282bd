// "VDF Setting" (CVddCateDlg) and "RS Setting" (CThemeCateDlg): the include
// paths, include files and compiler options of a VDD or theme category, one
// tab each, edited row by row through the "Value Editor"
// (CVddCateEditDlgDlg, with a folder chooser for include paths). OK writes
// the lists back and cleans the category's generated files.
#pragma once

#include <optional>
#include <string>

#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/source_cate_setting.h"

namespace vkt::ui {

class CVddCateEditDlgDlg : public CAPDialog {
 public:
  CVddCateEditDlgDlg(const wxString& value, bool browse, wxWindow* parent);
  void OnOK();
  void OnBrowse();
  const wxString& GetValue() const { return value_; }
  wxTextCtrl* GetEdit() const { return edit_; }
  wxButton* GetBrowseButton() const { return browse_; }

 private:
  wxString value_;
  wxTextCtrl* edit_;
  wxButton* browse_;
};

class CSourceCateDlg : public CAPDialog {
 public:
  CSourceCateDlg(wxWindow* parent, const std::wstring& nodePath, bool theme);

  void OnAddBefore() { add(false); }
  void OnAddAfter() { add(true); }
  void OnEdit();
  void OnDelete();
  void OnOK();
  void OnTabChanged(int tab);
  // A click in the grid (-1 beside the rows).
  void OnGridClick(int row) { row_ = row; }

  const CateSettingLists& Lists() const { return lists_; }
  CGridList* GetGrid() const { return grid_; }
  wxButton* GetOKButton() const { return ok_; }

 private:
  void add(bool after);
  void showList();
  // The edit dialog's value over `value` (the current tab's kind); none when
  // cancelled.
  std::optional<std::wstring> askValue(const wxString& value);
  // The list shown again after a change, and OK enabled.
  void listChanged();
  int tab() const;

  std::wstring path_;
  bool theme_;
  CateSettingLists lists_;
  std::optional<int> row_;
  wxNotebook* tabs_ = nullptr;
  CGridList* grid_ = nullptr;
  wxButton* ok_ = nullptr;
};

class CVddCateDlg : public CSourceCateDlg {
 public:
  CVddCateDlg(wxWindow* parent, const std::wstring& nodePath) : CSourceCateDlg(parent, nodePath, false) {}
};

class CThemeCateDlg : public CSourceCateDlg {
 public:
  CThemeCateDlg(wxWindow* parent, const std::wstring& nodePath) : CSourceCateDlg(parent, nodePath, true) {}
};

}  // namespace vkt::ui
