// What the setting library editor and the data rule editor share: a modal
// dialog over a tree list of the category's entries, the zone list, Save,
// and a modeless find dialog of the editor's kind (null until made).
#pragma once

#include <wx/button.h>
#include <wx/choice.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/cus_tree_list_ctrl.h"

namespace vkt::ui {

template <class FindDlg>
class CXSettingTreeEditorDlg : public CAPDialog {
 public:
  using CAPDialog::CAPDialog;

  // Handlers (window events come here; tests call them).
  virtual void OnSave() = 0;
  // Close: true when the editor ended.
  virtual bool OnClose() = 0;
  virtual void ShowFind() = 0;

  CCusTreeListCtrl* GetTree() const { return tree_; }
  wxChoice* GetZoneList() const { return zones_; }
  wxButton* GetSaveButton() const { return save_; }
  FindDlg* GetFindDialog() const { return find_; }

 protected:
  // Shows the find dialog on top (once it was made).
  void raiseFind() {
    if (find_ == nullptr) return;
    find_->Show();
    find_->Raise();
  }

  CCusTreeListCtrl* tree_ = nullptr;
  wxChoice* zones_ = nullptr;
  wxButton* save_ = nullptr;
  FindDlg* find_ = nullptr;
};

}  // namespace vkt::ui
