/*
 * Holds the steps both pack managers share: a click or deletion is passed to the derived dialog's
 * overrides, and the selected pack is then shown again.
 */
#include "ui/settings/pack_list_dlg.h"

#include "ui/settings/settings_common.h"

namespace vkt::ui {

std::wstring CAPPackListDlg::selectedPack() const {
  const int at = packs_->GetSelection();
  return at == wxNOT_FOUND ? std::wstring() : packs_->GetString(static_cast<unsigned>(at)).ToStdWstring();
}

bool CAPPackListDlg::checkPackAt(int index) {
  const auto pack = SettingsCheckedEntry(packs_, index);
  if (!pack) return false;
  // The box has been toggled by now, so this reads the new state.
  checkPack(*pack, packs_->IsChecked(static_cast<unsigned>(index)));
  showSelected();
  return true;
}

void CAPPackListDlg::OnDelete() {
  const std::wstring pack = selectedPack();
  if (pack.empty()) return;
  const auto next = deletePack(pack);
  if (!next) return;
  fillPacks(*next);
  showSelected();
}

}  // namespace vkt::ui
