// The node dialogs of the settings editor: one dialog per node kind with
// editable data, built from the kind's form (ui/logic/setting_node_form.h).
// The caller sets the node, the mode (0 edit, 1 add) and the item path, runs
// it and reads the node back after OK (in add mode the new node's handle).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <wx/button.h>

#include "ui/controls/ap_dialog.h"
#include "ui/editors/setting/setting_row_grid.h"
#include "ui/logic/setting_node_form.h"

namespace vkt::ui {

class CXSettingNodeDlg : public CAPDialog {
 public:
  // Null when the kind has no dialog.
  static std::unique_ptr<CXSettingNodeDlg> Create(wxWindow* parent, int kind);

  // `mode` 0 edit, 1 add; with an empty item path the category's own tree.
  bool SetNode(std::uint32_t node, int mode, const std::wstring& item, const std::wstring& category = {});
  std::uint32_t GetNode() const { return node_; }
  // Reads the record and runs the dialog (through CWSFrame::RunDialog).
  int DoModal();

  // Update: the checks, then the store or the creation.
  void OnOK();
  void OnAddDim();
  void OnDeleteDim();
  void OnEditDim();
  // A dimension row dragged onto another.
  bool OnDimDrop(int from, int to);
  CSettingRowGrid* GetDims() const { return dims_; }
  wxWindow* Control(int id) const;
  wxButton* GetOKButton() const { return ok_; }
  SettingNodeEditor* Editor() const { return editor_.get(); }

 private:
  CXSettingNodeDlg(wxWindow* parent, const SettingNodeForm& form);
  void show();
  void collect();

  const SettingNodeForm& form_;
  std::map<int, wxWindow*> controls_;
  CSettingRowGrid* dims_ = nullptr;
  wxButton* ok_ = nullptr;
  std::unique_ptr<SettingNodeEditor> editor_;
  std::uint32_t node_ = 0;
  int mode_ = 0;
  std::wstring item_, category_;
};

}  // namespace vkt::ui
