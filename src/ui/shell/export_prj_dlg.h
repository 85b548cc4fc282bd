// The dialogs of the project exports: dialog 258 "Export Project" names the
// new project of a base or TW3 export and forms its target folder beside the
// base project's folder; dialog 269 "Export Translation Version" chooses the
// languages of a translation-version export (never the reference language).
// Both read the global project's file context and refuse to open without it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "client/client.h"
#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CVKTExportPrjDlg : public CAPDialog {
 public:
  enum { IDC_BASE_LOCATION = 1611, IDC_DELTA_LOCATION = 1532, IDC_NEW_NAME = 1612, IDC_EXPORT = 1613, IDC_PACK = 1774 };

  // Null after the warning when no project is open: the dialog does not open.
  static std::unique_ptr<CVKTExportPrjDlg> Make(wxWindow* parent, bool tw3);

  void OnBnClickedExport();
  void OnBnClickedPack();
  // After OK: the target folder, and in TW3 mode whether to pack.
  const std::wstring& GetTarget() const { return target_; }
  bool GetPack() const { return pack_; }

  wxTextCtrl* GetBaseEdit() const { return base_; }
  wxTextCtrl* GetDeltaEdit() const { return delta_; }
  wxTextCtrl* GetNameEdit() const { return name_; }
  wxCheckBox* GetPackBox() const { return packBox_; }

 private:
  CVKTExportPrjDlg(wxWindow* parent, const _VKT_FILE_CONTEXT& context, bool tw3);
  wxTextCtrl* base_;
  wxTextCtrl* delta_;
  wxTextCtrl* name_;
  wxCheckBox* packBox_;
  bool pack_ = false;
  std::wstring target_;
};

class CVKTExportTranslationVersionDlg : public CAPDialog {
 public:
  enum { IDC_LANGUAGES = 1633 };

  static std::unique_ptr<CVKTExportTranslationVersionDlg> Make(wxWindow* parent);

  void OnBnClickedOk();
  // After OK: the selected languages in the list's (sorted) order.
  const std::vector<std::wstring>& GetChosen() const { return chosen_; }
  wxListBox* GetList() const { return list_; }

 private:
  explicit CVKTExportTranslationVersionDlg(wxWindow* parent);
  wxListBox* list_;
  std::vector<std::wstring> chosen_;
};

// The languages the translation dialog offers: every language of the global
// string table but its reference language (empty when either query fails).
std::vector<std::wstring> TranslationLanguages();

}  // namespace vkt::ui
