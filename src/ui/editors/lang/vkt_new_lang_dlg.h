// "Create a new String Table" (dialog 162): the document manager's dialog for
// a new resource of the string-table kind. The Language ID list offers the
// codes the global string category lacks; the file name follows the code.
// OK creates the table in the global category and in every project of the
// groups other than "system", and hands the global table on to be opened.
#pragma once

#include <deque>
#include <string>

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>

#include "ui/controls/ap_dialog.h"
#include "ui/shell/new_res_dlg.h"

namespace vkt::ui {

class CVKTNewLangDlg : public CAPNewResDlg {
 public:
  enum {
    IDC_COMMON = 1187,
    IDC_NO_TRANSLATE = 1188,
    IDC_FILE_NAME = 1174,
    IDC_LANGUAGE_ID = 1173,
  };
  explicit CVKTNewLangDlg(wxWindow* parent = nullptr, int id = 162);

  // What showing the dialog does: the radios and the Language ID list.
  void Prepare();
  int ShowModal() override;
  // OK: creates the tables; the dialog stays open after a refused input.
  void OnOK();

 private:
  wxRadioButton* common_ = nullptr;
  wxRadioButton* noTranslate_ = nullptr;
  wxComboBox* language_ = nullptr;
};

// "Language Export" (dialog 302): the languages of the global string
// category to tick before the string tables are exported.
class CXLangExportCSV : public CAPDialog {
 public:
  enum { IDC_LANGUAGES = 1855 };
  explicit CXLangExportCSV(wxWindow* parent = nullptr);

  // Fills the list; false when the names cannot be read (the list stays empty).
  bool InitList();
  void OnOK();
  wxCheckListBox* GetList() const { return list_; }
  // The ticked names in list order, read after OK; OK keeps them as the
  // last chosen too (LastExportChosenNames), which the workspace's export reads.
  const std::deque<std::wstring>& GetChosen() const { return chosen_; }

 private:
  wxCheckListBox* list_ = nullptr;
  std::vector<std::wstring> names_;
  std::deque<std::wstring> chosen_;
};

}  // namespace vkt::ui
