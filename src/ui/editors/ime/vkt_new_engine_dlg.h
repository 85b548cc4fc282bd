// The new-item dialogs of the IME ("Create a new IME", dialog 278) and
// handwriting ("Create a new Handwriting", dialog 279) kinds: an ID, a
// vendor of the global category, a language and a source file below the
// kind's folder of the global project. OK creates the item in the global
// category and hands it on to be opened.
#pragma once

#include <string>
#include <vector>

#include <wx/combobox.h>

#include "client/client_calls_font_records.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/editors/ime/vkt_new_item_dlg.h"

namespace vkt::ui {

class CVKTNewEngineDlg : public CVKTNewItemDlg {
 public:
  // Refills the vendor and language lists and clears the inputs.
  void Prepare() override;
  // The "..." button; `chosen` stands for the file chooser's answer.
  void OnBrowse() override;
  void TakeFile(const std::wstring& chosen) override;
  void OnOK() override;

 protected:
  struct Form {
    int templateId;
    const char* caption;
    const wchar_t* kind;         // "IME", "Handwriting"
    const wchar_t* folderWord;   // "ime", "handwriting"
    int cateType;
    int idEdit, vendorList, languageList, fileEdit, browse;
    bool editableVendor;
    bool leadingSeparator;  // the source folder begins with "\"
    const char* filter;
  };
  CVKTNewEngineDlg(wxWindow* parent, const Form& form);

 private:
  Form form_;
  wxTextCtrl* id_ = nullptr;
  wxComboBox* vendor_ = nullptr;
  wxComboBox* language_ = nullptr;
  wxTextCtrl* file_ = nullptr;
  std::vector<_VKT_VENDOR_INFO> vendors_;
  std::wstring subFolder_, fileName_;
};

class CVKTNewIMEDlg : public CVKTNewEngineDlg {
 public:
  enum { IDC_ID = 1701, IDC_VENDOR = 1694, IDC_LANGUAGE = 1696, IDC_FILE = 1715, IDC_BROWSE = 1716 };
  explicit CVKTNewIMEDlg(wxWindow* parent = nullptr, int id = 278);
};

class CVKTNewHandwritingDlg : public CVKTNewEngineDlg {
 public:
  enum { IDC_ID = 1502, IDC_VENDOR = 1699, IDC_LANGUAGE = 1718, IDC_FILE = 1719, IDC_BROWSE = 1720 };
  explicit CVKTNewHandwritingDlg(wxWindow* parent = nullptr, int id = 279);
};

}  // namespace vkt::ui
