/*
 * Adapts the shared new-media dialog to melodies by giving the base this dialog's control ids and
 * filling the type list from the item's own entries.
 */
#include "ui/editors/melody/vkt_new_melody_dlg.h"

namespace vkt::ui {

CVKTNewMelodyDlg::CVKTNewMelodyDlg(wxWindow* parent, int templateId, const std::wstring& itemPath)
    : CVKTNewMediaDlg(parent, templateId, MediaKind::Melody,
                      {IDC_MELODY_ID, IDC_MELODY_FILE, IDC_MELODY_BROWSE, IDC_MELODY_TYPE, IDC_MELODY_TEXT_ID,
                       IDC_MELODY_DESCRIPTION, 0},
                      itemPath) {}

// Types count from 1 and list rows from 0, so type 3 selects row 2.
void CVKTNewMelodyDlg::FillTypeList() {
  typeList_->Clear();
  for (const std::wstring& entry : MelodyTypeEntries(itemPath_)) typeList_->Append(entry);
  // A type without an entry leaves the list without a selection.
  typeList_->SetSelection(record_.type - 1 < static_cast<int>(typeList_->GetCount()) ? record_.type - 1 : wxNOT_FOUND);
  // The type can be chosen only while the record has no id.
  typeList_->Enable(record_.id.empty());
  if (!record_.id.empty()) textIdList_->ChangeValue(record_.textId);
  textIdList_->Disable();
}

}  // namespace vkt::ui
