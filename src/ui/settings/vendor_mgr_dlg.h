// The engine-vendor manager of an IME or handwriting category (dialog 281)
// and the editor of one vendor (282). The table's rules live in
// ui/logic/vendor_mgr_logic.h; the dialogs show its rows and run the editor.
// The editor runs through the workspace's replaceable dialog runner, so the
// window tests answer it.
#pragma once

#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/vendor_mgr_logic.h"

namespace vkt::ui {

class CAPVendorEditorDlg : public CAPDialog {
 public:
  enum { IDC_NAME = 1707, IDC_CODE = 1708, IDC_ID = 1709 };
  explicit CAPVendorEditorDlg(wxWindow* parent);
  void SetCode(const std::wstring& t) { code_->ChangeValue(t); }
  // The vendor name (wxWindow has a GetName and SetName of its own).
  void SetVendorName(const std::wstring& t) { name_->ChangeValue(t); }
  void SetID(const std::wstring& t) { id_->ChangeValue(t); }
  // The trimmed texts.
  std::wstring GetCode() const;
  std::wstring GetVendorName() const;
  std::wstring GetID() const;
  VendorRow GetValues() const { return {GetCode(), GetVendorName(), GetID()}; }
  void SetValues(const VendorRow& row);
  // OK: the first failing check's message, else the end with wxID_OK.
  void OnOK();
  wxTextCtrl* GetNameEdit() const { return name_; }

 private:
  wxTextCtrl* code_;
  wxTextCtrl* name_;
  wxTextCtrl* id_;
};

class CAPVendorMgrDlg : public CAPDialog {
 public:
  enum { IDC_GRID = 1710, IDC_ADD = 1711, IDC_DELETE = 1712, IDC_EDIT = 1714 };
  // `mode` 0 IME vendors, 1 handwriting vendors.
  CAPVendorMgrDlg(wxWindow* parent, int mode, const std::wstring& categoryPath);
  VendorManagerLogic& Logic() { return logic_; }
  CGridList* GetGrid() const { return grid_; }
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnDrop(int dragged, int target);
  void OnOK();

 private:
  void showRows(int current);
  VendorManagerLogic logic_;
  CGridList* grid_;
};

}  // namespace vkt::ui
