// Dialog 314 "Language Batch Editor": up to twenty new string IDs at a time,
// each composed from a name and a format, with a Ref ID and a description.
// "Add More..." collects the rows and offers empty ones again; "Save"
// collects and ends with OK. The dialog never changes the document: its
// owner adds the collected records.
#pragma once

#include <array>
#include <map>
#include <string>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/lang_cate_doc_model.h"

namespace vkt::ui {

class CXNewMultiLangDlg : public CAPDialog {
 public:
  static constexpr int kRows = 20;
  enum { IDC_ADD_MORE = 3, IDC_TABLE = 1505 };
  struct RowIds {
    int name, refId, format, description, preview;
  };
  // The control ids of row n (1 to 20).
  static RowIds IdsOfRow(int n);

  CXNewMultiLangDlg(wxWindow* parent, const CXLangCateDocModel& doc);

  // The table, Ref ID, format and description choices as at the start.
  void FillControls();
  // The preview of a row (0-based) after its name or format changed.
  void OnRowChanged(int row);
  void Collect();
  void OnSave();
  void OnAddMore();
  void OnCancel() { Finish(wxID_CANCEL); }

  const std::map<std::wstring, LangCateRecord>& Records() const { return records_; }
  wxComboBox* GetTable() const { return table_; }
  wxTextCtrl* GetName(int row) const { return names_[row]; }
  wxChoice* GetFormat(int row) const { return formats_[row]; }
  wxChoice* GetRefId(int row) const { return refIds_[row]; }
  wxTextCtrl* GetDescription(int row) const { return descriptions_[row]; }
  wxTextCtrl* GetPreview(int row) const { return previews_[row]; }

 private:
  const CXLangCateDocModel& doc_;
  std::map<std::wstring, LangCateRecord> records_;
  wxComboBox* table_;
  std::array<wxTextCtrl*, kRows> names_{}, descriptions_{}, previews_{};
  std::array<wxChoice*, kRows> formats_{}, refIds_{};
};

}  // namespace vkt::ui
