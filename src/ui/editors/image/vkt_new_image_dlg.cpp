/*
 * Adds the image type and the convert format to the media dialog. The hooks fill the two lists
 * from record_ and the item's codes, and TakeExtraResults writes the choices back to record_. A
 * GIF is checked against the convert format from both sides: when a file is chosen and when the
 * format changes.
 */
#include "ui/editors/image/vkt_new_image_dlg.h"

#include <map>

#include "client/client.h"
#include "ui/logic/solution_handle.h"

namespace vkt::ui {

CVKTNewImageDlg::CVKTNewImageDlg(wxWindow* parent, int templateId, const std::wstring& itemPath)
    : CVKTNewMediaDlg(parent, templateId, MediaKind::Image,
                      {IDC_IMAGE_ID, IDC_IMAGE_FILE, IDC_IMAGE_BROWSE, IDC_IMAGE_TYPE, IDC_IMAGE_TEXT_ID,
                       IDC_IMAGE_DESCRIPTION, IDC_IMAGE_CONVERT},
                      itemPath) {
  convertList_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnConvertChanged(); });
}

// An existing record, one with an id, keeps its type: the list is shown but locked. Without a
// matching name the first type is selected, or none if there are no codes.
void CVKTNewImageDlg::FillTypeList() {
  typeList_->Clear();
  std::map<std::wstring, long> codes;
  ImageItem_getStartCodeList(Solution_rootNode(GetSolutionHandle()), itemPath_, codes);
  int selected = codes.empty() ? wxNOT_FOUND : 0;
  for (const auto& [name, code] : codes) {
    // The count before Append is the index the name is about to get: for A, B, C and a record of
    // type B it is 1.
    if (name == record_.typeName) selected = static_cast<int>(typeList_->GetCount());
    typeList_->Append(name);
  }
  typeList_->SetSelection(selected);
  typeList_->Enable(record_.id.empty());
  if (!record_.id.empty()) textIdList_->ChangeValue(record_.textId);
  textIdList_->Disable();
}

void CVKTNewImageDlg::PrepareExtra() {
  // A customization of a base record keeps the base's description: the box
  // shows it greyed.
  descEdit_->Enable(addMode_ != MEDIA_ADD_DELTA_ON_BASE);
  convertList_->Clear();
  // "No convert" must stay at index 0, since the other methods test the index and not the text.
  convertList_->Append(kMediaNoConvert);
  convertList_->Append(kMediaConvertRgb565A8);
  convertList_->SetSelection(0);
}

bool CVKTNewImageDlg::AcceptChosenFile(const std::wstring& path) {
  if (convertList_->GetSelection() <= 0 || !MediaIsGifPath(path)) return true;
  return !refuse(MediaGifRefusal(path));
}

void CVKTNewImageDlg::OnConvertChanged() {
  const std::wstring file = fileEdit_->GetValue().ToStdWstring();
  if (convertList_->GetSelection() == 0 || !MediaIsGifPath(file)) return;
  const MediaRefusal refusal = MediaGifRefusal(file);
  // SetSelection sends no choice event, so going back to index 0 below does not run this handler
  // again.
  if (!refuse(refusal)) return;
  // A file that cannot be read keeps the selection; a GIF of several frames
  // cannot be converted.
  if (refusal.text == kMediaOneFrameGif) convertList_->SetSelection(0);
}

void CVKTNewImageDlg::TakeExtraResults() {
  record_.typeName = typeList_->GetStringSelection().ToStdWstring();
  record_.type = 1;
  // Index 0 or no selection is stored as an empty format, not as the label of the entry.
  record_.convertFormat =
      convertList_->GetSelection() <= 0 ? std::wstring() : convertList_->GetStringSelection().ToStdWstring();
}

}  // namespace vkt::ui
