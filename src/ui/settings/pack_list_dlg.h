// What the theme pack and language pack managers share: the solution's pack
// files in a checked list on the left (checked: the solution uses the pack),
// the selected pack whose side the dialog shows, and the deletion of the
// selected pack. Each manager's logic decides; this base only shows.
#pragma once

#include <optional>
#include <string>

#include <wx/checklst.h>

#include "ui/controls/ap_dialog.h"

namespace vkt::ui {

class CAPPackListDlg : public CAPDialog {
 public:
  using CAPDialog::CAPDialog;

  // A click on a pack's check box (it selects the entry first).
  virtual void OnPackChecked(int index) = 0;
  virtual void OnAdd() = 0;
  // Deletes the selected pack after the logic's question and shows the entry
  // the logic selects next.
  void OnDelete();
  wxCheckListBox* GetPackList() const { return packs_; }

 protected:
  // The selected pack's name; empty with none selected.
  std::wstring selectedPack() const;
  // The click on the check box of entry `index`: the entry selected, the
  // logic told (checkPack), the selected pack shown. False for an index
  // outside the list.
  bool checkPackAt(int index);
  virtual void checkPack(const std::wstring& pack, bool checked) = 0;
  // The list afresh from `entries` (each with a name) checked by `checked`,
  // `select` selected again.
  template <class Entries, class Checked>
  void fillPackRows(const Entries& entries, Checked checked, const std::wstring& select) {
    packs_->Clear();
    for (const auto& e : entries) {
      const int at = packs_->Append(e.name);
      packs_->Check(static_cast<unsigned>(at), checked(e));
      if (!select.empty() && e.name == select) packs_->SetSelection(at);
    }
  }
  virtual void fillPacks(const std::wstring& select) = 0;
  // Shows the selected pack's side of the dialog.
  virtual void showSelected() = 0;
  // The logic's deletion: the entry to select afterwards, none when the
  // pack stays.
  virtual std::optional<std::wstring> deletePack(const std::wstring& pack) = 0;

  wxCheckListBox* packs_ = nullptr;
};

}  // namespace vkt::ui
